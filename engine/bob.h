// Sprites: up to 64 keyed frame surfaces with a position, a velocity and
// animation state.
#pragma once
#include <cstdint>

#include "engine/bitmap_file.h"
#include "platform/surface.h"

constexpr int MAX_BOB_FRAMES = 64;
constexpr int MAX_BOB_ANIMATIONS = 16;

constexpr int BOB_STILL = 1;
constexpr int BOB_CYCLE = 2;
constexpr int BOB_SEQUENCED = 4;
constexpr int BOB_ONE_SHOT = 8;
constexpr int BOB_VISIBLE = 16;
constexpr int BOB_BOUNCE = 32;
constexpr int BOB_WRAP = 64;
constexpr int BOB_LOADED = 128;
constexpr int BOB_CLONE = 256;

// Frame cutting modes.
constexpr int BOB_CELL_MODE = 0;
constexpr int BOB_ABSOLUTE_MODE = 1;

struct BOB_TYP {
  int32_t state;      // 1 after Create_BOB
  int32_t anim_done;  // 1 once a one-shot sequence has reached its end
  int32_t attr;       // BOB_* bits
  float x, y;         // top-left corner in screen pixels
  float xv, yv;       // pixels added by each Move_BOB
  int32_t width, height;
  int32_t extra_width;  // columns Create_BOB adds to every frame surface
  int32_t bpp;          // as given to Create_BOB; nothing reads it
  int32_t reserved_int_1, reserved_int_2, reserved_int_3, reserved_int_4;
  uint32_t reserved_words[32];
  int32_t curr_frame;  // the frame the draws draw
  int32_t num_frames;
  int32_t curr_sequence;  // slot of sequences that BOB_SEQUENCED plays
  int32_t anim_tick;      // Animate_BOB calls since the last step
  int32_t seq_pos;
  int32_t anim_speed;  // Animate_BOB calls per step
  // Both owned by the record unless attr has BOB_CLONE; then they are the
  // source record's.
  int32_t* sequences[MAX_BOB_ANIMATIONS];  // frame lists ending in -1; malloc'd
  plat::Surface* frames[MAX_BOB_FRAMES];
};

// Sets the record up at (x, y) with num_frames (1..64) keyed frame surfaces of
// (width + extra_width) x height at the display's depth (mem_flags and bpp
// change nothing). What it held is forgotten, not released, and extra_width is
// read from it, so zero a fresh record. 0 for a null record or a bad count, or
// when a surface cannot be made: those made so far stay for Destroy_BOB.
int Create_BOB(BOB_TYP* bob, int x, int y, int width, int height, int num_frames, int attr,
               int mem_flags, uint16_t color_key_value, int bpp);
// dest becomes a copy of source that shares its frames and sequences (marked
// BOB_CLONE) and must not outlive it; what dest held is forgotten. 0 for a
// null record or source == dest.
int Clone_BOB(BOB_TYP* source, BOB_TYP* dest);
// Releases the frames and sequences the record owns (a clone only forgets
// them) and nulls the pointers, so a second call is harmless. 0 for null.
int Destroy_BOB(BOB_TYP* bob);

// Copies width x height pixels into frame `frame` from cell (cx, cy) of a
// grid with one-pixel lines around every cell (BOB_CELL_MODE) or from pixel
// (cx, cy) (any other mode) of a loaded picture: 8-bit pictures into 8-bit
// frames, 16-bit into 16-bit with Load_Frame_BOB16. 0 when the frame, its
// surface or the block's pixels are not there, or the depths differ.
int Load_Frame_BOB(BOB_TYP* bob, BITMAP_FILE_TAG* bitmap, int frame, int cx, int cy, int mode);
int Load_Frame_BOB16(BOB_TYP* bob, BITMAP_FILE_TAG* bitmap, int frame, int cx, int cy, int mode);

// Keyed blit of the current frame with its top-left corner at (x, y), each
// truncated toward zero, cut by dest's clipper; a hidden sprite draws nothing
// and gives 1. 0 for a null sprite or dest, a current frame that was not made,
// or a failed blit (dest of another depth, an empty size). The 16 twins are
// the same calls.
int Draw_BOB(BOB_TYP* bob, plat::Surface* dest);
int Draw_BOB16(BOB_TYP* bob, plat::Surface* dest);
// The same with the frame stretched to swidth x sheight.
int Draw_Scaled_BOB(BOB_TYP* bob, int swidth, int sheight, plat::Surface* dest);
int Draw_Scaled_BOB16(BOB_TYP* bob, int swidth, int sheight, plat::Surface* dest);

// BOB_STILL sets frame 0; BOB_CYCLE and BOB_SEQUENCED step once every
// anim_speed calls, through all frames or through the selected sequence
// (stopping on its last entry with BOB_ONE_SHOT, anim_done then 1). 0 only
// for a null sprite.
int Animate_BOB(BOB_TYP* bob);
// Stores a copy of the num_frames frame indices, ending in -1, in slot
// anim_index (0..15), freeing the list it replaces unless the record is a
// clone. 0 for a null sprite, a bad slot or count, a null sequence, or no memory.
int Load_Animation_BOB(BOB_TYP* bob, int anim_index, int num_frames, const int* sequence);
// Selects sequence slot anim_index (0..15) from its start; the frame changes
// at the next step. 0 for a null sprite or a bad slot.
int Set_Animation_BOB(BOB_TYP* bob, int anim_index);
// Animate_BOB calls per step (0 and 1 step on every call). 0 only for null.
int Set_Anim_Speed_BOB(BOB_TYP* bob, int speed);

// Adds the velocity to the position. With BOB_WRAP a sprite that has left the
// clip rectangle comes back at the opposite edge; else with BOB_BOUNCE the
// velocity turns at the edges, the position not pulled back. 0 only for null.
int Move_BOB(BOB_TYP* bob);
// 0 only for a null sprite.
int Set_Pos_BOB(BOB_TYP* bob, int x, int y);
int Set_Vel_BOB(BOB_TYP* bob, int xv, int yv);
// Clear and set BOB_VISIBLE; 0 only for a null sprite.
int Hide_BOB(BOB_TYP* bob);
int Show_BOB(BOB_TYP* bob);
// 1 when the sprites' boxes overlap, each about 3/4 of its size from its
// top-left corner (visibility not looked at); 0 when not or for a null sprite.
int Collision_BOBS(BOB_TYP* bob1, BOB_TYP* bob2);
// Does nothing; 1.
int Scroll_BOB();
