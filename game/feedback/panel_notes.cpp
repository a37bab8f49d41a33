/*
 * Builds the layer's panel lines as plain data, then draws them. Panel_Note_Lines runs the
 * terrain, unit, count and move builders in that order into one fixed array of up to
 * kMaxPanelLines entries. Draw_Panel_Notes writes them onto the back buffer in the same order. The
 * builders produce at most five lines: two for terrain and one each for the others.
 */
#include "game/feedback/panel_notes.h"

#include <cstdarg>
#include <cstdio>

#include "engine/ddraw.h"
#include "game/feedback/look.h"
#include "game/feedback/panel_frames.h"
#include "game/feedback/watch.h"

namespace feedback {
namespace {

// Beside and under the game's own lines: the terrain's movement text at
// (525, 478) and defence text at (525, 518), the unit's defence line at
// y 523, its last line at y 553.
constexpr int kTerrainX = 525, kCostY = 493, kShelterY = 533;
constexpr int kStackedX = 274, kStackedY = 523;
constexpr int kCountsX = 25, kCountsY = 576;

struct Lines {
  PanelLine* at;
  int n;
  void add(int x, int y, COLORREF color, const char* format, ...)
      __attribute__((format(printf, 5, 6))) {
    // Any line past kMaxPanelLines is dropped without notice.
    if (n >= kMaxPanelLines) return;
    PanelLine& l = at[n++];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts the text to the 47 characters that fit the line.
    std::vsnprintf(l.text, sizeof l.text, format, args);
    va_end(args);
    l.x = x;
    l.y = y;
    l.color = color;
  }
};

void terrain_lines(const GameView& game, Lines* lines) {
  const int column = game.cursor_column, row = game.cursor_row;
  const TerrainView t = View_Terrain(column, row);
  if (!t.name) return;
  // A cost of zero or less marks a tile no unit can enter, and then no shelter line is added.
  if (t.movement_cost <= 0) {
    lines->add(kTerrainX, kCostY, look::kMuted, "No unit can enter");
    return;
  }
  lines->add(kTerrainX, kCostY, look::kMuted, "Costs %d movement point%s", t.movement_cost,
             t.movement_cost == 1 ? "" : "s");
  // With a unit seen on the tile, the shelter line also shows that unit's defence there.
  const int slot = Slot_Seen_At(game, column, row);
  if (slot)
    lines->add(kTerrainX, kShelterY, look::kMuted, "Shelter: %+d%%, defence %d", t.defense_bonus,
               View_Defense_Here(game.units[slot].unit, column, row));
  else
    lines->add(kTerrainX, kShelterY, look::kMuted, "Shelter: %+d%% defence", t.defense_bonus);
}

void unit_lines(const GameView& game, Lines* lines) {
  const int slot = Slot_Seen_At(game, game.cursor_column, game.cursor_row);
  if (!slot) return;
  // Each Defend adds 5 percent, up to three times.
  const int stacked = game.units[slot].unit.defend_bonus / 5;
  if (stacked > 0) lines->add(kStackedX, kStackedY, look::kGold, "(Defend x%d)", stacked);
}

void count_lines(const GameView& game, Lines* lines) {
  int enemies = 0, heroes = 0;
  for (int slot = 1; slot < kUnitSlots; ++slot)
    if (On_Map(game.units[slot])) ++(slot <= 3 ? heroes : enemies);
  lines->add(kCountsX, kCountsY, look::kGold, "Enemies left: %d     Heroes standing: %d", enemies,
             heroes);
}

void move_lines(const GameView& game, Lines* lines) {
  // Adds nothing unless a move is being chosen for a mover in a valid slot that is on the map.
  if (!game.choosing_move || game.mover < 1 || game.mover >= kUnitSlots) return;
  const UnitView& mover = game.units[game.mover];
  if (!On_Map(mover)) return;
  MoveMap reach;
  View_Reach(game, game.mover, &reach);
  const int column = game.cursor_column, row = game.cursor_row;
  // The mover's own tile is checked first, so staying put is reported without going through reach.
  const bool own = column == mover.column && row == mover.row;
  if (own)
    lines->add(kNotesX, kNotesY, look::kWhite, "Move here: stay put");
  else if (column < 0 || column >= kMapColumns || row < 0 || row >= kMapRows ||
           reach.left[row][column] < 0)
    lines->add(kNotesX, kNotesY, look::kWarning, "Out of reach: pick a blue tile");
  else
    lines->add(kNotesX, kNotesY, look::kWhite, "Move here: %d of %d points",
               mover.unit.movement - reach.left[row][column], mover.unit.movement);
}

}  // namespace

int Panel_Note_Lines(const GameView& game, PanelLine at[kMaxPanelLines]) {
  Lines lines{at, 0};
  terrain_lines(game, &lines);
  unit_lines(game, &lines);
  count_lines(game, &lines);
  move_lines(game, &lines);
  return lines.n;
}

// Lines are drawn in the order they were collected.
void Draw_Panel_Notes(const GameView& game) {
  PanelLine lines[kMaxPanelLines];
  const int n = Panel_Note_Lines(game, lines);
  for (int i = 0; i < n; ++i)
    Draw_Text_GDI(lines[i].text, lines[i].x, lines[i].y, lines[i].color, lpddsback);
}

}  // namespace feedback
