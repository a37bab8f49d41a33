/*
 * Exercises the 16-bit drawing layer on in-memory surfaces: colour packing, clip bounds, start and
 * shut-down, locking and flipping, vsync timing, fills, keyed and stretched blits, clippers, and
 * the AVX2 kernels held against their reference versions. Before each test the Display fixture
 * registers a window class, creates an 800×600 main window and calls DDraw_Init; afterwards it
 * calls DDraw_Shutdown and clears the windows. The tests then read the globals that start fills,
 * such as lpddsprimary, lpddsback, lpddclipper and the clip limits.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/ddraw.h"
#include "platform/blit_kernels.h"
#include "platform/display.h"
#include "platform/main_window.h"
#include "platform/present_kernels.h"
#include "shell/winmain.h"
#include "support/fake_time.h"
#include "support/scarce_memory.h"

namespace {

uint16_t px(const plat::Surface* s, int x, int y) {
  // Row y starts y × pitch bytes into memory, and the pixel is x 16-bit words along it; put writes
  // the same spot.
  return reinterpret_cast<const uint16_t*>(s->memory + y * s->pitch)[x];
}

void put(plat::Surface* s, int x, int y, uint16_t v) {
  reinterpret_cast<uint16_t*>(s->memory + y * s->pitch)[x] = v;
}

TEST(ColourPacking, Examples) {
  // In 565, red takes the top five bits, green six and blue five, so 255,0,0 gives 31 << 11 =
  // 0xF800. 7,3,7 falls below one step in every channel and gives 0. Red 264 gives 0x0800, because
  // 264 >> 3 = 33 keeps only its low five bits, 1.
  struct Case {
    USHORT (*pack)(int, int, int);
    int r, g, b;
    USHORT word;
  } cases[] = {
      {RGB16Bit565, 255, 255, 255, 0xFFFF},
      {RGB16Bit565, 255, 0, 0, 0xF800},
      {RGB16Bit565, 0, 255, 0, 0x07E0},
      {RGB16Bit565, 0, 0, 255, 0x001F},
      {RGB16Bit565, 7, 3, 7, 0},
      {RGB16Bit555, 255, 0, 0, 0x7C00},
      {RGB16Bit555, 0, 255, 0, 0x03E0},
      {RGB16Bit565, 256 + 8, 0, 0, 0x0800},
  };
  for (const Case& c : cases) EXPECT_EQ(c.pack(c.r, c.g, c.b), c.word) << c.r << "," << c.g;
}

TEST(ClipperBound, CoversTheListOrStaysInverted) {
  plat::Rect two[] = {{10, 10, 20, 20}, {5, 15, 30, 18}};
  // The bound takes the least left and top and the greatest right and bottom; an empty list
  // returns the inverted rectangle, which any real rectangle overrides.
  plat::Rect b = DDraw_Clip_Bound(2, two);
  EXPECT_EQ(b.left, 5);
  EXPECT_EQ(b.top, 10);
  EXPECT_EQ(b.right, 30);
  EXPECT_EQ(b.bottom, 20);
  plat::Rect none = DDraw_Clip_Bound(0, nullptr);
  EXPECT_EQ(none.left, 64000);
  EXPECT_EQ(none.top, 64000);
  EXPECT_EQ(none.right, -64000);
  EXPECT_EQ(none.bottom, -64000);
}

class Display : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::reset_windows();
    plat::WindowClass wc{"DISPLAYTEST", WindowProc};
    ASSERT_TRUE(plat::register_class(wc));
    main_window_handle = plat::create_window("DISPLAYTEST", "t", 0, 0, 800, 600);
    ASSERT_NE(main_window_handle, nullptr);
    ASSERT_EQ(DDraw_Init(800, 600, 16, 1), 1);
  }
  void TearDown() override {
    DDraw_Shutdown();
    plat::reset_windows();
    main_window_handle = nullptr;
  }
};

TEST_F(Display, OpensWindowedAt565WithAClipperOverTheScreen) {
  EXPECT_EQ(dd_pixel_format, 16);
  EXPECT_EQ(RGB16Bit, &RGB16Bit565);
  EXPECT_EQ(screen_windowed, 1);
  EXPECT_EQ(min_clip_x, 0);
  // The clip limits are inclusive, 0 to 799, while the clipper's rectangle ends exclusively at
  // 800.
  EXPECT_EQ(max_clip_x, 799);
  EXPECT_EQ(min_clip_y, 0);
  EXPECT_EQ(max_clip_y, 599);
  ASSERT_NE(lpddclipper, nullptr);
  ASSERT_EQ(lpddclipper->rects.size(), 1u);
  EXPECT_EQ(lpddclipper->rects[0].right, 800);
  EXPECT_EQ(lpddclipper->rects[0].bottom, 600);
  EXPECT_EQ(lpddsback->width, 800);
  EXPECT_EQ(lpddsback->bpp, 16);
  // 800 pixels of two bytes need 1600 bytes, and a row may be padded beyond that.
  EXPECT_GE(lpddsback->pitch, 1600);
}

TEST_F(Display, BackBufferLockIsCountedOnceAndBlocksTheFlip) {
  UCHAR* first = DDraw_Lock_Back_Surface();
  ASSERT_NE(first, nullptr);
  // A second lock returns the same pointer without raising the count, so a single unlock releases
  // it.
  EXPECT_EQ(DDraw_Lock_Back_Surface(), first);
  EXPECT_EQ(lpddsback->lock_count, 1);
  EXPECT_GE(back_lpitch, 1600);
  // A flip while the back buffer is locked is refused with 0.
  EXPECT_EQ(DDraw_Flip(), 0);
  EXPECT_EQ(DDraw_Unlock_Back_Surface(), 1);
  EXPECT_EQ(DDraw_Unlock_Back_Surface(), 0);
  // Unlocking clears back_lpitch, and unlocking with nothing locked returns 0.
  EXPECT_EQ(back_lpitch, 0);
  EXPECT_EQ(DDraw_Flip(), 1);
  EXPECT_EQ(DDraw_Unlock_Primary_Surface(), 0);
  EXPECT_EQ(DDraw_Lock_Surface(nullptr, nullptr), nullptr);
  EXPECT_EQ(DDraw_Unlock_Surface(nullptr), 0);
}

TEST_F(Display, FlipCopiesTheBackBufferIntoThePrimary) {
  DDraw_Fill_Surface(lpddsback, 0x1234, nullptr);
  ASSERT_EQ(DDraw_Flip(), 1);
  // The window's client area is what the primary shows here.
  EXPECT_EQ(px(lpddsprimary, 0, 0), 0x1234);
  EXPECT_EQ(px(lpddsprimary, lpddsprimary->width - 1, lpddsprimary->height - 1), 0x1234);
}

TEST_F(Display, VsyncWaitsForTheStartOfTheNextRefresh) {
  static int32_t reported = 0;
  // reported is static so that the lambda needs no capture.
  plat::set_refresh_source([](HWND window) {
    EXPECT_EQ(window, main_window_handle) << "asks about the window's own display";
    return reported;
  });
  // Refreshes begin at whole periods of the clock; the wait starts some way
  // into the refresh after the given number of periods.
  const struct {
    int32_t hz;  // as the desktop reports it
    uint64_t period_ns;
    uint64_t periods, into_ns;
  } cases[] = {
      {0, 16666666, 600, 5000000},  // none reported: 60 Hz
      {-1, 16666666, 600, 5000000},  {75, 13333333, 750, 5000000},
      {144, 6944444, 1440, 0},  // at a refresh's very start: the next one
      {144, 6944444, 1440, 6944443},
  };
  // With no rate reported (0 or -1) a 60 Hz period is used. At 75 Hz, starting 5 ms into period
  // 750, the wait must end within 5 µs after 751 × 13333333 ns. Starting exactly on a boundary
  // still waits a whole period.
  for (const auto& c : cases) {
    reported = c.hz;
    fake::FineClock::install(c.periods * c.period_ns + c.into_ns);
    const uint64_t next = (c.periods + 1) * c.period_ns;
    EXPECT_EQ(DDraw_Wait_For_Vsync(), 1);
    EXPECT_GE(fake::FineClock::now, next) << c.hz << " Hz, " << c.into_ns << " ns in";
    EXPECT_LT(fake::FineClock::now, next + 5000) << c.hz << " Hz, " << c.into_ns << " ns in";
  }
  plat::set_clock_source(nullptr);
  plat::set_refresh_source(nullptr);
}

TEST_F(Display, FillWholeOrRectangle) {
  DDraw_Fill_Surface(lpddsback, 0xFFFF, nullptr);
  EXPECT_EQ(px(lpddsback, 0, 0), 0xFFFF);
  EXPECT_EQ(px(lpddsback, 799, 599), 0xFFFF);
  plat::Rect r{10, 20, 30, 25};
  // Rectangles exclude their right and bottom edges: {10, 20, 30, 25} covers x 10..29 and y
  // 20..24, as the neighbouring checks show.
  DDraw_Fill_Surface(lpddsback, 0, &r);
  EXPECT_EQ(px(lpddsback, 10, 20), 0);
  EXPECT_EQ(px(lpddsback, 29, 24), 0);
  EXPECT_EQ(px(lpddsback, 30, 24), 0xFFFF);
  EXPECT_EQ(px(lpddsback, 29, 25), 0xFFFF);
  EXPECT_EQ(px(lpddsback, 9, 20), 0xFFFF);
  // A rectangle reaching past the edges is cut, not written outside.
  plat::Rect wide{-50, -50, 900, 700};
  DDraw_Fill_Surface(lpddsback, 7, &wide);
  EXPECT_EQ(px(lpddsback, 799, 599), 7);
}

// A 4x4 sprite: key 0 in the corners, distinct values elsewhere.
plat::Surface* make_sprite() {
  plat::Surface* s = DDraw_Create_Surface(4, 4, DDSCAPS_SYSTEMMEMORY, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) put(s, x, y, static_cast<uint16_t>(1 + y * 4 + x));
  put(s, 0, 0, 0);
  put(s, 3, 3, 0);
  return s;
}

TEST_F(Display, KeyedBlitSkipsKeyPixelsAndIsCutAtEveryEdge) {
  plat::Surface* sprite = make_sprite();
  struct Case {
    int x, y;
  } cases[] = {{100, 100}, {-2, 50}, {798, 50}, {50, -3}, {50, 598}, {-3, -3}, {799, 599}};
  for (const Case& c : cases) {
    DDraw_Fill_Surface(lpddsback, 0xAAAA, nullptr);
    plat::Rect dest{c.x, c.y, c.x + 4, c.y + 4};
    // The source key is 0, so the two zero corners leave the 0xAAAA beneath them showing.
    ASSERT_TRUE(plat::blit(lpddsback, &dest, sprite, nullptr, true));
    // The check runs one pixel beyond the sprite on every side, so a blit that writes past its
    // rectangle fails even where the edge cuts it.
    for (int y = -1; y < 5; ++y)
      for (int x = -1; x < 5; ++x) {
        int dx = c.x + x, dy = c.y + y;
        if (dx < 0 || dy < 0 || dx >= 800 || dy >= 600) continue;
        bool inside = x >= 0 && y >= 0 && x < 4 && y < 4;
        uint16_t want = 0xAAAA;
        if (inside && !((x == 0 && y == 0) || (x == 3 && y == 3))) want = 1 + y * 4 + x;
        ASSERT_EQ(px(lpddsback, dx, dy), want) << c.x << "," << c.y << " at " << x << "," << y;
      }
  }
  plat::release_surface(sprite);
}

TEST_F(Display, StretchedBlitPicksNearestSourcePixels) {
  plat::Surface* sprite = make_sprite();
  DDraw_Fill_Surface(lpddsback, 0xAAAA, nullptr);
  plat::Rect dest{10, 10, 18, 18};  // twice the size
  ASSERT_TRUE(plat::blit(lpddsback, &dest, sprite, nullptr, true));
  EXPECT_EQ(px(lpddsback, 10, 10), 0xAAAA);  // key corner, two by two
  EXPECT_EQ(px(lpddsback, 11, 11), 0xAAAA);
  // At twice the size each source pixel covers 2×2, so destination x 12 maps to source x 1, which
  // holds 1 + 0 + 1 = 2.
  EXPECT_EQ(px(lpddsback, 12, 10), 2);
  EXPECT_EQ(px(lpddsback, 13, 11), 2);
  EXPECT_EQ(px(lpddsback, 17, 10), 4);
  EXPECT_EQ(px(lpddsback, 17, 17), 0xAAAA);
  EXPECT_EQ(px(lpddsback, 18, 10), 0xAAAA);
  // Shrunk and partly off the left edge: still inside both surfaces.
  plat::Rect small{-1, 0, 1, 2};
  EXPECT_TRUE(plat::blit(lpddsback, &small, sprite, nullptr, true));
  // At half the size, destination x 0 is the second column and maps to source x 2, row 0, which
  // holds 3.
  EXPECT_EQ(px(lpddsback, 0, 0), 3);
  plat::release_surface(sprite);
}

TEST_F(Display, BlitRefusesSourceRectanglesOutsideTheSource) {
  plat::Surface* sprite = make_sprite();
  plat::Rect dest{0, 0, 4, 4};
  plat::Rect outside{2, 2, 6, 6};
  EXPECT_FALSE(plat::blit(lpddsback, &dest, sprite, &outside, true));
  plat::Rect empty{2, 2, 2, 6};
  // A zero-width source rectangle is refused as well as one reaching past the 4×4 sprite.
  EXPECT_FALSE(plat::blit(lpddsback, &dest, sprite, &empty, true));
  plat::release_surface(sprite);
}

TEST_F(Display, ClipperWithSeveralRectanglesCutsToTheirUnion) {
  plat::Surface* target = DDraw_Create_Surface(8, 4, 0, 0);
  plat::Rect list[] = {{0, 0, 2, 4}, {6, 1, 8, 2}};
  plat::Clipper* clipper = DDraw_Attach_Clipper(target, 2, list);
  ASSERT_NE(clipper, nullptr);
  DDraw_Fill_Surface(target, 9, nullptr);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) {
      bool in = x < 2 || (x >= 6 && y == 1);
      // Outside the clipper's two rectangles the fill leaves the new surface's zeros untouched.
      EXPECT_EQ(px(target, x, y), in ? 9 : 0) << x << "," << y;
    }
  plat::release_clipper(clipper);
  plat::release_surface(target);
}

// Every frame is drawn into the back buffer: a start that cannot make one
// fails, and leaves what it did make for the shut-down to release.
TEST(DisplayStart, FailsWhenTheBackBufferCannotBeMade) {
  const struct {
    const char* what;
    int width, height;
    int refused_from;  // the first surface memory request refused, 0 for none
  } cases[] = {
      {"memory runs out after the window's picture", 800, 600, 2},
      {"no width", 0, 600, 0},
      {"too large", 30000, 30000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::reset_windows();
    plat::WindowClass wc{"DISPLAYSTART", WindowProc};
    ASSERT_TRUE(plat::register_class(wc));
    main_window_handle = plat::create_window("DISPLAYSTART", "t", 0, 0, 800, 600);
    ASSERT_NE(main_window_handle, nullptr);
    // refused_from 2 lets the first surface request through and refuses the second; a value of 0
    // installs nothing, so those cases fail on their sizes alone.
    if (c.refused_from) fake::SurfaceMemory::install(c.refused_from);
    EXPECT_EQ(DDraw_Init(c.width, c.height, 16, 1), 0);
    fake::SurfaceMemory::uninstall();
    EXPECT_EQ(lpddsback, nullptr);
    // The primary made before the failure survives until DDraw_Shutdown releases it.
    EXPECT_NE(lpddsprimary, nullptr);
    DDraw_Shutdown();
    EXPECT_EQ(lpddsprimary, nullptr);
  }
  plat::reset_windows();
  main_window_handle = nullptr;
}

// The AVX2 kernels are called by name: on a processor without AVX2 the
// dispatching calls would run the reference and hold it against itself.
TEST(BlitKernels, FastKernelsMatchTheReference) {
  if (!plat::cpu_has_avx2()) GTEST_SKIP() << "skipped: no AVX2";
  std::mt19937 rng(7);
  for (int count : {0, 1, 7, 8, 15, 16, 17, 31, 64, 100, 801}) {
    std::vector<uint16_t> src(count), a(count), b(count);
    std::vector<uint8_t> src8(count), a8(count), b8(count);
    for (int i = 0; i < count; ++i) {
      // One source pixel in three is the key, so both the copying and the skipping paths run
      // often.
      src[i] = rng() % 3 == 0 ? 0x5555 : static_cast<uint16_t>(rng());
      a[i] = b[i] = static_cast<uint16_t>(rng());
      src8[i] = rng() % 3 == 0 ? 9 : static_cast<uint8_t>(rng());
      a8[i] = b8[i] = static_cast<uint8_t>(rng());
    }
    // A row is a rectangle one pixel high.
    plat::keyed_rect16_avx2(reinterpret_cast<uint8_t*>(a.data()), 0,
                            reinterpret_cast<const uint8_t*>(src.data()), 0, count, 1, 0x5555);
    plat::keyed_row16_reference(b.data(), src.data(), count, 0x5555);
    EXPECT_EQ(a, b) << count;
    plat::keyed_row8_avx2(a8.data(), src8.data(), count, 9);
    plat::keyed_row8_reference(b8.data(), src8.data(), count, 9);
    EXPECT_EQ(a8, b8) << count;
    plat::fill_row16_avx2(a.data(), count, 0x1357);
    EXPECT_EQ(std::count(a.begin(), a.end(), 0x1357), count);
  }
  // Whole rectangles, including widths that end in a partial block.
  for (int width : {1, 5, 16, 17, 37, 64}) {
    const int h = 3, pitch = 160;
    std::vector<uint8_t> src(pitch * h), a(pitch * h), b(pitch * h);
    for (size_t i = 0; i < src.size(); i += 2) {
      uint16_t v = rng() % 2 ? 0 : static_cast<uint16_t>(rng());
      std::memcpy(&src[i], &v, 2);
      a[i] = b[i] = static_cast<uint8_t>(rng());
    }
    // Starting two bytes in puts the destination off by one pixel, and the arrays are compared
    // whole, so a write past the width would show in the bytes that follow.
    plat::keyed_rect16_avx2(a.data() + 2, pitch, src.data(), pitch, width, h, 0);
    plat::keyed_rect16_reference(b.data() + 2, pitch, src.data(), pitch, width, h, 0);
    EXPECT_EQ(a, b) << width;
  }
}

TEST(PresentKernel, WidensEachChannelToItsFullRange) {
  // A channel of five ones must widen to 255, not 248.
  EXPECT_EQ(plat::xrgb_from_565(0xFFFF), 0xFFFFFFu) << "white stays white";
  EXPECT_EQ(plat::xrgb_from_565(0xF800), 0xFF0000u);
}

TEST(PresentKernel, FastKernelMatchesTheReference) {
  if (!plat::cpu_has_avx2()) GTEST_SKIP() << "skipped: no AVX2";
  std::mt19937 rng(11);
  // Widths with and without a partial block; destinations on and off a
  // 32-byte boundary; the scales with a kernel of their own and one without.
  for (int scale : {1, 2, 3, 4, 7}) {
    for (int width : {1, 15, 16, 33, 800}) {
      for (int offset : {0, 4}) {
        const int height = 3, src_pitch = 1664, copy_pitch = 1664;
        // The row is width × scale × 4 bytes rounded up to 64, plus 64 spare: a width of 15 at
        // scale 3 needs 180 bytes, so the pitch is 256.
        const int dst_pitch = (width * scale * 4 + 63) / 64 * 64 + 64;
        std::vector<uint8_t> src(src_pitch * height);
        for (auto& b : src) b = static_cast<uint8_t>(rng());
        // 32-byte alignment makes offset 0 aligned and offset 4 not. The largest case, width 800
        // at scale 7, uses 22464 × 3 × 7 + 64 = 471808 bytes, within the 524288 available.
        alignas(32) static uint8_t fast[64 * 1024 * 8], slow[64 * 1024 * 8];
        const size_t used = size_t(dst_pitch) * height * scale + 64;
        ASSERT_LE(used, sizeof fast);
        // Both buffers start as 0xAB, so a byte one kernel writes and the other leaves untouched
        // shows up in the comparison.
        std::memset(fast, 0xAB, used);
        std::memset(slow, 0xAB, used);
        std::vector<uint8_t> copy_fast(copy_pitch * height, 0xCD), copy_slow = copy_fast;
        // The AVX2 kernel is called only on a pitch and scale it reports it can handle.
        ASSERT_TRUE(plat::present565_avx2_fits(dst_pitch, scale));
        plat::present565_avx2(fast + offset, dst_pitch, src.data(), src_pitch, copy_fast.data(),
                              copy_pitch, width, height, scale);
        plat::present565_reference(slow + offset, dst_pitch, src.data(), src_pitch,
                                   copy_slow.data(), copy_pitch, width, height, scale);
        ASSERT_EQ(0, std::memcmp(fast, slow, used))
            << "scale " << scale << ", width " << width << ", offset " << offset;
        ASSERT_EQ(copy_fast, copy_slow) << "scale " << scale << ", width " << width;
      }
    }
  }
}

}  // namespace
