// Laying a picture behind what is already drawn: every destination pixel
// that is still black (the cleared back buffer) takes the source pixel; every
// other pixel stays as it is. Rectangles of 16-bit pixels, pitches in bytes.
#pragma once
#include <cstdint>

namespace feedback {

void Underlay16_Reference(uint8_t* dst, int dst_pitch, const uint8_t* src, int src_pitch, int width,
                          int height);
// The same, several pixels at a time where the processor can.
void Underlay16(uint8_t* dst, int dst_pitch, const uint8_t* src, int src_pitch, int width,
                int height);
// The AVX2 kernel itself, for a processor where plat::cpu_has_avx2() holds;
// never chosen elsewhere, where it is the reference.
void Underlay16_Avx2(uint8_t* dst, int dst_pitch, const uint8_t* src, int src_pitch, int width,
                     int height);

}  // namespace feedback
