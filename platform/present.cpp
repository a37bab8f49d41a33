#include "platform/present.h"

#include <algorithm>
#include <cstring>

#include "platform/present_backend.h"
#include "platform/present_kernels.h"
#include "platform/scaling.h"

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

// One picture row as 0x00RRGGBB, enlarged to width * scale pixels.
void enlarged_row(uint32_t* out, const Surface* picture, int32_t x, int32_t y, int32_t width,
                  int32_t scale) {
  if (picture->bpp == 16) {
    present565(reinterpret_cast<uint8_t*>(out), 0, at(picture, x, y), 0, nullptr, 0, width, 1,
               scale);
    return;
  }
  const uint8_t* in = at(picture, x, y);
  for (int32_t i = 0; i < width; ++i) {
    const PaletteEntry e = picture->palette ? picture->palette->entries[in[i]] : PaletteEntry{};
    const uint32_t v = (uint32_t(e.red) << 16) | (uint32_t(e.green) << 8) | e.blue;
    for (int32_t k = 0; k < scale; ++k) out[i * scale + k] = v;
  }
}

// Every 5.6.5 value as the target's pixel, converted once for the window, so
// that a 16-bit picture costs one lookup a pixel: without a vector unit (in
// the browser) widening and converting each pixel costs three times that.
const uint32_t* pixels_from_565(Presenter* p, const PresentTarget& target) {
  if (p->from_565.empty()) {
    std::vector<uint32_t> xrgb(65536);
    for (uint32_t v = 0; v < 65536; ++v) xrgb[v] = xrgb_from_565(static_cast<uint16_t>(v));
    p->from_565.resize(65536);
    backend::present_target_convert(target, xrgb.data(), 65536,
                                    reinterpret_cast<uint8_t*>(p->from_565.data()));
  }
  return p->from_565.data();
}

// Rows of the picture into the window's pixels one by one: 8-bit pictures,
// and windows whose pixels are not 32-bit 0x00RRGGBB. A row is made once,
// enlarged, then put in each of its scale's rows.
void show_by_rows(Presenter* p, const PresentTarget& target, const Surface* picture, const Rect& r,
                  const PictureLayout& layout) {
  const int32_t s = layout.scale, w = (r.right - r.left) * s;
  const bool lookup = picture->bpp == 16 && !target.xrgb && target.bytes_per_pixel == 4;
  const uint32_t* from_565 = lookup ? pixels_from_565(p, target) : nullptr;
  p->row.resize(w);
  for (int32_t y = r.top; y < r.bottom; ++y) {
    uint8_t* first = target.pixels + (layout.top + y * s) * target.pitch +
                     (layout.left + r.left * s) * target.bytes_per_pixel;
    if (from_565) {
      // Straight into the window's row: no scratch row to copy from.
      const auto* in = reinterpret_cast<const uint16_t*>(at(picture, r.left, y));
      auto* out = reinterpret_cast<uint32_t*>(first);
      for (int32_t i = 0; i < r.right - r.left; ++i)
        for (int32_t k = 0; k < s; ++k) out[i * s + k] = from_565[in[i]];
      for (int32_t k = 1; k < s; ++k) std::memcpy(first + k * target.pitch, first, w * 4);
      continue;
    }
    enlarged_row(p->row.data(), picture, r.left, y, r.right - r.left, s);
    for (int32_t k = 0; k < s; ++k) {
      uint8_t* out = first + k * target.pitch;
      if (target.xrgb)
        std::memcpy(out, p->row.data(), w * 4);
      else
        backend::present_target_convert(target, p->row.data(), w, out);
    }
  }
}

}  // namespace

void present(Presenter* p, HWND window, Surface* picture, const Rect& area, const Surface* source,
             int32_t sx, int32_t sy) {
  const Rect r{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, picture->width),
               std::min(area.bottom, picture->height)};
  if (r.right <= r.left || r.bottom <= r.top) return;
  const PresentTarget target = backend::present_target_begin(window, picture);
  if (!target.pixels) {
    if (source) copy_area(picture, r, source, sx, sy);
    return;
  }
  const PictureLayout layout =
      layout_picture(target.width, target.height, picture->width, picture->height);
  const int32_t s = layout.scale;
  // What of the picture the window has room for: all of it unless the
  // window is smaller than the picture.
  const Rect room{0, 0, std::min(picture->width, (target.width - layout.left) / s),
                  std::min(picture->height, (target.height - layout.top) / s)};
  // Window pixels we have not drawn on yet (a new window, resized, or full
  // screen) get their black border and the whole picture.
  const bool fresh =
      p->target != target.native || p->width != target.width || p->height != target.height;
  const Rect draw =
      fresh ? room
            : Rect{r.left, r.top, std::min(r.right, room.right), std::min(r.bottom, room.bottom)};
  const bool fast = picture->bpp == 16 && target.xrgb;
  const bool fused = source && fast && draw.left == r.left && draw.top == r.top &&
                     draw.right == r.right && draw.bottom == r.bottom;
  if (source && !fused) copy_area(picture, r, source, sx, sy);

  if (fresh) {
    backend::present_target_clear(target);
    p->from_565.clear();  // new pixels may be in another format
    p->target = target.native;
    p->width = target.width;
    p->height = target.height;
  }
  const bool any = draw.right > draw.left && draw.bottom > draw.top;
  if (any && fast) {
    uint8_t* out = target.pixels + (layout.top + draw.top * s) * target.pitch +
                   (layout.left + draw.left * s) * 4;
    const Surface* from = fused ? source : picture;
    present565(out, target.pitch, fused ? at(source, sx, sy) : at(picture, draw.left, draw.top),
               from->pitch, fused ? at(picture, draw.left, draw.top) : nullptr, picture->pitch,
               draw.right - draw.left, draw.bottom - draw.top, s);
  } else if (any) {
    show_by_rows(p, target, picture, draw, layout);
  }
  const Rect changed = any ? Rect{layout.left + draw.left * s, layout.top + draw.top * s,
                                  layout.left + draw.right * s, layout.top + draw.bottom * s}
                           : Rect{0, 0, 0, 0};
  backend::present_target_end(window, target, fresh, changed);
}

}  // namespace plat
