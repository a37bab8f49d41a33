// Putting the picture on the page's canvas: the changed area's 5.6.5 pixels
// into a canvas-sized RGBA copy, then that area onto the canvas. The canvas
// keeps the picture's own size; the page enlarges it by a whole number, sharp.
#include "platform/present.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>

#include "platform/present_kernels.h"

namespace plat {
namespace {

uint8_t* at(const Surface* s, int32_t x, int32_t y) {
  return s->memory + y * s->pitch + x * (s->bpp / 8);
}

void copy_area(Surface* picture, const Rect& r, const Surface* source, int32_t sx, int32_t sy) {
  const size_t bytes = size_t(r.right - r.left) * (picture->bpp / 8);
  for (int32_t y = r.top; y < r.bottom; ++y)
    std::memmove(at(picture, r.left, y), at(source, sx, sy + y - r.top), bytes);
}

// Every 5.6.5 value as the canvas's RGBA bytes (a little-endian word
// 0xAABBGGRR, opaque), the colours widened as the desktop's present does.
const uint32_t* rgba_table() {
  static std::vector<uint32_t> table = [] {
    std::vector<uint32_t> t(65536);
    for (uint32_t v = 0; v < 65536; ++v) {
      const uint32_t xrgb = xrgb_from_565(static_cast<uint16_t>(v));
      t[v] = 0xFF000000u | (xrgb & 0x00FF00u) | (xrgb >> 16 & 0xFFu) | (xrgb & 0xFFu) << 16;
    }
    return t;
  }();
  return table.data();
}

// clang-format off
EM_JS(void, js_put_picture, (const uint32_t* pixels, int width, int height, int left, int top,
                             int right, int bottom), {
  const canvas = document.querySelector('#screen');
  if (!canvas) return;
  if (canvas.width != width || canvas.height != height) {
    canvas.width = width;
    canvas.height = height;
  }
  const context = canvas.getContext('2d', {alpha: false});
  const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
  context.putImageData(new ImageData(bytes, width, height), 0, 0, left, top, right - left,
                       bottom - top);
  if (typeof ThalrynPage !== 'undefined') ThalrynPage.framePresented();
});
// clang-format on

}  // namespace

void present(Presenter* p, HWND window, Surface* picture, const Rect& area, const Surface* source,
             int32_t sx, int32_t sy) {
  const Rect r{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, picture->width),
               std::min(area.bottom, picture->height)};
  if (r.right <= r.left || r.bottom <= r.top) return;
  if (source) copy_area(picture, r, source, sx, sy);
  if (!native_window(window)) return;
  // The RGBA copy lives with the presenter; a new size starts it afresh
  // and sends the whole picture.
  const bool fresh = p->width != picture->width || p->height != picture->height;
  if (fresh) {
    p->width = picture->width;
    p->height = picture->height;
    p->row.assign(size_t(p->width) * p->height, 0xFF000000u);
  }
  const Rect draw = fresh ? Rect{0, 0, picture->width, picture->height} : r;
  const uint32_t* table = rgba_table();
  for (int32_t y = draw.top; y < draw.bottom; ++y) {
    uint32_t* out = p->row.data() + size_t(y) * p->width;
    if (picture->bpp == 16) {
      const auto* in = reinterpret_cast<const uint16_t*>(at(picture, 0, y));
      for (int32_t x = draw.left; x < draw.right; ++x) out[x] = table[in[x]];
    } else {
      const uint8_t* in = at(picture, 0, y);
      for (int32_t x = draw.left; x < draw.right; ++x) {
        const PaletteEntry e = picture->palette ? picture->palette->entries[in[x]] : PaletteEntry{};
        out[x] = 0xFF000000u | uint32_t(e.blue) << 16 | uint32_t(e.green) << 8 | e.red;
      }
    }
  }
  p->target = p->row.data();
  js_put_picture(p->row.data(), p->width, p->height, draw.left, draw.top, draw.right, draw.bottom);
}

}  // namespace plat
