// The banners across the battlefield that open and close the enemy phase's
// playback, and the one that says when no enemy did anything.
#pragma once

namespace feedback {

enum Banner { kBannerEnemyPhase, kBannerYourTurn, kBannerStill, kBanners };

// Draws the banner `age` ms into a showing of `length` ms: it slides in,
// stands, and slides out.
void Draw_Banner(Banner banner, int age, int length);

}  // namespace feedback
