// The enemy phase played back: it ran within one frame, and the layer shows
// what it did from two sightings of the game, one before the phase and one
// after. A banner opens it; then the layer's own camera takes the view to
// each enemy that moves or strikes, in slot order, with a quick scroll the
// eye can follow, shows it walking its way and striking, brings the view
// back to where the player left it, and a banner closes it. The game's own
// scroll and cursor are never touched.
#pragma once
#include <cstdint>

#include "game/feedback/poses.h"
#include "game/feedback/watch.h"

namespace feedback {

void Start_Playback(const GameView& before, const GameView& after, uint32_t now);
// Ends it at once, with every effect it had started or planned; its
// level-up notices wait their turn as any other.
void Stop_Playback();
bool Playback_Running(uint32_t now);

// Where the playback's camera has the view at time now: true while the
// playback runs, with the scroll in map pixels (the player's own scroll
// before the first enemy and after the last).
bool Playback_Camera(uint32_t now, int* view_x, int* view_y);

// Moves the poses to where the playback shows the units at time now.
void Pose_Playback(uint32_t now, UnitPose poses[kUnitSlots]);
// The banners that open and close it, and the note that says when no enemy
// did anything.
void Draw_Playback_Banners(uint32_t now);

}  // namespace feedback
