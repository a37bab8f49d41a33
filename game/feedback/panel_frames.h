// Framed panels behind the texts below the battlefield: a subtle background,
// edges and heading bands, laid under the game's texts and picture so they
// keep their places and colours.
#pragma once

namespace feedback {

// Lays the panels under whatever the frame drew below the battlefield.
void Draw_Panel_Frames();

// Where the layer's own panel lines go: the free lower part of the terrain
// panel, and the turn panel below its line.
constexpr int kNotesX = 450;
constexpr int kNotesY = 548;
constexpr int kHintX = 728;
constexpr int kHintY = 575;

// The panels' boxes on the screen (right and bottom exclusive).
enum PanelBox { kUnitBox, kOrderBox, kTerrainBox, kTurnBox, kPanelBoxes };
struct PanelRect {
  int left, top, right, bottom;
};
PanelRect Panel_Box(PanelBox box);

}  // namespace feedback
