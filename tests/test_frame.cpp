/*
 * Each test drives battle frames through the harness: it starts a fresh battle, presses keys or
 * sets flags, runs frames, and then reads the game's globals, the back buffer or the sound state.
 * Mode gathers the four globals that together say which input mode a frame left the game in, so
 * one EXPECT_EQ compares them all and prints them by name on failure. The constants name the
 * combinations the tests expect: the free cursor, aiming a move, aiming an attack, and the menu at
 * a given entry.
 */
#include "battle_harness.h"
#include "game/battle_end.h"
#include "game/game_sounds.h"
#include "game/sprites.h"

using namespace harness;

namespace {

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override { new_battle(); }
};

struct Mode {
  bool curser;
  int order;
  bool canmove;
  bool attack;
  bool operator==(const Mode& o) const {
    return curser == o.curser && order == o.order && canmove == o.canmove && attack == o.attack;
  }
};
// Gives gtest a readable form of a mismatched Mode, labelled with the globals it was read from.
std::ostream& operator<<(std::ostream& os, const Mode& m) {
  return os << "{curserflag " << m.curser << ", orderposition " << m.order << ", canmoveflag "
            << m.canmove << ", attackflag " << m.attack << "}";
}
// A snapshot taken when called, so it must come after the frames whose result it checks.
Mode mode() { return {curserflag, orderposition, canmoveflag, attackflag}; }

constexpr Mode kCursor{true, -1, false, false};
constexpr Mode kMoveTarget{true, -1, true, false};
// The order stays at 1 while aiming, which is the menu entry Attack was chosen from.
constexpr Mode kAttackTarget{true, 1, false, true};
Mode menu(int order) { return {false, order, false, false}; }

TEST_F(FrameTest, StartValues) {
  EXPECT_EQ(kCursor, mode());
  EXPECT_FALSE(victoryflag || defeatflag);
  EXPECT_EQ(0, world_x + world_y);
  EXPECT_EQ(64, curser_x);
  EXPECT_EQ(64, curser_y);
  EXPECT_EQ(1, curserindex_x);
  EXPECT_EQ(1, curserindex_y);
  EXPECT_EQ(1, turn);
}

// From the start the cursor is on (1, 1); "RD" takes it to Zuroru on (2, 2).
TEST_F(FrameTest, ModeTransitionsFollowTheirKeys) {
  // The menu entries run Move 0, Attack 1, Defend 2 and Quit 3, so five Downs from entry 0 stop at
  // 3 and Up three times from 1 stops at 0.
  struct Case {
    const char* what;
    const char* script;
    Mode expected;
  } cases[] = {
      {"Enter on an empty tile", "E", kCursor},
      {"Enter on Zuroru opens the menu", "RD E", menu(0)},
      {"Enter on Sabra opens the menu", "RR E", menu(0)},
      {"Enter on an enemy", "RRRR DDDDDD E", kCursor},
      {"Down in the menu", "RD E D", menu(1)},
      {"Down held within the menu", "RD E DDDDD", menu(3)},
      {"Up held within the menu", "RD E D UUU", menu(0)},
      {"Left and Right do nothing in the menu", "RD E R L", menu(0)},
      {"Move on a hero that has not moved", "RD E E", kMoveTarget},
      {"Move target outside the range", "RD E E RRRRRR E", kMoveTarget},
      {"Move target on the hero's own tile", "RD E E E", kCursor},
      {"Move on a hero that has moved", "RD E E E E E", kCursor},
      {"Attack", "RD E D E", kAttackTarget},
      {"Arrow keys while aiming the attack", "RD E D E R", kAttackTarget},
      {"Enter anywhere ends the attack", "RD E D E E", kCursor},
      {"Defend", "RD E DD E", kCursor},
      {"Enter on a hero that has acted", "RD E DD E E", kCursor},
      {"Quit keeps the menu", "RD E DDD E", menu(3)},
  };
  // A new battle for each case, so no script builds on an earlier one.
  for (const Case& c : cases) {
    new_battle();
    keys(c.script);
    EXPECT_EQ(c.expected, mode()) << c.what;
  }
}

TEST_F(FrameTest, ArrowsMoveTheCursorInEveryModeButTheMenu) {
  // The menu is open, so Right leaves the cursor on Zuroru's column 2.
  keys("RD E R");
  EXPECT_EQ(2, curserindex_x);
  // Enter picks Move at entry 0, and in that mode Right steps the cursor from 2 to 3.
  keys("E R");  // move-target mode
  EXPECT_EQ(3, curserindex_x);
}

