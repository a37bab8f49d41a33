// Time in the browser: the page's monotonic clock, and sleeps that hand the
// browser its turn, so that drawing, input and sound go on while the game
// waits (the program is built to be suspended and resumed there).
#include "platform/clock_backend.h"

#include <emscripten.h>

#include "platform/clock.h"

namespace plat {
namespace {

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

}  // namespace

namespace backend {

// performance.now(): milliseconds since the page opened, finer than a millisecond.
uint64_t real_nanos() { return static_cast<uint64_t>(emscripten_get_now() * 1e6); }
void real_sleep_ns(uint64_t ns) { emscripten_sleep(static_cast<unsigned>(ns / kNanosPerMilli)); }

void wait_starts() {
  if (awake_since) awake_total += real_nanos() - awake_since;
  awake_since = 0;
}
void wait_ends() { awake_since = real_nanos(); }

void real_sleep(uint32_t ms) {
  wait_starts();
  emscripten_sleep(ms);
  wait_ends();
}

// A browser's timer fires a millisecond or more late, later still on a busy
// machine, and never sooner than a few milliseconds once timers follow one
// another: the wait sleeps on the timer to this far before its deadline and
// spends the rest handing the browser its turn.
extern const uint64_t kWakeEarlyNanos = 4 * kNanosPerMilli;
extern const uint64_t kLeastSleepNanos = kNanosPerMilli;  // the timer's unit
void yield_turn() { js_yield(); }

}  // namespace backend
}  // namespace plat

// Milliseconds the program has spent on its own work since its first frame
// ended: the page divides it by the frames shown.
extern "C" EMSCRIPTEN_KEEPALIVE double thalryn_work_ms() { return plat::awake_total / 1e6; }
