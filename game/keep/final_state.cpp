/*
 * Renders the current battle as plain lines from a fresh still: the turn, the outcome, each unit
 * in slots 1 to 9, then a Crc32 checksum of the still's bytes as 8 hex digits.
 */
#include "game/keep/final_state.h"

#include <cstdio>
#include <cstring>

#include "game/keep/battle_still.h"
#include "game/keep/keep_file.h"

namespace keep {

std::string Battle_State_Text() {
  const BattleStill s = Take_Battle_Still();
  std::string text = "turn " + std::to_string(s.turn) + "\noutcome ";
  text += s.victoryflag ? "victory\n" : s.defeatflag ? "defeat\n" : "none\n";
  char line[160];
  for (int slot = 1; slot < kUnitSlots; ++slot) {
    const game_unit& u = s.units[slot];
    char at[24] = "off";
    // 24 bytes fit the longest pair, -2147483648,-2147483648, with its terminating zero.
    if (s.unit_x[slot] != -1) std::snprintf(at, sizeof at, "%d,%d", s.unit_x[slot], s.unit_y[slot]);
    // %.* with strnlen prints at most the 8 name bytes, even when they hold no zero.
    std::snprintf(line, sizeof line,
                  "unit %d %.*s at %s hit_points %d/%d level %d experience %d/%d\n", slot,
                  static_cast<int>(strnlen(u.name, sizeof u.name)), u.name, at, u.hit_points,
                  u.max_hit_points, u.level, u.experience, u.next_level);
    text += line;
  }
  const std::vector<uint8_t> bytes = Battle_Still_Bytes(s);
  std::snprintf(line, sizeof line, "still %08x\n", Crc32(bytes.data(), bytes.size()));
  return text + line;
}

}  // namespace keep
