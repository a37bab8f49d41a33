// Saves the back buffer as a PNG under screenshots/ in the working directory,
// so a test's picture can be looked at.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ddraw.h"
#include "tools/png_writer.h"

inline bool save_screen_png(const std::string& name) {
  if (!lpddsback || lpddsback->bpp != 16) return false;
  std::vector<uint8_t> rgb;
  for (int y = 0; y < lpddsback->height; ++y)
    for (int x = 0; x < lpddsback->width; ++x) {
      const uint16_t w =
          reinterpret_cast<const uint16_t*>(lpddsback->memory + y * lpddsback->pitch)[x];
      rgb.push_back(uint8_t(((w >> 11) & 31) * 255 / 31));
      rgb.push_back(uint8_t(((w >> 5) & 63) * 255 / 63));
      rgb.push_back(uint8_t((w & 31) * 255 / 31));
    }
  std::error_code ignored;
  std::filesystem::create_directories("screenshots", ignored);
  return testpng::write_rgb("screenshots/" + name, lpddsback->width, lpddsback->height, rgb);
}
