// The aids' key-down ticks: heard while the key is still down, the game
// waiting for its release; a tick for the cursor's and the menu's moves, a
// click for Enter; nothing with the aids off or the battle over.
#include <vector>

#include "battle_harness.h"
#include "game/game_sounds.h"
#include "game/settings/volumes.h"

using namespace harness;

namespace {

// The bytes of each tick: the cursor's 15 ms, the menu's 14 ms, a choice's
// 30 ms, one channel of 16 bits at 44.1 kHz.
constexpr int kCursorTick = 661 * 2, kMenuTick = 617 * 2, kChoiceClick = 1323 * 2;

// The sizes of the sounds playing besides the game's six: the ticks.
std::vector<int> ticks_playing() {
  std::vector<int> sizes;
  for (int id = kGameSounds; id < MAX_SOUNDS; ++id)
    if (sound_fx[id].sound_buffer && sound_playing(id)) sizes.push_back(sound_fx[id].data_size);
  return sizes;
}

// Presses the key for one frame and gives what ticked at its second poll:
// the game has seen it go down and waits for its release.
std::vector<int> ticks_while_down(int key) {
  DSound_Stop_All_Sounds();
  std::vector<int> heard;
  int polls = 0;
  on_key_poll = [&](int k) {
    if (k == key && ++polls == 2) heard = ticks_playing();
  };
  frame_with({key});
  on_key_poll = nullptr;
  EXPECT_GE(polls, 2) << "the game did not wait for the key";
  return heard;
}

class KeyTicks : public ::testing::Test {
 protected:
  void SetUp() override {
    layer_at_start = true;
    new_battle();
    frame();
  }
  // Opens the order menu over the first hero.
  static void open_menu() {
    cursor_to(unit_x[1], unit_y[1]);
    keys("E.");
    ASSERT_NE(orderposition, -1) << "no menu";
  }
};

TEST_F(KeyTicks, EachKeyTicksTheMomentItGoesDown) {
  struct Case {
    const char* what;
    int key;
    bool menu;
    int tick;
  };
  const Case cases[] = {
      {"cursor right", VK_RIGHT, false, kCursorTick}, {"cursor up", VK_UP, false, kCursorTick},
      {"Enter", VK_RETURN, false, kChoiceClick},      {"menu down", VK_DOWN, true, kMenuTick},
      {"menu choice", VK_RETURN, true, kChoiceClick},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    new_battle();
    frame();
    if (c.menu) open_menu();
    EXPECT_EQ(ticks_while_down(c.key), std::vector<int>{c.tick});
  }
}

TEST_F(KeyTicks, OnlyTheGamesOwnSoundsWithTheAidsOff) {
  Feedback_Set_Enabled(false);
  frame();
  for (int key : {VK_RIGHT, VK_LEFT, VK_RETURN, VK_DOWN})
    EXPECT_TRUE(ticks_while_down(key).empty()) << key;
  // And back on, they tick again.
  Feedback_Set_Enabled(true);
  frame();
  EXPECT_EQ(ticks_while_down(VK_LEFT), std::vector<int>{kCursorTick});
}

// The ticks follow the player's effects volume, as the clash does.
TEST_F(KeyTicks, TicksPlayAtTheEffectsVolume) {
  Set_Game_Volumes(100, 50);
  frame();
  ASSERT_EQ(ticks_while_down(VK_RIGHT).size(), 1u);
  for (int id = kGameSounds; id < MAX_SOUNDS; ++id) {
    if (!sound_fx[id].sound_buffer || !sound_playing(id)) continue;
    EXPECT_EQ(plat::buffer_info(sound_fx[id].sound_buffer).volume, Volume_Hundredths_Of_dB(50));
  }
  Set_Game_Volumes(100, 100);
}

TEST_F(KeyTicks, NothingTicksOnceTheBattleIsOver) {
  victoryflag = true;
  frame();
  EXPECT_TRUE(ticks_while_down(VK_RIGHT).empty());
}

}  // namespace
