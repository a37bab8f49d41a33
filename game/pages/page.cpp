#include "game/pages/page.h"

#include "engine/ddraw.h"
#include "engine/lines.h"
#include "game/game_types.h"

namespace pages {
namespace {

constexpr COLORREF mix(COLORREF a, COLORREF b, int t) {
  auto channel = [](COLORREF c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
  auto part = [&](int shift) {
    return channel(a, shift) + (channel(b, shift) - channel(a, shift)) * t / 256;
  };
  return rgb(part(0), part(8), part(16));
}

// Where text is measured: one line of the widest text a page shows.
constexpr int kMeasureWidth = kScreenWidth;
constexpr int kMeasureHeight = 24;

}  // namespace

uint16_t pixel(COLORREF color) {
  // Before the display has started there is no layout yet: the usual one.
  USHORT (*pack)(int, int, int) = RGB16Bit ? RGB16Bit : RGB16Bit565;
  return pack(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

void fill(plat::Surface* s, int left, int top, int right, int bottom, COLORREF color) {
  Draw_Rectangle(left, top, right, bottom, pixel(color), s);
}

void gradient(plat::Surface* s, int left, int top, int right, int bottom, COLORREF from,
              COLORREF to) {
  if (bottom <= top) return;
  for (int y = top; y < bottom; ++y)
    fill(s, left, y, right, y + 1, mix(from, to, (y - top) * 256 / (bottom - top)));
}

void panel(plat::Surface* s, int width, int height) {
  fill(s, 0, 0, width, height, kInk);
  fill(s, 1, 1, width - 1, height - 1, kGold);
  fill(s, 3, 3, width - 3, height - 3, kInk);
  gradient(s, 4, 4, width - 4, height - 4, kPanelTop, kPanelBottom);
}

void choice_row(plat::Surface* s, int left, int top, int right, int bottom, bool chosen) {
  if (!chosen) return;
  fill(s, left, top, right, bottom, kGold);
  gradient(s, left + 2, top + 2, right - 2, bottom - 2, kChosenTop, kChosenBottom);
}

namespace {

// One line of text alone on a sprite of its own, made on first use: null
// when it cannot be made.
BOB_TYP* text_alone(const char* text, COLORREF color) {
  static BOB_TYP scratch{};
  if (!scratch.frames[0] && !Create_BOB(&scratch, 0, 0, kMeasureWidth, kMeasureHeight, 1,
                                        BOB_VISIBLE, DDSCAPS_SYSTEMMEMORY, 0, 16)) {
    Destroy_BOB(&scratch);
    return nullptr;
  }
  DDraw_Fill_Surface(scratch.frames[0], 0, nullptr);
  Draw_Text_GDI(text, 0, 0, color, scratch.frames[0]);
  return &scratch;
}

}  // namespace

void big_text(plat::Surface* dest, const char* text, int centre_x, int y, COLORREF color) {
  const int width = text_width(text);
  BOB_TYP* alone = width > 0 ? text_alone(text, color) : nullptr;
  if (!alone) return;
  BOB_TYP shown = *alone;
  shown.width = width;
  shown.x = static_cast<float>(centre_x - width);
  shown.y = static_cast<float>(y);
  Draw_Scaled_BOB16(&shown, width * 2, kMeasureHeight * 2, dest);
}

int text_width(const char* text) {
  BOB_TYP* alone = text_alone(text, kWhite);
  if (!alone) return 0;
  plat::Surface* s = alone->frames[0];
  int pitch = 0, width = 0;
  const UCHAR* memory = DDraw_Lock_Surface(s, &pitch);
  if (!memory) return 0;
  for (int y = 0; y < s->height; ++y) {
    const auto* row = reinterpret_cast<const uint16_t*>(memory + y * pitch);
    for (int x = width; x < s->width; ++x)
      if (row[x]) width = x + 1;
  }
  DDraw_Unlock_Surface(s);
  return width;
}

void dim(plat::Surface* s) {
  int pitch = 0;
  UCHAR* memory = DDraw_Lock_Surface(s, &pitch);
  if (!memory) return;
  // Each channel shifted down one bit, whichever of the two layouts: the
  // mask drops the bit that would fall into the next channel.
  const uint16_t keep = dd_pixel_format == 15 ? 0x3DEF : 0x7BEF;
  for (int y = 0; y < s->height; ++y) {
    auto* row = reinterpret_cast<uint16_t*>(memory + y * pitch);
    for (int x = 0; x < s->width; ++x) row[x] = static_cast<uint16_t>((row[x] >> 1) & keep);
  }
  DDraw_Unlock_Surface(s);
}

void draw_at(const BOB_TYP& bob, int x, int y) {
  if (!bob.frames[0] || !lpddsback) return;
  // A plain copy: a keyed one tests every pixel and costs several times more.
  plat::Rect to{x, y, x + bob.width, y + bob.height};
  plat::Rect from{0, 0, bob.width, bob.height};
  plat::blit(lpddsback, &to, bob.frames[0], &from, false);
}

}  // namespace pages
