#include "platform/input.h"

#include <atomic>

#include "platform/gamepad.h"
#include "platform/input_backend.h"

namespace plat {
namespace {

constexpr int kCodes = 256;
// Set as a key's press arrives, taken by the key's next key_down. On the
// desktop the events may be watched on another thread than the reads.
std::atomic<bool> pressed_since_read[kCodes];

KeySource current = backend::key_held;
KeyTap tap = nullptr;
bool was_down[kCodes];  // what key_down answered at the key's last read
uint32_t presses = 0;
PressListener listener = nullptr;

bool known(int virtual_key) { return virtual_key >= 0 && virtual_key < kCodes; }

}  // namespace

bool key_down(int virtual_key) {
  backend::watch_keys();
  // The sources take in their events first, so a press that just arrived counts.
  KeyRead read{current(virtual_key) || pad_key_down(virtual_key), false};
  if (known(virtual_key)) read.pressed = pressed_since_read[virtual_key].exchange(false);
  if (tap) read = tap(virtual_key, false, read);
  if (!known(virtual_key)) return read.held;
  // A press event since the last read is a new press even when the key was
  // down then too: it must have been let go in between.
  if (read.pressed || (read.held && !was_down[virtual_key])) {
    ++presses;
    if (listener) listener(virtual_key);
  }
  was_down[virtual_key] = read.held || read.pressed;
  return read.held || read.pressed;
}

bool key_peek(int virtual_key) {
  backend::watch_keys();
  KeyRead read{current(virtual_key) || pad_key_down(virtual_key), false};
  if (known(virtual_key)) read.pressed = pressed_since_read[virtual_key];
  if (tap) read = tap(virtual_key, true, read);
  return read.held || read.pressed;
}

uint32_t key_presses() { return presses; }

void set_press_listener(PressListener l) { listener = l; }

void set_key_source(KeySource source) {
  current = source ? source : backend::key_held;
  for (auto& pressed : pressed_since_read) pressed = false;
}

void set_key_tap(KeyTap key_tap) { tap = key_tap; }

void note_key_press(int virtual_key) {
  if (known(virtual_key)) pressed_since_read[virtual_key] = true;
}

}  // namespace plat
