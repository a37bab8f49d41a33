// Arbitrary bytes as the game's own files: whole, as a kept battle and as a
// recording are read (magic, versions, size, checksum and all); and wrapped
// with a right checksum, so the fuzzer reaches what they hold, as the
// payloads of both. A battle that reads whole is put into the game and told
// as text. CTest runs it under a memory limit, so a count that sizes
// anything by what the file merely declares fails at once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/keep/battle_still.h"
#include "game/keep/final_state.h"
#include "game/keep/keep_file.h"
#include "game/keep/recording_file.h"

namespace {

void read_battle(const uint8_t* data, size_t size) {
  keep::BattleStill still;
  std::string why;
  if (!keep::Read_Battle_Still(data, size, &still, &why)) return;
  keep::Restore_Battle_Still(still);
  keep::Battle_State_Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> payload;
  std::string why;
  if (keep::Unwrap_Payload(keep::FileKind::kBattle, data, size, &payload, &why))
    read_battle(payload.data(), payload.size());
  keep::RecordingFile recording;
  keep::Read_Recording_File(data, size, &recording, &why);

  read_battle(data, size);
  const std::vector<uint8_t> wrapped =
      keep::Wrap_Payload(keep::FileKind::kRecording, std::vector<uint8_t>(data, data + size));
  if (keep::Read_Recording_File(wrapped.data(), wrapped.size(), &recording, &why))
    keep::Restore_Battle_Still(recording.start);
  return 0;
}
