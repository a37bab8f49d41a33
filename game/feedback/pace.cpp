#include "game/feedback/pace.h"

#include "game/feedback/feedback.h"

namespace feedback {
namespace {

constexpr int kSlowest = 50, kFastest = 200;
int pace = 100;

}  // namespace

int Playback_Pace() { return pace; }

int At_Pace(int nominal_ms) { return nominal_ms * 100 / pace; }

}  // namespace feedback

void Feedback_Set_Playback_Pace(int percent) {
  feedback::pace = percent < feedback::kSlowest   ? feedback::kSlowest
                   : percent > feedback::kFastest ? feedback::kFastest
                                                  : percent;
}
