/*
 * Turns the argument vector into the options of a run that plays, answering --version and --help
 * itself. The result is -1 to play, 0 once the version or the help is printed on `out`, or 2 once
 * a refusal and the help are printed on `err`. Each known option may appear once; --record and
 * --replay take the next argument as their file name. The rules on which options go together are
 * checked only after the whole line is read, and *options is written only when every check passes.
 */
#include "shell/command_line.h"

#include <cstring>

// Filled by main through Read_Command_Line before anything else runs; the shell reads it from then
// on.
RunOptions run_options;

namespace {

// Printed whole both as the answer to --help and after every refusal, so it carries its own final
// newline.
constexpr const char* kHelp =
    "Usage: thalryn [--new] [--record FILE]\n"
    "       thalryn --replay FILE [--headless] [--check]\n"
    "       thalryn --help | --version\n"
    "\n"
    "A turn-based tactics battle: lead Zuroru, Sabra and Baldur against the\n"
    "warlord Morgen and his five soldiers.\n"
    "\n"
    "Options:\n"
    "  --new           start a new battle without offering the kept one\n"
    "  --record FILE   record the battle's input into FILE, for a bug report\n"
    "  --replay FILE   play a recording back in a window (F: faster, Escape: stop)\n"
    "  --headless      with --replay: no window, as fast as it goes\n"
    "  --check         with --replay: print the final state (units, turn,\n"
    "                  outcome) and fail unless it is the recorded one\n"
    "\n"
    "Keys:\n"
    "  Arrow keys  move the map cursor (the view scrolls at the edges), or the\n"
    "              highlight in the order menu\n"
    "  Enter       on a hero: open the order menu; in the menu: carry out Move,\n"
    "              Attack, Defend or Quit; then pick the destination or the target\n"
    "  Space       put the map cursor on the next hero that has not acted\n"
    "  Tab         hide or show the battle aids\n"
    "  F1          show the help (any key closes it)\n"
    "  F2          the settings: volumes, enemy phase pace, aids at start\n"
    "  F11         full screen and back\n"
    "  N           once the battle is won or lost: another battle\n"
    "  Escape      end the game (the battle is kept for the next start)\n"
    "\n"
    "The mouse moves the map cursor, scrolls at the view's edges and clicks as\n"
    "Enter. On a game controller the D-pad or the left stick moves, A is Enter,\n"
    "Back is Escape and Start shows the help.\n"
    "\n"
    "Files:\n"
    "  $XDG_STATE_HOME/thalryn/battle   the battle left unfinished, offered at\n"
    "                                   the next start (~/.local/state/thalryn)\n"
    "  $XDG_CONFIG_HOME/thalryn/settings  the settings (~/.config/thalryn)\n"
    "\n"
    "The pictures and sounds are read from the current directory, the\n"
    "executable's directory or the installed data directory, in that order.\n";

bool is(const char* argument, const char* option) { return std::strcmp(argument, option) == 0; }

// One line naming the problem, a blank line, then the help; 2 is the status of every refusal.
int refuse(std::FILE* err, const std::string& why) {
  std::fprintf(err, "thalryn: %s\n\n%s", why.c_str(), kHelp);
  return 2;
}

int unexpected(std::FILE* err, const char* argument) {
  return refuse(err, std::string("unexpected argument '") + argument + "'");
}

}  // namespace

int Read_Command_Line(int argc, const char* const* argv, std::FILE* out, std::FILE* err,
                      RunOptions* options) {
  // No arguments: play, with *options left as it was.
  if (argc <= 1) return -1;
  // These two count only as the first argument; later on the loop finds no flag for them and
  // refuses them as unexpected.
  if (is(argv[1], "--version") || is(argv[1], "--help")) {
    // The first argument that does not belong: one too many.
    if (argc > 2) return unexpected(err, argv[2]);
    if (is(argv[1], "--version"))
      std::fprintf(out, "thalryn %s\n", THALRYN_VERSION);
    else
      std::fputs(kHelp, out);
    return 0;
  }
  RunOptions run;
  bool seen_new = false, seen_record = false, seen_replay = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    // `seen` points at the flag this option sets, which for --headless and --check is the field in
    // `run` itself. A null pointer (unknown option) or a flag already true (a repeat, as in
    // "--check --check") is refused.
    bool* seen = is(a, "--new")        ? &seen_new
                 : is(a, "--record")   ? &seen_record
                 : is(a, "--replay")   ? &seen_replay
                 : is(a, "--headless") ? &run.headless
                 : is(a, "--check")    ? &run.check
                                       : nullptr;
    if (!seen || *seen) return unexpected(err, a);
    *seen = true;
    if (seen == &seen_record || seen == &seen_replay) {
      // The name must exist, be non-empty and not start with "--", so "--record --new" is refused
      // instead of recording into a file named "--new"; a name such as "-x" is taken.
      if (i + 1 >= argc || argv[i + 1][0] == '\0' || std::strncmp(argv[i + 1], "--", 2) == 0)
        return refuse(err, std::string(a) + " needs a file name after it");
      (seen == &seen_record ? run.record : run.replay) = argv[++i];
    }
  }
  run.new_battle = seen_new;
  // Checked after the loop, so the order does not matter: "--new --replay f" and "--replay f
  // --new" are both refused. With both --new and --record present, the message names --new.
  if (seen_replay && (seen_new || seen_record))
    return refuse(err, std::string(seen_new ? "--new" : "--record") +
                           " does not go with --replay: a replay plays the recorded battle");
  if (!seen_replay && (run.headless || run.check))
    return refuse(
        err, std::string(run.headless ? "--headless" : "--check") + " only goes with --replay");
  // Reached only when every check has passed, so a refused line leaves the caller's options
  // untouched.
  if (options) *options = run;
  return -1;
}
