// The sound device in the browser. The page's audio node asks for the mix in
// blocks, ahead of what it plays (web/page.js); it is made at the first play,
// and is heard once the player's first key or click lets the page sound.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio_internal.h"
#include "platform/resample_kernel.h"

namespace plat {
namespace {

bool output_enabled = true;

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

void open_output(SoundDevice* device) {
  if (!output_enabled || heard || !js_audio_open()) return;
  heard = device;
  device->output = 1;
}

}  // namespace

SampleStore::~SampleStore() { std::free(bytes); }

void set_audio_output_enabled(bool enabled) { output_enabled = enabled; }

namespace {

int32_t make_device(SoundDevice** out) {
  if (!out) return DSERR_INVALIDPARAM;
  resample_prepare(kResampleUnit);
  *out = new SoundDevice;
  return DS_OK;
}

SoundDeviceSource device_source = make_device;

}  // namespace

int32_t sound_device_create(SoundDevice** out) { return device_source(out); }

void set_sound_device_source(SoundDeviceSource source) {
  device_source = source ? source : make_device;
}

int32_t sound_device_set_cooperative_level(SoundDevice* device, void*, uint32_t level) {
  if (!device || level != DSSCL_NORMAL) return DSERR_INVALIDPARAM;
  return DS_OK;
}

bool sound_device_has_output(const SoundDevice* device) { return device && device->output; }

void sound_device_release(SoundDevice* device) {
  if (!device) return;
  if (heard == device) {
    heard = nullptr;
    js_audio_close();
  }
  if (device->source.detach) device->source.detach(device->source.user);
  for (SoundBuffer* buffer : device->buffers) delete buffer;
  delete device;
}

void sound_device_start_output(SoundDevice* device) {
  // Opened on the first play, so the stream begins with the first sound.
  if (!device || device->output_started.exchange(true)) return;
  open_output(device);
}

void sound_device_set_source(SoundDevice* device, const MixSource* source) {
  if (!device) return;
  std::lock_guard<std::mutex> lock(device->mutex);
  device->source = source ? *source : MixSource{};
}

void mix_render(SoundDevice* device, float* out, int frames) {
  if (!device || !out || frames <= 0) return;
  std::lock_guard<std::mutex> lock(device->mutex);
  mix_render_locked(device, out, frames);
}

void mix_render_locked(SoundDevice* device, float* out, int frames) {
  std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
  for (SoundBuffer* buffer : device->buffers) {
    if (buffer->playing) mix_buffer(buffer, out, frames);
  }
  if (device->source.render) device->source.render(device->source.user, out, frames);

  // The desktop's peak limiter: a mix inside the range passes unchanged.
  const float recover = std::pow(10.0f, 30.0f / 20.0f / kMixRate);
  float gain = device->limiter_gain;
  for (int i = 0; i < frames; ++i) {
    float& left = out[2 * i];
    float& right = out[2 * i + 1];
    const float peak = std::max(std::fabs(left), std::fabs(right));
    gain = std::min(1.0f, gain * recover);
    if (peak * gain > 1.0f) gain = 1.0f / peak;
    left = std::clamp(left * gain, -1.0f, 1.0f);
    right = std::clamp(right * gain, -1.0f, 1.0f);
  }
  device->limiter_gain = gain;
}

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
