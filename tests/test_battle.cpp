#include <cstring>
#include <sstream>

#include "battle_harness.h"
#include "battle_player.h"
#include "battle_watch.h"
#include "engine/bob.h"
#include "game/battlefield.h"
#include "game/game_sounds.h"
#include "game/panels.h"
#include "game/random.h"
#include "game/sprites.h"
#include "support/screen_png.h"
#include "support/virtual_pad.h"

using namespace harness;

namespace {

void expect_picture(BOB_TYP& picture) {
  const plat::Surface* f = picture.frames[0];
  for (int y = 0; y < 154; y += 5)
    for (int x = 0; x < 500; x += 5) {
      uint16_t p = reinterpret_cast<const uint16_t*>(f->memory + y * f->pitch)[x];
      if (p) {
        ASSERT_EQ(p, back_pixel(200 + x, 200 + y));
      }
    }
}

class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    new_battle();
    DSound_Play(music, plat::DSBPLAY_LOOPING, 0, 0, 0);  // as the program starts it
  }
};

TEST_F(BattleTest, StrongHeroesPlayThroughToVictory) {
  for (game_unit* h : {&Zuroruinfo, &Sabrainfo, &Baldurinfo}) {
    h->attack = 400;
    h->hit_points = h->max_hit_points = 5000;
  }
  ASSERT_TRUE(play_battle(true));
  ASSERT_TRUE(victoryflag);
  EXPECT_FALSE(defeatflag);
  EXPECT_FALSE(sound_playing(music));
  for (int s = 4; s < kUnitSlots; ++s) EXPECT_EQ(-1, unit_x[s]);
  EXPECT_GT(turn, 1);
  keys(".");
  expect_picture(victory);
  EXPECT_TRUE(sound_playing(victory_sound));
  EXPECT_FALSE(destroy_posted());
  keys("E");
  EXPECT_TRUE(destroy_posted());
}

TEST_F(BattleTest, DefendingWeakHeroesAreBeatenToDefeat) {
  // Enemies already at the heroes: the boss by Zuroru and Sabra, soldiers by Baldur.
  place(4, 3, 2);
  place(5, 1, 4);
  place(6, 2, 3);
  for (game_unit* h : {&Zuroruinfo, &Sabrainfo, &Baldurinfo}) {
    h->hit_points = 20;
    h->next_level = 1000000;  // no level-up refills
  }
  ASSERT_TRUE(play_battle(false));
  ASSERT_TRUE(defeatflag);
  EXPECT_FALSE(victoryflag);
  EXPECT_FALSE(sound_playing(music));
  const int final_turn = turn;
  int bx = unit_x[4], by = unit_y[4];
  keys("...");
  // Nothing moves or counts any more; the picture and its sound stay.
  EXPECT_EQ(final_turn, turn);
  EXPECT_EQ(bx, unit_x[4]);
  EXPECT_EQ(by, unit_y[4]);
  expect_picture(defeat);
  EXPECT_TRUE(sound_playing(defeat_sound));
  EXPECT_FALSE(destroy_posted());
  keys("U");
  EXPECT_TRUE(destroy_posted());
}

// ---- The feedback layer only watches: played from the same keys, clock and
// calendar, a battle goes through the same state after every frame and the
// same random draws whether the layer is on or off.

// Plays a battle with the layer on (asking for help now and then, which must
// change nothing), records its keys, then plays those keys again with the
// layer off.
void expect_layer_only_watches(const std::function<void()>& arrange, bool fight) {
  Played on, off;
  std::vector<FrameKeys> script;
  start_watched_battle(&on, true);
  arrange();
  key_log = &script;
  after_frame = [] {
    played->states.push_back(game_state());
    if (played->states.size() % 7 == 0) press(VK_F1, 1);
  };
  ASSERT_TRUE(play_battle(fight));
  keys("...");
  stop_watching();

  start_watched_battle(&off, false);
  arrange();
  for (const FrameKeys& k : script) replay(k);
  stop_watching();

  EXPECT_GT(on.draws.size(), 100u);
  expect_same_battle(on, off);
}

