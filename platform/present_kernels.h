// The present's inner loop: 5.6.5 pictures put into the window's 32-bit
// pixels, each picture pixel enlarged to a square block. The fast kernel is
// held against the plain reference one by the tests.
#pragma once
#include <cstdint>

namespace plat {

// One 5.6.5 word as 0x00RRGGBB, each channel widened by repeating its top
// bits so white stays white.
uint32_t xrgb_from_565(uint16_t pixel);

// Puts width x height pixels of src into dst as scale x scale blocks, so dst
// receives width * scale by height * scale pixels. With copy non-null the
// same pass also copies the source pixels there unchanged. Pitches are in
// bytes; scale is 1 or more.
void present565_reference(uint8_t* dst, int32_t dst_pitch, const uint8_t* src, int32_t src_pitch,
                          uint8_t* copy, int32_t copy_pitch, int32_t width, int32_t height,
                          int32_t scale);
// The best kernel for this processor and these arguments.
void present565(uint8_t* dst, int32_t dst_pitch, const uint8_t* src, int32_t src_pitch,
                uint8_t* copy, int32_t copy_pitch, int32_t width, int32_t height, int32_t scale);

// The AVX2 kernel itself, for a processor where cpu_has_avx2() holds and
// arguments present565_avx2_fits() accepts (scales 1 to 16, whole-pixel
// pitches); never chosen elsewhere, where it is the reference.
bool present565_avx2_fits(int32_t dst_pitch, int32_t scale);
void present565_avx2(uint8_t* dst, int32_t dst_pitch, const uint8_t* src, int32_t src_pitch,
                     uint8_t* copy, int32_t copy_pitch, int32_t width, int32_t height,
                     int32_t scale);

}  // namespace plat
