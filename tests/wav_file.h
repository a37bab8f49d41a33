// Reads the generated sound files back: RIFF, WAVE, the format chunk first,
// then the data chunk, 16-bit samples.
#pragma once
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// ok turns true only once the header, a data chunk right after the format chunk, a nonzero channel
// count and a nonzero rate are all found; tag and bits are stored but samples are read as 16-bit
// whatever bits holds.
struct Wav {
  bool ok = false;
  uint16_t tag = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  std::vector<int16_t> samples;  // interleaved
  size_t frames() const { return channels ? samples.size() / channels : 0; }
  double seconds() const { return rate ? static_cast<double>(frames()) / rate : 0; }
  // One channel as floats; a mono file gives its one channel for both.
  std::vector<float> channel(size_t c) const {
    std::vector<float> out(frames());
    for (size_t i = 0; i < out.size(); ++i)
      out[i] = samples[i * channels + std::min<size_t>(c, channels - 1u)] / 32768.0f;
    return out;
  }
};

// Builds an n-byte little-endian value from the highest byte down, so bytes 34 12 give 0x1234.
inline uint32_t le(const std::vector<uint8_t>& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<size_t>(i)];
  return v;
}

inline std::vector<uint8_t> slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline Wav read_wav(const std::string& path) {
  const std::vector<uint8_t> b = slurp(path);
  Wav w;
  if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt ") {
    // Returns with ok false and no samples.
    return w;
  }
  const size_t fmt_size = le(b, 16, 4);
  w.tag = static_cast<uint16_t>(le(b, 20, 2));
  w.channels = static_cast<uint16_t>(le(b, 22, 2));
  w.rate = le(b, 24, 4);
  w.bits = static_cast<uint16_t>(le(b, 34, 2));
  // The format body starts at byte 20, so the next chunk starts at 20 plus its size; any other
  // chunk before data makes the file fail the check below.
  const size_t data = 20 + fmt_size;
  if (data + 8 > b.size() || std::string(b.begin() + static_cast<long>(data),
                                         b.begin() + static_cast<long>(data) + 4) != "data") {
    return w;
  }
  // The declared size is cut to the bytes present, so a short file gives fewer samples, and an odd
  // byte count drops its last byte.
  const size_t bytes = std::min<size_t>(le(b, data + 4, 4), b.size() - data - 8);
  w.samples.resize(bytes / 2);
  for (size_t i = 0; i < w.samples.size(); ++i) {
    w.samples[i] = static_cast<int16_t>(le(b, data + 8 + 2 * i, 2));
  }
  w.ok = w.channels > 0 && w.rate > 0;
  return w;
}
