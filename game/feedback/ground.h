// Marks on the ground of the battlefield. While a hero's move is chosen: the
// tiles it can reach, tinted and edged so they read on every terrain, and
// the way it will take to the tile under the cursor, or a cross where the
// cursor is out of its reach. While the player asks for it (D): every tile
// an enemy could strike in the coming enemy phase.
#pragma once
#include "game/feedback/poses.h"

namespace feedback {

// Which tiles the layer has laid anew in this frame: the whole view, or
// some tiles.
struct Ground {
  bool whole = false;
  bool laid[kMapRows][kMapColumns] = {};
  bool tinted = false;  // marks lie over the frame's map cursor
};

// Tints and edges the marked tiles of the view, each laid bare first where
// a unit stands; those units are then the layer's to draw (by_layer).
void Mark_Ground(const GameView& game, bool danger_shown, UnitPose poses[kUnitSlots],
                 Ground* ground);
// Over the units: the way to the cursor, or the cross out of reach.
void Draw_Move_Way(const GameView& game);

// The tiles that are marked as in a move's reach, in danger, or both.
enum Mark { kMarkNone = 0, kMarkReach = 1, kMarkDanger = 2 };
void Ground_Marks(const GameView& game, bool danger_shown, int marks[kMapRows][kMapColumns]);

}  // namespace feedback
