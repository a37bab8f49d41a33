// The battle a run opens with and how it ends: a replay's recorded start, or
// in play the kept battle or a new one, asking the player when there is a
// kept one to offer, and recorded when the command line asks.
#pragma once

// Opens the run's battle once the game has started. False when the run ends
// before it, with the exit status in *status: the player left at the
// question (0), or the recording cannot be written (1).
bool Open_Run_Battle(int* status);
