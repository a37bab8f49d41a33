// A player's home of the test's own: the state and config directories the
// game keeps its battle and settings in point into a fresh directory,
// removed with all it holds when the test ends.
#pragma once
#include <string>

#include "platform/user_dirs.h"
#include "temp_dir.h"

struct TempHome {
  TempDir dir;
  static inline std::string state, config;
  TempHome() {
    state = dir.path + "/state";
    config = dir.path + "/config";
    static const plat::UserDirsSource source{[] { return state; }, [] { return config; }};
    plat::set_user_dirs_source(&source);
  }
  ~TempHome() { plat::set_user_dirs_source(nullptr); }
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;
};
