// Writing music for the sound generator: notes by name, lines and chords
// placed in beats, on top of the MIDI writer.
#pragma once
#include <string>

#include "tools/midi_writer.h"

// General MIDI programs the pieces use.
enum Program {
  kPiano = 0,
  kCello = 42,
  kContrabass = 43,
  kTremoloStrings = 44,
  kPizzicato = 45,
  kTimpani = 47,
  kStrings = 48,
  kChoir = 52,
  kTrumpet = 56,
  kTrombone = 57,
  kHorn = 60,
  kEnglishHorn = 69,
  kClarinet = 71,
  kTaiko = 116,
  kOrchestraKit = 48,  // on the drum channel
};
constexpr int kDrumChannel = 9;
constexpr int kBassDrum = 36, kSnare = 38, kCrash = 49, kConcertCymbal = 57;

// "D5", "F#4", "Bb3" to a key number (C4 = 60).
int key_of(const std::string& name);
// Plays a line written as "D5:1 F5:.5 r:1 ..." (name:beats, r for a rest)
// from `beat`, each note held for `legato` of its length. Returns the end.
double line(MidiTrack* t, int ch, double beat, const std::string& text, int velocity,
            double legato = 0.95, int transpose = 0);
// The lowest and highest key of a line written as for line().
struct KeyRange {
  int lowest, highest;
};
KeyRange line_keys(const std::string& text, int transpose = 0);
// Every note of "D3 F3 A3" at once.
void chord(MidiTrack* t, int ch, double beat, double length, const std::string& notes,
           int velocity);
// Program, volume, reverb send and pan of a channel at the start.
void setup(MidiTrack* t, int ch, int program, int volume, int reverb, int pan = 64);
// A controller moving from `from_value` to `to_value` in quarter beats.
void ramp(MidiTrack* t, int ch, int control, double from, double to, int from_value, int to_value);
