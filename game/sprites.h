// The game's fifteen sprites, cut from their picture files at start-up.
#pragma once
#include "engine/bob.h"

extern BOB_TYP textures;  // frame n: terrain of map digit n
extern BOB_TYP curser;    // frame 0: map cursor, frame 1: movement highlight
extern BOB_TYP zuroru, zuroru_ranger, zuroru_horsemen;
extern BOB_TYP sabra, sabra_ranger, sabra_horsemen;
extern BOB_TYP baldur, baldur_ranger, baldur_horsemen;
extern BOB_TYP enemyboss, enemyminion;
extern BOB_TYP victory, defeat;

// One sprite and the picture it is cut from: frame i comes from column
// i mod 4 and row i div 4 of a grid of (width + 1) by (height + 1) pixel
// cells with a 1-pixel border.
struct SpriteEntry {
  BOB_TYP* sprite;
  const char* file;
  int width, height, frames;  // frame size in pixels, frame count
  bool unit;                  // unit sprites step through their two frames
};
constexpr int kGameSprites = 15;
// The fifteen sprites in load order.
extern const SpriteEntry sprite_table[kGameSprites];

// Loads each picture into bitmap16bit, creates its sprite and cuts the
// frames, in table order. 0 as soon as a sprite cannot be created, with its
// entry in *failed (when not null) and bitmap16bit emptied again.
int Load_Game_Sprites(const SpriteEntry** failed);
void Destroy_Game_Sprites();
