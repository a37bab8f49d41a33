#include "platform/pointer.h"

#include "platform/pointer_backend.h"

namespace plat {
namespace {

// The pointer where the player last moved it, in picture pixels, kept as
// the window then showed the picture: a window that moves, grows or appears
// under a resting pointer does not move it.
struct Over {
  bool inside;
  int32_t x, y;
};
Over over{};

// Clicks as the system delivers them, already in picture pixels, waiting
// for the frame that takes them.
struct Click {
  int32_t x, y;
};
constexpr int kClicks = 8;
Click clicks[kClicks];
int first_click = 0, pending_clicks = 0;

bool real_position(int32_t* x, int32_t* y) {
  backend::watch_mouse();
  if (!backend::take_mouse_events()) return false;
  *x = over.x;
  *y = over.y;
  return over.inside;
}

bool real_take_click(int32_t* x, int32_t* y) {
  backend::watch_mouse();
  if (!pending_clicks) return false;
  *x = clicks[first_click].x;
  *y = clicks[first_click].y;
  first_click = (first_click + 1) % kClicks;
  --pending_clicks;
  return true;
}

const PointerSource kReal{real_position, real_take_click};
PointerSource current = kReal;

}  // namespace

void note_pointer_over(bool inside, int32_t x, int32_t y) {
  over.inside = inside;
  if (inside) {
    over.x = x;
    over.y = y;
  }
}

void note_pointer_left() { over.inside = false; }

void note_click(int32_t x, int32_t y) {
  if (pending_clicks < kClicks) clicks[(first_click + pending_clicks++) % kClicks] = Click{x, y};
}

bool pointer_position(int32_t* x, int32_t* y) { return current.position(x, y); }
bool take_click(int32_t* x, int32_t* y) { return current.take_click(x, y); }

PointerSource pointer_source() { return current; }

void set_pointer_source(const PointerSource* source) {
  current = source ? *source : kReal;
  first_click = pending_clicks = 0;
  over = {};
}

}  // namespace plat
