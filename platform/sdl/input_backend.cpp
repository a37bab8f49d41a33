// The desktop's keys, through SDL: the live keyboard state, and presses
// watched as SDL queues them, so a tap between two reads still counts.
#include "platform/input_backend.h"

#include <SDL.h>

#include "platform/input.h"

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

int SDLCALL note_press(void*, SDL_Event* event) {
  if (event->type == SDL_KEYDOWN && !event->key.repeat)
    for (const KeyCode& k : kKeys)
      if (k.scancode == event->key.keysym.scancode) note_key_press(k.virtual_key);
  return 1;
}

}  // namespace

namespace backend {

void watch_keys() {
  static bool watching = false;
  if (watching || !SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_AddEventWatch(note_press, nullptr);
  watching = true;
}

bool key_held(int virtual_key) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  SDL_PumpEvents();
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  for (const KeyCode& k : kKeys)
    if (k.virtual_key == virtual_key && keys[k.scancode]) return true;
  return false;
}

}  // namespace backend
}  // namespace plat
