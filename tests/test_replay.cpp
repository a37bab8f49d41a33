// A recorded run replays to the same states, frame by frame, and the same
// end: keys held and tapped, the mouse, and the calendar behind every blow's
// roll all come back from the file. A file that is no recording is refused
// with one line; a replay that goes another way says so.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "battle_harness.h"
#include "battle_player.h"
#include "battle_watch.h"
#include "game/frame.h"
#include "game/keep/final_state.h"
#include "game/keep/keep.h"
#include "game/keep/recording_file.h"
#include "support/temp_home.h"
#include "support/written.h"

using namespace harness;

namespace {

// The calendar moves on with the virtual clock, so blows in different
// seconds roll from different seeds.
std::time_t moving_calendar() { return 1700000000 + now_ms / 1000; }
std::time_t another_calendar() { return 42; }

void use_calendar(std::time_t (*calendar)()) {
  static plat::ClockSource clock;
  clock = {fake_ticks, fake_sleep, calendar};
  plat::set_clock_source(&clock);
}

std::string printed(std::FILE* f) {
  const std::string s = Written_To(f);
  std::fclose(f);
  return s;
}

class ReplayTest : public ::testing::Test {
 protected:
  TempHome home;
  std::string file = home.dir.path + "/battle.rec";
  void SetUp() override {
    new_battle();
    Reset_Keep();
  }
  void TearDown() override {
    stop_watching();
    before_frame = nullptr;
    Reset_Keep();
    use_calendar(fake_calendar);
    pointer_over = false;
  }

  // Plays a whole battle while recording it: the keys as the player script
  // presses them, a few taps shorter than any read, and the mouse choosing
  // heroes; the states after every frame go into `into`.
  void record_a_battle(Played* into) {
    use_calendar(moving_calendar);
    start_watched_battle(into, true);
    for (game_unit* h : {&Zuroruinfo, &Sabrainfo, &Baldurinfo}) h->attack = 60;
    place(7, 4, 4);
    ASSERT_TRUE(Record_Into(file, true, nullptr));
    before_frame = [] { ASSERT_TRUE(Keep_Next_Frame()); };
    // Sabra chosen with the mouse, her menu opened by a click, then Defend
    // by keys; a tap of Space (a press no read saw held) walks on to Baldur.
    point_at(3 * 64 + 20, 1 * 64 + 20);
    keys("..");
    click_at(3 * 64 + 20, 1 * 64 + 20);
    keys(".");
    keys("DD E");
    plat::note_key_press(VK_SPACE);
    keys("..");
    pointer_over = false;
    ASSERT_TRUE(play_battle(true));
    keys("...");
    frame_with({VK_ESCAPE});
    before_frame = nullptr;
    stop_watching();
  }

  // Replays the file in what stands for a new process, as --replay
  // --headless does, the states after every frame into `into`; returns what
  // Close_Kept_Battle answered and printed.
  bool replay_file(Played* into, std::string* out, std::string* err) {
    use_calendar(another_calendar);
    keep::Start_Battle_Afresh();
    Reset_Keep();
    std::FILE* out_file = std::tmpfile();
    std::FILE* err_file = std::tmpfile();
    if (!Load_Replay_File(file, err_file)) {
      *err = printed(err_file);
      std::fclose(out_file);
      return false;
    }
    Begin_Replay(true);
    Start_Frame_Rooms(Replay_Aids_On(), 100);
    while (Keep_Next_Frame()) {
      Game_Main(nullptr, 0);
      into->states.push_back(game_state());
    }
    const bool same = Close_Kept_Battle(true, out_file, err_file);
    *out = printed(out_file);
    *err = printed(err_file);
    return same;
  }
};

TEST_F(ReplayTest, ARecordedBattleReplaysFrameForFrameToTheSameEnd) {
  Played recorded, replayed;
  record_a_battle(&recorded);
  const std::string end = keep::Battle_State_Text();
  ASSERT_TRUE(destroy_posted());
  EXPECT_TRUE(Close_Kept_Battle(false, nullptr, nullptr));

  std::string out, err;
  EXPECT_TRUE(replay_file(&replayed, &out, &err)) << err;
  EXPECT_EQ("", err);
  EXPECT_EQ(end, out);
  EXPECT_NE(std::string::npos, out.find("outcome victory")) << out;
  ASSERT_EQ(recorded.states.size(), replayed.states.size());
  for (size_t i = 0; i < recorded.states.size(); ++i)
    ASSERT_EQ(recorded.states[i], replayed.states[i]) << "frame " << i;
}

// The same input from another battle goes another way, and the check says
// so rather than print a state as if all were well.
TEST_F(ReplayTest, AReplayThatGoesAnotherWayFails) {
  Played recorded, replayed;
  record_a_battle(&recorded);
  Close_Kept_Battle(false, nullptr, nullptr);
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  keep::RecordingFile recording;
  std::string why;
  ASSERT_TRUE(keep::Read_Recording_File(bytes.data(), bytes.size(), &recording, &why)) << why;
  recording.start.units[4].hit_points = 5;  // the boss all but fallen
  const std::vector<uint8_t> changed = keep::Recording_File_Bytes(recording);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(changed.data()),
             static_cast<std::streamsize>(changed.size()));

  std::string out, err;
  EXPECT_FALSE(replay_file(&replayed, &out, &err));
  EXPECT_EQ(0u, err.find("thalryn: the replay ")) << err;
  EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n')) << err;
  EXPECT_NE(std::string::npos, out.find("\nstill ")) << "the state it ended in is printed";
}

TEST_F(ReplayTest, AFileThatIsNoRecordingIsRefusedWithOneLine) {
  const struct {
    const char* what;
    std::string bytes;
    const char* said;
  } cases[] = {
      {"empty", "", "it is truncated"},
      {"a kept battle", "THALRYNB and the rest", "it is not a Thalryn recording"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(file, std::ios::binary) << c.bytes;
    std::FILE* err = std::tmpfile();
    EXPECT_FALSE(Load_Replay_File(file, err));
    EXPECT_EQ("thalryn: " + file + " cannot be replayed: " + c.said + "\n", printed(err));
  }
  std::FILE* err = std::tmpfile();
  EXPECT_FALSE(Load_Replay_File(home.dir.path + "/none", err));
  EXPECT_EQ("thalryn: " + home.dir.path + "/none cannot be replayed: No such file or directory\n",
            printed(err));
}

}  // namespace
