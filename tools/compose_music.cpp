// The battle music: six sections over 40 bars of D minor at 100 beats a
// minute. Every section has its own bass figure and drum pattern; the last
// two bars thin out to the opening's texture and end on the dominant, so the
// end of the loop leads back into its start.
#include <algorithm>
#include <string>

#include "tools/compose.h"
#include "tools/score.h"

namespace {

// MIDI channels 0 to 15; kTromboneCh jumps to 10 so none lands on the drum channel, and the names
// after it run 11 to 15, so all sixteen are taken.
enum Channel {
  kStringsCh,
  kHornCh,
  kTrumpetCh,
  kCelloCh,
  kBassCh,
  kTimpaniCh,
  kClarinetCh,
  kChoirCh,
  kPizzicatoCh,
  kTromboneCh = 10,  // 9 is the drums'
  kTaikoCh,
  kTremoloCh,
  // The tune's own channels, apart from the harmony's, so that it can be
  // rendered and balanced on its own.
  kLeadHornCh,
  kLeadTrumpetCh,
  kLeadClarinetCh,
};

// Each section names one of each; bass_bar and drum_bar switch on them, and kBuild also turns on
// harmony_bar's pizzicato and tremolo.
enum class Bass { kOstinato, kMarch, kDrive, kPedal, kGallop };
enum class Drums { kPulse, kMarch, kBattle, kBuild, kOnslaught, kRegroup };

// chords must hold exactly `bars` names separated by single spaces, since compose_music reads one
// per bar; a velocity of 0 leaves that layer out of the whole section.
struct Section {
  int bars;
  const char* chords;  // one per bar; "Gm|A" splits a bar into halves
  Bass bass;
  Drums drums;
  int strings, horns, choir, brass;  // velocities of the chords and stabs, 0 for none
};

// Played end to end in this order: 8 + 8 + 8 + 8 + 6 + 2 = 40 bars, 160 beats. The stratagem gives
// no chord velocities, so its harmony is only the kBuild pizzicato and tremolo.
const Section kSections[] = {
    {8, "Dm Dm Bb Bb Gm Gm A A", Bass::kOstinato, Drums::kPulse, 84, 0, 0, 0},  // muster
    {8, "Dm C Bb A Dm F Gm|A Dm", Bass::kMarch, Drums::kMarch, 72, 0, 0, 0},    // advance
    {8, "Bb C Dm Dm Bb C A A", Bass::kDrive, Drums::kBattle, 72, 38, 50, 84},   // clash
    {8, "Gm Gm Eb Eb D Gm A A", Bass::kPedal, Drums::kBuild, 0, 0, 0, 0},       // stratagem
    {6, "Dm Bb F C Dm|Bb A", Bass::kGallop, Drums::kOnslaught, 80, 0, 66, 88},  // onslaught
    {2, "Dm A", Bass::kOstinato, Drums::kRegroup, 70, 0, 0, 0},                 // regroup
};

// bar is the starting bar, four beats each; compose_music sends any channel but the lead horn or
// trumpet to the clarinet track; transpose is added to each key, so -12 drops a line an octave.
struct Melody {
  int bar, channel, velocity;
  double legato;
  int transpose;
  const char* notes;
};

// Each note is a name with its octave, a colon and its length in beats, r being a rest; the
// theme's lengths add up to 32 beats, the advance's eight bars.
const char* const kTheme =
    "D4:1.5 A3:.5 D4:1 F4:1 E4:1.5 C4:.5 G4:2 F4:1 D4:1 Bb3:1 D4:1 E4:3 A3:1 "
    "D4:1.5 A3:.5 D4:1 F4:1 A4:1.5 G4:.5 F4:1 C4:1 G4:1 Bb4:1 A4:1.5 G4:.5 F4:1 E4:1 D4:2";
// 32 beats, the clash's eight bars.
const char* const kCharge =
    "D5:.5 D5:.5 F5:1 D5:.5 C5:.5 Bb4:1 C5:.5 C5:.5 E5:1 G5:1.5 E5:.5 F5:1 E5:.5 D5:.5 A4:2 "
    "r:.5 A4:.5 D5:.5 E5:.5 F5:1 A5:1 Bb5:1.5 A5:.5 G5:1 F5:1 G5:1.5 F5:.5 E5:1 C5:1 "
    "C#5:1 E5:1 A5:2 G5:1 F5:1 E5:1 C#5:1";
// 32 beats, the stratagem's eight bars.
const char* const kScheme =
    "G4:1.5 Bb4:.5 A4:1 G4:1 D5:2 C5:1 Bb4:1 Bb4:1.5 G4:.5 Eb4:2 F4:1 G4:1 Bb4:1 G4:1 "
    "A4:2 G4:1 F#4:1 G4:3 r:1 E5:1 D5:1 C#5:1 Bb4:1 A4:4";
// 24 beats, the onslaught's six bars.
const char* const kReturn =
    "D5:1.5 A4:.5 D5:1 F5:1 F5:1.5 D5:.5 Bb5:2 A5:1 F5:1 C5:1 F5:1 G5:3 E5:1 "
    "F5:1 E5:1 D5:1 D5:1 E5:2 C#5:1 E5:1";

// The muster's horn calls, falling over each pair of bars.
const char* const kCalls =
    "r:2 A4:1.5 F4:.5 D4:3 r:1 r:2 F4:1.5 D4:.5 Bb3:3 r:1 "
    "r:2 D4:1.5 Bb3:.5 G3:3 r:1 r:2 E4:1.5 C#4:.5 A3:3 r:1";

// Each line starts on its section's first bar (0, 8, 16, 24, 32, 38) and fills it exactly; the
// return plays twice at bar 32, on the trumpet and an octave lower on the horn, and the last
// line's 8 beats cover the regroup.
const Melody kMelodies[] = {
    {0, kLeadHornCh, 100, 0.95, 0, kCalls},
    {8, kLeadHornCh, 94, 0.92, 0, kTheme},
    {16, kLeadTrumpetCh, 98, 0.85, 0, kCharge},
    {24, kLeadClarinetCh, 80, 0.96, 0, kScheme},
    {32, kLeadTrumpetCh, 98, 0.9, 0, kReturn},
    {32, kLeadHornCh, 92, 0.92, -12, kReturn},
    {38, kLeadHornCh, 90, 0.95, 0, "D4:1.5 A3:.5 D4:2 C#4:2 E4:1 A3:1"},
};

struct Chord {
  int root;  // pitch class, C = 0
  bool minor;
};

// A trailing m marks minor and is cut off; the rest, given octave 0, is read by key_of and reduced
// by % 12 to a pitch class, so "Gm" gives G minor and "Bb" gives B-flat major.
Chord chord_of(const std::string& name) {
  const bool minor = name.back() == 'm';
  return {key_of(name.substr(0, name.size() - (minor ? 1 : 0)) + "0") % 12, minor};
}

// The key of pitch class `pc` in the octave from `low` up.
int in_range(int pc, int low) { return low + ((pc - low) % 12 + 12) % 12; }

// The next key above `key` in D minor: the ostinato's neighbour note.
int step_above(int key) {
  // Indexed by pitch class (key % 12, C = 0); the do-while always moves at least one key, so a key
  // already in the scale goes on to the next one above.
  static const bool in_scale[12] = {1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 1, 0};
  do ++key;
  while (!in_scale[key % 12]);
  return key;
}

// An open voicing from `low` up: root, fifth, the root an octave up and the
// third above it.
std::string voicing(Chord c, int low) {
  // name() writes the pitch class and octave key / 12 - 1, so key 60 is C4 and 50 is D3.
  static const char* const names[] = {"C",  "C#", "D",  "Eb", "E",  "F",
                                      "F#", "G",  "Ab", "A",  "Bb", "B"};
  auto name = [](int key) { return std::string(names[key % 12]) + std::to_string(key / 12 - 1); };
  // in_range adds 12 back after % because C++ keeps the sign: for D from 45, (2 - 45) % 12 is -7,
  // giving 45 + 5 = 50, so a D minor voicing is D3 A3 D4 F4.
  const int root = in_range(c.root, low);
  return name(root) + " " + name(root + 7) + " " + name(root + 12) + " " +
         name(root + (c.minor ? 15 : 16));
}

// The three lead tracks are kept apart from the rest so compose_music can write the tune alone.
struct Parts {
  MidiTrack tempo, strings, horns, trumpets, cello, bass, timpani, clarinet, choir, pizzicato,
      drums, trombones, taiko, tremolo, lead_horn, lead_trumpet, lead_clarinet;
};

// Each channel's instrument, volume, reverb and place across the stereo field.
struct Voice {
  // A member pointer, so compose_music can set up each Parts track straight from this table.
  MidiTrack Parts::*track;
  int channel, program, volume, reverb, pan;
};
// Each channel but the drums appears once; the drums get their kit program and controllers 7 and
// 91 in compose_music instead.
const Voice kVoices[] = {
    {&Parts::strings, kStringsCh, kStrings, 96, 70, 48},
    {&Parts::horns, kHornCh, kHorn, 104, 60, 76},
    {&Parts::trumpets, kTrumpetCh, kTrumpet, 92, 64, 58},
    {&Parts::cello, kCelloCh, kCello, 104, 40, 44},
    {&Parts::bass, kBassCh, kContrabass, 110, 40, 60},
    {&Parts::timpani, kTimpaniCh, kTimpani, 112, 60, 64},
    {&Parts::clarinet, kClarinetCh, kClarinet, 100, 70, 80},
    {&Parts::choir, kChoirCh, kChoir, 80, 90, 64},
    {&Parts::pizzicato, kPizzicatoCh, kPizzicato, 100, 50, 40},
    {&Parts::trombones, kTromboneCh, kTrombone, 92, 50, 84},
    {&Parts::taiko, kTaikoCh, kTaiko, 100, 50, 64},
    {&Parts::tremolo, kTremoloCh, kTremoloStrings, 90, 70, 52},
    {&Parts::lead_horn, kLeadHornCh, kHorn, 104, 40, 64},
    {&Parts::lead_trumpet, kLeadTrumpetCh, kTrumpet, 127, 40, 64},
    {&Parts::lead_clarinet, kLeadClarinetCh, kClarinet, 100, 45, 64},
};

// A bar of a section: its chords (two when it splits at the half), its start
// in beats and its place in the section.
struct Bar {
  Chord first, second;
  double at;
  int index, count;  // within the section
  // Beats count from the bar's start: below 2 takes the first chord, 2 on the second; an unsplit
  // bar holds the same chord in both.
  Chord at_beat(double beat) const { return beat < 2 ? first : second; }
};

// Eight eighths on the cellos from key 43 up, each taking the chord at its own beat; the accent
// falls on beats 0 and 2 (i = 0 and 4).
void ostinato(Parts& p, const Bar& b, int accent, int soft) {
  for (int i = 0; i < 8; ++i) {
    const int r = in_range(b.at_beat(i * 0.5).root, 43);
    const int keys[] = {r, r, r + 7, r, r, r, step_above(r + 7), r + 7};
    add_note(&p.cello, b.at + i * 0.5, 0.42, kCelloCh, keys[i], i % 4 == 0 ? accent : soft);
  }
}

// In every style the cellos sit from key 43 up and the basses from 33 up.
void bass_bar(Parts& p, Bass style, const Bar& b) {
  switch (style) {
    case Bass::kOstinato:
      ostinato(p, b, 86, 72);
      for (int half = 0; half < 2; ++half)
        add_note(&p.bass, b.at + 2 * half, 1.9, kBassCh, in_range(b.at_beat(2 * half).root, 33),
                 80);
      break;
    case Bass::kMarch:  // marching quarters: root, fifth, octave, fifth
      ostinato(p, b, 56, 46);
      for (int beat = 0; beat < 4; ++beat) {
        const int r = in_range(b.at_beat(beat).root, 33);
        const int keys[] = {r, r + 7, r + 12, r + 7};
        add_note(&p.bass, b.at + beat, 0.8, kBassCh, keys[beat], beat == 0 ? 86 : 74);
      }
      break;
    case Bass::kDrive:  // driving eighths, the cellos leaping octaves
      for (int i = 0; i < 8; ++i) {
        const int r = in_range(b.at_beat(i * 0.5).root, 43);
        add_note(&p.cello, b.at + i * 0.5, 0.4, kCelloCh, i % 2 ? r + 12 : r, i % 2 ? 70 : 84);
        // The basses hold the bar's first root even in a split bar, while the cellos follow
        // at_beat.
        add_note(&p.bass, b.at + i * 0.5, 0.4, kBassCh, in_range(b.first.root, 33), 80);
      }
      break;
    case Bass::kPedal:  // long low notes; the ostinato creeps back in
      add_note(&p.bass, b.at, 3.9, kBassCh, in_range(b.first.root, 33), 60);
      // The ostinato returns from the section's fifth bar, its accent rising 50, 58, 66, 74 over
      // bars 4 to 7.
      if (b.index >= 4) ostinato(p, b, 50 + 8 * (b.index - 4), 40 + 8 * (b.index - 4));
      break;
    case Bass::kGallop:  // an eighth and two sixteenths to every beat
      for (int beat = 0; beat < 4; ++beat) {
        const Chord c = b.at_beat(beat);
        const double t = b.at + beat;
        for (MidiTrack* track : {&p.cello, &p.bass}) {
          const int ch = track == &p.cello ? kCelloCh : kBassCh;
          const int r = in_range(c.root, ch == kCelloCh ? 43 : 33);
          add_note(track, t, 0.45, ch, r, beat == 0 ? 100 : 88);
          add_note(track, t + 0.5, 0.22, ch, r, 76);
          add_note(track, t + 0.75, 0.22, ch, r, 80);
        }
      }
      break;
  }
}

// Every drum hit is a 0.2-beat note on the drum channel.
void hit(Parts& p, double beat, int key, int velocity) {
  add_note(&p.drums, beat, 0.2, kDrumChannel, key, velocity);
}

// Sixteenths from `from` to `to` beats, swelling from one velocity to another.
void roll(MidiTrack* t, int ch, int key, double from, double to, int v0, int v1) {
  // n counts sixteenths, truncated; velocities step by integer division and stop one step short of
  // v1: over 2 beats from 30 to 84, eight hits run 30, 36, 43 up to 77.
  const int n = static_cast<int>((to - from) * 4);
  for (int i = 0; i < n; ++i) add_note(t, from + i * 0.25, 0.24, ch, key, v0 + (v1 - v0) * i / n);
}

// The timpani take the chord roots from key 38 up; `last` marks the section's final bar, where
// each style adds a roll or fill into what follows.
void drum_bar(Parts& p, Drums style, const Bar& b) {
  const double at = b.at;
  const int timp = in_range(b.first.root, 38), timp2 = in_range(b.second.root, 38);
  const bool last = b.index == b.count - 1;
  switch (style) {
    case Drums::kPulse:  // a heartbeat under the ostinato
      add_note(&p.timpani, at, 1.5, kTimpaniCh, timp, 80);
      add_note(&p.timpani, at + 2, 1.5, kTimpaniCh, timp2, 60);
      hit(p, at, kBassDrum, 66);
      if (last) roll(&p.drums, kDrumChannel, kSnare, at + 2, at + 4, 30, 84);
      break;
    case Drums::kMarch:
      for (double s : {0.0, 1.0, 1.75, 2.0, 3.0, 3.5})
        hit(p, at + s, kSnare, s == 0 || s == 2 ? 84 : 58);
      hit(p, at, kBassDrum, 84);
      hit(p, at + 2, kBassDrum, 70);
      add_note(&p.timpani, at, 1.5, kTimpaniCh, timp, 76);
      add_note(&p.timpani, at + 2, 1.5, kTimpaniCh, timp2, 60);
      // The cymbal marks only the advance's first bar; the battle's marks bars 0 and 4.
      if (b.index == 0) hit(p, at, kConcertCymbal, 84);
      if (last) roll(&p.drums, kDrumChannel, kSnare, at + 3, at + 4, 50, 96);
      break;
    case Drums::kBattle:
      for (double s : {0.0, 1.5, 2.0}) hit(p, at + s, kBassDrum, s == 1.5 ? 80 : 96);
      for (double s : {1.0, 3.0}) hit(p, at + s, kSnare, 94);
      hit(p, at + 3.75, kSnare, 52);
      for (double s : {0.0, 1.5, 2.0, 3.0})
        add_note(&p.timpani, at + s, 0.5, kTimpaniCh, s < 2 ? timp : timp2, s == 0 ? 96 : 76);
      add_note(&p.taiko, at, 1, kTaikoCh, 45, 92);
      if (b.index % 4 == 0) hit(p, at, kConcertCymbal, 92);
      if (last) {
        for (int i = 0; i < 4; ++i)
          add_note(&p.taiko, at + 2 + i * 0.5, 0.4, kTaikoCh, 45, 80 + 8 * i);
        roll(&p.drums, kDrumChannel, kSnare, at + 2, at + 4, 60, 100);
      }
      break;
    case Drums::kBuild:  // sparse at first, then a swell into the onslaught
      add_note(&p.taiko, at, 1, kTaikoCh, 45, 60);
      add_note(&p.taiko, at + 2.5, 1, kTaikoCh, 45, 44);
      // Over the stratagem's eight bars: timpani strokes in bars 0 to 5, a bass drum in 4 and 5, a
      // timpani roll in 6, and timpani and snare rolls together in 7.
      if (b.index < 6) add_note(&p.timpani, at, 2, kTimpaniCh, timp, 54);
      if (b.index >= 4 && b.index < 6) hit(p, at + 2, kBassDrum, 50);
      if (b.index == 6) roll(&p.timpani, kTimpaniCh, timp, at, at + 4, 40, 70);
      if (last) {
        roll(&p.timpani, kTimpaniCh, timp, at, at + 4, 70, 110);
        roll(&p.drums, kDrumChannel, kSnare, at, at + 4, 30, 100);
      }
      break;
    case Drums::kOnslaught:
      for (int beat = 0; beat < 4; ++beat) hit(p, at + beat, kBassDrum, beat % 2 ? 80 : 100);
      for (double s : {1.0, 3.0}) hit(p, at + s, kSnare, 100);
      hit(p, at + 3.75, kSnare, 60);
      add_note(&p.timpani, at, 1, kTimpaniCh, timp, 108);
      add_note(&p.timpani, at + 2, 1, kTimpaniCh, timp2, 94);
      add_note(&p.taiko, at, 1, kTaikoCh, 45, 100);
      add_note(&p.taiko, at + 2, 1, kTaikoCh, 45, 88);
      if (b.index % 2 == 0) hit(p, at, kConcertCymbal, 96);
      if (last) {
        for (int i = 0; i < 4; ++i) {
          add_note(&p.taiko, at + 2 + i * 0.5, 0.4, kTaikoCh, 45, 84 + 8 * i);
          add_note(&p.timpani, at + 2 + i * 0.5, 0.4, kTimpaniCh, timp, 84 + 8 * i);
        }
      }
      break;
    case Drums::kRegroup:  // back to the opening's heartbeat, a soft roll into it
      add_note(&p.timpani, at, 1.5, kTimpaniCh, timp, 80);
      hit(p, at, kBassDrum, 66);
      if (last) roll(&p.timpani, kTimpaniCh, timp, at + 2, at + 4, 40, 72);
      break;
  }
}

// Sustained chords, stabs and the section's own colours.
void harmony_bar(Parts& p, const Section& s, const Bar& b) {
  // Each half voices its own chord: strings from key 45, horns from 50, choir from 55; the
  // trombones' root-and-fifth stab from 45 falls half a beat late in the second half.
  for (int half = 0; half < 2; ++half) {
    const Chord c = b.at_beat(2 * half);
    const double at = b.at + 2 * half;
    if (s.strings) chord(&p.strings, kStringsCh, at, 1.95, voicing(c, 45), s.strings);
    if (s.horns) chord(&p.horns, kHornCh, at, 1.9, voicing(c, 50), s.horns);
    if (s.choir) chord(&p.choir, kChoirCh, at, 1.95, voicing(c, 55), s.choir);
    if (s.brass) {
      const int r = in_range(c.root, 45);
      for (int key : {r, r + 7})
        add_note(&p.trombones, at + (half ? 0.5 : 0), 0.4, kTromboneCh, key, s.brass);
    }
  }
  if (s.drums == Drums::kBuild) {
    const int r = in_range(b.first.root, 50);
    if (b.index < 6) {
      for (int i = 0; i < 8; ++i) {
        const int keys[] = {r, r + 7, r + 12, r + 7};
        add_note(&p.pizzicato, b.at + i * 0.5, 0.3, kPizzicatoCh, keys[i % 4], i % 4 ? 64 : 80);
      }
    }
    // From bar 4 the tremolo holds the bar's first chord nearly all bar; the pizzicato above stops
    // after bar 5.
    if (b.index >= 4) chord(&p.tremolo, kTremoloCh, b.at, 3.95, voicing(b.first, 45), 92);
  }
}

// The section a bar lies in.
const Section* section_of(int bar) {
  // Subtracts each section's length until the bar falls inside one; bar 40 or later gives nullptr.
  for (const Section& s : kSections) {
    if (bar < s.bars) return &s;
    bar -= s.bars;
  }
  return nullptr;
}

// 100 beats a minute, so a bar is 2.4 s and the 40 bars 96 s.
constexpr double kSecondsPerBeat = 60.0 / 100;

}  // namespace

