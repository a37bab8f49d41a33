/*
 * Paints the help sheet and the aids-off notice once each, through look::painted, into sprites of
 * their own, then draws a copy of the kept sprite onto the back buffer whenever it is shown. The
 * sheet is centred on the battlefield, and its kLines are laid out in order: key lines in two
 * columns, prose at the margin, and an empty text leaving a gap. Draw_Help_Hint writes its two
 * lines straight onto the back buffer on each call.
 */
#include "game/feedback/help.h"

#include "engine/bob.h"
#include "engine/ddraw.h"
#include "engine/text.h"
#include "game/feedback/look.h"
#include "game/feedback/panel_frames.h"
#include "game/feedback/sheet.h"
#include "game/feedback/text_art.h"

namespace feedback {
namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 426;
// The sheet is centred: kLeft is (kBattlefieldWidth - 560) / 2, and kTop follows the same rule.
constexpr int kLeft = (kBattlefieldWidth - kWidth) / 2;
constexpr int kTop = (kBattlefieldHeight - kHeight) / 2;
constexpr int kMargin = 24;
constexpr int kKeyColumn = 130;  // where the explanations start
constexpr int kLine = 15;        // as the game spaces its panel lines

struct Line {
  const char* key;  // null: a line of prose
  const char* text;
  COLORREF color;
};

// The help, line by line; an empty text leaves a gap.
const Line kLines[] = {
    {nullptr, "The battle", look::kGold},
    {nullptr, "Your three heroes face Morgen and his five soldiers: fell them all", look::kWhite},
    {nullptr, "to win; the battle is lost when all heroes fall. Each turn every hero",
     look::kWhite},
    {nullptr, "may move, then attack a unit next to it or defend; then the enemies", look::kWhite},
    {nullptr, "move and strike. Forests and hills shelter; water exposes.", look::kWhite},
    {nullptr, "", 0},
    {nullptr, "Keys", look::kGold},
    {"Arrow keys", "move the map cursor, or choose in the order menu", look::kWhite},
    {"Enter", "select a hero, give the order, pick the tile", look::kWhite},
    {"Space", "put the cursor on the next hero still to act", look::kWhite},
    {"M", "the whole battlefield; click a place to go there", look::kWhite},
    {"D", "shade the tiles the enemies can strike next", look::kWhite},
    {"Tab", "hide or show the battle aids (not this help)", look::kWhite},
    {"F1", "open or close this help, with the aids on or off", look::kWhite},
    {"F2", "settings, kept in ~/.config/thalryn/settings", look::kWhite},
    {"F11", "full screen and back", look::kWhite},
    {"Escape", "leave the game", look::kWhite},
    {"Mouse", "point to move the cursor; a click is Enter", look::kWhite},
    {nullptr, "", 0},
    {nullptr, "The aids that Tab hides: hit-point bars, darker heroes that have", look::kMuted},
    {nullptr, "acted, the enemy phase followed, blows, level-ups, forecasts, a", look::kMuted},
    {nullptr, "move's range and way, the map, danger and the panels' numbers.", look::kMuted},
};

// There are 22 lines at 15 px each from y 52, so the text ends at 382, below the closing line at
// 398. A 23rd line still fits (397); a 24th fails the assert at compile time.
constexpr int kFirstLineY = 52, kCloseY = kHeight - 28;
static_assert(kFirstLineY + static_cast<int>(sizeof kLines / sizeof kLines[0]) * kLine <= kCloseY,
              "the help's lines run into its closing line");

// The sheet is painted at the first Draw_Help and kept for the rest of the run.
look::Painting panel;

bool paint(BOB_TYP* bob) {
  // If Make_Sheet fails, paint returns false, and painted destroys the sprite and never tries
  // again.
  if (!Make_Sheet(bob, kLeft, kTop, kWidth, kHeight, "How to play", kCentred, 14)) return false;
  plat::Surface* s = bob->frames[0];
  int y = kFirstLineY;
  for (const Line& line : kLines) {
    if (line.key) {
      Draw_Text_GDI(line.key, kMargin, y, look::kGold, s);
      Draw_Text_GDI(line.text, kKeyColumn, y, line.color, s);
    } else if (line.text[0]) {
      Draw_Text_GDI(line.text, kMargin, y, line.color, s);
    }
    y += kLine;
  }
  Draw_Text_GDI("Press any key to close.", kMargin, kCloseY, look::kMuted, s);
  return true;
}

}  // namespace

void Draw_Help() {
  const BOB_TYP* picture = look::painted(panel, paint);
  if (!picture) return;
  // Draw_BOB16 takes a modifiable record, so drawing a copy leaves the kept sprite as it was
  // painted.
  BOB_TYP shown = *picture;
  Draw_BOB16(&shown, lpddsback);
}

void Draw_Off_Notice() {
  // The notice has its own Painting, painted at the first call.
  static look::Painting plate;
  const BOB_TYP* picture = look::painted(plate, [](BOB_TYP* bob) {
    const char* text = "Battle aids off.   Tab: on again   F1: help";
    // The plate is the text's width plus 12 px on each side. It is centred across the battlefield,
    // 8 px from the top.
    const int w = Text_Width(text) + 24, h = 24;
    if (!Create_BOB(bob, (kBattlefieldWidth - w) / 2, 8, w, h, 1, BOB_VISIBLE, DDSCAPS_SYSTEMMEMORY,
                    0, 16))
      return false;
    plat::Surface* s = bob->frames[0];
    look::fill(s, 0, 0, w, h, look::kGold);
    // The panel colour is filled 1 px inside the gold fill, which leaves a one-pixel gold border.
    look::fill(s, 1, 1, w - 1, h - 1, look::kPanelTop);
    Draw_Text_GDI(text, 12, 4, look::kWhite, s);
    return true;
  });
  if (!picture) return;
  BOB_TYP shown = *picture;
  Draw_BOB16(&shown, lpddsback);
}

void Draw_Help_Hint(const GameView& game) {
  // Bright in the first turn, quiet after, yet always there.
  Draw_Text_GDI("D: danger", kHintX, kHintY - 20, look::kMuted, lpddsback);
  // Only turn 1 shows the help hint in gold.
  Draw_Text_GDI("F1: help", kHintX, kHintY, game.turn == 1 ? look::kGold : look::kMuted, lpddsback);
}

}  // namespace feedback
