#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace plat {
namespace {

// The monotonic clock counts from system start, so the ticks read as uptime.
uint64_t real_nanos() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}
uint32_t real_ticks() { return static_cast<uint32_t>(real_nanos() / kNanosPerMilli); }
void real_sleep_ns(uint64_t ns) { std::this_thread::sleep_for(std::chrono::nanoseconds(ns)); }
void real_sleep(uint32_t ms) { real_sleep_ns(ms * kNanosPerMilli); }
std::time_t real_calendar() { return std::time(nullptr); }

const ClockSource kReal{real_ticks, real_sleep, real_calendar, real_nanos, real_sleep_ns};
ClockSource current = kReal;

// Twins made from a replaced member. A millisecond clock reads as the start
// of its millisecond, and counts on past its wrap so that deadlines beyond it
// still come; a millisecond sleep takes whole milliseconds, rounded down, so
// it never sleeps past a deadline.
uint64_t wrapped_ticks = 0;  // 2^32 for every wrap seen
uint32_t last_tick = 0;
uint32_t ticks_from_nanos() { return static_cast<uint32_t>(current.nanos() / kNanosPerMilli); }
uint64_t nanos_from_ticks() {
  const uint32_t tick = current.ticks();
  if (tick < last_tick) wrapped_ticks += uint64_t{1} << 32;
  last_tick = tick;
  return (wrapped_ticks + tick) * kNanosPerMilli;
}
void sleep_by_ns(uint32_t ms) { current.sleep_ns(ms * kNanosPerMilli); }
void sleep_ns_by_ms(uint64_t ns) { current.sleep(static_cast<uint32_t>(ns / kNanosPerMilli)); }

// A sleep here ends about 0.09 ms late, so the wait wakes a little earlier
// than that and polls the rest. Longer delays come from a busy machine,
// which would hold up polling just the same.
constexpr uint64_t kPollNanos = 150000;

}  // namespace

uint32_t ticks() { return current.ticks(); }
void sleep_ms(uint32_t ms) { current.sleep(ms); }
std::time_t calendar_time() { return current.calendar(); }
uint64_t nanos() { return current.nanos(); }
void sleep_ns(uint64_t ns) { current.sleep_ns(ns); }

void wait_until_ns(uint64_t deadline) {
  for (;;) {
    const uint64_t now = nanos();
    if (now >= deadline) return;
    if (deadline - now > kPollNanos) sleep_ns(deadline - now - kPollNanos);
  }
}

void set_clock_source(const ClockSource* source) {
  current = kReal;
  wrapped_ticks = last_tick = 0;
  if (!source) return;
  if (source->calendar) current.calendar = source->calendar;
  if (source->ticks || source->nanos) {
    current.ticks = source->ticks ? source->ticks : ticks_from_nanos;
    current.nanos = source->nanos ? source->nanos : nanos_from_ticks;
  }
  if (source->sleep || source->sleep_ns) {
    current.sleep = source->sleep ? source->sleep : sleep_by_ns;
    current.sleep_ns = source->sleep_ns ? source->sleep_ns : sleep_ns_by_ms;
  }
}

ClockSource clock_source() { return current; }

}  // namespace plat
