// The game's start-up check of its files: a copy of the generated pictures
// and sounds with one thing broken at a time, and the line it must print.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/asset_check.h"
#include "game/game_sounds.h"
#include "game/sprites.h"
#include "platform/text.h"
#include "tests/bmp_builder.h"
#include "tests/support/fifo.h"
#include "tests/support/temp_dir.h"
#include "tests/support/written.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own scratch directory holding a copy of every file in sprite_table and
// sound_table. A test spoils one file there and runs Check_Game_Assets on that directory alone, so
// the real build files are never touched.
class AssetCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests run in the build directory, next to the generated files.
    for (const SpriteEntry& e : sprite_table) fs::copy_file(e.file, dir_ + "/" + e.file);
    // copy_file throws if a listed file is missing from the working directory. A failure here
    // means the generated files were not built, not that the check is wrong.
    for (const SoundEntry& e : sound_table) fs::copy_file(e.file, dir_ + "/" + e.file);
  }
  // Some tests point the font search at a directory under the scratch one. Resetting the search
  // here keeps a later test from looking in a removed directory.
  void TearDown() override { plat::set_text_font_dirs({}); }

  std::string path(const std::string& file) const { return dir_ + "/" + file; }
  // The temporary ofstream truncates the file and closes at the end of the statement. The bytes
  // are therefore on disk before check runs.
  void write(const std::string& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(path(file), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  // What the check prints, and whether it lets the game start.
  std::string check(std::vector<std::string> dirs = {}, bool* playable = nullptr) const {
    // An empty list means the fixture's directory alone. Passing several directories tests the
    // order in which they are searched.
    if (dirs.empty()) dirs = {dir_};
    // A tmpfile takes stderr's place. Written_To flushes and rewinds it to read back everything
    // the check printed.
    std::FILE* out = std::tmpfile();
    const bool ok = Check_Game_Assets(dirs, out);
    if (playable) *playable = ok;
    const std::string text = Written_To(out);
    std::fclose(out);
    return text;
  }

  TempDir temp_;
  // Members are initialised in declaration order, so temp_ must come first. Declared the other way
  // round, dir_ would copy an empty path.
  const std::string dir_ = temp_.path;
};

TEST_F(AssetCheck, TheGeneratedFilesPass) {
  bool playable = false;
  EXPECT_EQ(check({}, &playable), "");
  EXPECT_TRUE(playable);
}

// Each broken picture stops the game with one line: the file, the directory
// and the reason.
TEST_F(AssetCheck, ABrokenPictureIsOneLineAndStopsTheGame) {
  testbmp::Layout eight_bit;
  eight_bit.width = 260;
  eight_bit.height = 131;
  eight_bit.bits = 8;
  // The picture has one byte per pixel, 260 × 131 of them, so only its bit depth is wrong.
  eight_bit.rows.assign(260 * 131, 1);
  testbmp::Layout run_length = eight_bit;
  run_length.compression = 1;
  testbmp::Layout two_cells;  // room for 2x1 cells of 64x64
  // 131 / 64 = 2 and 66 / 64 = 1 whole cells, against the 4 × 2 the terrain sheet needs.
  two_cells.width = 131;
  two_cells.height = 66;
  two_cells.rows.assign(131 * 66 * 3, 9);
  testbmp::Layout cut_short = eight_bit;  // 54 + 131 rows of 780 bytes when whole
  cut_short.bits = 24;
  // Each 24-bit row is 260 × 3 = 780 bytes. A whole file is 54 + 131 × 780 = 102234 bytes, while
  // this one stops at 54 + 300 = 354.
  cut_short.rows.assign(300, 9);

  const struct {
    const char* file;
    std::function<void()> spoil;
    std::string line;
  } cases[] = {
      {"TERRAINTEXTURES.BMP", [&] { fs::remove(path("TERRAINTEXTURES.BMP")); },
       "TERRAINTEXTURES.BMP: not found in " + dir_},
      {"TERRAINTEXTURES.BMP", [&] { write("TERRAINTEXTURES.BMP", testbmp::build(cut_short)); },
       "TERRAINTEXTURES.BMP in " + dir_ + ": truncated: 354 bytes, needs 102234"},
      {"TERRAINTEXTURES.BMP", [&] { write("TERRAINTEXTURES.BMP", testbmp::build(two_cells)); },
       "TERRAINTEXTURES.BMP in " + dir_ + ": holds 2x1 cells of 64x64, needs 4x2"},
      {"TERRAINTEXTURES.BMP",
       [&] {
         std::vector<uint8_t> headers = testbmp::build(cut_short);
         // Forty bytes end before the 54 bytes of headers, so the check cannot even read the
         // picture's size.
         headers.resize(40);
         write("TERRAINTEXTURES.BMP", headers);
       },
       "TERRAINTEXTURES.BMP in " + dir_ + ": truncated: 40 bytes, shorter than its headers"},
      {"VICTORY.BMP",
       [&] {
         // Five bytes of text lack the bitmap signature, so the check reports the kind of file
         // rather than a size.
         write("VICTORY.BMP", {'h', 'e', 'l', 'l', 'o'});
       },
       "VICTORY.BMP in " + dir_ + ": not a bitmap file"},
      {"TERRAINTEXTURES.BMP", [&] { write("TERRAINTEXTURES.BMP", testbmp::build(eight_bit)); },
       "TERRAINTEXTURES.BMP in " + dir_ + ": 8-bit picture, needs 16 or 24 bits per pixel"},
      {"CURSER.BMP", [&] { write("CURSER.BMP", testbmp::build(run_length)); },
       "CURSER.BMP in " + dir_ + ": a kind of bitmap file the game cannot read"},
      {"DEFEAT.BMP",
       [&] {
         fs::remove(path("DEFEAT.BMP"));
         fs::create_directory(path("DEFEAT.BMP"));
       },
       "DEFEAT.BMP in " + dir_ + ": unreadable: Is a directory"},
  };
  // Each case saves the good file, spoils it, checks, and puts the good file back. Every case
  // therefore starts from an otherwise whole set and can break exactly one thing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string saved = dir_ + "/saved";
    fs::copy_file(path(c.file), saved);
    c.spoil();
    bool playable = true;
    EXPECT_EQ(check({}, &playable), "thalryn: " + c.line + "\n");
    EXPECT_FALSE(playable);
    // remove_all rather than remove, because the DEFEAT.BMP case leaves a directory where the file
    // was.
    fs::remove_all(path(c.file));
    fs::rename(saved, path(c.file));
  }
}

