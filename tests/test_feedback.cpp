// The feedback layer in real frames: the enemy phase played back, blows,
// falls and level-ups, bars and darker heroes, attack marks and forecast,
// framed panels, help and Tab.
#include <cmath>
#include <map>

#include "battle_harness.h"
#include "engine/bob.h"
#include "engine/frame_clock.h"
#include "game/feedback/blows.h"
#include "game/feedback/effects.h"
#include "game/feedback/look.h"
#include "game/feedback/overview.h"
#include "game/feedback/playback.h"
#include "game/feedback/tally.h"
#include "game/game_sounds.h"
#include "game/pointer/walk.h"
#include "game/random.h"
#include "game/sprites.h"
#include "support/screen_png.h"

using namespace harness;

namespace {

class FeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layer_at_start = true;
    new_battle();
    Game_Srand(1);  // the enemies choose alike whatever ran before
  }

  // Only these enemies stay on the map (the others off it, not fallen).
  static void keep_only_enemies(std::initializer_list<int> keep) {
    for (int slot = 4; slot < kUnitSlots; ++slot) {
      bool kept = false;
      for (int k : keep) kept |= k == slot;
      if (!kept) place(slot, -1, -1);
    }
  }

  static void heroes_done() {
    Zuroruinfo.has_acted = Sabrainfo.has_acted = Baldurinfo.has_acted = true;
  }

  // A frame that shows the battle as arranged, then the frame of the enemy
  // phase.
  static void enemy_phase() {
    frame();
    heroes_done();
    frame();
  }
};

constexpr int kHintLeft = 724;

int screen_x(int column) { return column * kTileSize - world_x; }
int screen_y(int row) { return row * kTileSize - world_y; }

// Pixels of a tile, above the place of its hit-point bar, that differ from
// its bare terrain, with the view at a scroll: 0 for an empty tile, many
// with a unit on it.
int unit_pixels_at(int column, int row, int view_x, int view_y) {
  const plat::Surface* t = textures.frames[Terrain_At(column, row)];
  int n = 0;
  for (int y = 0; y < 56; ++y)
    for (int x = 0; x < kTileSize; ++x) {
      const int sx = column * kTileSize - view_x + x, sy = row * kTileSize - view_y + y;
      if (sx < 0 || sy < 0 || sx >= 800 || sy >= 448) continue;
      const uint16_t bare = reinterpret_cast<const uint16_t*>(t->memory + y * t->pitch)[x];
      if (back_pixel(sx, sy) != bare) ++n;
    }
  return n;
}
int unit_pixels(int column, int row) { return unit_pixels_at(column, row, world_x, world_y); }

// Pixels of one colour in a rectangle of the screen.
int count_colour(COLORREF colour, int left, int top, int right, int bottom) {
  const uint16_t p = look::pixel(colour);
  int n = 0;
  for (int y = top < 0 ? 0 : top; y < bottom && y < 600; ++y)
    for (int x = left < 0 ? 0 : left; x < right && x < 800; ++x) n += back_pixel(x, y) == p;
  return n;
}

// Frames until the playback has ended; their count.
int play_out() {
  int n = 0;
  while (Feedback_Playback_Running() && n < 1000) {
    frame();
    ++n;
  }
  return n;
}

// ---- the enemy phase, played back

// The playback's length less its two banners (0.5 s and 0.6 s).
constexpr uint32_t kBanners = 1100;

TEST_F(FeedbackTest, ThePlaybackGivesEachActingEnemyHalfASecondToASecond) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    int acting;
    uint32_t longest;  // besides the banners
  } cases[] = {
      {"no enemy on the map", [] { keep_only_enemies({}); }, 0, 800},
      {"one soldier in view, stepping up and striking",
       [] {
         keep_only_enemies({7});
         place(7, 5, 2);
       },
       1, 1000},
      {"one soldier out of view: a pan there and back", [] { keep_only_enemies({5}); }, 1,
       1100 + 520},
      {"all six on the march, far apart", [] {}, 6, 6000 - kBanners},
      {"six striking heroes at once, in view",
       [] {
         const int spots[][2] = {{4, 2}, {5, 1}, {3, 4}, {1, 5}, {6, 3}, {4, 4}};
         for (int slot = 4; slot < kUnitSlots; ++slot)
           place(slot, spots[slot - 4][0], spots[slot - 4][1]);
       },
       6, 6000 - kBanners},
  };
  for (const Case& c : cases) {
    new_battle();
    Game_Srand(1);
    c.arrange();
    enemy_phase();
    ASSERT_EQ(2, turn) << c.what;
    ASSERT_TRUE(Feedback_Playback_Running()) << c.what;
    const uint32_t start = start_clock_count;
    int frames = 0;
    bool still_said = false;  // a phase with nothing to follow says so
    for (; Feedback_Playback_Running() && frames < 1000; ++frames) {
      frame();
      if (!still_said && count_colour(look::kMuted, 180, 197, 620, 199) > 300) {
        still_said = true;
        save_screen_png("feedback_still.png");
      }
    }
    const uint32_t length = start_clock_count - start;
    EXPECT_EQ(c.acting == 0, still_said) << c.what;
    EXPECT_GE(length, kBanners + 500 * c.acting) << c.what;
    EXPECT_LE(length, kBanners + c.longest + 31) << c.what;
    EXPECT_GE(frames, static_cast<int>(length / 35)) << c.what << ": frames keep their period";
  }
}

