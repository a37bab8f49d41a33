// The display device over a window of either backend: its primary surface,
// flip chain, palette and refresh; the mode itself is the backend's
// (display_backend.h).
#include "platform/display.h"

#include <utility>

#include "platform/clock.h"
#include "platform/display_backend.h"
#include "platform/present.h"

namespace plat {

// One per window: fullscreen is set only by a successful display_set_mode and tells release to
// leave the mode; bpp is always 8 or 16; primary is the single primary surface.
struct Display {
  HWND window = nullptr;
  bool fullscreen = false;
  int32_t bpp = 16;
  Surface* primary = nullptr;
  Presenter presenter;
};

Display* display_create(HWND window) {
  // Returns null when the handle is not a native window.
  if (!native_window(window)) return nullptr;
  auto* d = new Display;
  d->window = window;
  return d;
}

void display_release(Display* display) {
  if (!display) return;
  // The primary can outlive its display, so its link back is cut before the delete, and the mode
  // is left only when this display entered it.
  if (display->primary) display->primary->display = nullptr;
  if (display->fullscreen) backend::leave_display_mode(display->window);
  delete display;
}

void display_forget_primary(Display* display, const Surface* primary) {
  if (display && display->primary == primary) display->primary = nullptr;
}

bool display_set_mode(Display* display, int32_t width, int32_t height, int32_t bpp) {
  if (!display || width <= 0 || height <= 0 || !native_window(display->window)) return false;
  // The picture size is set before the mode change, so it keeps the new size even when entering
  // the mode fails.
  set_picture_size(display->window, width, height);
  if (!backend::enter_display_mode(display->window, width, height)) return false;
  display->fullscreen = true;
  // Any depth but 8 becomes 16: asking for 24 or 32 gives 16.
  display->bpp = bpp == 8 ? 8 : 16;
  return true;
}

namespace {
int32_t desktop_depth = 16;
}

void set_desktop_bits(int32_t bpp) { desktop_depth = bpp == 8 ? 8 : 16; }
int32_t desktop_bits() { return desktop_depth; }

bool display_set_windowed(Display* display) {
  if (!display) return false;
  display->fullscreen = false;
  display->bpp = desktop_depth;
  return true;
}

int32_t display_bits_per_pixel(const Display* display) { return display ? display->bpp : 16; }

// Only one primary per display: another call returns null until display_forget_primary clears it.
// Its size is the window's picture size, and with flip_chain a back surface of the same size and
// depth is attached.
Surface* display_create_primary(Display* display, bool flip_chain) {
  if (!display || display->primary) return nullptr;
  int32_t w = 0, h = 0;
  picture_size(display->window, &w, &h);
  Surface* primary = create_surface(w, h, display->bpp);
  if (!primary) return nullptr;
  primary->display = display;
  if (flip_chain) primary->back = create_surface(w, h, display->bpp);
  display->primary = primary;
  return primary;
}

bool display_flip(Surface* primary) {
  if (!primary || !primary->display || !primary->back) return false;
  // Only the pixel memory changes hands, not the surface objects, so pointers callers hold to
  // either surface stay valid.
  std::swap(primary->memory, primary->back->memory);
  display_show(primary->display, {0, 0, primary->width, primary->height});
  return true;
}

void display_set_palette(Surface* primary, Palette* palette) {
  if (!primary) return;
  // The old palette is unlinked first, so each palette points only at the primary showing it.
  if (primary->palette) primary->palette->shown_on = nullptr;
  primary->palette = palette;
  if (palette) palette->shown_on = primary;
  if (primary->display) display_show(primary->display, {0, 0, primary->width, primary->height});
}

namespace {
RefreshSource refresh_source = backend::refresh_rate;
}

void set_refresh_source(RefreshSource source) {
  refresh_source = source ? source : backend::refresh_rate;
}

void display_wait_vblank(Display* display) {
  // The desktop tells the rate but not when a refresh begins, so refreshes
  // are taken to begin at whole periods of the clock. A rate that no display
  // runs at counts as none.
  int32_t hz = refresh_source(display ? display->window : nullptr);
  if (hz <= 0 || hz > 1000) hz = 60;
  // At 60 Hz the period is 16,666,666 ns; at a clock of 100,000,000 the wait ends at 7 periods,
  // 116,666,662, and a call exactly on a boundary waits a whole period.
  const uint64_t period = 1000000000 / static_cast<uint64_t>(hz);
  wait_until_ns((nanos() / period + 1) * period);
}

void display_origin(const Display* display, int32_t* x, int32_t* y) {
  *x = 0;
  *y = 0;
  // Fullscreen output begins at the screen's corner, windowed output at its window's top left.
  if (!display || display->fullscreen) return;
  WindowRect r = get_window_rect(display->window);
  *x = r.left;
  *y = r.top;
}

void display_show(Display* display, const Rect& changed) {
  // Nothing is shown before a primary exists.
  if (display && display->primary)
    present(&display->presenter, display->window, display->primary, changed);
}

void display_copy_and_show(Display* display, const Rect& area, const Surface* source, int32_t sx,
                           int32_t sy) {
  if (display && display->primary)
    present(&display->presenter, display->window, display->primary, area, source, sx, sy);
}

}  // namespace plat