TEST_F(FrameTest, NoKeyCancelsATargetMode) {
  keys("RD E E");
  // Escape held for one poll; the next check shows it leaves the mode as it was.
  press(VK_ESCAPE, 1);
  frame();
  EXPECT_EQ(kMoveTarget, mode());
  keys("E E D E");  // Enter on his own tile moves him; then Attack
  press(VK_ESCAPE, 1);
  frame();
  EXPECT_EQ(kAttackTarget, mode());
}

TEST_F(FrameTest, QuitRequestsTheEnd) {
  // Three Downs reach Quit; only the Enter that follows posts the end.
  keys("RD E DDD");
  EXPECT_FALSE(destroy_posted());
  keys("E");
  EXPECT_TRUE(destroy_posted());
}

TEST_F(FrameTest, EnterActsOnlyOnceReleased) {
  keys("RD");
  std::vector<int> seen_while_held;
  // Records the menu entry at each poll of Enter: all fifty are -1, so the menu opened only after
  // the release.
  on_key_poll = [&](int key) {
    if (key == VK_RETURN) seen_while_held.push_back(orderposition);
  };
  press(VK_RETURN, 50);  // held through fifty polls
  frame();
  ASSERT_EQ(50u, seen_while_held.size());
  for (int order : seen_while_held) EXPECT_EQ(-1, order);
  EXPECT_EQ(menu(0), mode());
  // However long it was held, it was one press: the menu did not go on to Move.
  frame();
  EXPECT_EQ(menu(0), mode());
}

TEST_F(FrameTest, AHeldKeyIsPolledAMillisecondApart) {
  std::vector<uint32_t> polled_at;
  on_key_poll = [&](int key) {
    if (key == VK_RIGHT) polled_at.push_back(now_ms);
  };
  press(VK_RIGHT, 20);
  frame();
  ASSERT_EQ(20u, polled_at.size());
  for (size_t i = 1; i < polled_at.size(); ++i)
    EXPECT_EQ(1u, polled_at[i] - polled_at[i - 1]) << "poll " << i;
  // Twenty polls of a held Right move the cursor once, from column 1 to 2.
  EXPECT_EQ(2, curserindex_x) << "one step for the whole hold";
}

TEST_F(FrameTest, RightWinsOverLeftAndLeftIsReadNextFrame) {
  // Two Rights leave the cursor on column 3, so Right is seen to win when both arrows are down (3
  // to 4), and Left is seen on the next frame (4 to 3).
  keys("RR");
  press(VK_RIGHT);
  press(VK_LEFT);
  frame();
  EXPECT_EQ(4, curserindex_x);
  frame();  // Left is still down
  EXPECT_EQ(3, curserindex_x);
  press(VK_UP);
  press(VK_DOWN);
  frame();
  EXPECT_EQ(1, curserindex_y);  // Up won, held at row 1
  frame();
  EXPECT_EQ(2, curserindex_y);
}

TEST_F(FrameTest, EscapePostsTheEndAndTheFrameStillRunsAndWaits) {
  press(VK_ESCAPE, 1);
  press(VK_RIGHT);
  uint32_t before = now_ms;
  frame();
  EXPECT_TRUE(destroy_posted());
  EXPECT_EQ(2, curserindex_x);
  // Even the frame that posts the end lasts at least 30 ms on the harness clock.
  EXPECT_GE(now_ms - before, 30u);
  // The cursor was drawn and flipped: the back buffer is not blank.
  EXPECT_NE(0, back_pixel(curser_x + 32, curser_y + 32) | back_pixel(10, 10));
}

// With the battle won, a frame without keys posts nothing, while every key held for two polls
// posts the end.
TEST_F(FrameTest, BattleOverKeysEndTheProgramAndStillAct) {
  victoryflag = true;
  frame();
  EXPECT_FALSE(destroy_posted());
  for (int key : {VK_RETURN, VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_ESCAPE}) {
    press(key, 2);
    frame();
    EXPECT_TRUE(destroy_posted()) << key;
  }
  // Each key also did its own work: Down and Right moved the cursor.
  EXPECT_EQ(2, curserindex_x);
  // Up and Left at row and column 1 cannot move, while Down and Right take the cursor from (1, 1)
  // to (2, 2).
  EXPECT_EQ(2, curserindex_y);
}

