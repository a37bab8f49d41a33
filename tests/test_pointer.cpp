// The mouse and Space in real frames: the map cursor follows the pointer
// with the arrows' own steps, the view scrolls at the edges at a pace, the
// open menu takes its highlight from the pointer, a click is an Enter in the
// same frame, and Space walks the cursor to the next hero. Then the real
// mouse source, fed with the desktop's events.
#include <SDL.h>

#include "battle_harness.h"
#include "engine/frame_clock.h"
#include "game/feedback/effects.h"
#include "game/orders.h"
#include "game/pointer/walk.h"

using namespace harness;

// Found by the test macros beside the type, in the global namespace.
std::ostream& operator<<(std::ostream& out, const CursorPlace& c) {
  return out << "view " << c.world_x << "," << c.world_y << " cursor at " << c.curser_x << ","
             << c.curser_y << " on " << c.column << "," << c.row;
}

namespace {

// The middle of a tile or a menu label on the screen, with the view as it is.
Point tile(int column, int row) {
  return {column * kTileSize - world_x + 32, row * kTileSize - world_y + 32};
}
const Point kMenu[] = {{390, 466}, {390, 491}, {390, 516}, {390, 566}};

void hover(Point p) {
  point_at(p.x, p.y);
  frame();
}
void click(Point p) {
  click_at(p.x, p.y);
  frame();
}

CursorPlace cursor() { return Cursor_Place(); }

class PointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layer_at_start = false;
    new_battle();
  }
  void TearDown() override { layer_at_start = true; }
};

TEST_F(PointerTest, TheCursorFollowsThePointerButNotAPointerThatHasNotMoved) {
  point_at(tile(8, 2).x, tile(8, 2).y);
  frame();
  EXPECT_EQ((CursorPlace{0, 0, 64, 64, 1, 1}), cursor()) << "the pointer was there at the start";
  const struct { int column, row; } tiles[] = {{6, 4}, {11, 1}, {1, 5}, {3, 3}};
  for (const auto& t : tiles) {
    hover(tile(t.column, t.row));
    EXPECT_EQ((CursorPlace{0, 0, t.column * 64, t.row * 64, t.column, t.row}), cursor());
  }
  // The keys move the cursor away from a pointer at rest, and it stays.
  keys("RD");
  frame();
  EXPECT_EQ(4, curserindex_x);
  EXPECT_EQ(4, curserindex_y);
  // Off the battlefield, nothing follows.
  hover({400, 520});
  EXPECT_EQ(4, curserindex_x);
}

// Rests the pointer at a spot and runs frames until the view has stopped
// for two seconds; the frame clock's times at which it scrolled.
std::vector<uint32_t> rest_at(Point p) {
  std::vector<uint32_t> scrolls;
  point_at(p.x, p.y);
  uint32_t last_change = start_clock_count;
  for (int i = 0; i < 2000; ++i) {
    const int wx = world_x, wy = world_y;
    frame();
    if (wx != world_x || wy != world_y) {
      scrolls.push_back(start_clock_count);
      last_change = start_clock_count;
    }
    if (start_clock_count - last_change > 2000) break;
  }
  return scrolls;
}

TEST_F(PointerTest, APointerRestingAtAnEdgeScrollsTheViewAtAPaceToWhereTheArrowsStop) {
  // Round the four edges from the view's middle. Where the view stops, the
  // cursor stands where the arrows leave it: off the border ring, and at
  // the right edge on column 28 at x 640.
  const struct {
    Point at;  // in the strip beyond the cursor's reach on that side
    int scrolls;
    CursorPlace end;
  } edges[] = {
      {{790, 200}, 18, {1152, 0, 640, 192, 28, 3}},
      {{300, 440}, 14, {1152, 896, 256, 320, 22, 19}},
      {{5, 200}, 18, {0, 896, 64, 192, 1, 17}},
      {{300, 5}, 14, {0, 0, 256, 64, 4, 1}},
  };
  for (const auto& e : edges) {
    SCOPED_TRACE(testing::Message() << "at " << e.at.x << "," << e.at.y);
    hover({416, 224});
    const std::vector<uint32_t> scrolls = rest_at(e.at);
    EXPECT_EQ(e.scrolls, static_cast<int>(scrolls.size()));
    for (size_t i = 1; i < scrolls.size(); ++i)
      EXPECT_GE(scrolls[i] - scrolls[i - 1], 150u) << "scroll " << i << " came too soon";
    if (scrolls.size() > 1) {
      EXPECT_LE(scrolls.back() - scrolls.front(), 200u * (scrolls.size() - 1)) << "too slow";
    }
    EXPECT_EQ(e.end, cursor());
  }
}

