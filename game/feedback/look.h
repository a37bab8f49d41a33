// The layer's colours and its drawing basics.
#pragma once
#include <cstdint>

#include "engine/bob.h"
#include "engine/text.h"

namespace look {

constexpr COLORREF rgb(int r, int g, int b) {
  return static_cast<COLORREF>(r) | static_cast<COLORREF>(g) << 8 | static_cast<COLORREF>(b) << 16;
}

// A colour as a pixel word of the display's layout.
uint16_t pixel(COLORREF color);
// The red, green and blue (0 to 255) of a pixel word.
void unpack(uint16_t pixel, int* r, int* g, int* b);

constexpr COLORREF kWhite = rgb(255, 255, 255);
constexpr COLORREF kGold = rgb(250, 204, 92);
constexpr COLORREF kMuted = rgb(150, 160, 190);
constexpr COLORREF kInk = rgb(14, 12, 20);  // outlines and shadows
constexpr COLORREF kDamage = rgb(255, 92, 72);
// A loss's number: light enough to stand out from the red of a tunic, with
// its dark outline standing out from anything light.
constexpr COLORREF kLossNumber = rgb(255, 196, 168);
constexpr COLORREF kHeal = rgb(120, 236, 120);
constexpr COLORREF kWarning = rgb(255, 150, 60);
constexpr COLORREF kBarGreen = rgb(72, 208, 88);
constexpr COLORREF kBarYellow = rgb(240, 208, 64);
constexpr COLORREF kBarRed = rgb(232, 64, 48);
constexpr COLORREF kBarEmpty = rgb(52, 40, 44);
constexpr COLORREF kPanelTop = rgb(40, 46, 68);
constexpr COLORREF kPanelBottom = rgb(24, 28, 44);
constexpr COLORREF kBandTop = rgb(66, 72, 104);
constexpr COLORREF kBandBottom = rgb(50, 56, 84);
constexpr COLORREF kDesk = rgb(12, 14, 22);
constexpr COLORREF kEdgeLight = rgb(112, 120, 158);
constexpr COLORREF kEdgeDark = rgb(6, 6, 10);

// Straight blend of two colours, t from 0 (a) to 256 (b).
constexpr COLORREF mix(COLORREF a, COLORREF b, int t) {
  auto channel = [](COLORREF c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
  auto part = [&](int shift) {
    return channel(a, shift) + (channel(b, shift) - channel(a, shift)) * t / 256;
  };
  return rgb(part(0), part(8), part(16));
}

// Fills a rectangle of the surface (right and bottom exclusive).
void fill(plat::Surface* s, int left, int top, int right, int bottom, COLORREF color);
// The same, row by row from `from` at the top to `to` at the bottom.
void gradient(plat::Surface* s, int left, int top, int right, int bottom, COLORREF from,
              COLORREF to);

// A picture of the layer's, painted once on first use into a sprite of its
// own and kept for the rest of the run.
struct Painting {
  bool tried = false;
  BOB_TYP bob{};
};
// The sprite, painted by paint(&bob) at the first call; null when that
// failed, and then it is never tried again.
template <class Paint>
const BOB_TYP* painted(Painting& p, Paint paint) {
  if (!p.tried) {
    p.tried = true;
    if (!paint(&p.bob)) Destroy_BOB(&p.bob);
  }
  return p.bob.frames[0] ? &p.bob : nullptr;
}

}  // namespace look
