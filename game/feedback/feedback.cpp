#include "game/feedback/feedback.h"

#include "engine/bob.h"
#include "engine/ddraw.h"
#include "engine/frame_clock.h"
#include "game/feedback/blows.h"
#include "game/feedback/effects.h"
#include "game/feedback/floaters.h"
#include "game/feedback/forecast.h"
#include "game/feedback/ground.h"
#include "game/feedback/help.h"
#include "game/feedback/key_ticks.h"
#include "game/feedback/layer_keys.h"
#include "game/feedback/map_overlay.h"
#include "game/feedback/notices.h"
#include "game/feedback/order_marks.h"
#include "game/feedback/overview.h"
#include "game/feedback/panel_frames.h"
#include "game/feedback/panel_notes.h"
#include "game/feedback/playback.h"
#include "game/feedback/poses.h"
#include "game/feedback/tally.h"
#include "game/feedback/watch.h"

using namespace feedback;

namespace {

bool enabled = true;
bool help_shown = false;
bool danger_shown = false;
bool overview_shown = false;
bool drew = false;  // in the last frame
// Tab switched the aids off at this time, and a notice says so for a while.
constexpr int kOffNoticeLength = 3000;
bool off_notice = false;
uint32_t off_since = 0;
bool have_seen = false;
GameView seen;  // the game at the end of the layer's last step

// A hero's Attack was carried out when the order's target mode ended and the
// attacker came to have acted. Its target stood where the cursor was when
// the orders read the Enter: before any arrow of the same frame, but after
// the mouse put the cursor on the tile it clicked. The slot struck, 0 for
// none.
int player_blow(const GameView& before, const GameView& now) {
  const int attacker = before.attacker;
  if (!before.aiming || now.aiming || attacker < 1 || attacker > 3) return 0;
  if (before.units[attacker].unit.has_acted || !now.units[attacker].unit.has_acted) return 0;
  return Slot_Seen_At(before, before.cursor_column, before.cursor_row);
}

int loss_of(int slot, const GameView& before, const GameView& now) {
  return before.units[slot].unit.hit_points - now.units[slot].unit.hit_points;
}

// The enemy phase is the one step that moves the turn on, or loses it.
bool enemy_phase_ran(const GameView& before, const GameView& now) {
  return now.turn != before.turn || (now.defeat && !before.defeat);
}

// The blows for the tally, with the aids on or off.
void count_blows(const GameView& before, const GameView& before_orders, const GameView& now) {
  if (enemy_phase_ran(before, now)) {
    Tally_Enemy_Phase(before, now);
  } else if (const int target = player_blow(before_orders, now)) {
    Tally_Blow_Dealt(loss_of(target, before_orders, now));
  }
}

void notice_player_blow(const GameView& before, const GameView& now, uint32_t time) {
  const int target = player_blow(before, now);
  // The game plays the battle sound for this blow itself.
  if (target)
    Show_Blow(target, before.cursor_column, before.cursor_row, loss_of(target, before, now), time,
              false);
}

void notice_changes(const GameView& before, const GameView& before_orders, const GameView& now,
                    uint32_t time) {
  if (enemy_phase_ran(before, now)) {
    if (!before.victory && !before.defeat) Start_Playback(before, now, time);
    return;
  }
  notice_player_blow(before_orders, now, time);
  for (int slot = 1; slot < kUnitSlots; ++slot) {
    const UnitView& b = before.units[slot];
    const UnitView& a = now.units[slot];
    if (On_Map(b) && !On_Map(a)) Show_Fall(slot, b.column, b.row, time, false);
    if (slot <= 3 && a.unit.level > b.unit.level && (On_Map(a) || On_Map(b))) {
      const UnitView& at = On_Map(a) ? a : b;
      Show_Level_Up(slot, at.column, at.row, b.unit, a.unit, time + kFlashLength);
    }
  }
}

// The victory or defeat picture stays over everything on the battlefield,
// as the game draws it.
void keep_outcome_on_top(const GameView& game) {
  if (!game.outcome) return;
  BOB_TYP picture = *game.outcome;
  Draw_BOB16(&picture, lpddsback);
}

// The game as the layer shows it now: during the playback, at its camera's
// scroll, the map cursor kept on its tile. True when that is not the
// game's own view, which the frame has drawn.
bool follow_camera(const GameView& game, uint32_t now, GameView* shown) {
  *shown = game;
  int x = 0, y = 0;
  if (!Playback_Camera(now, &x, &y) || (x == game.view_x && y == game.view_y)) return false;
  shown->view_x = x;
  shown->view_y = y;
  shown->cursor_x += game.view_x - x;
  shown->cursor_y += game.view_y - y;
  return true;
}

void draw(const GameView& now_seen, uint32_t now) {
  GameView game;
  const bool away = follow_camera(now_seen, now, &game);
  // Away from the game's view the layer lays the whole battlefield itself
  // and draws every unit on it.
  Ground ground;
  ground.whole = away;
  if (away) View_Lay_Battlefield(game.view_x, game.view_y);
  UnitPose poses[kUnitSlots];
  Pose_Units(game, now, poses);
  if (away)
    for (UnitPose& pose : poses) pose.by_layer = true;
  Mark_Ground(game, danger_shown, poses, &ground);
  Draw_Move_Way(game);
  Draw_Units(game, poses, &ground);
  Draw_Hit_Point_Bars(game, poses);
  Draw_Target_Marks(game, now);
  Draw_Floating_Numbers(game, now);
  Draw_Level_Notices(game, now, Playback_Running(now) || overview_shown);
  Draw_Playback_Banners(now);
  if (overview_shown) Draw_Overview(game);
  keep_outcome_on_top(game);
  Draw_Tally(game);
  Dim_Impossible_Orders(game);
  Draw_Panel_Frames();
  Draw_Map_Button(overview_shown);
  Draw_Panel_Notes(game);
  Draw_Forecast(game);
  Draw_Help_Hint(game);
  if (help_shown) Draw_Help();
}

// Off, the frame is the game's but for the help and, for a while after Tab
// switched the aids off, a notice that says so.
void draw_while_off(uint32_t now) {
  off_notice = off_notice && static_cast<int32_t>(now - off_since) < kOffNoticeLength;
  if (off_notice) Draw_Off_Notice();
  if (help_shown) Draw_Help();
  drew = off_notice || help_shown;
}

}  // namespace

