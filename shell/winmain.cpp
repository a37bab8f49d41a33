#include "shell/winmain.h"

#include <cstdio>

#include "game/assets.h"
#include "game/battle_state.h"
#include "game/frame.h"
#include "game/game_sounds.h"
#include "game/game_types.h"
#include "game/keep/keep.h"
#include "game/units.h"
#include "platform/quit_signals.h"
#include "shell/command_line.h"
#include "shell/run_battle.h"
#include "sound/dsound.h"

HINSTANCE main_instance = nullptr;

LRESULT WindowProc(HWND hwnd, uint32_t msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE: return 0;
    case WM_PAINT:
      // The picture reaches the window only through the frame's page flip.
      plat::begin_paint(hwnd);
      plat::end_paint(hwnd);
      return 0;
    case WM_DESTROY: plat::post_quit_message(0); return 0;
    default: return plat::def_window_proc(hwnd, msg, wparam, lparam);
  }
}

int WinMain(HINSTANCE hinstance, HINSTANCE, char*, int) {
  plat::WindowClass winclass;
  winclass.name = "WINCLASS1";
  winclass.proc = WindowProc;
  main_instance = hinstance;
  if (!plat::register_class(winclass)) {
    std::fprintf(stderr, "thalryn: cannot register the window class\n");
    return 1;
  }

  HWND hwnd = plat::create_window("WINCLASS1", "Thalryn", 0, 0, kScreenWidth, kScreenHeight);
  if (!hwnd) {
    // Without a window there is no game to play: say why and fail.
    std::fprintf(stderr, "thalryn: %s; a graphical display is needed to play\n",
                 plat::last_error());
    return 1;
  }
  main_window_handle = hwnd;

  // The client area is the back buffer's size, so its last column and row
  // are shown too; our windows carry no frame of their own to allow for.
  plat::move_window(hwnd, 0, 0, kScreenWidth, kScreenHeight);
  // The picture stays 800 by 600; the window shows it as large as the
  // desktop has room for.
  plat::fit_to_desktop(hwnd);
  plat::show_window(hwnd);

  if (!Game_Init(nullptr, 0)) {
    // Start-up has already released what it made: say what failed and stop.
    std::fprintf(stderr, "thalryn: %s\n", Game_Init_Problem());
    return 1;
  }
  Setup();
  int status = 0;
  if (!Open_Run_Battle(&status)) {
    Game_Shutdown(nullptr, 0);
    return status;
  }
  // A battle resumed or replayed can have ended already: the music stays off.
  if (!victoryflag && !defeatflag) DSound_Play(music, 1, 0, 0, 0);

  plat::Message msg;
  for (;;) {
    if (plat::peek_message(&msg)) {
      if (msg.id == WM_QUIT) {
        status = static_cast<int>(msg.wparam);
        break;
      }
      plat::translate_message(msg);
      plat::dispatch_message(msg);
    }
    // A signal ends the run as Escape would; a replay ends with its frames.
    if (plat::quit_signal() || !Keep_Next_Frame()) break;
    Game_Main(nullptr, 0);
  }

  // The battle is kept (or forgotten once over) before anything is released.
  if (!Close_Kept_Battle(run_options.check, stdout, stderr)) status = 1;
  Game_Shutdown(nullptr, 0);
  if (plat::quit_signal()) return 128 + plat::quit_signal();
  return status;
}
