// The player's settings: how loud the music and the effects are, the pace
// of the enemy phase's playback, and whether the battle aids start on. Kept
// in $XDG_CONFIG_HOME/thalryn/settings, a commented "key = value" file a
// person can edit, read at start and written whenever one changes.
#pragma once
#include <cstdio>
#include <string>

struct Settings {
  int music_volume = 100;    // percent, 0 (silent) to 100
  int effects_volume = 100;  // percent, 0 (silent) to 100
  int playback_pace = 100;   // percent of the enemy playback's normal pace, 50 to 200
  bool aids_at_start = true;
};

constexpr int kMinVolume = 0, kMaxVolume = 100, kVolumeStep = 10;
constexpr int kMinPace = 50, kMaxPace = 200, kPaceStep = 25;

// The settings in force.
const Settings& Current_Settings();
// Puts these in force: the sounds take their volumes at once. Writes the
// file when `write` is set and the file takes changes (Use_Settings_File); a
// failure there is one line on `err` for the whole run.
void Change_Settings(const Settings& settings, bool write, std::FILE* err);

// Gives the game's sounds the volumes in force (once they are loaded).
void Apply_Settings();

// The file's path ("" when no config directory can be told).
std::string Settings_Path();
// Reads the file into the settings in force, one warning on `err` for each
// line that cannot be taken (that setting keeps its default), and from now
// on, when `write_changes` is set, writes it whenever a setting changes. A
// missing file is no fault.
void Use_Settings_File(std::FILE* err, bool write_changes);
// Back to the defaults, the file no longer in use (tests).
void Reset_Settings();
