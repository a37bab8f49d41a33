#include "game/feedback/key_ticks.h"

#include "game/feedback/feedback.h"
#include "game/feedback/tick_sounds.h"
#include "platform/input.h"
#include "sound/variety.h"

namespace feedback {
namespace {

bool battle_runs = false;
bool menu_open = false;
int level = 0;  // hundredths of a decibel, the effects' own

// Called inside the game's key read, so it only plays: it reads no key and
// changes nothing of the game.
void on_press(int key) {
  if (!battle_runs || !Feedback_Enabled()) return;
  switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT: Play_Tick(menu_open ? Tick::kMenu : Tick::kCursor, level); break;
    case VK_RETURN: Play_Tick(Tick::kChoice, level); break;
    default: break;
  }
}

}  // namespace

void Listen_For_Key_Ticks() {
  battle_runs = false;
  Forget_Ticks();
  plat::set_press_listener(on_press);
}

void Note_Key_Tick_Context(const GameView& game) {
  battle_runs = !game.victory && !game.defeat;
  menu_open = game.menu_entry >= 0;
  level = DSound_Level(game.blow_sound);
}

}  // namespace feedback
