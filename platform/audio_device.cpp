// The sound device, its mix and the limiter, the same on every backend; the
// output stream that plays the mix is the backend's (audio_backend.h).
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "platform/audio_backend.h"
#include "platform/audio_internal.h"
#include "platform/resample_kernel.h"

namespace plat {
namespace {

std::atomic<bool> output_enabled{true};

int32_t make_device(SoundDevice** out) {
  if (!out) return DSERR_INVALIDPARAM;
  resample_prepare(kResampleUnit);
  *out = new SoundDevice;
  return DS_OK;
}

SoundDeviceSource device_source = make_device;

}  // namespace

SampleStore::~SampleStore() { std::free(bytes); }

void set_audio_output_enabled(bool enabled) { output_enabled = enabled; }

int32_t sound_device_create(SoundDevice** out) { return device_source(out); }

void set_sound_device_source(SoundDeviceSource source) {
  device_source = source ? source : make_device;
}

int32_t sound_device_set_cooperative_level(SoundDevice* device, void*, uint32_t level) {
  // Our output is shared with every other program, so only the normal level
  // is on offer.
  if (!device || level != DSSCL_NORMAL) return DSERR_INVALIDPARAM;
  return DS_OK;
}

bool sound_device_has_output(const SoundDevice* device) { return device && device->output; }

void sound_device_release(SoundDevice* device) {
  if (!device) return;
  backend::close_sound_output(device);
  // The output has stopped, so no render can be under way.
  if (device->source.detach) device->source.detach(device->source.user);
  // Buffers die with their device.
  for (SoundBuffer* buffer : device->buffers) delete buffer;
  delete device;
}

void sound_device_start_output(SoundDevice* device) {
  // Opened on the first play, so the stream begins with the first sound
  // instead of the silence of start-up. Outside our lock: a backend may hold
  // a lock of its own around each pull of the mix, which takes ours.
  if (!device || device->output_started.exchange(true)) return;
  if (output_enabled) backend::open_sound_output(device);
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

  // A peak limiter: it drops the gain at once to keep a loud sum inside the
  // range and lets it recover by 30 dB a second, so many sounds at once keep
  // their shape instead of clipping. A mix inside the range passes unchanged.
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
