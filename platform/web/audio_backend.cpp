// The sound device's output stream in the browser. The page's audio node
// asks for the mix in blocks, ahead of what it plays (web/page.js); it is
// made at the first play, and is heard once the player's first key or click
// lets the page sound.
#include "platform/audio_backend.h"

#include <emscripten.h>

#include <vector>

namespace plat {
namespace {

// The one device whose mix the page pulls; null when none is heard.
SoundDevice* heard = nullptr;

// clang-format off
EM_JS(int, js_audio_open, (), {
  return typeof ThalrynPage !== 'undefined' && ThalrynPage.openAudio() ? 1 : 0;
});
EM_JS(void, js_audio_close, (), {
  if (typeof ThalrynPage !== 'undefined') ThalrynPage.closeAudio();
});
// clang-format on

}  // namespace

namespace backend {

void open_sound_output(SoundDevice* device) {
  if (heard || !js_audio_open()) return;
  heard = device;
  device->output = 1;
}

void close_sound_output(SoundDevice* device) {
  if (heard != device) return;
  heard = nullptr;
  js_audio_close();
}

}  // namespace backend
}  // namespace plat

// The page's pull: the next `frames` stereo frames of the heard device,
// interleaved, in memory that stays the program's until the next pull; null
// when no device is heard (the page then plays silence).
extern "C" EMSCRIPTEN_KEEPALIVE const float* thalryn_audio_render(int frames) {
  static std::vector<float> block;
  if (!plat::heard || frames <= 0 || frames > 65536) return nullptr;
  block.resize(static_cast<size_t>(frames) * 2);
  plat::mix_render(plat::heard, block.data(), frames);
  return block.data();
}
