// The frame's step: the battle written at each turn's start and forgotten at
// its end, the offer of another battle, and a replay's banner.
#include <string>

#include "game/battle_state.h"
#include "game/game_sounds.h"
#include "game/game_types.h"
#include "game/keep/battle_still.h"
#include "game/keep/keep.h"
#include "game/keep/kept.h"
#include "game/keep/recording.h"
#include "game/keep/replay.h"
#include "game/keep/saved_battle.h"
#include "game/pages/page.h"
#include "game/pages/page_input.h"
#include "game/units.h"
#include "platform/input.h"
#include "sound/dsound.h"

using namespace keep;

namespace {

// The offer sits under the victory or defeat picture (200..353).
constexpr int kOfferWidth = 360, kOfferHeight = 28;
// Centred across the screen and set below the picture's bottom row at 353; the banner sits 8
// pixels in from the right edge and the top.
constexpr int kOfferX = (kScreenWidth - kOfferWidth) / 2, kOfferY = 362;
constexpr int kBannerWidth = 300, kBannerHeight = 24;
constexpr int kBannerX = kScreenWidth - kBannerWidth - 8, kBannerY = 8;

// Kept across frames and handed to pages::show each time a strip is shown.
pages::Painting offer, banner;

void paint_strip(plat::Surface* s, int width, int height, const char* text) {
  pages::panel(s, width, height);
  // Centred in the strip; the vertical offset takes the text as 16 pixels tall, so the offer's top
  // margin is (28 - 16) / 2 = 6 and the banner's is 4.
  Draw_Text_GDI(text, (width - pages::text_width(text)) / 2, (height - 16) / 2, pages::kGold, s);
}

void another_battle() {
  Start_Battle_Afresh();
  DSound_Stop_Sound(victory_sound);
  DSound_Stop_Sound(defeat_sound);
  DSound_Play(music, plat::DSBPLAY_LOOPING, 0, 0, 0);
  // Zeroed along with forgotten and recorded_turn, so the new battle's turns are written afresh
  // and its own end removes the kept file again.
  kept.written_turn = 0;
  kept.forgotten = false;
  kept.recorded_turn = 0;
}

void forget_ended_battle() {
  // Runs on every frame of the end picture, so the flag makes the removal happen once per ended
  // battle.
  if (!kept.keeping || kept.forgotten) return;
  kept.forgotten = true;
  std::string error;
  if (!Remove_Saved_Battle(&error)) Warn_Once("cannot forget the ended battle: " + error);
}

// Written when a player turn begins: a kill at any moment after loses no
// more than that turn's orders.
void keep_turn() {
  // Compared with the turn last written, so the write happens once when a turn begins, not on
  // every frame of it.
  if (kept.keeping && turn != kept.written_turn) {
    kept.written_turn = turn;
    std::string error;
    if (!Write_Saved_Battle(Take_Battle_Still(), &error))
      Warn_Once("cannot keep the battle: " + error);
  }
  // A separate mark from the kept battle's, since a recording can start in the middle of a turn
  // and has already been written by then.
  if (Recording() && turn != kept.recorded_turn) {
    kept.recorded_turn = turn;
    std::string error;
    if (!Write_Recording(&error)) Warn_Once("cannot write the recording: " + error);
  }
}

void show_replay_banner() {
  const int speed = Replay_Speed();
  const std::string text = "Replay " + std::to_string(speed) + "x    F: faster    Escape: stop";
  pages::show(banner, kBannerX, kBannerY, kBannerWidth, kBannerHeight, text,
              [&](plat::Surface* s) { paint_strip(s, kBannerWidth, kBannerHeight, text.c_str()); });
}

}  // namespace

bool Keep_Frame() {
  bool fresh = false;
  if (victoryflag || defeatflag) {
    forget_ended_battle();
    if (pages::pressed_once(VK_N)) {
      another_battle();
      fresh = true;
    } else {
      static const char kText[] = "N: another battle        Escape: leave";
      pages::show(offer, kOfferX, kOfferY, kOfferWidth, kOfferHeight, kText,
                  [](plat::Surface* s) { paint_strip(s, kOfferWidth, kOfferHeight, kText); });
    }
  }
  // The flags are read again after the offer; nothing is kept while the end picture shows.
  if (!victoryflag && !defeatflag) keep_turn();
  if (Replaying() && Replay_Shown()) show_replay_banner();
  return fresh;
}
