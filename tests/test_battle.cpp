#include <cstring>
#include <sstream>

#include "battle_harness.h"
#include "battle_player.h"
#include "engine/bob.h"
#include "game/battlefield.h"
#include "game/game_sounds.h"
#include "game/panels.h"
#include "game/random.h"
#include "game/sprites.h"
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

BOB_TYP* const kSprites[] = {&textures,        &curser,        &zuroru,          &zuroru_ranger,
                             &zuroru_horsemen, &sabra,         &sabra_ranger,    &sabra_horsemen,
                             &baldur,          &baldur_ranger, &baldur_horsemen, &enemyboss,
                             &enemyminion,     &victory,       &defeat};

// Every unit record and slot, every global of the frame logic, and what the
// game keeps in its sprites between frames.
std::string game_state() {
  std::ostringstream s;
  for (int slot = 0; slot < kUnitSlots; ++slot) {
    s << unit_x[slot] << ',' << unit_y[slot] << ' ';
    if (const game_unit* u = Unit_In_Slot(slot))
      s << std::string(u->name, strnlen(u->name, sizeof u->name)) << ' ' << u->unit_class << ' '
        << u->level << ' ' << u->reserved1 << ' ' << u->reserved2 << ' ' << u->hit_points << ' '
        << u->defend_bonus << ' ' << u->max_hit_points << ' ' << u->attack << ' ' << u->defense
        << ' ' << u->movement << ' ' << u->experience << ' ' << u->next_level << ' ' << u->has_acted
        << u->has_moved << '|';
  }
  s << curserflag << orderposition << canmoveflag << attackflag << victoryflag << defeatflag << ' '
    << unit_move << ' ' << unit_temp << ' ' << temp_cx << ',' << temp_cy << ' ' << turn << ' '
    << world_x << ',' << world_y << ' ' << curser_x << ',' << curser_y << ' ' << curserindex_x
    << ',' << curserindex_y << ' ' << move_index << ':';
  for (int i = 0; i < move_index; ++i) s << move_x[i] << ',' << move_y[i] << ' ';
  s << object_ptr << ' ' << buffer << '|';
  for (const BOB_TYP* b : kSprites)
    s << b->x << ',' << b->y << ',' << b->curr_frame << ',' << b->anim_tick << ',' << b->attr
      << ' ';
  return s.str();
}

struct Played {
  std::vector<std::string> states;  // after each frame
  std::vector<long> draws;          // seeds as -1 - seed, then values
};

Played* played = nullptr;
void seeded(unsigned seed) { played->draws.push_back(-1 - static_cast<long>(seed)); }
void drawn(int value) { played->draws.push_back(value); }

// A battle set up as the program starts one, its sprites' animation included,
// watched frame by frame.
void start_watched_battle(Played* into, bool layer) {
  new_battle();
  Feedback_Set_Enabled(layer);
  for (BOB_TYP* b : kSprites) {
    b->x = b->y = 0;
    b->curr_frame = b->anim_tick = 0;
  }
  Game_Srand(1);
  now_ms = 5000;
  DSound_Play(music, plat::DSBPLAY_LOOPING, 0, 0, 0);
  played = into;
  static const RandObserver observer{seeded, drawn};
  Set_Rand_Observer(&observer);
  after_frame = [] { played->states.push_back(game_state()); };
}

void stop_watching() {
  Set_Rand_Observer(nullptr);
  after_frame = nullptr;
  key_log = nullptr;
}

void expect_same_battle(const Played& on, const Played& off) {
  ASSERT_EQ(on.states.size(), off.states.size());
  for (size_t i = 0; i < on.states.size(); ++i)
    ASSERT_EQ(on.states[i], off.states[i]) << "after frame " << i;
  EXPECT_EQ(on.draws, off.draws);
}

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

}  // namespace
