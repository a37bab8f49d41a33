// The read-only questions the aids ask the game: the battlefield laid at a
// scroll of their own, and the danger from the movement rule.
#include <cstring>
#include <vector>

#include "battle_harness.h"
#include "game/battlefield.h"
#include "game/sprites.h"
#include "game/view.h"

using namespace harness;

namespace {

std::vector<uint16_t> battlefield_pixels() {
  std::vector<uint16_t> pixels;
  for (int y = 0; y < kBattlefieldHeight; ++y)
    for (int x = 0; x < kBattlefieldWidth; ++x) pixels.push_back(back_pixel(x, y));
  return pixels;
}

TEST(View, LaysTheBattlefieldAtAnyScrollAsTheGameDrawsItThere) {
  new_battle();
  for (int slot = 1; slot < kUnitSlots; ++slot) place(slot, -1, -1);  // the ground alone
  const struct { int x, y; } scrolls[] = {{0, 0}, {640, 320}, {1152, 896}};
  for (const auto& s : scrolls) {
    world_x = s.x, world_y = s.y;
    curser_x = curser_y = 2000;  // the cursor off the picture
    DDraw_Fill_Surface(lpddsback, 0, nullptr);
    Draw_Battlefield();
    const std::vector<uint16_t> game = battlefield_pixels();
    const BOB_TYP textures_before = textures, cursor_before = curser;
    // From another scroll of the game's, at a scroll of its own.
    world_x = world_y = 0;
    DDraw_Fill_Surface(lpddsback, 0xFFFF, nullptr);
    View_Lay_Battlefield(s.x, s.y);
    EXPECT_EQ(game, battlefield_pixels()) << "at " << s.x << "," << s.y;
    EXPECT_EQ(0, std::memcmp(&textures_before, &textures, sizeof textures));
    EXPECT_EQ(0, std::memcmp(&cursor_before, &curser, sizeof curser));
  }
}

TEST(View, DangerLiesNextToEveryTileAnEnemyCanReach) {
  new_battle();
  for (int slot = 1; slot < kUnitSlots; ++slot) place(slot, -1, -1);
  // A soldier with one point on open grass at (6, 11): it reaches its four
  // neighbours and strikes one tile further; a hero beside it blocks a way.
  place(5, 6, 11);
  Minion1.movement = 1;
  place(1, 7, 11);
  bool danger[kMapRows][kMapColumns];
  View_Danger(Look_At_Game(), danger);
  int shaded = 0;
  for (int row = 0; row < kMapRows; ++row)
    for (int col = 0; col < kMapColumns; ++col) {
      const int d = std::abs(col - 6) + std::abs(row - 11);
      // The hero's tile (7, 11) is no way through, so (8, 11) is out of reach.
      const bool expected = d <= 2 && !(col == 8 && row == 11);
      EXPECT_EQ(expected, danger[row][col]) << col << "," << row;
      shaded += danger[row][col];
    }
  EXPECT_EQ(12, shaded);
  // A fallen enemy is no danger.
  place(5, -1, -1);
  View_Danger(Look_At_Game(), danger);
  for (const auto& row : danger)
    for (bool d : row) EXPECT_FALSE(d);
}

}  // namespace
