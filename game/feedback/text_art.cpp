/*
 * Renders text into sprites and measures it by drawing it and scanning for lit pixels.
 * Render_Text_Art reuses the art's sprite once made and clears it. It then stamps the outline
 * colour at the eight offsets around (1, 1) and the text colour at (1, 1), and records the size
 * covered. Draw_Text_Art shows only that covered part, scaled. Text_Width draws into a private
 * scratch surface instead.
 */
#include "game/feedback/text_art.h"

#include <cstdint>

#include "engine/ddraw.h"
#include "game/feedback/look.h"

namespace feedback {
namespace {

constexpr int kArtWidth = 240;
constexpr int kArtHeight = 18;

// The rightmost and lowest pixels that are not black, plus one.
void measure(plat::Surface* s, int* width, int* height) {
  *width = *height = 0;
  int pitch = 0;
  const UCHAR* memory = DDraw_Lock_Surface(s, &pitch);
  if (!memory) return;
  // Any nonzero pixel counts; the height ends at the last row that holds one.
  for (int y = 0; y < s->height; ++y) {
    const auto* row = reinterpret_cast<const uint16_t*>(memory + y * pitch);
    for (int x = 0; x < s->width; ++x)
      if (row[x]) {
        if (x + 1 > *width) *width = x + 1;
        *height = y + 1;
      }
  }
  DDraw_Unlock_Surface(s);
}

}  // namespace

int Text_Width(const char* text) {
  // Drawn once into a scratch surface of its own and measured.
  static plat::Surface* scratch =
      DDraw_Create_Surface(kArtWidth * 3, kArtHeight, DDSCAPS_SYSTEMMEMORY, 0);
  if (!scratch || !text) return 0;
  DDraw_Fill_Surface(scratch, 0, nullptr);
  Draw_Text_GDI(text, 0, 0, look::kWhite, scratch);
  int width = 0, height = 0;
  measure(scratch, &width, &height);
  return width;
}

bool Render_Text_Art(TextArt* art, const char* text, COLORREF color, COLORREF outline) {
  art->width = art->height = 0;
  if (!art->bob.frames[0] && !Create_BOB(&art->bob, 0, 0, kArtWidth, kArtHeight, 1, BOB_VISIBLE,
                                         DDSCAPS_SYSTEMMEMORY, 0, 16)) {
    Destroy_BOB(&art->bob);
    return false;
  }
  plat::Surface* s = art->bob.frames[0];
  DDraw_Fill_Surface(s, 0, nullptr);
  static const int kAround[8][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
  for (const auto& at : kAround) Draw_Text_GDI(text, at[0], at[1], outline, s);
  Draw_Text_GDI(text, 1, 1, color, s);
  measure(s, &art->width, &art->height);
  return true;
}

void Draw_Text_Art(const TextArt& art, int x, int y, int scale, plat::Surface* dest) {
  if (art.width <= 0 || art.height <= 0) return;
  // A copy, cut to the text, so the shared record keeps its full size.
  BOB_TYP shown = art.bob;
  shown.x = static_cast<float>(x);
  shown.y = static_cast<float>(y);
  shown.width = art.width;
  shown.height = art.height;
  // At scale 2, text covering 100 by 14 pixels is stretched to 200 by 28.
  if (scale <= 1)
    Draw_BOB16(&shown, dest);
  else
    Draw_Scaled_BOB16(&shown, art.width * scale, art.height * scale, dest);
}

}  // namespace feedback
