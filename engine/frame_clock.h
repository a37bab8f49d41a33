// The frame clock: holds frames to a fixed period.
#pragma once
#include <cstdint>

using DWORD = uint32_t;

// The tick count the last Start_Clock took; 0 before the first.
extern DWORD start_clock_count;

// The millisecond tick count; it wraps to 0 after 2^32 milliseconds.
DWORD Get_Clock();
// Takes the tick count into start_clock_count and returns it.
DWORD Start_Clock();
// Returns once count milliseconds have passed since the last Start_Clock (at
// once when they already have), sleeping for most of the wait; a wrap of the
// counter in between is measured right. Gives the tick count after the wait.
DWORD Wait_Clock(DWORD count);
