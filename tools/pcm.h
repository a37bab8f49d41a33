// Sample blocks for the sound generator: interleaved float PCM, a few shaping
// helpers, and a 16-bit PCM WAVE writer.
#pragma once
#include <string>
#include <vector>

struct Pcm {
  int rate = 22050;
  int channels = 1;
  std::vector<float> samples;  // interleaved
};

size_t pcm_frames(const Pcm& pcm);
Pcm pcm_silence(int rate, int channels, double seconds);
// Scales so that the loudest sample reaches `peak`.
void pcm_normalize(Pcm* pcm, float peak);
// Cuts trailing samples quieter than `floor`, then fades the last `fade` seconds.
void pcm_trim_tail(Pcm* pcm, float floor, double fade);
// Holds every sample, and every peak between samples, within `ceiling`: the
// gain dips smoothly over 1.5 ms ahead of each peak that would pass it and
// recovers with time constant `release` seconds.
void pcm_limit(Pcm* pcm, float ceiling, double release);

// A plain PCM WAVE file, 16 bits, format chunk first.
bool write_wav(const std::string& path, const Pcm& pcm);
bool write_bytes(const std::string& path, const std::vector<uint8_t>& bytes);
