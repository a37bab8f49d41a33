// The desktop's time: the monotonic clock, which counts from system start,
// and the thread's sleep.
#include "platform/clock_backend.h"

#include <chrono>
#include <thread>

#include "platform/clock.h"

namespace plat {
namespace backend {

uint64_t real_nanos() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}
void real_sleep_ns(uint64_t ns) { std::this_thread::sleep_for(std::chrono::nanoseconds(ns)); }
void real_sleep(uint32_t ms) { real_sleep_ns(ms * kNanosPerMilli); }

// A sleep here ends about 0.09 ms late, so the wait wakes a little earlier
// than that and polls the rest. Longer delays come from a busy machine,
// which would hold up polling just the same.
extern const uint64_t kWakeEarlyNanos = 150000;
extern const uint64_t kLeastSleepNanos = 1;
void yield_turn() {}
void wait_starts() {}
void wait_ends() {}

}  // namespace backend
}  // namespace plat
