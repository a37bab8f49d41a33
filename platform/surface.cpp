/*
 * Software surfaces of 8- or 16-bit pixels, with clippers, palettes and color keys, and the fill
 * and blit operations on them. Each surface owns 64-byte-aligned memory from a replaceable
 * allocator, with rows padded to 32 bytes. A drawing call first moves the destination rectangle
 * from screen to surface coordinates when the surface is a display's primary. It then cuts the
 * rectangle by the surface bounds and each clip rectangle, draws every piece, and tells the
 * display what changed. Surfaces and palettes point at each other, and each release function
 * clears the other side's pointer.
 */
#include "platform/surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/blit_kernels.h"
#include "platform/display.h"

namespace plat {
namespace {

// Pitch is rounded up to a multiple of this. For example, a width of 100 at 16 bpp is 200 bytes,
// rounded to 224.
constexpr int32_t kRowAlign = 32;

// Disjoint rectangles intersect into one of these.
bool empty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

Rect intersect(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

Rect whole(const Surface* s) { return {0, 0, s->width, s->height}; }

// aligned_alloc needs a size that is a multiple of the alignment, which is why create_surface
// rounds up to 64.
void* real_memory(size_t bytes) { return std::aligned_alloc(64, bytes); }
// Replaced by set_surface_memory_source; null restores aligned_alloc.
SurfaceMemorySource memory_source = real_memory;

// Calls visit(piece) for every part of r inside the surface and its clipper.
template <typename Visit>
void for_each_clipped(const Surface* dst, const Rect& r, Visit visit) {
  Rect inside = intersect(r, whole(dst));
  if (empty(inside)) return;
  if (!dst->clipper) {
    visit(inside);
    return;
  }
  // A clipper with no rectangles draws nothing. Where clip rectangles overlap, the shared area is
  // visited more than once.
  for (const Rect& c : dst->clipper->rects) {
    Rect piece = intersect(inside, c);
    if (!empty(piece)) visit(piece);
  }
}

// Drawing on a primary surface is drawing on the screen: its rectangles are
// in screen coordinates and the display shows what changed.
Rect to_surface_coords(const Surface* s, Rect r) {
  // For example, with the display origin at (100,50), the screen rectangle {110,60,130,80} becomes
  // {10,10,30,30}.
  if (!s->display) return r;
  int32_t x0 = 0, y0 = 0;
  display_origin(s->display, &x0, &y0);
  return {r.left - x0, r.top - y0, r.right - x0, r.bottom - y0};
}

void shown(Surface* s, const Rect& r) {
  // Clipped to the surface, so the display is never told of area outside it.
  if (s->display) display_show(s->display, intersect(r, whole(s)));
}

template <typename Pixel>
void fill_rect(Surface* s, const Rect& r, Pixel value) {
  for (int32_t y = r.top; y < r.bottom; ++y) {
    // Rows are found through pitch, not width, because pitch includes the padding.
    Pixel* row = reinterpret_cast<Pixel*>(s->memory + y * s->pitch) + r.left;
    if constexpr (sizeof(Pixel) == 1)
      std::memset(row, value, r.right - r.left);
    else
      fill_row16(row, r.right - r.left, value);
  }
}

template <typename Pixel>
void copy_rect(Surface* dst, const Rect& piece, const Surface* src, int32_t sx, int32_t sy,
               bool keyed) {
  const int32_t w = piece.right - piece.left;
  // The key is cut to the pixel's width.
  const Pixel key = static_cast<Pixel>(src->color_key);
  if constexpr (sizeof(Pixel) == 2) {
    // Keyed 16-bit copies between two distinct surfaces use the whole-rectangle kernel; a keyed
    // copy within one surface goes row by row.
    if (keyed && dst != src) {
      keyed_rect16(dst->memory + piece.top * dst->pitch + piece.left * 2, dst->pitch,
                   src->memory + sy * src->pitch + sx * 2, src->pitch, w, piece.bottom - piece.top,
                   key);
      return;
    }
  }
  for (int32_t y = piece.top; y < piece.bottom; ++y) {
    Pixel* d = reinterpret_cast<Pixel*>(dst->memory + y * dst->pitch) + piece.left;
    const Pixel* s =
        reinterpret_cast<const Pixel*>(src->memory + (sy + y - piece.top) * src->pitch) + sx;
    // memmove keeps a copy correct when source and destination overlap within one row of the same
    // surface.
    if (!keyed)
      std::memmove(d, s, w * sizeof(Pixel));
    else if constexpr (sizeof(Pixel) == 1)
      keyed_row8(d, s, w, key);
    else
      keyed_row16(d, s, w, key);
  }
}

// Nearest-pixel stretch: destination pixel (x, y) of the unclipped target
// rectangle takes source pixel sr.left + (x - dr.left) * sw / dw.
template <typename Pixel>
void stretch_rect(Surface* dst, const Rect& piece, const Rect& dr, const Surface* src,
                  const Rect& sr, bool keyed) {
  // 64-bit so that (x - dr.left) * sw cannot overflow. For example, a source 4 wide onto a target
  // 8 wide maps x=5 to 5*4/8 = 2.
  const int64_t sw = sr.right - sr.left, sh = sr.bottom - sr.top;
  const int64_t dw = dr.right - dr.left, dh = dr.bottom - dr.top;
  const Pixel key = static_cast<Pixel>(src->color_key);
  // Columns are computed once per piece. They come from the unclipped dr, so clipped pieces stay
  // aligned with the rest.
  std::vector<int32_t> column(piece.right - piece.left);
  for (int32_t x = piece.left; x < piece.right; ++x)
    column[x - piece.left] = static_cast<int32_t>(sr.left + (x - dr.left) * sw / dw);
  for (int32_t y = piece.top; y < piece.bottom; ++y) {
    int32_t row = static_cast<int32_t>(sr.top + (y - dr.top) * sh / dh);
    const Pixel* s = reinterpret_cast<const Pixel*>(src->memory + row * src->pitch);
    Pixel* d = reinterpret_cast<Pixel*>(dst->memory + y * dst->pitch) + piece.left;
    for (size_t i = 0; i < column.size(); ++i) {
      Pixel p = s[column[i]];
      if (!keyed || p != key) d[i] = p;
    }
  }
}

}  // namespace

// Rejects non-positive sizes, bpp other than 8 or 16, more than 2^28 pixels, and failed
// allocation. A 1x1 8-bit surface has pitch 32 and gets 64 bytes, of which the first 32 are
// zeroed.
Surface* create_surface(int32_t width, int32_t height, int32_t bpp) {
  if (width <= 0 || height <= 0 || (bpp != 8 && bpp != 16)) return nullptr;
  if (int64_t(width) * height > (int64_t(1) << 28)) return nullptr;
  auto* s = new Surface;
  s->width = width;
  s->height = height;
  s->bpp = bpp;
  s->pitch = (width * (bpp / 8) + kRowAlign - 1) / kRowAlign * kRowAlign;
  size_t bytes = size_t(s->pitch) * height;
  s->memory = static_cast<uint8_t*>(memory_source((bytes + 63) / 64 * 64));
  if (!s->memory) {
    delete s;
    return nullptr;
  }
  std::memset(s->memory, 0, bytes);
  return s;
}

// Clears the palette's back-pointer, so that a later set_palette_entries does not reach freed
// memory.
void release_surface(Surface* surface) {
  if (!surface) return;
  if (surface->palette && surface->palette->shown_on == surface)
    surface->palette->shown_on = nullptr;
  // A released primary leaves its display, which may outlive it.
  if (surface->display) display_forget_primary(surface->display, surface);
  std::free(surface->memory);
  delete surface;
}

void set_surface_memory_source(SurfaceMemorySource source) {
  memory_source = source ? source : real_memory;
}

// blit honours the key only after this has been called.
void set_color_key(Surface* surface, uint32_t key) {
  if (!surface) return;
  surface->has_color_key = true;
  surface->color_key = key;
}

Clipper* create_clipper() { return new Clipper; }

void set_clip_list(Clipper* clipper, const Rect* rects, int32_t count) {
  if (!clipper) return;
  // The rectangles are copied. A negative count gives an empty list, which clips everything away.
  clipper->rects.assign(rects, rects + std::max(count, 0));
}

void release_clipper(Clipper* clipper) { delete clipper; }

// The surface does not own the clipper; it is freed only by release_clipper.
void set_clipper(Surface* surface, Clipper* clipper) {
  if (surface) surface->clipper = clipper;
}

Palette* create_palette(const PaletteEntry* entries) {
  auto* p = new Palette;
  // The caller must supply as many entries as Palette holds.
  std::memcpy(p->entries, entries, sizeof p->entries);
  return p;
}

void set_palette_entries(Palette* palette, int32_t first, int32_t count,
                         const PaletteEntry* entries) {
  // An out-of-range request writes nothing. For example, first 250 with count 10 reaches 260 and
  // is refused whole.
  if (!palette || first < 0 || count <= 0 || first + count > 256) return;
  std::memcpy(palette->entries + first, entries, count * sizeof(PaletteEntry));
  // A palette shown on a surface marks that whole surface as changed.
  if (palette->shown_on) shown(palette->shown_on, whole(palette->shown_on));
}

void get_palette_entries(const Palette* palette, int32_t first, int32_t count,
                         PaletteEntry* entries) {
  if (!palette || first < 0 || count <= 0 || first + count > 256) return;
  std::memcpy(entries, palette->entries + first, count * sizeof(PaletteEntry));
}

void release_palette(Palette* palette) {
  if (!palette) return;
  if (palette->shown_on) palette->shown_on->palette = nullptr;
  delete palette;
}

// Locks nest: only the last unlock reports the surface as changed.
uint8_t* lock(Surface* surface, int32_t* pitch) {
  if (!surface) return nullptr;
  ++surface->lock_count;
  if (pitch) *pitch = surface->pitch;
  return surface->memory;
}

void unlock(Surface* surface) {
  // An unlock with no lock held is ignored.
  if (!surface || surface->lock_count == 0) return;
  if (--surface->lock_count == 0) shown(surface, whole(surface));
}

bool fill(Surface* dst, const Rect* dst_rect, uint32_t color) {
  if (!dst) return false;
  // A null rectangle means the whole surface and is not moved from screen coordinates. The color
  // is cut to the pixel's width.
  Rect r = dst_rect ? to_surface_coords(dst, *dst_rect) : whole(dst);
  for_each_clipped(dst, r, [&](const Rect& piece) {
    if (dst->bpp == 8)
      fill_rect<uint8_t>(dst, piece, static_cast<uint8_t>(color));
    else
      fill_rect<uint16_t>(dst, piece, static_cast<uint16_t>(color));
  });
  shown(dst, r);
  // True for any non-null dst, even when no pixel was inside the clip.
  return true;
}

bool blit(Surface* dst, const Rect* dst_rect, Surface* src, const Rect* src_rect, bool keyed) {
  // Fails on a bpp mismatch, an empty rectangle, or a source rectangle outside the source. The
  // destination rectangle may extend past the surface and is clipped.
  if (!dst || !src || dst->bpp != src->bpp) return false;
  Rect sr = src_rect ? *src_rect : whole(src);
  Rect dr = dst_rect ? to_surface_coords(dst, *dst_rect) : Rect{0, 0, dst->width, dst->height};
  if (empty(sr) || empty(dr)) return false;
  if (sr.left < 0 || sr.top < 0 || sr.right > src->width || sr.bottom > src->height) return false;
  keyed = keyed && src->has_color_key;
  const bool same_size =
      sr.right - sr.left == dr.right - dr.left && sr.bottom - sr.top == dr.bottom - dr.top;
  // A plain copy onto the screen (the windowed flip) is shown as it is
  // copied, so the pixels are read once.
  const bool presented = dst->display && same_size && !keyed && dst != src;
  for_each_clipped(dst, dr, [&](const Rect& piece) {
    if (same_size) {
      // The piece's offset inside dr is applied to sr. For example, dr.left 10, piece.left 15 and
      // sr.left 0 give sx 5.
      int32_t sx = sr.left + piece.left - dr.left, sy = sr.top + piece.top - dr.top;
      if (presented)
        display_copy_and_show(dst->display, piece, src, sx, sy);
      else if (dst->bpp == 8)
        copy_rect<uint8_t>(dst, piece, src, sx, sy, keyed);
      else
        copy_rect<uint16_t>(dst, piece, src, sx, sy, keyed);
    } else if (dst->bpp == 8) {
      stretch_rect<uint8_t>(dst, piece, dr, src, sr, keyed);
    } else {
      stretch_rect<uint16_t>(dst, piece, dr, src, sr, keyed);
    }
  });
  // The presented path has already shown each piece as it copied it.
  if (!presented) shown(dst, dr);
  return true;
}

}  // namespace plat
