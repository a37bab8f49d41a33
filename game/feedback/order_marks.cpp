/*
 * Decides for each of the four orders whether it can be carried out in the current view state.
 * Dim_Impossible_Orders then darkens the label of each order that cannot, directly in the locked
 * back buffer.
 */
#include "game/feedback/order_marks.h"

#include "engine/ddraw.h"
#include "game/feedback/text_art.h"
#include "game/feedback/tint.h"
#include "game/feedback/watch.h"

namespace feedback {
namespace {

constexpr int kLabelHeight = 16;

// Halves every lit pixel of a label: the text stays legible, yet plainly
// out of use.
void dim(int left, int top, int width) {
  // Skips any label that is not wholly on the surface, so the pixel loop never leaves the locked
  // memory.
  if (!lpddsback || left < 0 || top < 0 || left + width > lpddsback->width ||
      top + kLabelHeight > lpddsback->height)
    return;
  int pitch = 0;
  UCHAR* back = DDraw_Lock_Surface(lpddsback, &pitch);
  if (!back) return;
  // Black pixels stay as they are; every other pixel is shifted and masked with the half mask for
  // either the 15-bit or the 16-bit format.
  const uint16_t half = Tint_Masks(dd_pixel_format != 15).half;
  for (int y = top; y < top + kLabelHeight; ++y) {
    auto* row = reinterpret_cast<uint16_t*>(back + y * pitch) + left;
    for (int x = 0; x < width; ++x)
      if (row[x]) row[x] = static_cast<uint16_t>((row[x] >> 1) & half);
  }
  DDraw_Unlock_Surface(lpddsback);
}

}  // namespace

bool Order_Possible(const GameView& game, int entry) {
  if (game.victory || game.defeat) return false;
  // While aiming, only Attack is live; while a move waits for its tile, only Move.
  if (game.aiming) return entry == 1;
  if (game.choosing_move) return entry == 0;
  if (game.menu_entry < 0) return false;  // no hero chosen
  const int hero = Slot_Seen_At(game, game.cursor_column, game.cursor_row);
  if (hero < 1 || hero > 3) return false;
  switch (entry) {
    case 0: return !game.units[hero].unit.has_moved;
    case 1: {
      // Any unit, hero or enemy, on one of the four orthogonal neighbours makes Attack possible.
      static const int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& s : kSteps)
        if (Slot_Seen_At(game, game.cursor_column + s[0], game.cursor_row + s[1])) return true;
      return false;
    }
    default: return true;
  }
}

void Dim_Impossible_Orders(const GameView& game) {
  static int widths[4] = {-1, -1, -1, -1};  // measured once: the labels never change
  for (int entry = 0; entry < 4; ++entry) {
    if (Order_Possible(game, entry)) continue;
    const OrderLabel label = View_Order_Label(entry);
    // The width is the text's measured width plus two pixels, kept per entry.
    if (widths[entry] < 0) widths[entry] = Text_Width(label.text) + 2;
    dim(label.x, label.y, widths[entry]);
  }
}

}  // namespace feedback
