// Writes the game's six sound files and the MIDI module's test file into the
// directory given as the first argument.
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/midi_file.h"
#include "platform/music.h"
#include "tools/compose.h"
#include "tools/effects.h"
#include "tools/loudness.h"
#include "tools/music_mix.h"
#include "tools/pcm.h"

namespace {

constexpr int kRate = 44100;

double from_db(double db) { return std::pow(10.0, db / 20); }
double to_db(double gain) { return 20 * std::log10(gain); }

// Levels as the player hears them: effects and jingles stand 6 LU over the
// music. Every file stays 3 dB under the level it would take alone (effects
// at -14 LUFS, the music at -20), so the mixer has room for an effect over
// the music: the peaks of any effect and of the music together stay under
// -1 dBTP. The effects' peaks may reach 12.5 dB over their loudness, the
// music's take what is left, less a tenth of a decibel for the meters'
// different oversampling.
constexpr double kHeadroom = 3.0;  // dB
constexpr double kMusicLufs = -20.0 - kHeadroom;
constexpr double kEffectLufs = -14.0 - kHeadroom;
constexpr double kEffectCeiling = kEffectLufs + 12.5;  // dBTP
const double kMusicCeiling = to_db(from_db(-1.1) - from_db(kEffectCeiling));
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

bool make_music(Pcm* out) {
  MusicParts parts;
  if (!render_music_parts(&parts)) return false;
  *out = mix_music(parts);
  return true;
}

bool make_jingle(const std::vector<uint8_t>& midi, double tail, Pcm* out) {
  if (!render(midi, tail, out)) return false;
  pcm_normalize(out, 0.5f);
  pcm_trim_tail(out, 0.0005f, 0.15);
  return true;
}

bool save(const std::string& dir, const char* name, Pcm pcm, double lufs, double ceiling) {
  pcm_narrow_to(&pcm, kCorrelation);
  if (!pcm_set_loudness(&pcm, lufs, ceiling)) {
    std::fprintf(stderr, "make_sounds: %s cannot reach %.1f LUFS under %.1f dBTP\n", name, lufs,
                 ceiling);
    return false;
  }
  if (write_wav(dir + "/" + name, pcm)) return true;
  std::fprintf(stderr, "make_sounds: cannot write %s/%s\n", dir.c_str(), name);
  return false;
}

bool save_effect(const std::string& dir, const char* name, Pcm pcm) {
  return save(dir, name, std::move(pcm), kEffectLufs, kEffectCeiling);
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
  bool ok = save_effect(dir, "Combat_Skirmish.wav", make_skirmish());
  ok = save_effect(dir, "Combat_BattleWon.wav", fanfare) && ok;
  ok = save_effect(dir, "Combat_BattleLost.wav", lament) && ok;
  ok = save_effect(dir, "Unit_ArmyMove.wav", make_march()) && ok;
  ok = save_effect(dir, "Unit_ArmySelected.wav", acknowledge) && ok;
  ok = save(dir, "CROSS_OR_CROWN.wav", music, kMusicLufs, kMusicCeiling) && ok;
  if (!write_bytes(dir + "/Test_Phrase.mid", compose_test_phrase())) {
    std::fprintf(stderr, "make_sounds: cannot write %s/Test_Phrase.mid\n", dir.c_str());
    ok = false;
  }
  return ok ? 0 : 1;
}
