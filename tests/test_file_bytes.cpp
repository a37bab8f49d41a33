// Whole-file reads, and the caps that keep the readers built on them from
// taking in whatever size a file has.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/bitmap_file.h"
#include "platform/file_bytes.h"
#include "platform/midi_file.h"
#include "platform/mmio.h"
#include "tests/support/fifo.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class FileBytes : public ::testing::Test {
 protected:
  std::string file_of(const std::string& name, size_t size) {
    const std::string path = dir_ + "/" + name;
    std::ofstream out(path, std::ios::binary);
    for (size_t i = 0; i < size; ++i) out.put(char(i * 7));
    return path;
  }
  TempDir temp_;
  const std::string dir_ = temp_.path;
};

TEST_F(FileBytes, ReadsWholeFilesUpToTheCapAndSaysWhyNot) {
  const size_t big = 200000;  // several read chunks
  const struct {
    std::string path;
    size_t cap;
    int error;
    size_t size;
  } cases[] = {
      {file_of("hundred", 100), 100, 0, 100},
      {file_of("hundred", 100), 99, EFBIG, 0},
      {file_of("empty", 0), 0, 0, 0},
      {file_of("big", big), big, 0, big},
      {file_of("big", big), big - 1, EFBIG, 0},
      {dir_ + "/missing", 100, ENOENT, 0},
      {dir_, 100, EISDIR, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " cap " + std::to_string(c.cap));
    std::vector<uint8_t> bytes(3, 1);
    int error = -1;
    EXPECT_EQ(plat::read_file_bytes(c.path.c_str(), c.cap, &bytes, &error), c.error == 0);
    EXPECT_EQ(error, c.error);
    ASSERT_EQ(bytes.size(), c.size);
    for (size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], uint8_t(i * 7)) << i;
  }
}

// A FIFO would have every reader wait for a writer forever, and a device
// reads as whatever it gives: both are refused before they are opened, by
// the readers built on read_file_bytes too.
TEST_F(FileBytes, RefusesWhatIsNotARegularFileWithoutWaiting) {
  const std::string fifo = dir_ + "/fifo";
  ASSERT_TRUE(make_fifo(fifo));
  std::vector<uint8_t> bytes;
  int error = 0;
  bool read = true;
  EXPECT_TRUE(returns_without_waiting(
      fifo, [&] { return plat::read_file_bytes(fifo.c_str(), 100, &bytes, &error); }, &read));
  EXPECT_FALSE(read);
  EXPECT_EQ(error, plat::kNotRegularFile);
  EXPECT_FALSE(plat::read_file_bytes("/dev/zero", 100, &bytes, &error));
  EXPECT_EQ(error, plat::kNotRegularFile);

  plat::MmioFile* file = nullptr;
  EXPECT_TRUE(returns_without_waiting(
      fifo, [&] { return plat::mmio_open(fifo.c_str(), plat::MMIO_ALLOCBUF); }, &file));
  EXPECT_EQ(file, nullptr);
  plat::mmio_close(file, 0);
  BITMAP_FILE_TAG bitmap{};
  int loaded = 1;
  EXPECT_TRUE(returns_without_waiting(
      fifo, [&] { return Load_Bitmap_File(&bitmap, fifo.c_str()); }, &loaded));
  EXPECT_EQ(loaded, 0);
  Unload_Bitmap_File(&bitmap);
}

// A file past 4 GiB (sparse, so it costs no disk) is refused by every reader
// at once, before any of it is read or an offset into it is cut to 32 bits.
TEST_F(FileBytes, ReadersRefuseAFileLargerThanTheyCouldUse) {
  const std::string huge = dir_ + "/huge";
  std::ofstream(huge).close();
  fs::resize_file(huge, (uint64_t(1) << 32) + 100);
  EXPECT_EQ(plat::mmio_open(huge.c_str(), plat::MMIO_ALLOCBUF), nullptr);
  plat::MidiSequence sequence;
  EXPECT_FALSE(plat::read_midi_file(huge.c_str(), &sequence));
  BITMAP_FILE_TAG bitmap{};
  EXPECT_EQ(Load_Bitmap_File(&bitmap, huge.c_str()), 0);
  EXPECT_EQ(bitmap.pixels, nullptr);
}

}  // namespace
