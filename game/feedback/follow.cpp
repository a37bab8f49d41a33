/*
 * Helpers for the playback's camera and moves: a view that shows a rectangle of tiles, how long a
 * pan takes, two easing curves over 0..1, and the way a unit walked, traced back through
 * View_Reach's links.
 */
#include "game/feedback/follow.h"

#include <algorithm>
#include <cstdlib>

namespace feedback {
namespace {

constexpr int kPanShortest = 160, kPanLongest = 520, kPanPerScreen = 360;
// The camera's reach: the view never shows past the map's last column.
constexpr int kLastViewX = kMapColumns * kTileSize - kBattlefieldWidth;
constexpr int kLastViewY = kMapRows * kTileSize - kBattlefieldHeight;

}  // namespace

int Clamp(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

MapPoint View_Showing(MapPoint from, int left, int top, int right, int bottom) {
  const int l = left * kTileSize, t = top * kTileSize;
  const int r = (right + 1) * kTileSize, b = (bottom + 1) * kTileSize;
  if (l >= from.x && r <= from.x + kBattlefieldWidth && t >= from.y &&
      b <= from.y + kBattlefieldHeight)
    return from;
  // Otherwise the rectangle is centred and held between 0 and the last view. A view that already
  // shows the rectangle stays, so the camera does not move for nothing.
  return {Clamp((l + r - kBattlefieldWidth) / 2, 0, kLastViewX),
          Clamp((t + b - kBattlefieldHeight) / 2, 0, kLastViewY)};
}

int Pan_Length(MapPoint from, MapPoint to) {
  const int distance = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
  // 160 ms plus 360 per battlefield width moved, capped at 520: a move of one full width already
  // reaches the cap.
  return Clamp(kPanShortest + distance * kPanPerScreen / kBattlefieldWidth, kPanShortest,
               kPanLongest);
}

double Panned(double t) {
  // Speeds up over the first quarter, runs at 4/3 through the middle and slows over the last
  // quarter. Both joins meet: 1/6 at t = 0.25 and 5/6 at 0.75.
  constexpr double kRamp = 0.25, kTop = 1 / (1 - kRamp);
  if (t < kRamp) return kTop * t * t / (2 * kRamp);
  if (t > 1 - kRamp) return 1 - kTop * (1 - t) * (1 - t) / (2 * kRamp);
  return kTop * (kRamp / 2 + t - kRamp);
}

double Eased(double t) { return t * t * (3 - 2 * t); }

int Walked_Path(const GameView& standing, int slot, MapPoint to, MapPoint path[kMaxPath + 1]) {
  MoveMap reach;
  View_Reach(standing, slot, &reach);
  const UnitView& from = standing.units[slot];
  MapPoint back[kMaxPath + 1];
  int n = 0;
  MapPoint at = to;
  back[n++] = at;
  while ((at.x != from.column || at.y != from.row) && n <= kMaxPath) {
    const int c = reach.from_column[at.y][at.x], r = reach.from_row[at.y][at.x];
    if (c < 0) break;
    at = {c, r};
    back[n++] = at;
  }
  if (at.x != from.column || at.y != from.row) {
    // No way the rule knows of: a straight slide, as a last resort.
    path[0] = {from.column, from.row};
    path[1] = to;
    return 1;
  }
  // With two steps, back holds to, middle, start; path then holds start, middle, to, and 2 is
  // returned.
  for (int i = 0; i < n; ++i) path[i] = back[n - 1 - i];
  return n - 1;
}

}  // namespace feedback
