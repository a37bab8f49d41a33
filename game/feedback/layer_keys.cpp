/*
 * Turns held-key state into single presses for the layer's four keys by remembering each key's
 * state from the previous call. It also reports whether the platform's press count has changed
 * since the last read. Reset_Layer_Keys clears that memory.
 */
#include "game/feedback/layer_keys.h"

#include <cstdint>

#include "platform/input.h"

namespace feedback {
namespace {

constexpr int kKeys[] = {VK_TAB, VK_F1, VK_M, VK_D};
constexpr int kCount = sizeof kKeys / sizeof kKeys[0];
bool held[kCount];
uint32_t presses_seen = 0;

}  // namespace

LayerKeys Read_Layer_Keys() {
  LayerKeys keys{};
  keys.any = plat::key_presses() != presses_seen;
  bool* pressed[] = {&keys.tab, &keys.help, &keys.map, &keys.danger};
  for (int i = 0; i < kCount; ++i) {
    const bool down = plat::key_down(kKeys[i]);
    *pressed[i] = down && !held[i];
    held[i] = down;
    keys.any = keys.any || *pressed[i];
  }
  presses_seen = plat::key_presses();
  return keys;
}

void Reset_Layer_Keys() {
  for (bool& h : held) h = false;
  presses_seen = plat::key_presses();
}

}  // namespace feedback
