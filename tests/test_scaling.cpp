// The window at whole-number scales of the picture: its size on the desktop,
// the picture enlarged and centred in whatever size the window has, pointer
// positions mapped back, and F11's full screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/ddraw.h"
#include "engine_fixture.h"
#include "platform/desktop.h"
#include "platform/present_kernels.h"
#include "platform/scaling.h"

namespace {

// Each case gives the usable area in desktop units with its density and the window expected there.
// The scale is the largest whole number whose enlarged picture fits the area's pixels; the
// window's size is given back in units, centred on the area. For example, 1707 x 1067 at 1.5 is
// 2560 x 1600 pixels, so scale 2 gives 1600 x 1200 pixels, or 1067 x 800 units, at x (1707 - 1067)
// / 2 = 320 and y 133. An area too small keeps scale 1 with y clamped to 0, not negative.
TEST(WindowFit, LargestWholeScaleThatFitsTheUsableAreaCentredOnIt) {
  const struct {
    plat::DesktopArea area;
    plat::WindowFit fit;
  } cases[] = {
      {{0, 0, 2560, 1600, 1}, {480, 200, 1600, 1200, 2}},
      {{0, 0, 1280, 800, 1}, {240, 100, 800, 600, 1}},
      {{0, 0, 3840, 2160, 1}, {720, 180, 2400, 1800, 3}},
      {{0, 32, 1920, 1048, 1}, {560, 256, 800, 600, 1}},       // a panel along the top
      {{1920, 0, 2560, 1440, 1}, {2400, 120, 1600, 1200, 2}},  // the second screen
      {{0, 0, 1280, 800, 2}, {240, 100, 800, 600, 2}},         // HiDPI: 2560 x 1600 pixels
      {{0, 0, 1440, 900, 2}, {120, 0, 1200, 900, 3}},          // 2880 x 1800 pixels
      {{0, 0, 1707, 1067, 1.5f}, {320, 133, 1067, 800, 2}},    // 2560 x 1600 pixels
      {{0, 0, 1024, 550, 1}, {112, 0, 800, 600, 1}},           // too small: kept on it
      {{0, 0, 0, 0, 1}, {0, 0, 800, 600, 1}},                  // no report
      {{0, 0, 2560, 1600, 0}, {480, 200, 1600, 1200, 2}},      // no density: plain pixels
  };
  for (const auto& c : cases) {
    const plat::WindowFit f = plat::fit_window(c.area, 800, 600);
    // Every field is checked on its own, so one case can report a wrong scale and a wrong place
    // together.
    EXPECT_EQ(c.fit.scale, f.scale)
        << c.area.width << "x" << c.area.height << "@" << c.area.density;
    EXPECT_EQ(c.fit.x, f.x) << c.area.width << "x" << c.area.height << "@" << c.area.density;
    EXPECT_EQ(c.fit.y, f.y) << c.area.width << "x" << c.area.height << "@" << c.area.density;
    EXPECT_EQ(c.fit.width, f.width) << c.area.width << "x" << c.area.height;
    EXPECT_EQ(c.fit.height, f.height) << c.area.width << "x" << c.area.height;
  }
}

// A window of the given size showing an 800 x 600 picture in which every
// pixel differs from its neighbours.
class Scaled : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(open_main_window()); }
  // Shuts the display down before the desktop source and the windows are reset, so the next test
  // opens everything afresh.
  void TearDown() override {
    DDraw_Shutdown();
    plat::set_desktop_source(nullptr);
    plat::reset_windows();
  }
  SDL_Window* sdl() { return static_cast<SDL_Window*>(plat::native_window(main_window_handle)); }
  // Sizes the window first, so DDraw_Init (windowed when its last argument is 1) sees the new
  // size. The back buffer then gets a pattern whose value steps by 37 along a row and by 1021 down
  // a column, so a pixel taken one place off shows as a mismatch.
  void open_display(int width, int height) {
    SDL_SetWindowSize(sdl(), width, height);
    ASSERT_EQ(DDraw_Init(800, 600, 16, 1), 1);
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        reinterpret_cast<uint16_t*>(lpddsback->memory + y * lpddsback->pitch)[x] =
            static_cast<uint16_t>(x * 37 + y * 1021 + 5);
  }
  uint16_t picture(const plat::Surface* s, int x, int y) {
    return reinterpret_cast<const uint16_t*>(s->memory + y * s->pitch)[x];
  }
  // Copies the 32-bit window pixel through memcpy and keeps only its low 24 bits, the colour
  // without the top byte.
  uint32_t window_pixel(int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(sdl());
    uint32_t raw = 0;
    std::memcpy(&raw, static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
    return raw & 0xFFFFFF;
  }
  // Every window pixel: the picture's pixel under it, or black outside it.
  void expect_window_shows_primary(int scale, int left, int top) {
    SDL_Surface* s = SDL_GetWindowSurface(sdl());
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        // Integer division maps a window pixel to its picture pixel. At scale 2 from 50, x 51
        // gives 0 and x 52 gives 1. Since division truncates toward zero, x 49 would also give 0,
        // which is why the inside test also checks against left and top.
        const int px = (x - left) / scale, py = (y - top) / scale;
        const bool inside = x >= left && y >= top && px < 800 && py < 600;
        const uint32_t want = inside ? plat::xrgb_from_565(picture(lpddsprimary, px, py)) : 0;
        ASSERT_EQ(want, window_pixel(x, y))
            << "window " << s->w << "x" << s->h << " at " << x << "," << y;
      }
  }
};

