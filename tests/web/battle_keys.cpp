// Prints the keys of a whole battle as the scripted player (battle_player.h)
// wins it, one letter per press the game sees: E Enter, L R U D the arrows,
// S Space. The browser test plays them on the page with the calendar fixed at
// the harness's, so the page fights the same battle to the same end.
#include <cstdio>
#include <string>

#include "../battle_player.h"

namespace {

std::string presses;
bool was_down[256];

// The harness's keys, with each press the game sees written down.
bool watched_key(int key) {
  const bool down = harness::fake_key(key);
  if (key >= 0 && key < 256) {
    if (down && !was_down[key]) {
      switch (key) {
        case VK_RETURN: presses += 'E'; break;
        case VK_LEFT: presses += 'L'; break;
        case VK_RIGHT: presses += 'R'; break;
        case VK_UP: presses += 'U'; break;
        case VK_DOWN: presses += 'D'; break;
        case VK_SPACE: presses += 'S'; break;
        default: break;
      }
    }
    was_down[key] = down;
  }
  return down;
}

}  // namespace

int main() {
  harness::new_battle();
  plat::set_key_source(watched_key);
  if (!harness::play_battle(true) || ::testing::Test::HasFailure()) {
    std::fprintf(stderr, "battle_keys: the scripted battle did not come to its end\n");
    return 1;
  }
  std::printf("%s %s\n", victoryflag ? "victory" : "defeat", presses.c_str());
  return 0;
}