// Every place looked in is named; the first place that holds a file is used.
TEST_F(AssetCheck, EveryPlaceLookedInIsNamed) {
  const std::string empty = dir_ + "/empty";
  fs::create_directory(empty);
  // Nothing is in the first directory, but the second holds every file, so nothing is printed.
  EXPECT_EQ(check({empty, dir_}), "");
  fs::remove(path("ZURORU.BMP"));
  EXPECT_EQ(check({empty, dir_}),
            "thalryn: ZURORU.BMP: not found in " + empty + ", " + dir_ + "\n");
}

TEST_F(AssetCheck, AMissingOrBrokenSoundIsAWarningOnly) {
  fs::remove(path("Combat_Skirmish.wav"));
  // The bytes are a RIFF header whose form is AVI rather than WAVE, so the file is found but
  // rejected.
  write("CROSS_OR_CROWN.wav", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '});
  bool playable = false;
  EXPECT_EQ(check({}, &playable),
            "thalryn: warning: Combat_Skirmish.wav: not found in " + dir_ +
                "; the game plays on without this sound\n"
                "thalryn: warning: CROSS_OR_CROWN.wav in " +
                dir_ + ": not a PCM WAVE file; the game plays on without this sound\n");
  EXPECT_TRUE(playable);
}

// A FIFO in a file's place is refused at once with the usual line; opening
// it would wait for a writer forever.
TEST_F(AssetCheck, AFifoInAFilesPlaceIsRefusedWithoutWaiting) {
  const std::string fonts = dir_ + "/fonts";
  fs::create_directory(fonts);
  const struct {
    std::string fifo;
    std::string line;
    bool playable;
  } cases[] = {
      {path("ZURORU.BMP"), "thalryn: ZURORU.BMP in " + dir_ + ": not a regular file\n", false},
      {path("Unit_ArmyMove.wav"),
       "thalryn: warning: Unit_ArmyMove.wav in " + dir_ +
           ": not a regular file; the game plays on without this sound\n",
       true},
      {fonts + "/DejaVuSans.ttf", "thalryn: DejaVuSans.ttf in " + fonts + ": not a regular file\n",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fifo);
    const std::string saved = dir_ + "/saved";
    // A prefix match on the fonts directory. The font has no real file in the scratch directory to
    // move aside.
    const bool font = c.fifo.rfind(fonts, 0) == 0;
    if (!font) fs::rename(c.fifo, saved);
    ASSERT_TRUE(make_fifo(c.fifo));
    plat::set_text_font_dirs(font ? std::vector<std::string>{fonts} : std::vector<std::string>{});
    // playable starts as the opposite of the expected value, so the test passes only if the check
    // writes it.
    bool playable = !c.playable;
    std::string said;
    EXPECT_TRUE(returns_without_waiting(
        c.fifo, [&] { return check({}, &playable); }, &said));
    EXPECT_EQ(said, c.line);
    EXPECT_EQ(playable, c.playable);
    fs::remove(c.fifo);
    if (!font) fs::rename(saved, c.fifo);
  }
}

// A sound cut short, or declaring more samples than it holds, still plays
// (the rest is silence), and the player is told, as for a picture.
TEST_F(AssetCheck, ASoundCutShortIsAWarning) {
  const std::string file = "Combat_BattleWon.wav";
  std::vector<uint8_t> whole(fs::file_size(path(file)));
  std::ifstream(path(file), std::ios::binary)
      .read(reinterpret_cast<char*>(whole.data()), std::streamsize(whole.size()));
  const size_t half = whole.size() / 2;
  // The tail of the file is cut off and the size field, bytes 40 to 43 little-endian, is
  // rewritten. With 1000 zero bytes added, the file holds 1044 bytes but declares 44 + 1000000 =
  // 1000044.
  std::vector<uint8_t> overclaiming = whole;  // the data chunk's size is the file's last field
  overclaiming.resize(44);
  const uint32_t claimed = 1000000;
  for (int i = 0; i < 4; ++i) overclaiming[40 + i] = uint8_t(claimed >> (8 * i));
  overclaiming.resize(44 + 1000, 0);
  const struct {
    std::vector<uint8_t> bytes;
    std::string line;
  } cases[] = {
      {std::vector<uint8_t>(whole.begin(), whole.begin() + long(half)),
       "truncated: " + std::to_string(half) + " bytes, declares " + std::to_string(whole.size())},
      {overclaiming, "truncated: 1044 bytes, declares 1000044"},
  };
  // This confirms the layout that the overclaiming case's offsets assume. The "data" tag sits at
  // bytes 36 to 39, so its size field follows at 40.
  ASSERT_EQ(std::string(whole.begin() + 36, whole.begin() + 40), "data")
      << "a plain 44-byte header";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    write(file, c.bytes);
    bool playable = false;
    // A short sound still plays, so this warning ends without "without this sound".
    EXPECT_EQ(check({}, &playable), "thalryn: warning: " + file + " in " + dir_ + ": " + c.line +
                                        "; the game plays on\n");
    EXPECT_TRUE(playable);
  }
}

TEST_F(AssetCheck, AFontThatCannotBeOpenedStopsTheGame) {
  const std::string fonts = dir_ + "/fonts";
  fs::create_directory(fonts);
  // The fonts directory is empty, so the font is not found there.
  plat::set_text_font_dirs({fonts});
  bool playable = true;
  EXPECT_EQ(check({}, &playable), "thalryn: DejaVuSans.ttf: not found in " + fonts + "\n");
  EXPECT_FALSE(playable);

  write("fonts/DejaVuSans.ttf", std::vector<uint8_t>(100, 7));
  plat::set_text_font_dirs({fonts});
  const std::string line = check({}, &playable);
  // The reason after "not a font" is not pinned down. The test only requires the line to start
  // with this text and to be a single line ending in its one newline.
  EXPECT_EQ(line.rfind("thalryn: DejaVuSans.ttf in " + fonts + ": not a font", 0), 0u) << line;
  EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
  EXPECT_FALSE(playable);
}

}  // namespace
