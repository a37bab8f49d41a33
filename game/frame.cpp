#include "game/frame.h"

#include "engine/bob.h"
#include "engine/ddraw.h"
#include "engine/frame_clock.h"
#include "game/battle_end.h"
#include "game/battle_state.h"
#include "game/battlefield.h"
#include "game/enemy_phase.h"
#include "game/feedback/feedback.h"
#include "game/game_sounds.h"
#include "game/keep/keep.h"
#include "game/movement.h"
#include "game/orders.h"
#include "game/panels.h"
#include "game/pointer/next_hero.h"
#include "game/pointer/pointer.h"
#include "game/settings/settings.h"
#include "game/settings/settings_page.h"
#include "game/sprites.h"
#include "game/units.h"
#include "game/view.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "sound/dsound.h"

namespace {

void battle_over_keys() {
  if (!victoryflag && !defeatflag) return;
  // Only a look: a quick press seen here is still there for its own action.
  for (int key : {VK_ESCAPE, VK_RETURN, VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT}) {
    if (plat::key_peek(key)) {
      plat::post_message(main_window_handle, WM_DESTROY, 0, 0);
      return;
    }
  }
}

void show_outcome(BOB_TYP* picture, int sound) {
  picture->x = 200;
  picture->y = 200;
  Draw_BOB16(picture, lpddsback);
  // A request while the sound plays would rewind it, so it would never get
  // past its first moments; ask only once it has finished.
  if (!(DSound_Status_Sound(sound) & plat::DSBSTATUS_PLAYING)) DSound_Play(sound, 0, 0, 0, 0);
}

}  // namespace

void Start_Frame_Rooms(bool aids_on, int playback_pace) {
  Feedback_Reset();
  Feedback_Set_Enabled(aids_on);
  Feedback_Set_Playback_Pace(playback_pace);
  Pointer_Reset();
  Next_Hero_Reset();
}

int Game_Main(void*, int) {
  // The settings page pauses the battle: while it is open it has the frame.
  if (Settings_Page_Frame()) {
    Feedback_Set_Playback_Pace(Current_Settings().playback_pace);
    return 1;
  }
  if (plat::key_down(VK_ESCAPE)) plat::post_message(main_window_handle, WM_DESTROY, 0, 0);
  Start_Clock();
  DDraw_Fill_Surface(lpddsback, 0, nullptr);
  Pointer_Frame(Feedback_Claim_Pointer);
  Next_Hero_Key();
  battle_over_keys();
  if (Heroes_Done()) Enemy_Phase();
  const GameView before_orders = Look_At_Game();
  Player_Input();
  Draw_Battlefield();
  Draw_Info_Panels();
  if (victoryflag)
    show_outcome(&victory, victory_sound);
  else if (defeatflag)
    show_outcome(&defeat, defeat_sound);
  Feedback_Frame(before_orders);
  if (Keep_Frame())
    Start_Frame_Rooms(Current_Settings().aids_at_start, Current_Settings().playback_pace);
  DDraw_Flip();
  Wait_Clock(kFrameLength);
  return 1;
}
