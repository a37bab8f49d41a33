// Parts of the feedback layer on their own: the underlay kernel against its
// reference, the sprite shades, and the forecast's words.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "game/feedback/forecast.h"
#include "game/feedback/shades.h"
#include "game/feedback/underlay.h"

namespace {

TEST(Underlay, FillsOnlyTheBlackPixels) {
  // A small fixture that shows the rule...
  uint16_t dst[] = {0, 5, 0, 7, 0};
  const uint16_t src[] = {1, 2, 3, 4, 6};
  feedback::Underlay16(reinterpret_cast<uint8_t*>(dst), 10, reinterpret_cast<const uint8_t*>(src),
                       10, 5, 1);
  EXPECT_EQ((std::vector<uint16_t>{1, 5, 3, 7, 6}), std::vector<uint16_t>(dst, dst + 5));
  // ...and the fast kernel against the reference, at every width up to a
  // few blocks, with pitches wider than the rows.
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
    feedback::Underlay16(a.data(), dst_pitch, src_bytes.data(), src_pitch, width, height);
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
