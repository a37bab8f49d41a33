// The display's modes in the browser: a full-screen mode keeps the canvas
// where the page put it (the page offers its own full screen), and the
// refresh rate is the usual one.
#include "platform/display_backend.h"

namespace plat {
namespace backend {

bool enter_display_mode(HWND, int32_t, int32_t) { return true; }
void leave_display_mode(HWND) {}

// A page is not told its screen's refresh rate; 60 is what nearly all run at.
int32_t refresh_rate(HWND) { return 60; }

}  // namespace backend
}  // namespace plat