std::vector<MusicSection> music_sections() {
  std::vector<MusicSection> out;
  int bar = 0;
  for (const Section& s : kSections) {
    // Bar 8, for example, starts at 8 × 4 × 0.6 = 19.2 s. The keys start at 127 and 0 so the first
    // tune's range replaces them.
    MusicSection m{bar * 4 * kSecondsPerBeat, (bar + s.bars) * 4 * kSecondsPerBeat, 127, 0};
    for (const Melody& tune : kMelodies) {
      // Tunes are matched by the section their first bar lies in, so both lines at bar 32 count
      // for the onslaught, the horn's -12 copy lowering its lowest key.
      if (section_of(tune.bar) != &s) continue;
      const KeyRange r = line_keys(tune.notes, tune.transpose);
      m.lowest_key = std::min(m.lowest_key, r.lowest);
      m.highest_key = std::max(m.highest_key, r.highest);
    }
    out.push_back(m);
    bar += s.bars;
  }
  return out;
}

std::vector<uint8_t> compose_music(MusicPart part) {
  Parts p;
  add_tempo(&p.tempo, 0, 60 / kSecondsPerBeat);
  for (const Voice& v : kVoices)
    setup(&(p.*v.track), v.channel, v.program, v.volume, v.reverb, v.pan);
  add_program(&p.drums, 0, kDrumChannel, kOrchestraKit);
  add_control(&p.drums, 0, kDrumChannel, 7, 100);
  add_control(&p.drums, 0, kDrumChannel, 91, 50);

  int bar = 0;
  for (const Section& s : kSections) {
    std::string chords = s.chords;
    size_t pos = 0;
    for (int i = 0; i < s.bars; ++i, ++bar) {
      // For the last name find gives npos and substr takes the rest; pos then wraps to 0 but is
      // not read again, as the loop ends at s.bars.
      const size_t end = chords.find(' ', pos);
      const std::string name = chords.substr(pos, end - pos);
      pos = end + 1;
      const size_t split = name.find('|');
      const Chord first = chord_of(name.substr(0, split));
      const Chord second = split == std::string::npos ? first : chord_of(name.substr(split + 1));
      // at is the bar's start in beats across the whole piece, i its index within the section.
      const Bar b{first, second, bar * 4.0, i, s.bars};
      harmony_bar(p, s, b);
      bass_bar(p, s.bass, b);
      drum_bar(p, s.drums, b);
    }
  }
  // The stratagem's tremolo swells into the onslaught; the regroup fades.
  ramp(&p.tremolo, kTremoloCh, 11, 112, 128, 40, 127);
  // This fade spans beats 152 to 160, the regroup's two bars; the tremolo swell above spans beats
  // 112 to 128, the stratagem's last four bars.
  ramp(&p.strings, kStringsCh, 11, 152, 160, 127, 80);

  for (const Melody& m : kMelodies) {
    MidiTrack* t = m.channel == kLeadHornCh      ? &p.lead_horn
                   : m.channel == kLeadTrumpetCh ? &p.lead_trumpet
                                                 : &p.lead_clarinet;
    line(t, m.channel, m.bar * 4.0, m.notes, m.velocity, m.legato, m.transpose);
  }
  // Both lists start with the tempo track, so either part written alone keeps the piece's tempo.
  const std::vector<MidiTrack> lead = {p.tempo, p.lead_horn, p.lead_trumpet, p.lead_clarinet};
  const std::vector<MidiTrack> rest = {p.tempo, p.strings,   p.horns,    p.trumpets, p.cello,
                                       p.bass,  p.timpani,   p.clarinet, p.choir,    p.pizzicato,
                                       p.drums, p.trombones, p.taiko,    p.tremolo};
  if (part == MusicPart::kLead) return write_midi_file(lead);
  if (part == MusicPart::kAccompaniment) return write_midi_file(rest);
  std::vector<MidiTrack> whole = rest;
  // Skipping lead's first track keeps a single tempo track in the whole piece.
  whole.insert(whole.end(), lead.begin() + 1, lead.end());
  return write_midi_file(whole);
}
