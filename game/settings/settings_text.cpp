/*
 * Converts settings to and from the file's text through one table, kEntries, which gives each
 * setting's key, comment, kind and range, and the Settings member it fills through a pointer to
 * member. Settings_Text writes a header, then every entry in table order. Read_Settings_Text
 * splits the text on newlines and hands each line to take_line, collecting a numbered warning for
 * each line that is rejected.
 */
#include "game/settings/settings_text.h"

#include <cctype>
#include <cstdlib>

namespace {

// One setting of the file: its key, what the comment says of it, and how
// its value is read and written.
struct Entry {
  const char* key;
  const char* comment;
  bool is_switch;  // "on" or "off"; else a whole number from lowest to highest
  int lowest, highest;
  // In every entry exactly one of number and on is set, matching is_switch.
  int Settings::*number;
  bool Settings::*on;
};

const Entry kEntries[] = {
    {"music_volume", "Music volume in percent, 0 (silent) to 100.", false, kMinVolume, kMaxVolume,
     &Settings::music_volume, nullptr},
    {"effects_volume", "Sound effects volume in percent, 0 (silent) to 100.", false, kMinVolume,
     kMaxVolume, &Settings::effects_volume, nullptr},
    {"enemy_playback_pace",
     "Pace of the enemy phase's playback in percent of its normal pace, 50 to 200.", false,
     kMinPace, kMaxPace, &Settings::playback_pace, nullptr},
    {"aids_at_start", "Whether the battle aids are on when a battle starts: on or off.", true, 0, 0,
     nullptr, &Settings::aids_at_start},
};

std::string trimmed(const std::string& s) {
  size_t first = 0, last = s.size();
  while (first < last && std::isspace(static_cast<unsigned char>(s[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(s[last - 1]))) --last;
  return s.substr(first, last - first);
}

// The line as a warning shows it: short, and only printable characters.
std::string shown(const std::string& line) {
  constexpr size_t kShown = 40;
  std::string out;
  // Keeps the first 40 characters, turns non-printable ones into '?', and adds "..." when the line
  // is longer.
  for (char c : line.substr(0, kShown)) out += c >= ' ' && c <= '~' ? c : '?';
  return line.size() > kShown ? out + "..." : out;
}

bool whole_number(const std::string& text, int lowest, int highest, int* value) {
  // Digits only, at most 9 of them, so atoi stays within int. Signs are refused, so "-5" fails
  // instead of clamping.
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  const int v = std::atoi(text.c_str());
  if (v < lowest || v > highest) return false;
  *value = v;
  return true;
}

bool switch_value(const std::string& text, bool* on) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Compared in lower case, so "ON", "Yes" and "TRUE" are all accepted.
  const bool yes = lower == "on" || lower == "yes" || lower == "true" || lower == "1";
  const bool no = lower == "off" || lower == "no" || lower == "false" || lower == "0";
  // A value that is not recognised leaves the setting as it was.
  if (yes || no) *on = yes;
  return yes || no;
}

// Empty when the line was taken; else why not.
std::string take_line(const std::string& raw, Settings* settings) {
  // Everything from the first # is a comment, even after a value: "music_volume = 50 # loud" reads
  // as 50.
  const std::string line = trimmed(raw.substr(0, raw.find('#')));
  if (line.empty()) return "";
  const size_t equals = line.find('=');
  if (equals == std::string::npos) return "not a \"key = value\" line";
  const std::string key = trimmed(line.substr(0, equals));
  const std::string value = trimmed(line.substr(equals + 1));
  for (const Entry& e : kEntries) {
    // Each matching line sets its field, so when a key is repeated, the last valid line wins.
    if (key != e.key) continue;
    if (e.is_switch) {
      if (!switch_value(value, &(settings->*e.on))) return std::string(e.key) + " takes on or off";
      return "";
    }
    if (!whole_number(value, e.lowest, e.highest, &(settings->*e.number)))
      return std::string(e.key) + " takes a whole number from " + std::to_string(e.lowest) +
             " to " + std::to_string(e.highest);
    return "";
  }
  return "no setting is called \"" + shown(key) + "\"";
}

}  // namespace

std::string Settings_Text(const Settings& settings) {
  std::string text =
      "# Thalryn's settings, read at start and written by the settings page (F2).\n"
      "# One \"key = value\" a line; a # starts a comment. A line the game cannot\n"
      "# take is named in a warning, and its setting keeps its default.\n";
  for (const Entry& e : kEntries) {
    text += "\n# " + std::string(e.comment) + "\n" + e.key + " = ";
    text += e.is_switch ? (settings.*e.on ? "on" : "off") : std::to_string(settings.*e.number);
    text += "\n";
  }
  return text;
}

void Read_Settings_Text(const std::string& text, Settings* settings,
                        std::vector<std::string>* warnings) {
  size_t start = 0;
  // Lines are numbered from 1. A final newline adds no empty extra line, because the loop stops
  // once start reaches the end. A carriage return before the newline is trimmed as whitespace.
  for (int number = 1; start < text.size(); ++number) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    const std::string why = take_line(line, settings);
    if (!why.empty())
      warnings->push_back("line " + std::to_string(number) + " (" + shown(trimmed(line)) +
                          "): " + why);
  }
}
