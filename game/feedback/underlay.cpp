#include "game/feedback/underlay.h"

#if defined(__SSE2__)
#include <emmintrin.h>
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

void Underlay16(uint8_t* dst, int dst_pitch, const uint8_t* src, int src_pitch, int width,
                int height) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (int y = 0; y < height; ++y) {
    auto* d = reinterpret_cast<uint16_t*>(dst + y * dst_pitch);
    const auto* s = reinterpret_cast<const uint16_t*>(src + y * src_pitch);
    int x = 0;
    for (; x + 8 <= width; x += 8) {
      const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
      const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
      // Black lanes become all ones: they take the source, the rest keep theirs.
      const __m128i black = _mm_cmpeq_epi16(dv, zero);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x),
                       _mm_or_si128(dv, _mm_and_si128(black, sv)));
    }
    for (; x < width; ++x)
      if (d[x] == 0) d[x] = s[x];
  }
#else
  Underlay16_Reference(dst, dst_pitch, src, src_pitch, width, height);
#endif
}

}  // namespace feedback
