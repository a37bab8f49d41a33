#include "platform/gamepad.h"

#include <SDL.h>

#include <vector>

#include "platform/clock.h"
#include "platform/input.h"

namespace plat {
namespace {

constexpr struct {
  SDL_GameControllerButton button;
  int virtual_key;
} kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, VK_UP},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, VK_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, VK_LEFT}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, VK_RIGHT},
    {SDL_CONTROLLER_BUTTON_A, VK_RETURN},       {SDL_CONTROLLER_BUTTON_BACK, VK_ESCAPE},
    {SDL_CONTROLLER_BUTTON_START, VK_F1},
};

// The left stick counts as pushed from half way out until it is back within
// a quarter, so a stick resting near the mark gives no stream of presses.
constexpr int kPushed = 16384, kCentred = 8192;

int stick_direction(int was, int value) {
  if (value >= kPushed || (was > 0 && value > kCentred)) return 1;
  if (value <= -kPushed || (was < 0 && value < -kCentred)) return -1;
  return 0;
}

int stick_key(SDL_GameControllerAxis axis, int direction) {
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) return direction < 0 ? VK_LEFT : VK_RIGHT;
  return direction < 0 ? VK_UP : VK_DOWN;
}

struct Pad {
  SDL_GameController* controller;
  SDL_JoystickID id;
  int x, y;  // the stick's direction as the last read found it
};
std::vector<Pad> pads;
bool devices_changed = true;

// The stick's direction as its events last told, kept apart from the reads
// so presses are counted from events alone.
struct StickSeen {
  SDL_JoystickID id;
  int x, y;
};
constexpr int kSticks = 8;
StickSeen sticks[kSticks];

StickSeen* stick_seen(SDL_JoystickID id) {
  StickSeen* free_entry = nullptr;
  for (StickSeen& s : sticks) {
    if (s.id == id) return &s;
    if (s.id < 0 && !free_entry) free_entry = &s;
  }
  if (free_entry) *free_entry = {id, 0, 0};
  return free_entry;
}

int SDLCALL note_pad_event(void*, SDL_Event* event) {
  switch (event->type) {
    case SDL_CONTROLLERDEVICEADDED: devices_changed = true; break;
    case SDL_CONTROLLERDEVICEREMOVED:
      devices_changed = true;
      for (StickSeen& s : sticks)
        if (s.id == event->cdevice.which) s.id = -1;
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      for (const auto& b : kButtons)
        if (b.button == event->cbutton.button) note_key_press(b.virtual_key);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      const auto axis = static_cast<SDL_GameControllerAxis>(event->caxis.axis);
      if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) break;
      StickSeen* seen = stick_seen(event->caxis.which);
      if (!seen) break;
      int& was = axis == SDL_CONTROLLER_AXIS_LEFTX ? seen->x : seen->y;
      const int now = stick_direction(was, event->caxis.value);
      if (now && now != was) note_key_press(stick_key(axis, now));
      was = now;
      break;
    }
    default: break;
  }
  return 1;
}

bool ensure_controllers() {
  static bool tried = false, watching = false;
  if (!tried) {
    tried = true;
    for (StickSeen& s : sticks) s.id = -1;
    // SDL would look at the controllers at every pump of events, and the
    // program pumps at every key it reads: we look ourselves, less often.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return false;
  if (!watching) SDL_AddEventWatch(note_pad_event, nullptr);
  watching = true;
  return true;
}

// Opens controllers that came and closes those that went. Done here on
// the reading side rather than in the event watch, which runs inside SDL's
// own update of the controller list.
void refresh_pads() {
  for (auto it = pads.begin(); it != pads.end();) {
    if (SDL_GameControllerGetAttached(it->controller)) {
      ++it;
      continue;
    }
    SDL_GameControllerClose(it->controller);
    it = pads.erase(it);
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
    bool open = false;
    for (const Pad& p : pads) open = open || p.id == id;
    if (open) continue;
    if (SDL_GameController* c = SDL_GameControllerOpen(i)) pads.push_back({c, id, 0, 0});
  }
}

// Looking at the controllers costs system calls; a frame reads many keys
// within one millisecond, and once a millisecond is soon enough.
void update_controllers() {
  static bool ever = false;
  static uint32_t last = 0;
  const uint32_t now = ticks();
  if (ever && now == last) return;
  ever = true;
  last = now;
  SDL_GameControllerUpdate();
}

bool real_pad_key_down(int virtual_key) {
  if (!ensure_controllers()) return false;
  update_controllers();
  if (devices_changed) {
    devices_changed = false;
    refresh_pads();
  }
  bool down = false;
  for (Pad& p : pads) {
    for (const auto& b : kButtons)
      if (b.virtual_key == virtual_key && SDL_GameControllerGetButton(p.controller, b.button))
        down = true;
    p.x = stick_direction(p.x, SDL_GameControllerGetAxis(p.controller, SDL_CONTROLLER_AXIS_LEFTX));
    p.y = stick_direction(p.y, SDL_GameControllerGetAxis(p.controller, SDL_CONTROLLER_AXIS_LEFTY));
    if ((p.x && stick_key(SDL_CONTROLLER_AXIS_LEFTX, p.x) == virtual_key) ||
        (p.y && stick_key(SDL_CONTROLLER_AXIS_LEFTY, p.y) == virtual_key))
      down = true;
  }
  return down;
}

PadSource current = real_pad_key_down;

}  // namespace

bool pad_key_down(int virtual_key) { return current(virtual_key); }

void set_pad_source(PadSource source) { current = source ? source : real_pad_key_down; }

}  // namespace plat
