#include "tools/compose.h"

#include "tools/score.h"

std::vector<uint8_t> compose_fanfare() {
  MidiTrack tempo, t1, t2, horn, strings, timp, drums;
  add_tempo(&tempo, 0, 120);
  setup(&t1, 0, kTrumpet, 112, 60, 54);
  setup(&t2, 1, kTrumpet, 100, 60, 74);
  setup(&horn, 2, kHorn, 100, 60, 64);
  setup(&strings, 3, kStrings, 90, 70, 64);
  setup(&timp, 4, kTimpani, 110, 50, 64);
  add_control(&drums, 0, kDrumChannel, 91, 60);
  line(&t1, 0, 0, "D5:.333 D5:.333 D5:.334 A5:1 F#5:.5 A5:.5 D6:3", 110, 0.9);
  line(&t2, 1, 0, "A4:.333 A4:.333 A4:.334 F#5:1 D5:.5 F#5:.5 A5:3", 96, 0.9);
  chord(&horn, 2, 1, 5, "D4 A4", 92);
  chord(&strings, 3, 1, 1, "D3 A3 D4 F#4", 80);
  chord(&strings, 3, 3, 3, "D3 A3 D4 F#4 A4", 96);
  add_note(&timp, 1, 0.5, 4, key_of("D3"), 110);
  for (int i = 0; i < 6; ++i) add_note(&timp, 2 + i * 0.166, 0.16, 4, key_of("A2"), 70 + 6 * i);
  add_note(&timp, 3, 1.5, 4, key_of("D3"), 120);
  add_note(&drums, 3, 2, kDrumChannel, kCrash, 100);
  return write_midi_file({tempo, t1, t2, horn, strings, timp, drums});
}

std::vector<uint8_t> compose_lament() {
  MidiTrack tempo, lead, strings, choir, timp;
  add_tempo(&tempo, 0, 72);
  setup(&lead, 0, kEnglishHorn, 108, 80, 70);
  setup(&strings, 1, kStrings, 96, 90, 58);
  setup(&choir, 2, kChoir, 70, 100, 64);
  setup(&timp, 3, kTimpani, 90, 70, 64);
  // The tune falls to the tonic through the minor third, which the choir and
  // strings then hold over the last chord, with no fifth there to ring the
  // tonic's major third out of it; the dominant's leading tone is only a
  // soft, short inner voice, so nothing pulls the ear towards A.
  line(&lead, 0, 0, "A4:.75 Bb4:.25 A4:.5 F4:.5 G4:.5 E4:.5 F4:.75 E4:.25 D4:2", 92, 0.98);
  chord(&strings, 1, 0, 2, "D3 F3 A3", 70);
  chord(&strings, 1, 2, 1, "Bb2 D3 G3", 66);
  chord(&strings, 1, 3, 0.75, "Bb2 D3 F3", 64);
  chord(&strings, 1, 3.75, 0.25, "A2 C#3 E3", 48);
  chord(&strings, 1, 4, 2, "D3 F3 D4 F4", 62);
  chord(&choir, 2, 0, 2, "D4 F4", 50);
  chord(&choir, 2, 2, 1.75, "D4 G4", 46);
  add_note(&choir, 4, 2, 2, key_of("D4"), 48);
  add_note(&choir, 4, 2, 2, key_of("F4"), 76);
  add_note(&timp, 0, 2, 3, key_of("D2") + 12, 70);
  add_note(&timp, 4, 1, 3, key_of("D2") + 12, 44);
  return write_midi_file({tempo, lead, strings, choir, timp});
}

std::vector<uint8_t> compose_acknowledge() {
  MidiTrack tempo, brass, horn;
  add_tempo(&tempo, 0, 132);
  setup(&brass, 0, kTrumpet, 100, 50, 64);
  setup(&horn, 1, kHorn, 110, 50, 64);
  line(&brass, 0, 0, "A4:.33 D5:.75", 96, 0.85);
  line(&horn, 1, 0, "D4:.33 A4:.75", 100, 0.85);
  return write_midi_file({tempo, brass, horn});
}

std::vector<uint8_t> compose_test_phrase() {
  MidiTrack tempo, piano;
  add_tempo(&tempo, 0, 240);
  add_tempo(&tempo, 2, 120);
  add_program(&piano, 0, 0, kPiano);
  line(&piano, 0, 0, "C4:1 E4:1 G4:1 C5:1", 100, 0.9);
  return write_midi_file({tempo, piano});
}
