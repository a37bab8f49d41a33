// Display device, surfaces and page flip.
#pragma once
#include <cstdint>

#include "platform/display.h"
#include "platform/surface.h"

using USHORT = uint16_t;
using UCHAR = uint8_t;

// Capability bits a caller may pass as mem_flags.
constexpr int DDSCAPS_SYSTEMMEMORY = 2048;

// Scratch description filled by the lock operations.
struct SURFACE_DESC {
  uint32_t dwSize;
  uint32_t dwFlags;
  uint32_t dwHeight;
  uint32_t dwWidth;
  int32_t lPitch;
  void* lpSurface;
};

// The display objects: made by DDraw_Init, owned by this module and released
// (and nulled) by DDraw_Shutdown.
extern plat::Display* lpdd;
extern plat::Surface* lpddsprimary;    // what the screen shows
extern plat::Surface* lpddsback;       // screen-sized; every frame is drawn here
extern plat::Palette* lpddpal;         // 8-bit displays only
extern plat::Clipper* lpddclipper;     // the back buffer's: the screen's edges
extern plat::Clipper* lpddclipperwin;  // windowed: the primary surface's
extern SURFACE_DESC ddsd;              // filled by the last DDraw_Lock_Surface
// Memory and row pitch in bytes of the primary surface and the back buffer
// while locked through their lock operations; null and 0 otherwise.
extern UCHAR* primary_buffer;
extern int primary_lpitch;
extern UCHAR* back_buffer;
extern int back_lpitch;
// The screen as DDraw_Init was asked for it; 800 x 600 at 8 bits before.
extern int screen_width;
extern int screen_height;
extern int screen_bpp;
extern int screen_windowed;
extern int dd_pixel_format;  // bits per pixel the display reports; 16 before DDraw_Init
// Packs a colour for the display's 16-bit layout; null before DDraw_Init.
extern USHORT (*RGB16Bit)(int r, int g, int b);
// The clip rectangle in screen pixels, all four bounds inclusive.
extern int min_clip_x, max_clip_x, min_clip_y, max_clip_y;
extern plat::PaletteEntry palette[256];  // the engine's copy of the 8-bit palette

// Opens the display on the main window: windowed at the desktop's depth (bpp
// then only decides whether the palette is built from PALDATA2.PAL) or full
// screen at width x height x bpp, with a cleared back buffer clipped to the
// screen. 0 at the first failing step, what was made staying for DDraw_Shutdown;
// a windowed back buffer, its clipper or the palette file missing goes unnoticed.
int DDraw_Init(int width, int height, int bpp, int windowed);
// Releases whatever DDraw_Init made and nulls the globals that held it, the
// lock pointers too; harmless when nothing was made. Always 1.
int DDraw_Shutdown();
// An off-screen surface at the display's depth (the desktop's before
// DDraw_Init) with the colour key; mem_flags changes nothing. Null when it
// cannot be made (a size not positive or too large). The caller owns it.
plat::Surface* DDraw_Create_Surface(int width, int height, int mem_flags, USHORT color_key_value);
// Attaches a new clipper of the rectangles to the surface (no rectangles: every
// blit into it is cut away). Null for a null surface, a negative count or a null
// list; the caller owns the clipper and keeps it while the surface uses it.
plat::Clipper* DDraw_Attach_Clipper(plat::Surface* lpdds, int num_rects,
                                    const plat::Rect* clip_list);
// Fills the rectangle (null: the whole surface) with a pixel value, cut by the
// surface's clipper. Always 1, even for a null surface.
int DDraw_Fill_Surface(plat::Surface* lpdds, USHORT color, const plat::Rect* client);
// Shows the back buffer: full screen by swapping it with the primary surface,
// windowed by copying it into the window's client area (it keeps its pixels).
// 0, showing nothing, while either is locked through its lock operation below,
// or when the platform refuses.
int DDraw_Flip();
// Returns at the start of the display's next refresh. Always 1.
int DDraw_Wait_For_Vsync();
// Locks the whole surface: its memory, with the row pitch in bytes in *lpitch
// (when not null) and in ddsd. Locks nest, each wanting its unlock. Null for
// a null surface.
UCHAR* DDraw_Lock_Surface(plat::Surface* lpdds, int* lpitch);
// Undoes one lock (nothing when it is not locked); 0 for a null surface.
int DDraw_Unlock_Surface(plat::Surface* lpdds);
// Locks the primary surface into primary_buffer and primary_lpitch; while it
// is locked, a second call returns the same memory without locking again.
// Null without a primary surface.
UCHAR* DDraw_Lock_Primary_Surface();
// Undoes that lock; 0 when it is not held.
int DDraw_Unlock_Primary_Surface();
// The same pair for the back buffer, back_buffer and back_lpitch.
UCHAR* DDraw_Lock_Back_Surface();
int DDraw_Unlock_Back_Surface();

// 8-bit components into a 5.6.5 or a 5.5.5 pixel word; the low bits are
// dropped, and components outside 0..255 are masked, not clamped.
USHORT RGB16Bit565(int r, int g, int b);
USHORT RGB16Bit555(int r, int g, int b);

// The bounding rectangle of a clipper's region as the region header records
// it (64000, 64000, -64000, -64000 for an empty list).
plat::Rect DDraw_Clip_Bound(int num_rects, const plat::Rect* clip_list);
