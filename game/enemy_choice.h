// The enemies' choice of destination from the range list.
#pragma once

// Scores every entry of the range list against every hero on the map and
// writes the best tile to x and y; leaves both unchanged when the list is
// empty or no hero is on the map.
void AI_Move(int& x, int& y);

// The hero an enemy standing on (column, row) strikes: the first, in slot
// order, on a tile next to it, with the heroes where `columns` and `rows`
// (indexed by slot) have them; 0 when none is.
int Enemy_Target(const int columns[], const int rows[], int column, int row);
