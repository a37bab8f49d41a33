// Writes the game's icon, Zuroru's sprite, at the usual desktop sizes into
// <dir>/<size>/thalryn.png. The sprite is pixel art drawn at two screen
// pixels a dot, so every size is sharp: 64 and up repeat each pixel, 32
// shows one pixel a dot, and the smaller sizes show a part of the figure,
// one pixel a dot (16, 24) or the sprite's own (48).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/pictures_art.h"
#include "tools/png_writer.h"

using namespace pictures;

namespace {

struct Icon {
  int size;
  int left, top, width;  // the square of the sprite shown, in sprite pixels
};

// Each square's side is the size times the sprite pixels per icon pixel.
const Icon kIcons[] = {
    {16, 20, 0, 32},  // the head
    {24, 8, 0, 48},   // down to the belt, with sword and shield
    {32, 0, 0, 64},  {48, 8, 0, 48}, {64, 0, 0, 64}, {128, 0, 0, 64}, {256, 0, 0, 64},
};

// RGBA bytes of the square, each icon pixel the mean of the sprite pixels
// it covers (clear ones count as clear), or a copy of the sprite pixel it
// lies in when the icon is larger.
std::vector<uint8_t> icon_pixels(const Canvas& sprite, const Icon& icon) {
  std::vector<uint8_t> out;
  const int down = icon.width > icon.size ? icon.width / icon.size : 1;
  const int up = icon.size > icon.width ? icon.size / icon.width : 1;
  for (int y = 0; y < icon.size; ++y)
    for (int x = 0; x < icon.size; ++x) {
      int r = 0, g = 0, b = 0, seen = 0;
      for (int j = 0; j < down; ++j)
        for (int i = 0; i < down; ++i) {
          const uint32_t c =
              sprite.get(icon.left + (x / up) * down + i, icon.top + (y / up) * down + j);
          if (c == kClear) continue;
          const Rgb rgb = unpack(c);
          r += rgb.r, g += rgb.g, b += rgb.b, ++seen;
        }
      const int n = seen ? seen : 1;
      out.insert(out.end(), {uint8_t(r / n), uint8_t(g / n), uint8_t(b / n),
                             uint8_t(255 * seen / (down * down))});
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ".";
  Canvas sprite(64, 64);
  draw_unit(sprite, 0, 0, Unit::kZuroru, 0);
  bool ok = true;
  for (const Icon& icon : kIcons) {
    const std::string folder = dir + "/" + std::to_string(icon.size);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string path = folder + "/thalryn.png";
    if (!testpng::write_png(path, icon.size, icon.size, 4, icon_pixels(sprite, icon))) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
