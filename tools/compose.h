// The game's music and its brass-and-strings effects, composed as MIDI.
#pragma once
#include <cstdint>
#include <vector>

// Battle music in D minor, 100 beats a minute, 40 bars: exactly 96 seconds
// without a repeat, every note ended by its last beat so the piece loops, and
// its last bar the dominant that leads back into the first.
constexpr double kMusicSeconds = 96.0;
// The tune alone, the harmony, bass and drums under it, or both.
enum class MusicPart { kWhole, kLead, kAccompaniment };
std::vector<uint8_t> compose_music(MusicPart part = MusicPart::kWhole);
// A section of the music: its span in seconds and the keys its tune reaches.
struct MusicSection {
  double start, end;
  int lowest_key, highest_key;
};
std::vector<MusicSection> music_sections();
// A short victory fanfare in D major.
std::vector<uint8_t> compose_fanfare();
// A short mournful phrase in D minor.
std::vector<uint8_t> compose_lament();
// Two brass notes: an order acknowledged.
std::vector<uint8_t> compose_acknowledge();
// Four piano notes, a tempo change half-way: the MIDI module's test file.
std::vector<uint8_t> compose_test_phrase();
