// A start-up that cannot make the display or a sprite: Game_Init says what
// failed and releases everything it made, so nothing is left for the exit.
#include <gtest/gtest.h>

#include "engine/bitmap_file.h"
#include "engine/ddraw.h"
#include "game/assets.h"
#include "game/game_sounds.h"
#include "game/sprites.h"
#include "platform/audio.h"
#include "shell/winmain.h"
#include "sound/dsound.h"
#include "support/scarce_memory.h"

namespace {

class GameStart : public testing::Test {
 protected:
  void SetUp() override {
    plat::set_audio_output_enabled(false);
    DSound_Reset_Module();
    plat::reset_windows();
    plat::WindowClass wc{"WINCLASS1", WindowProc};
    ASSERT_TRUE(plat::register_class(wc));
    main_window_handle = plat::create_window("WINCLASS1", "Thalryn", 0, 0, 800, 600);
    ASSERT_NE(main_window_handle, nullptr) << plat::last_error();
  }
  void TearDown() override {
    fake::SurfaceMemory::uninstall();
    DSound_Reset_Module();
    plat::reset_windows();
    main_window_handle = nullptr;
  }
  static void expect_nothing_left() {
    EXPECT_EQ(lpdd, nullptr);
    EXPECT_EQ(lpddsprimary, nullptr);
    EXPECT_EQ(lpddsback, nullptr);
    for (const SpriteEntry& e : sprite_table)
      for (int i = 0; i < e.frames; ++i) EXPECT_EQ(e.sprite->frames[i], nullptr) << e.file;
    EXPECT_EQ(bitmap16bit.pixels, nullptr);
    EXPECT_EQ(lpds, nullptr);
  }
};

TEST_F(GameStart, WithoutAWindowThereIsNoDisplayAndNoGame) {
  main_window_handle = nullptr;
  EXPECT_EQ(Game_Init(nullptr, 0), 0);
  EXPECT_STREQ(Game_Init_Problem(), "cannot open the display: there is no window to show it in");
  expect_nothing_left();
}

TEST_F(GameStart, MemoryRunningOutStopsTheStartAndLeavesNothing) {
  // Surfaces are asked for in this order: the window's picture, the back
  // buffer, the eight terrain frames, the cursor's two.
  const struct {
    int refused_from;
    const char* problem;
  } cases[] = {
      {1, "cannot open the display: the window's picture cannot be made"},
      {2, "cannot open the display: its back buffer cannot be made"},
      {3, "cannot make the sprite frames of TERRAINTEXTURES.BMP"},
      {12, "cannot make the sprite frames of CURSER.BMP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refused_from);
    fake::SurfaceMemory::install(c.refused_from);
    EXPECT_EQ(Game_Init(nullptr, 0), 0);
    fake::SurfaceMemory::uninstall();
    EXPECT_STREQ(Game_Init_Problem(), c.problem);
    expect_nothing_left();
    DSound_Reset_Module();
  }
  // Nothing half-made stands in the way of a start that has the memory.
  EXPECT_EQ(Game_Init(nullptr, 0), 1);
  EXPECT_STREQ(Game_Init_Problem(), "");
  EXPECT_NE(lpddsback, nullptr);
  EXPECT_NE(defeat.frames[0], nullptr);
  Game_Shutdown(nullptr, 0);
}

// Sound is not needed to play: without a device the game starts silent.
TEST_F(GameStart, WithoutASoundDeviceTheGameStartsSilent) {
  plat::set_sound_device_source([](plat::SoundDevice**) { return plat::DSERR_OUTOFMEMORY; });
  EXPECT_EQ(Game_Init(nullptr, 0), 1);
  plat::set_sound_device_source(nullptr);
  EXPECT_STREQ(Game_Init_Problem(), "");
  EXPECT_EQ(lpds, nullptr);
  for (const SoundEntry& e : sound_table) EXPECT_EQ(*e.id, -1) << e.file;
  EXPECT_NE(lpddsback, nullptr);
  Game_Shutdown(nullptr, 0);
}

}  // namespace
