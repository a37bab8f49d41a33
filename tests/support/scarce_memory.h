// Surface memory that runs out: requests are counted from one and every
// request from a chosen one on is refused.
#pragma once
#include <cstdlib>

#include "platform/surface.h"

namespace fake {

struct SurfaceMemory {
  static inline int requests = 0;
  static inline int refused_from = 0;
  static void* give(size_t bytes) {
    return ++requests >= refused_from ? nullptr : std::aligned_alloc(64, bytes);
  }
  static void install(int first_refused) {
    requests = 0;
    refused_from = first_refused;
    plat::set_surface_memory_source(give);
  }
  static void uninstall() { plat::set_surface_memory_source(nullptr); }
};

}  // namespace fake
