// The font in the browser, which has no font library: the glyphs come from a
// table written at build time by the desktop build's own text drawing
// (tools/make_glyphs.cpp), so every pixel matches the desktop's.
#include "platform/font_backend.h"

namespace plat {
namespace {

struct GlyphRecord {
  int32_t advance;
  uint32_t first_span, span_count;  // in kGlyphSpans
};

#include "glyph_table.inc"

}  // namespace

namespace backend {

// None: the font is built in.
std::vector<std::string> font_default_dirs() { return {}; }

bool open_font(const std::vector<std::string>&, std::string*, std::string*) { return true; }
void close_font() {}

int32_t font_line_height() { return kGlyphLineHeight; }

void font_glyph(uint8_t ch, int32_t* advance, std::vector<GlyphSpan>* spans) {
  const GlyphRecord& g = kGlyphRecords[ch];
  *advance = g.advance;
  spans->assign(kGlyphSpans + g.first_span, kGlyphSpans + g.first_span + g.span_count);
}

}  // namespace backend
}  // namespace plat
