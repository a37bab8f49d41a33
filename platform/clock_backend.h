// What a backend does for time (platform/clock.cpp, which holds the seam,
// the twins of a replaced member and the wait): the system's clock and
// sleep, and how a wait spends its last moments. Private to the platform
// layer.
#pragma once
#include <cstdint>

namespace plat {
namespace backend {

// A monotonic count of nanoseconds.
uint64_t real_nanos();
// Gives the processor away for about the time given.
void real_sleep(uint32_t ms);
void real_sleep_ns(uint64_t ns);
// A wait sleeps until this long before its deadline, since a sleep ends
// late, and spends the rest in yield_turn; it does not sleep for less than
// kLeastSleepNanos.
extern const uint64_t kWakeEarlyNanos;
extern const uint64_t kLeastSleepNanos;
// Called over and over in a wait's last moments, on the real clock only.
void yield_turn();
// A wait_until_ns starts and ends.
void wait_starts();
void wait_ends();

}  // namespace backend
}  // namespace plat
