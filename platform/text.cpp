// Text on surfaces with one font, the same on every backend: each glyph is
// asked of the backend's font once (font_backend.h) and kept.
#include "platform/text.h"

#include <string>
#include <vector>

#include "platform/font_backend.h"

namespace plat {
namespace {

constexpr const char* kFontFile = "DejaVuSans.ttf";

// ready marks that the backend was asked. A glyph asked while no font could open stays with
// advance 0 and no spans, so it draws nothing and does not move the pen.
struct Glyph {
  bool ready = false;
  int32_t advance = 0;
  std::vector<GlyphSpan> spans;
};

// tried makes the open happen once. A failure is remembered until set_text_font_dirs replaces the
// whole cache, glyphs included.
struct FontCache {
  bool tried = false;
  bool open = false;
  std::string unusable;  // a file found but refused by the font library
  std::string reason;    // and why
  Glyph glyphs[256];
};

FontCache cache;
// Filled during static initialisation from the backend's defaults.
std::vector<std::string> font_dirs = backend::font_default_dirs();

bool font() {
  if (cache.tried) return cache.open;
  cache.tried = true;
  cache.open = backend::open_font(font_dirs, &cache.unusable, &cache.reason);
  return cache.open;
}

// Asks the font for a character's glyph once.
const Glyph& glyph(uint8_t ch) {
  Glyph& g = cache.glyphs[ch];
  if (g.ready) return g;
  // Set before asking the backend, so each character is asked of it at most once per cache.
  g.ready = true;
  if (font()) backend::font_glyph(ch, &g.advance, &g.spans);
  return g;
}

// Keeps the top 5, 6 and 5 bits. For 0x0080FF (red 255, green 128, blue 0): 31<<11 is 0xF800,
// 32<<5 is 0x400, so the result is 0xFC00.
uint16_t to_565(uint32_t color) {
  uint32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// Takes the least squared RGB distance. The strict comparison keeps the lowest index on a tie.
uint8_t nearest_index(const Palette& pal, uint32_t color) {
  int r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
  int best = 0, best_distance = 1 << 30;
  for (int i = 0; i < 256; ++i) {
    const PaletteEntry& e = pal.entries[i];
    int dr = e.red - r, dg = e.green - g, db = e.blue - b;
    int distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) best_distance = distance, best = i;
  }
  return static_cast<uint8_t>(best);
}

template <typename Pixel>
void draw_glyph(Surface* s, const Glyph& g, int32_t pen_x, int32_t y, Pixel value) {
  for (const GlyphSpan& span : g.spans) {
    int32_t row = y + span.dy;
    // Rows off the surface are skipped. Columns are clamped, and a span wholly off one side leaves
    // left >= right, so nothing is written.
    if (row < 0 || row >= s->height) continue;
    int32_t left = pen_x + span.dx, right = left + span.length;
    if (left < 0) left = 0;
    if (right > s->width) right = s->width;
    Pixel* p = reinterpret_cast<Pixel*>(s->memory + row * s->pitch);
    for (int32_t col = left; col < right; ++col) p[col] = value;
  }
}

template <typename Pixel>
void draw_line(Surface* s, int32_t x, int32_t y, const char* text, int32_t length, Pixel value) {
  int32_t pen = x;
  // Stops once the pen passes the right edge. Glyphs starting left of 0 are still drawn, cut at
  // column 0.
  for (int32_t i = 0; i < length && pen < s->width; ++i) {
    const Glyph& g = glyph(static_cast<uint8_t>(text[i]));
    draw_glyph(s, g, pen, y, value);
    pen += g.advance;
  }
}

}  // namespace

DeviceContext* get_dc(Surface* surface) {
  if (!surface || !surface->memory || surface->lock_count > 0) return nullptr;
  // An 8-bit surface needs a palette, because text_out maps the colour to its nearest entry.
  if (surface->bpp != 16 && !(surface->bpp == 8 && surface->palette)) return nullptr;
  if (!font()) return nullptr;
  auto* dc = new DeviceContext;
  dc->surface = surface;
  return dc;
}

void release_dc(DeviceContext* dc) { delete dc; }

void set_text_color(DeviceContext* dc, uint32_t color) {
  // Only the 24 colour bits are kept.
  if (dc) dc->text_color = color & 0xFFFFFF;
}

void set_bk_mode(DeviceContext* dc, int32_t mode) {
  if (dc) dc->bk_mode = mode;
}

bool text_out(DeviceContext* dc, int32_t x, int32_t y, const char* text, int32_t length) {
  if (!dc || !dc->surface || !text || length < 0) return false;
  Surface* s = dc->surface;
  // The colour is converted once per call, not once per pixel.
  if (s->bpp == 16)
    draw_line<uint16_t>(s, x, y, text, length, to_565(dc->text_color));
  else
    draw_line<uint8_t>(s, x, y, text, length, nearest_index(*s->palette, dc->text_color));
  return true;
}

const char* text_font_file() { return kFontFile; }

const std::vector<std::string>& text_font_dirs() { return font_dirs; }

void set_text_font_dirs(const std::vector<std::string>& dirs) {
  backend::close_font();
  // Clearing tried makes the next font() open again from the new directories.
  cache = FontCache{};
  font_dirs = dirs.empty() ? backend::font_default_dirs() : dirs;
}

bool text_font_open(std::string* unusable_path, std::string* reason) {
  const bool open = font();
  // On success both outputs are cleared, so stale text from an earlier failure is not returned.
  if (unusable_path) *unusable_path = open ? std::string() : cache.unusable;
  if (reason) *reason = open ? std::string() : cache.reason;
  return open;
}

bool text_glyph(uint8_t ch, int32_t* advance, std::vector<GlyphSpan>* spans) {
  if (!font()) return false;
  const Glyph& g = glyph(ch);
  if (advance) *advance = g.advance;
  if (spans) *spans = g.spans;
  return true;
}

int32_t text_line_height() { return font() ? backend::font_line_height() : 0; }

}  // namespace plat
