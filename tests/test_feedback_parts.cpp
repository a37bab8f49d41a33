// Parts of the feedback layer on their own: the underlay and its AVX2
// kernel against the reference, the sprite shades, the forecast's and the
// panels' words.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "game/feedback/forecast.h"
#include "game/feedback/panel_notes.h"
#include "game/feedback/shades.h"
#include "game/feedback/underlay.h"
#include "platform/blit_kernels.h"

namespace {

TEST(Underlay, FillsOnlyTheBlackPixels) {
  uint16_t dst[] = {0, 5, 0, 7, 0};
  const uint16_t src[] = {1, 2, 3, 4, 6};
  feedback::Underlay16(reinterpret_cast<uint8_t*>(dst), 10, reinterpret_cast<const uint8_t*>(src),
                       10, 5, 1);
  EXPECT_EQ((std::vector<uint16_t>{1, 5, 3, 7, 6}), std::vector<uint16_t>(dst, dst + 5));
}

// The AVX2 kernel against the reference, at every width up to a few blocks,
// with pitches wider than the rows. It is called by name: on a processor
// without AVX2 Underlay16 would run the reference against itself.
TEST(Underlay, FastKernelMatchesTheReference) {
  if (!plat::cpu_has_avx2()) GTEST_SKIP() << "skipped: no AVX2";
  std::mt19937 rng(7);
  for (int width = 1; width <= 40; ++width) {
    const int height = 3, dst_pitch = width * 2 + 6, src_pitch = width * 2 + 10;
    std::vector<uint8_t> a(dst_pitch * height), src_bytes(src_pitch * height);
    for (size_t i = 0; i < a.size(); i += 2) {
      const uint16_t p = rng() % 3 ? 0 : static_cast<uint16_t>(rng());
      std::memcpy(&a[i], &p, 2);
    }
    for (uint8_t& b : src_bytes) b = static_cast<uint8_t>(rng());
    std::vector<uint8_t> b = a;
    feedback::Underlay16_Avx2(a.data(), dst_pitch, src_bytes.data(), src_pitch, width, height);
    feedback::Underlay16_Reference(b.data(), dst_pitch, src_bytes.data(), src_pitch, width, height);
    EXPECT_EQ(b, a) << "width " << width;
  }
}

TEST(Shades, KeepTheKeyAndMakeNoOtherPixelTransparent) {
  using feedback::Shade;
  const uint16_t key = 0;
  for (Shade shade : {feedback::kShadeDark, feedback::kShadeFlash}) {
    EXPECT_EQ(key, feedback::Shade_Pixel(key, shade, 0, 0, key));
    for (int p = 1; p < 65536; ++p)
      ASSERT_NE(key, feedback::Shade_Pixel(static_cast<uint16_t>(p), shade, p % 4, p / 4 % 4, key))
          << "shade " << shade << " turns " << p << " transparent";
  }
  // Each fade step keeps a quarter less of the sprite, spread evenly.
  const Shade fades[] = {feedback::kShadeFade1, feedback::kShadeFade2, feedback::kShadeFade3};
  for (int step = 0; step < 3; ++step) {
    int kept = 0;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        kept += feedback::Shade_Pixel(0xFFFF, fades[step], x, y, key) != key;
    EXPECT_EQ(12 - 4 * step, kept) << "fade step " << step + 1;
  }
}

}  // namespace

