// The browser build carries no soundfont synthesizer: the game's music and
// sounds are sampled, and a performance in the browser reports that it has
// no synthesizer, as a desktop without a soundfont does.
#include "platform/music_synth.h"

#include "platform/music.h"

namespace plat {

const char* soundfont_path() { return nullptr; }

void shared_synth_start() {}
fluid_synth_t* shared_synth() { return nullptr; }
void synth_send(fluid_synth_t*, const MidiEvent&) {}
void synth_reset(fluid_synth_t*) {}
void synth_render(fluid_synth_t*, float*, int) {}
int synth_active_voices(fluid_synth_t*) { return 0; }

bool render_midi_to_pcm(const MidiSequence&, int, double, std::vector<float>*) { return false; }

}  // namespace plat
