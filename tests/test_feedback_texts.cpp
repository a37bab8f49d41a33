// Every text of the aids fits its box: each is drawn with the longest text it
// can hold, alone on a picture of one colour, and nothing of it may show
// outside its box.
#include <functional>
#include <string>

#include "battle_harness.h"
#include "game/feedback/banners.h"
#include "game/feedback/forecast.h"
#include "game/feedback/help.h"
#include "game/feedback/look.h"
#include "game/feedback/notices.h"
#include "game/feedback/overview.h"
#include "game/feedback/panel_frames.h"
#include "game/feedback/panel_notes.h"
#include "game/feedback/tally.h"
#include "game/feedback/text_art.h"

using namespace harness;
using namespace feedback;

namespace {

constexpr uint16_t kBlank = 0x0841;  // a colour no aid draws with

struct Rect {
  int left, top, right, bottom;  // right and bottom exclusive
};

// Pixels that something drew outside the rectangle.
int outside(Rect r) {
  int n = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      if (back_pixel(x, y) != kBlank && (x < r.left || x >= r.right || y < r.top || y >= r.bottom))
        ++n;
  return n;
}

// Pixels of a colour within the rectangle.
int of_colour(COLORREF colour, Rect r) {
  const uint16_t p = look::pixel(colour);
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += back_pixel(x, y) == p;
  return n;
}

Rect inner(PanelBox box) {
  const PanelRect b = Panel_Box(box);
  return {b.left + 1, b.top + 1, b.right - 1, b.bottom - 1};
}

// The battle as the longest texts need it: every unit on the map with
// values of many digits.
GameView longest_battle() {
  GameView game = Look_At_Game();
  for (int slot = 1; slot < kUnitSlots; ++slot) {
    game_unit& u = game.units[slot].unit;
    u.hit_points = u.max_hit_points = 9999;
    u.attack = u.defense = 999;
    u.movement = 99;
    u.defend_bonus = 15;
  }
  return game;
}

class FeedbackTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    new_battle();
    DDraw_Fill_Surface(lpddsback, kBlank, nullptr);
  }
};

TEST_F(FeedbackTexts, TheLevelUpNoticeHoldsFourValuesThatRose) {
  game_unit before = Zuroruinfo, after = Zuroruinfo;
  after.level = 999;  // a level of three digits, three times over
  after.attack += 4, after.defense += 4, after.max_hit_points += 25, after.movement += 1;
  Queue_Level_Up(1, 6, 4, before, after, 0);
  Draw_Level_Notices(Look_At_Game(), 10, false);
  // The notice's face, and its two borders round it.
  Rect face{800, 600, 0, 0};
  const uint16_t panel = look::pixel(look::kPanelTop);
  for (int y = 0; y < 448; ++y)
    for (int x = 0; x < 800; ++x)
      if (back_pixel(x, y) == panel) {
        face = {std::min(face.left, x), std::min(face.top, y), std::max(face.right, x + 1),
                std::max(face.bottom, y + 1)};
      }
  ASSERT_LT(face.left, face.right) << "no notice drawn";
  EXPECT_EQ(0, outside({face.left - 2, face.top - 2, face.right + 2, face.bottom + 2}));
  Clear_Notices();
}

TEST_F(FeedbackTexts, TheBannersHoldTheirWords) {
  for (Banner banner : {kBannerEnemyPhase, kBannerYourTurn, kBannerStill}) {
    DDraw_Fill_Surface(lpddsback, kBlank, nullptr);
    Draw_Banner(banner, 500, 1000);  // standing in the middle
    // Its letters are white; none at its two ends.
    EXPECT_EQ(0, of_colour(look::kWhite, {180, 194, 190, 254}) +
                     of_colour(look::kWhite, {610, 194, 620, 254}))
        << "banner " << banner;
    EXPECT_GT(of_colour(look::kWhite, {180, 194, 620, 254}), 100) << "banner " << banner;
  }
}

TEST_F(FeedbackTexts, TheForecastFitsTheTerrainPanel) {
  GameView game = longest_battle();
  game.aiming = true;
  game.attacker = 1;
  game.attacker_column = 2, game.attacker_row = 2;
  game.units[1].unit.attack = 999;
  for (const auto& at : {std::pair<int, int>{5, 5}, {3, 1}, {2, 3}}) {
    game.cursor_column = at.first, game.cursor_row = at.second;
    game.units[2].column = 2, game.units[2].row = 1;  // Sabra beside him: the warning
    game.units[7].column = 2, game.units[7].row = 3;
    DDraw_Fill_Surface(lpddsback, kBlank, nullptr);
    Draw_Forecast(game);
    EXPECT_EQ(0, outside(inner(kTerrainBox))) << "aimed at " << at.first << "," << at.second;
  }
}

