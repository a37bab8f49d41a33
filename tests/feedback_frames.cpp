// Plays one battle headless and prints a checksum of the back buffer after
// every frame: "on" while the feedback layer may be drawing, "off" once a Tab
// press has switched it off. Built twice, with the layer and with the game
// alone; feedback_off_test.sh holds the "off" frames of one against the other.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "battle_harness.h"
#include "battle_player.h"
#include "game/game_sounds.h"

using namespace harness;

namespace {

int frames = 0;
int tab_frame = 0;  // the frame that presses Tab
int tab_turn = 0;   // press Tab in the first frame of this turn (0: see tab_frame)

// FNV-1a over the visible pixels, a word at a time.
uint64_t back_buffer_sum() {
  uint64_t sum = 14695981039346656037u;
  for (int y = 0; y < lpddsback->height; ++y) {
    const auto* row = reinterpret_cast<const uint16_t*>(lpddsback->memory + y * lpddsback->pitch);
    for (int x = 0; x < lpddsback->width; ++x) sum = (sum ^ row[x]) * 1099511628211u;
  }
  return sum;
}

void after_each_frame() {
  std::printf("%s %d %016llx turn %d\n", tab_frame && frames >= tab_frame ? "off" : "on", frames,
              static_cast<unsigned long long>(back_buffer_sum()), turn);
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
