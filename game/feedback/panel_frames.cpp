#include "game/feedback/panel_frames.h"

#include "engine/ddraw.h"
#include "engine/text.h"
#include "game/feedback/look.h"
#include "game/feedback/underlay.h"
#include "game/game_types.h"

namespace feedback {
namespace {

constexpr int kStripTop = kBattlefieldHeight;
constexpr int kStripHeight = 152;

struct Box {
  int left, top, right, bottom;  // right and bottom exclusive
  int band_bottom;               // heading band from the top to here; 0: none
  const char* heading;
  int heading_x, heading_y;
};

// Around the unit panel (x 25), the order menu (x 375), the terrain panel
// (x 450) and the turn line (x 725); the game's texts sit inside.
const Box kBoxes[] = {
    {8, 451, 356, 596, 470, "UNIT", 318, 453},
    {360, 451, 438, 596, 0, nullptr, 0, 0},
    {442, 451, 716, 596, 480, "TERRAIN", 660, 463},
    {720, 451, 796, 596, 470, nullptr, 0, 0},
};
// "Quit" stands apart from the orders that act on the battle.
constexpr int kQuitRuleY = 546;

plat::Surface* art = nullptr;
bool tried = false;

// The art holds the strip below the battlefield: screen rows from kStripTop.
void fill(int left, int top, int right, int bottom, COLORREF color) {
  look::fill(art, left, top - kStripTop, right, bottom - kStripTop, color);
}

void gradient(int left, int top, int right, int bottom, COLORREF from, COLORREF to) {
  look::gradient(art, left, top - kStripTop, right, bottom - kStripTop, from, to);
}

void draw_box(const Box& b) {
  fill(b.left - 1, b.top - 1, b.right + 1, b.bottom + 1, look::kEdgeDark);
  fill(b.left, b.top, b.right, b.bottom, look::kEdgeLight);
  gradient(b.left + 1, b.top + 1, b.right - 1, b.bottom - 1, look::kPanelTop, look::kPanelBottom);
  if (b.band_bottom) {
    gradient(b.left + 1, b.top + 1, b.right - 1, b.band_bottom, look::kBandTop, look::kBandBottom);
    fill(b.left + 1, b.band_bottom, b.right - 1, b.band_bottom + 1, look::kEdgeDark);
  }
  if (b.heading) Draw_Text_GDI(b.heading, b.heading_x, b.heading_y - kStripTop, look::kMuted, art);
}

plat::Surface* panel_art() {
  if (tried) return art;
  tried = true;
  art = DDraw_Create_Surface(kBattlefieldWidth, kStripHeight, DDSCAPS_SYSTEMMEMORY, 0);
  if (!art) return nullptr;
  gradient(0, kStripTop, kBattlefieldWidth, kStripTop + kStripHeight, look::kDesk,
           look::mix(look::kDesk, look::kEdgeDark, 128));
  fill(0, kStripTop, kBattlefieldWidth, kStripTop + 1, look::kEdgeDark);
  for (const Box& b : kBoxes) draw_box(b);
  const Box& orders = kBoxes[1];
  fill(orders.left + 8, kQuitRuleY, orders.right - 8, kQuitRuleY + 1, look::kEdgeLight);
  return art;
}

}  // namespace

PanelRect Panel_Box(PanelBox box) {
  const Box& b = kBoxes[box];
  return {b.left, b.top, b.right, b.bottom};
}

void Draw_Panel_Frames() {
  plat::Surface* source = panel_art();
  if (!source || !lpddsback || lpddsback->height < kStripTop + kStripHeight ||
      lpddsback->width < kBattlefieldWidth || lpddsback->bpp != 16)
    return;
  int back_pitch = 0, art_pitch = 0;
  UCHAR* back = DDraw_Lock_Surface(lpddsback, &back_pitch);
  UCHAR* from = DDraw_Lock_Surface(source, &art_pitch);
  if (back && from)
    Underlay16(back + kStripTop * back_pitch, back_pitch, from, art_pitch, kBattlefieldWidth,
               kStripHeight);
  if (from) DDraw_Unlock_Surface(source);
  if (back) DDraw_Unlock_Surface(lpddsback);
}

}  // namespace feedback
