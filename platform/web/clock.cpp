// Time in the browser: the page's monotonic clock, and sleeps that hand the
// browser its turn, so that drawing, input and sound go on while the game
// waits (the program is built to be suspended and resumed there).
#include "platform/clock.h"

#include <emscripten.h>

#include <ctime>

namespace plat {
namespace {

// performance.now(): milliseconds since the page opened, finer than a millisecond.
uint64_t real_nanos() { return static_cast<uint64_t>(emscripten_get_now() * 1e6); }
uint32_t real_ticks() { return static_cast<uint32_t>(real_nanos() / kNanosPerMilli); }
void real_sleep_ns(uint64_t ns) { emscripten_sleep(static_cast<unsigned>(ns / kNanosPerMilli)); }

// Hands the browser its turn and comes back as soon as it has handled what
// is waiting (input, sound), far sooner than the timer's least sleep.
// clang-format off
// It wakes the program as the runtime's own timer does, so that a program
// ending after it is seen to end.
EM_JS(void, js_yield, (), {
  Asyncify.handleSleep((wake_up) => {
    runtimeKeepalivePush();
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      runtimeKeepalivePop();
      callUserCallback(wake_up);
    };
    channel.port2.postMessage(0);
  });
});
// clang-format on
// The program's own time, its waits left out: from each wait's end to the
// next wait's start, summed.
uint64_t awake_since = 0;  // 0 while waiting, and before the first wait
uint64_t awake_total = 0;

void work_pauses() {
  if (awake_since) awake_total += real_nanos() - awake_since;
  awake_since = 0;
}
void work_resumes() { awake_since = real_nanos(); }

void real_sleep(uint32_t ms) {
  work_pauses();
  emscripten_sleep(ms);
  work_resumes();
}
std::time_t real_calendar() { return std::time(nullptr); }

const ClockSource kReal{real_ticks, real_sleep, real_calendar, real_nanos, real_sleep_ns};
ClockSource current = kReal;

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

// A browser's timer fires a millisecond or more late, later still on a busy
// machine, and never sooner than a few milliseconds once timers follow one
// another: the wait sleeps on the timer to this far before its deadline and
// spends the rest handing the browser its turn.
constexpr uint64_t kPollNanos = 4 * kNanosPerMilli;

}  // namespace

uint32_t ticks() { return current.ticks(); }
void sleep_ms(uint32_t ms) { current.sleep(ms); }
std::time_t calendar_time() { return current.calendar(); }
uint64_t nanos() { return current.nanos(); }
void sleep_ns(uint64_t ns) { current.sleep_ns(ns); }

void wait_until_ns(uint64_t deadline) {
  work_pauses();
  for (;;) {
    const uint64_t now = nanos();
    if (now >= deadline) break;
    if (deadline - now >= kPollNanos + kNanosPerMilli)
      sleep_ns(deadline - now - kPollNanos);
    else if (current.sleep_ns == real_sleep_ns)
      js_yield();
  }
  work_resumes();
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

// Milliseconds the program has spent on its own work since its first frame
// ended: the page divides it by the frames shown.
extern "C" EMSCRIPTEN_KEEPALIVE double thalryn_work_ms() { return plat::awake_total / 1e6; }
