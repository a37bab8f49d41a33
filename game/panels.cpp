/*
 * Draws the information panels onto the back buffer each frame: the stats of the unit under the
 * map cursor, the terrain under it, the order menu and the turn count. Lines are placed by their
 * height above the screen's bottom edge and formatted through one shared buffer.
 */
#include "game/panels.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "engine/bob.h"
#include "engine/ddraw.h"
#include "engine/text.h"
#include "game/battle_state.h"
#include "game/sprites.h"
#include "game/units.h"

// Shared by every formatted line; vsnprintf cuts anything past 79 characters.
char buffer[80];

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
// Red sits in the low byte of a COLORREF, so 255 is pure red.
constexpr COLORREF kRed = 255;

// Panel lines hang from the bottom of the screen, k pixels above this.
int panel_y(int k) { return screen_height - 32 - k; }

void text(const char* line, int x, int y, COLORREF color = kWhite) {
  Draw_Text_GDI(line, x, y, color, lpddsback);
}

// A printf-style line, so the compiler checks each line's values.
[[gnu::format(printf, 3, 4)]] void line(int x, int k, const char* format, ...) {
  va_list values;
  va_start(values, format);
  std::vsnprintf(buffer, sizeof buffer, format, values);
  va_end(values);
  text(buffer, x, panel_y(k));
}

void draw_unit_panel() {
  static const char* const names[kUnitSlots] = {"",        "Zuroru",  "Sabra",   "Baldur",
                                                "Morgen",  "Soldier", "Soldier", "Soldier",
                                                "Soldier", "Soldier"};
  int slot = 0;
  // The first slot from 1 standing on the cursor's tile wins; slot 0 is never checked.
  for (int s = 1; s < kUnitSlots && !slot; ++s)
    if (unit_x[s] == curserindex_x && unit_y[s] == curserindex_y) slot = s;
  if (!slot) return;
  const game_unit& u = *Unit_In_Slot(slot);
  constexpr int x = 25;
  line(x, 115, "%s", names[slot]);
  line(x, 100, "Levels:  Fighter:  %d", u.level);
  line(x, 75, "Hit Points:  [%d] / [%d]", u.hit_points, u.max_hit_points);
  line(x, 60, "Attack:  [%d]", u.attack);
  line(x, 45, "Defense:  [%d]     +[%d] Defend bonus", u.defense, u.defend_bonus);
  line(x, 30, "Movement:  [%d]", u.movement);
  // Experience is shown for slots 1 to 3 only.
  if (slot <= 3) line(x, 15, "Experience:  [%d] / [%d]", u.experience, u.next_level);
}

void draw_terrain_panel() {
  int code = Terrain_At(curserindex_x, curserindex_y);
  const TerrainInfo& t = terrain_table[code];
  if (!t.name) return;  // the map's border and code 0 have no panel
  // The terrain code also picks the texture frame, so code and frame order must match.
  textures.curr_frame = code;
  textures.x = 450;
  textures.y = static_cast<float>(panel_y(90));
  Draw_BOB16(&textures, lpddsback);
  text(t.name, 450, panel_y(105));
  text(t.movement_text, 525, panel_y(90));
  if (t.defense_text) text(t.defense_text, 525, panel_y(50));
}

void draw_order_menu() {
  // An orderposition of -1 lights no entry, so all four show white outside menu mode.
  for (int i = 0; i < 4; ++i)
    text(kOrderLabels[i], kOrderMenuX, kOrderMenuY[i], orderposition == i ? kRed : kWhite);
}

}  // namespace

void Draw_Info_Panels() {
  draw_unit_panel();
  draw_terrain_panel();
  draw_order_menu();
  line(725, 115, "Turn:  %d", turn);
}
