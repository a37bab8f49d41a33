// On the battlefield: units the layer shows elsewhere or otherwise than the
// frame drew them, hit-point bars under every unit, and in attack-target
// mode the marks on the tiles that can be struck.
#pragma once
#include <cstdint>

#include "engine/text.h"
#include "game/feedback/ground.h"
#include "game/feedback/poses.h"

namespace feedback {

// The units the layer shows itself (by_layer), each over its tile laid
// afresh unless the ground has it laid already, then the map cursor again
// when anything was drawn over it.
void Draw_Units(const GameView& game, const UnitPose poses[kUnitSlots], Ground* ground);
void Draw_Hit_Point_Bars(const GameView& game, const UnitPose poses[kUnitSlots]);
void Draw_Target_Marks(const GameView& game, uint32_t now);

// Fills a rectangle of screen pixels, cut to the battlefield.
void Fill_On_Map(int left, int top, int right, int bottom, COLORREF color);

}  // namespace feedback
