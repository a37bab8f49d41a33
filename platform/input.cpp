#include "platform/input.h"

#include <SDL.h>

namespace plat {
namespace {

bool sdl_key_down(int virtual_key) {
  SDL_Scancode code;
  switch (virtual_key) {
    case VK_RETURN: code = SDL_SCANCODE_RETURN; break;
    case VK_ESCAPE: code = SDL_SCANCODE_ESCAPE; break;
    case VK_LEFT: code = SDL_SCANCODE_LEFT; break;
    case VK_UP: code = SDL_SCANCODE_UP; break;
    case VK_RIGHT: code = SDL_SCANCODE_RIGHT; break;
    case VK_DOWN: code = SDL_SCANCODE_DOWN; break;
    case VK_TAB: code = SDL_SCANCODE_TAB; break;
    case VK_SPACE: code = SDL_SCANCODE_SPACE; break;
    case VK_F1: code = SDL_SCANCODE_F1; break;
    default: return false;
  }
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  SDL_PumpEvents();
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  if (virtual_key == VK_RETURN && keys[SDL_SCANCODE_KP_ENTER]) return true;
  return keys[code] != 0;
}

KeySource current = sdl_key_down;
bool was_down[256];
uint32_t presses = 0;

}  // namespace

bool key_down(int virtual_key) {
  const bool down = current(virtual_key);
  if (virtual_key >= 0 && virtual_key < 256) {
    if (down && !was_down[virtual_key]) ++presses;
    was_down[virtual_key] = down;
  }
  return down;
}

bool key_peek(int virtual_key) { return key_down(virtual_key); }

uint32_t key_presses() { return presses; }

void set_key_source(KeySource source) { current = source ? source : sdl_key_down; }

}  // namespace plat
