/*
 * Keeps one battle file under the state directory: reading goes through the byte reader,
 * Unwrap_Payload and Read_Battle_Still in turn, and writing wraps the still's bytes and replaces
 * the file. Each call derives the path anew.
 */
#include "game/keep/saved_battle.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "game/keep/keep_file.h"
#include "platform/file_bytes.h"
#include "platform/file_store.h"
#include "platform/user_dirs.h"

namespace keep {

std::string Saved_Battle_Path() {
  const std::string dir = plat::state_dir();
  return dir.empty() ? "" : dir + "/thalryn/battle";
}

SavedBattle Look_At_Saved_Battle() {
  SavedBattle saved;
  const std::string path = Saved_Battle_Path();
  // No state directory means no file could exist there, so this reports nothing rather than a bad
  // file.
  if (path.empty()) return saved;
  std::vector<uint8_t> bytes, payload;
  int error = 0;
  if (!plat::read_file_bytes(path.c_str(), kMaxFileBytes, &bytes, &error)) {
    // A missing file is the normal no-battle case and stays kNone; any other read failure is kBad.
    if (error == ENOENT) return saved;
    saved.look = SavedBattle::kBad;
    saved.why = error == EFBIG ? "it is larger than any saved battle" : std::strerror(error);
    return saved;
  }
  // Set before the two checks so that either failure leaves kBad with its reason already in why.
  saved.look = SavedBattle::kBad;
  if (!Unwrap_Payload(FileKind::kBattle, bytes.data(), bytes.size(), &payload, &saved.why))
    return saved;
  if (!Read_Battle_Still(payload.data(), payload.size(), &saved.still, &saved.why)) {
    saved.why = "it is damaged: " + saved.why;
    return saved;
  }
  saved.look = SavedBattle::kReady;
  return saved;
}

bool Write_Saved_Battle(const BattleStill& still, std::string* error) {
  const std::string path = Saved_Battle_Path();
  if (path.empty()) {
    *error = "no state directory ($XDG_STATE_HOME or $HOME) is set";
    return false;
  }
  const std::vector<uint8_t> file = Wrap_Payload(FileKind::kBattle, Battle_Still_Bytes(still));
  return plat::replace_file(path, file.data(), file.size(), error);
}

bool Remove_Saved_Battle(std::string* error) {
  const std::string path = Saved_Battle_Path();
  // With no path there is nothing to remove, which counts as success.
  return path.empty() || plat::remove_file(path, error);
}

bool Move_Saved_Battle_Aside(std::string* moved_to, std::string* error) {
  return plat::move_aside(Saved_Battle_Path(), moved_to, error);
}

}  // namespace keep
