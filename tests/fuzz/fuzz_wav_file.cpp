// Arbitrary bytes as a WAVE file loaded the way the game loads its sounds,
// through DSound_Load_WAV, then played and mixed at the file's rate and a
// squeezed one. CTest runs it under a memory limit, so a load that sizes
// anything by what the file merely declares fails at once.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "sound/dsound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/fuzz_wav_" + std::to_string(getpid()) + ".wav";
  static const bool ready = [] {
    plat::set_audio_output_enabled(false);
    return DSound_Init() == 1;
  }();
  if (!ready) return 0;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  const int id = DSound_Load_WAV(path.c_str(), 224);
  if (id >= 0) {
    std::vector<float> mix(512 * 2);
    DSound_Play(id, plat::DSBPLAY_LOOPING, 0, 0, 0);
    plat::mix_render(lpds, mix.data(), 512);
    DSound_Set_Freq(id, plat::DSBFREQUENCY_MAX);
    plat::mix_render(lpds, mix.data(), 512);
  }
  DSound_Init();  // every slot free again for the next input
  std::remove(path.c_str());
  return 0;
}
