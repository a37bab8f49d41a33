/*
 * Answers the platform's questions about the page through small JavaScript calls: whether the
 * canvas exists, its CSS size and whether the page is in full screen. A full-screen toggle reaches
 * the page's own script object only when that object is defined.
 */
#include "platform/web/page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace plat {

// clang-format off
EM_JS(int, js_has_canvas, (), { return document.querySelector('#screen') ? 1 : 0; });
EM_JS(int, js_full_screen, (), { return document.fullscreenElement ? 1 : 0; });
EM_JS(void, js_toggle_full_screen, (), {
  if (typeof ThalrynPage !== 'undefined') ThalrynPage.toggleFullScreen();
});
// clang-format on

bool page_has_canvas() { return js_has_canvas() != 0; }

void page_canvas_css_size(double* width, double* height) {
  *width = *height = 0;
  // A failed size query leaves 0 x 0, the same answer as a hidden canvas.
  if (emscripten_get_element_css_size(kCanvasSelector, width, height) != EMSCRIPTEN_RESULT_SUCCESS)
    *width = *height = 0;
}

bool page_full_screen() { return js_full_screen() != 0; }
void page_toggle_full_screen() { js_toggle_full_screen(); }

}  // namespace plat
