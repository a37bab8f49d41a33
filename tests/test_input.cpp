// The real keyboard source and its press latch, fed with key events pushed
// into SDL's queue as the desktop delivers them. SDL's own key state cannot
// be scripted, so every key here is up whenever it is read: only presses
// since the last read can make a key count as down.
#include <SDL.h>

#include <vector>

#include "battle_harness.h"

using namespace harness;

namespace {

void send(uint32_t type, SDL_Scancode code, bool repeat = false) {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat;
  event.key.keysym.scancode = code;
  SDL_PushEvent(&event);
}

// Down and up again before anyone reads the keyboard.
void tap(SDL_Scancode code) {
  send(SDL_KEYDOWN, code);
  send(SDL_KEYUP, code);
}

// A battle whose frames read the real keyboard.
class RealKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    new_battle();
    plat::set_key_source(nullptr);
    plat::key_peek(VK_RETURN);  // presses count from the keyboard's first read
  }
  void TearDown() override { plat::set_key_source(fake_key); }
};

TEST_F(RealKeys, ATapCountsOnceAtTheNextRead) {
  const struct {
    SDL_Scancode code;
    int key;
  } keys[] = {
      {SDL_SCANCODE_RETURN, VK_RETURN}, {SDL_SCANCODE_KP_ENTER, VK_RETURN},
      {SDL_SCANCODE_ESCAPE, VK_ESCAPE}, {SDL_SCANCODE_LEFT, VK_LEFT},
      {SDL_SCANCODE_UP, VK_UP},         {SDL_SCANCODE_RIGHT, VK_RIGHT},
      {SDL_SCANCODE_DOWN, VK_DOWN},     {SDL_SCANCODE_TAB, VK_TAB},
      {SDL_SCANCODE_SPACE, VK_SPACE},   {SDL_SCANCODE_F1, VK_F1},
      {SDL_SCANCODE_F2, VK_F2},         {SDL_SCANCODE_N, VK_N},
      {SDL_SCANCODE_F, VK_F},
  };
  for (const auto& k : keys) {
    const uint32_t presses = plat::key_presses();
    tap(k.code);
    EXPECT_FALSE(plat::key_down(k.key == VK_LEFT ? VK_RIGHT : VK_LEFT)) << "only its own key";
    EXPECT_TRUE(plat::key_peek(k.key)) << k.key;
    EXPECT_TRUE(plat::key_peek(k.key)) << k.key << ": a look takes nothing";
    EXPECT_TRUE(plat::key_down(k.key)) << k.key;
    EXPECT_FALSE(plat::key_down(k.key)) << k.key << ": taken by the read before";
    EXPECT_FALSE(plat::key_peek(k.key)) << k.key;
    EXPECT_EQ(presses + 1, plat::key_presses()) << k.key << ": counted once";
  }
}

std::vector<int> heard;
void hear(int key) { heard.push_back(key); }

// A press listener is told of each press at the read that counts it, with
// its key, and never by a look or by a key still held from before.
TEST_F(RealKeys, APressListenerIsToldAtTheReadThatCountsIt) {
  heard.clear();
  plat::set_press_listener(hear);
  tap(SDL_SCANCODE_UP);
  EXPECT_TRUE(plat::key_peek(VK_UP));
  EXPECT_TRUE(heard.empty()) << "a look tells nobody";
  EXPECT_TRUE(plat::key_down(VK_UP));
  EXPECT_EQ(heard, std::vector<int>{VK_UP});
  EXPECT_FALSE(plat::key_down(VK_UP));
  tap(SDL_SCANCODE_RETURN);
  EXPECT_TRUE(plat::key_down(VK_RETURN));
  EXPECT_EQ(heard, (std::vector<int>{VK_UP, VK_RETURN}));
  plat::set_press_listener(nullptr);
  tap(SDL_SCANCODE_UP);
  EXPECT_TRUE(plat::key_down(VK_UP));
  EXPECT_EQ(heard.size(), 2u) << "nobody listens any more";
}

// A tap (a recording's or a replay's) sees every read with what is live and
// answers it: its answer is what the read gives and what the press count
// goes by, and a press a key_down took is gone from the keyboard either way.
TEST_F(RealKeys, ATapAnswersEveryReadInPlaceOfTheKeyboard) {
  struct Seen {
    int key;
    bool peek, held, pressed;
  };
  static std::vector<Seen> seen;
  seen.clear();
  tap(SDL_SCANCODE_N);
  plat::set_key_tap([](int key, bool peek, plat::KeyRead live) -> plat::KeyRead {
    seen.push_back({key, peek, live.held, live.pressed});
    return {key == VK_F2, false};
  });
  const uint32_t presses = plat::key_presses();
  EXPECT_FALSE(plat::key_peek(VK_N));
  EXPECT_FALSE(plat::key_down(VK_N));
  EXPECT_TRUE(plat::key_down(VK_F2));
  EXPECT_TRUE(plat::key_down(VK_F2));
  EXPECT_EQ(presses + 1, plat::key_presses()) << "held through two reads: one press";
  plat::set_key_tap(nullptr);
  EXPECT_FALSE(plat::key_down(VK_N)) << "the tapped read took the press";
  ASSERT_EQ(4u, seen.size());
  EXPECT_TRUE(seen[0].key == VK_N && seen[0].peek && !seen[0].held && seen[0].pressed);
  EXPECT_TRUE(seen[1].key == VK_N && !seen[1].peek && seen[1].pressed);
  EXPECT_TRUE(seen[2].key == VK_F2 && !seen[2].held && !seen[2].pressed);
}

TEST_F(RealKeys, RepeatsUnknownKeysAndCodesOutOfRangeAreNeverDown) {
  send(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, true);  // the desktop's auto-repeat
  EXPECT_FALSE(plat::key_down(VK_RIGHT));
  tap(SDL_SCANCODE_A);
  for (int key : {int{'A'}, -1, 256, 100000}) {
    EXPECT_FALSE(plat::key_peek(key)) << key;
    EXPECT_FALSE(plat::key_down(key)) << key;
  }
}

TEST_F(RealKeys, ATapBetweenFramesActsOnce) {
  tap(SDL_SCANCODE_RIGHT);
  frame();
  EXPECT_EQ(2, curserindex_x);
  frame();
  EXPECT_EQ(2, curserindex_x);
  // Taps of a vertical and a horizontal key between two frames both act.
  tap(SDL_SCANCODE_DOWN);
  tap(SDL_SCANCODE_LEFT);
  frame();
  EXPECT_EQ(1, curserindex_x);
  EXPECT_EQ(2, curserindex_y);
}

TEST_F(RealKeys, OnceTheBattleIsOverATapEndsTheGameAndStillActs) {
  victoryflag = true;
  tap(SDL_SCANCODE_DOWN);
  frame();
  EXPECT_TRUE(destroy_posted());
  EXPECT_EQ(2, curserindex_y);
}

}  // namespace
