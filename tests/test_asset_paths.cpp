// Where the game looks for its files, with the current directory and the
// executable's directory scripted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/asset_paths.h"
#include "platform/program_dirs.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct Dirs {
  static inline std::string cwd, exe;
  static std::string current() { return cwd; }
  static std::string executable() { return exe; }
};

class AssetPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    static const plat::ProgramDirsSource source{Dirs::current, Dirs::executable};
    plat::set_program_dirs_source(&source);
  }
  void TearDown() override { plat::set_program_dirs_source(nullptr); }

  // A directory under the scratch one, made with the files named.
  std::string make_dir(const std::string& name, const std::vector<std::string>& files = {}) {
    const std::string dir = temp_.path + "/" + name;
    fs::create_directories(dir);
    for (const std::string& f : files) std::ofstream(dir + "/" + f) << "x";
    return dir;
  }

  TempDir temp_;
};

TEST_F(AssetPaths, CurrentThenExecutableThenInstalledData) {
  const struct {
    std::string cwd, exe;
    std::vector<std::string> dirs;
  } cases[] = {
      {"/home/ann",
       "/opt/thalryn/bin",
       {"/home/ann", "/opt/thalryn/bin", "/opt/thalryn/share/thalryn"}},
      // Started from the installed binary's own directory: each place once.
      {"/usr/bin", "/usr/bin", {"/usr/bin", "/usr/share/thalryn"}},
      {"/usr/share/thalryn", "/usr/bin/", {"/usr/share/thalryn", "/usr/bin"}},
      // A build directory: the data lies beside the executable.
      {"/", "/src/build", {"/", "/src/build", "/src/share/thalryn"}},
      // Nothing known about the executable: the current directory alone.
      {"/home/ann", "", {"/home/ann"}},
      {"", "", {"."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("cwd " + c.cwd + ", executable in " + c.exe);
    Dirs::cwd = c.cwd;
    Dirs::exe = c.exe;
    EXPECT_EQ(Asset_Directories(), c.dirs);
  }
}

// The real source: the test runs in the build directory, where the test
// executables lie one level down.
TEST_F(AssetPaths, TheRealSourceFindsTheBuildDirectory) {
  plat::set_program_dirs_source(nullptr);
  const std::string cwd = fs::current_path().string();
  const std::vector<std::string> dirs = Asset_Directories();
  ASSERT_EQ(dirs.size(), 3u);
  EXPECT_EQ(dirs[0], cwd);
  EXPECT_EQ(dirs[1], cwd + "/tests");
  EXPECT_EQ(dirs[2], cwd + "/share/thalryn");
}

TEST_F(AssetPaths, AFileIsTakenFromTheFirstPlaceThatHoldsIt) {
  const std::string here = make_dir("here", {"A.BMP"});
  const std::string prefix = temp_.path + "/prefix";
  make_dir("prefix/bin");
  const std::string data = make_dir("prefix/share/thalryn", {"A.BMP", "B.wav"});
  Dirs::cwd = here;
  Dirs::exe = prefix + "/bin";

  EXPECT_EQ(Asset_Path("A.BMP"), here + "/A.BMP");
  EXPECT_EQ(Asset_Path("B.wav"), data + "/B.wav");
  // Found nowhere: the bare name, for the loader to fail on as before.
  EXPECT_EQ(Asset_Path("C.BMP"), "C.BMP");
  EXPECT_EQ(Find_Asset("C.BMP", Asset_Directories()), "");
}

}  // namespace