// At 1700 x 1300, scale 2 fits with (1700 - 1600) / 2 = 50 left over on each side. At 1599 x 1200,
// scale 2 no longer fits, so scale 1 sits at 399, 300.
TEST_F(Scaled, TheFlipShowsThePictureEnlargedAndCentredWithABlackBorder) {
  const struct {
    int width, height, scale, left, top;
  } cases[] = {
      {800, 600, 1, 0, 0},       {1600, 1200, 2, 0, 0}, {1700, 1300, 2, 50, 50},
      {2560, 1600, 2, 480, 200}, {2400, 1800, 3, 0, 0}, {1599, 1200, 1, 399, 300},
      {640, 480, 1, 0, 0},  // smaller than the picture: its top-left part
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    open_display(c.width, c.height);
    // Whatever the window held before is covered.
    SDL_Surface* s = SDL_GetWindowSurface(sdl());
    // White everywhere first, so any pixel the flip leaves untouched fails the black border check.
    SDL_FillRect(s, nullptr, 0xFFFFFF);
    ASSERT_EQ(DDraw_Flip(), 1);
    // A sample of every seventh row and third column confirms the flip carried the back buffer
    // into the primary.
    for (int y = 0; y < 600; y += 7)
      for (int x = 0; x < 800; x += 3)
        ASSERT_EQ(picture(lpddsback, x, y), picture(lpddsprimary, x, y)) << x << "," << y;
    expect_window_shows_primary(c.scale, c.left, c.top);
    // Each case starts its own display, so the previous one is shut down here.
    DDraw_Shutdown();
  }
}

TEST_F(Scaled, DrawingOnThePrimaryShowsJustThatPartEnlarged) {
  open_display(1700, 1300);
  ASSERT_EQ(DDraw_Flip(), 1);
  // Screen coordinates: the window stands at the desktop's (0, 0) here.
  plat::Rect r{10, 20, 13, 22};
  // The fill covers columns 10 to 12 and rows 20 to 21, right and bottom being exclusive. So the
  // last white window pixel lies at 50 + 2 * 13 - 1.
  DDraw_Fill_Surface(lpddsprimary, 0xFFFF, &r);
  expect_window_shows_primary(2, 50, 50);
  EXPECT_EQ(window_pixel(50 + 2 * 10, 50 + 2 * 20), 0xFFFFFFu);
  EXPECT_EQ(window_pixel(50 + 2 * 13 - 1, 50 + 2 * 22 - 1), 0xFFFFFFu);
  // In a window that changed size meanwhile, the first drawing shows all.
  SDL_SetWindowSize(sdl(), 2400, 1800);
  // After the resize, this one fill must redraw the whole picture at the new scale 3 from the
  // corner, not just the rectangle.
  DDraw_Fill_Surface(lpddsprimary, 0, &r);
  expect_window_shows_primary(3, 0, 0);
}

