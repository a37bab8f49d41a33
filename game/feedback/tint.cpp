#include "game/feedback/tint.h"

namespace feedback {

TintMasks Tint_Masks(bool five_six_five) {
  return five_six_five ? TintMasks{0x7BEF, 0x39E7} : TintMasks{0x3DEF, 0x1CE7};
}

void Tint16(uint8_t* pixels, int pitch, int width, int height, uint16_t tint, TintMasks m) {
  // A quarter of the tint, then three quarters of each pixel as a half plus
  // a quarter: shifts and masks only, so the loop vectorises.
  const uint16_t part = static_cast<uint16_t>((tint >> 2) & m.quarter);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint16_t*>(pixels + y * pitch);
    for (int x = 0; x < width; ++x) {
      const uint16_t p = row[x];
      row[x] = static_cast<uint16_t>(((p >> 1) & m.half) + ((p >> 2) & m.quarter) + part);
    }
  }
}

}  // namespace feedback
