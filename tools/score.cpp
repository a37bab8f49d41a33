/*
 * Turns note names and text lines into timed MIDI events on a MidiTrack, with positions in beats.
 * key_of parses one name. line walks "name:beats" tokens and adds notes, advancing the beat by
 * each length. line_keys plays a line into a scratch track and reads the keys back from its
 * note-on events. chord, setup and ramp place simultaneous notes and controller values.
 */
#include "tools/score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

int key_of(const std::string& name) {
  static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  // Worked example: for "F#4", F gives 5 and the sharp raises it to 6. The octave 4 adds 12 * 5,
  // so the key is 66. "C4" gives 60.
  int key = steps[std::toupper(name[0]) - 'A'];
  size_t i = 1;
  if (i < name.size() && name[i] == '#') ++key, ++i;
  if (i < name.size() && name[i] == 'b') --key, ++i;
  return key + 12 * (std::atoi(name.c_str() + i) + 1);
}

double line(MidiTrack* t, int ch, double beat, const std::string& text, int velocity, double legato,
            int transpose) {
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos >= text.size()) break;
    const size_t colon = text.find(':', pos);
    const size_t end = text.find(' ', colon);
    const std::string name = text.substr(pos, colon - pos);
    const double length = std::atof(text.substr(colon + 1, end - colon - 1).c_str());
    if (name != "r") add_note(t, beat, length * legato, ch, key_of(name) + transpose, velocity);
    beat += length;
    pos = end == std::string::npos ? text.size() : end;
  }
  return beat;
}

KeyRange line_keys(const std::string& text, int transpose) {
  KeyRange r{127, 0};
  MidiTrack scratch;
  line(&scratch, 0, 0, text, 64, 1, transpose);
  for (const MidiTrackEvent& e : scratch.events) {
    // Keeps only note-on status bytes, on any channel. A line with no notes returns {127, 0}.
    if ((e.bytes[0] & 0xF0) != 0x90) continue;
    r.lowest = std::min<int>(r.lowest, e.bytes[1]);
    r.highest = std::max<int>(r.highest, e.bytes[1]);
  }
  return r;
}

void chord(MidiTrack* t, int ch, double beat, double length, const std::string& notes,
           int velocity) {
  size_t pos = 0;
  while (pos < notes.size()) {
    const size_t end = notes.find(' ', pos);
    add_note(t, beat, length, ch, key_of(notes.substr(pos, end - pos)), velocity);
    pos = end == std::string::npos ? notes.size() : end + 1;
  }
}

void setup(MidiTrack* t, int ch, int program, int volume, int reverb, int pan) {
  add_program(t, 0, ch, program);
  add_control(t, 0, ch, 7, volume);
  add_control(t, 0, ch, 91, reverb);
  add_control(t, 0, ch, 10, pan);
}

void ramp(MidiTrack* t, int ch, int control, double from, double to, int from_value, int to_value) {
  // There is one step per quarter beat and at least one. From beat 0 to beat 2 that gives 8 steps
  // and 9 events, including both ends.
  const int steps = std::max(1, static_cast<int>(std::lround((to - from) * 4)));
  for (int i = 0; i <= steps; ++i) {
    const double f = static_cast<double>(i) / steps;
    add_control(t, from + (to - from) * f, ch, control,
                static_cast<int>(std::lround(from_value + (to_value - from_value) * f)));
  }
}
