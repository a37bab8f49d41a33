// Mixing one buffer into the float output: its own format converted to
// float, resampled from its playback frequency to the output rate by the
// band-limited kernel, with volume and pan applied.
#include <algorithm>
#include <cmath>

#include "platform/audio_internal.h"
#include "platform/resample_kernel.h"

namespace plat {
namespace {

// Hundredths of a decibel of attenuation to a linear gain.
float attenuation_gain(int32_t hundredths_db) {
  if (hundredths_db <= DSBVOLUME_MIN) return 0.0f;
  return static_cast<float>(std::pow(10.0, hundredths_db / 2000.0));
}

template <int Bits>
float sample_at(const uint8_t* data, uint32_t index) {
  if constexpr (Bits == 8) {
    return (static_cast<int>(data[index]) - 128) * (1.0f / 128.0f);
  } else {
    const auto lo = static_cast<uint16_t>(data[2 * index]);
    const auto hi = static_cast<uint16_t>(data[2 * index + 1]);
    return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8))) * (1.0f / 32768.0f);
  }
}

// Frames [first, first + count) of the buffer as float channels.
template <int Bits, int Channels>
void decode_run(const SoundBuffer* b, uint32_t first, int count, float* left, float* right) {
  const uint8_t* data = b->samples->bytes;
  for (int i = 0; i < count; ++i) {
    const uint32_t at = (first + static_cast<uint32_t>(i)) * Channels;
    left[i] = sample_at<Bits>(data, at);
    if constexpr (Channels == 2) right[i] = sample_at<Bits>(data, at + 1);
  }
}

template <int Bits, int Channels>
void decode_template(const SoundBuffer* b, int64_t first, int count, float* left, float* right) {
  const auto frames = static_cast<int64_t>(b->frames);
  int done = 0;
  while (done < count) {
    int64_t index = first + done;
    int run = count - done;
    if (b->looping) {
      // A loop is periodic: the filter reads across its seam both ways.
      index = ((index % frames) + frames) % frames;
      run = static_cast<int>(std::min<int64_t>(run, frames - index));
    } else if (index < 0 || index >= frames) {
      // Around a single play lies silence.
      run = static_cast<int>(index < 0 ? std::min<int64_t>(run, -index) : run);
      std::fill(left + done, left + done + run, 0.0f);
      if constexpr (Channels == 2) std::fill(right + done, right + done + run, 0.0f);
      done += run;
      continue;
    } else {
      run = static_cast<int>(std::min<int64_t>(run, frames - index));
    }
    decode_run<Bits, Channels>(b, static_cast<uint32_t>(index), run, left + done,
                               Channels == 2 ? right + done : nullptr);
    done += run;
  }
}

void decode(const SoundBuffer* b, int64_t first, int count, float* left, float* right) {
  const bool wide = b->format.bits_per_sample == 16;
  if (b->format.channels == 2) {
    wide ? decode_template<16, 2>(b, first, count, left, right)
         : decode_template<8, 2>(b, first, count, left, right);
  } else {
    wide ? decode_template<16, 1>(b, first, count, left, right)
         : decode_template<8, 1>(b, first, count, left, right);
  }
}

}  // namespace

void mix_buffer(SoundBuffer* b, float* mix, int frames) {
  if (b->frames == 0) return;
  const float gain = attenuation_gain(b->volume);
  // Pan attenuates the far side only, so the centre is at full volume.
  const float gain_left = gain * (b->pan > 0 ? attenuation_gain(-b->pan) : 1.0f);
  const float gain_right = gain * (b->pan < 0 ? attenuation_gain(b->pan) : 1.0f);
  const bool stereo = b->format.channels == 2;
  const uint64_t step = playback_step(b->frequency);
  const uint64_t end = uint64_t{b->frames} << kResampleFractionBits;
  const int reach = resample_reach(step);
  const int chunk = static_cast<int>(std::min<uint64_t>(
      kMixChunk,
      (static_cast<uint64_t>(kMixSpan - 2 * reach - 1) << kResampleFractionBits) / step));
  float* left = b->device->scratch.data();
  float* right = left + kMixSpan;
  float* out_left = right + kMixSpan;
  float* out_right = out_left + kMixChunk;

  if (b->looping) b->position %= end;
  for (int done = 0; done < frames;) {
    int count = std::min(frames - done, chunk);
    if (!b->looping) {
      if (b->position >= end) {
        // Played to its end: stopped and back at the start.
        b->playing = false;
        b->position = 0;
        return;
      }
      count = static_cast<int>(std::min<uint64_t>(count, (end - b->position + step - 1) / step));
    }
    const uint64_t fraction = b->position & (kResampleUnit - 1);
    const int64_t first = static_cast<int64_t>(b->position >> kResampleFractionBits) - (reach - 1);
    const uint64_t last = b->position + step * static_cast<uint64_t>(count - 1);
    const int span =
        static_cast<int>(static_cast<int64_t>(last >> kResampleFractionBits) + reach - first + 1);
    decode(b, first, span, left, right);

    const float* from_left = left + (reach - 1);
    const float* from_right = right + (reach - 1);
    // At the output rate and on a frame the filter is the sample itself.
    if (step != kResampleUnit || fraction != 0) {
      const uint64_t at = (uint64_t(reach - 1) << kResampleFractionBits) + fraction;
      resample(left, at, step, count, out_left);
      if (stereo) resample(right, at, step, count, out_right);
      from_left = out_left;
      from_right = out_right;
    }
    if (!stereo) from_right = from_left;
    float* to = mix + 2 * done;
    for (int i = 0; i < count; ++i) {
      to[2 * i] += from_left[i] * gain_left;
      to[2 * i + 1] += from_right[i] * gain_right;
    }
    b->position += step * static_cast<uint64_t>(count);
    if (b->looping) b->position %= end;
    done += count;
  }
  if (!b->looping && b->position >= end) {
    b->playing = false;
    b->position = 0;
  }
}

}  // namespace plat
