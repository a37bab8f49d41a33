// A battle left before its end is kept and resumed exactly; one that ended
// is forgotten; a kept file that is no battle is set aside, never lost; a
// state directory that cannot be written costs one warning, not the game.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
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
#include "game/keep/saved_battle.h"
#include "game/settings/settings.h"
#include "support/temp_home.h"
#include "support/written.h"

using namespace harness;
namespace fs = std::filesystem;

namespace {

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// What a run printed on its error stream.
struct Err {
  std::FILE* f = std::tmpfile();
  ~Err() { std::fclose(f); }
  std::string text() { return Written_To(f); }
  int lines() {
    const std::string s = text();
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
  }
};

class KeepTest : public ::testing::Test {
 protected:
  TempHome home;
  void SetUp() override {
    new_battle();
    Reset_Keep();
  }
  void TearDown() override {
    stop_watching();
    Reset_Keep();
  }
  std::string saved_path() { return keep::Saved_Battle_Path(); }
};

void strong_heroes() {
  for (game_unit* h : {&Zuroruinfo, &Sabrainfo, &Baldurinfo}) {
    h->attack = 60;
    h->hit_points = h->max_hit_points = 400;
  }
  place(7, 4, 4);
  place(8, 5, 2);
}

// A fresh program as far as the frame's rooms go: what the aids and the
// pointer hold is gone, and the battle's globals hold another battle.
void as_a_new_process(bool aids) {
  Reset_Keep();
  keep::Start_Battle_Afresh();
  turn = 40;
  curser_x = 320;
  Game_Srand(12345);
  Start_Frame_Rooms(aids, 100);
}

// Plays a whole battle keeping it, then plays it again only up to the start
// of turn `at`, resumes what was kept there in what stands for a new
// process, and plays on with the same keys: every frame after and every
// random draw must be the first run's.
void expect_exact_resume(bool aids, int at) {
  Played whole;
  std::vector<FrameKeys> script;
  std::vector<size_t> draws_after;  // draws made by the end of each frame
  int resume_after = -1;            // the frame that opened turn `at`
  start_watched_battle(&whole, aids);
  Begin_Kept_Battle(BattleChoice::kNew, nullptr);
  strong_heroes();
  key_log = &script;
  after_frame = [&] {
    whole.states.push_back(game_state());
    draws_after.push_back(whole.draws.size());
    if (resume_after < 0 && turn == at) resume_after = static_cast<int>(whole.states.size()) - 1;
  };
  ASSERT_TRUE(play_battle(true));
  keys("...");
  stop_watching();
  ASSERT_GE(resume_after, 0) << "the battle ended before turn " << at;
  ASSERT_LT(resume_after + 10, static_cast<int>(script.size()));

  Played first, resumed;
  start_watched_battle(&first, aids);
  Begin_Kept_Battle(BattleChoice::kNew, nullptr);
  strong_heroes();
  for (int f = 0; f <= resume_after; ++f) replay(script[static_cast<size_t>(f)]);
  stop_watching();
  ASSERT_EQ(whole.states[static_cast<size_t>(resume_after)], first.states.back());

  as_a_new_process(aids);
  Err err;
  ASSERT_TRUE(Look_For_Kept_Battle(err.f));
  Begin_Kept_Battle(BattleChoice::kResume, err.f);
  EXPECT_EQ("", err.text());
  played = &resumed;
  static const RandObserver observer{seeded, drawn};
  Set_Rand_Observer(&observer);
  after_frame = [] { played->states.push_back(game_state()); };
  for (size_t f = static_cast<size_t>(resume_after) + 1; f < script.size(); ++f) replay(script[f]);
  stop_watching();

  const std::vector<std::string> rest(whole.states.begin() + resume_after + 1, whole.states.end());
  ASSERT_EQ(rest.size(), resumed.states.size());
  for (size_t i = 0; i < rest.size(); ++i)
    ASSERT_EQ(rest[i], resumed.states[i]) << "frame " << resume_after + 1 + static_cast<int>(i);
  const std::vector<long> later(
      whole.draws.begin() + static_cast<long>(draws_after[static_cast<size_t>(resume_after)]),
      whole.draws.end());
  EXPECT_GT(later.size(), 50u);
  EXPECT_EQ(later, resumed.draws);
}

TEST_F(KeepTest, AResumedBattleGoesOnExactlyWithTheAidsOn) { expect_exact_resume(true, 3); }
TEST_F(KeepTest, AResumedBattleGoesOnExactlyWithTheAidsOff) { expect_exact_resume(false, 4); }

// Written at the start of each player turn: turn 1 at the first frame, the
// next when the enemy phase opens it; once the battle is won, gone.
TEST_F(KeepTest, TheBattleIsKeptEachTurnAndForgottenOnceItEnds) {
  Begin_Kept_Battle(BattleChoice::kNew, nullptr);
  for (game_unit* h : {&Zuroruinfo, &Sabrainfo, &Baldurinfo}) {
    h->attack = 400;
    h->hit_points = h->max_hit_points = 5000;
  }
  keys(".");
  keep::SavedBattle saved = keep::Look_At_Saved_Battle();
  ASSERT_EQ(keep::SavedBattle::kReady, saved.look) << saved.why;
  EXPECT_EQ(1, saved.still.turn);
  play_hero(1, false);
  play_hero(2, false);
  play_hero(3, false);
  keys(".");  // the enemy phase: turn 2 begins
  saved = keep::Look_At_Saved_Battle();
  EXPECT_EQ(2, saved.still.turn);
  ASSERT_TRUE(play_battle(true));
  EXPECT_TRUE(victoryflag);
  EXPECT_FALSE(fs::exists(saved_path()));
  EXPECT_TRUE(Close_Kept_Battle(false, nullptr, nullptr));
  EXPECT_FALSE(fs::exists(saved_path()));
}

// Leaving mid-turn keeps the battle as it stands, an order half given too.
TEST_F(KeepTest, LeavingKeepsTheBattleAsItStands) {
  Begin_Kept_Battle(BattleChoice::kNew, nullptr);
  keys("RD E DD E U R E E D");  // Zuroru defends; Sabra's Move waits for its tile
  ASSERT_TRUE(canmoveflag);
  const std::string there = keep::Battle_State_Text();
  const keep::BattleStill still = keep::Take_Battle_Still();
  EXPECT_TRUE(Close_Kept_Battle(false, nullptr, nullptr));

  as_a_new_process(true);
  ASSERT_TRUE(Look_For_Kept_Battle(nullptr));
  Begin_Kept_Battle(BattleChoice::kResume, nullptr);
  EXPECT_EQ(there, keep::Battle_State_Text());
  EXPECT_TRUE(canmoveflag);
  EXPECT_EQ(keep::Battle_Still_Bytes(still), keep::Battle_Still_Bytes(keep::Take_Battle_Still()));
}

// A kept file that is no battle to resume: one line naming it and why, the
// file moved aside byte for byte, and the question offers a new battle.
TEST_F(KeepTest, ADamagedKeptBattleIsSetAsideWithOneLine) {
  Begin_Kept_Battle(BattleChoice::kNew, nullptr);
  keys(".");
  Close_Kept_Battle(false, nullptr, nullptr);
  std::string bytes = read_all(saved_path());
  bytes[bytes.size() / 2] ^= 0x40;
  std::ofstream(saved_path(), std::ios::binary) << bytes;
  // An older bad file stays as it is: the new one goes beside it.
  std::ofstream(saved_path() + ".bad") << "older";

  as_a_new_process(true);
  Err err;
  EXPECT_TRUE(Look_For_Kept_Battle(err.f));
  EXPECT_EQ(1, err.lines()) << err.text();
  EXPECT_EQ("thalryn: the kept battle " + saved_path() +
                " cannot be resumed: its checksum does not match: it is corrupted; it is kept as " +
                saved_path() + ".bad-2\n",
            err.text());
  EXPECT_FALSE(fs::exists(saved_path()));
  EXPECT_EQ(bytes, read_all(saved_path() + ".bad-2"));
  EXPECT_EQ("older", read_all(saved_path() + ".bad"));

  // The question has only a new battle to offer; Enter takes it.
  for (int i = 0; i < 3; ++i) {
    press(VK_DOWN, 1);
    EXPECT_EQ(BattleChoice::kUndecided, Start_Page_Frame());
  }
  press(VK_RETURN, 1);
  BattleChoice choice = Start_Page_Frame();
  if (choice == BattleChoice::kUndecided) choice = Start_Page_Frame();
  EXPECT_EQ(BattleChoice::kNew, choice);
  Begin_Kept_Battle(choice, err.f);
  keys(".");
  EXPECT_EQ(1, keep::Look_At_Saved_Battle().still.turn);
  EXPECT_EQ(bytes, read_all(saved_path() + ".bad-2"));
}

TEST_F(KeepTest, FilesThatAreNoBattleAreRefusedEachWithItsReason) {
  fs::create_directories(fs::path(saved_path()).parent_path());
  const struct {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "it is truncated"},
      {"another program's", "PNG\r\n\x1a\n and so on", "it is not a Thalryn saved battle"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(saved_path(), std::ios::binary) << c.bytes;
    const keep::SavedBattle saved = keep::Look_At_Saved_Battle();
    EXPECT_EQ(keep::SavedBattle::kBad, saved.look);
    EXPECT_EQ(c.reason, saved.why);
  }
  fs::remove(saved_path());
  fs::create_directory(saved_path());
  EXPECT_EQ(keep::SavedBattle::kBad, keep::Look_At_Saved_Battle().look);
}

// A state directory under a plain file can never be made: one warning for
// the whole run, and the battle plays on through turn after turn.
TEST_F(KeepTest, AStateDirectoryThatCannotBeWrittenIsOneWarning) {
  std::ofstream(home.dir.path + "/state") << "a file, not a directory";
  Err err;
  Begin_Kept_Battle(BattleChoice::kNew, err.f);
  for (int t = 0; t < 3; ++t) {
    for (int slot = 1; slot <= 3; ++slot) play_hero(slot, false);
    keys(".");
  }
  EXPECT_EQ(4, turn);
  EXPECT_TRUE(Close_Kept_Battle(false, nullptr, err.f));
  EXPECT_EQ(1, err.lines()) << err.text();
  EXPECT_EQ(0u, err.text().find("thalryn: warning: cannot keep the battle: ")) << err.text();
}

// The question at the start: keys and the mouse both answer it, and the
// battle starts only once the key that answered is let go.
TEST_F(KeepTest, TheQuestionIsAnsweredByKeysOrTheMouse) {
  Begin_Kept_Battle(BattleChoice::kNew, nullptr);
  keys("RD E DD E");
  Close_Kept_Battle(false, nullptr, nullptr);
  as_a_new_process(true);
  ASSERT_TRUE(Look_For_Kept_Battle(nullptr));

  press(VK_RETURN, 3);  // answered in the first frame, held through the next
  EXPECT_EQ(BattleChoice::kUndecided, Start_Page_Frame());
  EXPECT_EQ(BattleChoice::kUndecided, Start_Page_Frame());
  EXPECT_EQ(BattleChoice::kResume, Start_Page_Frame());

  Reset_Keep();
  ASSERT_TRUE(Look_For_Kept_Battle(nullptr));
  press(VK_DOWN, 1);
  Start_Page_Frame();
  press(VK_ESCAPE, 1);
  EXPECT_EQ(BattleChoice::kLeave, Start_Page_Frame());

  // "New battle" is the second row: (400, 350) on the 800 x 600 page.
  Reset_Keep();
  ASSERT_TRUE(Look_For_Kept_Battle(nullptr));
  click_at(400, 340);
  EXPECT_EQ(BattleChoice::kNew, Start_Page_Frame());
  pointer_over = false;
}

}  // namespace
