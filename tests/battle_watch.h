// Battles watched frame by frame: the whole state after every frame and
// every seed and value the random sequence hands out, so two runs of the
// same keys can be held to be the same battle.
#pragma once
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "battle_harness.h"
#include "engine/bob.h"
#include "game/battlefield.h"
#include "game/game_sounds.h"
#include "game/panels.h"
#include "game/random.h"
#include "game/sprites.h"

namespace harness {

inline BOB_TYP* const kSprites[] = {
    &textures,        &curser,       &zuroru,         &zuroru_ranger, &zuroru_horsemen,
    &sabra,           &sabra_ranger, &sabra_horsemen, &baldur,        &baldur_ranger,
    &baldur_horsemen, &enemyboss,    &enemyminion,    &victory,       &defeat};

// Every unit record and slot, every global of the frame logic, and what the
// game keeps in its sprites between frames.
inline std::string game_state() {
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

inline Played* played = nullptr;
inline void seeded(unsigned seed) { played->draws.push_back(-1 - static_cast<long>(seed)); }
inline void drawn(int value) { played->draws.push_back(value); }

// A battle set up as the program starts one, its sprites' animation included,
// watched frame by frame.
inline void start_watched_battle(Played* into, bool layer) {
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

inline void stop_watching() {
  Set_Rand_Observer(nullptr);
  after_frame = nullptr;
  key_log = nullptr;
}

inline void expect_same_battle(const Played& on, const Played& off) {
  ASSERT_EQ(on.states.size(), off.states.size());
  for (size_t i = 0; i < on.states.size(); ++i)
    ASSERT_EQ(on.states[i], off.states[i]) << "after frame " << i;
  EXPECT_EQ(on.draws, off.draws);
}

}  // namespace harness
