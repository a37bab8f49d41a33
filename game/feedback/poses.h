// Where and how each unit shows on the map in this frame: as the game stands,
// or as the playback and the effects show it for the moment.
#pragma once
#include "game/feedback/shades.h"
#include "game/view.h"

namespace feedback {

struct UnitPose {
  bool shown = false;     // on the map in this frame
  bool by_layer = false;  // drawn by the layer: not where the frame drew it, or gone from the frame
  int map_x = 0, map_y = 0;  // top-left pixel on the map
  int hit_points = 0, max_hit_points = 0;
  Shade shade = kShadeNone;
};

// Slots 1 to 9 at frame clock time now.
void Pose_Units(const GameView& game, uint32_t now, UnitPose poses[kUnitSlots]);

// Whether a tile shows in the battlefield view at the game's scroll.
bool Tile_In_View(const GameView& game, int column, int row);

}  // namespace feedback
