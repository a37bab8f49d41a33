#include "platform/input.h"

#include <SDL.h>

#include <atomic>

#include "platform/gamepad.h"

namespace plat {
namespace {

struct KeyCode {
  int virtual_key;
  SDL_Scancode scancode;
};
constexpr KeyCode kKeys[] = {
    {VK_TAB, SDL_SCANCODE_TAB},
    {VK_RETURN, SDL_SCANCODE_RETURN},
    {VK_RETURN, SDL_SCANCODE_KP_ENTER},
    {VK_ESCAPE, SDL_SCANCODE_ESCAPE},
    {VK_SPACE, SDL_SCANCODE_SPACE},
    {VK_LEFT, SDL_SCANCODE_LEFT},
    {VK_UP, SDL_SCANCODE_UP},
    {VK_RIGHT, SDL_SCANCODE_RIGHT},
    {VK_DOWN, SDL_SCANCODE_DOWN},
    {VK_F1, SDL_SCANCODE_F1},
    {VK_D, SDL_SCANCODE_D},
    {VK_M, SDL_SCANCODE_M},
    {VK_F2, SDL_SCANCODE_F2},
    {VK_F, SDL_SCANCODE_F},
    {VK_N, SDL_SCANCODE_N},
};

constexpr int kCodes = 256;
// Set as a key's press event arrives, taken by the key's next key_down. The
// events are watched as SDL queues them, whoever pumps and drops them later.
std::atomic<bool> pressed_since_read[kCodes];

int SDLCALL note_press(void*, SDL_Event* event) {
  if (event->type == SDL_KEYDOWN && !event->key.repeat)
    for (const KeyCode& k : kKeys)
      if (k.scancode == event->key.keysym.scancode) pressed_since_read[k.virtual_key] = true;
  return 1;
}

void watch_presses() {
  static bool watching = false;
  if (watching || !SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_AddEventWatch(note_press, nullptr);
  watching = true;
}

bool sdl_key_down(int virtual_key) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  SDL_PumpEvents();
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  for (const KeyCode& k : kKeys)
    if (k.virtual_key == virtual_key && keys[k.scancode]) return true;
  return false;
}

KeySource current = sdl_key_down;
KeyTap tap = nullptr;
bool was_down[kCodes];  // what key_down answered at the key's last read
uint32_t presses = 0;
PressListener listener = nullptr;

bool known(int virtual_key) { return virtual_key >= 0 && virtual_key < kCodes; }

}  // namespace

bool key_down(int virtual_key) {
  watch_presses();
  // The sources pump their events first, so a press that just arrived counts.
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
  watch_presses();
  KeyRead read{current(virtual_key) || pad_key_down(virtual_key), false};
  if (known(virtual_key)) read.pressed = pressed_since_read[virtual_key];
  if (tap) read = tap(virtual_key, true, read);
  return read.held || read.pressed;
}

uint32_t key_presses() { return presses; }

void set_press_listener(PressListener l) { listener = l; }

void set_key_source(KeySource source) {
  current = source ? source : sdl_key_down;
  for (auto& pressed : pressed_since_read) pressed = false;
}

void set_key_tap(KeyTap key_tap) { tap = key_tap; }

void note_key_press(int virtual_key) {
  if (known(virtual_key)) pressed_since_read[virtual_key] = true;
}

}  // namespace plat
