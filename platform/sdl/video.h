// Brings SDL's video subsystem up once, on first use, for windows and display.
#pragma once

namespace plat {
// False (the reason in SDL's error) when no video system starts, or when the
// only one is a driver that shows nothing (offscreen, dummy) and
// SDL_VIDEODRIVER does not name it.
bool ensure_video();
}  // namespace plat
