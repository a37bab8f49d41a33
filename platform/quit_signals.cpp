/*
 * Records the latest of SIGTERM, SIGINT or SIGHUP in a signal-safe flag that quit_signal reads,
 * unless a replaced source answers instead.
 */
#include "platform/quit_signals.h"

#include <csignal>
#include <initializer_list>

namespace plat {
namespace {

volatile std::sig_atomic_t asked = 0;

// A later signal overwrites an earlier one, so only the latest is reported.
void note_signal(int signal_number) { asked = signal_number; }

int real_quit_signal() { return asked; }

QuitSignalSource current = real_quit_signal;

}  // namespace

void watch_quit_signals() {
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal_number, note_signal);
}

int quit_signal() { return current(); }

void set_quit_signal_source(QuitSignalSource source) {
  current = source ? source : real_quit_signal;
}

}  // namespace plat
