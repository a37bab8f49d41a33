#include "game/feedback/look.h"

#include "engine/ddraw.h"
#include "engine/lines.h"

namespace look {

uint16_t pixel(COLORREF color) {
  // Before the display has started there is no layout yet: the usual one.
  USHORT (*pack)(int, int, int) = RGB16Bit ? RGB16Bit : RGB16Bit565;
  return pack(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

void unpack(uint16_t p, int* r, int* g, int* b) {
  // Each channel widened by repeating its top bits, so full stays full.
  if (dd_pixel_format == 15) {
    int r5 = (p >> 10) & 31, g5 = (p >> 5) & 31, b5 = p & 31;
    *r = r5 << 3 | r5 >> 2;
    *g = g5 << 3 | g5 >> 2;
    *b = b5 << 3 | b5 >> 2;
    return;
  }
  int r5 = p >> 11, g6 = (p >> 5) & 63, b5 = p & 31;
  *r = r5 << 3 | r5 >> 2;
  *g = g6 << 2 | g6 >> 4;
  *b = b5 << 3 | b5 >> 2;
}

void fill(plat::Surface* s, int left, int top, int right, int bottom, COLORREF color) {
  Draw_Rectangle(left, top, right, bottom, pixel(color), s);
}

void gradient(plat::Surface* s, int left, int top, int right, int bottom, COLORREF from,
              COLORREF to) {
  for (int y = top; y < bottom; ++y)
    fill(s, left, y, right, y + 1, mix(from, to, (y - top) * 256 / (bottom - top)));
}

}  // namespace look
