/*
 * Runs the settings page as a frame loop that takes the battle's place. Settings_Page_Frame opens
 * it on F2 and keeps a dimmed copy of the back buffer. Each frame it reads the keys and the
 * pointer, changes settings through Change_Settings, which writes them at once, and repaints.
 * paint draws the panel through pages::show, with a key string built from everything the panel
 * shows. After the page shuts, it keeps the frame until Escape, F2 and Enter are all let go, so
 * the keys that shut it do not reach the battle.
 */
#include "game/settings/settings_page.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/ddraw.h"
#include "engine/frame_clock.h"
#include "game/game_types.h"
#include "game/pages/page.h"
#include "game/pages/page_input.h"
#include "game/settings/settings.h"
#include "platform/input.h"

namespace {

// The panel, centred over the battlefield, and its rows.
constexpr int kWidth = 520, kHeight = 290;
// The panel's top-left corner in screen pixels; the row, label and arrow positions below are
// measured from it.
constexpr int kLeft = (kBattlefieldWidth - kWidth) / 2;
constexpr int kTop = (kBattlefieldHeight - kHeight) / 2;
constexpr int kRowTop = 56, kRowHeight = 32, kRowLeft = 16, kRowRight = kWidth - 16;
constexpr int kLabelX = 32;
// Panel-relative hit areas: the "<" arrow spans 290 to 330, the ">" arrow 430 to 470, and the
// value is centred at 380.
constexpr int kLessLeft = 290, kMoreRight = 470, kArrowWidth = 40;
constexpr int kValueCentre = (kLessLeft + kMoreRight) / 2;

enum Row { kMusic, kEffects, kPace, kAids, kClose, kRows };
const char* const kLabels[kRows] = {"Music volume", "Effects volume", "Enemy phase pace",
                                    "Battle aids at start", "Close"};

bool page_open = false;
bool closing = false;  // shut, waiting for the keys that shut it to be let go
int chosen = kMusic;
BOB_TYP behind{};  // the battle as it was when the page opened, dimmed
pages::Painting painting;

std::string value_text(const Settings& s, int row) {
  switch (row) {
    case kMusic: return std::to_string(s.music_volume) + "%";
    case kEffects: return std::to_string(s.effects_volume) + "%";
    case kPace: return std::to_string(s.playback_pace) + "%";
    case kAids: return s.aids_at_start ? "On" : "Off";
    default: return "";
  }
}

// Clamps rather than wraps: music at 100 stepped up by 10 gives 110, which is clamped back to 100.
int stepped(int value, int step, int lowest, int highest, int direction) {
  const int next = value + step * direction;
  return next < lowest ? lowest : next > highest ? highest : next;
}

// One step of the row's setting, up (1) or down (-1); Enter and a click on
// the value go up and wrap round at the top.
void change(int row, int direction, bool wrap) {
  Settings s = Current_Settings();
  auto step = [&](int& value, int size, int lowest, int highest) {
    // With wrap, a step past the top goes back to the lowest value: pace 175 plus 25 gives 200,
    // and 200 plus 25 would exceed 200, so it becomes 50. Direction is not consulted in that
    // branch.
    if (wrap && value + size > highest)
      value = lowest;
    else
      value = stepped(value, size, lowest, highest, direction);
  };
  switch (row) {
    case kMusic: step(s.music_volume, kVolumeStep, kMinVolume, kMaxVolume); break;
    case kEffects: step(s.effects_volume, kVolumeStep, kMinVolume, kMaxVolume); break;
    case kPace: step(s.playback_pace, kPaceStep, kMinPace, kMaxPace); break;
    // The switch flips whatever the direction or the wrap.
    case kAids: s.aids_at_start = !s.aids_at_start; break;
    default: return;
  }
  // Writing is always asked for here, and a write failure is reported on stderr.
  Change_Settings(s, true, stderr);
}

pages::Box row_box(int row) {
  // Screen coordinates: row 0 starts 56 pixels below the panel's top, and row 4 (Close) starts at
  // 56 + 4 * 32 = 184.
  const int top = kTop + kRowTop + row * kRowHeight;
  return {kLeft + kRowLeft, top, kLeft + kRowRight, top + kRowHeight};
}

void shut() {
  page_open = false;
  closing = true;
}

// The battle's last picture, kept and dimmed, so the page shows over it.
void keep_what_is_behind() {
  // Created only on the first opening. A failed creation is undone, and draw then fills the screen
  // with black instead.
  if (!behind.frames[0] && !Create_BOB(&behind, 0, 0, kScreenWidth, kScreenHeight, 1, BOB_VISIBLE,
                                       DDSCAPS_SYSTEMMEMORY, 0, 16)) {
    Destroy_BOB(&behind);
    return;
  }
  int from_pitch = 0, to_pitch = 0;
  const UCHAR* from = DDraw_Lock_Surface(lpddsback, &from_pitch);
  UCHAR* to = from ? DDraw_Lock_Surface(behind.frames[0], &to_pitch) : nullptr;
  // Copied row by row because the two surfaces' pitches can differ; each row is kScreenWidth
  // 16-bit pixels.
  if (to)
    for (int y = 0; y < kScreenHeight; ++y)
      std::memcpy(to + y * to_pitch, from + y * from_pitch, kScreenWidth * sizeof(uint16_t));
  if (to) DDraw_Unlock_Surface(behind.frames[0]);
  if (from) DDraw_Unlock_Surface(lpddsback);
  pages::dim(behind.frames[0]);
}

void read_keys() {
  // Returning from shut ends the key reading, so no other key acts in the frame that closes the
  // page.
  if (pages::pressed_once(VK_ESCAPE) || pages::pressed_once(VK_F2)) return shut();
  if (pages::pressed_once(VK_UP) && chosen > 0) --chosen;
  if (pages::pressed_once(VK_DOWN) && chosen < kRows - 1) ++chosen;
  if (pages::pressed_once(VK_LEFT)) change(chosen, -1, false);
  if (pages::pressed_once(VK_RIGHT)) change(chosen, 1, false);
  if (pages::pressed_once(VK_RETURN)) {
    if (chosen == kClose) return shut();
    change(chosen, 1, true);
  }
}

void read_pointer() {
  const pages::PointerLook look = pages::Look_At_Pointer();
  for (int row = 0; row < kRows; ++row)
    if (look.over && row_box(row).holds(look.x, look.y)) chosen = row;
  if (!look.clicked) return;
  for (int row = 0; row < kRows; ++row) {
    const pages::Box box = row_box(row);
    if (!box.holds(look.click_x, look.click_y)) continue;
    chosen = row;
    if (row == kClose) return shut();
    // The click's x relative to the panel: inside "<" steps down, inside ">" steps up, and
    // anywhere else on the row steps up with wrap, as Enter does.
    const int x = look.click_x - kLeft;
    if (x >= kLessLeft && x < kLessLeft + kArrowWidth)
      change(row, -1, false);
    else if (x >= kMoreRight - kArrowWidth && x < kMoreRight)
      change(row, 1, false);
    else
      change(row, 1, true);
  }
}

void paint(plat::Surface* s) {
  const Settings& now = Current_Settings();
  pages::panel(s, kWidth, kHeight);
  pages::big_text(s, "Settings", kWidth / 2, 8, pages::kGold);
  for (int row = 0; row < kRows; ++row) {
    const int top = kRowTop + row * kRowHeight;
    pages::choice_row(s, kRowLeft, top, kRowRight, top + kRowHeight, row == chosen);
    const int text_y = top + 8;
    Draw_Text_GDI(kLabels[row], kLabelX, text_y, row == chosen ? pages::kGold : pages::kWhite, s);
    if (row == kClose) continue;
    const std::string value = value_text(now, row);
    Draw_Text_GDI("<", kLessLeft + 14, text_y, pages::kMuted, s);
    Draw_Text_GDI(">", kMoreRight - 22, text_y, pages::kMuted, s);
    Draw_Text_GDI(value.c_str(), kValueCentre - pages::text_width(value.c_str()) / 2, text_y,
                  pages::kWhite, s);
  }
  Draw_Text_GDI("Up, Down: choose   Left, Right: change   F2, Escape: close", kLabelX, kHeight - 52,
                pages::kMuted, s);
  const std::string where = "Kept in " + (Settings_Path().empty() ? "no file" : Settings_Path());
  Draw_Text_GDI(where.c_str(), kLabelX, kHeight - 32, pages::kMuted, s);
}

void draw() {
  if (behind.frames[0]) {
    pages::draw_at(behind, 0, 0);  // every pixel, black ones too
  } else {
    DDraw_Fill_Surface(lpddsback, 0, nullptr);
  }
  const Settings& s = Current_Settings();
  char key[96];
  // The key holds the chosen row and every value the panel shows, including the path, so any
  // change to them gives a different key.
  std::snprintf(key, sizeof key, "%d %d %d %d %d %s", chosen, s.music_volume, s.effects_volume,
                s.playback_pace, s.aids_at_start, Settings_Path().c_str());
  pages::show(painting, kLeft, kTop, kWidth, kHeight, key, paint);
}

}  // namespace

bool Settings_Page_Frame() {
  if (closing) {
    // While a closing key is still down, the page keeps drawing and holds the frame, so the battle
    // does not read that key.
    if (pages::any_held({VK_ESCAPE, VK_F2, VK_RETURN})) {
      Start_Clock();
      draw();
      DDraw_Flip();
      Wait_Clock(kFrameLength);
      return true;
    }
    closing = false;
  }
  // Each opening starts at the top row and keeps the battle's picture as it is now.
  if (!page_open) {
    if (!pages::pressed_once(VK_F2)) return false;
    page_open = true;
    chosen = kMusic;
    keep_what_is_behind();
  }
  Start_Clock();
  read_keys();
  // Skipped when a key has just shut the page, so the pointer is not read in that frame.
  if (page_open) read_pointer();
  draw();
  DDraw_Flip();
  Wait_Clock(kFrameLength);
  return true;
}

bool Settings_Page_Open() { return page_open; }

// Unlike shut, this also clears closing, so the next frame goes straight to the battle.
void Close_Settings_Page() { page_open = closing = false; }
