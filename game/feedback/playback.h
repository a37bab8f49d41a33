// The enemy phase played back: it ran within one frame, and the layer shows
// over about two seconds what it did, from two sightings of the game, one
// before the phase and one after: a banner, each enemy in slot order sliding
// to its new tile and striking, fallen heroes fading out, a closing banner.
#pragma once
#include <cstdint>

#include "game/feedback/poses.h"
#include "game/feedback/watch.h"

namespace feedback {

void Start_Playback(const GameView& before, const GameView& after, uint32_t now);
// Ends it at once, with every effect it had started or planned, but for its
// level-up notices: those still to come show from `now` on.
void Stop_Playback(uint32_t now);
bool Playback_Running(uint32_t now);

// Moves the poses to where the playback shows the units at time now.
void Pose_Playback(uint32_t now, UnitPose poses[kUnitSlots]);
void Draw_Playback_Banners(uint32_t now);

}  // namespace feedback
