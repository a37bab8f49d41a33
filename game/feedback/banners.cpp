/*
 * Paints each banner into a sprite held in arts: a shaded band with edge stripes and its text
 * scaled and centred. It then draws a copy of that sprite at a position set by the banner's age.
 */
#include "game/feedback/banners.h"

#include "engine/bob.h"
#include "engine/ddraw.h"
#include "game/feedback/look.h"
#include "game/feedback/text_art.h"
#include "game/game_types.h"

namespace feedback {
namespace {

constexpr int kWidth = 440;
constexpr int kHeight = 60;
constexpr int kTop = 194;  // across the middle of the battlefield
constexpr int kSlide = 160;

const char* const kTexts[kBanners] = {"Enemy phase", "Your turn", "The enemies hold their ground"};
const COLORREF kEdges[kBanners] = {look::kDamage, look::kGold, look::kMuted};
const int kTextScales[kBanners] = {3, 3, 2};

look::Painting arts[kBanners];

bool paint(Banner banner, BOB_TYP* bob) {
  if (!Create_BOB(bob, 0, kTop, kWidth, kHeight, 1, BOB_VISIBLE, DDSCAPS_SYSTEMMEMORY, 0, 16))
    return false;
  plat::Surface* s = bob->frames[0];
  for (int y = 0; y < kHeight; ++y) {
    // Darkest in the middle, so the letters stand out.
    const int from_middle = y < kHeight / 2 ? kHeight / 2 - y : y - kHeight / 2;
    // The weight is 0 on the middle row and 256 on the top row (30 * 256 / 60 * 2); the bottom
    // row, 29 from the middle, gets 246.
    look::fill(s, 0, y, kWidth, y + 1,
               look::mix(look::kEdgeDark, look::kPanelTop, from_middle * 256 / kHeight * 2));
  }
  const COLORREF edge = kEdges[banner];
  look::fill(s, 0, 3, kWidth, 5, edge);
  look::fill(s, 0, kHeight - 5, kWidth, kHeight - 3, edge);
  TextArt text;
  if (!Render_Text_Art(&text, kTexts[banner], look::kWhite, look::kInk)) return false;
  const int scale = kTextScales[banner];
  // Centred: text 100 wide at scale 3 starts at (440 - 300) / 2 = 70.
  Draw_Text_Art(text, (kWidth - text.width * scale) / 2, (kHeight - text.height * scale) / 2, scale,
                s);
  Destroy_BOB(&text.bob);
  return true;
}

}  // namespace

void Draw_Banner(Banner banner, int age, int length) {
  const BOB_TYP* art =
      look::painted(arts[banner], [banner](BOB_TYP* bob) { return paint(banner, bob); });
  if (!art) return;
  // In from the left, out to the right; the screen's clipper cuts the rest.
  const int rest = (kBattlefieldWidth - kWidth) / 2;
  int x = rest;
  // At age 0, x is -440, wholly left of the view, and it reaches rest at kSlide. In the last
  // kSlide ms, x runs from rest to kBattlefieldWidth; a showing shorter than two slides takes the
  // slide out.
  if (age < kSlide) x = -kWidth + (rest + kWidth) * age / kSlide;
  if (length - age < kSlide)
    x = kBattlefieldWidth - (kBattlefieldWidth - rest) * (length - age) / kSlide;
  // A copy, so the painted sprite keeps its own position.
  BOB_TYP shown = *art;
  shown.x = static_cast<float>(x);
  shown.y = static_cast<float>(kTop);
  Draw_BOB16(&shown, lpddsback);
}

}  // namespace feedback
