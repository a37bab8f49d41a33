// Where the player's own files go: the state the program keeps between runs
// (a battle left unfinished) and the player's settings, as the desktop's
// base directories name them. Tests replace the source with directories of
// their own.
#pragma once
#include <string>

namespace plat {

struct UserDirsSource {
  std::string (*state_dir)();   // absolute, "" when it cannot be told
  std::string (*config_dir)();  // absolute, "" when it cannot be told
};

// $XDG_STATE_HOME, else ~/.local/state, without a trailing slash; "" when
// neither it nor $HOME is an absolute path.
std::string state_dir();
// $XDG_CONFIG_HOME, else ~/.config, the same way.
std::string config_dir();
// Any null member keeps the real one; null restores both.
void set_user_dirs_source(const UserDirsSource* source);

}  // namespace plat
