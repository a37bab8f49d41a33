// The game's own check of its files before it starts: every picture must
// hold the frames cut from it and the text font must open, or the battle
// would show black tiles and no text while reporting success. Each problem
// is one line naming the file, where it was looked for and why it fails.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

// Checks the pictures, the font and the sounds, writing a line to `out` for
// each problem. False when a picture or the font cannot be used; a sound
// that cannot be read is only warned about, as the game plays on without it.
bool Check_Game_Assets(const std::vector<std::string>& dirs, std::FILE* out);
