#include "game/feedback/help.h"

#include "engine/bob.h"
#include "engine/ddraw.h"
#include "engine/text.h"
#include "game/feedback/look.h"
#include "game/feedback/panel_frames.h"
#include "game/feedback/text_art.h"

namespace feedback {
namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 426;
constexpr int kLeft = (kBattlefieldWidth - kWidth) / 2;
constexpr int kTop = (kBattlefieldHeight - kHeight) / 2;
constexpr int kMargin = 24;
constexpr int kKeyColumn = 130;  // where the explanations start
constexpr int kLine = 17;

struct Line {
  const char* key;  // null: a line of prose
  const char* text;
  COLORREF color;
};

// The help, line by line; an empty text leaves a gap.
const Line kLines[] = {
    {nullptr, "The battle", look::kGold},
    {nullptr, "Your three heroes face Morgen and his five soldiers. Win by", look::kWhite},
    {nullptr, "felling every enemy; the battle is lost when all heroes fall.", look::kWhite},
    {nullptr, "Each turn every hero may move, then attack a unit next to it", look::kWhite},
    {nullptr, "or defend. When all have acted, the enemies move and strike.", look::kWhite},
    {nullptr, "Forests and hills shelter a defender; water leaves it exposed.", look::kWhite},
    {nullptr, "", 0},
    {nullptr, "Keys", look::kGold},
    {"Arrow keys", "move the map cursor, or choose in the order menu", look::kWhite},
    {"Enter", "select a hero, give the order, pick the tile", look::kWhite},
    {"Space", "put the cursor on the next hero still to act", look::kWhite},
    {"Tab", "hide or show these battle aids", look::kWhite},
    {"F1", "open or close this help", look::kWhite},
    {"F2", "settings, kept in ~/.config/thalryn/settings", look::kWhite},
    {"F11", "full screen and back", look::kWhite},
    {"Escape", "leave the game", look::kWhite},
    {"Mouse", "point to move the cursor; a click is Enter", look::kWhite},
    {nullptr, "", 0},
    {nullptr, "Bars under the units show their hit points; darker heroes", look::kMuted},
    {nullptr, "have acted this turn. Aim an attack to see what it can do.", look::kMuted},
};

look::Painting panel;

bool paint(BOB_TYP* bob) {
  if (!Create_BOB(bob, kLeft, kTop, kWidth, kHeight, 1, BOB_VISIBLE, DDSCAPS_SYSTEMMEMORY, 0, 16))
    return false;
  plat::Surface* s = bob->frames[0];
  look::fill(s, 0, 0, kWidth, kHeight, look::kEdgeDark);
  look::fill(s, 1, 1, kWidth - 1, kHeight - 1, look::kGold);
  look::fill(s, 3, 3, kWidth - 3, kHeight - 3, look::kEdgeDark);
  look::gradient(s, 4, 4, kWidth - 4, kHeight - 4, look::kPanelTop, look::kPanelBottom);
  TextArt title;
  if (Render_Text_Art(&title, "How to play", look::kGold, look::kInk)) {
    Draw_Text_Art(title, (kWidth - title.width * 2) / 2, 14, 2, s);
    Destroy_BOB(&title.bob);
  }
  int y = 58;
  for (const Line& line : kLines) {
    if (line.key) {
      Draw_Text_GDI(line.key, kMargin, y, look::kGold, s);
      Draw_Text_GDI(line.text, kKeyColumn, y, line.color, s);
    } else if (line.text[0]) {
      Draw_Text_GDI(line.text, kMargin, y, line.color, s);
    }
    y += kLine;
  }
  Draw_Text_GDI("Press any key to close.", kMargin, kHeight - 28, look::kMuted, s);
  return true;
}

}  // namespace

void Draw_Help() {
  const BOB_TYP* picture = look::painted(panel, paint);
  if (!picture) return;
  BOB_TYP shown = *picture;
  Draw_BOB16(&shown, lpddsback);
}

void Draw_Help_Hint(const GameView& game) {
  if (game.turn == 1) Draw_Text_GDI("F1: help", kHintX, kHintY, look::kGold, lpddsback);
}

}  // namespace feedback
