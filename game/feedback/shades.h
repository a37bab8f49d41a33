// Recoloured copies of the unit sprites: darker for heroes that have acted,
// whitened for a flash, and thinned out in steps for a unit fading away.
#pragma once
#include <cstdint>

struct BOB_TYP;

namespace feedback {

enum Shade { kShadeNone, kShadeDark, kShadeFlash, kShadeFade1, kShadeFade2, kShadeFade3 };
constexpr int kFadeSteps = 3;

// The sprite to draw for source in that shade: a copy made on first use, with
// the source's frames recoloured and its colour key kept. The source itself
// for kShadeNone or when no copy can be made.
const BOB_TYP* Shaded(const BOB_TYP* source, Shade shade);

// One pixel word in a shade, at (x, y) of its frame; the key stays the key
// and nothing else becomes it.
uint16_t Shade_Pixel(uint16_t pixel, Shade shade, int x, int y, uint16_t key);

}  // namespace feedback