TEST_F(FeedbackTest, ThePlayersPaceStretchesOrShrinksThePlayback) {
  auto length_at = [](int percent) {
    new_battle();
    Game_Srand(1);
    Feedback_Set_Playback_Pace(percent);
    place(7, 4, 3);  // a soldier in view, close enough to strike
    enemy_phase();
    const uint32_t start = start_clock_count;
    play_out();
    Feedback_Set_Playback_Pace(100);
    return static_cast<int>(start_clock_count - start);
  };
  const int normal = length_at(100);
  EXPECT_NEAR(normal / 2, length_at(200), 62);
  EXPECT_NEAR(normal / 2, length_at(400), 62) << "past the fastest pace";
  EXPECT_NEAR(normal * 2, length_at(50), 62);
  EXPECT_NEAR(normal * 2, length_at(10), 62) << "past the slowest pace";
}

TEST_F(FeedbackTest, AnEnemySlidesFromItsOldTileToItsNewOne) {
  keep_only_enemies({7});
  place(7, 6, 1);
  enemy_phase();
  const int to_x = unit_x[7], to_y = unit_y[7];
  ASSERT_FALSE(to_x == 6 && to_y == 1) << "the soldier stayed put";
  // First it still stands where it was; the game already drew it at its new tile.
  EXPECT_GT(unit_pixels(6, 1), 1500);
  EXPECT_EQ(0, unit_pixels(to_x, to_y));
  bool between = false;
  while (Feedback_Playback_Running()) {
    frame();
    const int at_old = unit_pixels(6, 1), at_new = unit_pixels(to_x, to_y);
    if (!between && at_old > 200 && at_new > 200) save_screen_png("feedback_sliding.png");
    between |= at_old > 200 && at_new > 200;  // partly on each
  }
  EXPECT_TRUE(between) << "never seen on its way";
  EXPECT_EQ(0, unit_pixels(6, 1));
  EXPECT_GT(unit_pixels(to_x, to_y), 1500);
}

TEST_F(FeedbackTest, TheViewFollowsAnEnemyOutOfSightAndComesBack) {
  keep_only_enemies({5});  // a soldier at (22, 9), far right of the view
  cursor_to(3, 3);
  enemy_phase();
  const int to_column = unit_x[5], to_row = unit_y[5];
  ASSERT_FALSE(to_column == 22 && to_row == 9) << "the soldier stayed put";
  const CursorPlace game_place = Cursor_Place();
  int last_x = world_x, last_y = world_y, largest_step = 0;
  bool saw_it_walk = false;
  while (Feedback_Playback_Running()) {
    frame();
    int x = 0, y = 0;
    if (!feedback::Playback_Camera(start_clock_count, &x, &y)) break;
    largest_step = std::max({largest_step, std::abs(x - last_x), std::abs(y - last_y)});
    last_x = x, last_y = y;
    EXPECT_EQ(game_place, Cursor_Place()) << "the game's own view or cursor moved";
    // On its way: neither on its old tile nor yet on its new one, yet drawn.
    const bool away = x != world_x || y != world_y;
    const int old_tile = unit_pixels_at(22, 9, x, y),
              new_tile = unit_pixels_at(to_column, to_row, x, y);
    const bool whole_view = 22 * kTileSize >= x && 23 * kTileSize <= x + 800;
    if (away && whole_view && old_tile > 100 && old_tile < 1500 && !saw_it_walk) {
      saw_it_walk = true;
      save_screen_png("feedback_following.png");
    }
    (void)new_tile;
  }
  EXPECT_TRUE(saw_it_walk) << "the soldier was never seen leaving its tile";
  EXPECT_LE(largest_step, 100) << "a jump cut";
  EXPECT_EQ(world_x, last_x) << "the view did not come back";
  EXPECT_EQ(world_y, last_y);
  EXPECT_EQ(game_place, Cursor_Place());
  frame();
  EXPECT_EQ(0, unit_pixels(22, 9)) << "the game's own picture is not back";
}

