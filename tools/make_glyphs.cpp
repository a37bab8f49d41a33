// Writes the font's glyphs, as the platform's text drawing rasterises them,
// into a C++ table: the browser build has no font library and draws its text
// from this table, so its text is the desktop's to the pixel.
//   make_glyphs OUT.inc
#include <cstdio>
#include <vector>

#include "platform/text.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_glyphs OUT.inc\n");
    return 2;
  }
  std::string path, reason;
  if (!plat::text_font_open(&path, &reason)) {
    std::fprintf(stderr, "make_glyphs: cannot open the font %s%s%s\n", plat::text_font_file(),
                 path.empty() ? "" : (" at " + path).c_str(),
                 reason.empty() ? "" : (": " + reason).c_str());
    return 1;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(out, "// Made by make_glyphs from %s; do not edit.\n", plat::text_font_file());
  std::fprintf(out, "constexpr int32_t kGlyphLineHeight = %d;\n", plat::text_line_height());
  std::vector<plat::GlyphSpan> all;
  std::fprintf(out, "constexpr GlyphRecord kGlyphRecords[256] = {\n");
  for (int ch = 0; ch < 256; ++ch) {
    int32_t advance = 0;
    std::vector<plat::GlyphSpan> spans;
    plat::text_glyph(static_cast<uint8_t>(ch), &advance, &spans);
    std::fprintf(out, "    {%d, %zu, %zu},\n", advance, all.size(), spans.size());
    all.insert(all.end(), spans.begin(), spans.end());
  }
  std::fprintf(out, "};\nconstexpr plat::GlyphSpan kGlyphSpans[] = {\n");
  for (const plat::GlyphSpan& s : all)
    std::fprintf(out, "    {%d, %d, %d},\n", s.dx, s.dy, s.length);
  std::fprintf(out, "};\n");
  const bool written = std::fclose(out) == 0;
  if (!written) std::perror(argv[1]);
  return written ? 0 : 1;
}