TEST_F(PointerTest, KeysMovingTheCursorStopAnEdgeScroll) {
  hover(tile(6, 3));
  point_at(790, 200);
  for (int i = 0; i < 20 && world_x == 0; ++i) frame();
  ASSERT_EQ(64, world_x) << "no scroll after half a second at the edge";
  keys("L");  // the player takes over
  const CursorPlace after_key = cursor();
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(after_key, cursor());
}

TEST_F(PointerTest, AtTheEdgeTheViewWaitsAMomentBeforeItScrolls) {
  // Sabra at the view's right edge, the pointer brought to her and resting.
  place(2, 12, 3);
  hover(tile(6, 3));
  const uint32_t arrived = start_clock_count;
  point_at(780, 3 * 64 + 32);
  uint32_t first_scroll = 0;
  for (int i = 0; i < 40 && !first_scroll; ++i) {
    frame();
    if (world_x) first_scroll = start_clock_count - arrived;
  }
  EXPECT_GE(first_scroll, 400u) << "the view scrolled before the pointer had rested";
  EXPECT_LE(first_scroll, 600u) << "the view never scrolled";

  // Brought there and clicked a moment later, the click finds her.
  new_battle();
  place(2, 12, 3);
  hover(tile(6, 3));
  point_at(780, 3 * 64 + 32);
  for (int i = 0; i < 6; ++i) frame();
  click({780, 3 * 64 + 32});
  EXPECT_FALSE(curserflag) << "the click missed Sabra";
  EXPECT_EQ(2, Slot_At(curserindex_x, curserindex_y));
}

TEST_F(PointerTest, AClickActsOnTheTileUnderItWhenTheButtonWentDown) {
  // Zuroru moves to the tile at the view's right edge by a double click: the
  // first click scrolls the view to reach it and moves him; the second, made
  // over the same picture, finds him there and opens his menu.
  place(1, 10, 3);
  click(tile(10, 3));
  click(kMenu[0]);
  ASSERT_TRUE(canmoveflag);
  click_at(780, 3 * 64 + 32);
  click_at(780, 3 * 64 + 32);
  frame();
  ASSERT_EQ(12, unit_x[1]) << "the first click did not move him";
  ASSERT_EQ(64, world_x);
  frame();
  EXPECT_FALSE(curserflag) << "the second click did not act on him";
  EXPECT_EQ(0, orderposition);
  EXPECT_EQ(12, curserindex_x);
}

TEST_F(PointerTest, AClickIsAnEnterOnTheTileUnderItInTheSameFrame) {
  // Sabra's order menu, then Defend: as Enter, Down, Down, Enter would.
  click(tile(3, 1));
  ASSERT_FALSE(curserflag) << "the click did not open Sabra's menu in its own frame";
  EXPECT_EQ(0, orderposition);
  EXPECT_EQ(3, curserindex_x);
  click(kMenu[2]);
  EXPECT_TRUE(Sabrainfo.has_acted);
  EXPECT_EQ(5, Sabrainfo.defend_bonus);
  EXPECT_TRUE(curserflag);
  EXPECT_EQ(-1, orderposition);

  // Baldur moves by clicks: his menu, Move, then a tile of his range.
  click(tile(1, 3));
  click(kMenu[0]);
  ASSERT_TRUE(canmoveflag);
  click(tile(2, 4));
  EXPECT_FALSE(canmoveflag);
  EXPECT_EQ(2, unit_x[3]);
  EXPECT_EQ(4, unit_y[3]);
  EXPECT_TRUE(Baldurinfo.has_moved);
}

