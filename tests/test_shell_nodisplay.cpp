#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ddraw.h"
#include "game/units.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "shell/winmain.h"

// No display and no driver asked for, as for a user on a machine without a
// desktop: the run fails at once with one line, and nothing of the game
// starts (it once ran forever on a driver that shows nothing).
TEST(ShellWithoutDisplay, FailsBeforeTheGameStarts) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  // Should a window open after all, Escape ends the game after one frame.
  plat::set_key_source([](int key) {
    static bool pressed = false;
    if (key != VK_ESCAPE || pressed) return false;
    return pressed = true;
  });
  testing::internal::CaptureStderr();
  int result = WinMain(nullptr, nullptr, nullptr, 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(result, 0);
  EXPECT_NE(err.find("graphical display is needed"), std::string::npos) << err;
  EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line";
  EXPECT_EQ(main_window_handle, nullptr);
  EXPECT_EQ(lpdd, nullptr) << "Game_Init did not run";
  EXPECT_EQ(turn, 0) << "Setup did not run";
}
