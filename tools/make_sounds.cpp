// Writes the game's six sound files and the MIDI module's test file into the
// directory given as the first argument.
#include <cstdio>
#include <string>

#include "platform/midi_file.h"
#include "platform/music.h"
#include "tools/compose.h"
#include "tools/effects.h"
#include "tools/loudness.h"
#include "tools/pcm.h"

namespace {

constexpr int kRate = 44100;
// Levels as the player hears them: effects and jingles stand 6 LU over the
// music, and nothing comes near full scale.
constexpr double kMusicLufs = -20.0;
constexpr double kEffectLufs = -14.0;
constexpr float kCeiling = 0.89f;  // -1 dBFS
// Left and right alike enough that a single speaker loses little.
constexpr double kCorrelation = 0.5;

// Renders a composed piece through the soundfont synthesizer.
bool render(const std::vector<uint8_t>& midi, double tail, Pcm* out) {
  plat::MidiSequence sequence;
  if (!plat::parse_midi(midi.data(), midi.size(), &sequence)) return false;
  out->rate = kRate;
  out->channels = 2;
  return plat::render_midi_to_pcm(sequence, kRate, sequence.length_seconds + tail, &out->samples);
}

// The music loops: whatever rings past the last beat (reverb, releases) is laid
// over the beginning, where the next pass would have it, so the seam has
// neither click nor gap.
bool make_music(Pcm* out) {
  constexpr double kTail = 5.0;
  if (!render(compose_music(), kTail, out)) return false;
  const auto loop = static_cast<size_t>(kMusicSeconds * out->rate) * 2;
  for (size_t i = loop; i < out->samples.size(); ++i) out->samples[i - loop] += out->samples[i];
  out->samples.resize(loop);
  return true;
}

bool make_jingle(const std::vector<uint8_t>& midi, double tail, Pcm* out) {
  if (!render(midi, tail, out)) return false;
  pcm_normalize(out, 0.5f);
  pcm_trim_tail(out, 0.0005f, 0.15);
  return true;
}

bool save(const std::string& dir, const char* name, Pcm pcm, double lufs) {
  pcm_narrow_to(&pcm, kCorrelation);
  if (!pcm_set_loudness(&pcm, lufs, kCeiling)) {
    std::fprintf(stderr, "make_sounds: %s cannot reach %.0f LUFS below %.2f\n", name, lufs,
                 kCeiling);
    return false;
  }
  if (write_wav(dir + "/" + name, pcm)) return true;
  std::fprintf(stderr, "make_sounds: cannot write %s/%s\n", dir.c_str(), name);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ".";
  if (!plat::soundfont_path()) {
    std::fprintf(stderr,
                 "make_sounds: no General MIDI soundfont under /usr/share/sounds/sf2 "
                 "(install fluid-soundfont-gm)\n");
    return 1;
  }
  Pcm music, fanfare, lament, acknowledge;
  if (!make_music(&music) || !make_jingle(compose_fanfare(), 2.0, &fanfare) ||
      !make_jingle(compose_lament(), 2.5, &lament) ||
      !make_jingle(compose_acknowledge(), 1.0, &acknowledge)) {
    std::fprintf(stderr, "make_sounds: the synthesizer failed to render\n");
    return 1;
  }
  bool ok = save(dir, "Combat_Skirmish.wav", make_skirmish(), kEffectLufs);
  ok = save(dir, "Combat_BattleWon.wav", fanfare, kEffectLufs) && ok;
  ok = save(dir, "Combat_BattleLost.wav", lament, kEffectLufs) && ok;
  ok = save(dir, "Unit_ArmyMove.wav", make_march(), kEffectLufs) && ok;
  ok = save(dir, "Unit_ArmySelected.wav", acknowledge, kEffectLufs) && ok;
  ok = save(dir, "CROSS_OR_CROWN.wav", music, kMusicLufs) && ok;
  if (!write_bytes(dir + "/Test_Phrase.mid", compose_test_phrase())) {
    std::fprintf(stderr, "make_sounds: cannot write %s/Test_Phrase.mid\n", dir.c_str());
    ok = false;
  }
  return ok ? 0 : 1;
}
