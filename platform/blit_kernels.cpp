/*
 * Copies rows and rectangles of 8- and 16-bit pixels while skipping every source pixel equal to a
 * colour key, and fills 16-bit rows with one value. Each public kernel asks cpu_has_avx2 and, on
 * an x86 processor that has it, runs the AVX2 version; otherwise it runs the plain reference loop.
 * The AVX2 keyed kernels load source and destination, compare the source with the key and blend
 * the two, so a keyed pixel keeps the destination's old value. On other processors the AVX2 names
 * still exist and forward to the reference loops.
 */
#include "platform/blit_kernels.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Defined only on x86 builds, and it picks which half of the file below is compiled.
#define THALRYN_X86 1
#endif

namespace plat {

// A pixel equal to the key leaves dst as it was; a count of zero or less writes nothing.
void keyed_row16_reference(uint16_t* dst, const uint16_t* src, int32_t count, uint16_t key) {
  for (int32_t i = 0; i < count; ++i)
    if (src[i] != key) dst[i] = src[i];
}

void keyed_row8_reference(uint8_t* dst, const uint8_t* src, int32_t count, uint8_t key) {
  for (int32_t i = 0; i < count; ++i)
    if (src[i] != key) dst[i] = src[i];
}

void fill_row16_reference(uint16_t* dst, int32_t count, uint16_t value) {
  for (int32_t i = 0; i < count; ++i) dst[i] = value;
}

// Each row is one reference keyed row of width pixels, reached by stepping dst and src by their
// own pitches in bytes, so padded rows of different strides work.
void keyed_rect16_reference(uint8_t* dst, int32_t dst_pitch, const uint8_t* src, int32_t src_pitch,
                            int32_t width, int32_t height, uint16_t key) {
  for (int32_t y = 0; y < height; ++y)
    keyed_row16_reference(reinterpret_cast<uint16_t*>(dst + y * dst_pitch),
                          reinterpret_cast<const uint16_t*>(src + y * src_pitch), width, key);
}

#ifdef THALRYN_X86

// The whole rectangle in one call: sprites are short rows, so the per-row
// call and dispatch would cost as much as the pixels.
__attribute__((target("avx2"))) void keyed_rect16_avx2(uint8_t* dst, int32_t dst_pitch,
                                                       const uint8_t* src, int32_t src_pitch,
                                                       int32_t width, int32_t height,
                                                       uint16_t key) {
  // Every 16-bit lane holds the key, so one compare tests 16 pixels at once.
  const __m256i k = _mm256_set1_epi16(static_cast<short>(key));
  // For a width of 37 the tail is 5: the loop does the blocks at 0 and 16, and the last block
  // covers pixels 21 to 36.
  const int32_t tail = width % 16;
  for (int32_t y = 0; y < height; ++y, dst += dst_pitch, src += src_pitch) {
    auto* d = reinterpret_cast<uint16_t*>(dst);
    auto* s = reinterpret_cast<const uint16_t*>(src);
    // A row under 16 pixels has no full block, and a 16-wide load would reach past the row, so it
    // goes pixel by pixel.
    if (width < 16) {
      for (int32_t i = 0; i < width; ++i)
        if (s[i] != key) d[i] = s[i];
      continue;
    }
    // A partial last block is done as the 16 pixels ending the row, blended
    // from what was there before the loop stores over its first part: the
    // result is the same and no load waits on a just-stored overlap.
    __m256i last{};
    if (tail) {
      __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + width - 16));
      __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + width - 16));
      // blendv takes the destination's bytes where the compare is all ones, that is where the
      // source pixel equals the key.
      last = _mm256_blendv_epi8(sv, dv, _mm256_cmpeq_epi16(sv, k));
    }
    for (int32_t i = 0; i + 16 <= width; i += 16) {
      __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
      __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i),
                          _mm256_blendv_epi8(sv, dv, _mm256_cmpeq_epi16(sv, k)));
    }
    // For width 37 this rewrites pixels 21 to 31 as well, with the same source and the same
    // destination values the loop used there, so they come out unchanged.
    if (tail) _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + width - 16), last);
  }
}

