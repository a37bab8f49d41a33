// Text drawn once into a sprite of its own, outlined so it reads over any
// terrain, and shown at one, two or three times its size.
#pragma once
#include "engine/bob.h"
#include "engine/text.h"

namespace feedback {

struct TextArt {
  BOB_TYP bob{};  // one frame; black is transparent
  int width = 0;  // the part of the frame the text covers
  int height = 0;
};

// Renders text in color with a one-pixel outline; the sprite is made on first
// use. False when it cannot be made (then nothing is drawn).
bool Render_Text_Art(TextArt* art, const char* text, COLORREF color, COLORREF outline);
// The width in pixels of a line of text as Draw_Text_GDI draws it; 0 when
// nothing can be drawn.
int Text_Width(const char* text);

// Draws the text with its top-left corner at (x, y), scale times its size.
void Draw_Text_Art(const TextArt& art, int x, int y, int scale, plat::Surface* dest);

}  // namespace feedback
