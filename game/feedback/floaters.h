// What floats over the units for a moment: lost hit points rising from the
// unit struck, and a "Level up!" notice with the values that rose.
#pragma once
#include <cstdint>

namespace feedback {

void Draw_Floating_Numbers(uint32_t now);
void Draw_Level_Notices(uint32_t now);
// Plays the battle sound for every blow whose time has come.
void Play_Due_Sounds(uint32_t now);

}  // namespace feedback
