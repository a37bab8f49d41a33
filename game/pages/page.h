// Pages shown over the game: the question at the start, the settings, the
// offer of another battle, the replay's banner. Their colours, panels painted
// once into a sprite of their own and shown every frame until what they say
// changes, and the battle behind a page dimmed.
#pragma once
#include <cstdint>
#include <string>

#include "engine/bob.h"
#include "engine/ddraw.h"
#include "engine/text.h"

namespace pages {

constexpr COLORREF rgb(int r, int g, int b) {
  return static_cast<COLORREF>(r) | static_cast<COLORREF>(g) << 8 | static_cast<COLORREF>(b) << 16;
}

constexpr COLORREF kWhite = rgb(255, 255, 255);
constexpr COLORREF kGold = rgb(250, 204, 92);
constexpr COLORREF kMuted = rgb(150, 160, 190);
constexpr COLORREF kWarning = rgb(255, 150, 60);
constexpr COLORREF kInk = rgb(14, 12, 20);  // edges; pure black is the sprites' see-through
constexpr COLORREF kPanelTop = rgb(40, 46, 68);
constexpr COLORREF kPanelBottom = rgb(24, 28, 44);
constexpr COLORREF kChosenTop = rgb(84, 74, 44);
constexpr COLORREF kChosenBottom = rgb(60, 52, 30);
constexpr COLORREF kDeskTop = rgb(22, 26, 40);
constexpr COLORREF kDeskBottom = rgb(8, 9, 14);

// A colour as a pixel word of the display's layout.
uint16_t pixel(COLORREF color);
// Fills columns left..right-1 of rows top..bottom-1.
void fill(plat::Surface* s, int left, int top, int right, int bottom, COLORREF color);
// The same, blending from `from` at the top to `to` at the bottom.
void gradient(plat::Surface* s, int left, int top, int right, int bottom, COLORREF from,
              COLORREF to);
// A framed panel over the whole surface: a dark edge, a gold line, a
// gradient inside.
void panel(plat::Surface* s, int width, int height);
// A row the player can choose, lit when it is the chosen one.
void choice_row(plat::Surface* s, int left, int top, int right, int bottom, bool chosen);
// Width in pixels of the text as Draw_Text_GDI draws it; 0 when no font.
int text_width(const char* text);
// The text at twice its size, centred on centre_x, its top at y.
void big_text(plat::Surface* dest, const char* text, int centre_x, int y, COLORREF color);
// Every pixel of the surface at half its brightness.
void dim(plat::Surface* s);

// Copies the sprite's first frame whole (no colour kept out) to (x, y) on the
// back buffer: a page's pictures cover all they stand on.
void draw_at(const BOB_TYP& bob, int x, int y);

// A picture of a page's, repainted only when what it shows (its key) changes.
struct Painting {
  BOB_TYP bob{};
  std::string key;
  bool painted = false;
};
// Paints the picture with paint(surface) when `key` differs from the last
// one painted (making its sprite of width x height on first use), then draws
// it at (x, y) on the back buffer. Draws nothing when it cannot be made.
template <class Paint>
void show(Painting& p, int x, int y, int width, int height, const std::string& key, Paint paint) {
  if (!p.bob.frames[0]) {
    if (!Create_BOB(&p.bob, 0, 0, width, height, 1, BOB_VISIBLE, DDSCAPS_SYSTEMMEMORY, 0, 16)) {
      Destroy_BOB(&p.bob);
      return;
    }
    p.painted = false;
  }
  if (!p.painted || p.key != key) {
    paint(p.bob.frames[0]);
    p.key = key;
    p.painted = true;
  }
  draw_at(p.bob, x, y);
}

}  // namespace pages
