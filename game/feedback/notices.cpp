/*
 * Holds level-up notices in a fixed queue of eight. Queue_Level_Up fills an entry with its text
 * and measured box. Draw_Level_Notices is called every frame: it shows the head once its ready
 * time has passed, times it from the first frame it shows, and pops it after kNoticeLength. A held
 * frame clears the showing flag, so the notice's full length starts over when it is next drawn.
 */
#include "game/feedback/notices.h"

#include <cstdio>

#include "engine/ddraw.h"
#include "engine/text.h"
#include "game/feedback/look.h"
#include "game/feedback/map_overlay.h"
#include "game/feedback/text_art.h"
#include "game/feedback/watch.h"

namespace feedback {
namespace {

constexpr int kQueue = 8;
constexpr int kPadding = 8, kLineGap = 15, kHeight = 36;

struct Notice {
  int slot = 0;
  int map_x = 0, map_y = 0;
  uint32_t ready = 0;
  char first[48] = "", second[80] = "";
  NoticeSize size{};
};

Notice queue[kQueue];
int queued = 0;
bool showing = false;
uint32_t shown_since = 0;

int clamp(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

void pop() {
  // Shifts the rest down so queue[0] stays the head, and clears showing so the next notice starts
  // its own timer.
  for (int i = 1; i < queued; ++i) queue[i - 1] = queue[i];
  --queued;
  showing = false;
}

void draw(const Notice& n, const GameView& game) {
  const int w = n.size.width, h = n.size.height;
  // By default the box is centred at the top, which is used when the hero's tile is out of view.
  int x = (kBattlefieldWidth - w) / 2, y = 8;
  if (Tile_In_View(game, n.map_x / kTileSize, n.map_y / kTileSize)) {
    // Over the hero's tile, or under it at the top of the view; always whole.
    x = clamp(n.map_x - game.view_x + (kTileSize - w) / 2, 2, kBattlefieldWidth - w - 2);
    y = n.map_y - game.view_y - h - 2;
    // When the box would go above the view's top, it goes below the tile instead.
    if (y < 2) y = n.map_y - game.view_y + kTileSize + 2;
    y = clamp(y, 2, kBattlefieldHeight - h - 2);
  }
  Fill_On_Map(x - 1, y - 1, x + w + 1, y + h + 1, look::kInk);
  Fill_On_Map(x, y, x + w, y + h, look::kGold);
  Fill_On_Map(x + 1, y + 1, x + w - 1, y + h - 1, look::kPanelTop);
  Draw_Text_GDI(n.first, x + kPadding, y + 3, look::kGold, lpddsback);
  Draw_Text_GDI(n.second, x + kPadding, y + 3 + kLineGap, look::kWhite, lpddsback);
}

}  // namespace

void Notice_Lines(const char* name, const game_unit& b, const game_unit& a, char* first,
                  int first_size, char* second, int second_size) {
  // %.8s cuts the name to eight characters so the first line fits its 48 bytes.
  std::snprintf(first, first_size, "%.8s reaches level %d!", name, a.level);
  int used = 0;
  second[0] = '\0';
  const struct {
    const char* name;
    int gain;
  } values[] = {{"Attack", a.attack - b.attack},
                {"Defense", a.defense - b.defense},
                {"HP", a.max_hit_points - b.max_hit_points},
                {"Move", a.movement - b.movement}};
  for (const auto& v : values) {
    // snprintf returns the length it wanted, so after a cut used can reach second_size; this check
    // stops any further writes. Attack +2 and HP +5 give "Attack +2  HP +5".
    if (v.gain == 0 || used >= second_size) continue;
    used += std::snprintf(second + used, second_size - used, "%s%s %+d", used ? "  " : "", v.name,
                          v.gain);
  }
}

NoticeSize Notice_Size(const char* first, const char* second) {
  const int a = Text_Width(first), b = Text_Width(second);
  return {(a > b ? a : b) + 2 * kPadding, kHeight};
}

void Queue_Level_Up(int slot, int column, int row, const game_unit& before, const game_unit& after,
                    uint32_t at) {
  if (queued == kQueue) return;  // a flood of them: the rest stays in the panels
  Notice& n = queue[queued++];
  n.slot = slot;
  n.map_x = column * kTileSize;
  n.map_y = row * kTileSize;
  n.ready = at;
  Notice_Lines(after.name, before, after, n.first, sizeof n.first, n.second, sizeof n.second);
  n.size = Notice_Size(n.first, n.second);
}

void Draw_Level_Notices(const GameView& game, uint32_t now, bool held) {
  if (held) {
    showing = false;  // cut short: it starts over when it can show again
    return;
  }
  // The signed difference keeps the order correct when the millisecond clock wraps; a ready time
  // still ahead means the head waits.
  if (!queued || static_cast<int32_t>(now - queue[0].ready) < 0) return;
  if (!showing) {
    showing = true;
    shown_since = now;
  }
  if (static_cast<int32_t>(now - shown_since) >= kNoticeLength) {
    pop();
    return;
  }
  draw(queue[0], game);
}

void Clear_Notices() {
  queued = 0;
  showing = false;
}

}  // namespace feedback