TEST_F(FeedbackTest, AStrikeComesWithItsSoundNumberAndBar) {
  keep_only_enemies({7});
  place(7, 2, 3);  // under Zuroru: it strikes him from there or nearby
  Minion3.movement = 0;
  enemy_phase();
  ASSERT_LT(Zuroruinfo.hit_points, 100) << "Zuroru was not struck";
  // The bar's last column is full until the blow shows, empty after.
  const int bar_end_x = screen_x(2) + 12 + 38, bar_y = screen_y(2) + 59;
  const int number_area[] = {screen_x(2), screen_y(2) - 32, screen_x(2) + 64, screen_y(2) + 64};
  auto number_shows = [&] {
    return count_colour(look::kLossNumber, number_area[0], number_area[1], number_area[2],
                        number_area[3]) > 20;
  };
  EXPECT_FALSE(sound_playing(battle_sound));
  EXPECT_FALSE(number_shows());
  EXPECT_EQ(look::pixel(look::kBarGreen), back_pixel(bar_end_x, bar_y));
  const uint32_t start = start_clock_count;
  uint32_t struck = 0;
  while (Feedback_Playback_Running() && !struck) {
    frame();
    if (sound_playing(battle_sound)) struck = start_clock_count - start;
  }
  EXPECT_GE(struck, 500u) << "the blow sounded before the opening banner ended";
  EXPECT_TRUE(number_shows());
  save_screen_png("feedback_blow_number.png");
  EXPECT_EQ(look::pixel(look::kBarEmpty), back_pixel(bar_end_x, bar_y));
}

TEST_F(FeedbackTest, ALevelUpNoticeWaitsForTheBannersAndShowsWhole) {
  keep_only_enemies({7, 8});
  place(7, 2, 3);  // under Zuroru and right of Sabra: they strike where they stand
  place(8, 4, 1);
  Minion3.movement = Minion4.movement = 0;
  Zuroruinfo.experience = Sabrainfo.experience = 99;  // any blow taken raises the level
  enemy_phase();
  ASSERT_EQ(2, Zuroruinfo.level) << "Zuroru did not level up";
  ASSERT_EQ(2, Sabrainfo.level) << "Sabra did not level up";
  auto banner = [] {
    return count_colour(look::kDamage, 180, 197, 620, 199) +
               count_colour(look::kGold, 180, 197, 620, 199) >
           300;
  };
  // The notices stand over their tiles, clear of the banners' rows.
  auto notice = [] { return count_colour(look::kGold, 0, 0, 400, 130) > 200; };
  int under_banner = 0, shown = 0;
  for (int i = 0; i < 400; ++i) {
    frame();
    under_banner += banner() && notice();
    shown += notice();
    if (shown == 10) save_screen_png("feedback_level_up_after_phase.png");
  }
  EXPECT_EQ(0, under_banner) << "frames with a notice while a banner showed";
  EXPECT_GE(shown * 33, 2 * 2300) << "not both shown, in turn, long enough to read";
}

TEST_F(FeedbackTest, AHeroFallenInThePhaseFadesOut) {
  keep_only_enemies({7});
  place(7, 2, 3);
  Minion3.movement = 0;
  Minion3.attack = 200;
  Zuroruinfo.hit_points = 1;
  Zuroruinfo.next_level = 1000000;  // no refill by a level-up
  enemy_phase();
  ASSERT_EQ(-1, unit_x[1]) << "Zuroru did not fall";
  const int whole = unit_pixels(2, 2);
  EXPECT_GT(whole, 400) << "he still stands when the playback starts";
  bool thinning = false;
  while (Feedback_Playback_Running()) {
    frame();
    const int left = unit_pixels(2, 2);
    if (!thinning && left > 0 && left < whole * 2 / 3) save_screen_png("feedback_fading.png");
    thinning |= left > 0 && left < whole * 2 / 3;
  }
  EXPECT_TRUE(thinning);
  EXPECT_EQ(0, unit_pixels(2, 2));
}

TEST_F(FeedbackTest, AnyKeyEndsThePlaybackAndStillActs) {
  struct Case {
    const char* what;
    int key;
    int column_after;  // the cursor starts on (1, 1)
  } cases[] = {
      {"Enter on an empty tile", VK_RETURN, 1},
      {"Left at the first column", VK_LEFT, 1},
      {"Right", VK_RIGHT, 2},
      {"Escape", VK_ESCAPE, 1},
  };
  for (const Case& c : cases) {
    new_battle();
    enemy_phase();
    frame();
    ASSERT_TRUE(Feedback_Playback_Running()) << c.what;
    frame_with({c.key});
    EXPECT_FALSE(Feedback_Playback_Running()) << c.what;
    EXPECT_EQ(c.column_after, curserindex_x) << c.what;
  }
}

