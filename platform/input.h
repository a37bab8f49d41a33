// "Is this key down", independent of the message queue. Tests replace the
// source with a script of key states.
#pragma once
#include <cstdint>

constexpr int VK_TAB = 9;
constexpr int VK_RETURN = 13;
constexpr int VK_ESCAPE = 27;
constexpr int VK_SPACE = 32;
constexpr int VK_LEFT = 37;
constexpr int VK_UP = 38;
constexpr int VK_RIGHT = 39;
constexpr int VK_DOWN = 40;
constexpr int VK_D = 'D';
constexpr int VK_M = 'M';
constexpr int VK_F1 = 0x70;
constexpr int VK_F2 = 0x71;
// Letter keys go by their capital's character code.
constexpr int VK_F = 'F';
constexpr int VK_N = 'N';

namespace plat {

using KeySource = bool (*)(int virtual_key);

// True while the key is held, on the keyboard or as a game controller's
// control standing for it (gamepad.h), and at the first read after a press
// however short: a press since the key's last read counts once, then is
// taken. The default source pumps the desktop's events and reads the live
// keyboard state. Unknown codes are never down.
bool key_down(int virtual_key);
// What key_down would answer now, leaving a press for key_down to take.
bool key_peek(int virtual_key);
// Presses seen so far: reads of key_down that found a key pressed since its
// previous read. Lets an onlooker learn that a key was pressed without
// reading any key itself.
uint32_t key_presses();
// Null restores the real keyboard; either way no press is pending after.
void set_key_source(KeySource source);
// Told of each press key_down counts, at that read, so an onlooker can answer
// a key the moment it goes down even while the game waits for its release.
// It must read no key. Null: nobody is told.
using PressListener = void (*)(int virtual_key);
void set_press_listener(PressListener listener);

// What one read of a key finds: the key held (on the keyboard, or a
// controller's control standing for it), and pressed since its last read.
struct KeyRead {
  bool held, pressed;
};
// Sees every read of key_down and key_peek (`peek` true) and answers it in
// place of what is live: a recording notes the live read and gives it back,
// a replay gives what it recorded. A press that key_down took stays taken.
using KeyTap = KeyRead (*)(int virtual_key, bool peek, KeyRead live);
// Null: every read answers what is live.
void set_key_tap(KeyTap tap);
// A press of the key made on another device that stands for it (a click, a
// controller's button): it counts at the key's next read as a key press
// would. Unknown codes are ignored.
void note_key_press(int virtual_key);

}  // namespace plat
