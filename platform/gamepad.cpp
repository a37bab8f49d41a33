// Game controllers as keys, the same on every backend: which control stands
// for which key, and the stick's dead zone. The controllers themselves are
// the backend's (gamepad_backend.h).
#include "platform/gamepad.h"

#include "platform/clock.h"
#include "platform/gamepad_backend.h"
#include "platform/input.h"

namespace plat {
namespace {

constexpr int kControlKeys[kPadControls] = {VK_UP,     VK_DOWN,   VK_LEFT, VK_RIGHT,
                                            VK_RETURN, VK_ESCAPE, VK_F1};

constexpr double kPushed = 0.5, kCentred = 0.25;

PadSource current = backend::pad_key_down;

}  // namespace

int pad_control_key(PadControl control) { return kControlKeys[control]; }

int stick_direction(int was, double position) {
  if (position >= kPushed || (was > 0 && position > kCentred)) return 1;
  if (position <= -kPushed || (was < 0 && position < -kCentred)) return -1;
  return 0;
}

int stick_key(PadAxis axis, int direction) {
  if (!direction) return 0;
  if (axis == kStickX) return direction < 0 ? VK_LEFT : VK_RIGHT;
  return direction < 0 ? VK_UP : VK_DOWN;
}

bool pad_look_due() {
  static bool ever = false;
  static uint32_t last = 0;
  const uint32_t now = ticks();
  if (ever && now == last) return false;
  ever = true;
  last = now;
  return true;
}

void stick_moved(int* was, PadAxis axis, double position) {
  const int now = stick_direction(*was, position);
  if (now && now != *was) note_key_press(stick_key(axis, now));
  *was = now;
}

bool pad_key_down(int virtual_key) { return current(virtual_key); }

void set_pad_source(PadSource source) { current = source ? source : backend::pad_key_down; }

}  // namespace plat