// A hero counts as done if it has acted, has no hit points or is off the map; having only moved
// does not count.
TEST_F(FrameTest, HeroesDoneTest) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool done;
  } cases[] = {
      {"at start", [] {}, false},
      {"all acted",
       [] { Zuroruinfo.has_acted = Sabrainfo.has_acted = Baldurinfo.has_acted = true; }, true},
      {"one only moved",
       [] {
         Zuroruinfo.has_acted = Sabrainfo.has_acted = true;
         Baldurinfo.has_moved = true;
       },
       false},
      {"a fallen hero counts as done whatever its flags",
       [] {
         Zuroruinfo.has_acted = Sabrainfo.has_acted = true;
         Baldurinfo.hit_points = 0;
       },
       true},
      {"a hero off the map counts as done even with hit points",
       [] {
         Zuroruinfo.has_acted = Sabrainfo.has_acted = true;
         // Puts the third unit at column -1, row -1, off the map.
         place(3, -1, -1);
         Baldurinfo.hit_points = 50;
       },
       true},
  };
  for (const Case& c : cases) {
    new_battle();
    c.arrange();
    EXPECT_EQ(c.done, Heroes_Done()) << c.what;
  }
}

TEST_F(FrameTest, EnemyPhaseRunsTheFrameAfterTheLastHeroActs) {
  Sabrainfo.has_acted = Baldurinfo.has_acted = true;
  keys("RD E DD");
  keys("E");  // Zuroru defends: the last hero is done
  EXPECT_TRUE(Zuroruinfo.has_acted);
  EXPECT_EQ(1, turn);
  // The frame after the last hero acted runs the enemy phase: the turn goes to 2 and every hero's
  // flag is cleared.
  keys(".");
  EXPECT_EQ(2, turn);
  EXPECT_FALSE(Zuroruinfo.has_acted || Sabrainfo.has_acted || Baldurinfo.has_acted);
  // With no hero done, a further frame leaves the turn at 2.
  keys(".");
  EXPECT_EQ(2, turn);
}

// The picture covers x 200 to 699 and y 200 to 353 wherever it is not keyed.
void expect_picture_shown(BOB_TYP& picture) {
  // Samples every seventh pixel of frame 0 and skips words of 0, which the drawing keys out, so
  // only the opaque part must match the back buffer.
  plat::Surface* f = picture.frames[0];
  ASSERT_NE(nullptr, f);
  int compared = 0;
  for (int y = 0; y < 154; y += 7)
    for (int x = 0; x < 500; x += 7) {
      // The pitch is in bytes, so the row is found by byte offset before it is read as 16-bit
      // words.
      uint16_t p = reinterpret_cast<const uint16_t*>(f->memory + y * f->pitch)[x];
      if (p == 0) continue;
      ASSERT_EQ(p, back_pixel(200 + x, 200 + y)) << x << "," << y;
      ++compared;
    }
  // At least 100 of the 22 by 72 samples must be compared, so a picture that is nearly all keyed
  // cannot pass.
  EXPECT_GT(compared, 100);
}

TEST_F(FrameTest, OutcomePicturesAndTheirSoundPlayingThrough) {
  struct Case {
    bool* flag;
    BOB_TYP* picture;
    int* sound;
  } cases[] = {{&victoryflag, &victory, &victory_sound}, {&defeatflag, &defeat, &defeat_sound}};
  for (const Case& c : cases) {
    new_battle();
    *c.flag = true;
    frame();
    expect_picture_shown(*c.picture);
    ASSERT_TRUE(sound_playing(*c.sound));
    // Let the sound run on; further frames must not rewind it.
    std::vector<float> mix(2 * 4410);
    plat::mix_render(lpds, mix.data(), 4410);
    uint32_t played = sound_position(*c.sound);
    EXPECT_GT(played, 0u);
    frame();
    frame();
    EXPECT_EQ(played, sound_position(*c.sound));
    // Once it has finished, the next frame starts it again.
    DSound_Stop_Sound(*c.sound);
    frame();
    EXPECT_TRUE(sound_playing(*c.sound));
  }
}

TEST_F(FrameTest, VictoryIsShownOverDefeatWhenBothAreSet) {
  // Both pictures draw at the same place, so only the victory picture may show.
  victoryflag = defeatflag = true;
  frame();
  expect_picture_shown(victory);
}

}  // namespace
