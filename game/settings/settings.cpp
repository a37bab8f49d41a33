/*
 * Holds the settings in force and ties them to the file. Use_Settings_File reads the file into
 * them and decides whether later changes are written. Change_Settings puts new settings in force,
 * passes the volumes to the sounds and, when writing is on, rewrites the whole file from
 * Settings_Text. A failed write is reported once per run, and Reset_Settings restores the defaults
 * and clears both flags.
 */
#include "game/settings/settings.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/settings/settings_text.h"
#include "game/settings/volumes.h"
#include "platform/file_bytes.h"
#include "platform/file_store.h"
#include "platform/user_dirs.h"

namespace {

// A settings file is a few hundred bytes; anything past this is no such file.
constexpr size_t kMaxSettingsBytes = 64 * 1024;
// A file of nothing but bad lines says so in a few lines, not thousands.
constexpr size_t kMaxWarnings = 8;

Settings in_force;
bool file_in_use = false;
bool write_failed = false;

void write_file(std::FILE* err) {
  const std::string path = Settings_Path();
  const std::string text = Settings_Text(in_force);
  // The message used when the path is empty; when a write is tried, replace_file is given this
  // string for its own reason.
  std::string why = "no config directory ($XDG_CONFIG_HOME or $HOME) is set";
  if (!path.empty() && plat::replace_file(path, text.data(), text.size(), &why)) return;
  // Once is enough: the game plays on with the settings in force.
  if (!write_failed && err)
    std::fprintf(err, "thalryn: warning: cannot keep the settings: %s\n", why.c_str());
  write_failed = true;
}

}  // namespace

const Settings& Current_Settings() { return in_force; }

void Apply_Settings() { Set_Game_Volumes(in_force.music_volume, in_force.effects_volume); }

void Change_Settings(const Settings& settings, bool write, std::FILE* err) {
  in_force = settings;
  Apply_Settings();
  if (write && file_in_use) write_file(err);
}

std::string Settings_Path() {
  const std::string dir = plat::config_dir();
  return dir.empty() ? "" : dir + "/thalryn/settings";
}

void Use_Settings_File(std::FILE* err, bool write_changes) {
  // Set before the path check, so with no config directory writing stays on and the first change
  // reports the missing directory.
  file_in_use = write_changes;
  const std::string path = Settings_Path();
  if (path.empty()) return;
  std::vector<uint8_t> bytes;
  int error = 0;
  if (!plat::read_file_bytes(path.c_str(), kMaxSettingsBytes, &bytes, &error)) {
    // A missing file (ENOENT) is silent, and the settings in force stay as they were.
    if (error != ENOENT && err)
      std::fprintf(err,
                   "thalryn: warning: cannot read the settings in %s (%s); using the defaults\n",
                   path.c_str(), error == EFBIG ? "it is too large" : std::strerror(error));
    return;
  }
  std::vector<std::string> warnings;
  // Each line that is taken overwrites its field in in_force; a rejected line leaves that field
  // untouched.
  Read_Settings_Text(std::string(bytes.begin(), bytes.end()), &in_force, &warnings);
  if (!err) return;
  for (size_t i = 0; i < warnings.size() && i < kMaxWarnings; ++i)
    std::fprintf(err, "thalryn: warning: %s, %s; that setting keeps its default\n", path.c_str(),
                 warnings[i].c_str());
  // With 11 warnings, 8 lines are printed, then "3 more lines".
  if (warnings.size() > kMaxWarnings)
    std::fprintf(err, "thalryn: warning: %s: %zu more lines cannot be taken\n", path.c_str(),
                 warnings.size() - kMaxWarnings);
}

void Reset_Settings() {
  in_force = Settings{};
  file_in_use = false;
  write_failed = false;
}
