/*
 * Interleaved float sample blocks: counting frames, making silence, scaling to a peak, trimming
 * and fading a quiet tail, limiting peaks with look-ahead, and writing a 16-bit WAVE file. A frame
 * is `channels` consecutive samples, so sample c of frame i sits at i * channels + c. The shaping
 * helpers change the block in place; write_wav builds the whole file in memory and hands it to
 * write_bytes.
 */
#include "tools/pcm.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "tools/true_peak.h"

// A sample count that is not a whole number of frames rounds down.
size_t pcm_frames(const Pcm& pcm) { return pcm.samples.size() / static_cast<size_t>(pcm.channels); }

Pcm pcm_silence(int rate, int channels, double seconds) {
  Pcm pcm;
  pcm.rate = rate;
  pcm.channels = channels;
  // The frame count is rounded to nearest, e.g. 0.5 s at 22050 gives 11025 frames, then multiplied
  // by channels so every frame is complete.
  pcm.samples.assign(static_cast<size_t>(std::lround(seconds * rate)) * channels, 0.0f);
  return pcm;
}

void pcm_normalize(Pcm* pcm, float peak) {
  float loudest = 0;
  for (float s : pcm->samples) loudest = std::max(loudest, std::fabs(s));
  // A silent or empty block is left as it is rather than divided by zero.
  if (loudest <= 0) return;
  const float gain = peak / loudest;
  for (float& s : pcm->samples) s *= gain;
}

void pcm_trim_tail(Pcm* pcm, float floor, double fade) {
  size_t frames = pcm_frames(*pcm);
  const auto ch = static_cast<size_t>(pcm->channels);
  // Walks back from the last frame while every channel of it is under floor; one loud channel
  // stops the cut.
  while (frames > 0) {
    bool quiet = true;
    for (size_t c = 0; c < ch; ++c)
      quiet = quiet && std::fabs(pcm->samples[(frames - 1) * ch + c]) < floor;
    if (!quiet) break;
    --frames;
  }
  pcm->samples.resize(frames * ch);
  // Capped at the frames that remain, so a block trimmed to nothing or shorter than the fade never
  // reads before its start.
  const auto fade_frames = std::min(frames, static_cast<size_t>(fade * pcm->rate));
  for (size_t i = 0; i < fade_frames; ++i) {
    // The last frame gets gain 0 and earlier frames rise towards 1, e.g. fade_frames of 4 gives 0,
    // .25, .5, .75 going backwards.
    const float g = static_cast<float>(i) / static_cast<float>(fade_frames);
    for (size_t c = 0; c < ch; ++c) pcm->samples[(frames - 1 - i) * ch + c] *= g;
  }
}

void pcm_limit(Pcm* pcm, float ceiling, double release) {
  const auto ch = static_cast<size_t>(pcm->channels);
  const size_t frames = pcm_frames(*pcm);
  // 66 frames at 44100.
  const auto ahead = static_cast<size_t>(0.0015 * pcm->rate);
  // The gain each frame needs for its peaks between the samples too, then
  // the least of it over the next `ahead`.
  const std::vector<float> peaks = frame_true_peaks(*pcm);
  // Padded with `ahead` frames of unity so the window near the end never reads past the vector.
  std::vector<float> need(frames + ahead, 1.0f);
  // A peak of 2 under a ceiling of 1 needs 0.5; frames already under the ceiling need 1.
  for (size_t i = 0; i < frames; ++i) need[i] = ceiling / std::max(ceiling, peaks[i]);
  std::vector<float> gain(frames);
  // Fraction of the gap to unity closed each frame; after `release` seconds about 63% of it has
  // closed.
  const auto recover = static_cast<float>(1 - std::exp(-1 / (release * pcm->rate)));
  float g = 1.0f;
  for (size_t i = 0; i < frames; ++i) {
    const float least = *std::min_element(need.begin() + static_cast<long>(i),
                                          need.begin() + static_cast<long>(i + ahead + 1));
    // Drops at once to the window's least need, so the gain is already down `ahead` frames before
    // the peak, and otherwise climbs back towards 1.
    g = std::min(least, g + (1.0f - g) * recover);
    gain[i] = g;
  }
  // Averaged over the look-ahead: no step in the gain, and still at or under
  // what each peak needs, since the least was taken over the same span.
  double sum = 0;
  for (size_t i = 0; i < frames; ++i) {
    sum += gain[i];
    // Running sum of the last ahead + 1 gains; the divisor grows from 1 until the window is full.
    if (i > ahead) sum -= gain[i - ahead - 1];
    const auto smooth = static_cast<float>(sum / static_cast<double>(std::min(i + 1, ahead + 1)));
    for (size_t c = 0; c < ch; ++c) pcm->samples[i * ch + c] *= smooth;
  }
}

namespace {
// Little-endian, as RIFF requires: low byte first.
void put16(std::vector<uint8_t>* b, uint32_t v) {
  b->push_back(static_cast<uint8_t>(v));
  b->push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>* b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}
}  // namespace

bool write_wav(const std::string& path, const Pcm& pcm) {
  const auto data_bytes = static_cast<uint32_t>(pcm.samples.size() * 2);
  std::vector<uint8_t> b;
  b.reserve(44 + data_bytes);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size counts everything after this field: the 36 remaining header bytes plus the data.
  put32(&b, 36 + data_bytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(&b, 16);
  // Format tag 1 is integer PCM.
  put16(&b, 1);
  put16(&b, static_cast<uint32_t>(pcm.channels));
  put32(&b, static_cast<uint32_t>(pcm.rate));
  // Bytes per second, then bytes per frame, then bits per sample.
  put32(&b, static_cast<uint32_t>(pcm.rate * pcm.channels * 2));
  put16(&b, static_cast<uint32_t>(pcm.channels * 2));
  put16(&b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put32(&b, data_bytes);
  for (float s : pcm.samples) {
    // Out-of-range floats saturate; both ends map to ±32767.
    const auto v = static_cast<int16_t>(std::lrint(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    put16(&b, static_cast<uint16_t>(v));
  }
  return write_bytes(path, b);
}

bool write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The write counts only if every byte went out and the close succeeded, since buffered data can
  // still fail on close.
  return std::fclose(f) == 0 && ok;
}
