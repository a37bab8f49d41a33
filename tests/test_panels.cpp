/*
 * Renders a frame and compares the panel area of the back buffer, rows 448 to 599, pixel for pixel
 * against a separate 800 by 600 16-bit surface. That surface is drawn with the same text and
 * sprite routines. Each test sets battle state (a unit's records, the cursor tile, the turn or the
 * order mode) and lists the text lines it expects. expect_panels adds the four menu entries, draws
 * the terrain picture and every line onto the cleared surface, and stops at the first pixel that
 * differs.
 */
#include "battle_harness.h"
#include "engine/bob.h"
#include "engine/text.h"
#include "game/sprites.h"

using namespace harness;

namespace {

// COLORREF keeps red in the low byte, so 255 is pure red and 0xFFFFFF is white.
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kRed = 255;

// One expected text line: its string, pixel position and colour.
struct Line {
  const char* text;
  int x, y;
  COLORREF color;
};

class PanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layer_at_start = false;  // the game's own picture
    new_battle();
    // The reference surface matches the screen's 800 by 600 size and 16-bit depth; TearDown
    // releases it.
    expected = plat::create_surface(800, 600, 16);
  }
  void TearDown() override { plat::release_surface(expected); }

  // The lower part of the screen (y 448 on) must be exactly these lines, the
  // terrain picture of the digit (if any) and the order menu.
  void expect_panels(std::vector<Line> lines, int terrain_digit, int order, const char* what) {
    // The menu entries sit at x 375, and the 50-pixel step from Defend to Quit leaves one row
    // empty.
    static const Line menu[] = {{"Move", 375, 460, 0},
                                {"Attack", 375, 485, 0},
                                {"Defend", 375, 510, 0},
                                {"Quit", 375, 560, 0}};
    for (int i = 0; i < 4; ++i) {
      Line l = menu[i];
      // The selected order is red and the rest are white; order -1 leaves all four white.
      l.color = order == i ? kRed : kWhite;
      lines.push_back(l);
    }
    // The game draws its frame first; the reference is then cleared to 0 and drawn from scratch.
    frame();
    plat::fill(expected, nullptr, 0);
    if (terrain_digit >= 0) {
      // The terrain digit picks the frame of the textures sprite, drawn at (450, 478).
      textures.curr_frame = terrain_digit;
      textures.x = 450;
      textures.y = 478;
      Draw_BOB16(&textures, expected);
    }
    for (const Line& l : lines) Draw_Text_GDI(l.text, l.x, l.y, l.color, expected);
    for (int y = 448; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        // Rows are pitch bytes apart, so each row is found in bytes and then read as 16-bit
        // pixels.
        uint16_t want =
            reinterpret_cast<const uint16_t*>(expected->memory + y * expected->pitch)[x];
        ASSERT_EQ(want, back_pixel(x, y)) << what << " at " << x << "," << y;
      }
  }

  plat::Surface* expected = nullptr;
};

TEST_F(PanelsTest, AHeroOnPlains) {
  Zuroruinfo.experience = 42;
  // The cursor is on Zuroru's tile, plains, which is terrain digit 4.
  curserindex_x = 2, curserindex_y = 2;
  expect_panels({{"Zuroru", 25, 453, kWhite},
                 {"Levels:  Fighter:  1", 25, 468, kWhite},
                 {"Hit Points:  [100] / [100]", 25, 493, kWhite},
                 {"Attack:  [10]", 25, 508, kWhite},
                 {"Defense:  [10]     +[0] Defend bonus", 25, 523, kWhite},
                 {"Movement:  [4]", 25, 538, kWhite},
                 {"Experence:  [42] / [100]", 25, 553, kWhite},
                 {"Plains", 450, 463, kWhite},
                 {"Normal Movement", 525, 478, kWhite},
                 {"+0 Defense Bonus", 525, 518, kWhite},
                 {"Turn:  1", 725, 453, kWhite}},
                4, -1, "Zuroru");
}

