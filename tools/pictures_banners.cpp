// The victory and defeat banners: a framed plate with bevelled block letters.
// The game draws the 500-wide frame at x 200 of an 800-wide screen, and black
// is transparent, so the plate fills the frame's left 400 columns: it sits
// centred on the screen.
#include <cctype>
#include <cstring>
#include <string>

#include "tools/pictures_art.h"

namespace pictures {
namespace {

// Everything below draws on a canvas of this size, which banner then stamps onto the sheet.
constexpr int kWidth = 400, kHeight = 154;  // of the plate

// 5 x 7 capitals, one string of 35 cells per glyph.
const char* glyph(char c) {
  // Cell (col, row) is character row * 5 + col. Letters not listed, such as G, K or P, give
  // nullptr and draw as blanks.
  switch (c) {
    case 'A': return ".###.#...##...#######...##...##...#";
    case 'B': return "####.#...##...#####.#...##...#####.";
    case 'C': return ".###.#...##....#....#....#...#.###.";
    case 'D': return "####.#...##...##...##...##...#####.";
    case 'E': return "######....#....####.#....#....#####";
    case 'F': return "######....#....####.#....#....#....";
    case 'H': return "#...##...##...#######...##...##...#";
    case 'I': return ".###...#....#....#....#....#...###.";
    case 'L': return "#....#....#....#....#....#....#####";
    case 'M': return "#...###.###.#.##.#.##...##...##...#";
    case 'N': return "#...###..##.#.##..###...##...##...#";
    case 'O': return ".###.#...##...##...##...##...#.###.";
    case 'R': return "####.#...##...#####.#.#..#..#.#...#";
    case 'S': return ".#####....#.....###.....#....#####.";
    case 'T': return "#####..#....#....#....#....#....#..";
    case 'U': return "#...##...##...##...##...##...#.###.";
    case 'V': return "#...##...##...##...#.#.#..#.#...#..";
    case 'Y': return "#...##...#.#.#...#....#....#....#..";
    case 'W': return "#...##...##...##.#.##.#.##.#.#.#.#.";
    default: return nullptr;
  }
}

bool ink(char c, int col, int row) {
  // Lower case is raised first; spaces and unknown characters ink nothing yet still take their
  // column width.
  const char* g = glyph(char(std::toupper(static_cast<unsigned char>(c))));
  return g && std::strlen(g) >= 35 && g[row * 5 + col] == '#';
}

// Six columns per letter, five of ink and one of gap, less the gap after the last: 'VICTORY' at
// size 8 is (7 * 6 - 1) * 8 = 328 pixels.
int text_width(const std::string& text, int size) { return (int(text.size()) * 6 - 1) * size; }

struct Style {
  Rgb top, bottom, edge_light, edge_dark, shadow;
};

// Each font cell becomes a size x size block, shaded top to bottom and
// bevelled, over a drop shadow and a dark outline.
void letters(Canvas& c, const std::string& text, int x0, int y0, int size, const Style& s) {
  const int w = text_width(text, size), h = 7 * size;
  // The mask is one block larger on every side so the shadow and outline of the outer letters fit;
  // mask pixel (size, size) lands on (x0, y0).
  Canvas mask(w + 2 * size, h + 2 * size);
  for (size_t i = 0; i < text.size(); ++i)
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col)
        if (ink(text[i], col, row))
          mask.fill(size + (int(i) * 6 + col) * size, size + row * size, size, size, 1);
  auto on = [&](int x, int y) { return mask.get(x, y) != kClear; };
  // The shadow offset grows with the letters: 3 pixels at size 8, 2 at size 3.
  const int drop = size / 3 + 1;
  // Shadow first, then outline, then letters, so each layer covers the one before.
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x)
      if (on(x - drop, y - drop)) c.put(x0 - size + x, y0 - size + y, s.shadow);
  // Outline reach: 2 pixels for the size 8 titles, 1 for the size 3 lines.
  const int rim = size >= 6 ? 2 : 1;
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      bool near = false;
      for (int dy = -rim; dy <= rim && !near; ++dy)
        for (int dx = -rim; dx <= rim && !near; ++dx) near = on(x + dx, y + dy);
      // Only pixels within rim of ink but not ink themselves take the outline colour, so the
      // outline never covers a letter.
      if (near && !on(x, y)) c.put(x0 - size + x, y0 - size + y, Rgb{22, 14, 18});
    }
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      if (!on(x, y)) continue;
      // 0 at the top of the letter cells and just under 1 at their bottom row, for the
      // top-to-bottom gradient.
      const double t = double(y - size) / h;
      Rgb col = mix(s.top, s.bottom, t);
      const int cx = (x - size) % size, cy = (y - size) % size;
      // Bevels only at size 6 and up: top edges light, bottom and right edges dark, left edges a
      // half-way blend. Smaller letters keep the plain gradient.
      if (size >= 6) {
        if (!on(x, y - 1) || (cy == 0 && !on(x, y - size)))
          col = s.edge_light;
        else if (!on(x, y + 1) || !on(x + 1, y))
          col = s.edge_dark;
        else if (!on(x - 1, y))
          col = mix(col, s.edge_light, 0.5);
      }
      (void)cx;
      c.put(x0 - size + x, y0 - size + y, col);
    }
}