namespace {

// Zuroru at (2, 2) aims at a soldier right of him, on grassland.
GameView aiming_at_soldier(int attack, int defense) {
  GameView game{};
  for (UnitView& u : game.units) u.column = u.row = -1;
  game.units[1] = {2, 2, {}, nullptr};
  std::snprintf(game.units[1].unit.name, 8, "Zuroru");
  game.units[1].unit.attack = attack;
  game.units[5] = {3, 2, {}, nullptr};
  std::snprintf(game.units[5].unit.name, 8, "Soldier");
  game.units[5].unit.defense = defense;
  game.units[5].unit.hit_points = 30;
  game.aiming = true;
  game.attacker = 1;
  game.attacker_column = 2, game.attacker_row = 2;
  game.cursor_column = 3, game.cursor_row = 2;
  return game;
}

TEST(Forecast, SaysWhatABlowDealsFromNothingUpAndNeverThatItHeals) {
  const struct {
    int attack, defense;
    const char* blow;  // the first line
    const char* fate;  // the second
  } cases[] = {
      {10, 5, "Blow: 15 to 24 damage", "Soldier has 30 HP: cannot fall"},
      {10, 25, "Blow: 0 to 4 damage; may do no harm", "Soldier has 30 HP: cannot fall"},
      {10, 29, "Blow: 0 damage: it can do no harm", "Soldier has 30 HP: cannot fall"},
      {20, 10, "Blow: 30 to 49 damage", "Soldier has 30 HP: falls for sure"},
  };
  for (const auto& c : cases) {
    feedback::NoteLine lines[feedback::kForecastLines];
    ASSERT_EQ(2, feedback::Forecast_Lines(aiming_at_soldier(c.attack, c.defense), lines));
    EXPECT_EQ(std::string(c.blow), lines[0].text) << c.attack << " on " << c.defense;
    EXPECT_EQ(std::string(c.fate), lines[1].text) << c.attack << " on " << c.defense;
  }
}

}  // namespace

namespace {

// The heroes at their start, the soldiers off the map but for one at
// (22, 9), the cursor on (column, row).
GameView battle_with_cursor_on(int column, int row) {
  GameView game{};
  for (UnitView& u : game.units) u.column = u.row = -1;
  const int places[][2] = {{-1, -1}, {2, 2}, {3, 1}, {1, 3}};
  for (int slot = 1; slot <= 3; ++slot) {
    game.units[slot].column = places[slot][0];
    game.units[slot].row = places[slot][1];
    game.units[slot].unit.defense = 10;
    game.units[slot].unit.movement = 4;
  }
  game.units[5].column = 22, game.units[5].row = 9;
  game.cursor_column = column, game.cursor_row = row;
  return game;
}

std::vector<std::string> texts_of(const GameView& game) {
  feedback::PanelLine lines[feedback::kMaxPanelLines];
  const int n = feedback::Panel_Note_Lines(game, lines);
  std::vector<std::string> texts;
  for (int i = 0; i < n; ++i) texts.push_back(lines[i].text);
  return texts;
}

TEST(PanelNotes, TellTheTerrainInNumbersTheStackedDefendsAndWhoIsLeft) {
  using Texts = std::vector<std::string>;
  const std::string counts = "Enemies left: 1     Heroes standing: 3";
  GameView on_baldur = battle_with_cursor_on(1, 3);  // forest, +10
  on_baldur.units[3].unit.defend_bonus = 10;
  EXPECT_EQ((Texts{"Costs 2 movement points", "Shelter: +10%, defence 12", "(Defend x2)", counts}),
            texts_of(on_baldur));
  EXPECT_EQ((Texts{"Costs 3 movement points", "Shelter: +20% defence", counts}),
            texts_of(battle_with_cursor_on(13, 4)));  // hills
  EXPECT_EQ((Texts{"Costs 3 movement points", "Shelter: -10% defence", counts}),
            texts_of(battle_with_cursor_on(5, 3)));  // water
  EXPECT_EQ((Texts{"No unit can enter", counts}), texts_of(battle_with_cursor_on(14, 10)));
  // Zuroru chooses where to move: what the tile under the cursor costs.
  GameView moving = battle_with_cursor_on(3, 4);
  moving.choosing_move = true;
  moving.mover = 1;
  EXPECT_EQ("Move here: 3 of 4 points", texts_of(moving).back());
  moving.cursor_column = 9;
  EXPECT_EQ("Out of reach: pick a blue tile", texts_of(moving).back());
  // The fallen are not counted.
  GameView fewer = battle_with_cursor_on(13, 4);
  fewer.units[5].column = fewer.units[5].row = -1;
  fewer.units[2].column = fewer.units[2].row = -1;
  EXPECT_EQ("Enemies left: 0     Heroes standing: 2", texts_of(fewer).back());
}

}  // namespace
