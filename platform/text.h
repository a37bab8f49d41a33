// A device context on a surface: text colour, background mode and text
// output, drawn with one plain sans-serif font whose glyphs are rasterised
// once and kept.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace plat {

constexpr int32_t BK_TRANSPARENT = 1;
constexpr int32_t BK_OPAQUE = 2;

struct DeviceContext {
  Surface* surface = nullptr;
  uint32_t text_color = 0;  // red in bits 0-7, green 8-15, blue 16-23
  int32_t bk_mode = BK_OPAQUE;
};

// A context for drawing on the surface; null when the surface is null, is
// locked, has a depth text cannot be drawn at (8 bits without a palette), or
// no font can be opened.
DeviceContext* get_dc(Surface* surface);
void release_dc(DeviceContext* dc);

void set_text_color(DeviceContext* dc, uint32_t color);
void set_bk_mode(DeviceContext* dc, int32_t mode);

// Writes length characters with the top-left corner of the line at (x, y).
// Only the characters' own pixels are written; text past the surface's edge
// is cut. The opaque background mode is not offered: it draws like the
// transparent one.
bool text_out(DeviceContext* dc, int32_t x, int32_t y, const char* text, int32_t length);

// Height of a line of text in pixels (0 when no font can be opened).
int32_t text_line_height();

// One row of a glyph's set pixels, relative to the pen and the line's top.
struct GlyphSpan {
  int16_t dx, dy, length;
};
// A character's glyph as text_out draws it: its rows of pixels and how far
// the pen moves on. False when no font can be opened; a character the font
// lacks has neither. Lets a build without the font library draw the same text.
bool text_glyph(uint8_t ch, int32_t* advance, std::vector<GlyphSpan>* spans);

// The font is one file, looked for in a list of directories in order.
const char* text_font_file();
const std::vector<std::string>& text_font_dirs();
// Tests: other directories to look in (empty: the usual ones). A font
// already open is closed.
void set_text_font_dirs(const std::vector<std::string>& dirs);
// Opens the font if it is not open yet; true when it is. Otherwise
// `unusable_path` names a file that was found but could not be opened, with
// the `reason` (not a regular file, or what the font library said), and is
// empty when no directory holds the file; `reason` then tells why the font
// library did not start, if it did not.
bool text_font_open(std::string* unusable_path, std::string* reason);

}  // namespace plat
