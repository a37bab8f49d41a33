// Tinting a rectangle of 16-bit pixels: each keeps three quarters of its
// colour and takes a quarter of the tint's, so the picture under it still
// shows. Pitch in bytes.
#pragma once
#include <cstdint>

namespace feedback {

// The masks of a pixel layout that keep the bits a halving or a quartering
// of each channel leaves: 5.6.5 or 5.5.5.
struct TintMasks {
  uint16_t half, quarter;
};
TintMasks Tint_Masks(bool five_six_five);

void Tint16(uint8_t* pixels, int pitch, int width, int height, uint16_t tint, TintMasks masks);

}  // namespace feedback