// Blocks of 32 one-byte pixels; the fewer than 32 left over go byte by byte rather than by an
// overlapping last block.
__attribute__((target("avx2"))) void keyed_row8_avx2(uint8_t* dst, const uint8_t* src,
                                                     int32_t count, uint8_t key) {
  const __m256i k = _mm256_set1_epi8(static_cast<char>(key));
  int32_t i = 0;
  for (; i + 32 <= count; i += 32) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                        _mm256_blendv_epi8(s, d, _mm256_cmpeq_epi8(s, k)));
  }
  for (; i < count; ++i)
    if (src[i] != key) dst[i] = src[i];
}

// The leftover fewer than 16 pixels are written one at a time after the full blocks.
__attribute__((target("avx2"))) void fill_row16_avx2(uint16_t* dst, int32_t count, uint16_t value) {
  const __m256i v = _mm256_set1_epi16(static_cast<short>(value));
  int32_t i = 0;
  for (; i + 16 <= count; i += 16) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), v);
  for (; i < count; ++i) dst[i] = value;
}

// The static is set on the first call only, so the processor is asked once and later calls read
// the stored answer.
bool cpu_has_avx2() {
  static const bool yes = __builtin_cpu_supports("avx2");
  return yes;
}

void keyed_row16(uint16_t* dst, const uint16_t* src, int32_t count, uint16_t key) {
  // A row is a rectangle one pixel high.
  if (cpu_has_avx2())
    return keyed_rect16_avx2(reinterpret_cast<uint8_t*>(dst), 0,
                             reinterpret_cast<const uint8_t*>(src), 0, count, 1, key);
  keyed_row16_reference(dst, src, count, key);
}
void keyed_rect16(uint8_t* dst, int32_t dst_pitch, const uint8_t* src, int32_t src_pitch,
                  int32_t width, int32_t height, uint16_t key) {
  if (cpu_has_avx2()) return keyed_rect16_avx2(dst, dst_pitch, src, src_pitch, width, height, key);
  keyed_rect16_reference(dst, dst_pitch, src, src_pitch, width, height, key);
}
void keyed_row8(uint8_t* dst, const uint8_t* src, int32_t count, uint8_t key) {
  if (cpu_has_avx2()) return keyed_row8_avx2(dst, src, count, key);
  keyed_row8_reference(dst, src, count, key);
}
void fill_row16(uint16_t* dst, int32_t count, uint16_t value) {
  if (cpu_has_avx2()) return fill_row16_avx2(dst, count, value);
  fill_row16_reference(dst, count, value);
}

#else

// Without x86 there is no AVX2, so every dispatcher below runs the reference loops directly.
bool cpu_has_avx2() { return false; }

// The AVX2 names stay defined so callers and tests can use them on any processor; here they just
// run the reference loops.
void keyed_rect16_avx2(uint8_t* dst, int32_t dst_pitch, const uint8_t* src, int32_t src_pitch,
                       int32_t width, int32_t height, uint16_t key) {
  keyed_rect16_reference(dst, dst_pitch, src, src_pitch, width, height, key);
}
void keyed_row8_avx2(uint8_t* dst, const uint8_t* src, int32_t count, uint8_t key) {
  keyed_row8_reference(dst, src, count, key);
}
void fill_row16_avx2(uint16_t* dst, int32_t count, uint16_t value) {
  fill_row16_reference(dst, count, value);
}

void keyed_rect16(uint8_t* dst, int32_t dst_pitch, const uint8_t* src, int32_t src_pitch,
                  int32_t width, int32_t height, uint16_t key) {
  keyed_rect16_reference(dst, dst_pitch, src, src_pitch, width, height, key);
}
void keyed_row16(uint16_t* dst, const uint16_t* src, int32_t count, uint16_t key) {
  keyed_row16_reference(dst, src, count, key);
}
void keyed_row8(uint8_t* dst, const uint8_t* src, int32_t count, uint8_t key) {
  keyed_row8_reference(dst, src, count, key);
}
void fill_row16(uint16_t* dst, int32_t count, uint16_t value) {
  fill_row16_reference(dst, count, value);
}

#endif

}  // namespace plat
