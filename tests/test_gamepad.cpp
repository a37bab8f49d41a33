// A game controller in real frames, through SDL's game-controller interface
// and a virtual controller: the D-pad and the left stick as the arrow keys,
// A as Enter, Back as Escape and Start as F1, held or tapped between frames,
// from the frame after it is plugged in.
#include "battle_harness.h"
#include "support/virtual_pad.h"

using namespace harness;

namespace {

class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    new_battle();
    plat::set_pad_source(nullptr);
    ASSERT_TRUE(pad.attach()) << SDL_GetError();
    frame();  // the game finds the controller at its next read of a key
  }
  void TearDown() override {
    pad.unplug();
    frame();
    plat::set_pad_source(no_controller);
    plat::set_clock_source(nullptr);
    static const plat::ClockSource clock{fake_ticks, fake_sleep, fake_calendar};
    plat::set_clock_source(&clock);
  }
  VirtualPad pad;
};

TEST_F(GamepadTest, TapsBetweenFramesActAsTheirKeysOnce) {
  const struct {
    SDL_GameControllerButton button;
    int column, row;
  } steps[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 2, 1}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 2, 2},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1, 2},  {SDL_CONTROLLER_BUTTON_DPAD_UP, 1, 1},
      {SDL_CONTROLLER_BUTTON_B, 1, 1},  // not one of ours
  };
  for (const auto& s : steps) {
    pad.tap(s.button);
    frame();
    EXPECT_EQ(s.column, curserindex_x) << s.button;
    EXPECT_EQ(s.row, curserindex_y) << s.button;
    frame();
    EXPECT_EQ(s.column, curserindex_x) << s.button << ": acted twice";
  }
  // A on Sabra opens her menu; Start shows the help; Back ends the game.
  keys("RR");
  pad.tap(SDL_CONTROLLER_BUTTON_A);
  frame();
  EXPECT_FALSE(curserflag);
  EXPECT_EQ(0, orderposition);
  pad.tap(SDL_CONTROLLER_BUTTON_START);
  frame();
  EXPECT_TRUE(Feedback_Help_Shown());
  EXPECT_FALSE(destroy_posted());
  pad.tap(SDL_CONTROLLER_BUTTON_BACK);
  frame();
  EXPECT_TRUE(destroy_posted());
}

// The game waits for a held key's release: the controller lets go after the
// given number of the game's sleeps.
VirtualPad* holding = nullptr;
SDL_GameControllerButton held_button;
int sleeps_left = 0;
void sleep_then_let_go(uint32_t ms) {
  now_ms += ms;
  if (holding && --sleeps_left == 0) holding->button(held_button, false);
}

TEST_F(GamepadTest, AHeldButtonIsOnePressThatLastsUntilItIsLetGo) {
  static const plat::ClockSource clock{fake_ticks, sleep_then_let_go, fake_calendar};
  plat::set_clock_source(&clock);
  holding = &pad;
  held_button = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
  sleeps_left = 50;
  pad.button(held_button, true);
  EXPECT_TRUE(plat::key_peek(VK_DOWN));
  EXPECT_FALSE(plat::key_peek(VK_UP));
  frame();
  EXPECT_EQ(0, sleeps_left) << "the frame did not wait for the release";
  EXPECT_EQ(2, curserindex_y);
  frame();
  EXPECT_EQ(2, curserindex_y);
  holding = nullptr;
}

TEST_F(GamepadTest, TheLeftStickPushedPastHalfWayIsAnArrowUntilItComesBack) {
  // Values along one axis, with whether Right or Left then counts as held.
  const struct {
    int16_t value;
    bool right, left;
  } path[] = {
      {8000, false, false},  {16383, false, false}, {16384, true, false},  // half way is out
      {17000, true, false},  {12000, true, false},  {9000, true, false},   // back, not yet home
      {8193, true, false},   {8192, false, false},  {7000, false, false},  // a quarter is home
      {12000, false, false}, {-16384, false, true}, {-17000, false, true},
      {-9000, false, true},  {-8192, false, false}, {0, false, false},
  };
  const uint32_t presses = plat::key_presses();
  for (const auto& p : path) {
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, p.value);
    EXPECT_EQ(p.right, plat::pad_key_down(VK_RIGHT)) << p.value;
    EXPECT_EQ(p.left, plat::pad_key_down(VK_LEFT)) << p.value;
  }
  for (int key : {VK_RIGHT, VK_LEFT}) plat::key_down(key);
  EXPECT_EQ(presses + 2, plat::key_presses()) << "one press each way";
  // A flick between two frames still moves the cursor once; so does the
  // vertical axis.
  pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
  pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
  pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  frame();
  EXPECT_EQ(2, curserindex_x);
  EXPECT_EQ(2, curserindex_y);
}

TEST_F(GamepadTest, AControllerPluggedInDuringTheGameWorksFromTheNextFrame) {
  VirtualPad second;
  ASSERT_TRUE(second.attach());
  frame();
  second.tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  frame();
  EXPECT_EQ(2, curserindex_x);
  // Pulled out with its button held: the press counts once and nothing
  // waits for a release that cannot come; the first controller goes on.
  second.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  second.unplug();
  frame();
  EXPECT_EQ(3, curserindex_x);
  EXPECT_FALSE(plat::pad_key_down(VK_RIGHT));
  frame();
  EXPECT_EQ(3, curserindex_x);
  pad.tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  frame();
  EXPECT_EQ(4, curserindex_x);
}

}  // namespace
