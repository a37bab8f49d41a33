// Game controllers, as the keys they stand for: the D-pad and the left stick
// are the arrow keys, A is Enter, Back is Escape and Start is F1. Every
// controller counts, including one plugged in while the program runs, from
// the next read of a key. Tests replace the source with a script; the real
// one asks the backend's controllers (gamepad_backend.h).
#pragma once

namespace plat {

using PadSource = bool (*)(int virtual_key);

// Whether a control standing for the key is held on any controller. The
// real source also hands every press it sees to the keyboard's latch
// (input.h), so a tap between two reads still counts once.
bool pad_key_down(int virtual_key);
// Null restores the real controllers.
void set_pad_source(PadSource source);

}  // namespace plat
