/*
 * Paints a titled sheet into a fresh one-frame sprite: nested fills give a dark edge, a two-pixel
 * gold rule and a second dark line, with the gradient inside.
 */
#include "game/feedback/sheet.h"

#include "engine/ddraw.h"
#include "game/feedback/look.h"
#include "game/feedback/text_art.h"

namespace feedback {

bool Make_Sheet(BOB_TYP* bob, int left, int top, int width, int height, const char* title,
                int title_x, int title_y) {
  if (!Create_BOB(bob, left, top, width, height, 1, BOB_VISIBLE, DDSCAPS_SYSTEMMEMORY, 0, 16))
    return false;
  plat::Surface* s = bob->frames[0];
  look::fill(s, 0, 0, width, height, look::kEdgeDark);
  look::fill(s, 1, 1, width - 1, height - 1, look::kGold);
  look::fill(s, 3, 3, width - 3, height - 3, look::kEdgeDark);
  look::gradient(s, 4, 4, width - 4, height - 4, look::kPanelTop, look::kPanelBottom);
  TextArt art;
  if (Render_Text_Art(&art, title, look::kGold, look::kInk)) {
    // The title is drawn at twice its size, so centring uses twice its width; a title that cannot
    // be rendered leaves the sheet untitled.
    Draw_Text_Art(art, title_x == kCentred ? (width - art.width * 2) / 2 : title_x, title_y, 2, s);
    Destroy_BOB(&art.bob);
  }
  return true;
}

}  // namespace feedback
