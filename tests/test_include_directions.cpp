// The tree's architecture, read from its #include lines: every room of the
// tree and the rooms it may reach, lower rooms never reaching up. The table
// below is the one place that says who may include whom; the tests fail on
// any include that runs against it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Room {
  const char* path;                  // a folder, or one file that stands apart from its folder
  std::vector<const char*> reaches;  // what its files may include, besides the standard library
};

// Most specific first: a file belongs to the first room whose path it lies in.
// The aids (game/feedback) read the game only through its view; the input
// beyond the specified keys (game/pointer) and the aids are entered from the
// frame alone; keeping battles (game/keep) and the settings (game/settings)
// are entered from the frame and the shell, and share only the pages they
// draw (game/pages); nothing below the shell knows it.
const Room kRooms[] = {
    {"platform", {"platform"}},
    {"engine", {"engine", "platform"}},
    {"sound", {"sound", "platform"}},
    {"game/feedback",
     {"game/feedback", "game/view.h", "game/game_types.h", "engine", "sound", "platform"}},
    {"game/pointer", {"game/pointer", "game", "engine", "sound", "platform"}},
    {"game/pages", {"game/pages", "game", "engine", "sound", "platform"}},
    {"game/keep", {"game/keep", "game/pages", "game", "engine", "sound", "platform"}},
    {"game/settings", {"game/settings", "game/pages", "game", "engine", "sound", "platform"}},
    {"game/frame.cpp",
     {"game", "game/feedback", "game/pointer", "game/keep", "game/settings", "engine", "sound",
      "platform"}},
    {"game", {"game", "engine", "sound", "platform"}},
    {"shell", {"shell", "game", "game/keep", "game/settings", "engine", "sound", "platform"}},
    {"tools", {"tools", "engine", "platform"}},
};

// The source tree the test was built from.
const fs::path kSource = THALRYN_SOURCE_DIR;

bool lies_in(const std::string& file, const std::string& room) {
  return file == room || file.rfind(room + "/", 0) == 0;
}

const Room* room_of(const std::string& file) {
  for (const Room& room : kRooms)
    if (lies_in(file, room.path)) return &room;
  return nullptr;
}

// The room a file reached by an include belongs to, for the rules: its own
// path when a rule names the file itself, else its folder's room.
bool may_reach(const Room& room, const std::string& included) {
  const Room* target = room_of(included);
  for (const char* allowed : room.reaches) {
    if (included == allowed) return true;
    if (target && std::string(target->path) == allowed) return true;
  }
  return false;
}

// Our own includes of a file ("a/b.h"), in order.
std::vector<std::string> includes_of(const fs::path& file) {
  static const std::regex include_line(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<std::string> found;
  std::ifstream in(file);
  std::string line;
  std::smatch m;
  while (std::getline(in, line))
    if (std::regex_search(line, m, include_line)) found.push_back(m[1]);
  return found;
}

// Every source and header of the rooms, as paths from the tree's top.
std::vector<std::string> sources() {
  std::vector<std::string> files;
  for (const char* top : {"platform", "engine", "sound", "game", "shell", "tools"})
    for (const auto& entry : fs::recursive_directory_iterator(kSource / top)) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".cpp" || ext == ".h")
        files.push_back(fs::relative(entry.path(), kSource).string());
    }
  return files;
}

TEST(IncludeDirections, EveryIncludeRunsDownTheArchitecture) {
  const std::vector<std::string> files = sources();
  ASSERT_GT(files.size(), 100u) << "the tree was not found at " << kSource;
  for (const std::string& file : files) {
    const Room* room = room_of(file);
    ASSERT_NE(room, nullptr) << file << " lies in no room of the architecture";
    for (const std::string& included : includes_of(kSource / file)) {
      // A platform file's SDL or synthesizer header is the outside world.
      if (!fs::exists(kSource / included)) continue;
      EXPECT_TRUE(may_reach(*room, included)) << file << " includes " << included;
    }
  }
}

// The rule at work on a few includes that must be refused.
TEST(IncludeDirections, TheTableRefusesUpwardIncludes) {
  const struct {
    const char* file;
    const char* included;
  } upward[] = {
      {"engine/ddraw.cpp", "shell/winmain.h"},
      {"engine/bob.cpp", "sound/dsound.h"},
      {"sound/dsound.cpp", "engine/ddraw.h"},
      {"platform/display.cpp", "engine/ddraw.h"},
      {"game/orders.cpp", "shell/winmain.h"},
      {"game/enemy_phase.cpp", "game/feedback/look.h"},
      {"game/view.cpp", "game/pointer/pointer.h"},
      {"game/feedback/poses.cpp", "game/units.h"},
      {"game/feedback/forecast.cpp", "game/battle_state.h"},
      {"game/orders.cpp", "game/keep/keep.h"},
      {"game/keep/keep_frame.cpp", "game/feedback/feedback.h"},
      {"game/settings/settings_page.cpp", "game/pointer/pointer.h"},
      {"game/keep/keep_run.cpp", "game/settings/settings.h"},
      {"game/pages/page.cpp", "game/keep/kept.h"},
  };
  for (const auto& u : upward) EXPECT_FALSE(may_reach(*room_of(u.file), u.included)) << u.file;
}

// What the aids can see of the game is only the view and its plain types:
// no header they reach declares a game global they could write.
TEST(IncludeDirections, TheAidsSeeNoWritableGameState) {
  std::set<std::string> seen;
  std::vector<std::string> queue;
  for (const std::string& file : sources())
    if (lies_in(file, "game/feedback")) queue.push_back(file);
  while (!queue.empty()) {
    const std::string file = queue.back();
    queue.pop_back();
    if (!seen.insert(file).second) continue;
    for (const std::string& included : includes_of(kSource / file))
      if (lies_in(included, "game") && fs::exists(kSource / included)) queue.push_back(included);
  }
  static const std::regex writable_global(R"(^\s*extern\s+(?!const\b)(?!"C"))");
  for (const std::string& file : seen) {
    if (lies_in(file, "game/feedback")) continue;
    std::ifstream in(kSource / file);
    std::string line;
    while (std::getline(in, line))
      EXPECT_FALSE(std::regex_search(line, writable_global)) << file << ": " << line;
  }
  EXPECT_TRUE(seen.count("game/view.h")) << "the aids no longer read the view";
}

}  // namespace
