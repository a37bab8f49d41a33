/*
 * Checks the bitmap loader against files built byte by byte with testbmp. Load_Bitmap_File reads a
 * file written to the test temp directory and Load_Bitmap_Bytes reads memory; both are expected to
 * hand back rows top row first. 24-bit pixels are turned into 16-bit words according to the global
 * dd_pixel_format, 8- and 16-bit data keep their stored values, and colour tables come back as
 * red, green, blue entries. A refused file must return 0, keep the caller's pixel buffer and leave
 * no file open, and loading again into one record must not keep the old buffer. The fixture
 * restores dd_pixel_format and unloads the shared record after each test, so cases within a test
 * load into it one after another.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/bitmap_file.h"
#include "engine/ddraw.h"
#include "tests/bmp_builder.h"

namespace {

struct Color {
  uint8_t r, g, b;
};

uint16_t word565(Color c) { return RGB16Bit565(c.r, c.g, c.b); }

// Stored rows (blue, green, red) of a picture given top row first.
std::vector<uint8_t> stored_rows(const std::vector<std::vector<Color>>& top_down, bool bottom_up) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < top_down.size(); ++i) {
    // With bottom_up the last given row is stored first, which is how an ordinary bitmap with
    // positive height lays out its rows.
    const auto& row = top_down[bottom_up ? top_down.size() - 1 - i : i];
    // Bytes go out blue, green, red with no row padding added here, so this alone suits widths
    // whose rows are already a multiple of four bytes.
    for (Color c : row) out.insert(out.end(), {c.b, c.g, c.r});
  }
  return out;
}

// Every call with the same name overwrites the same file, which the refusal test relies on when it
// reuses one path for all its cases.
std::string write_temp(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = testing::TempDir() + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return path;
}

// The count includes ".", ".." and the descriptor opendir itself holds, so only a before-and-after
// difference means anything; without /proc it stays 0.
int open_files() {
  int n = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d)) ++n;
    closedir(d);
  }
  return n;
}

// Reads width times height 16-bit words starting at the first stored row, so it only makes sense
// for pictures that came out 16-bit.
std::vector<uint16_t> words(const BITMAP_FILE_TAG& b) {
  const auto* p = reinterpret_cast<const uint16_t*>(b.pixels);
  return std::vector<uint16_t>(p, p + size_t(b.info_header.biWidth) * b.info_header.biHeight);
}

// dd_pixel_format is global state that the loader reads, so each test's changes to it are undone
// here, and bitmap_ is unloaded so the last buffer loaded into it is freed.
class BitmapFile : public testing::Test {
 protected:
  void SetUp() override { saved_format_ = dd_pixel_format; }
  void TearDown() override {
    Unload_Bitmap_File(&bitmap_);
    dd_pixel_format = saved_format_;
  }
  BITMAP_FILE_TAG bitmap_{};
  int saved_format_ = 16;
};

// Four black pixels stored first (the bottom row), then red, green, blue, white.
std::vector<uint8_t> four_by_two() {
  testbmp::Layout s;
  // Four pixels of three bytes make a 12-byte row that needs no padding, so the whole pixel block
  // is 24 bytes.
  s.rows = stored_rows({{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}},
                        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
                       true);
  return testbmp::build(s);
}

TEST_F(BitmapFile, Converts24BitPixelsToTheDisplayLayout) {
  struct Case {
    int format;
    std::vector<uint16_t> expected;
  };
  // Red 255,0,0 becomes 0xF800 in 5-6-5 and 0x7C00 in 5-5-5; white fills every colour bit. Both
  // expected lists start with the top row, so the loader must undo the bottom-up storage.
  const Case cases[] = {
      {16, {0xF800, 0x07E0, 0x001F, 0xFFFF, 0, 0, 0, 0}},
      {15, {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0, 0, 0, 0}},
      {32, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  const std::string path = write_temp("four_by_two.bmp", four_by_two());
  for (const Case& c : cases) {
    dd_pixel_format = c.format;
    ASSERT_EQ(Load_Bitmap_File(&bitmap_, path.c_str()), 1) << c.format;
    EXPECT_EQ(bitmap_.info_header.biBitCount, 16);
    // The size stays at the 24 bytes of the stored 24-bit rows, even though the pixels now hold
    // 16-bit words.
    EXPECT_EQ(bitmap_.info_header.biSizeImage, 24u);
    EXPECT_EQ(words(bitmap_), c.expected) << "format " << c.format;
  }
}

TEST_F(BitmapFile, EightBitFileKeepsIndicesAndSwapsThePalette) {
  testbmp::Layout s;
  s.bits = 8;
  // 1024 bytes are 256 four-byte entries stored blue, green, red, reserved; entry 0 is 10,20,30
  // and entry 255 sits at byte 1020.
  s.palette.assign(1024, 0);
  s.palette[0] = 10, s.palette[1] = 20, s.palette[2] = 30;
  s.palette[1020] = 1, s.palette[1021] = 2, s.palette[1022] = 3;
  s.rows = {1, 2, 3, 4, 5, 6, 7, 8};  // bottom row first
  ASSERT_EQ(Load_Bitmap_File(&bitmap_, write_temp("eight.bmp", testbmp::build(s)).c_str()), 1);
  const plat::PaletteEntry& first = bitmap_.file_palette[0];
  EXPECT_EQ(first.red, 30);
  EXPECT_EQ(first.green, 20);
  EXPECT_EQ(first.blue, 10);
  EXPECT_EQ(first.flags, PC_NOCOLLAPSE);
  EXPECT_EQ(bitmap_.file_palette[255].red, 3);
  EXPECT_EQ(bitmap_.info_header.biBitCount, 8);
  // With the default width of four, 1 to 4 is the stored bottom row, so the loader returns 5 to 8
  // first and keeps the index values as they are.
  EXPECT_EQ(std::vector<uint8_t>(bitmap_.pixels, bitmap_.pixels + 8),
            (std::vector<uint8_t>{5, 6, 7, 8, 1, 2, 3, 4}));
}

TEST_F(BitmapFile, SixteenBitWordsStayAsStored) {
  // Format 15 would change 24-bit pixels, so the unchanged words below show that 16-bit files are
  // not converted.
  dd_pixel_format = 15;
  testbmp::Layout s;
  s.bits = 16;
  s.width = 2;
  // Little-endian pairs give 0x1234 and 0x5678 for the stored bottom row and 0x9ABC and 0xDEF0 for
  // the top one.
  s.rows = {0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A, 0xF0, 0xDE};
  const auto file = testbmp::build(s);
  ASSERT_EQ(Load_Bitmap_Bytes(&bitmap_, file.data(), file.size()), 1);
  EXPECT_EQ(words(bitmap_), (std::vector<uint16_t>{0x9ABC, 0xDEF0, 0x1234, 0x5678}));
}

TEST_F(BitmapFile, RefusedFilesLeaveThePixelsAndCloseTheFile) {
  auto layout = [](auto change) {
    testbmp::Layout s;
    s.rows = std::vector<uint8_t>(24, 7);
    change(s);
    return testbmp::build(s);
  };
  auto not_bm = layout([](testbmp::Layout&) {});
  not_bm[0] = 'P';
  auto truncated = layout([](testbmp::Layout&) {});
  // 40 bytes is less than the 14-byte file header plus the 40-byte info header.
  truncated.resize(40);
  auto long_header = layout([](testbmp::Layout& s) { s.info_size = 4000; });
  // The info header claims 4000 bytes in a file of 200.
  long_header.resize(200);
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
  };
  // For the 4000 by 4000 case, 24-bit rows would need 48,000,000 bytes, while the file carries
  // only the 24 bytes given by layout.
  const Case cases[] = {
      {"not BM", not_bm},
      {"4-bit", layout([](testbmp::Layout& s) { s.bits = 4; })},
      {"32-bit", layout([](testbmp::Layout& s) { s.bits = 32; })},
      {"run-length compressed", layout([](testbmp::Layout& s) { s.bits = 8, s.compression = 1; })},
      {"compressed 24-bit", layout([](testbmp::Layout& s) { s.compression = 4; })},
      {"zero width", layout([](testbmp::Layout& s) { s.width = 0; })},
      {"negative width", layout([](testbmp::Layout& s) { s.width = -4; })},
      {"zero height", layout([](testbmp::Layout& s) { s.height = 0; })},
      {"enormous", layout([](testbmp::Layout& s) { s.width = s.height = 100000; })},
      {"holds under half its pixels",
       layout([](testbmp::Layout& s) { s.width = s.height = 4000; })},
      {"core header", layout([](testbmp::Layout& s) { s.info_size = 12; })},
      {"header past the end", long_header},
      {"shorter than the headers", truncated},
  };
  // A marker buffer: each refusal must leave this very pointer in place, and TearDown frees it
  // through Unload_Bitmap_File.
  uint8_t* held = static_cast<uint8_t*>(std::malloc(16));
  bitmap_.pixels = held;
  const int files_before = open_files();
  for (const Case& c : cases) {
    const std::string path = write_temp("refused.bmp", c.file);
    EXPECT_EQ(Load_Bitmap_File(&bitmap_, path.c_str()), 0) << c.name;
    EXPECT_EQ(bitmap_.pixels, held) << c.name;
  }
  // An unchanged descriptor count shows that each refused file was closed again.
  EXPECT_EQ(open_files(), files_before);
  EXPECT_EQ(Load_Bitmap_File(&bitmap_, "no such picture.bmp"), 0);
  EXPECT_EQ(Load_Bitmap_File(nullptr, "x"), 0);
  EXPECT_EQ(bitmap_.pixels, held);
}

// Files that common tools write but a reader without these mends gets wrong.
TEST_F(BitmapFile, StandardVariantsLoadTheRightPixels) {
  const std::vector<std::vector<Color>> picture = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
                                                   {{255, 255, 255}, {40, 80, 120}, {8, 8, 8}}};
  std::vector<uint16_t> expected;
  for (const auto& row : picture)
    for (Color c : row) expected.push_back(word565(c));
  auto base = [&](auto change) {
    testbmp::Layout s;
    s.width = 3;  // rows of 9 bytes, padded to 12
    s.rows = stored_rows(picture, true);
    change(s);
    return testbmp::build(s);
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
  };
  // The three biSizeImage cases show that the loader takes the pixel amount from width, height and
  // bit depth, not from that field.
  const Case cases[] = {
      {"padded rows", base([](testbmp::Layout&) {})},
      {"pixels after a gap", base([](testbmp::Layout& s) { s.gap = 10; })},
      {"124-byte info header", base([](testbmp::Layout& s) { s.info_size = 124; })},
      {"biSizeImage 0", base([](testbmp::Layout& s) { s.size_image = 0; })},
      {"biSizeImage too small", base([](testbmp::Layout& s) { s.size_image = 5; })},
      {"biSizeImage too large", base([](testbmp::Layout& s) { s.size_image = 1 << 30; })},
      {"top-down rows", base([&](testbmp::Layout& s) {
         // A negative height marks rows stored top first; the loader still reports a height of 2
         // and the same top-first words.
         s.height = -2;
         s.rows = stored_rows(picture, false);
       })},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Load_Bitmap_Bytes(&bitmap_, c.file.data(), c.file.size()), 1) << c.name;
    EXPECT_EQ(bitmap_.info_header.biWidth, 3) << c.name;
    EXPECT_EQ(bitmap_.info_header.biHeight, 2) << c.name;
    EXPECT_EQ(words(bitmap_), expected) << c.name;
  }
}

TEST_F(BitmapFile, MissingRowsOfAShortFileStayBlack) {
  // Each stored row here is 12 bytes, and the top row is the last 12 bytes of the file.
  auto file = four_by_two();
  file.resize(file.size() - 12);  // the top row, stored last, is cut off
  ASSERT_EQ(Load_Bitmap_Bytes(&bitmap_, file.data(), file.size()), 1);
  EXPECT_EQ(words(bitmap_), (std::vector<uint16_t>(8, 0)));

  file = four_by_two();
  file.resize(file.size() - 4);  // half of the top row survives
  ASSERT_EQ(Load_Bitmap_Bytes(&bitmap_, file.data(), file.size()), 1);
  // Cutting 4 bytes leaves 8 of the top row: red and green complete, plus 2 bytes of blue, so the
  // incomplete blue pixel stays 0 like the missing white one.
  EXPECT_EQ(words(bitmap_), (std::vector<uint16_t>{0xF800, 0x07E0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(BitmapFile, ShortColourTableIsReadUpToThePixels) {
  testbmp::Layout s;
  s.bits = 8;
  // A 16-entry table is 64 bytes, so the pixel bytes follow straight after entry 15.
  s.palette_entries = 16;
  s.palette.assign(64, 0);
  s.palette[60] = 9, s.palette[61] = 8, s.palette[62] = 7;
  s.rows = {15, 0, 1, 2, 3, 4, 5, 6};
  const auto file = testbmp::build(s);
  ASSERT_EQ(Load_Bitmap_Bytes(&bitmap_, file.data(), file.size()), 1);
  // Entry 15 was stored as bytes 9,8,7 in blue, green, red order, giving red 7 and blue 9.
  EXPECT_EQ(bitmap_.file_palette[15].red, 7);
  EXPECT_EQ(bitmap_.file_palette[15].blue, 9);
  // Entry 16 stays zero: the loader does not read pixel bytes as further colour entries.
  EXPECT_EQ(bitmap_.file_palette[16].red, 0);
  EXPECT_EQ(std::vector<uint8_t>(bitmap_.pixels, bitmap_.pixels + 8),
            (std::vector<uint8_t>{3, 4, 5, 6, 15, 0, 1, 2}));
}

size_t heap_in_use() {
  const struct mallinfo2 m = mallinfo2();
  // With mallinfo2, uordblks counts bytes in use in the main heap and hblkhd counts bytes in
  // separately mapped blocks, so large buffers show up in either one.
  return m.uordblks + m.hblkhd;
}

TEST_F(BitmapFile, LoadingAgainReleasesTheOldBuffer) {
  for (uint16_t bits : {8, 16, 24}) {
    testbmp::Layout s;
    s.bits = bits;
    s.width = s.height = 512;
    // 512 by 512 pixels need 262,144 bytes at 8 bits and 786,432 at 24.
    s.rows.assign(size_t(512) * 512 * bits / 8, 0x5A);
    const auto file = testbmp::build(s);
    ASSERT_EQ(Load_Bitmap_Bytes(&bitmap_, file.data(), file.size()), 1);
    const size_t after_first = heap_in_use();
    for (int i = 0; i < 8; ++i) ASSERT_EQ(Load_Bitmap_Bytes(&bitmap_, file.data(), file.size()), 1);
    // One buffer kept from a previous load would add at least 262,144 bytes, well past the 64 KiB
    // slack allowed for allocator noise.
    EXPECT_LT(heap_in_use(), after_first + 64 * 1024) << bits << "-bit";
  }
}

TEST(FlipBitmap, ReversesRows) {
  std::vector<uint8_t> one = {1, 2};
  // Flip_Bitmap takes the buffer, bytes per row and row count; a single row comes back unchanged.
  EXPECT_EQ(Flip_Bitmap(one.data(), 2, 1), 1);
  EXPECT_EQ(one, (std::vector<uint8_t>{1, 2}));
  std::vector<uint8_t> three = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(Flip_Bitmap(three.data(), 2, 3), 1);
  // Rows {1,2}, {3,4}, {5,6} swap ends around the middle row, which stays put.
  EXPECT_EQ(three, (std::vector<uint8_t>{5, 6, 3, 4, 1, 2}));
  EXPECT_EQ(Flip_Bitmap(nullptr, 2, 3), 0);
}

TEST(UnloadBitmapFile, EmptiesTheRecordAndMayBeRepeated) {
  BITMAP_FILE_TAG b{};
  b.pixels = static_cast<uint8_t*>(std::malloc(4));
  // Unloading frees the buffer and sets the pointer to null, so later calls, even with a null
  // record, find nothing to free and still return 1.
  EXPECT_EQ(Unload_Bitmap_File(&b), 1);
  EXPECT_EQ(b.pixels, nullptr);
  EXPECT_EQ(Unload_Bitmap_File(&b), 1);
  EXPECT_EQ(Unload_Bitmap_File(nullptr), 1);
}

}  // namespace
