/*
 * A 32 by 32 grid of letters on which sprites are built. The drawing calls write through set,
 * which drops cells off the grid, while at reads them as clear; sink and shift move what is drawn,
 * outline adds a 'K' ring once the shapes are done, and render paints each letter as a 2 x 2 block
 * from the palette.
 */
#include "tools/pictures_grid.h"

#include <cstdlib>

namespace pictures {

char Grid::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= kSize || y >= kSize) return '.';
  return rows[y][x];
}

void Grid::set(int x, int y, char c) {
  if (x < 0 || y < 0 || x >= kSize || y >= kSize) return;
  rows[y][x] = c;
}

void Grid::overlay(const std::vector<std::string>& art, int x, int y) {
  for (size_t j = 0; j < art.size(); ++j)
    for (size_t i = 0; i < art[j].size(); ++i)
      if (art[j][i] != '.') set(x + int(i), y + int(j), art[j][i]);
}

void Grid::rect(int x, int y, int w, int h, char c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) set(i, j, c);
}

// Bresenham's line for every direction: err balances dx against the negative dy, stepping x, y or
// both, so each cell from start to end is set once, endpoints included.
void Grid::line(int x0, int y0, int x1, int y1, char c) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void Grid::sink(int first, int last) {
  // Rows are indexed directly, so first and last must lie within the grid.
  for (int y = last; y > first; --y) rows[y] = rows[y - 1];
  rows[first] = std::string(kSize, '.');
}

void Grid::shift(int dx) {
  for (std::string& row : rows) {
    std::string moved(kSize, '.');
    for (int x = 0; x < kSize; ++x)
      if (x + dx >= 0 && x + dx < kSize) moved[x + dx] = row[x];
    row = moved;
  }
}

void Grid::outline() {
  // Tests run against a copy, so new 'K' cells never count as solid and the ring stays one cell
  // thick; existing 'K' cells are not solid either.
  const std::vector<std::string> before = rows;
  auto solid = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= kSize || y >= kSize) return false;
    return before[y][x] != '.' && before[y][x] != 'K';
  };
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (before[y][x] == '.' &&
          (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)))
        rows[y][x] = 'K';
}

void render(Canvas& canvas, const Grid& grid, const Palette& palette, int x, int y) {
  for (int j = 0; j < Grid::kSize; ++j)
    for (int i = 0; i < Grid::kSize; ++i) {
      const char c = grid.at(i, j);
      if (c == '.') continue;
      auto found = palette.find(c);
      // A letter missing from the palette shows as magenta.
      const Rgb color = found != palette.end() ? found->second : Rgb{255, 0, 255};
      canvas.fill(x + 2 * i, y + 2 * j, 2, 2, opaque(color));
    }
}

}  // namespace pictures