// Contrast of two colours as the web's accessibility rules measure it:
// from 1 (alike) to 21 (black on white).
double contrast(uint16_t a, uint16_t b) {
  auto luminance = [](uint16_t p) {
    int rgb[3];
    look::unpack(p, &rgb[0], &rgb[1], &rgb[2]);
    double l[3];
    for (int i = 0; i < 3; ++i) {
      const double c = rgb[i] / 255.0;
      l[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
  };
  double x = luminance(a) + 0.05, y = luminance(b) + 0.05;
  return x > y ? x / y : y / x;
}

TEST_F(FeedbackTest, BlowNumbersReadOverEverySpriteAndTerrain) {
  // Every colour a number can stand over: the units' sprites and the terrain.
  std::map<uint16_t, int> under;
  std::vector<const BOB_TYP*> pictures = {&textures, &enemyboss, &enemyminion};
  for (int slot = 1; slot <= 3; ++slot) pictures.push_back(Look_At_Game().units[slot].sprite);
  for (const BOB_TYP* bob : pictures)
    for (int f = 0; f < bob->num_frames; ++f) {
      const plat::Surface* s = bob->frames[f];
      for (int y = 0; y < s->height; ++y)
        for (int x = 0; x < s->width; ++x) {
          const uint16_t p = reinterpret_cast<const uint16_t*>(s->memory + y * s->pitch)[x];
          if (!s->has_color_key || p != s->color_key) ++under[p];
        }
    }
  for (int loss : {25, 0}) {
    feedback::Clear_Effects(false);
    feedback::Show_Blow(1, 2, 2, loss, start_clock_count, false);
    const feedback::Effect* number = nullptr;
    for (int i = 0; i < feedback::kMaxEffects; ++i)
      if (feedback::Effects()[i].active && feedback::Effects()[i].kind == feedback::kEffectNumber)
        number = &feedback::Effects()[i];
    ASSERT_NE(nullptr, number);
    // Its fill is the commonest colour of its lighter half, its outline that
    // of its darker half.
    const plat::Surface* art = number->art.bob.frames[0];
    std::vector<uint16_t> drawn;
    for (int y = 0; y < number->art.height; ++y)
      for (int x = 0; x < number->art.width; ++x) {
        const uint16_t p = reinterpret_cast<const uint16_t*>(art->memory + y * art->pitch)[x];
        if (p) drawn.push_back(p);
      }
    ASSERT_FALSE(drawn.empty());
    std::sort(drawn.begin(), drawn.end(),
              [](uint16_t a, uint16_t b) { return contrast(a, 0) < contrast(b, 0); });
    auto commonest = [](std::vector<uint16_t>::iterator from, std::vector<uint16_t>::iterator to) {
      std::map<uint16_t, int> n;
      for (auto i = from; i != to; ++i) ++n[*i];
      return std::max_element(n.begin(), n.end(),
                              [](auto& a, auto& b) { return a.second < b.second; })
          ->first;
    };
    const uint16_t outline = commonest(drawn.begin(), drawn.begin() + drawn.size() / 2);
    const uint16_t fill = commonest(drawn.begin() + drawn.size() / 2, drawn.end());
    EXPECT_GE(contrast(fill, outline), 4.5) << "loss " << loss;
    int unreadable = 0;
    for (const auto& [colour, count] : under)
      if (std::max(contrast(fill, colour), contrast(outline, colour)) < 3.0) unreadable += count;
    EXPECT_EQ(0, unreadable) << "pixels of sprites and terrain that a number of loss " << loss
                             << " does not stand out from";
  }
}

// ---- the map at a glance

TEST_F(FeedbackTest, HitPointBarsTakeTheirColourFromTheFraction) {
  struct Case {
    int hit_points;
    COLORREF colour;
  } cases[] = {{100, look::kBarGreen}, {51, look::kBarGreen}, {50, look::kBarYellow},
               {26, look::kBarYellow}, {25, look::kBarRed},   {3, look::kBarRed}};
  for (const Case& c : cases) {
    new_battle();
    Zuroruinfo.hit_points = c.hit_points;
    frame();
    const int x = screen_x(2) + 13, y = screen_y(2) + 59;
    EXPECT_EQ(look::pixel(c.colour), back_pixel(x, y)) << c.hit_points;
    // The filled part is as long as the fraction: 38 pixels for all of it.
    const int filled = count_colour(c.colour, x, y, x + 38, y + 1);
    EXPECT_EQ(38 * c.hit_points / 100 > 0 ? 38 * c.hit_points / 100 : 1, filled) << c.hit_points;
  }
}

TEST_F(FeedbackTest, HeroesThatHaveActedAreDrawnDarker) {
  auto brightness = [](int column, int row) {
    long sum = 0;
    for (int y = 0; y < 56; ++y)
      for (int x = 0; x < kTileSize; ++x) {
        int r = 0, g = 0, b = 0;
        look::unpack(back_pixel(screen_x(column) + x, screen_y(row) + y), &r, &g, &b);
        sum += r + g + b;
      }
    return sum;
  };
  frame();
  const long fresh = brightness(3, 1);
  Sabrainfo.has_acted = true;
  frame();
  EXPECT_LT(brightness(3, 1), fresh * 9 / 10);
  Sabrainfo.has_acted = false;
  frame();
  // As bright as before, but for her animation, which may have stepped.
  EXPECT_NEAR(fresh, brightness(3, 1), fresh / 50);
}

// How far a tile's picture lies from its bare terrain: the mean difference
// of a channel, 0 to 255.
double off_bare(int column, int row) {
  const plat::Surface* t = textures.frames[Terrain_At(column, row)];
  long sum = 0;
  for (int y = 0; y < kTileSize; ++y)
    for (int x = 0; x < kTileSize; ++x) {
      int a[3], b[3];
      look::unpack(back_pixel(screen_x(column) + x, screen_y(row) + y), &a[0], &a[1], &a[2]);
      look::unpack(reinterpret_cast<const uint16_t*>(t->memory + y * t->pitch)[x], &b[0], &b[1],
                   &b[2]);
      for (int i = 0; i < 3; ++i) sum += std::abs(a[i] - b[i]);
    }
  return sum / (3.0 * kTileSize * kTileSize);
}

TEST_F(FeedbackTest, TheMoveRangeReadsOnEveryTerrainWithTheWayToTheCursor) {
  keep_only_enemies({});
  place(1, 7, 4);  // Zuroru among grass, sand, water, forest and hills
  Zuroruinfo.movement = 6;
  cursor_to(7, 4);
  keys("E E");  // Move: his range is up
  ASSERT_TRUE(canmoveflag);
  MoveMap reach;
  View_Reach(Look_At_Game(), 1, &reach);
  cursor_to(9, 2);  // two right, two up: a way of four steps
  ASSERT_GE(reach.left[2][9], 0);
  save_screen_png("feedback_move_range.png");
  // Every terrain in his range stands out from the same terrain out of it.
  double faintest[kTerrainCodes];
  for (double& f : faintest) f = 1000;
  for (int row = 1; row < 7; ++row)
    for (int col = 1; col < 12; ++col) {
      if (reach.left[row][col] < 0 || Slot_At(col, row) || (col == 9 && row == 2)) continue;
      const int code = Terrain_At(col, row);
      faintest[code] = std::min(faintest[code], off_bare(col, row));
    }
  for (int code : {kTerrainGrassland, kTerrainWater, kTerrainPlains, kTerrainForest, kTerrainHills})
    EXPECT_GE(faintest[code], 24.0) << "terrain " << code << " in range is faint";
  // The way: gold on the tiles it passes, none on the others of the range.
  std::vector<std::pair<int, int>> way;
  for (int col = 9, row = 2; col != 7 || row != 4;) {
    way.emplace_back(col, row);
    const int c = reach.from_column[row][col], r = reach.from_row[row][col];
    col = c, row = r;
  }
  EXPECT_EQ(4u, way.size());
  auto gold_on = [](int column, int row) {
    return count_colour(look::kGold, screen_x(column), screen_y(row), screen_x(column) + 64,
                        screen_y(row) + 64);
  };
  for (const auto& [col, row] : way) EXPECT_GT(gold_on(col, row), 60) << col << "," << row;
  EXPECT_EQ(0, gold_on(5, 4)) << "a way where he does not go";
  // Out of his reach, the cursor's tile is crossed out.
  cursor_to(11, 6);
  ASSERT_LT(reach.left[6][11], 0);
  EXPECT_GT(
      count_colour(look::kDamage, screen_x(11), screen_y(6), screen_x(11) + 64, screen_y(6) + 64),
      60);
  save_screen_png("feedback_move_out_of_reach.png");
}

TEST_F(FeedbackTest, DShowsAndHidesTheTilesTheEnemiesThreaten) {
  keep_only_enemies({7});  // a soldier at (5, 7), just below the view
  place(7, 5, 5);
  frame();
  bool danger[kMapRows][kMapColumns];
  View_Danger(Look_At_Game(), danger);
  auto shaded_tiles = [&](bool in_danger) {
    int n = 0;
    for (int row = 1; row < 7; ++row)
      for (int col = 1; col < 12; ++col)
        if (danger[row][col] == in_danger && !Slot_At(col, row) && !(col == 1 && row == 1) &&
            off_bare(col, row) > 15)
          ++n;
    return n;
  };
  EXPECT_EQ(0, shaded_tiles(true));
  press(VK_D, 1);
  frame();
  save_screen_png("feedback_danger.png");
  EXPECT_GT(shaded_tiles(true), 10);
  EXPECT_EQ(0, shaded_tiles(false)) << "a safe tile is shaded";
  keys("..");
  press(VK_D, 1);
  frame();
  EXPECT_EQ(0, shaded_tiles(true)) << "D did not hide the shading";
}

TEST_F(FeedbackTest, TheOverviewShowsTheWholeFieldAndTakesTheViewWhereChosen) {
  const feedback::ScreenBox box = feedback::Overview_Box();
  auto shown = [&] {
    return count_colour(look::kGold, box.left, box.top, box.right, box.top + 3) > 400;
  };
  // A unit's mark: its side's colour in its cell (18 pixels a tile, the map
  // 20 pixels in from the box's left and 40 down).
  auto marked = [&](int column, int row, COLORREF side) {
    const int x = box.left + 20 + column * 18, y = box.top + 36 + row * 18;
    return count_colour(side, x, y, x + 18, y + 18) > 40;
  };
  frame();
  EXPECT_FALSE(shown());
  press(VK_M, 1);
  frame();
  ASSERT_TRUE(shown()) << "M did not open it";
  save_screen_png("feedback_overview.png");
  EXPECT_TRUE(marked(22, 9, look::rgb(225, 56, 44))) << "no soldier's mark";
  EXPECT_TRUE(marked(28, 19, look::rgb(150, 40, 170))) << "no mark for Morgen";
  EXPECT_TRUE(marked(3, 1, look::rgb(80, 150, 255))) << "no mark for Sabra";
  // While it shows, the pointer over it moves nothing of the battle.
  const CursorPlace before = Cursor_Place();
  point_at(300, 300);
  frame();
  EXPECT_EQ(before, Cursor_Place());
  keys("..");
  press(VK_M, 1);
  frame();
  EXPECT_FALSE(shown()) << "M did not close it";

  // By the mouse: the Map button, then the soldier's place on the map.
  click_at(758, 486);
  frame();
  ASSERT_TRUE(shown()) << "the Map button did not open it";
  click_at(box.left + 20 + 22 * 18 + 9, box.top + 36 + 9 * 18 + 9);
  frame();
  EXPECT_FALSE(shown());
  EXPECT_EQ(22, curserindex_x);
  EXPECT_EQ(9, curserindex_y);
  // The soldier stands near the middle of the view.
  EXPECT_NEAR(22 * kTileSize - world_x, 6 * kTileSize, kTileSize);
  EXPECT_NEAR(9 * kTileSize - world_y, 3 * kTileSize, kTileSize);
  EXPECT_FALSE(Feedback_Playback_Running());
  EXPECT_TRUE(curserflag) << "the click acted on the battle";

  // A click off its map closes it and does nothing else.
  click_at(758, 486);
  frame();
  const CursorPlace there = Cursor_Place();
  click_at(400, 520);
  frame();
  EXPECT_FALSE(shown());
  EXPECT_EQ(there, Cursor_Place());

  // With the aids off there is neither key nor button.
  Feedback_Set_Enabled(false);
  press(VK_M, 1);
  frame();
  click_at(758, 486);
  frame();
  EXPECT_FALSE(Feedback_Overview_Shown());
  EXPECT_EQ(there, Cursor_Place());
}

// ---- the player's blows

TEST_F(FeedbackTest, ABlowThatFellsShowsItsNumberTheFallAndTheLevelUp) {
  keep_only_enemies({7});
  place(7, 3, 2);  // next to Zuroru
  Minion3.hit_points = 5;
  Zuroruinfo.experience = 95;
  keys("RD E D E R");  // Zuroru's Attack, aimed at the soldier
  ASSERT_TRUE(attackflag);
  keys("E");
  ASSERT_EQ(-1, unit_x[7]) << "the soldier did not fall";
  ASSERT_EQ(2, Zuroruinfo.level) << "Zuroru did not level up";
  // The cursor stands on the fallen soldier's tile; its number rises over it.
  EXPECT_GT(count_colour(look::kLossNumber, screen_x(3), screen_y(2) - 32, screen_x(3) + 64,
                         screen_y(2) + 64),
            20);
  keys("D");  // the cursor off the soldier's tile
  EXPECT_GT(unit_pixels(3, 2), 200) << "the fallen soldier is gone at once";
  bool notice = false;
  for (int i = 0; i < 40; ++i) {
    frame();
    if (!notice && count_colour(look::kGold, 0, 0, 800, screen_y(2)) > 100) {
      notice = true;
      save_screen_png("feedback_level_up.png");
    }
  }
  EXPECT_TRUE(notice) << "no level-up notice over Zuroru";
  EXPECT_EQ(0, unit_pixels(3, 2)) << "the fallen soldier never faded away";
}

TEST_F(FeedbackTest, AimingMarksTheTargetsAndForecastsTheBlow) {
  place(7, 3, 2);  // a soldier right of Zuroru; Sabra stands above-right, not next to him
  place(2, 2, 1);  // Sabra above him
  const int notes[] = {440, 540, 716, 596};
  auto notes_in = [&](COLORREF colour) {
    return count_colour(colour, notes[0], notes[1], notes[2], notes[3]);
  };
  keys("RD E D E");  // aiming from Zuroru's tile (2, 2)
  ASSERT_TRUE(attackflag);
  EXPECT_EQ(0, notes_in(look::kGold)) << "a forecast on the attacker's own tile";
  // Marks in the corners of the tiles that hold a unit, none on empty ones.
  const int soldier_marks = unit_pixels(3, 2);
  Feedback_Set_Enabled(false);
  frame();
  const int soldier_plain = unit_pixels(3, 2);
  Feedback_Set_Enabled(true);
  frame();
  EXPECT_GT(soldier_marks, soldier_plain);
  EXPECT_EQ(0, unit_pixels(1, 2)) << "an empty tile was marked";
  keys("R");
  save_screen_png("feedback_forecast_soldier.png");
  EXPECT_GT(notes_in(look::kGold), 50) << "no forecast on the soldier";
  EXPECT_EQ(0, notes_in(look::kWarning));
  keys("LU");
  EXPECT_GT(notes_in(look::kWarning), 50) << "no warning on Sabra";
  keys("E");
  EXPECT_EQ(0, notes_in(look::kGold) + notes_in(look::kWarning)) << "a forecast after the blow";
}

// ---- the panels

TEST_F(FeedbackTest, PanelsLieBehindTheGamesTexts) {
  // The unit panel shows Zuroru, whose menu is open with every order
  // possible, so none is dimmed.
  place(7, 3, 2);
  keys("RD E");
  Feedback_Set_Enabled(false);
  frame();
  std::vector<uint16_t> plain;
  for (int y = 448; y < 600; ++y)
    for (int x = 0; x < 800; ++x) plain.push_back(back_pixel(x, y));
  Feedback_Set_Enabled(true);
  frame();
  int covered = 0, black = 0;
  for (int y = 448; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      const uint16_t was = plain[(y - 448) * 800 + x], now = back_pixel(x, y);
      covered += was != 0 && now != was;
      black += now == 0;
    }
  EXPECT_EQ(0, covered) << "pixels of the game's texts or picture changed";
  EXPECT_EQ(0, black) << "pixels left without a background";
}

TEST_F(FeedbackTest, TheHelpHintStaysQuietlyAfterTheFirstTurn) {
  const int hint[] = {kHintLeft, 572, 796, 592};
  auto hint_in = [&](COLORREF colour) {
    return count_colour(colour, hint[0], hint[1], hint[2], hint[3]);
  };
  frame();
  EXPECT_GT(hint_in(look::kGold), 20) << "no bright hint in the first turn";
  keep_only_enemies({});
  Baldurinfo.defend_bonus = 10;
  enemy_phase();
  play_out();
  cursor_to(1, 3);  // Baldur, who has defended twice, on forest
  EXPECT_EQ(0, hint_in(look::kGold));
  EXPECT_GT(hint_in(look::kMuted), 20) << "the hint is gone after the first turn";
  save_screen_png("feedback_panels.png");
}

TEST_F(FeedbackTest, OrdersThatCannotBeCarriedOutAreDimmed) {
  // How bright each label's letters are: the sum of the channels of the
  // pixels the game's own text lit.
  auto labels = [](const std::vector<bool>& letters) {
    std::vector<long> sums;
    for (int entry = 0; entry < 4; ++entry) {
      const OrderLabel label = View_Order_Label(entry);
      long sum = 0;
      for (int y = label.y; y < label.y + 16; ++y)
        for (int x = label.x; x < label.x + 50; ++x) {
          if (!letters[y * 800 + x]) continue;
          int r, g, b;
          look::unpack(back_pixel(x, y), &r, &g, &b);
          sum += r + g + b;
        }
      sums.push_back(sum);
    }
    return sums;
  };
  std::vector<bool> letters(800 * 600);
  auto plain_labels = [&] {
    Feedback_Set_Enabled(false);
    frame();
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) letters[y * 800 + x] = back_pixel(x, y) != 0;
    const std::vector<long> sums = labels(letters);
    Feedback_Set_Enabled(true);
    frame();
    return sums;
  };
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool possible[4];
  } cases[] = {
      {"no hero chosen", [] {}, {false, false, false, false}},
      {"Zuroru's menu, alone", [] { keys("RD E"); }, {true, false, true, true}},
      {"Zuroru's menu after his move, a soldier beside him",
       [] {
         Zuroruinfo.has_moved = true;
         place(7, 3, 2);
         keys("RD E");
       },
       {false, true, true, true}},
      {"aiming his attack", [] { keys("RD E D E"); }, {false, true, false, false}},
  };
  for (const Case& c : cases) {
    new_battle();
    c.arrange();
    const std::vector<long> plain = plain_labels(), shown = labels(letters);
    for (int entry = 0; entry < 4; ++entry)
      if (c.possible[entry])
        EXPECT_GE(shown[entry], plain[entry] * 9 / 10) << c.what << ": entry " << entry;
      else
        EXPECT_LT(shown[entry], plain[entry] * 6 / 10) << c.what << ": entry " << entry;
  }
  save_screen_png("feedback_orders_dimmed.png");
}

