#include "game/asset_check.h"
#include "game/asset_paths.h"
#include "shell/command_line.h"
#include "shell/winmain.h"

int main(int argc, char** argv) {
  const int status = Read_Command_Line(argc, argv, stdout, stderr);
  if (status >= 0) return status;
  // A game whose pictures or font are missing would show a black battlefield
  // and end with success; say what is wrong and fail before it starts.
  if (!Check_Game_Assets(Asset_Directories(), stderr)) return 1;
  return WinMain(nullptr, nullptr, nullptr, 0);
}