void Feedback_Frame(const GameView& before_orders) {
  const LayerKeys keys = Read_Layer_Keys();
  const uint32_t time = start_clock_count;
  if (keys.tab) {
    Feedback_Set_Enabled(!enabled);
    off_notice = !enabled;
    off_since = time;
  }
  // F1 opens the help in either state; any other key closes it.
  if (keys.help)
    Feedback_Toggle_Help();
  else if (keys.any)
    help_shown = false;
  const GameView now = Look_At_Game();
  Note_Key_Tick_Context(now);
  drew = false;
  if (have_seen) count_blows(seen, before_orders, now);
  // Off, or with nothing to draw on, the layer only keeps up with the game.
  if (!enabled || !have_seen || !lpddsback) {
    seen = now;
    have_seen = true;
    if (!lpddsback) return;
    if (!enabled) return draw_while_off(time);
  }
  notice_changes(seen, before_orders, now, time);
  if (keys.any) Stop_Playback();
  drew = true;
  if (keys.danger) danger_shown = !danger_shown;
  if (keys.map)
    overview_shown = !overview_shown;
  else if (keys.any && !keys.danger)
    overview_shown = false;
  Play_Due_Sounds(now, time);
  draw(now, time);
  Drop_Finished_Effects(time);
  seen = now;
}

void Feedback_Toggle_Help() { help_shown = !help_shown; }

bool Feedback_Claim_Pointer(int x, int y, bool click, int* column, int* row) {
  *column = *row = -1;
  if (!enabled) return false;
  if (overview_shown) {
    // While it shows the pointer is the overview's: a click chooses a place
    // on it, or closes it from anywhere else.
    if (click) {
      if (!Map_Button_At(x, y)) Overview_Tile_At(x, y, column, row);
      overview_shown = false;
    }
    return true;
  }
  if (!Map_Button_At(x, y)) return false;
  if (click) overview_shown = true;
  return true;
}

bool Feedback_Enabled() { return enabled; }

void Feedback_Set_Enabled(bool on) {
  enabled = on;
  help_shown = danger_shown = overview_shown = off_notice = false;
  Stop_Playback();
  Clear_Effects(false);
  Clear_Notices();
}

void Feedback_Reset() {
  Feedback_Set_Enabled(true);
  Tally_Reset();
  have_seen = false;
  Reset_Layer_Keys();
  Listen_For_Key_Ticks();
}

bool Feedback_Playback_Running() { return enabled && Playback_Running(start_clock_count); }

bool Feedback_Help_Shown() { return help_shown; }

bool Feedback_Drew() { return drew; }

bool Feedback_Overview_Shown() { return enabled && overview_shown; }
