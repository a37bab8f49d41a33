// What a backend tells of where the program runs (platform/program_dirs.cpp
// holds the seam and the current directory). Private to the platform layer.
#pragma once
#include <string>

namespace plat {
namespace backend {

// The directory of the running executable, absolute with links resolved;
// "" when there is none or it cannot be told.
std::string executable_dir();

}  // namespace backend
}  // namespace plat
