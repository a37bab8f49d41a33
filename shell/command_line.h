// The command line: the game takes no options but --version and --help.
#pragma once
#include <cstdio>

// What the command line asks for. -1: play. Otherwise the exit status, with
// what was asked printed: the version or the help on `out` (status 0), or,
// for any other argument, the help on `err` (status 2).
int Read_Command_Line(int argc, const char* const* argv, std::FILE* out, std::FILE* err);
