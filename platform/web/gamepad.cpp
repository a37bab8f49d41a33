// Game controllers in the browser, through the page's Gamepad interface with
// the standard button layout: the D-pad and the left stick are the arrow keys,
// A is Enter, Back is Escape and Start is F1.
#include "platform/gamepad.h"

#include <emscripten/html5.h>

#include <cstring>

#include "platform/clock.h"
#include "platform/input.h"

namespace plat {
namespace {

// Buttons of the standard layout.
constexpr struct {
  int button;
  int virtual_key;
} kButtons[] = {
    {12, VK_UP},    {13, VK_DOWN},  {14, VK_LEFT}, {15, VK_RIGHT},
    {0, VK_RETURN}, {8, VK_ESCAPE}, {9, VK_F1},
};

// The left stick counts as pushed from half way out until it is back within
// a quarter, so a stick resting near the mark gives no stream of presses.
constexpr double kPushed = 0.5, kCentred = 0.25;

int stick_direction(int was, double value) {
  if (value >= kPushed || (was > 0 && value > kCentred)) return 1;
  if (value <= -kPushed || (was < 0 && value < -kCentred)) return -1;
  return 0;
}

constexpr int kPads = 4;
struct Pad {
  bool buttons[16];
  int x, y;  // the stick's direction as the last look found it
};
Pad pads[kPads];
bool down[256];  // keys some control stands for, as the last look found them

// Looks at every controller, once a millisecond at most, and notes each
// control that went down since the last look as a press of its key.
void look() {
  static bool ever = false;
  static uint32_t last = 0;
  const uint32_t now = ticks();
  if (ever && now == last) return;
  ever = true;
  last = now;
  std::memset(down, 0, sizeof down);
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
  const int count = emscripten_get_num_gamepads();
  for (int i = 0; i < count && i < kPads; ++i) {
    EmscriptenGamepadEvent state{};
    Pad& pad = pads[i];
    if (emscripten_get_gamepad_status(i, &state) != EMSCRIPTEN_RESULT_SUCCESS || !state.connected ||
        std::strcmp(state.mapping, "standard") != 0) {
      pad = Pad{};
      continue;
    }
    for (const auto& b : kButtons) {
      const bool now_down = b.button < state.numButtons && state.digitalButton[b.button];
      if (now_down && !pad.buttons[b.button]) note_key_press(b.virtual_key);
      pad.buttons[b.button] = now_down;
      down[b.virtual_key] = down[b.virtual_key] || now_down;
    }
    const int x = state.numAxes > 0 ? stick_direction(pad.x, state.axis[0]) : 0;
    const int y = state.numAxes > 1 ? stick_direction(pad.y, state.axis[1]) : 0;
    if (x && x != pad.x) note_key_press(x < 0 ? VK_LEFT : VK_RIGHT);
    if (y && y != pad.y) note_key_press(y < 0 ? VK_UP : VK_DOWN);
    pad.x = x;
    pad.y = y;
    if (x) down[x < 0 ? VK_LEFT : VK_RIGHT] = true;
    if (y) down[y < 0 ? VK_UP : VK_DOWN] = true;
  }
}

bool page_pad_key_down(int virtual_key) {
  look();
  return virtual_key >= 0 && virtual_key < 256 && down[virtual_key];
}

PadSource current = page_pad_key_down;

}  // namespace

bool pad_key_down(int virtual_key) { return current(virtual_key); }

void set_pad_source(PadSource source) { current = source ? source : page_pad_key_down; }

}  // namespace plat
