#include "platform/clock.h"

#include "platform/clock_backend.h"

namespace plat {
namespace {

uint32_t real_ticks() { return static_cast<uint32_t>(backend::real_nanos() / kNanosPerMilli); }
std::time_t real_calendar() { return std::time(nullptr); }

const ClockSource kReal{real_ticks, backend::real_sleep, real_calendar, backend::real_nanos,
                        backend::real_sleep_ns};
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

}  // namespace

uint32_t ticks() { return current.ticks(); }
void sleep_ms(uint32_t ms) { current.sleep(ms); }
std::time_t calendar_time() { return current.calendar(); }
uint64_t nanos() { return current.nanos(); }
void sleep_ns(uint64_t ns) { current.sleep_ns(ns); }

void wait_until_ns(uint64_t deadline) {
  backend::wait_starts();
  for (;;) {
    const uint64_t now = nanos();
    if (now >= deadline) break;
    if (deadline - now >= backend::kWakeEarlyNanos + backend::kLeastSleepNanos)
      sleep_ns(deadline - now - backend::kWakeEarlyNanos);
    else if (current.sleep_ns == backend::real_sleep_ns)
      backend::yield_turn();
  }
  backend::wait_ends();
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
