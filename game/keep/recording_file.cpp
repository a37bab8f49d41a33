/*
 * Lays a RecordingFile out as a payload and reads it back in the same order: the starting battle's
 * bytes behind a varint length, the start time, the aids flag, the end state text and the input
 * log. The payload is wrapped by Wrap_Payload and unwrapped by Unwrap_Payload before anything in
 * it is read.
 */
#include "game/keep/recording_file.h"

#include "game/keep/keep_file.h"

namespace keep {
namespace {

// The end state is a dozen short lines.
constexpr size_t kMaxEndState = 4096;

}  // namespace

std::vector<uint8_t> Recording_File_Bytes(const RecordingFile& recording) {
  ByteWriter w;
  const std::vector<uint8_t> start = Battle_Still_Bytes(recording.start);
  w.varint(start.size());
  w.raw(start.data(), start.size());
  w.u64(static_cast<uint64_t>(recording.started_at));
  w.u8(recording.aids_on);
  w.text(recording.end_state);
  Write_Input_Log(w, recording.log);
  return Wrap_Payload(FileKind::kRecording, w.bytes);
}

bool Read_Recording_File(const uint8_t* data, size_t size, RecordingFile* out, std::string* why) {
  std::vector<uint8_t> payload;
  if (!Unwrap_Payload(FileKind::kRecording, data, size, &payload, why)) return false;
  ByteReader r(payload.data(), payload.size());
  const uint64_t start_size = r.varint();
  // The length is checked against what is left, so the battle reader gets exactly its slice and
  // never reads past the payload.
  if (!r.ok || start_size > r.left()) {
    if (why) *why = "it is damaged: its starting battle is cut short";
    return false;
  }
  if (!Read_Battle_Still(r.at, static_cast<size_t>(start_size), &out->start, why)) {
    if (why) *why = "it is damaged: its starting battle: " + *why;
    return false;
  }
  r.at += start_size;
  out->started_at = static_cast<int64_t>(r.u64());
  out->aids_on = r.flag();
  out->end_state = r.text(kMaxEndState);
  std::string fault;
  // The three reads after the battle are checked once here; a fault in the input log is named by
  // Read_Input_Log itself.
  if (!r.ok)
    fault = "it is truncated";
  else if (!Read_Input_Log(r, &out->log, &fault))
    ;
  else if (r.left() != 0)
    fault = "it has bytes past its end";
  if (fault.empty()) return true;
  if (why) *why = "it is damaged: " + fault;
  return false;
}

}  // namespace keep