// ---- the keys of the layer

TEST_F(FeedbackTest, TabSwitchesTheLayerOffAndOnOncePerPress) {
  const int x = 300, y = 590;  // a spot of the unit panel that no text reaches
  frame();
  EXPECT_NE(0, back_pixel(x, y));
  press(VK_TAB, 3);  // held over three frames
  keys("...");
  EXPECT_FALSE(Feedback_Enabled());
  EXPECT_EQ(0, back_pixel(x, y));
  keys(".");  // let go
  frame_with({VK_TAB});
  EXPECT_TRUE(Feedback_Enabled());
  EXPECT_NE(0, back_pixel(x, y));
}

// A press that the layer sees in one frame only.
void tap(int key) {
  press(key, 1);
  frame();
}

TEST_F(FeedbackTest, F1OpensTheHelpAndAnyKeyClosesIt) {
  tap(VK_F1);
  EXPECT_TRUE(Feedback_Help_Shown());
  keys("..");
  EXPECT_TRUE(Feedback_Help_Shown());
  keys("R");
  EXPECT_FALSE(Feedback_Help_Shown());
  EXPECT_EQ(2, curserindex_x) << "the key that closed the help did not act";
  tap(VK_F1);
  keys(".");
  tap(VK_F1);
  EXPECT_FALSE(Feedback_Help_Shown());
  Feedback_Toggle_Help();
  EXPECT_TRUE(Feedback_Help_Shown());
}

}  // namespace

