// The executable's directory on the desktop, as SDL finds it.
#include "platform/program_dirs_backend.h"

#include <SDL.h>

namespace plat {
namespace backend {

std::string executable_dir() {
  char* base = SDL_GetBasePath();  // resolves /proc/self/exe; needs no SDL_Init
  if (!base) return "";
  std::string dir = base;
  SDL_free(base);
  return dir;
}

}  // namespace backend
}  // namespace plat
