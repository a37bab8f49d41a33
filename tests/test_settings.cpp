// The player's settings: read forgivingly from a file a person can edit,
// written whenever the page changes one, and in force at once (the sounds'
// volumes, the aids at the next start). The page pauses the battle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "battle_harness.h"
#include "battle_watch.h"
#include "game/settings/settings.h"
#include "game/settings/settings_page.h"
#include "game/settings/settings_text.h"
#include "game/settings/volumes.h"
#include "support/temp_home.h"
#include "support/written.h"

using namespace harness;
namespace fs = std::filesystem;

namespace {

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string err_text(std::FILE* f) {
  const std::string s = Written_To(f);
  std::fclose(f);
  return s;
}

// A press within one frame, let go by the next.
void tap(int key) {
  press(key, 1);
  frame();
  frame();
}

bool same(const Settings& a, const Settings& b) {
  return a.music_volume == b.music_volume && a.effects_volume == b.effects_volume &&
         a.playback_pace == b.playback_pace && a.aids_at_start == b.aids_at_start;
}

TEST(SettingsText, WhatIsWrittenReadsBackTheSame) {
  const Settings set{30, 0, 175, false};
  Settings read;
  std::vector<std::string> warnings;
  Read_Settings_Text(Settings_Text(set), &read, &warnings);
  EXPECT_TRUE(same(set, read));
  EXPECT_TRUE(warnings.empty());
  // Commented, one setting a line, as a person would edit it.
  EXPECT_NE(std::string::npos, Settings_Text(set).find("\nmusic_volume = 30\n"));
  EXPECT_NE(std::string::npos, Settings_Text(set).find("\naids_at_start = off\n"));
}

// Each line that cannot be taken is one warning naming it; its setting keeps
// what it had, and the good lines around it still count.
TEST(SettingsText, ABadLineIsOneWarningAndLeavesItsSettingAlone) {
  const std::string text =
      "# a comment\n"
      "music_volume = 40   # quieter\n"
      "effects_volume = loud\n"
      "enemy_playback_pace = 250\n"
      "\n"
      "aids_at_start: off\n"
      "colour = blue\n"
      "aids_at_start = maybe\n"
      "  effects_volume=70\n"
      "\x01\x02 = 3\n";
  Settings read;
  std::vector<std::string> warnings;
  Read_Settings_Text(text, &read, &warnings);
  EXPECT_EQ(40, read.music_volume);
  EXPECT_EQ(70, read.effects_volume);
  EXPECT_EQ(Settings{}.playback_pace, read.playback_pace);
  EXPECT_TRUE(read.aids_at_start);
  const std::vector<std::string> expected = {
      "line 3 (effects_volume = loud): effects_volume takes a whole number from 0 to 100",
      "line 4 (enemy_playback_pace = 250): enemy_playback_pace takes a whole number from 50 to 200",
      "line 6 (aids_at_start: off): not a \"key = value\" line",
      "line 7 (colour = blue): no setting is called \"colour\"",
      "line 8 (aids_at_start = maybe): aids_at_start takes on or off",
      "line 10 (?? = 3): no setting is called \"??\"",
  };
  EXPECT_EQ(expected, warnings);
}

class SettingsTest : public ::testing::Test {
 protected:
  TempHome home;
  void SetUp() override {
    new_battle();
    Reset_Settings();
    Close_Settings_Page();
  }
  void TearDown() override {
    Close_Settings_Page();
    Reset_Settings();
    Apply_Settings();
  }
};

TEST_F(SettingsTest, TheFileIsReadAtStartWithOneWarningABadLine) {
  fs::create_directories(home.config + "/thalryn");
  std::ofstream(Settings_Path()) << "music_volume = 20\nenemy_playback_pace = fast\n";
  std::FILE* err = std::tmpfile();
  Use_Settings_File(err, true);
  EXPECT_EQ(20, Current_Settings().music_volume);
  EXPECT_EQ(100, Current_Settings().playback_pace);
  EXPECT_EQ("thalryn: warning: " + Settings_Path() +
                ", line 2 (enemy_playback_pace = fast): enemy_playback_pace takes a whole number "
                "from 50 to 200; that setting keeps its default\n",
            err_text(err));
}

TEST_F(SettingsTest, NoFileIsNoFaultAndADirectoryThatCannotBeWrittenIsOneWarning) {
  std::FILE* err = std::tmpfile();
  Use_Settings_File(err, true);
  EXPECT_TRUE(same(Settings{}, Current_Settings()));
  std::ofstream(home.config) << "a file, not a directory";
  Change_Settings(Settings{50, 50, 50, false}, true, err);
  Change_Settings(Settings{60, 50, 50, false}, true, err);
  const std::string said = err_text(err);
  EXPECT_EQ(0u, said.find("thalryn: warning: cannot keep the settings: ")) << said;
  EXPECT_EQ(1, std::count(said.begin(), said.end(), '\n')) << said;
  EXPECT_EQ(60, Current_Settings().music_volume);
}

TEST_F(SettingsTest, VolumesReachTheSoundsAtOnce) {
  EXPECT_EQ(0, Volume_Hundredths_Of_dB(100));
  EXPECT_EQ(-602, Volume_Hundredths_Of_dB(50));
  EXPECT_EQ(plat::DSBVOLUME_MIN, Volume_Hundredths_Of_dB(0));
  Change_Settings(Settings{0, 50, 100, true}, false, nullptr);
  auto volume = [](int id) { return plat::buffer_info(sound_fx[id].sound_buffer).volume; };
  EXPECT_EQ(plat::DSBVOLUME_MIN, volume(music));
  for (int id : {battle_sound, victory_sound, defeat_sound, move_sound, defend_sound})
    EXPECT_EQ(-602, volume(id));
}

// F2 opens the page; the arrows change the settings, each change written to
// the file; Escape shuts it. Meanwhile the battle stands still: the arrows
// and Enter act on the page, not the map, and Escape ends nothing.
TEST_F(SettingsTest, ThePageChangesSettingsAndPausesTheBattle) {
  Use_Settings_File(nullptr, true);
  keys("..");
  const std::string before = game_state();
  tap(VK_F2);
  ASSERT_TRUE(Settings_Page_Open());
  // Music two steps down, effects already at the top, the pace a step up, the
  // aids off.
  for (int key :
       {VK_LEFT, VK_LEFT, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN, VK_UP})
    tap(key);
  EXPECT_EQ(80, Current_Settings().music_volume);
  EXPECT_EQ(100, Current_Settings().effects_volume);
  EXPECT_EQ(125, Current_Settings().playback_pace);
  EXPECT_FALSE(Current_Settings().aids_at_start);
  Settings on_disk;
  std::vector<std::string> warnings;
  Read_Settings_Text(read_all(Settings_Path()), &on_disk, &warnings);
  EXPECT_TRUE(same(Current_Settings(), on_disk));
  press(VK_ESCAPE, 1);
  frame();
  EXPECT_FALSE(Settings_Page_Open());
  EXPECT_EQ(before, game_state());
  keys(".");  // the battle's frame again: the Escape was the page's
  EXPECT_FALSE(destroy_posted());
}

TEST_F(SettingsTest, TheMouseClicksTheArrowsAndClose) {
  tap(VK_F2);
  ASSERT_TRUE(Settings_Page_Open());
  // The panel is 520 x 290 at (140, 79); the Music row's arrows at x 290 and
  // 430 to 470 within it, 56 down.
  click_at(140 + 300, 79 + 56 + 10);
  keys(".");
  EXPECT_EQ(90, Current_Settings().music_volume);
  click_at(140 + 450, 79 + 56 + 32 * 2 + 10);
  keys(".");
  EXPECT_EQ(125, Current_Settings().playback_pace);
  click_at(140 + 100, 79 + 56 + 32 * 4 + 10);
  keys(".");
  EXPECT_FALSE(Settings_Page_Open());
  pointer_over = false;
}

}  // namespace