TEST_F(BattleTest, AWonBattleIsTheSameWithTheLayerOnAndOff) {
  expect_layer_only_watches(
      [] {
        for (game_unit* h : {&Zuroruinfo, &Sabrainfo, &Baldurinfo}) {
          h->attack = 400;
          h->hit_points = h->max_hit_points = 5000;
        }
      },
      true);
  EXPECT_TRUE(victoryflag);
}

TEST_F(BattleTest, ALostBattleIsTheSameWithTheLayerOnAndOff) {
  expect_layer_only_watches(
      [] {
        place(4, 3, 2);
        place(5, 1, 4);
        place(6, 2, 3);
        for (game_unit* h : {&Zuroruinfo, &Sabrainfo, &Baldurinfo}) h->hit_points = 60;
      },
      false);
  EXPECT_TRUE(defeatflag);
}

// ---- The mouse and the game controller are more ways to press keys, nothing
// else: a battle keyed in goes through the same states and random draws
// with a pointer resting over the battlefield and an idle controller
// plugged in as without either.

TEST_F(BattleTest, AnIdleMouseAndControllerChangeNothing) {
  auto arrange = [] {
    for (game_unit* h : {&Zuroruinfo, &Sabrainfo, &Baldurinfo}) {
      h->attack = 400;
      h->hit_points = h->max_hit_points = 5000;
    }
  };
  Played without, with;
  std::vector<FrameKeys> script;
  start_watched_battle(&without, true);
  arrange();
  key_log = &script;
  ASSERT_TRUE(play_battle(true));
  keys("...");
  stop_watching();

  start_watched_battle(&with, true);
  arrange();
  point_at(300, 200);
  VirtualPad pad;
  ASSERT_TRUE(pad.attach()) << SDL_GetError();
  plat::set_pad_source(nullptr);
  for (const FrameKeys& k : script) replay(k);
  stop_watching();
  pad.unplug();
  plat::set_pad_source(no_controller);

  EXPECT_TRUE(victoryflag);
  expect_same_battle(without, with);
}

// ---- Another battle: N on the end picture starts one from the very start,
// in the same program, and it plays as the first did, frame for frame.

TEST_F(BattleTest, AnotherBattleAfterTheEndPlaysAsTheFirstDid) {
  auto arrange = [] {
    for (game_unit* h : {&Zuroruinfo, &Sabrainfo, &Baldurinfo}) {
      h->attack = 400;
      h->hit_points = h->max_hit_points = 5000;
    }
  };
  Played first, second;
  std::vector<FrameKeys> script;
  start_watched_battle(&first, true);
  arrange();
  key_log = &script;
  ASSERT_TRUE(play_battle(true));
  keys("..");
  key_log = nullptr;
  ASSERT_TRUE(victoryflag);
  // The offer under the picture, in gold.
  save_screen_png("battle_another_offer.png");
  int gold = 0;
  for (int x = 200; x < 600; ++x)
    for (int y = 364; y < 388; ++y) gold += back_pixel(x, y) == RGB16Bit(250, 204, 92);
  EXPECT_GT(gold, 50);

  frame_with({VK_N});
  EXPECT_FALSE(destroy_posted());
  EXPECT_FALSE(victoryflag || defeatflag);
  EXPECT_EQ(1, turn);
  EXPECT_TRUE(sound_playing(music));
  EXPECT_FALSE(sound_playing(victory_sound));
  played = &second;
  arrange();
  for (const FrameKeys& k : script) replay(k);
  stop_watching();
  EXPECT_TRUE(victoryflag);
  ASSERT_EQ(first.states.size() - 1, second.states.size());  // the N frame was the first's
  for (size_t i = 0; i < second.states.size(); ++i)
    ASSERT_EQ(first.states[i], second.states[i]) << "frame " << i;
  keys("E");
  EXPECT_TRUE(destroy_posted());
}

}  // namespace
