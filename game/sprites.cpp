/*
 * Declares the fifteen sprite records and the table naming the picture each one is cut from, then
 * loads and frees them in table order. Load_Game_Sprites loads each picture into the shared
 * bitmap16bit, creates the sprite, cuts its frames from a grid four cells wide, and empties
 * bitmap16bit before the next entry. Unit entries also get animation 0 and a fixed speed. Loading
 * stops at the first sprite that cannot be created. Destroy_Game_Sprites walks the same table.
 */
#include "game/sprites.h"

#include "engine/bitmap_file.h"
#include "engine/ddraw.h"
#include "game/asset_paths.h"

BOB_TYP textures, curser;
BOB_TYP zuroru, zuroru_ranger, zuroru_horsemen;
BOB_TYP sabra, sabra_ranger, sabra_horsemen;
BOB_TYP baldur, baldur_ranger, baldur_horsemen;
BOB_TYP enemyboss, enemyminion;
BOB_TYP victory, defeat;

const SpriteEntry sprite_table[kGameSprites] = {
    {&textures, "TERRAINTEXTURES.BMP", 64, 64, 8, false},
    {&curser, "CURSER.BMP", 64, 64, 2, false},
    {&zuroru, "ZURORU.BMP", 64, 64, 2, true},
    {&zuroru_ranger, "ZURORURANGER.BMP", 64, 64, 2, true},
    {&zuroru_horsemen, "ZURORUHORSEMEN.BMP", 64, 64, 2, true},
    {&sabra, "SABRA.BMP", 64, 64, 2, true},
    {&sabra_ranger, "SABRARANGER.BMP", 64, 64, 2, true},
    {&sabra_horsemen, "SABRAHORSEMEN.BMP", 64, 64, 2, true},
    {&baldur, "BALDUR.BMP", 64, 64, 2, true},
    {&baldur_ranger, "BALDURRANGER.BMP", 64, 64, 2, true},
    {&baldur_horsemen, "BALDURHORSEMEN.BMP", 64, 64, 2, true},
    {&enemyboss, "ENEMYBOSS.BMP", 64, 64, 2, true},
    {&enemyminion, "ENEMYMINION.BMP", 64, 64, 2, true},
    {&victory, "VICTORY.BMP", 500, 154, 1, false},
    {&defeat, "DEFEAT.BMP", 500, 154, 1, false},
};

namespace {

// Attributes given to every sprite in the table alike.
constexpr int kSpriteAttr = BOB_VISIBLE | BOB_CYCLE;
// Applied only to entries marked as units, never to terrain, cursor or outcome pictures.
constexpr int kUnitAnimSpeed = 40;

}  // namespace

int Load_Game_Sprites(const SpriteEntry** failed) {
  for (const SpriteEntry& e : sprite_table) {
    // A picture that fails to load leaves bitmap16bit empty; the frames are
    // then refused and the sprite stays blank.
    Load_Bitmap_File(&bitmap16bit, Asset_Path(e.file).c_str());
    // A refusal returns at once: sprites created earlier in the table stay created, and later
    // entries are not touched.
    if (!Create_BOB(e.sprite, 0, 0, e.width, e.height, e.frames, kSpriteAttr, DDSCAPS_SYSTEMMEMORY,
                    0, 16)) {
      Unload_Bitmap_File(&bitmap16bit);
      if (failed) *failed = &e;
      return 0;
    }
    // Frame i comes from cell column i % 4, row i / 4, so terrain frame 5 is column 1, row 1, and
    // two-frame sprites use only the top row.
    for (int i = 0; i < e.frames; ++i)
      Load_Frame_BOB16(e.sprite, &bitmap16bit, i, i % 4, i / 4, BOB_CELL_MODE);
    if (e.unit) {
      Set_Animation_BOB(e.sprite, 0);
      Set_Anim_Speed_BOB(e.sprite, kUnitAnimSpeed);
    }
    // Emptied after every picture because the next entry loads into the same bitmap16bit.
    Unload_Bitmap_File(&bitmap16bit);
  }
  return 1;
}

void Destroy_Game_Sprites() {
  for (const SpriteEntry& e : sprite_table) Destroy_BOB(e.sprite);
}
