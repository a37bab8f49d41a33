// What the platform's browser files ask of the page that holds the game
// (web/page.js): the canvas the picture goes to and its place on the page.
#pragma once
#include <cstdint>

namespace plat {

// CSS selector of the canvas the game draws on; input is taken from it.
constexpr const char* kCanvasSelector = "#screen";

// Whether the page has the canvas.
bool page_has_canvas();
// The canvas's size on the page in CSS pixels; 0 x 0 when it is hidden.
void page_canvas_css_size(double* width, double* height);
// Whether the page is in full screen, and a request to enter or leave it
// (a browser grants it only while the player's key or click is handled).
bool page_full_screen();
void page_toggle_full_screen();

}  // namespace plat
