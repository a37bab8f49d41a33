// How the playback's camera and the enemies move: the scroll that shows a
// group of tiles, how long a pan there takes and how it eases, and the way
// an enemy walked by the movement rule.
#pragma once
#include "game/view.h"

namespace feedback {

// A point on the map, in pixels or in tiles as the caller says.
struct MapPoint {
  int x = 0, y = 0;
  bool operator==(const MapPoint& o) const { return x == o.x && y == o.y; }
  bool operator!=(const MapPoint& o) const { return !(*this == o); }
};

constexpr int kMaxPath = 32;  // tiles a walk may pass, beyond its first

// The scroll that shows the tiles from (left, top) to (right, bottom),
// inclusive: `from` itself when it shows them whole already, else one with
// them in its middle, as far as the map lets it.
MapPoint View_Showing(MapPoint from, int left, int top, int right, int bottom);
// The length in ms of a pan between two scrolls: longer the further it goes.
int Pan_Length(MapPoint from, MapPoint to);
// A pan's progress (0 to 1) at a fraction t of its length: it speeds up over
// its first quarter, cruises and slows down over its last, so it never goes
// faster than the eye can follow.
double Panned(double t);
// Smoothstep: a move that starts and lands softly.
double Eased(double t);

// The way the enemy of slot walked to the tile `to`, with the units standing
// as `standing` has them when it moved: the tiles from its old one to `to`
// in path[0..steps]; the number of steps.
int Walked_Path(const GameView& standing, int slot, MapPoint to, MapPoint path[kMaxPath + 1]);

int Clamp(int v, int low, int high);

}  // namespace feedback
