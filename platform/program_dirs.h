// Where the program runs: the current directory and the directory holding
// its executable. Tests replace the source with directories of their own.
#pragma once
#include <string>

namespace plat {

struct ProgramDirsSource {
  std::string (*current_dir)();     // absolute, "" when it cannot be told
  std::string (*executable_dir)();  // absolute with links resolved, "" when it cannot be told
};

// The current directory, without a trailing slash; "" when it cannot be told.
std::string current_dir();
// The directory of the running executable, without a trailing slash; ""
// when it cannot be told.
std::string executable_dir();
// Any null member keeps the real one; null restores both.
void set_program_dirs_source(const ProgramDirsSource* source);

}  // namespace plat
