// The battle music mixed from its two parts, each rendered on its own and
// shaped by its own equaliser, so that the tune carries in every section.
#pragma once
#include "tools/pcm.h"

struct MusicParts {
  Pcm lead, accompaniment;  // stereo, kMusicSeconds long, ready to add
};

// Renders both parts through the soundfont synthesizer and equalises them;
// false when the synthesizer fails. Whatever rings past the last beat is
// laid over the beginning, where the next pass of the loop would have it.
bool render_music_parts(MusicParts* parts);
// The two parts summed.
Pcm mix_music(const MusicParts& parts);
