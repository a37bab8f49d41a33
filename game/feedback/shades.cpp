/*
 * Makes and caches recoloured copies of unit sprites. Shaded finds or claims one ShadedSet per
 * source sprite, then builds the copy for a shade on its first request through copy_frames, which
 * creates a system-memory sprite and recolours each frame pixel by pixel with Shade_Pixel. A copy
 * that cannot be made is marked failed and the source is returned from then on, so the work is not
 * retried every frame. With 16 sources cached, any further source is drawn unshaded.
 */
#include "game/feedback/shades.h"

#include <cstdint>

#include "engine/bob.h"
#include "engine/ddraw.h"
#include "game/feedback/look.h"

namespace feedback {
namespace {

constexpr int kShadedKinds = 5;  // every shade but kShadeNone
constexpr int kSources = 16;     // the game has eleven unit sprites

struct ShadedSet {
  const BOB_TYP* source = nullptr;
  // Indexed by shade - 1: kShadeDark at 0 up to kShadeFade3 at 4.
  bool made[kShadedKinds] = {};
  bool failed[kShadedKinds] = {};
  BOB_TYP copies[kShadedKinds] = {};
};

ShadedSet sets[kSources];

// A 4 by 4 ordered dither: a fade step keeps the pixels whose threshold lies
// below what is left of the sprite, so the sprite thins out evenly.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

bool shade_frames(const BOB_TYP* source, BOB_TYP* copy, Shade shade) {
  for (int f = 0; f < source->num_frames; ++f) {
    plat::Surface* from = source->frames[f];
    plat::Surface* to = copy->frames[f];
    // Only 16-bit frames are recoloured; anything else fails the whole copy.
    if (!from || !to || from->bpp != 16) return false;
    // The copy takes the source's colour key, or 0 when it has none, so transparent pixels stay
    // transparent.
    const uint16_t key = from->has_color_key ? static_cast<uint16_t>(from->color_key) : 0;
    plat::set_color_key(to, key);
    int from_pitch = 0, to_pitch = 0;
    const UCHAR* src = DDraw_Lock_Surface(from, &from_pitch);
    UCHAR* dst = DDraw_Lock_Surface(to, &to_pitch);
    if (src && dst) {
      for (int y = 0; y < source->height && y < from->height; ++y) {
        const auto* s = reinterpret_cast<const uint16_t*>(src + y * from_pitch);
        auto* d = reinterpret_cast<uint16_t*>(dst + y * to_pitch);
        for (int x = 0; x < source->width && x < from->width; ++x)
          d[x] = Shade_Pixel(s[x], shade, x, y, key);
      }
    }
    // Whichever surface was locked is unlocked before a failed lock returns false.
    if (src) DDraw_Unlock_Surface(from);
    if (dst) DDraw_Unlock_Surface(to);
    if (!src || !dst) return false;
  }
  return true;
}

bool copy_frames(const BOB_TYP* source, BOB_TYP* copy, Shade shade) {
  const bool made = Create_BOB(copy, 0, 0, source->width, source->height, source->num_frames,
                               BOB_VISIBLE, DDSCAPS_SYSTEMMEMORY, 0, 16) &&
                    shade_frames(source, copy, shade);
  // Any failure destroys the half-made copy, so a failed shade holds no sprite.
  if (!made) Destroy_BOB(copy);
  return made;
}

ShadedSet* set_of(const BOB_TYP* source) {
  for (ShadedSet& s : sets)
    if (s.source == source) return &s;
  for (ShadedSet& s : sets)
    if (!s.source) {
      s.source = source;
      return &s;
    }
  return nullptr;
}

}  // namespace

uint16_t Shade_Pixel(uint16_t pixel, Shade shade, int x, int y, uint16_t key) {
  if (pixel == key || shade == kShadeNone) return pixel;
  int r = 0, g = 0, b = 0;
  look::unpack(pixel, &r, &g, &b);
  COLORREF c = look::rgb(r, g, b);
  switch (shade) {
    case kShadeDark: {
      // Dimmed and drained of some colour: spent, yet still recognisable.
      const int grey = (r * 77 + g * 150 + b * 29) >> 8;
      c = look::mix(look::mix(c, look::rgb(grey, grey, grey), 96), look::kInk, 120);
      break;
    }
    case kShadeFlash: c = look::mix(c, look::kWhite, 180); break;
    default: {
      // Fade1 leaves left at 12, so the thresholds 12 to 15 turn 4 pixels of each 4 by 4 block
      // into the key; Fade2 clears 8 and Fade3 clears 12.
      const int left = 16 - 4 * (shade - kShadeFade1 + 1);
      if (kBayer[y & 3][x & 3] >= left) return key;
      break;
    }
  }
  uint16_t shaded = look::pixel(c);
  // A colour that lands on the key would turn transparent: nudge it.
  if (shaded == key) shaded = static_cast<uint16_t>(key ^ 0x0821);
  return shaded;
}

const BOB_TYP* Shaded(const BOB_TYP* source, Shade shade) {
  if (!source || shade == kShadeNone) return source;
  ShadedSet* set = set_of(source);
  if (!set) return source;
  const int k = shade - 1;
  if (!set->made[k] && !set->failed[k]) {
    set->made[k] = copy_frames(source, &set->copies[k], shade);
    set->failed[k] = !set->made[k];
  }
  return set->made[k] ? &set->copies[k] : source;
}

}  // namespace feedback
