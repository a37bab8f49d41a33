#include "tools/music_mix.h"

#include <algorithm>
#include <cmath>

#include "platform/midi_file.h"
#include "platform/music.h"
#include "tools/biquad.h"
#include "tools/compose.h"

namespace {

constexpr int kRate = 44100;
constexpr double kTail = 5.0;  // seconds rendered past the end for the reverb and releases

bool render(MusicPart part, Pcm* out) {
  const std::vector<uint8_t> midi = compose_music(part);
  plat::MidiSequence sequence;
  if (!plat::parse_midi(midi.data(), midi.size(), &sequence)) return false;
  out->rate = kRate;
  out->channels = 2;
  return plat::render_midi_to_pcm(sequence, kRate, kMusicSeconds + kTail, &out->samples);
}

void filter(Pcm* pcm, const Biquad& f) {
  f.run(&pcm->samples, 0, 2);
  f.run(&pcm->samples, 1, 2);
}

double key_hz(int key) { return 440 * std::pow(2.0, (key - 69) / 12.0); }

// Each section's accompaniment gives up a few decibels across the band of
// the tune's fundamentals there; neighbouring sections cross over in 0.1 s.
void make_room_for_the_tune(Pcm* pcm) {
  constexpr double kCut = -5.0, kCrossing = 0.05;
  const Pcm dry = *pcm;
  std::vector<float> weights(pcm_frames(*pcm), 0.0f);
  std::fill(pcm->samples.begin(), pcm->samples.end(), 0.0f);
  const std::vector<MusicSection> sections = music_sections();
  for (size_t k = 0; k < sections.size(); ++k) {
    const MusicSection& s = sections[k];
    const double low = key_hz(s.lowest_key), high = key_hz(s.highest_key);
    const double centre = std::sqrt(low * high);
    // An octave and a third wide band gets a Q of about one.
    const double q = std::max(0.5, centre / (1.2 * high - low / 1.2));
    Pcm cut = dry;
    filter(&cut, Biquad::make(Biquad::kPeak, centre, q, kRate, kCut));
    // The first section reaches back to the start, the last on to the end.
    const double from = k == 0 ? -1.0 : s.start, to = k + 1 == sections.size() ? 1e9 : s.end;
    for (size_t i = 0; i < weights.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double w = std::clamp(
          std::min(t - from + kCrossing, to + kCrossing - t) / (2 * kCrossing), 0.0, 1.0);
      if (w <= 0) continue;
      weights[i] += static_cast<float>(w);
      for (size_t c = 0; c < 2; ++c)
        pcm->samples[2 * i + c] += static_cast<float>(w) * cut.samples[2 * i + c];
    }
  }
  for (size_t i = 0; i < weights.size(); ++i)
    for (size_t c = 0; c < 2; ++c) pcm->samples[2 * i + c] /= weights[i];
}

void wrap_tail(Pcm* pcm) {
  const auto loop = static_cast<size_t>(kMusicSeconds * kRate) * 2;
  for (size_t i = loop; i < pcm->samples.size(); ++i) pcm->samples[i - loop] += pcm->samples[i];
  pcm->samples.resize(loop);
}

}  // namespace

bool render_music_parts(MusicParts* parts) {
  if (!render(MusicPart::kLead, &parts->lead) ||
      !render(MusicPart::kAccompaniment, &parts->accompaniment))
    return false;
  // The tune: nothing under its lowest notes, and presence where the ear
  // picks out a line from a crowd.
  filter(&parts->lead, Biquad::make(Biquad::kHighPass, 90, 0.7, kRate));
  filter(&parts->lead, Biquad::make(Biquad::kPeak, 3000, 1.0, kRate, 2.0));
  // The accompaniment: less of the low-mid build-up that muddies the whole.
  filter(&parts->accompaniment, Biquad::make(Biquad::kPeak, 300, 0.9, kRate, -2.0));
  make_room_for_the_tune(&parts->accompaniment);
  wrap_tail(&parts->lead);
  wrap_tail(&parts->accompaniment);
  return true;
}

Pcm mix_music(const MusicParts& parts) {
  Pcm sum = parts.accompaniment;
  for (size_t i = 0; i < sum.samples.size(); ++i) sum.samples[i] += parts.lead.samples[i];
  return sum;
}
