// Sound effects: 256 slots of sounds read from RIFF WAVE files into platform
// sound buffers, played, adjusted and released by slot number.
#pragma once
#include <cstdint>

#include "platform/audio.h"

constexpr int MAX_SOUNDS = 256;
constexpr int SOUND_SLOT_EMPTY = 0;
constexpr int SOUND_SLOT_LOADED = 1;  // taken; stays so after DSound_Delete_Sound

struct pcm_sound_typ {
  plat::SoundBuffer* sound_buffer;  // owned; null when the slot holds no sound
  int32_t state;                    // SOUND_SLOT_*
  int32_t sample_rate;              // samples per second, as the file states it
  int32_t data_size;                // bytes of samples in the buffer: what the file really holds
  int32_t slot_id;                  // the slot's own index
};

// A sound's id is its index here.
extern pcm_sound_typ sound_fx[MAX_SOUNDS];
// The device: made by the first DSound_Init, released and nulled by
// DSound_Shutdown. The music performance plays through it too.
extern plat::SoundDevice* lpds;
extern int32_t first_time;  // 1 until DSound_Init has run; again after DSound_Reset_Module
// The format and description the last load made its buffer from.
extern plat::WaveFormat pcmwf;
extern plat::SoundBufferDesc dsbd;

// The first call (the first again after DSound_Reset_Module) makes the device:
// 0 when that fails, and no later call tries again. Otherwise stops and
// releases every sound and frees all slots: 1.
int DSound_Init();
// Stops and releases every sound and the device, which no later DSound_Init
// makes again (short of DSound_Reset_Module); the slots keep their states.
// Always 1.
int DSound_Shutdown();
// Reads a PCM WAVE file (one or two channels of 8 or 16 bits) into a buffer in
// its own format, with control_flags' DSBCAPS_CTRL* bits, in the lowest free
// slot. The slot's id, or -1 when no slot is free, there is no device, the file
// is not a PCM WAVE file, or the device refuses its format or size.
int DSound_Load_WAV(const char* filename, int control_flags);
// The same from samples in memory: `frames` frames of 16-bit PCM, one or two
// channels interleaved, at `rate` samples per second. -1 also for a null or
// empty block or a channel count other than 1 or 2.
int DSound_Load_PCM16(const int16_t* samples, int frames, int channels, int rate,
                      int control_flags);
// A new slot over source's samples with its own position and controls, so a
// sound can overlap itself. Its id, or -1 when source holds no sound, no slot
// is free or the device refuses.
int DSound_Replicate_Sound(int source_id);

// The calls below take ids outside 0..255, the -1 of a failed load among them,
// as slots without a sound.

// Starts the sound from its beginning, in a loop with DSBPLAY_LOOPING in
// flags, as its next variant when it has some (sound/variety.h); volume, rate
// and pan are ignored. 1, also when the slot has no sound
// (nothing plays); 0 when the buffer refuses.
int DSound_Play(int id, int flags, int volume, int rate, int pan);
// vol in percent: 0.3 dB quieter per point below 100 (0 is 30 dB down, not
// silent). 0 when the slot has no sound or the buffer refuses (loaded without
// the control, or the value out of its range); the same for the two below.
int DSound_Set_Volume(int id, int vol);
// freq in samples per second, 100..200000; 0 goes back to the file's own.
int DSound_Set_Freq(int id, int freq);
// pan in hundredths of a decibel, -10000 (left) to 10000 (right).
int DSound_Set_Pan(int id, int pan);
// Stops the sound and rewinds it. Always 1.
int DSound_Stop_Sound(int id);
int DSound_Stop_All_Sounds();
// Stops and releases the sound; its slot stays taken until the next
// DSound_Init. Always 1.
int DSound_Delete_Sound(int id);
int DSound_Delete_All_Sounds();
// The buffer's DSBSTATUS_* bits, or -1 when the slot has no sound: compare
// with -1 before reading bits.
int DSound_Status_Sound(int id);

// Back to the state at program start (device released, table zeroed, the
// next DSound_Init creating a device again), so tests can start afresh.
void DSound_Reset_Module();
