/*
 * Shows the start page one frame per call: rows() builds the choices from kept, read_input turns
 * keys and the pointer into an answer, and Start_Page_Frame holds that answer until its key is
 * released. Both pictures are cached and repainted only when their key string changes.
 */
#include "game/keep/start_page.h"

#include <string>
#include <vector>

#include "engine/ddraw.h"
#include "engine/frame_clock.h"
#include "game/game_types.h"
#include "game/keep/keep.h"
#include "game/keep/kept.h"
#include "game/pages/page.h"
#include "game/pages/page_input.h"
#include "platform/input.h"

using namespace keep;

namespace {

constexpr int kWidth = 500, kHeight = 250;
constexpr int kLeft = (kScreenWidth - kWidth) / 2, kTop = (kScreenHeight - kHeight) / 2;
// Row offsets are relative to the panel; row r's top sits at kRowTop + r * kRowHeight, so row 1
// starts at 144.
constexpr int kRowTop = 110, kRowHeight = 34, kRowLeft = 40, kRowRight = kWidth - 40;

struct Row {
  std::string label;
  BattleChoice choice;
};

// Kept across frames: the highlighted row and the latched answer, both cleared by
// Reset_Start_Page.
int chosen = 0;
BattleChoice answer = BattleChoice::kUndecided;
pages::Painting desk, picture;

// Resume comes first only when kept allows it; New battle always follows, so list[0] always
// exists.
std::vector<Row> rows() {
  std::vector<Row> list;
  if (kept.can_resume)
    list.push_back(
        {"Resume the battle: turn " + std::to_string(kept.resume.turn), BattleChoice::kResume});
  list.push_back({"New battle", BattleChoice::kNew});
  return list;
}

pages::Box row_box(int row) {
  const int top = kTop + kRowTop + row * kRowHeight;
  // Screen coordinates for the pointer: the panel's offset plus the same row layout paint uses,
  // each row 4 pixels short of the next to leave a gap.
  return {kLeft + kRowLeft, top, kLeft + kRowRight, top + kRowHeight - 4};
}

void centred(plat::Surface* s, const std::string& text, int y, COLORREF color) {
  Draw_Text_GDI(text.c_str(), (kWidth - pages::text_width(text.c_str())) / 2, y, color, s);
}

void paint(plat::Surface* panel, const std::vector<Row>& list) {
  pages::panel(panel, kWidth, kHeight);
  pages::big_text(panel, "Thalryn", kWidth / 2, 8, pages::kGold);
  if (kept.set_aside) {
    centred(panel, "The kept battle cannot be resumed:", 44, pages::kWarning);
    centred(panel, kept.why_aside + ".", 62, pages::kWarning);
    centred(panel,
            kept.aside_name.empty() ? "It stays where it is."
                                    : "It is kept as " + kept.aside_name + ".",
            80, pages::kWarning);
  } else {
    centred(panel, "A battle was left unfinished.", 62, pages::kWhite);
  }
  for (size_t row = 0; row < list.size(); ++row) {
    const int top = kRowTop + static_cast<int>(row) * kRowHeight;
    pages::choice_row(panel, kRowLeft, top, kRowRight, top + kRowHeight - 4,
                      static_cast<int>(row) == chosen);
    centred(panel, list[row].label, top + 8,
            static_cast<int>(row) == chosen ? pages::kGold : pages::kWhite);
  }
  centred(panel, "Up, Down and Enter, or a click       Escape: leave", kHeight - 34, pages::kMuted);
}

BattleChoice read_input(const std::vector<Row>& list) {
  const int last = static_cast<int>(list.size()) - 1;
  // Escape wins over every other key in the frame, and N answers New whichever row is lit.
  if (pages::pressed_once(VK_ESCAPE)) return BattleChoice::kLeave;
  if (pages::pressed_once(VK_UP) && chosen > 0) --chosen;
  if (pages::pressed_once(VK_DOWN) && chosen < last) ++chosen;
  if (pages::pressed_once(VK_N)) return BattleChoice::kNew;
  if (pages::pressed_once(VK_RETURN)) return list[chosen].choice;
  const pages::PointerLook look = pages::Look_At_Pointer();
  for (int row = 0; row <= last; ++row) {
    // Hovering moves the highlight; a click inside a row answers at once with that row's choice.
    if (look.over && row_box(row).holds(look.x, look.y)) chosen = row;
    if (look.clicked && row_box(row).holds(look.click_x, look.click_y)) return list[row].choice;
  }
  return BattleChoice::kUndecided;
}

}  // namespace

BattleChoice Start_Page_Frame() {
  Start_Clock();
  const std::vector<Row> list = rows();
  // The row count follows kept.can_resume, so an index past the end falls back to the first row.
  if (chosen >= static_cast<int>(list.size())) chosen = 0;
  if (answer == BattleChoice::kUndecided) answer = read_input(list);
  // The battle starts once the key that answered is let go, so it does not
  // act in the battle's first frame too.
  const bool let_go = !pages::any_held({VK_RETURN, VK_ESCAPE, VK_N});
  pages::show(desk, 0, 0, kScreenWidth, kScreenHeight, "desk", [](plat::Surface* s) {
    pages::gradient(s, 0, 0, kScreenWidth, kScreenHeight, pages::kDeskTop, pages::kDeskBottom);
  });
  // The panel repaints only when the lit row, the first label (which carries the resume turn) or
  // the set-aside details change.
  const std::string key = std::to_string(chosen) + " " + list[0].label + " " +
                          std::to_string(kept.set_aside) + " " + kept.aside_name;
  pages::show(picture, kLeft, kTop, kWidth, kHeight, key,
              [&](plat::Surface* s) { paint(s, list); });
  DDraw_Flip();
  Wait_Clock(kFrameLength);
  return let_go ? answer : BattleChoice::kUndecided;
}

void Reset_Start_Page() {
  chosen = 0;
  answer = BattleChoice::kUndecided;
}
