// Must not compile: a bare number is no colour value, and as a palette index
// 0xFFFFFF would draw nothing.
#include "engine/text.h"

int misuse(plat::Surface* surface) { return Draw_Text_GDI("Move", 0, 0, 0xFFFFFF, surface); }
