// Where the program runs in the browser: the page writes the game's data into
// the current directory of the program's in-memory file system before it
// starts; there is no executable file to look beside.
#include "platform/program_dirs_backend.h"

namespace plat {
namespace backend {

std::string executable_dir() { return ""; }

}  // namespace backend
}  // namespace plat