namespace {

TEST_F(FeedbackTest, WithTheAidsOffF1StillHelpsAndANoticeSaysTheyAreOff) {
  auto notice_shows = [] { return count_colour(look::kGold, 200, 6, 600, 34) > 300; };
  auto help_shows = [] { return count_colour(look::kGold, 300, 40, 500, 80) > 200; };
  frame();
  tap(VK_TAB);
  ASSERT_FALSE(Feedback_Enabled());
  EXPECT_TRUE(notice_shows()) << "nothing says the aids are off";
  save_screen_png("feedback_aids_off.png");
  for (int i = 0; i < 100; ++i) frame();
  EXPECT_FALSE(notice_shows()) << "the notice stays";
  tap(VK_F1);
  EXPECT_TRUE(Feedback_Help_Shown());
  EXPECT_TRUE(help_shows()) << "F1 does nothing with the aids off";
  save_screen_png("feedback_help_aids_off.png");
  keys("R");
  EXPECT_FALSE(help_shows());
  EXPECT_EQ(2, curserindex_x) << "the key that closed the help did not act";
  EXPECT_FALSE(Feedback_Drew()) << "the frame is not the game's own again";
}

}  // namespace

namespace {

TEST_F(FeedbackTest, TheEndShowsTheBattleInNumbersAndItsKeys) {
  for (int slot : {4, 5, 6, 8, 9}) remove(slot);
  place(7, 2, 3);  // under Zuroru: it strikes him where it stands
  Minion3.movement = 0;
  Minion3.hit_points = 5;
  enemy_phase();
  play_out();
  const int taken = 100 - Zuroruinfo.hit_points;
  ASSERT_GT(taken, 0) << "Zuroru was not struck";
  keys("RD E D E D E");  // Zuroru's attack on the soldier below him
  ASSERT_TRUE(victoryflag);
  const int dealt = 5 - Minion3.hit_points;
  frame();
  feedback::TallyLine lines[feedback::kMaxTallyLines];
  const int n = feedback::Tally_Lines(Look_At_Game(), lines);
  std::vector<std::string> texts;
  for (int i = 0; i < n; ++i) texts.push_back(lines[i].text);
  EXPECT_EQ((std::vector<std::string>{"The battle in numbers", "Turns taken: 2",
                                      "Blows dealt: 1, for " + std::to_string(dealt) + " damage",
                                      "Blows taken: 1, for " + std::to_string(taken) + " damage",
                                      "Fallen: 6 enemies, 0 heroes", "N: another battle",
                                      "Escape, Enter, an arrow key or a click: leave the game"}),
            texts);
  EXPECT_GT(count_colour(look::kGold, 190, 10, 710, 195), 600) << "no tally over the battlefield";
  save_screen_png("feedback_tally.png");
  Feedback_Set_Enabled(false);
  frame();
  EXPECT_EQ(0, count_colour(look::kGold, 190, 10, 710, 195)) << "a tally with the aids off";
}

}  // namespace
