// The question at the start of a run with a kept battle: resume it or start
// a new one. Also what the player is told when the kept file was no battle
// to resume.
#pragma once

// Back to no answer and the first row chosen (tests, a new run).
void Reset_Start_Page();
