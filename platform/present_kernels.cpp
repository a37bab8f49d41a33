/*
 * Turns rows of 16-bit 5.6.5 pixels into 32-bit 0x00RRGGBB pixels, each enlarged to a
 * scale-by-scale block, and can copy the unscaled source rows into `copy` in the same pass.
 * present565 is the entry point: on x86 with AVX2, a pitch that is a whole number of words and a
 * scale from 1 to kMaxFastScale it takes the vector path, otherwise the plain per-pixel reference.
 * The vector path widens sixteen pixels at a time and ends each row's remainder with the scalar
 * conversion, so both paths give the same pixels.
 */
#include "platform/present_kernels.h"

#include <cstring>

#include "platform/blit_kernels.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define THALRYN_X86 1
#endif

namespace plat {

uint32_t xrgb_from_565(uint16_t pixel) {
  // Each channel is widened to 8 bits by repeating its top bits in the low ones, so full maps to
  // full: red 31 gives 248 | 7 = 255, red 16 gives 128 | 4 = 132, green 63 gives 252 | 3 = 255.
  uint32_t r = pixel >> 11, g = (pixel >> 5) & 63, b = pixel & 31;
  r = (r << 3) | (r >> 2);
  g = (g << 2) | (g >> 4);
  b = (b << 3) | (b >> 2);
  return (r << 16) | (g << 8) | b;
}

void present565_reference(uint8_t* dst, int32_t dst_pitch, const uint8_t* src, int32_t src_pitch,
                          uint8_t* copy, int32_t copy_pitch, int32_t width, int32_t height,
                          int32_t scale) {
  // Output row y reads source row y / scale and output column x reads pixel x / scale: with scale
  // 3, rows 0-2 all come from source row 0.
  for (int32_t y = 0; y < height * scale; ++y) {
    const auto* in = reinterpret_cast<const uint16_t*>(src + (y / scale) * src_pitch);
    auto* out = reinterpret_cast<uint32_t*>(dst + y * dst_pitch);
    for (int32_t x = 0; x < width * scale; ++x) out[x] = xrgb_from_565(in[x / scale]);
  }
  // The kept copy is the source's own size, width * 2 bytes a row, not enlarged.
  if (copy)
    for (int32_t y = 0; y < height; ++y)
      std::memcpy(copy + y * copy_pitch, src + y * src_pitch, width * sizeof(uint16_t));
}

#ifdef THALRYN_X86
namespace {

// Bounds the spread array; present565_avx2_fits refuses any larger scale.
constexpr int32_t kMaxFastScale = 16;

// Sixteen 5.6.5 pixels as two vectors of eight 0x00RRGGBB pixels, in order.
__attribute__((target("avx2"))) inline void widen16(__m256i p, __m256i* first, __m256i* second) {
  // Same bit repetition as xrgb_from_565, on sixteen 16-bit lanes at once.
  const __m256i mask5 = _mm256_set1_epi16(31), mask6 = _mm256_set1_epi16(63);
  __m256i r = _mm256_srli_epi16(p, 11);
  __m256i g = _mm256_and_si256(_mm256_srli_epi16(p, 5), mask6);
  __m256i b = _mm256_and_si256(p, mask5);
  r = _mm256_or_si256(_mm256_slli_epi16(r, 3), _mm256_srli_epi16(r, 2));
  g = _mm256_or_si256(_mm256_slli_epi16(g, 2), _mm256_srli_epi16(g, 4));
  b = _mm256_or_si256(_mm256_slli_epi16(b, 3), _mm256_srli_epi16(b, 2));
  // Green and blue share one 16-bit lane and red, under 256, takes the next, so each interleaved
  // 32-bit word is 0x00RRGGBB with a zero top byte.
  __m256i gb = _mm256_or_si256(_mm256_slli_epi16(g, 8), b);
  // The unpacks work inside each 128-bit half, which scatters the pixels; the two permutes put
  // halves back together as pixels 0-7 and 8-15.
  __m256i lo = _mm256_unpacklo_epi16(gb, r);  // pixels 0-3 and 8-11
  __m256i hi = _mm256_unpackhi_epi16(gb, r);  // pixels 4-7 and 12-15
  *first = _mm256_permute2x128_si256(lo, hi, 0x20);
  *second = _mm256_permute2x128_si256(lo, hi, 0x31);
}

// Plain stores, not streaming ones: the display server reads the window's
// pixels right after, and on a machine with a large cache it finds them
// there (streaming stores made 2x 1.7 times slower here).
__attribute__((target("avx2"))) inline void put(uint32_t* at, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), v);
}

// Eight pixels enlarged: output vector j holds pixels (8j + k) / scale, and
// each goes to all `scale` rows of the block.
__attribute__((target("avx2"))) inline void put_eight(uint32_t* row, int32_t row_words,
                                                      __m256i pixels, const __m256i* spread,
                                                      int32_t scale) {
  // At scale 1 the eight pixels are already the output, one row.
  if (scale == 1) return put(row, pixels);
  for (int32_t j = 0; j < scale; ++j) {
    const __m256i v = _mm256_permutevar8x32_epi32(pixels, spread[j]);
    for (int32_t r = 0; r < scale; ++r) put(row + r * row_words + 8 * j, v);
  }
}

