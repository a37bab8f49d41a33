// The command line: --version and --help answer and end the program; any
// other argument is refused with the help; no argument plays.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shell/command_line.h"

namespace {

std::string contents(std::FILE* f) {
  std::rewind(f);
  std::string text;
  for (int c; (c = std::fgetc(f)) != EOF;) text += char(c);
  std::fclose(f);
  return text;
}

struct Answer {
  int status;
  std::string out, err;
};

Answer run(std::vector<const char*> args) {
  args.insert(args.begin(), "thalryn");
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  const int status = Read_Command_Line(int(args.size()), args.data(), out, err);
  return {status, contents(out), contents(err)};
}

TEST(CommandLine, NoArgumentPlays) {
  const Answer a = run({});
  EXPECT_EQ(a.status, -1);
  EXPECT_EQ(a.out + a.err, "");
}

TEST(CommandLine, VersionIsOneLine) {
  const Answer a = run({"--version"});
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.out, std::string("thalryn ") + THALRYN_VERSION + "\n");
  EXPECT_EQ(a.err, "");
}

TEST(CommandLine, HelpNamesEveryKey) {
  const Answer a = run({"--help"});
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.err, "");
  EXPECT_EQ(a.out.rfind("Usage: thalryn", 0), 0u) << a.out;
  for (const char* key : {"Arrow keys", "Enter", "Space", "Tab", "F1", "F11", "Escape"})
    EXPECT_NE(a.out.find("\n  " + std::string(key) + " "), std::string::npos) << key;
}

// Anything else, including a right option with more after it, names the
// argument that does not belong and gives the help on stderr.
TEST(CommandLine, AnyOtherArgumentIsRefusedWithTheHelp) {
  const std::string help = run({"--help"}).out;
  const struct {
    std::vector<const char*> args;
    const char* named;
  } cases[] = {
      {{"-h"}, "-h"},
      {{"--fullscreen"}, "--fullscreen"},
      {{""}, ""},
      {{"--version", "--help"}, "--help"},
      {{"--help", "x"}, "x"},
      {{"save.dat", "--version"}, "save.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    const Answer a = run(c.args);
    EXPECT_EQ(a.status, 2);
    EXPECT_EQ(a.out, "");
    EXPECT_EQ(a.err, "thalryn: unexpected argument '" + std::string(c.named) + "'\n\n" + help);
  }
}

}  // namespace
