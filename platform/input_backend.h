// What a backend does for the keyboard (platform/input.cpp, which holds the
// seam, the latch of presses and the count): the system's keys. Private to
// the platform layer.
#pragma once

namespace plat {
namespace backend {

// Starts passing the system's key presses to note_key_press (input.h), each
// once, whoever handles the events later; later calls do nothing.
void watch_keys();
// Whether the system says the key is held now, its pending events taken in
// first (the real source of key_down).
bool key_held(int virtual_key);

}  // namespace backend
}  // namespace plat
