// Replaying a recording: the battle put where the recording began, and every
// frame given the clock and the reads of the keys, the pointer and the
// calendar that it had, so it goes through the same states to the same end.
#pragma once
#include <cstdio>
#include <string>

namespace keep {

// False with what is wrong in *why.
bool Load_Replay(const std::string& path, std::string* why);
bool Replay_Loaded();
bool Replaying();
// Replaying in a window, where the player watches it.
bool Replay_Shown();
bool Replay_Aids_Were_On();
// The battle at the recording's start; from now on the frames read the
// recording. `unseen`: as fast as it goes; else at the recorded pace.
void Start_Replay(bool unseen);
// A frame begins: false once every recorded frame has been played.
bool Replay_Frame_Starts();
// 1, 2, 4 or 8 times the recorded pace; F steps it up in a window.
int Replay_Speed();
// Stops feeding the frames; the sources are as before Start_Replay. True
// when every recorded frame was played and read exactly what it had;
// otherwise false with what went another way in *why.
bool Finish_Replay(std::string* why);
// The state the recording ended in.
const std::string& Replay_End_State();

}  // namespace keep
