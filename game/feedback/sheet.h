// The layer's framed sheets over the battlefield (the help, the overview): a
// sprite of their own with a dark edge, a gold rule and the panels' gradient,
// under a gold title at twice the text's size.
#pragma once
#include "engine/bob.h"

namespace feedback {

// The title's left edge for a title centred on its sheet.
constexpr int kCentred = -1;

// Makes the sheet's sprite at (left, top) and paints its frame and title
// (left edge at title_x, or centred; top at title_y). False when no sprite
// can be made.
bool Make_Sheet(BOB_TYP* bob, int left, int top, int width, int height, const char* title,
                int title_x, int title_y);

}  // namespace feedback
