// A recording's payload: the battle it starts from, when it was made and
// whether the aids were on, the state it ended in, and its input log.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/keep/battle_still.h"
#include "game/keep/input_log.h"

namespace keep {

struct RecordingFile {
  BattleStill start{};
  int64_t started_at = 0;  // calendar seconds when the recording began
  bool aids_on = true;
  std::string end_state;  // Battle_State_Text() after the last frame
  InputLog log;
};

// The whole file, wrapped and checked as the room's files are.
std::vector<uint8_t> Recording_File_Bytes(const RecordingFile& recording);
// False with what is wrong in *why.
bool Read_Recording_File(const uint8_t* data, size_t size, RecordingFile* out, std::string* why);

}  // namespace keep
