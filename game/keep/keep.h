// Keeping a battle: the battle left unfinished is kept between runs and
// offered again at the next start; at the end picture another battle is
// offered; a run's input can be recorded and replayed, in a window or
// without one, to the same final state.
#pragma once
#include <cstdio>
#include <string>

// ---- The start of a run in play.

// Looks at the kept battle. One that cannot be resumed (truncated,
// corrupted, from another version, not ours) is named in one line on `err`
// and moved aside, never deleted. True when there is something to ask the
// player about: a battle to resume, or the one just set aside.
bool Look_For_Kept_Battle(std::FILE* err);

enum class BattleChoice { kUndecided, kResume, kNew, kLeave };
// One frame of the question at the start ("Resume the battle: turn N" or a
// new battle; Up, Down and Enter, or the mouse; Escape to leave), drawn,
// flipped and paced. kUndecided until the player answers.
BattleChoice Start_Page_Frame();

// Puts the game at the battle chosen (the kept one, or a new one) and keeps
// it from now on: at the start of every player turn and at the end of the
// run, or forgets it once it has ended. A state directory that cannot be
// written is one warning on `err`, and the game plays on.
void Begin_Kept_Battle(BattleChoice choice, std::FILE* err);

// ---- Recording and replaying.

// Records the run's input into `path` from the battle as it stands, writing
// it at every turn's start and at the end. False with one line on `err`
// when the file cannot be written.
bool Record_Into(const std::string& path, bool aids_on, std::FILE* err);

// Reads a recording to replay. False with one line on `err` when the file is
// not one (its magic, version, size or checksum, or what it holds).
bool Load_Replay_File(const std::string& path, std::FILE* err);
// Puts the game at the recording's start and feeds every frame the input
// and the clock it had. `unseen`: no window to watch, as fast as it goes;
// otherwise at the recorded pace, F for faster, Escape to stop.
void Begin_Replay(bool unseen);
// Whether the battle aids were on when the recording began.
bool Replay_Aids_On();

// ---- Every frame.

// The shell's step before each frame: a recording opens the frame's entry, a
// replay gives the frame its clock and input. False when a replay has played
// its last frame or the player stopped it.
bool Keep_Next_Frame();

// The frame's step, before the flip: keeps the battle at each turn's start,
// forgets it once it has ended, offers another battle on the end picture (N)
// and shows a replay's banner. True when a new battle began in this frame.
bool Keep_Frame();

// ---- The end of the run.

// Keeps the battle as it stands, or forgets an ended one, and writes the
// recording. After a replay with `check`: prints the state it ended in on
// `out`, and returns whether it is the state the recording ended in (one
// line on `err` when not). True otherwise.
bool Close_Kept_Battle(bool check, std::FILE* out, std::FILE* err);

// Everything back to the start of a program that keeps nothing (tests).
void Reset_Keep();
