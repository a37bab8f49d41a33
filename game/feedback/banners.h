// The banners across the battlefield that open and close the enemy phase's
// playback.
#pragma once

namespace feedback {

enum Banner { kBannerEnemyPhase, kBannerYourTurn, kBanners };

// Draws the banner `age` ms into a showing of `length` ms: it slides in,
// stands, and slides out.
void Draw_Banner(Banner banner, int age, int length);

}  // namespace feedback
