/*
 * Fills the black pixels of a 16-bit destination from a source of the same size and leaves every
 * other pixel as it is. Underlay16 picks the AVX2 kernel at run time when the processor has it,
 * and the scalar reference otherwise. On other processors both names run the reference, so callers
 * can use either.
 */
#include "game/feedback/underlay.h"

#include "platform/blit_kernels.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define THALRYN_X86 1
#endif

namespace feedback {

void Underlay16_Reference(uint8_t* dst, int dst_pitch, const uint8_t* src, int src_pitch, int width,
                          int height) {
  for (int y = 0; y < height; ++y) {
    auto* d = reinterpret_cast<uint16_t*>(dst + y * dst_pitch);
    const auto* s = reinterpret_cast<const uint16_t*>(src + y * src_pitch);
    for (int x = 0; x < width; ++x)
      if (d[x] == 0) d[x] = s[x];
  }
}

#ifdef THALRYN_X86

__attribute__((target("avx2"))) void Underlay16_Avx2(uint8_t* dst, int dst_pitch,
                                                     const uint8_t* src, int src_pitch, int width,
                                                     int height) {
  const __m256i zero = _mm256_setzero_si256();
  for (int y = 0; y < height; ++y) {
    auto* d = reinterpret_cast<uint16_t*>(dst + y * dst_pitch);
    const auto* s = reinterpret_cast<const uint16_t*>(src + y * src_pitch);
    int x = 0;
    // Sixteen 16-bit pixels per 256-bit step; the scalar loop below finishes the last width % 16
    // pixels.
    for (; x + 16 <= width; x += 16) {
      const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
      const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
      // Black lanes become all ones: they take the source, the rest keep theirs.
      const __m256i black = _mm256_cmpeq_epi16(dv, zero);
      // Black lanes of dv are zero, so dv | sv gives the source there; elsewhere the mask is zero
      // and dv keeps its own value.
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x),
                          _mm256_or_si256(dv, _mm256_and_si256(black, sv)));
    }
    for (; x < width; ++x)
      if (d[x] == 0) d[x] = s[x];
  }
}

void Underlay16(uint8_t* dst, int dst_pitch, const uint8_t* src, int src_pitch, int width,
                int height) {
  if (plat::cpu_has_avx2()) return Underlay16_Avx2(dst, dst_pitch, src, src_pitch, width, height);
  Underlay16_Reference(dst, dst_pitch, src, src_pitch, width, height);
}

#else

// Kept under the same name where AVX2 cannot be built, so code calling it directly still links and
// gives the reference's result.
void Underlay16_Avx2(uint8_t* dst, int dst_pitch, const uint8_t* src, int src_pitch, int width,
                     int height) {
  Underlay16_Reference(dst, dst_pitch, src, src_pitch, width, height);
}

void Underlay16(uint8_t* dst, int dst_pitch, const uint8_t* src, int src_pitch, int width,
                int height) {
  Underlay16_Reference(dst, dst_pitch, src, src_pitch, width, height);
}

#endif

}  // namespace feedback
