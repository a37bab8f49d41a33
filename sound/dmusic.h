// MIDI music: up to 64 standard MIDI files held as segments in numbered slots,
// played one at a time through the music performance.
#pragma once
#include <cstdint>

#include "platform/music.h"

constexpr int DM_NUM_SEGMENTS = 64;
constexpr int MIDI_SLOT_EMPTY = 0;
constexpr int MIDI_SLOT_LOADED = 1;
// PLAYING and STOPPED follow the plays, the stops and DMusic_Status_MIDI: a
// piece that has ended stays PLAYING until it is asked about.
constexpr int MIDI_SLOT_PLAYING = 2;
constexpr int MIDI_SLOT_STOPPED = 3;

struct DMUSIC_MIDI_TYP {
  plat::MusicSegment* segment;             // owned; null when the slot is empty
  plat::MusicSegmentState* segment_state;  // the performance's, set by a play; not owned
  int32_t slot_id;                         // the slot's own index
  int32_t state;                           // MIDI_SLOT_*
};

// A MIDI id is its index here.
extern DMUSIC_MIDI_TYP dm_midi[DM_NUM_SEGMENTS];
// The slot DMusic_Play started last, -1 for none: a stop of any slot sets -1,
// a delete leaves it.
extern int32_t dm_active_id;
// Made by DMusic_Init, released and nulled by DMusic_Shutdown.
extern plat::MusicPerformance* dm_perf;
extern plat::MusicLoader* dm_loader;

// Starts the service, a performance playing through lpds (so DSound_Init
// first) and a loader, and empties the table. 0 at the first failing step (no
// sound device, no soundfont); what was made stays for DMusic_Shutdown.
int DMusic_Init();
// Stops all music, deletes every segment, releases the performance and the
// loader and ends the service; harmless after a failed DMusic_Init. Always 1.
int DMusic_Shutdown();
// Loads a standard MIDI file, a relative name from the current directory, into
// the lowest empty slot. Its id, or -1 when no slot is free, DMusic_Init has
// not succeeded, or the file cannot be read or its instruments loaded.
int DMusic_Load_MIDI(const char* filename);

// The calls below take ids outside 0..63 as slots without a segment.

// Stops the active piece and starts this one from its beginning, making it
// active. 0 when the slot has no segment; a refusal to play is not noticed.
int DMusic_Play(int id);
// Silences the piece and sets dm_active_id to -1, whichever slot was active.
// 0, changing nothing, when the slot has no segment.
int DMusic_Stop(int id);
// Asks the performance and records the answer in the slot: MIDI_SLOT_PLAYING or
// MIDI_SLOT_STOPPED; 0 (MIDI_SLOT_EMPTY) when the slot has no segment.
int DMusic_Status_MIDI(int id);
// Releases the segment and empties the slot, without stopping it: a piece that
// plays goes on until another is played or the module shuts down. Always 1.
int DMusic_Delete_MIDI(int id);
int DMusic_Delete_All_MIDI();
