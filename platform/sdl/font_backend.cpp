// The font on the desktop: DejaVu Sans from the system's fonts, rasterised by
// SDL_ttf into plain one-bit glyphs.
#include "platform/font_backend.h"

#include <SDL_ttf.h>
#include <unistd.h>

#include "platform/file_bytes.h"

namespace plat {
namespace {

// Big enough to read, small enough that lines 15 pixels apart keep clear of
// each other (the line is 14 pixels high).
constexpr int kFontPixels = 12;

TTF_Font* font = nullptr;

}  // namespace

namespace backend {

// Where Debian and Fedora install it.
std::vector<std::string> font_default_dirs() {
  return {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu"};
}

bool open_font(const std::vector<std::string>& dirs, std::string* unusable, std::string* reason) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    *reason = TTF_GetError();
    return false;
  }
  for (const std::string& dir : dirs) {
    const std::string path = dir + "/" + text_font_file();
    if (access(path.c_str(), F_OK) != 0) continue;
    // A FIFO or a device in the font's place would have the font library
    // wait on it forever.
    const bool regular = is_regular_file(path.c_str());
    if (regular) font = TTF_OpenFont(path.c_str(), kFontPixels);
    if (font) break;
    if (unusable->empty()) {
      *unusable = path;
      *reason = regular ? std::string("not a font that can be opened: ") + TTF_GetError()
                        : "not a regular file";
    }
  }
  // Plain one-bit glyphs: each pixel is either the text colour or untouched.
  if (font) TTF_SetFontHinting(font, TTF_HINTING_MONO);
  return font != nullptr;
}

void close_font() {
  if (font) TTF_CloseFont(font);
  font = nullptr;
}

int32_t font_line_height() { return TTF_FontHeight(font); }

void font_glyph(uint8_t ch, int32_t* advance, std::vector<GlyphSpan>* spans) {
  // Control characters and glyphs the font lacks draw nothing.
  if (ch < 32 || !TTF_GlyphIsProvided(font, ch)) return;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, moves = 0;
  if (TTF_GlyphMetrics(font, ch, &minx, &maxx, &miny, &maxy, &moves) != 0) return;
  *advance = moves;
  SDL_Surface* s = TTF_RenderGlyph_Solid(font, ch, SDL_Color{255, 255, 255, 255});
  if (!s) return;
  // The rendered cell starts at the glyph's left bearing when that reaches
  // left of the pen, and at the pen otherwise.
  const int x0 = minx < 0 ? minx : 0;
  if (SDL_LockSurface(s) == 0) {
    for (int row = 0; row < s->h; ++row) {
      const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + row * s->pitch;
      for (int col = 0; col < s->w;) {
        if (!p[col]) {
          ++col;
          continue;
        }
        int start = col;
        while (col < s->w && p[col]) ++col;
        spans->push_back(GlyphSpan{static_cast<int16_t>(x0 + start), static_cast<int16_t>(row),
                                   static_cast<int16_t>(col - start)});
      }
    }
    SDL_UnlockSurface(s);
  }
  SDL_FreeSurface(s);
}

}  // namespace backend
}  // namespace plat