// At 2x from (50, 50), window x 1649 maps to (1649 - 50) / 2 = 799 and 1650 falls outside. 49 is
// outside even though truncation alone would give 0.
TEST_F(Scaled, PointsOfTheWindowMapBackToThePicture) {
  SDL_SetWindowSize(sdl(), 1700, 1300);  // 2x, the picture from (50, 50)
  const struct {
    int x, y;
    bool inside;
    int px, py;
  } cases[] = {
      {50, 50, true, 0, 0},         {51, 51, true, 0, 0},    {52, 50, true, 1, 0},
      {1649, 1249, true, 799, 599}, {49, 60, false, 0, 0},   {60, 49, false, 0, 0},
      {1650, 60, false, 0, 0},      {60, 1250, false, 0, 0}, {-5, -5, false, 0, 0},
  };
  for (const auto& c : cases) {
    int32_t px = -1, py = -1;
    ASSERT_EQ(c.inside, plat::picture_point(main_window_handle, c.x, c.y, &px, &py))
        << c.x << "," << c.y;
    if (!c.inside) continue;
    EXPECT_EQ(c.px, px) << c.x << "," << c.y;
    EXPECT_EQ(c.py, py) << c.x << "," << c.y;
  }
}

TEST_F(Scaled, TheWindowOpensAtTheDesktopsScaleWhileThePictureKeepsItsSize) {
  // Static, so the lambda can return it without a capture; each case sets it before fitting.
  static plat::DesktopArea desktop;
  plat::set_desktop_source([](HWND window) {
    EXPECT_EQ(window, main_window_handle);
    return desktop;
  });
  const struct {
    plat::DesktopArea area;
    int x, y, width, height;
  } cases[] = {
      {{0, 0, 2560, 1600, 1}, 480, 200, 1600, 1200},
      {{100, 50, 1280, 800, 1}, 340, 150, 800, 600},
      {{0, 0, 1280, 800, 2}, 240, 100, 800, 600},
  };
  for (const auto& c : cases) {
    desktop = c.area;
    plat::fit_to_desktop(main_window_handle);
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(sdl(), &x, &y);
    SDL_GetWindowSize(sdl(), &w, &h);
    EXPECT_EQ(c.x, x) << c.area.width;
    EXPECT_EQ(c.y, y) << c.area.width;
    EXPECT_EQ(c.width, w) << c.area.width;
    EXPECT_EQ(c.height, h) << c.area.width;
    // The engine goes on seeing an 800 x 600 client area.
    const plat::WindowRect r = plat::get_window_rect(main_window_handle);
    EXPECT_EQ(800, r.right - r.left);
    EXPECT_EQ(600, r.bottom - r.top);
  }
  ASSERT_EQ(DDraw_Init(800, 600, 16, 1), 1);
  EXPECT_EQ(800, lpddsprimary->width);
  EXPECT_EQ(600, lpddsprimary->height);
}

// Pushes the key-down, then drains the queue so the platform handles F11 before the caller checks
// the window.
void press_f11(bool repeat = false) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat;
  event.key.keysym.scancode = SDL_SCANCODE_F11;
  SDL_PushEvent(&event);
  plat::Message m;
  while (plat::peek_message(&m)) {
  }
}

TEST_F(Scaled, F11GoesFullScreenAndBackToTheSamePlace) {
  SDL_SetWindowPosition(sdl(), 480, 200);
  SDL_SetWindowSize(sdl(), 1600, 1200);
  press_f11();
  EXPECT_TRUE(plat::is_full_screen(main_window_handle));
  // A repeated key-down from holding F11 does not toggle full screen a second time.
  press_f11(true);  // the key held: the desktop repeats it
  EXPECT_TRUE(plat::is_full_screen(main_window_handle));
  press_f11();
  EXPECT_FALSE(plat::is_full_screen(main_window_handle));
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(sdl(), &x, &y);
  SDL_GetWindowSize(sdl(), &w, &h);
  EXPECT_EQ(480, x);
  EXPECT_EQ(200, y);
  EXPECT_EQ(1600, w);
  EXPECT_EQ(1200, h);
}

TEST_F(Scaled, F11LeavesADisplayModeTheProgramSetAlone) {
  // A last argument of 0 makes DDraw_Init take the display full screen itself, and F11 must leave
  // that mode alone.
  ASSERT_EQ(DDraw_Init(800, 600, 16, 0), 1);
  ASSERT_TRUE(plat::is_full_screen(main_window_handle));
  press_f11();
  EXPECT_TRUE(plat::is_full_screen(main_window_handle));
}

}  // namespace
