// The canvas's pixels in the browser: a copy of them in the canvas's RGBA
// bytes, as large as the picture (the page enlarges the canvas by a whole
// number, sharp), put on the canvas by the area that changed.
#include "platform/present_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

namespace plat {
namespace backend {
namespace {

// The page's one canvas, as little-endian words 0xAABBGGRR.
struct Canvas {
  std::vector<uint32_t> pixels;
  int32_t width = 0, height = 0;
};
Canvas canvas;

// clang-format off
EM_JS(void, js_put_picture, (const uint32_t* pixels, int width, int height, int left, int top,
                             int right, int bottom), {
  const canvas = document.querySelector('#screen');
  if (!canvas) return;
  if (canvas.width != width || canvas.height != height) {
    canvas.width = width;
    canvas.height = height;
  }
  const context = canvas.getContext('2d', {alpha: false});
  const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
  context.putImageData(new ImageData(bytes, width, height), 0, 0, left, top, right - left,
                       bottom - top);
  if (typeof ThalrynPage !== 'undefined') ThalrynPage.framePresented();
});
// clang-format on

}  // namespace

PresentTarget present_target_begin(HWND window, const Surface* picture) {
  if (!native_window(window)) return {};
  if (canvas.width != picture->width || canvas.height != picture->height) {
    canvas.width = picture->width;
    canvas.height = picture->height;
    canvas.pixels.assign(size_t(canvas.width) * canvas.height, 0);
  }
  return {&canvas,
          reinterpret_cast<uint8_t*>(canvas.pixels.data()),
          canvas.width,
          canvas.height,
          canvas.width * 4,
          4,
          false};
}

void present_target_clear(const PresentTarget&) {
  std::fill(canvas.pixels.begin(), canvas.pixels.end(), 0xFF000000u);
}

void present_target_convert(const PresentTarget&, const uint32_t* xrgb, int32_t count,
                            uint8_t* out) {
  auto* rgba = reinterpret_cast<uint32_t*>(out);
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t v = xrgb[i];
    rgba[i] = 0xFF000000u | (v & 0x00FF00u) | (v >> 16 & 0xFFu) | (v & 0xFFu) << 16;
  }
}

void present_target_end(HWND, const PresentTarget&, bool whole, const Rect& changed) {
  const Rect put = whole ? Rect{0, 0, canvas.width, canvas.height} : changed;
  if (put.right > put.left && put.bottom > put.top)
    js_put_picture(canvas.pixels.data(), canvas.width, canvas.height, put.left, put.top, put.right,
                   put.bottom);
}

}  // namespace backend
}  // namespace plat
