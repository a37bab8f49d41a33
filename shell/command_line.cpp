#include "shell/command_line.h"

#include <cstring>

namespace {

constexpr const char* kHelp =
    "Usage: thalryn [--help | --version]\n"
    "\n"
    "A turn-based tactics battle: lead Zuroru, Sabra and Baldur against the\n"
    "warlord Morgen and his five soldiers.\n"
    "\n"
    "Keys:\n"
    "  Arrow keys  move the map cursor (the view scrolls at the edges), or the\n"
    "              highlight in the order menu\n"
    "  Enter       on a hero: open the order menu; in the menu: carry out Move,\n"
    "              Attack, Defend or Quit; then pick the destination or the target\n"
    "  Space       put the map cursor on the next hero that has not acted\n"
    "  Tab         hide or show the battle aids\n"
    "  F1          show the help (any key closes it)\n"
    "  F11         full screen and back\n"
    "  Escape      end the game\n"
    "\n"
    "The mouse moves the map cursor, scrolls at the view's edges and clicks as\n"
    "Enter. On a game controller the D-pad or the left stick moves, A is Enter,\n"
    "Back is Escape and Start shows the help.\n"
    "\n"
    "The pictures and sounds are read from the current directory, the\n"
    "executable's directory or the installed data directory, in that order.\n";

bool is(const char* argument, const char* option) { return std::strcmp(argument, option) == 0; }

}  // namespace

int Read_Command_Line(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
  if (argc <= 1) return -1;
  const bool known = is(argv[1], "--version") || is(argv[1], "--help");
  if (argc == 2 && is(argv[1], "--version")) {
    std::fprintf(out, "thalryn %s\n", THALRYN_VERSION);
    return 0;
  }
  if (argc == 2 && is(argv[1], "--help")) {
    std::fputs(kHelp, out);
    return 0;
  }
  // The first argument that does not belong: an unknown one, or one too many.
  std::fprintf(err, "thalryn: unexpected argument '%s'\n\n%s", argv[known ? 2 : 1], kHelp);
  return 2;
}
