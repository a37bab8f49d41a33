/*
 * Builds FluidSynth synthesizers loaded with the first soundfont found on the system and drives
 * them with MIDI events. One shared synth is built once on a background thread by
 * shared_synth_start, and shared_synth waits for that load to finish, then returns the synth, or
 * null if any step failed. synth_send turns a MidiEvent's status byte into the matching FluidSynth
 * call, and synth_render writes interleaved stereo floats. render_midi_to_pcm builds a private
 * synth and renders a whole sequence offline, sending each event at the frame its time rounds to.
 */
#include "platform/music_synth.h"

#include <fluidsynth.h>

#include <cmath>
#include <cstdio>
#include <future>
#include <mutex>
#include <vector>

#include "platform/audio.h"
#include "platform/music.h"

namespace plat {
namespace {

// Owns the settings and the synth made from them. The synth is deleted first because it was built
// from the settings. A half-built Synth, with settings but no synth, is still freed.
struct Synth {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  ~Synth() {
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
};

// call_once sets the handlers a single time, even when the shared loader thread and
// render_midi_to_pcm build synths at once. Warning, info and debug messages are left with no log
// function, while errors keep theirs.
void quiet_logging() {
  static std::once_flag once;
  std::call_once(once, [] {
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  });
}

// Returns false when no soundfont is found, when settings or synth creation fails, or when the
// font does not load. Whatever was built before the failure stays in s, and its destructor frees
// it.
bool make_synth(Synth* s, int rate, double gain) {
  const char* font = soundfont_path();
  if (!font) return false;
  quiet_logging();
  s->settings = new_fluid_settings();
  if (!s->settings) return false;
  fluid_settings_setnum(s->settings, "synth.sample-rate", rate);
  fluid_settings_setnum(s->settings, "synth.gain", gain);
  fluid_settings_setint(s->settings, "synth.polyphony", 256);
  fluid_settings_setint(s->settings, "synth.reverb.active", 1);
  // A touch of chorus only: at full level a soundfont's pad that sends all of
  // itself there comes out with its two channels opposed, hollow on one speaker.
  fluid_settings_setint(s->settings, "synth.chorus.active", 1);
  fluid_settings_setnum(s->settings, "synth.chorus.level", 0.25);
  s->synth = new_fluid_synth(s->settings);
  if (!s->synth) return false;
  return fluid_synth_sfload(s->synth, font, 1) != FLUID_FAILED;
}

}  // namespace

// Returns the first candidate that opens for reading; the file is closed again at once. The
// strings are static, so the pointer stays valid. Returns null when none opens.
const char* soundfont_path() {
  // The full-sized General MIDI set first, then whatever the system calls its
  // default, then the small one.
  static const char* const candidates[] = {"/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                           "/usr/share/sounds/sf2/default-GM.sf2",
                                           "/usr/share/sounds/sf2/TimGM6mb.sf2"};
  for (const char* path : candidates) {
    if (std::FILE* f = std::fopen(path, "rb")) {
      std::fclose(f);
      return path;
    }
  }
  return nullptr;
}

namespace {

// ready is written by the loader thread before its future becomes ready, and it is read only after
// a wait on that future, so the wait orders the two.
struct Shared {
  Synth synth;
  bool ready = false;
  std::once_flag started;
  // Last, so that at exit a load under way is waited for before the rest goes.
  std::shared_future<void> loading;
};

Shared& shared() {
  static Shared s;
  return s;
}

}  // namespace

// call_once makes repeated or concurrent calls start a single load. std::launch::async runs
// make_synth on its own thread, and share() lets several callers wait on the same result.
void shared_synth_start() {
  Shared& s = shared();
  std::call_once(s.started, [&s] {
    s.loading = std::async(std::launch::async, [&s] {
                  s.ready = make_synth(&s.synth, kMixRate, 0.5);
                }).share();
  });
}

// Calling this without shared_synth_start still works, but it blocks for the whole load. The
// future is copied first because each caller must wait on its own shared_future object.
fluid_synth_t* shared_synth() {
  shared_synth_start();
  Shared& s = shared();
  std::shared_future<void> loading = s.loading;
  loading.wait();
  return s.ready ? s.synth.synth : nullptr;
}

// The low nibble of status is the channel and the high nibble is the message type. For example,
// 0x93 with data2 0 is a note-off on channel 3. Pitch bend joins data1 (low seven bits) and data2
// (high seven bits), so 0 and 64 give 8192, the centre. System messages (0xF0) are ignored.
void synth_send(fluid_synth_t* synth, const MidiEvent& e) {
  const int channel = e.status & 0x0F;
  switch (e.status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth, channel, e.data1); break;
    case 0x90:
      if (e.data2 == 0) {
        fluid_synth_noteoff(synth, channel, e.data1);
      } else {
        fluid_synth_noteon(synth, channel, e.data1, e.data2);
      }
      break;
    case 0xA0: fluid_synth_key_pressure(synth, channel, e.data1, e.data2); break;
    case 0xB0: fluid_synth_cc(synth, channel, e.data1, e.data2); break;
    case 0xC0: fluid_synth_program_change(synth, channel, e.data1); break;
    case 0xD0: fluid_synth_channel_pressure(synth, channel, e.data1); break;
    case 0xE0: fluid_synth_pitch_bend(synth, channel, e.data1 | e.data2 << 7); break;
    default: break;
  }
}

// all_sounds_off on every channel (-1) silences voices at once, release tails included. The system
// reset then restores programs and controllers.
void synth_reset(fluid_synth_t* synth) {
  fluid_synth_all_sounds_off(synth, -1);
  fluid_synth_system_reset(synth);
}

// out holds frames*2 floats: left samples at even indices, right at odd. Both channels write into
// the same array, at offsets 0 and 1 with a stride of 2.
void synth_render(fluid_synth_t* synth, float* out, int frames) {
  fluid_synth_write_float(synth, frames, out, 0, 2, out, 1, 2);
}

int synth_active_voices(fluid_synth_t* synth) { return fluid_synth_get_active_voice_count(synth); }

// Returns false, leaving out untouched, on a null out, a non-positive rate, negative seconds, or a
// synth that cannot be built. With seconds 0, out is emptied and the result is true.
bool render_midi_to_pcm(const MidiSequence& sequence, int rate, double seconds,
                        std::vector<float>* out) {
  if (!out || rate <= 0 || seconds < 0) return false;
  Synth s;
  if (!make_synth(&s, rate, 0.5)) return false;
  // For example, 2.5 s at 44100 Hz gives 110250 frames, so 220500 floats.
  const auto total = static_cast<size_t>(std::llround(seconds * rate));
  out->assign(total * 2, 0.0f);
  size_t frame = 0;
  size_t next = 0;
  // Events must be in time order: the inner loop stops at the first event later than the current
  // frame. Events past the end are never sent.
  while (frame < total) {
    while (next < sequence.events.size() &&
           static_cast<size_t>(std::llround(sequence.events[next].seconds * rate)) <= frame) {
      synth_send(s.synth, sequence.events[next++]);
    }
    size_t until = total;
    if (next < sequence.events.size()) {
      until =
          std::min(until, static_cast<size_t>(std::llround(sequence.events[next].seconds * rate)));
    }
    // Each chunk ends at the next event's frame or after 4096 frames, whichever comes first. The
    // next event's frame is always past frame, so chunk is never zero.
    const size_t chunk = std::min<size_t>(until - frame, 4096);
    synth_render(s.synth, out->data() + frame * 2, static_cast<int>(chunk));
    frame += chunk;
  }
  return true;
}

}  // namespace plat
