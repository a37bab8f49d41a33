#include "game/feedback/forecast.h"

#include <cstdarg>
#include <cstdio>

#include "engine/ddraw.h"
#include "engine/text.h"
#include "game/feedback/look.h"
#include "game/feedback/panel_frames.h"
#include "game/feedback/watch.h"
#include "game/frame.h"
#include "game/orders.h"
#include "game/random.h"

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

BlowForecast Forecast_Blow(const game_unit& defender, const game_unit& attacker, float bonus) {
  // The roll is twice the attack plus a draw taken modulo the attack.
  const int attack = attacker.attack;
  const int spread = attack >= 1 ? (attack - 1 < kGameRandMax ? attack - 1 : kGameRandMax) : 0;
  // Effective defense in the combat's own steps and precision.
  const double d = defender.defense;
  double defense = d + d * (defender.defend_bonus / 100.0);
  defense = defense + d * (static_cast<double>(bonus) / 100.0);
  const int effective = static_cast<int>(defense);
  return {attack * 2 - effective, attack * 2 + spread - effective};
}

void Draw_Forecast() {
  if (!attackflag) return;
  const game_unit* attacker = Unit_In_Slot(unit_temp);
  if (!attacker) return;
  const int column = curserindex_x, row = curserindex_y;
  if (!Next_To(column, row, temp_cx, temp_cy)) {
    note(0, look::kMuted, "Aim at a marked tile next to %.8s.", attacker->name);
    return;
  }
  const int target = Slot_At(column, row);
  if (!target) {
    note(0, look::kMuted, "Nobody stands there: no blow.");
    return;
  }
  const game_unit& defender = *Unit_In_Slot(target);
  const BlowForecast f = Forecast_Blow(defender, *attacker, Terrain_Defense_Bonus(column, row));
  note(0, look::kGold, "Blow: %d to %d damage", f.lowest, f.highest);
  const char* outcome = f.lowest >= defender.hit_points    ? "falls for sure"
                        : f.highest >= defender.hit_points ? "may fall"
                                                           : "cannot fall";
  note(1, look::kWhite, "%.8s has %d HP: %s", defender.name, defender.hit_points, outcome);
  if (target <= 3) note(2, look::kWarning, "Warning: %.8s is one of your heroes!", defender.name);
}

}  // namespace feedback
