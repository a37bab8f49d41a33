// Parts of the feedback layer on their own: the forecast held against real
// blows, the underlay kernel against its reference, and the sprite shades.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>
#include <vector>

#include "game/combat.h"
#include "game/feedback/forecast.h"
#include "game/feedback/shades.h"
#include "game/feedback/underlay.h"
#include "support/fake_time.h"

namespace {

game_unit unit(const char* name, int attack, int defense, int defend_bonus) {
  game_unit u{};
  std::strncpy(u.name, name, sizeof u.name);
  u.attack = attack;
  u.defense = defense;
  u.defend_bonus = defend_bonus;
  u.hit_points = u.max_hit_points = 100;
  u.next_level = INT_MAX;  // no level-ups while blows are struck
  return u;
}

TEST(Forecast, LowestAndHighestAreThoseOfRealBlows) {
  struct Case {
    int attack, defense, defend_bonus;
    float terrain;
  } cases[] = {
      {10, 10, 0, 0},  {10, 10, 0, -10},  {10, 19, 15, 20},  // a blow that may heal
      {21, 10, 5, 10}, {14, 61, 10, -10},  // just under a whole defense in double precision
      {1, 3, 0, 0},    {400, 12, 10, 20},
  };
  fake::Clock::install();
  for (const Case& c : cases) {
    const game_unit defender = unit("Soldier", 10, c.defense, c.defend_bonus);
    const game_unit attacker = unit("Morgen", c.attack, 10, 0);
    const feedback::BlowForecast f = feedback::Forecast_Blow(defender, attacker, c.terrain);
    int lowest = INT_MAX, highest = INT_MIN;
    // Each blow reseeds from the calendar: a new second, a new roll.
    for (int second = 0; second < 3000; ++second) {
      fake::Clock::calendar = 1700000000 + second;
      const int damage = Attackfunction(defender, attacker, c.terrain);
      lowest = std::min(lowest, damage);
      highest = std::max(highest, damage);
    }
    EXPECT_EQ(lowest, f.lowest) << "attack " << c.attack << " defense " << c.defense;
    EXPECT_EQ(highest, f.highest) << "attack " << c.attack << " defense " << c.defense;
  }
  fake::Clock::uninstall();
}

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
