// Timed effects on the map: flashes, fading deaths, floating numbers and the
// sound of a blow, each starting at a time of the frame clock and lasting a
// while.
#pragma once
#include <cstdint>

#include "game/feedback/text_art.h"
#include "game/game_types.h"

namespace feedback {

enum EffectKind { kEffectFlash, kEffectFade, kEffectNumber, kEffectSound };

struct Effect {
  bool active = false;
  EffectKind kind = kEffectFlash;
  bool in_playback = false;  // part of the enemy phase's playback
  int slot = 0;              // the unit it shows on
  int map_x = 0, map_y = 0;  // top-left pixel of its tile on the map
  uint32_t start = 0;        // frame clock time, ms
  uint32_t length = 0;       // ms
  bool fired = false;        // kEffectSound: played
  TextArt art;               // kEffectNumber: the number
};

constexpr int kMaxEffects = 48;

// A free effect of that kind, or null when all are in use (the effect is
// then simply not shown). The rest of its fields are the caller's to fill.
Effect* New_Effect(EffectKind kind, int slot, int map_x, int map_y, uint32_t start, uint32_t length,
                   bool in_playback);
// Ends every effect, or only those of the playback.
void Clear_Effects(bool playback_only);
// Ends the effects that are over by now.
void Drop_Finished_Effects(uint32_t now);

// Milliseconds since the effect began; negative while it is still to come.
int Effect_Age(const Effect& e, uint32_t now);
// Whether it shows at time now.
bool Effect_Running(const Effect& e, uint32_t now);

Effect* Effects();  // kMaxEffects of them, active or not

}  // namespace feedback
