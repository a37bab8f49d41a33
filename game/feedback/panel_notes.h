// The layer's lines in the panels: what the tile under the cursor costs to
// enter and shelters, in numbers; when the unit's Defend has stacked; how
// many enemies are left and heroes stand; and, while a move is chosen, what
// the tile under the cursor costs of it.
#pragma once
#include "engine/text.h"
#include "game/view.h"

namespace feedback {

struct PanelLine {
  char text[48];
  int x, y;
  COLORREF color;
};
constexpr int kMaxPanelLines = 6;

// The lines for the battle as it stands; how many.
int Panel_Note_Lines(const GameView& game, PanelLine lines[kMaxPanelLines]);
void Draw_Panel_Notes(const GameView& game);

}  // namespace feedback
