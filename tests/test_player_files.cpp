// The platform's services for the player's own files: where they go, files
// replaced whole or not at all, bad files moved aside without ever
// overwriting another, and termination signals noted instead of fatal.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/file_store.h"
#include "platform/quit_signals.h"
#include "platform/user_dirs.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The base directories as the desktop's rules have them: the variable when
// it holds an absolute path, else under $HOME; nothing without either.
TEST(UserDirs, TheVariablesThenHome) {
  const struct {
    const char *state, *config, *home;
    const char *want_state, *want_config;
  } cases[] = {
      {"/s/", "/c", "/h", "/s", "/c"},
      {nullptr, nullptr, "/home/p", "/home/p/.local/state", "/home/p/.config"},
      {"relative/s", "", "/home/p", "/home/p/.local/state", "/home/p/.config"},
      {nullptr, nullptr, nullptr, "", ""},
      {nullptr, nullptr, "/", "/.local/state", "/.config"},
  };
  const std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";
  for (const auto& c : cases) {
    auto set = [](const char* name, const char* value) {
      value ? setenv(name, value, 1) : unsetenv(name);
    };
    set("XDG_STATE_HOME", c.state);
    set("XDG_CONFIG_HOME", c.config);
    set("HOME", c.home);
    EXPECT_EQ(c.want_state, plat::state_dir()) << (c.home ? c.home : "no home");
    EXPECT_EQ(c.want_config, plat::config_dir()) << (c.home ? c.home : "no home");
  }
  setenv("HOME", saved_home.c_str(), 1);
  unsetenv("XDG_STATE_HOME");
  unsetenv("XDG_CONFIG_HOME");
}

TEST(FileStore, AFileIsReplacedWholeWithItsDirectoriesMade) {
  TempDir dir;
  const std::string path = dir.path + "/a/b/kept";
  std::string error;
  ASSERT_TRUE(plat::replace_file(path, "first", 5, &error)) << error;
  ASSERT_TRUE(plat::replace_file(path, "second", 6, &error)) << error;
  EXPECT_EQ("second", read_all(path));
  EXPECT_FALSE(fs::exists(path + ".new")) << "nothing left beside it";
  struct stat info;
  ASSERT_EQ(0, stat((dir.path + "/a").c_str(), &info));
  EXPECT_EQ(0700u, info.st_mode & 0777) << "made private to the player";
}

// A write that cannot be finished leaves the old file as it was.
TEST(FileStore, AFailedWriteLeavesTheOldFile) {
  TempDir dir;
  const std::string path = dir.path + "/kept";
  std::string error;
  ASSERT_TRUE(plat::replace_file(path, "old", 3, &error));
  fs::create_directory(path + ".new");  // the new file's name is taken by a directory
  EXPECT_FALSE(plat::replace_file(path, "new", 3, &error));
  EXPECT_EQ(0u, error.find(path + ".new: ")) << error;
  EXPECT_EQ("old", read_all(path));
  std::ofstream(dir.path + "/plain") << "x";
  EXPECT_FALSE(plat::replace_file(dir.path + "/plain/kept", "new", 3, &error));
  EXPECT_EQ(dir.path + "/plain: Not a directory", error);
}

TEST(FileStore, MovedAsideNeverOverAnotherFile) {
  TempDir dir;
  const std::string path = dir.path + "/kept";
  std::string moved, error;
  std::ofstream(path) << "one";
  ASSERT_TRUE(plat::move_aside(path, &moved, &error)) << error;
  EXPECT_EQ(path + ".bad", moved);
  std::ofstream(path) << "two";
  ASSERT_TRUE(plat::move_aside(path, &moved, &error)) << error;
  EXPECT_EQ(path + ".bad-2", moved);
  EXPECT_EQ("one", read_all(path + ".bad"));
  EXPECT_EQ("two", read_all(path + ".bad-2"));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(plat::move_aside(path, &moved, &error)) << "nothing there to move";
  EXPECT_TRUE(plat::remove_file(path, &error)) << "gone already counts as removed";
}

TEST(QuitSignals, ATerminationIsNotedNotFatal) {
  EXPECT_EQ(0, plat::quit_signal());
  plat::watch_quit_signals();
  std::raise(SIGTERM);
  EXPECT_EQ(SIGTERM, plat::quit_signal());
  std::raise(SIGHUP);
  EXPECT_EQ(SIGHUP, plat::quit_signal());
}

}  // namespace
