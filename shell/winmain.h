// Entry, main window and frame loop.
#pragma once
#include <cstdint>

#include "platform/main_window.h"

using HINSTANCE = void*;

extern HINSTANCE main_instance;

int WinMain(HINSTANCE hinstance, HINSTANCE hprevinstance, char* lpcmdline, int ncmdshow);
LRESULT WindowProc(HWND hwnd, uint32_t msg, WPARAM wparam, LPARAM lparam);
