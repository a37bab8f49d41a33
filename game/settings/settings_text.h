// The settings file's text: written with a comment over every setting, and
// read line by line, forgiving: a line that cannot be taken is named in a
// warning and its setting keeps what it had.
#pragma once
#include <string>
#include <vector>

#include "game/settings/settings.h"

// The whole file for these settings.
std::string Settings_Text(const Settings& settings);

// Reads `text` over *settings. Each line it cannot take adds one warning to
// *warnings, naming the line ("line 3 (music_volume = loud): ...").
void Read_Settings_Text(const std::string& text, Settings* settings,
                        std::vector<std::string>* warnings);
