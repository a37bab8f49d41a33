// The layer's own keys, Tab, F1, M and D, each acting once per press, and
// whether any key was pressed since the last frame. The game's keys are
// never read here: their presses are only counted as the game reads them.
#pragma once

namespace feedback {

struct LayerKeys {
  bool tab, help;
  bool map;     // the overview of the whole battlefield
  bool danger;  // the tiles the enemies threaten
  bool any;     // any press at all, the game's keys included
};

LayerKeys Read_Layer_Keys();
// Forgets keys held and presses seen so far.
void Reset_Layer_Keys();

}  // namespace feedback
