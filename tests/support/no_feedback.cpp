// The game without its feedback layer: every call of the layer does nothing.
// Linked in place of game/feedback/ to give the frames the game draws alone.
#include "game/feedback/feedback.h"

void Feedback_Frame(const GameView&) {}
void Feedback_Toggle_Help() {}
bool Feedback_Enabled() { return false; }
void Feedback_Set_Enabled(bool) {}
void Feedback_Reset() {}
void Feedback_Set_Playback_Pace(int) {}
bool Feedback_Playback_Running() { return false; }
bool Feedback_Help_Shown() { return false; }
