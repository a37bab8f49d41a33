// Game controllers in the browser, through the page's Gamepad interface with
// the standard button layout. The page tells no events of controllers: each
// look compares what it finds with the last look.
#include "platform/gamepad_backend.h"

#include <emscripten/html5.h>

#include <cstring>

#include "platform/input.h"

namespace plat {
namespace {

// Each control's button in the standard layout, in PadControl's order.
constexpr int kButtons[kPadControls] = {12, 13, 14, 15, 0, 8, 9};

constexpr int kPads = 4;
struct Pad {
  bool held[kPadControls];
  int x, y;  // the stick's direction as the last look found it
};
Pad pads[kPads];
bool down[256];  // keys some control stands for, as the last look found them

// Looks at every controller and notes each control that went down since the
// last look as a press of its key.
void look() {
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
    for (int c = 0; c < kPadControls; ++c) {
      const int key = pad_control_key(static_cast<PadControl>(c));
      const bool now_down = kButtons[c] < state.numButtons && state.digitalButton[kButtons[c]];
      if (now_down && !pad.held[c]) note_key_press(key);
      pad.held[c] = now_down;
      down[key] = down[key] || now_down;
    }
    if (state.numAxes > 0)
      stick_moved(&pad.x, kStickX, state.axis[0]);
    else
      pad.x = 0;
    if (state.numAxes > 1)
      stick_moved(&pad.y, kStickY, state.axis[1]);
    else
      pad.y = 0;
    if (pad.x) down[stick_key(kStickX, pad.x)] = true;
    if (pad.y) down[stick_key(kStickY, pad.y)] = true;
  }
}

}  // namespace

namespace backend {

bool pad_key_down(int virtual_key) {
  if (pad_look_due()) look();
  return virtual_key >= 0 && virtual_key < 256 && down[virtual_key];
}

}  // namespace backend
}  // namespace plat
