// A game controller made up inside SDL for tests: its buttons and left
// stick are set by hand, and the program finds it as it would a real one.
#pragma once
#include <SDL.h>

struct VirtualPad {
  SDL_Joystick* joystick = nullptr;

  // Plugs it in. A headless test's window never has the keyboard's focus,
  // and SDL would drop controller input while no window has it.
  bool attach() {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      return false;
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    joystick = device < 0 ? nullptr : SDL_JoystickOpen(device);
    return joystick != nullptr;
  }

  void unplug() {
    if (!joystick) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  }

  // The virtual controller's buttons and axes are numbered as the game
  // controller's, and a change takes effect at SDL's next update.
  void button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick, b, down ? SDL_PRESSED : SDL_RELEASED);
    SDL_JoystickUpdate();
  }
  void tap(SDL_GameControllerButton b) {
    button(b, true);
    button(b, false);
  }
  void axis(SDL_GameControllerAxis a, int16_t value) {
    SDL_JoystickSetVirtualAxis(joystick, a, value);
    SDL_JoystickUpdate();
  }
};