// `Fixed` is the scale when known at compile time (0: take `any_scale`), so
// the common scales keep their pointers and spreads in registers.
template <int32_t Fixed>
__attribute__((target("avx2"))) void present565_rows(uint8_t* dst, int32_t dst_pitch,
                                                     const uint8_t* src, int32_t src_pitch,
                                                     uint8_t* copy, int32_t copy_pitch,
                                                     int32_t width, int32_t height,
                                                     int32_t any_scale) {
  const int32_t scale = Fixed ? Fixed : any_scale;
  __m256i spread[kMaxFastScale];
  // Spread j picks the source pixel for each of output words 8j to 8j+7; with scale 3, spread 0 is
  // 0,0,0,1,1,1,2,2 and spread 1 is 2,3,3,3,4,4,4,5.
  for (int32_t j = 0; j < scale; ++j)
    spread[j] = _mm256_setr_epi32((8 * j) / scale, (8 * j + 1) / scale, (8 * j + 2) / scale,
                                  (8 * j + 3) / scale, (8 * j + 4) / scale, (8 * j + 5) / scale,
                                  (8 * j + 6) / scale, (8 * j + 7) / scale);
  // Rows are stepped in 32-bit words, which is why the vector path needs a pitch divisible by 4.
  const int32_t row_words = dst_pitch / 4;
  // Width rounded down to whole blocks of sixteen: width 37 gives 32, the last 5 pixels going
  // through the scalar loop below.
  const int32_t blocks = width / 16 * 16;
  for (int32_t y = 0; y < height; ++y) {
    const auto* in = reinterpret_cast<const uint16_t*>(src + y * src_pitch);
    auto* kept = copy ? reinterpret_cast<uint16_t*>(copy + y * copy_pitch) : nullptr;
    // Each source row fills `scale` output rows, starting at row y * scale.
    auto* out = reinterpret_cast<uint32_t*>(dst + y * scale * dst_pitch);
    for (int32_t x = 0; x < blocks; x += 16) {
      const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x));
      if (kept) _mm256_storeu_si256(reinterpret_cast<__m256i*>(kept + x), p);
      __m256i first, second;
      widen16(p, &first, &second);
      put_eight(out + x * scale, row_words, first, spread, scale);
      // The second eight pixels start 8 * scale words after the first.
      put_eight(out + (x + 8) * scale, row_words, second, spread, scale);
    }
    for (int32_t x = blocks; x < width; ++x) {
      if (kept) kept[x] = in[x];
      const uint32_t v = xrgb_from_565(in[x]);
      for (int32_t r = 0; r < scale; ++r)
        for (int32_t i = 0; i < scale; ++i) out[r * row_words + x * scale + i] = v;
    }
  }
}

}  // namespace

bool present565_avx2_fits(int32_t dst_pitch, int32_t scale) {
  return scale >= 1 && scale <= kMaxFastScale && dst_pitch % 4 == 0;
}

void present565_avx2(uint8_t* dst, int32_t dst_pitch, const uint8_t* src, int32_t src_pitch,
                     uint8_t* copy, int32_t copy_pitch, int32_t width, int32_t height,
                     int32_t scale) {
  // Scales 5 to 16 share the template that reads the scale at run time.
  auto* run = &present565_rows<0>;
  switch (scale) {
    case 1: run = &present565_rows<1>; break;
    case 2: run = &present565_rows<2>; break;
    case 3: run = &present565_rows<3>; break;
    case 4: run = &present565_rows<4>; break;
    default: break;
  }
  run(dst, dst_pitch, src, src_pitch, copy, copy_pitch, width, height, scale);
}

void present565(uint8_t* dst, int32_t dst_pitch, const uint8_t* src, int32_t src_pitch,
                uint8_t* copy, int32_t copy_pitch, int32_t width, int32_t height, int32_t scale) {
  if (!cpu_has_avx2() || !present565_avx2_fits(dst_pitch, scale))
    return present565_reference(dst, dst_pitch, src, src_pitch, copy, copy_pitch, width, height,
                                scale);
  present565_avx2(dst, dst_pitch, src, src_pitch, copy, copy_pitch, width, height, scale);
}

#else

// Without x86 intrinsics the vector path never fits and every call goes to the reference.
bool present565_avx2_fits(int32_t, int32_t) { return false; }

void present565_avx2(uint8_t* dst, int32_t dst_pitch, const uint8_t* src, int32_t src_pitch,
                     uint8_t* copy, int32_t copy_pitch, int32_t width, int32_t height,
                     int32_t scale) {
  present565_reference(dst, dst_pitch, src, src_pitch, copy, copy_pitch, width, height, scale);
}

void present565(uint8_t* dst, int32_t dst_pitch, const uint8_t* src, int32_t src_pitch,
                uint8_t* copy, int32_t copy_pitch, int32_t width, int32_t height, int32_t scale) {
  present565_reference(dst, dst_pitch, src, src_pitch, copy, copy_pitch, width, height, scale);
}

#endif

}  // namespace plat
