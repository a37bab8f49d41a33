#include "game/feedback/forecast.h"

#include <cstdarg>
#include <cstdio>

#include "engine/ddraw.h"
#include "engine/text.h"
#include "game/feedback/look.h"
#include "game/feedback/panel_frames.h"
#include "game/feedback/watch.h"

namespace feedback {
namespace {

constexpr int kLine = 15;

void note(int line, COLORREF color, const char* format, ...) __attribute__((format(printf, 3, 4)));

void note(int line, COLORREF color, const char* format, ...) {
  char text[64];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  Draw_Text_GDI(text, kNotesX, kNotesY + line * kLine, color, lpddsback);
}

}  // namespace

void Draw_Forecast(const GameView& game) {
  if (!game.aiming || game.attacker < 1 || game.attacker >= kUnitSlots) return;
  const game_unit* attacker = &game.units[game.attacker].unit;
  const int column = game.cursor_column, row = game.cursor_row;
  if (!Next_To(column, row, game.attacker_column, game.attacker_row)) {
    note(0, look::kMuted, "Aim at a marked tile next to %.8s.", attacker->name);
    return;
  }
  const int target = Slot_Seen_At(game, column, row);
  if (!target) {
    note(0, look::kMuted, "Nobody stands there: no blow.");
    return;
  }
  const game_unit& defender = game.units[target].unit;
  const BlowRange f = View_Blow_Range(defender, *attacker, column, row);
  note(0, look::kGold, "Blow: %d to %d damage", f.lowest, f.highest);
  const char* outcome = f.lowest >= defender.hit_points    ? "falls for sure"
                        : f.highest >= defender.hit_points ? "may fall"
                                                           : "cannot fall";
  note(1, look::kWhite, "%.8s has %d HP: %s", defender.name, defender.hit_points, outcome);
  if (target <= 3) note(2, look::kWarning, "Warning: %.8s is one of your heroes!", defender.name);
}

}  // namespace feedback
