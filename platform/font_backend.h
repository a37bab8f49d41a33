// What a backend does for text (platform/text.cpp, which keeps the glyphs it
// is given and draws them): the font itself, opened from a file or built in,
// and its glyphs as rows of pixels. Private to the platform layer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text.h"

namespace plat {
namespace backend {

// The directories looked in for the font file (text_font_file()) unless a
// test names others; none when the font is built in.
std::vector<std::string> font_default_dirs();
// Opens the font, from the first of `dirs` that holds a file that opens.
// False when none does: `unusable` then names the first file found that would
// not open and `reason` says why (or why the font library did not start).
bool open_font(const std::vector<std::string>& dirs, std::string* unusable, std::string* reason);
// Closes the font, if it is open.
void close_font();
// Height of a line in pixels; the font is open.
int32_t font_line_height();
// A character's pixels, as rows relative to the pen and the line's top, and
// how far the pen moves on; nothing for a character the font lacks. The font
// is open.
void font_glyph(uint8_t ch, int32_t* advance, std::vector<GlyphSpan>* spans);

}  // namespace backend
}  // namespace plat
