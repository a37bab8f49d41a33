/*
 * Decides the battle's end from the units. Heroes hold slots 1 to 3 and enemies slots 4 up to
 * kUnitSlots - 1. End_Battle_If_Over checks defeat before victory, so a turn that empties both
 * sides ends in defeat.
 */
#include "game/battle_end.h"

#include "game/battle_state.h"
#include "game/game_sounds.h"
#include "game/units.h"
#include "sound/dsound.h"

bool Hero_Fallen(int slot) { return Unit_In_Slot(slot)->hit_points <= 0 || unit_x[slot] == -1; }

bool Heroes_Done() {
  for (int slot = 1; slot <= 3; ++slot)
    if (!Unit_In_Slot(slot)->has_acted && !Hero_Fallen(slot)) return false;
  return true;
}

bool All_Heroes_Fallen() { return Hero_Fallen(1) && Hero_Fallen(2) && Hero_Fallen(3); }

bool All_Enemies_Fallen() {
  // Enemies fall by hit points alone, while heroes also count as fallen once off the map.
  for (int slot = 4; slot < kUnitSlots; ++slot)
    if (Unit_In_Slot(slot)->hit_points > 0) return false;
  return true;
}

void End_Battle_If_Over() {
  if (All_Heroes_Fallen()) {
    DSound_Stop_Sound(music);
    defeatflag = true;
  } else if (All_Enemies_Fallen()) {
    DSound_Stop_Sound(music);
    victoryflag = true;
  }
}
