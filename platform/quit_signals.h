// Requests from outside to end the program (SIGTERM, SIGINT, SIGHUP: a
// shutdown, Ctrl-C, a closed terminal), noted instead of ending it on the
// spot, so the run can end in order and keep what it must. Tests replace
// the source with one of their own.
#pragma once

namespace plat {

// From now on the three signals are noted, not fatal.
void watch_quit_signals();
// The signal that asked the program to end; 0 while none has.
int quit_signal();
// Null restores the real one: the signals watch_quit_signals noted.
using QuitSignalSource = int (*)();
void set_quit_signal_source(QuitSignalSource source);

}  // namespace plat
