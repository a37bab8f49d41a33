#include "game/assets.h"

#include <string>

#include "engine/ddraw.h"
#include "game/game_sounds.h"
#include "game/game_types.h"
#include "game/sprites.h"

namespace {

std::string problem;

// DDraw_Init answers only 0; the first object it left unmade tells which
// step failed.
std::string display_problem() {
  if (!lpdd) return "there is no window to show it in";
  if (!lpddsprimary) return "the window's picture cannot be made";
  if (!lpddsback) return "its back buffer cannot be made";
  return "its clippers cannot be set up";
}

int give_up(const std::string& why) {
  problem = why;
  Game_Shutdown(nullptr, 0);
  return 0;
}

}  // namespace

int Game_Init(void*, int) {
  problem.clear();
  Game_Sounds_Init();
  if (!DDraw_Init(kScreenWidth, kScreenHeight, 16, 1))
    return give_up("cannot open the display: " + display_problem());
  const SpriteEntry* failed = nullptr;
  if (!Load_Game_Sprites(&failed))
    return give_up(std::string("cannot make the sprite frames of ") + failed->file);
  return 1;
}

int Game_Shutdown(void*, int) {
  // The display goes last, after the sprites whose surfaces it made.
  Destroy_Game_Sprites();
  Game_Sounds_Shutdown();
  DDraw_Shutdown();
  return 1;
}

const char* Game_Init_Problem() { return problem.c_str(); }
