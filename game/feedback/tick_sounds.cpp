#include "game/feedback/tick_sounds.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio.h"
#include "sound/dsound.h"

namespace feedback {
namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr int kFlags = plat::DSBCAPS_CTRLVOLUME;

// A tick: two damped, inharmonic modes, as of a small hard thing tapped. Its
// peak stays 36 dB under full scale: the loudest effect on the music's
// loudest bar leaves 0.15 dB under the output's -1 dBTP ceiling, and a tick
// landing on both exactly must still fit in it.
struct TickShape {
  double hz, decay, seconds;
};
constexpr TickShape kShapes[] = {
    {2400, 0.0025, 0.015},  // the map cursor
    {3000, 0.0022, 0.014},  // the order menu's highlight, a little higher and shorter
    {1500, 0.0045, 0.03},   // a choice, lower and fuller
};
constexpr double kPeak = 0.015;

std::vector<int16_t> make(const TickShape& shape) {
  const auto n = static_cast<size_t>(shape.seconds * kRate);
  std::vector<double> s(n);
  double peak = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double attack = std::fmin(1.0, t / 0.0003);
    s[i] = attack *
           (std::sin(2 * kPi * shape.hz * t) * std::exp(-t / shape.decay) +
            0.6 * std::sin(2 * kPi * shape.hz * 1.51 * t) * std::exp(-t / (0.6 * shape.decay)));
    peak = std::fmax(peak, std::fabs(s[i]));
  }
  std::vector<int16_t> out(n);
  for (size_t i = 0; i < n; ++i)
    out[i] = static_cast<int16_t>(std::lround(s[i] / peak * kPeak * 32767));
  return out;
}

struct Made {
  int id = -1;
  plat::SoundBuffer* buffer = nullptr;  // the slot's buffer when made: not owned
};
Made made[3];

// The slot still holds the tick made: the sound module may have been
// started afresh since, freeing every slot.
bool still_there(const Made& m) {
  return m.id >= 0 && m.id < MAX_SOUNDS && m.buffer && sound_fx[m.id].sound_buffer == m.buffer;
}

}  // namespace

void Play_Tick(Tick tick, int level) {
  Made& m = made[static_cast<int>(tick)];
  if (!still_there(m)) {
    const std::vector<int16_t> samples = make(kShapes[static_cast<int>(tick)]);
    m.id = DSound_Load_PCM16(samples.data(), static_cast<int>(samples.size()), 1, kRate, kFlags);
    m.buffer = m.id >= 0 ? sound_fx[m.id].sound_buffer : nullptr;
    if (m.id < 0) return;
  }
  plat::buffer_set_volume(m.buffer, level);
  DSound_Play(m.id, 0, 0, 0, 0);
}

void Forget_Ticks() {
  for (Made& m : made) m = Made{};
}

}  // namespace feedback
