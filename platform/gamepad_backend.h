// What a backend does for game controllers (platform/gamepad.cpp, which holds
// the seam and the mapping of controls to keys): the real controllers, read
// through the mapping below. Private to the platform layer.
#pragma once

namespace plat {

// The controls that stand for keys, on a controller of the usual layout.
enum PadControl { kPadUp, kPadDown, kPadLeft, kPadRight, kPadA, kPadBack, kPadStart, kPadControls };
// The left stick's two axes.
enum PadAxis { kStickX, kStickY };

// The key a control stands for.
int pad_control_key(PadControl control);
// Where the stick points along one axis (-1, 0 or 1) at a position from -1
// to 1, after it pointed `was`: pushed from half way out until it is back
// within a quarter, so a stick resting near the mark gives no stream of
// presses.
int stick_direction(int was, double position);
// The key a direction of the stick along an axis stands for; 0 for none.
int stick_key(PadAxis axis, int direction);
// Whether it is time to look at the controllers again: once a millisecond at
// most, since looking costs system calls and a frame reads many keys within
// one millisecond.
bool pad_look_due();
// The stick moved along an axis: a direction newly taken counts as a press
// of its key (input.h's latch); `was` follows it.
void stick_moved(int* was, PadAxis axis, double position);

namespace backend {

// Whether a control standing for the key is held on any controller,
// pressing each control that went down since the last read (the real source
// of pad_key_down).
bool pad_key_down(int virtual_key);

}  // namespace backend
}  // namespace plat
