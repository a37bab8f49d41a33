/*
 * Finds the player's state and settings directories from an absolute environment variable or,
 * failing that, from an absolute HOME plus a fixed suffix. The two public lookups go through a
 * replaceable source and trim trailing slashes once more, so a test's directories come back in the
 * same form as the real ones.
 */
#include "platform/user_dirs.h"

#include <cstdlib>

namespace plat {
namespace {

// A lone "/" is kept, since size must stay above 1; "/home/a//" becomes "/home/a".
std::string without_trailing_slash(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// The base directories hold only absolute paths: a relative one would move
// with the current directory, so it counts as unset.
std::string absolute_env(const char* name) {
  const char* value = std::getenv(name);
  return value && value[0] == '/' ? without_trailing_slash(value) : "";
}

std::string from_env_or_home(const char* name, const char* under_home) {
  std::string dir = absolute_env(name);
  if (!dir.empty()) return dir;
  const std::string home = absolute_env("HOME");
  // A HOME of "/" is joined as empty, so the result is "/.config" rather than "//.config".
  return home.empty() ? "" : (home == "/" ? "" : home) + under_home;
}

std::string real_state_dir() { return from_env_or_home("XDG_STATE_HOME", "/.local/state"); }
std::string real_config_dir() { return from_env_or_home("XDG_CONFIG_HOME", "/.config"); }

const UserDirsSource kReal{real_state_dir, real_config_dir};
UserDirsSource current = kReal;

}  // namespace

std::string state_dir() { return without_trailing_slash(current.state_dir()); }
std::string config_dir() { return without_trailing_slash(current.config_dir()); }

void set_user_dirs_source(const UserDirsSource* source) {
  // Resetting first means a member left null falls back to the real lookup, not to one set by an
  // earlier call.
  current = kReal;
  if (!source) return;
  if (source->state_dir) current.state_dir = source->state_dir;
  if (source->config_dir) current.config_dir = source->config_dir;
}

}  // namespace plat
