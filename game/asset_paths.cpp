/*
 * Lists the asset directories in search order and finds a file by its existence alone, so a file
 * that exists but cannot be read still counts as found. Asset_Path falls back to the bare name
 * when no directory holds the file.
 */
#include "game/asset_paths.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/program_dirs.h"

std::vector<std::string> Asset_Directories() {
  const std::string cwd = plat::current_dir();
  std::vector<std::string> dirs = {cwd.empty() ? "." : cwd};
  const std::string exe = plat::executable_dir();
  if (!exe.empty()) {
    // THALRYN_DATA_FROM_BIN comes from the build's installed layout.
    const std::filesystem::path data =
        (std::filesystem::path(exe) / THALRYN_DATA_FROM_BIN).lexically_normal();
    // Each path is added only when no equal string is listed yet, so an executable directory
    // spelled the same as the current one appears once.
    for (const std::string& d : {exe, data.string()})
      if (std::find(dirs.begin(), dirs.end(), d) == dirs.end()) dirs.push_back(d);
  }
  return dirs;
}

std::string Find_Asset(const char* file, const std::vector<std::string>& dirs) {
  for (const std::string& d : dirs) {
    const std::string path = d + "/" + file;
    if (access(path.c_str(), F_OK) == 0) return path;
  }
  return "";
}

std::string Asset_Path(const char* file) {
  const std::string path = Find_Asset(file, Asset_Directories());
  return path.empty() ? file : path;
}
