#include <gtest/gtest.h>

#include <csignal>

#include "engine/ddraw.h"
#include "game/keep/saved_battle.h"
#include "game/units.h"
#include "platform/main_window.h"
#include "platform/quit_signals.h"
#include "shell/winmain.h"
#include "support/fake_time.h"
#include "support/scarce_memory.h"
#include "support/temp_home.h"

namespace {

class Shell : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::reset_windows();
    fake::Clock::install();
    fake::Keys::install();
  }
  void TearDown() override {
    fake::Keys::uninstall();
    fake::Clock::uninstall();
    plat::reset_windows();
  }
  // Frame n is the n-th query of Escape: the frame's first step asks for it
  // exactly once while the battle goes on.
  int frames = 0;
  TempHome home;  // no kept battle to ask about; the one kept at the end goes with it
};

TEST_F(Shell, EscapeEndsTheRunOnALaterPassAndShutsDown) {
  fake::Keys::on_query = [this](int vk) {
    if (vk != VK_ESCAPE) return;
    ++frames;
    fake::Keys::down[VK_ESCAPE] = frames == 3;
  };
  EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);
  // Frame 3 posts WM_DESTROY; pass 4 dispatches it (quit posted) and still
  // runs its frame; pass 5 takes WM_QUIT and leaves without a frame.
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(lpdd, nullptr) << "shut-down released the display";
  EXPECT_EQ(turn, 1) << "Setup ran";
}

TEST_F(Shell, OneMessagePerFrame) {
  fake::Keys::on_query = [this](int vk) {
    if (vk != VK_ESCAPE) return;
    if (++frames == 1)
      for (int i = 0; i < 3; ++i) plat::post_message(main_window_handle, WM_PAINT, 0, 0);
    fake::Keys::down[VK_ESCAPE] = frames == 1;
  };
  EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);
  // Three paints, then WM_DESTROY, each taken on its own pass, then WM_QUIT.
  EXPECT_EQ(frames, 5);
}

TEST_F(Shell, ClosingTheWindowEndsTheRunThroughDestroy) {
  fake::Keys::on_query = [this](int vk) {
    if (vk == VK_ESCAPE && ++frames == 2) plat::request_close(main_window_handle);
  };
  EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);
  // Pass 3 takes WM_CLOSE: the window is destroyed and WM_DESTROY posts the
  // quit; pass 4 takes WM_QUIT.
  EXPECT_EQ(frames, 3);
  EXPECT_FALSE(plat::is_window(main_window_handle));
}

// A shutdown's SIGTERM ends the run after the frame under way, and the battle
// is kept as it stood; the status tells which signal it was.
TEST_F(Shell, ASignalEndsTheRunAndKeepsTheBattle) {
  static int asked;
  asked = 0;
  plat::set_quit_signal_source([] { return asked; });
  fake::Keys::on_query = [this](int vk) {
    if (vk == VK_ESCAPE && ++frames == 3) asked = SIGTERM;
  };
  EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 128 + SIGTERM);
  plat::set_quit_signal_source(nullptr);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(keep::SavedBattle::kReady, keep::Look_At_Saved_Battle().look);
}

TEST_F(Shell, TheClientAreaShowsTheWholeBackBuffer) {
  auto pixel = [](const plat::Surface* s, int x, int y) {
    return reinterpret_cast<const uint16_t*>(s->memory + y * s->pitch)[x];
  };
  fake::Keys::on_query = [&](int vk) {
    if (vk != VK_ESCAPE) return;
    fake::Keys::down[VK_ESCAPE] = ++frames == 2;
    if (frames != 2) return;
    const plat::WindowRect r = plat::get_window_rect(main_window_handle);
    EXPECT_EQ(800, r.right - r.left);
    EXPECT_EQ(600, r.bottom - r.top);
    ASSERT_EQ(800, lpddsprimary->width);
    ASSERT_EQ(600, lpddsprimary->height);
    // The first frame, flipped, is still in the back buffer.
    int lit = 0;
    for (int y = 0; y < 600; ++y) {
      ASSERT_EQ(pixel(lpddsback, 799, y), pixel(lpddsprimary, 799, y)) << "row " << y;
      lit += pixel(lpddsback, 799, y) != 0;
    }
    for (int x = 0; x < 800; ++x)
      ASSERT_EQ(pixel(lpddsback, x, 599), pixel(lpddsprimary, x, 599)) << "column " << x;
    EXPECT_GT(lit, 100) << "the battlefield reaches the last column";
  };
  EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);
}

TEST_F(Shell, AStartThatCannotOpenTheDisplayEndsInOneLineAndFailure) {
  fake::SurfaceMemory::install(2);  // the back buffer
  // Should the game run after all, Escape ends it after its first frame.
  fake::Keys::on_query = [this](int vk) {
    if (vk == VK_ESCAPE) fake::Keys::down[VK_ESCAPE] = ++frames == 1;
  };
  testing::internal::CaptureStderr();
  const int result = WinMain(nullptr, nullptr, nullptr, 0);
  const std::string err = testing::internal::GetCapturedStderr();
  fake::SurfaceMemory::uninstall();
  EXPECT_EQ(result, 1);
  EXPECT_EQ(err, "thalryn: cannot open the display: its back buffer cannot be made\n");
  EXPECT_EQ(frames, 0) << "no frame ran";
  EXPECT_EQ(lpdd, nullptr) << "start-up released what it made";
}

TEST(WindowProcTest, AnswersItsThreeMessagesAndLeavesTheRest) {
  plat::reset_windows();
  plat::WindowClass wc{"TESTCLASS", WindowProc};
  ASSERT_TRUE(plat::register_class(wc));
  HWND w = plat::create_window("TESTCLASS", "t", 0, 0, 32, 32);
  ASSERT_NE(w, nullptr);
  plat::Message m;
  while (plat::peek_message(&m)) {
  }
  EXPECT_EQ(WindowProc(w, WM_PAINT, 0, 0), 0);
  EXPECT_FALSE(plat::peek_message(&m)) << "painting queues nothing";
  EXPECT_EQ(WindowProc(w, WM_DESTROY, 0, 0), 0);
  ASSERT_TRUE(plat::peek_message(&m));
  EXPECT_EQ(m.id, WM_QUIT);
  EXPECT_EQ(m.wparam, 0u);
  EXPECT_TRUE(plat::is_window(w)) << "WM_DESTROY alone does not destroy the window";
  plat::reset_windows();
}

}  // namespace
