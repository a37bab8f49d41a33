// The banners across the battlefield that open and close the enemy phase's
// playback.
#pragma once

namespace feedback {

enum Banner { BANNER_ENEMY_PHASE, BANNER_YOUR_TURN, BANNERS };

// Draws the banner `age` ms into a showing of `length` ms: it slides in,
// stands, and slides out.
void Draw_Banner(Banner banner, int age, int length);

}  // namespace feedback
