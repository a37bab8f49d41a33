#include "platform/present.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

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

// Rows of the picture into the window's pixels one by one, through a
// scratch row: 8-bit pictures, and windows whose pixels are not 32-bit
// 0x00RRGGBB.
void show_by_rows(Presenter* p, SDL_Surface* target, const Surface* picture, const Rect& r,
                  const PictureLayout& at_layout) {
  const int32_t s = at_layout.scale, w = (r.right - r.left) * s;
  p->row.resize(w);
  const bool direct = target->format->format == SDL_PIXELFORMAT_XRGB8888 ||
                      target->format->format == SDL_PIXELFORMAT_ARGB8888;
  const int32_t bytes = target->format->BytesPerPixel;
  for (int32_t y = r.top; y < r.bottom; ++y) {
    enlarged_row(p->row.data(), picture, r.left, y, r.right - r.left, s);
    for (int32_t k = 0; k < s; ++k) {
      uint8_t* out = static_cast<uint8_t*>(target->pixels) +
                     (at_layout.top + y * s + k) * target->pitch +
                     (at_layout.left + r.left * s) * bytes;
      if (direct)
        std::memcpy(out, p->row.data(), w * 4);
      else
        SDL_ConvertPixels(w, 1, SDL_PIXELFORMAT_XRGB8888, p->row.data(), w * 4,
                          target->format->format, out, target->pitch);
    }
  }
}

}  // namespace

void present(Presenter* p, HWND window, Surface* picture, const Rect& area, const Surface* source,
             int32_t sx, int32_t sy) {
  const Rect r{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, picture->width),
               std::min(area.bottom, picture->height)};
  if (r.right <= r.left || r.bottom <= r.top) return;
  auto* sdl = static_cast<SDL_Window*>(native_window(window));
  SDL_Surface* target = sdl ? SDL_GetWindowSurface(sdl) : nullptr;
  if (!target) {
    if (source) copy_area(picture, r, source, sx, sy);
    return;
  }
  const PictureLayout layout =
      layout_picture(target->w, target->h, picture->width, picture->height);
  const int32_t s = layout.scale;
  // What of the picture the window has room for: all of it unless the
  // window is smaller than the picture.
  const Rect room{0, 0, std::min(picture->width, (target->w - layout.left) / s),
                  std::min(picture->height, (target->h - layout.top) / s)};
  // Window pixels we have not drawn on yet (a new window, resized, or full
  // screen) get their black border and the whole picture.
  const bool fresh = p->target != target || p->width != target->w || p->height != target->h;
  const Rect draw =
      fresh ? room
            : Rect{r.left, r.top, std::min(r.right, room.right), std::min(r.bottom, room.bottom)};
  const bool fast = picture->bpp == 16 && (target->format->format == SDL_PIXELFORMAT_XRGB8888 ||
                                           target->format->format == SDL_PIXELFORMAT_ARGB8888);
  const bool fused = source && fast && draw.left == r.left && draw.top == r.top &&
                     draw.right == r.right && draw.bottom == r.bottom;
  if (source && !fused) copy_area(picture, r, source, sx, sy);

  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  if (fresh) {
    SDL_FillRect(target, nullptr, 0);
    p->target = target;
    p->width = target->w;
    p->height = target->h;
  }
  const bool any = draw.right > draw.left && draw.bottom > draw.top;
  if (any && fast) {
    uint8_t* out = static_cast<uint8_t*>(target->pixels) +
                   (layout.top + draw.top * s) * target->pitch + (layout.left + draw.left * s) * 4;
    const Surface* from = fused ? source : picture;
    present565(out, target->pitch, fused ? at(source, sx, sy) : at(picture, draw.left, draw.top),
               from->pitch, fused ? at(picture, draw.left, draw.top) : nullptr, picture->pitch,
               draw.right - draw.left, draw.bottom - draw.top, s);
  } else if (any) {
    show_by_rows(p, target, picture, draw, layout);
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);

  if (fresh) {
    SDL_UpdateWindowSurface(sdl);
  } else if (any) {
    const SDL_Rect changed{layout.left + draw.left * s, layout.top + draw.top * s,
                           (draw.right - draw.left) * s, (draw.bottom - draw.top) * s};
    SDL_UpdateWindowSurfaceRects(sdl, &changed, 1);
  }
}

}  // namespace plat
