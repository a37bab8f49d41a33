/*
 * Keeps the battle's running counts in one file-wide record and turns them into the end tally.
 * Tally_Blow_Dealt and Tally_Enemy_Phase add to it during play, and Tally_Reset clears it for a
 * new battle. Tally_Lines formats the counts with the game's turn and its fallen into coloured
 * lines, and Draw_Tally paints them on a framed panel only once the game shows a victory or a
 * defeat.
 */
#include "game/feedback/tally.h"

#include <cstdarg>
#include <cstdio>

#include "engine/ddraw.h"
#include "game/feedback/look.h"
#include "game/feedback/map_overlay.h"
#include "game/feedback/watch.h"

namespace feedback {
namespace {

// The keys that work once the battle is over: one row each.
struct EndKey {
  const char* keys;
  const char* does;
};
const EndKey kEndKeys[] = {
    {"N", "another battle"},
    {"Escape, Enter, an arrow key or a click", "leave the game"},
};

constexpr int kLeft = 200, kTop = 22, kWidth = 500, kPadding = 14, kLine = 16;

struct Counts {
  int dealt = 0, dealt_damage = 0;
  int taken = 0, taken_damage = 0;
};
Counts counts;

struct Lines {
  TallyLine* at;
  int n;
  void add(COLORREF color, const char* format, ...) __attribute__((format(printf, 3, 4))) {
    // Lines past kMaxTallyLines are dropped, and vsnprintf cuts any text to the 63 characters that
    // fit with its terminator.
    if (n >= kMaxTallyLines) return;
    TallyLine& l = at[n++];
    va_list args;
    va_start(args, format);
    std::vsnprintf(l.text, sizeof l.text, format, args);
    va_end(args);
    l.color = color;
  }
};

const char* plural(int n, const char* one, const char* more) { return n == 1 ? one : more; }

}  // namespace

void Tally_Blow_Dealt(int loss) {
  ++counts.dealt;
  // A negative loss still counts as a blow but adds no damage.
  counts.dealt_damage += loss > 0 ? loss : 0;
}

void Tally_Enemy_Phase(const GameView& before, const GameView& after) {
  if (before.defeat) return;  // once lost, nobody strikes
  // Slots 4 to 9 are enemies: each one on the map both before and after whose new tile
  // View_Enemy_Target accepts against the earlier still counts one blow taken.
  for (int slot = 4; slot < kUnitSlots; ++slot)
    if (On_Map(before.units[slot]) && On_Map(after.units[slot]) &&
        View_Enemy_Target(before, after.units[slot].column, after.units[slot].row))
      ++counts.taken;
  for (int hero = 1; hero <= 3; ++hero) {
    const game_unit &b = before.units[hero].unit, &a = after.units[hero].unit;
    if (!On_Map(before.units[hero])) continue;
    // A level-up refills the hit points; the experience still tells.
    counts.taken_damage += a.level != b.level
                               ? View_Damage_Behind_Experience(a.experience - b.experience)
                               : b.hit_points - a.hit_points;
  }
}

void Tally_Reset() { counts = Counts{}; }

int Tally_Lines(const GameView& game, TallyLine at[kMaxTallyLines]) {
  Lines lines{at, 0};
  int enemies = 0, heroes = 0;
  for (int slot = 1; slot < kUnitSlots; ++slot)
    if (!On_Map(game.units[slot])) ++(slot <= 3 ? heroes : enemies);
  lines.add(look::kGold, "The battle in numbers");
  lines.add(look::kWhite, "Turns taken: %d", game.turn);
  lines.add(look::kWhite, "Blows dealt: %d, for %d damage", counts.dealt, counts.dealt_damage);
  lines.add(look::kWhite, "Blows taken: %d, for %d damage", counts.taken, counts.taken_damage);
  lines.add(look::kWhite, "Fallen: %d %s, %d %s", enemies, plural(enemies, "enemy", "enemies"),
            heroes, plural(heroes, "hero", "heroes"));
  for (const EndKey& k : kEndKeys) lines.add(look::kMuted, "%s: %s", k.keys, k.does);
  return lines.n;
}

void Draw_Tally(const GameView& game) {
  if (!game.victory && !game.defeat) return;
  TallyLine lines[kMaxTallyLines];
  const int n = Tally_Lines(game, lines);
  // With the seven lines written, 2 * 14 + 7 * 16 + 6 = 146 pixels; the extra 6 holds the keys'
  // gap.
  const int height = 2 * kPadding + n * kLine + 6;
  // A one-pixel ink edge, a two-pixel gold rule, then the panel.
  Fill_On_Map(kLeft - 1, kTop - 1, kLeft + kWidth + 1, kTop + height + 1, look::kInk);
  Fill_On_Map(kLeft, kTop, kLeft + kWidth, kTop + height, look::kGold);
  Fill_On_Map(kLeft + 2, kTop + 2, kLeft + kWidth - 2, kTop + height - 2, look::kPanelTop);
  for (int i = 0; i < n; ++i) {
    // The keys stand apart from the numbers.
    const int gap = lines[i].color == look::kMuted ? 6 : 0;
    Draw_Text_GDI(lines[i].text, kLeft + kPadding, kTop + kPadding + i * kLine + gap,
                  lines[i].color, lpddsback);
  }
}

}  // namespace feedback
