// The command line: --version and --help answer and end the program; the
// rest chooses how the run plays (a new battle, a recording, a replay).
#pragma once
#include <cstdio>
#include <string>

// How a run that plays goes.
struct RunOptions {
  bool new_battle = false;  // --new: no question about a kept battle
  std::string record;       // --record FILE: the run's input into FILE
  std::string replay;       // --replay FILE: play FILE back instead of playing
  bool headless = false;    // --headless: the replay without a window
  bool check = false;       // --check: print the replay's final state and compare it
};

// The options of the run, as main read them.
extern RunOptions run_options;

// What the command line asks for. -1: play, with *options (when not null)
// filled in. Otherwise the exit status, with what was asked printed: the
// version or the help on `out` (status 0), or, for an argument that does
// not belong, one line naming it and the help on `err` (status 2).
int Read_Command_Line(int argc, const char* const* argv, std::FILE* out, std::FILE* err,
                      RunOptions* options = nullptr);
