// The command line: --version and --help answer and end the program; the
// options of a run (--new, --record, --replay with --headless and --check)
// play; anything else is refused with the help.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "support/written.h"

namespace {

// Collects what a run wrote to its temporary stream, then closes it so each run releases both
// files.
std::string contents(std::FILE* f) {
  const std::string text = Written_To(f);
  std::fclose(f);
  return text;
}

struct Answer {
  int status;
  std::string out, err;
};

// Puts the program name first as argv[0] and parses into fresh temporary files standing for stdout
// and stderr. When options is given, it receives the settings of a run.
Answer run(std::vector<const char*> args, RunOptions* options = nullptr) {
  args.insert(args.begin(), "thalryn");
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  const int status = Read_Command_Line(int(args.size()), args.data(), out, err, options);
  return {status, contents(out), contents(err)};
}

TEST(CommandLine, NoArgumentPlays) {
  const Answer a = run({});
  // -1 means the program goes on to play; 0 ends after --version or --help, and 2 ends after a
  // refusal.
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
  // rfind starting at position 0 matches only a prefix, so the help must open with the usage line.
  EXPECT_EQ(a.out.rfind("Usage: thalryn", 0), 0u) << a.out;
  // Each key must start an indented line, with two spaces before it and one after, so a name found
  // only inside another line's text does not count.
  for (const char* key : {"Arrow keys", "Enter", "Space", "Tab", "F1", "F2", "F11", "N", "Escape",
                          "--new", "--record FILE", "--replay FILE", "--headless", "--check"})
    EXPECT_NE(a.out.find("\n  " + std::string(key) + " "), std::string::npos) << key;
  for (const char* file : {"$XDG_STATE_HOME/thalryn/battle", "$XDG_CONFIG_HOME/thalryn/settings"})
    EXPECT_NE(a.out.find(file), std::string::npos) << file;
}

TEST(CommandLine, TheRunsOptionsPlayAsAsked) {
  // want holds new_battle, record, replay, headless and check in that order; the --check case
  // shows the order of the arguments does not matter.
  const struct {
    std::vector<const char*> args;
    RunOptions want;
  } cases[] = {
      {{"--new"}, {true, "", "", false, false}},
      {{"--record", "a.rec", "--new"}, {true, "a.rec", "", false, false}},
      {{"--replay", "a.rec"}, {false, "", "a.rec", false, false}},
      {{"--check", "--replay", "a.rec", "--headless"}, {false, "", "a.rec", true, true}},
  };
  for (const auto& c : cases) {
    RunOptions got;
    const Answer a = run(c.args, &got);
    EXPECT_EQ(a.status, -1) << a.err;
    EXPECT_EQ(a.out + a.err, "");
    EXPECT_TRUE(got.new_battle == c.want.new_battle && got.record == c.want.record &&
                got.replay == c.want.replay && got.headless == c.want.headless &&
                got.check == c.want.check)
        << c.args[0];
  }
}

// Options that do not fit together, or lack their file, are refused with a
// line that says why, then the help.
TEST(CommandLine, OptionsThatDoNotFitAreRefused) {
  // The expected help is taken from a real --help run, so each refusal is checked to end with
  // exactly that text.
  const std::string help = run({"--help"}).out;
  const struct {
    std::vector<const char*> args;
    const char* line;
  } cases[] = {
      {{"--record"}, "--record needs a file name after it"},
      {{"--replay", "--headless"}, "--replay needs a file name after it"},
      {{"--new", "--new"}, "unexpected argument '--new'"},
      {{"--replay", "a", "--new"},
       "--new does not go with --replay: a replay plays the recorded battle"},
      {{"--record", "b", "--replay", "a"},
       "--record does not go with --replay: a replay plays the recorded battle"},
      {{"--headless"}, "--headless only goes with --replay"},
      {{"--new", "--check"}, "--check only goes with --replay"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Answer a = run(c.args);
    EXPECT_EQ(a.status, 2);
    // The reason comes after the program's name and a colon, then a blank line, then the whole
    // help, all on stderr.
    EXPECT_EQ(a.err, "thalryn: " + std::string(c.line) + "\n\n" + help);
  }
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
  // The first argument that does not belong is the one named: after --version any second option is
  // refused, a bare file name is refused before the option behind it, and an empty argument shows
  // as ''.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    const Answer a = run(c.args);
    EXPECT_EQ(a.status, 2);
    EXPECT_EQ(a.out, "");
    EXPECT_EQ(a.err, "thalryn: unexpected argument '" + std::string(c.named) + "'\n\n" + help);
  }
}

}  // namespace
