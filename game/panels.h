// Below the battlefield: the unit panel, the terrain panel, the order menu
// and the turn line.
#pragma once

// Each panel line is formatted here before it is drawn.
extern char buffer[80];

void Draw_Info_Panels();

// Where the order menu's labels (Move, Attack, Defend, Quit) are drawn:
// their left edge and each label's top.
constexpr int kOrderMenuX = 375;
constexpr int kOrderMenuY[4] = {460, 485, 510, 560};
constexpr const char* kOrderLabels[4] = {"Move", "Attack", "Defend", "Quit"};
