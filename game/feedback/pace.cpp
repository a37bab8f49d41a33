#include "game/feedback/feedback.h"

// The playback keeps its own pace for now; the setting reaches it here.
void Feedback_Set_Playback_Pace(int) {}
