/*
 * Builds up to three coloured lines that describe the blow an aimed attack would deal to the unit
 * under the cursor, then prints them in the panel's notes area. Forecast_Lines returns none unless
 * an attack is being aimed by a valid attacker slot. Otherwise it asks for an adjacent tile,
 * reports an empty one, or gives the range from View_Blow_Range, whether the defender falls, and a
 * warning for slots 1 to 3. Draw_Forecast prints only what Forecast_Lines returns, kLine pixels
 * apart.
 */
#include "game/feedback/forecast.h"

#include <cstdarg>
#include <cstdio>

#include "engine/ddraw.h"
#include "game/feedback/look.h"
#include "game/feedback/panel_frames.h"
#include "game/feedback/watch.h"

namespace feedback {
namespace {

constexpr int kLine = 15;

// The format attribute lets the compiler check each call's arguments against its format string.
void line(NoteLine* l, COLORREF color, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

void line(NoteLine* l, COLORREF color, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // vsnprintf cuts the text to the 64-byte buffer and always terminates it, so a long line is
  // shortened rather than overrunning.
  std::vsnprintf(l->text, sizeof l->text, format, args);
  va_end(args);
  l->color = color;
}

}  // namespace

int Forecast_Lines(const GameView& game, NoteLine lines[kForecastLines]) {
  if (!game.aiming || game.attacker < 1 || game.attacker >= kUnitSlots) return 0;
  const game_unit* attacker = &game.units[game.attacker].unit;
  const int column = game.cursor_column, row = game.cursor_row;
  if (!Next_To(column, row, game.attacker_column, game.attacker_row)) {
    // %.8s reads at most eight characters of the name.
    line(&lines[0], look::kMuted, "Aim at a marked tile next to %.8s.", attacker->name);
    return 1;
  }
  const int target = Slot_Seen_At(game, column, row);
  if (!target) {
    line(&lines[0], look::kMuted, "Nobody stands there: no blow.");
    return 1;
  }
  const game_unit& defender = game.units[target].unit;
  const BlowRange f = View_Blow_Range(defender, *attacker, column, row);
  // A roll short of the defence deals nothing: a blow never heals.
  const int lowest = f.lowest > 0 ? f.lowest : 0, highest = f.highest > 0 ? f.highest : 0;
  if (highest == 0)
    line(&lines[0], look::kGold, "Blow: 0 damage: it can do no harm");
  else if (lowest == 0)
    line(&lines[0], look::kGold, "Blow: 0 to %d damage; may do no harm", highest);
  else
    line(&lines[0], look::kGold, "Blow: %d to %d damage", lowest, highest);
  // The clamped range decides the outcome. With 10 HP: 10 to 14 falls for sure, 6 to 12 may fall,
  // and 4 to 9 cannot fall.
  const char* outcome = lowest >= defender.hit_points    ? "falls for sure"
                        : highest >= defender.hit_points ? "may fall"
                                                         : "cannot fall";
  line(&lines[1], look::kWhite, "%.8s has %d HP: %s", defender.name, defender.hit_points, outcome);
  // Only slots 1 to 3 get the warning line, as in Draw_Target_Marks.
  if (target > 3) return 2;
  line(&lines[2], look::kWarning, "Warning: %.8s is one of your heroes!", defender.name);
  return 3;
}

void Draw_Forecast(const GameView& game) {
  NoteLine lines[kForecastLines];
  const int n = Forecast_Lines(game, lines);
  for (int i = 0; i < n; ++i)
    Draw_Text_GDI(lines[i].text, kNotesX, kNotesY + i * kLine, lines[i].color, lpddsback);
}

}  // namespace feedback