TEST_F(PanelsTest, TheBossWithValuesAsTheyAre) {
  place(4, 1, 1);         // onto Forrest
  Boss.hit_points = 230;  // above its maximum after a negative blow
  Boss.defend_bonus = 10;
  turn = 7;
  // Unlike the hero's panel, the boss's panel and the soldier's panel have no experience line.
  expect_panels({{"Morgen", 25, 453, kWhite},
                 {"Levels:  Fighter:  5", 25, 468, kWhite},
                 {"Hit Points:  [230] / [200]", 25, 493, kWhite},
                 {"Attack:  [21]", 25, 508, kWhite},
                 {"Defense:  [19]     +[10] Defend bonus", 25, 523, kWhite},
                 {"Movement:  [5]", 25, 538, kWhite},
                 {"Forrest", 450, 463, kWhite},
                 {"Modarate Movement Penalty", 525, 478, kWhite},
                 {"+10 Defense Bonus", 525, 518, kWhite},
                 {"Turn:  7", 725, 453, kWhite}},
                5, -1, "boss");
}

TEST_F(PanelsTest, ASoldierIsNamedBySlotNotRecord) {
  place(9, 1, 1);
  // The record's name is overwritten, yet the panel still reads Soldier, because the label follows
  // the slot.
  std::snprintf(Minion5.name, sizeof Minion5.name, "Bogus");
  expect_panels({{"Soldier", 25, 453, kWhite},
                 {"Levels:  Fighter:  2", 25, 468, kWhite},
                 {"Hit Points:  [125] / [125]", 25, 493, kWhite},
                 {"Attack:  [15]", 25, 508, kWhite},
                 {"Defense:  [10]     +[0] Defend bonus", 25, 523, kWhite},
                 {"Movement:  [4]", 25, 538, kWhite},
                 {"Forrest", 450, 463, kWhite},
                 {"Modarate Movement Penalty", 525, 478, kWhite},
                 {"+10 Defense Bonus", 525, 518, kWhite},
                 {"Turn:  1", 725, 453, kWhite}},
                5, -1, "soldier");
}

TEST_F(PanelsTest, EmptyTilesShowOnlyTerrainMenuAndTurn) {
  struct Case {
    int col, row, digit;
    std::vector<Line> terrain;
  } cases[] = {
      {1,
       1,
       5,
       {{"Forrest", 450, 463, kWhite},
        {"Modarate Movement Penalty", 525, 478, kWhite},
        {"+10 Defense Bonus", 525, 518, kWhite}}},
      {5,
       3,
       3,
       {{"Water", 450, 463, kWhite},
        {"High Movement Penalty", 525, 478, kWhite},
        {"-10 Defense Bonus", 525, 518, kWhite}}},
      {13,
       4,
       7,
       {{"Hills", 450, 463, kWhite},
        {"High Movement Penalty", 525, 478, kWhite},
        {"+20 Defense Bonus", 525, 518, kWhite}}},
      {7,
       3,
       2,
       {{"Grassland", 450, 463, kWhite},
        {"Normal Movement", 525, 478, kWhite},
        {"+0 Defense Bonus", 525, 518, kWhite}}},
      {21, 6, 6, {{"Mountains", 450, 463, kWhite}, {"Impassable", 525, 478, kWhite}}},
  };
  // The mountains case has no defense-bonus line, only Impassable.
  for (const Case& c : cases) {
    new_battle();
    // Confirms the tile still has the expected terrain before its panel is checked.
    ASSERT_EQ(c.digit, Terrain_At(c.col, c.row));
    curserindex_x = c.col, curserindex_y = c.row;
    std::vector<Line> lines = c.terrain;
    lines.push_back({"Turn:  1", 725, 453, kWhite});
    expect_panels(lines, c.digit, -1, terrain_table[c.digit].name);
  }
}

TEST_F(PanelsTest, MenuColoursFollowTheMode) {
  std::vector<Line> empty_tile = {{"Forrest", 450, 463, kWhite},
                                  {"Modarate Movement Penalty", 525, 478, kWhite},
                                  {"+10 Defense Bonus", 525, 518, kWhite},
                                  {"Turn:  1", 725, 453, kWhite}};
  for (int order : {0, 1, 2, 3}) {
    new_battle();
    orderposition = order;
    // With cursor mode off the menu is active, and its colour follows orderposition.
    curserflag = false;
    expect_panels(empty_tile, 5, order, "menu");
  }
  // Aiming an attack keeps Attack red while the cursor roams.
  new_battle();
  orderposition = 1;
  // attackflag marks that a target is being chosen, and Attack, entry 1, stays red.
  attackflag = true;
  expect_panels(empty_tile, 5, 1, "attack-target");
}

}  // namespace