TEST_F(FeedbackTexts, ThePanelNotesFitTheirPanels) {
  GameView game = longest_battle();
  struct Case {
    const char* what;
    int column, row;
    bool moving;
  } cases[] = {
      {"on Morgen", 28, 19, false},
      {"on water, Zuroru moving", 5, 3, true},
      {"out of Zuroru's reach", 9, 12, true},
  };
  for (const Case& c : cases) {
    game.cursor_column = c.column, game.cursor_row = c.row;
    game.choosing_move = c.moving;
    game.mover = 1;
    game.units[1].unit.movement = 4;
    PanelLine lines[kMaxPanelLines];
    const int n = Panel_Note_Lines(game, lines);
    for (int i = 0; i < n; ++i) {
      const PanelLine& l = lines[i];
      PanelBox box = kUnitBox;
      for (PanelBox b : {kUnitBox, kOrderBox, kTerrainBox, kTurnBox}) {
        const PanelRect r = Panel_Box(b);
        if (l.x >= r.left && l.x < r.right && l.y >= r.top && l.y < r.bottom) box = b;
      }
      DDraw_Fill_Surface(lpddsback, kBlank, nullptr);
      Draw_Text_GDI(l.text, l.x, l.y, l.color, lpddsback);
      EXPECT_EQ(0, outside(inner(box))) << c.what << ": " << l.text;
    }
  }
}

TEST_F(FeedbackTexts, TheHintsAndTheMapButtonFitTheTurnPanel) {
  Draw_Help_Hint(Look_At_Game());
  Draw_Map_Button(true);
  EXPECT_EQ(0, outside(inner(kTurnBox)));
}

TEST_F(FeedbackTexts, TheTallyHoldsThreeDigitCountsAndItsKeys) {
  GameView game = longest_battle();
  game.victory = true;
  game.turn = 999;
  for (int i = 0; i < 999; ++i) Tally_Blow_Dealt(99);
  Draw_Tally(game);
  // The tally's face is its panel colour, with its borders round it.
  const uint16_t panel = look::pixel(look::kPanelTop);
  Rect face{800, 600, 0, 0};
  for (int y = 0; y < 448; ++y)
    for (int x = 0; x < 800; ++x)
      if (back_pixel(x, y) == panel)
        face = {std::min(face.left, x), std::min(face.top, y), std::max(face.right, x + 1),
                std::max(face.bottom, y + 1)};
  EXPECT_EQ(0, outside({face.left - 3, face.top - 3, face.right + 3, face.bottom + 3}));
  TallyLine lines[kMaxTallyLines];
  const int n = Tally_Lines(game, lines);
  for (int i = 0; i < n; ++i)
    EXPECT_LE(14 + Text_Width(lines[i].text), face.right - face.left - 8) << lines[i].text;
  Tally_Reset();
}

TEST_F(FeedbackTexts, PaintedBoxesKeepTheirWordsOffTheirEdges) {
  // The help, the overview and the notice that the aids are off are painted
  // whole: their words must stay clear of their frames.
  const struct {
    const char* what;
    std::function<void()> draw;
    Rect edge;  // a strip along the frame's inside where no word may reach
  } cases[] = {
      {"help's right margin", [] { Draw_Help(); }, {656, 12, 676, 432}},
      {"overview's right margin", [] { Draw_Overview(Look_At_Game()); }, {676, 12, 686, 440}},
      {"overview's bottom", [] { Draw_Overview(Look_At_Game()); }, {114, 440, 686, 444}},
  };
  for (const auto& c : cases) {
    DDraw_Fill_Surface(lpddsback, kBlank, nullptr);
    c.draw();
    int words = 0;
    for (COLORREF colour : {look::kWhite, look::kMuted}) words += of_colour(colour, c.edge);
    EXPECT_EQ(0, words) << c.what;
  }
  DDraw_Fill_Surface(lpddsback, kBlank, nullptr);
  Draw_Off_Notice();
  EXPECT_EQ(0,
            of_colour(look::kWhite, {0, 0, 800, 10}) + of_colour(look::kWhite, {0, 30, 800, 60}));
}

}  // namespace
