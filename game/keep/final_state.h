// The battle's state as a few lines of stable text: the turn, the outcome,
// every unit's tile, hit points, level and experience, and a checksum of the
// whole still behind them, so two runs can be compared line by line and a
// bug report can carry it.
#pragma once
#include <string>

namespace keep {

// One line each, ending in a newline, in this order:
//   turn 7
//   outcome none|victory|defeat
//   unit 1 Zuroru at 4,5 hit_points 80/125 level 2 experience 130/250
//   (a unit off the map is "at off")
//   still 1a2b3c4d
std::string Battle_State_Text();

}  // namespace keep
