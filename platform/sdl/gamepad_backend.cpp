// Game controllers on the desktop, through SDL's game-controller interface.
// Every controller counts, including one plugged in while the program runs,
// from the next read of a key; presses are taken from SDL's events, so a tap
// between two reads still counts once.
#include "platform/gamepad_backend.h"

#include <SDL.h>

#include <vector>

#include "platform/input.h"

namespace plat {
namespace {

// Each control's button, in PadControl's order.
constexpr SDL_GameControllerButton kButtons[kPadControls] = {
    SDL_CONTROLLER_BUTTON_DPAD_UP,   SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
};

// An axis's value as a position from -1 to 1.
double position(Sint16 value) { return value / 32768.0; }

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
      for (int c = 0; c < kPadControls; ++c)
        if (kButtons[c] == event->cbutton.button)
          note_key_press(pad_control_key(static_cast<PadControl>(c)));
      break;
    case SDL_CONTROLLERAXISMOTION: {
      const auto axis = static_cast<SDL_GameControllerAxis>(event->caxis.axis);
      if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) break;
      StickSeen* seen = stick_seen(event->caxis.which);
      if (!seen) break;
      if (axis == SDL_CONTROLLER_AXIS_LEFTX)
        stick_moved(&seen->x, kStickX, position(event->caxis.value));
      else
        stick_moved(&seen->y, kStickY, position(event->caxis.value));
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

}  // namespace

namespace backend {

bool pad_key_down(int virtual_key) {
  if (!ensure_controllers()) return false;
  if (pad_look_due()) SDL_GameControllerUpdate();
  if (devices_changed) {
    devices_changed = false;
    refresh_pads();
  }
  bool down = false;
  for (Pad& p : pads) {
    for (int c = 0; c < kPadControls; ++c)
      if (pad_control_key(static_cast<PadControl>(c)) == virtual_key &&
          SDL_GameControllerGetButton(p.controller, kButtons[c]))
        down = true;
    p.x = stick_direction(
        p.x, position(SDL_GameControllerGetAxis(p.controller, SDL_CONTROLLER_AXIS_LEFTX)));
    p.y = stick_direction(
        p.y, position(SDL_GameControllerGetAxis(p.controller, SDL_CONTROLLER_AXIS_LEFTY)));
    if ((p.x && stick_key(kStickX, p.x) == virtual_key) ||
        (p.y && stick_key(kStickY, p.y) == virtual_key))
      down = true;
  }
  return down;
}

}  // namespace backend
}  // namespace plat
