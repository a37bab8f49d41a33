// Level-up notices: "Sabra reaches level 3!" and the values that rose. They
// wait in line and show one at a time, each long enough to read, and never
// while a banner of the enemy phase's playback is up: one cut short by a
// banner shows again whole once it has gone.
#pragma once
#include <cstdint>

#include "game/view.h"

namespace feedback {

constexpr int kNoticeLength = 2400;  // ms on show

// The hero of slot, on (column, row), went from `before` to `after` by a
// level-up; its notice may show from time `at` on.
void Queue_Level_Up(int slot, int column, int row, const game_unit& before, const game_unit& after,
                    uint32_t at);
// Shows the notice whose turn it is, over its hero's tile when that is in
// view and at the top of the view otherwise; nothing while `held` (a banner
// is up, or the playback moves the view).
void Draw_Level_Notices(const GameView& game, uint32_t now, bool held);
// Drops every notice.
void Clear_Notices();

// The box a notice of these lines takes, with its top-left corner at (0, 0).
struct NoticeSize {
  int width, height;
};
NoticeSize Notice_Size(const char* first, const char* second);
// The notice's two lines for a level-up from `before` to `after`.
void Notice_Lines(const char* name, const game_unit& before, const game_unit& after, char* first,
                  int first_size, char* second, int second_size);

}  // namespace feedback