TEST_F(PointerTest, OverTheOpenMenuThePointerMovesTheHighlight) {
  click(tile(2, 2));  // Zuroru's menu
  ASSERT_FALSE(curserflag);
  for (int entry : {3, 1, 2, 0}) {
    hover(kMenu[entry]);
    EXPECT_EQ(entry, orderposition);
  }
  hover(tile(6, 3));  // over the map the menu keeps its highlight
  EXPECT_EQ(0, orderposition);
  EXPECT_EQ(2, curserindex_x) << "the cursor stays on Zuroru while his menu is open";
  hover({390, 540});  // between Defend and Quit
  EXPECT_EQ(0, orderposition);
  // Without the menu open, the labels are not a target.
  keys("E");  // Move: the range is up
  ASSERT_TRUE(canmoveflag);
  hover(kMenu[3]);
  EXPECT_EQ(-1, orderposition);
}

TEST_F(PointerTest, ClicksWhereNoKeyCouldActDoNothing) {
  keys("DD");  // the cursor on Baldur at (1, 3)
  ASSERT_EQ(3, Slot_At(curserindex_x, curserindex_y));
  for (Point p : {Point{10, 3 * 64 + 32},  // the border tile beside him, out of the cursor's reach
                  Point{200, 500},         // the unit panel
                  Point{390, 540}}) {      // between two menu labels
    click(p);
    EXPECT_TRUE(curserflag) << p.x << "," << p.y << " opened Baldur's menu";
    EXPECT_EQ(1, curserindex_x);
    EXPECT_EQ(3, curserindex_y);
  }
  // With a menu open, a click on the map is no Enter either.
  click(tile(2, 2));
  ASSERT_FALSE(curserflag);
  click(tile(6, 4));
  EXPECT_FALSE(curserflag);
  EXPECT_EQ(0, orderposition);
  EXPECT_FALSE(canmoveflag);
}

TEST_F(PointerTest, SpacePutsTheCursorOnTheNextHeroAsTheArrowsWould) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    int column, row;  // where the arrows take the cursor; 0: it stays
  } cases[] = {
      {"from an empty tile to Zuroru", [] {}, 2, 2},
      {"from Zuroru to Sabra", [] { cursor_to(2, 2); }, 3, 1},
      {"from Baldur round to Zuroru", [] { cursor_to(1, 3); }, 2, 2},
      {"past a hero that has acted", [] { Zuroruinfo.has_acted = true; }, 3, 1},
      {"past a fallen hero", [] { remove(1); }, 3, 1},
      {"far off, scrolling the view",
       [] {
         place(1, 27, 18);
         cursor_to(26, 17);
         cursor_to(4, 4);
       },
       27, 18},
      {"with the battle aids on as off", [] { Feedback_Set_Enabled(true); }, 2, 2},
      {"not with the order menu open", [] { keys("RD E"); }, 0, 0},
      {"not while aiming", [] { keys("RD E D E"); }, 0, 0},
      {"not when no hero is left", [] { remove(1), remove(2), remove(3); }, 0, 0},
  };
  for (const Case& c : cases) {
    new_battle();
    c.arrange();
    const CursorPlace before = cursor();
    CursorPlace expected = before;
    if (c.column) {
      cursor_to(c.column, c.row);
      expected = cursor();
      // The same start again, for Space.
      new_battle();
      c.arrange();
      ASSERT_EQ(before, cursor()) << c.what;
    }
    frame_with({VK_SPACE});
    EXPECT_EQ(expected, cursor()) << c.what;
  }
}

TEST_F(PointerTest, OnceTheBattleIsOverAClickEndsTheGame) {
  victoryflag = true;
  hover(tile(6, 4));
  EXPECT_FALSE(destroy_posted()) << "moving the pointer is no key";
  click(tile(6, 4));
  EXPECT_TRUE(destroy_posted());
}

