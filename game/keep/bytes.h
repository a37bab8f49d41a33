// Numbers as bytes and back, little-endian and of fixed width or as varints,
// for the files the room writes. The reader never reads past its end: once
// a read fails, every later read fails too and gives 0.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace keep {

struct ByteWriter {
  std::vector<uint8_t> bytes;

  void u8(uint32_t value) { bytes.push_back(static_cast<uint8_t>(value)); }
  void u32(uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) u8(value >> shift);
  }
  void i32(int32_t value) { u32(static_cast<uint32_t>(value)); }
  void u64(uint64_t value) {
    u32(static_cast<uint32_t>(value));
    u32(static_cast<uint32_t>(value >> 32));
  }
  // Seven bits a byte, low first; small numbers take one byte.
  void varint(uint64_t value) {
    for (; value >= 0x80; value >>= 7) u8((value & 0x7F) | 0x80);
    u8(static_cast<uint32_t>(value));
  }
  // Signed numbers near zero stay short: 0, -1, 1, -2, 2 ...
  void zigzag(int64_t value) {
    varint((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
  }
  void text(const std::string& s) {
    varint(s.size());
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  void raw(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + size);
  }
};

struct ByteReader {
  const uint8_t* at;
  const uint8_t* end;
  bool ok = true;

  ByteReader(const uint8_t* data, size_t size) : at(data), end(data + size) {}

  size_t left() const { return ok ? static_cast<size_t>(end - at) : 0; }
  bool take(size_t n) {
    if (!ok || n > static_cast<size_t>(end - at)) ok = false;
    return ok;
  }
  uint32_t u8() { return take(1) ? *at++ : 0; }
  uint32_t u32() {
    if (!take(4)) return 0;
    const uint32_t v = at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24;
    at += 4;
    return v;
  }
  int32_t i32() { return static_cast<int32_t>(u32()); }
  uint64_t u64() {
    const uint64_t low = u32();
    return low | static_cast<uint64_t>(u32()) << 32;
  }
  uint64_t varint() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const uint32_t byte = u8();
      if (!ok) return 0;
      value |= static_cast<uint64_t>(byte & 0x7F) << shift;
      if (!(byte & 0x80)) return value;
    }
    ok = false;  // longer than any 64-bit number
    return 0;
  }
  int64_t zigzag() {
    const uint64_t v = varint();
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
  }
  // At most `limit` bytes, so a length the file merely claims sizes nothing.
  std::string text(size_t limit) {
    const uint64_t size = varint();
    if (size > limit || !take(size)) {
      ok = false;
      return "";
    }
    std::string s(reinterpret_cast<const char*>(at), static_cast<size_t>(size));
    at += size;
    return s;
  }
  bool flag() {
    const uint32_t v = u8();
    if (v > 1) ok = false;
    return v == 1;
  }
};

}  // namespace keep
