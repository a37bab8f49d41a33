// The sound device's output stream on the desktop: an SDL audio device
// whose callback pulls the mix.
#include "platform/audio_backend.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace plat {
namespace {

constexpr int kCallbackFrames = 1024;

void audio_callback(void* user, Uint8* stream, int len) {
  auto* device = static_cast<SoundDevice*>(user);
  const int frames = len / static_cast<int>(2 * sizeof(int16_t));
  // The callback runs on SDL's thread; a fixed scratch avoids allocation there.
  static thread_local std::vector<float> mix;
  mix.resize(static_cast<size_t>(frames) * 2);
  {
    std::lock_guard<std::mutex> lock(device->mutex);
    mix_render_locked(device, mix.data(), frames);
  }
  auto* out = reinterpret_cast<int16_t*>(stream);
  for (int i = 0; i < frames * 2; ++i) {
    out[i] = static_cast<int16_t>(std::lrint(mix[static_cast<size_t>(i)] * 32767.0f));
  }
}

// libasound prints its own errors, eight lines when the machine has no sound
// card at all. SDL loads the same library, so its handler, set here first,
// holds for SDL's use of it too.
void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}

void quiet_alsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = SDL_LoadObject("libasound.so.2");  // kept: SDL uses it from now on
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(SDL_LoadFunction(alsa, "snd_lib_error_set_handler")))
    set(ignore_alsa_error);
}

// The one line the player gets about sound, once a run: the game goes on.
void say_no_sound_device() {
  static bool said = false;
  if (said) return;
  said = true;
  std::fprintf(stderr, "thalryn: no sound device: the game plays on silently\n");
}

}  // namespace

namespace backend {

void open_sound_output(SoundDevice* device) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  quiet_alsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return say_no_sound_device();
  device->audio_subsystem = true;
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kCallbackFrames;
  want.callback = audio_callback;
  want.userdata = device;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware wants.
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) return say_no_sound_device();
  device->output = id;
  SDL_PauseAudioDevice(id, 0);
}

void close_sound_output(SoundDevice* device) {
  if (device->output) SDL_CloseAudioDevice(device->output);
  if (device->audio_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace backend
}  // namespace plat
