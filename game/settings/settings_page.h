// The settings page: F2 (named on the help page) opens it over the battle,
// which waits behind it, dimmed. Up and Down choose a setting, Left and Right
// or Enter change it, and the mouse clicks the arrows beside a value; F2,
// Escape or the Close row shut it. Every change is in force and written at
// once.
#pragma once

// The page's step, first in the frame: opens the page on F2 and, while it is
// open, runs the frame in the battle's place (its keys and pointer, its
// picture, the flip and the frame's wait). True when the page had the frame:
// the battle's steps do not run in it.
bool Settings_Page_Frame();

bool Settings_Page_Open();
// Shuts the page at once (a new battle, tests).
void Close_Settings_Page();
