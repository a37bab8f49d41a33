// What a backend does for the sound device (platform/audio_device.cpp, which
// keeps the buffers and the mix itself): the output stream that pulls the
// mix. Private to the platform layer.
#pragma once
#include "platform/audio_internal.h"

namespace plat {
namespace backend {

// Opens the stream that plays the device's mix, pulled through
// mix_render(); leaves device->output 0 when there is none to open.
void open_sound_output(SoundDevice* device);
// Stops and closes the device's stream, if it has one: once this returns no
// pull of its mix is under way or to come.
void close_sound_output(SoundDevice* device);

}  // namespace backend
}  // namespace plat
