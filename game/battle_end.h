// Who has fallen, and the end of the battle once either side has.
#pragma once

// A hero has fallen when its hit points are gone or it has left the map (a
// fallen hero can be refilled by a late level-up, yet stays off the map).
bool Hero_Fallen(int slot);
// Every hero has attacked or defended this turn, or has fallen.
bool Heroes_Done();
bool All_Heroes_Fallen();
bool All_Enemies_Fallen();

// Ends the battle when a side has fallen, the heroes first: stops the music
// and sets defeatflag or victoryflag. Nothing happens while both stand.
void End_Battle_If_Over();