void centered(Canvas& c, const std::string& text, int y, int size, const Style& s) {
  // Integer halving puts an odd leftover pixel on the right; 'VICTORY' at size 8 starts at (400 -
  // 328) / 2 = 36.
  letters(c, text, (kWidth - text_width(text, size)) / 2, y, size, s);
}

// A plate with cut corners, a bevelled gold frame and a shaded field.
void plate(Canvas& c, Rgb field_top, Rgb field_bottom) {
  const Rgb outline{20, 14, 16}, gold{226, 176, 64}, gold_light{255, 236, 150},
      gold_dark{136, 92, 30};
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Distances to the nearest side and to the nearest top or bottom; a sum under 8 cuts a
      // 45-degree corner.
      const int dx = std::min(x, kWidth - 1 - x), dy = std::min(y, kHeight - 1 - y);
      if (dx + dy < 8) continue;  // cut corners stay clear
      const int d = std::min(dx, dy), diag = dx + dy - 8;
      // The distance to the nearest border, straight or along the cut diagonal, so the frame's
      // bands follow the corners too.
      const int edge = std::min(d, diag);
      Rgb col;
      // Bands by that distance: outline at 0 and 1, highlight at 2, shaded gold 3 to 7, inner
      // outline 8 and 9, a dark line at 10, then the field.
      if (edge < 2)
        col = outline;
      else if (edge < 3)
        col = (x < kWidth / 2 && y < kHeight / 2) || dy == d ? gold_light : gold;
      else if (edge < 8)
        col = mix(gold, gold_dark, (edge - 3) / 5.0);
      else if (edge < 10)
        col = outline;
      else if (edge < 11)
        col = gold_dark;
      else
        col = mix(field_top, field_bottom, double(y) / kHeight);
      c.put(x, y, col);
    }
  // Rivets in the frame's corners.
  for (int cx : {18, kWidth - 19})
    for (int cy : {18, kHeight - 19})
      for (int y = -3; y <= 3; ++y)
        for (int x = -3; x <= 3; ++x)
          if (x * x + y * y <= 9)
            c.put(cx + x, cy + y, x + y < -1 ? gold_light : (x + y > 1 ? gold_dark : gold));
}

// A diamond ornament with a highlight.
void gem(Canvas& c, int cx, int cy, int r, Rgb light, Rgb dark) {
  for (int y = -r - 2; y <= r + 2; ++y)
    for (int x = -r - 2; x <= r + 2; ++x) {
      // Manhattan distance makes a diamond; its outer two steps are the outline, and the
      // upper-left half (x + y < 0) is the light face.
      const int d = std::abs(x) + std::abs(y);
      if (d > r + 2) continue;
      c.put(cx + x, cy + y, d > r ? Rgb{20, 14, 16} : (x + y < 0 ? light : dark));
    }
}

void banner(Canvas& sheet, int x, int y, bool won) {
  Canvas c(kWidth, kHeight);
  if (won) {
    plate(c, {30, 52, 120}, {12, 20, 58});
    const Style title{{255, 244, 160}, {236, 140, 30}, {255, 252, 220}, {150, 78, 16}, {8, 12, 30}};
    const Style sub{{226, 236, 255}, {160, 190, 240}, {255, 255, 255}, {90, 110, 160}, {8, 12, 30}};
    // Title on rows 26 to 81 (7 * 8 tall), subtitle on rows 106 to 126, both inside the 154-row
    // plate.
    centered(c, "VICTORY", 26, 8, title);
    centered(c, "THE REALM IS SAVED", 106, 3, sub);
    // x 21 and 378 mirror each other about the plate's middle.
    gem(c, 21, 54, 5, {140, 230, 255}, {40, 120, 200});
    gem(c, kWidth - 22, 54, 5, {140, 230, 255}, {40, 120, 200});
  } else {
    plate(c, {96, 14, 20}, {30, 6, 10});
    const Style title{{255, 120, 100}, {150, 16, 20}, {255, 200, 180}, {70, 8, 10}, {12, 4, 6}};
    const Style sub{{236, 220, 210}, {190, 160, 150}, {255, 245, 240}, {110, 80, 76}, {12, 4, 6}};
    centered(c, "DEFEAT", 26, 8, title);
    centered(c, "THE BATTLE IS LOST", 106, 3, sub);
    gem(c, 21, 54, 5, {120, 120, 130}, {50, 48, 60});
    gem(c, kWidth - 22, 54, 5, {120, 120, 130}, {50, 48, 60});
  }
  sheet.stamp(c, x, y);
}

}  // namespace

void draw_victory(Canvas& sheet, int x, int y) { banner(sheet, x, y, true); }
void draw_defeat(Canvas& sheet, int x, int y) { banner(sheet, x, y, false); }

}  // namespace pictures
