#include "engine/frame_clock.h"

#include "platform/clock.h"

DWORD start_clock_count = 0;

DWORD Get_Clock() { return plat::ticks(); }

DWORD Start_Clock() { return start_clock_count = plat::ticks(); }

DWORD Wait_Clock(DWORD count) {
  // The deadline is the start of the tick that completes the count, found on
  // the finer clock so the wait can sleep nearly to it and an idle game
  // leaves the processor alone. The difference is unsigned, so a wrap of the
  // counter still measures true.
  const uint64_t now = plat::nanos();
  const uint64_t tick = now / plat::kNanosPerMilli;
  const DWORD elapsed = static_cast<DWORD>(tick) - start_clock_count;
  if (elapsed < count) plat::wait_until_ns((tick + (count - elapsed)) * plat::kNanosPerMilli);
  return plat::ticks();
}
