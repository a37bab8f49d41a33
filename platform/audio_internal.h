// The sound device's records, shared by the device, buffer and mixer files of
// the platform layer only.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio.h"

namespace plat {

// Sample memory, shared by a buffer and its duplicates.
struct SampleStore {
  uint8_t* bytes = nullptr;
  uint32_t size = 0;
  ~SampleStore();
};

struct SoundBuffer {
  SoundDevice* device = nullptr;
  std::shared_ptr<SampleStore> samples;
  WaveFormat format{};
  uint32_t caps = 0;
  uint32_t block = 1;     // bytes per frame
  uint32_t frames = 0;    // whole frames in the sample memory
  uint64_t position = 0;  // in frames, 32.32 fixed point
  bool playing = false;
  bool looping = false;
  int32_t volume = 0;
  int32_t pan = 0;
  uint32_t frequency = 0;
};

// Output frames the mixer resamples per pass, and source frames one pass may
// read: enough for the fastest playback rate with its widest filter.
constexpr int kMixChunk = 256;
constexpr int kMixSpan = 2048;
constexpr int kMixScratch = 2 * (kMixSpan + kMixChunk);

struct SoundDevice {
  std::mutex mutex;
  std::vector<SoundBuffer*> buffers;
  uint32_t output = 0;  // the backend's output stream, 0 for none
  std::atomic<bool> output_started{false};
  bool audio_subsystem = false;  // the backend started its sound service for it
  MixSource source{};
  float limiter_gain = 1.0f;
  // The mixer's working memory, used under the lock: one buffer's decoded
  // source frames and its resampled ones, per channel. Kept off the audio
  // thread's small stack.
  std::vector<float> scratch = std::vector<float>(kMixScratch);
};

// Source frames per output frame at a playback frequency, 32.32 fixed point.
inline uint64_t playback_step(uint32_t frequency) { return (uint64_t{frequency} << 32) / kMixRate; }

// The whole frame a buffer's play position is in.
inline uint32_t position_frame(const SoundBuffer* buffer) {
  return static_cast<uint32_t>(buffer->position >> 32);
}

// Adds one playing buffer's next frames into the mix; the device lock is held.
void mix_buffer(SoundBuffer* buffer, float* mix, int frames);
// Mixes everything into `out` with the device lock held.
void mix_render_locked(SoundDevice* device, float* out, int frames);

}  // namespace plat