TEST_F(PointerTest, TheLayerShowsAClickedBlowOnTheUnitClicked) {
  Feedback_Set_Enabled(true);
  // Zuroru at (2, 2) between two soldiers: one right of him, one below.
  place(7, 3, 2);
  place(8, 2, 3);
  click(tile(2, 2));
  click(kMenu[1]);
  ASSERT_TRUE(attackflag);
  hover(tile(3, 2));  // over the soldier on the right...
  click(tile(2, 3));  // ...and a click on the one below
  ASSERT_TRUE(Zuroruinfo.has_acted);
  bool number_below = false, number_right = false;
  for (int i = 0; i < feedback::kMaxEffects; ++i) {
    const feedback::Effect& e = feedback::Effects()[i];
    if (!e.active || e.kind != feedback::kEffectNumber) continue;
    number_below |= e.slot == 8 && e.map_x == 2 * kTileSize && e.map_y == 3 * kTileSize;
    number_right |= e.slot == 7;
  }
  EXPECT_TRUE(number_below) << "no number over the soldier struck";
  EXPECT_FALSE(number_right) << "a number over the soldier the pointer passed";
}

// ---- the real mouse source, fed with events as the desktop sends them

class RealMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    start_program();
    plat::set_pointer_source(nullptr);
    window = static_cast<SDL_Window*>(plat::native_window(main_window_handle));
    SDL_SetWindowSize(window, 1700, 1300);  // 2x, the picture from (50, 50)
  }
  void TearDown() override {
    SDL_SetWindowSize(window, 800, 600);
    static const plat::PointerSource pointer{fake_pointer, fake_click};
    plat::set_pointer_source(&pointer);
  }
  void send(SDL_Event event) { SDL_PushEvent(&event); }
  // A move by the player, or with no distance, as the desktop reports a
  // window coming under a resting pointer.
  void move_to(int x, int y, bool moved = true) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window);
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = moved ? 3 : 0;
    send(e);
  }
  void button(int x, int y, uint8_t which) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = which;
    e.button.state = SDL_PRESSED;
    e.button.x = x;
    e.button.y = y;
    send(e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    send(e);
  }
  SDL_Window* window = nullptr;
};

TEST_F(RealMouse, PositionsAndClicksComeInPicturePixels) {
  int32_t x = -1, y = -1;
  plat::pointer_position(&x, &y);  // the source starts watching
  EXPECT_FALSE(plat::pointer_position(&x, &y)) << "no pointer seen yet";
  move_to(1049, 350, false);
  EXPECT_FALSE(plat::pointer_position(&x, &y)) << "the window came under the pointer";
  move_to(1049, 350);
  ASSERT_TRUE(plat::pointer_position(&x, &y));
  EXPECT_EQ(499, x);
  EXPECT_EQ(150, y);
  // The window grows under the resting pointer: it has not moved.
  SDL_SetWindowSize(window, 2400, 1800);
  ASSERT_TRUE(plat::pointer_position(&x, &y));
  EXPECT_EQ(499, x);
  SDL_SetWindowSize(window, 1700, 1300);
  move_to(20, 350);  // on the border
  EXPECT_FALSE(plat::pointer_position(&x, &y));
  move_to(60, 60);
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  leave.window.windowID = SDL_GetWindowID(window);
  send(leave);
  EXPECT_FALSE(plat::pointer_position(&x, &y)) << "the pointer left the window";

  button(251, 451, SDL_BUTTON_LEFT);
  button(500, 500, SDL_BUTTON_RIGHT);  // not a click the game takes
  button(10, 10, SDL_BUTTON_LEFT);     // on the border
  button(1649, 1249, SDL_BUTTON_LEFT);
  ASSERT_TRUE(plat::take_click(&x, &y));
  EXPECT_EQ(100, x);
  EXPECT_EQ(200, y);
  ASSERT_TRUE(plat::take_click(&x, &y));
  EXPECT_EQ(799, x);
  EXPECT_EQ(599, y);
  EXPECT_FALSE(plat::take_click(&x, &y)) << "each click is taken once";
}

}  // namespace
