// Keys in the browser: the page's key events kept as the state of each key.
// The game's keys never reach the browser's own use of them (scrolling,
// leaving the page with Tab, its help on F1).
#include "platform/input.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "platform/gamepad.h"

namespace plat {
namespace {

struct KeyCode {
  int virtual_key;
  const char* code;  // KeyboardEvent.code: the key's place, whatever the layout
};
constexpr KeyCode kKeys[] = {
    {VK_TAB, "Tab"},
    {VK_RETURN, "Enter"},
    {VK_RETURN, "NumpadEnter"},
    {VK_ESCAPE, "Escape"},
    {VK_SPACE, "Space"},
    {VK_LEFT, "ArrowLeft"},
    {VK_UP, "ArrowUp"},
    {VK_RIGHT, "ArrowRight"},
    {VK_DOWN, "ArrowDown"},
    {VK_F1, "F1"},
    {VK_F2, "F2"},
    {VK_D, "KeyD"},
    {VK_F, "KeyF"},
    {VK_M, "KeyM"},
    {VK_N, "KeyN"},
};

constexpr int kCodes = 256;
bool held_now[kCodes];            // as the page's events last told
bool pressed_since_read[kCodes];  // set as a press arrives, taken by the key's next key_down

int virtual_key_of(const char* code) {
  for (const KeyCode& k : kKeys)
    if (std::strcmp(k.code, code) == 0) return k.virtual_key;
  return -1;
}

EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* event, void*) {
  const int key = virtual_key_of(event->code);
  if (key < 0) return EM_FALSE;  // the browser's: F11, F5, shortcuts
  if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
    if (!event->repeat) pressed_since_read[key] = true;
    held_now[key] = true;
  } else {
    held_now[key] = false;
  }
  return EM_TRUE;  // no scrolling, no leaving the canvas
}

// A key let go while the page had no focus sends no event: count it let go.
EM_BOOL on_blur(int, const EmscriptenFocusEvent*, void*) {
  for (bool& held : held_now) held = false;
  return EM_FALSE;
}

void watch_keys() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  const char* target = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(target, nullptr, EM_FALSE, on_key);
  emscripten_set_keyup_callback(target, nullptr, EM_FALSE, on_key);
  emscripten_set_blur_callback(target, nullptr, EM_FALSE, on_blur);
}

bool page_key_down(int virtual_key) {
  watch_keys();
  return virtual_key >= 0 && virtual_key < kCodes && held_now[virtual_key];
}

KeySource current = page_key_down;
KeyTap tap = nullptr;
bool was_down[kCodes];  // what key_down answered at the key's last read
uint32_t presses = 0;
PressListener listener = nullptr;

bool known(int virtual_key) { return virtual_key >= 0 && virtual_key < kCodes; }

// Events arrive between the program's turns, never during a read: a plain
// flag is enough where the desktop needs an atomic one.
bool take_press(int virtual_key) {
  const bool pressed = pressed_since_read[virtual_key];
  pressed_since_read[virtual_key] = false;
  return pressed;
}

}  // namespace

bool key_down(int virtual_key) {
  watch_keys();
  KeyRead read{current(virtual_key) || pad_key_down(virtual_key), false};
  if (known(virtual_key)) read.pressed = take_press(virtual_key);
  if (tap) read = tap(virtual_key, false, read);
  if (!known(virtual_key)) return read.held;
  // A press event since the last read is a new press even when the key was
  // down then too: it must have been let go in between.
  if (read.pressed || (read.held && !was_down[virtual_key])) {
    ++presses;
    if (listener) listener(virtual_key);
  }
  was_down[virtual_key] = read.held || read.pressed;
  return read.held || read.pressed;
}

bool key_peek(int virtual_key) {
  watch_keys();
  KeyRead read{current(virtual_key) || pad_key_down(virtual_key), false};
  if (known(virtual_key)) read.pressed = pressed_since_read[virtual_key];
  if (tap) read = tap(virtual_key, true, read);
  return read.held || read.pressed;
}

uint32_t key_presses() { return presses; }

void set_press_listener(PressListener l) { listener = l; }

void set_key_source(KeySource source) {
  current = source ? source : page_key_down;
  for (bool& pressed : pressed_since_read) pressed = false;
}

void set_key_tap(KeyTap key_tap) { tap = key_tap; }

void note_key_press(int virtual_key) {
  if (known(virtual_key)) pressed_since_read[virtual_key] = true;
}

}  // namespace plat

// Presses the game has taken so far, for the page to report: a test sends
// its next key only once the game has taken the last.
extern "C" EMSCRIPTEN_KEEPALIVE uint32_t thalryn_key_presses() { return plat::key_presses(); }
