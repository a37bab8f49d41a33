// Time: the wrapping millisecond tick counter and its nanosecond twin,
// sleeping, and calendar time. Each comes through a replaceable source so
// tests can fix time.
#pragma once
#include <cstdint>
#include <ctime>

namespace plat {

struct ClockSource {
  uint32_t (*ticks)();         // milliseconds, wraps after 2^32
  void (*sleep)(uint32_t ms);  // gives the processor away for about ms
  std::time_t (*calendar)();   // seconds of calendar time
  // The same counter as ticks in nanoseconds: ticks() is nanos() / 1,000,000
  // cut to 32 bits.
  uint64_t (*nanos)() = nullptr;
  void (*sleep_ns)(uint64_t ns) = nullptr;  // gives the processor away for ns or a little more
};

uint32_t ticks();
void sleep_ms(uint32_t ms);
std::time_t calendar_time();
uint64_t nanos();
void sleep_ns(uint64_t ns);
// Returns once nanos() has reached the deadline, never before: sleeps until
// just before it and polls only the last fraction of a millisecond.
void wait_until_ns(uint64_t deadline);

constexpr uint64_t kNanosPerMilli = 1000000;

// Any null member keeps the real service for that member; null restores all.
// A source that replaces only one of a pair (ticks and nanos, sleep and
// sleep_ns) has the other follow it, so a virtual clock stays one clock.
void set_clock_source(const ClockSource* source);
// The source in use, every member filled in: set again, it keeps each
// service as it is.
ClockSource clock_source();

}  // namespace plat
