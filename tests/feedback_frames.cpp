// Plays one battle headless and prints, after every frame, a checksum of the
// back buffer and one of the game's state: "on" while the feedback layer may
// be drawing, "off" once a Tab press has switched it off, "help" for a frame
// with the aids off in which the layer still drew (the help, which F1 opens
// in either state, or the notice that the aids are off). Built twice, with
// the layer and with the game alone; feedback_off_test.sh holds the frames of
// one against the other.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "battle_harness.h"
#include "battle_player.h"
#include "game/game_sounds.h"
#include "game/random.h"

using namespace harness;

namespace {

int frames = 0;
int tab_frame = 0;  // the frame that presses Tab
int tab_turn = 0;   // press Tab in the first frame of this turn (0: see tab_frame)

// FNV-1a, a value at a time.
struct Sum {
  uint64_t value = 14695981039346656037u;
  void add(int64_t v) { value = (value ^ static_cast<uint64_t>(v)) * 1099511628211u; }
};

uint64_t back_buffer_sum() {
  Sum sum;
  for (int y = 0; y < lpddsback->height; ++y) {
    const auto* row = reinterpret_cast<const uint16_t*>(lpddsback->memory + y * lpddsback->pitch);
    for (int x = 0; x < lpddsback->width; ++x) sum.add(row[x]);
  }
  return sum.value;
}

// Everything a frame of the game keeps for the next: units, cursor and view,
// modes, the range list, the turn and the outcome, and where the random
// sequence stands, so that a sound of the aids or a variant drawn from the
// game's sequence would show.
uint64_t state_sum() {
  Sum sum;
  for (int slot = 1; slot < kUnitSlots; ++slot) {
    const game_unit& u = *Unit_In_Slot(slot);
    for (int v : {unit_x[slot], unit_y[slot], u.unit_class, u.level, u.hit_points, u.defend_bonus,
                  u.max_hit_points, u.attack, u.defense, u.movement, u.experience, u.next_level,
                  int{u.has_acted}, int{u.has_moved}})
      sum.add(v);
  }
  for (int v : {world_x, world_y, curser_x, curser_y, curserindex_x, curserindex_y, int{curserflag},
                orderposition, int{canmoveflag}, int{attackflag}, int{victoryflag}, int{defeatflag},
                unit_temp, temp_cx, temp_cy, turn, move_index})
    sum.add(v);
  for (int i = 0; i < move_index; ++i) sum.add(move_x[i] * 64 + move_y[i]);
  sum.add(Game_Rand_State());
  return sum.value;
}

void after_each_frame() {
  const bool off = tab_frame && frames >= tab_frame;
  std::printf("%s %d %016llx %016llx turn %d\n",
              !off              ? "on"
              : Feedback_Drew() ? "help"
                                : "off",
              frames, static_cast<unsigned long long>(back_buffer_sum()),
              static_cast<unsigned long long>(state_sum()), turn);
  ++frames;
  // Tab is read at the start of the layer's step, so it acts in the frame it
  // is pressed for.
  if (!tab_frame && tab_turn && turn >= tab_turn) tab_frame = frames;
  if (frames == tab_frame) press(VK_TAB, 1);
  // Help asked for now and then: it must leave nothing behind either.
  if (frames % 23 == 0) press(VK_F1, 1);
}

}  // namespace

int main(int argc, char** argv) {
  const char* scenario = argc > 1 ? argv[1] : "";
  if (!std::strcmp(scenario, "from-start")) {
    tab_frame = 1;
  } else if (!std::strcmp(scenario, "after-play")) {
    tab_turn = 4;
  } else {
    std::fprintf(stderr, "usage: %s from-start|after-play\n", argv[0]);
    return 2;
  }
  new_battle();
  if (!main_window_handle) return 1;
  DSound_Play(music, plat::DSBPLAY_LOOPING, 0, 0, 0);
  // Strong heroes with soldiers close by: blows, falls and level-ups come
  // early, and the enemies strike back.
  for (game_unit* h : {&Zuroruinfo, &Sabrainfo, &Baldurinfo}) h->attack = 60;
  Zuroruinfo.experience = 90;
  place(7, 4, 4);
  place(8, 5, 2);
  if (tab_frame == 1) press(VK_TAB, 1);
  after_frame = after_each_frame;
  const bool over = play_battle(true);
  keys("....");
  return over ? 0 : 1;
}
