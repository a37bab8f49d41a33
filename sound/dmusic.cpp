/*
 * Keeps a fixed table of music slots, each holding a loaded segment and its state, with one shared
 * performance and loader. DMusic_Init needs lpds and main_window_handle, so it runs after the
 * sound device and the window exist. Load fills the lowest empty slot. Play, Stop and Status act
 * only on slots that hold a segment, with dm_active_id following the piece started last. Deletes
 * unload and release segments, and Shutdown stops everything before releasing the performance and
 * the loader.
 */
#include "sound/dmusic.h"

#include "platform/main_window.h"
#include "sound/dsound.h"

DMUSIC_MIDI_TYP dm_midi[DM_NUM_SEGMENTS];
int32_t dm_active_id = -1;
plat::MusicPerformance* dm_perf = nullptr;
plat::MusicLoader* dm_loader = nullptr;

namespace {

// The slot for an id, or null for one outside the table.
DMUSIC_MIDI_TYP* slot(int id) { return id >= 0 && id < DM_NUM_SEGMENTS ? &dm_midi[id] : nullptr; }

// Every call that takes an id goes through this, so an id out of range or a deleted slot makes the
// call return 0.
DMUSIC_MIDI_TYP* loaded_slot(int id) {
  DMUSIC_MIDI_TYP* s = slot(id);
  return s && s->segment && s->state != MIDI_SLOT_EMPTY ? s : nullptr;
}

// An empty slot is left alone, so deleting twice, or deleting all, is harmless. The unload undoes
// the Download done at load before the segment is released.
void delete_slot(DMUSIC_MIDI_TYP* s) {
  if (!s->segment) return;
  plat::segment_set_param(s->segment, plat::SegmentParam::Unload, dm_perf);
  plat::segment_release(s->segment);
  s->segment = nullptr;
  s->segment_state = nullptr;
  s->state = MIDI_SLOT_EMPTY;
}

}  // namespace

int DMusic_Init() {
  if (plat::music_initialize() < 0) return 0;
  if (plat::performance_create(&dm_perf) < 0) return 0;
  if (plat::performance_init(dm_perf, lpds, main_window_handle) < 0) return 0;
  if (plat::performance_add_port(dm_perf) < 0) return 0;
  if (plat::loader_create(&dm_loader) < 0) return 0;
  for (int i = 0; i < DM_NUM_SEGMENTS; ++i) {
    dm_midi[i].segment = nullptr;
    dm_midi[i].segment_state = nullptr;
    dm_midi[i].state = MIDI_SLOT_EMPTY;
    dm_midi[i].slot_id = i;
  }
  dm_active_id = -1;
  return 1;
}

int DMusic_Load_MIDI(const char* filename) {
  int id = -1;
  // Only an empty slot is reused; a loaded or stopped one stays taken until deleted. A full table
  // gives -1 before the module's state is even looked at.
  for (int i = 0; i < DM_NUM_SEGMENTS; ++i) {
    if (dm_midi[i].state == MIDI_SLOT_EMPTY) {
      id = i;
      break;
    }
  }
  if (id < 0) return -1;
  // A module that did not start has nothing to load with.
  if (!dm_loader || !dm_perf || !filename) return -1;

  // A current directory longer than kMaxMusicPath makes the load fail.
  char directory[plat::kMaxMusicPath];
  if (!plat::current_directory(directory, sizeof directory)) return -1;
  // Set on every load: relative names follow the current directory of the
  // moment.
  if (plat::loader_set_search_directory(dm_loader, directory) < 0) return -1;

  plat::MusicSegment* segment = nullptr;
  if (plat::loader_load_segment(dm_loader, filename, &segment) < 0) return -1;
  // The slot is filled only after both settings succeed; otherwise the segment is released and the
  // slot stays empty.
  if (plat::segment_set_param(segment, plat::SegmentParam::StandardMidiFile, dm_perf) < 0 ||
      plat::segment_set_param(segment, plat::SegmentParam::Download, dm_perf) < 0) {
    plat::segment_release(segment);
    return -1;
  }
  dm_midi[id].segment = segment;
  dm_midi[id].segment_state = nullptr;
  dm_midi[id].state = MIDI_SLOT_LOADED;
  return id;
}

int DMusic_Play(int id) {
  DMUSIC_MIDI_TYP* s = loaded_slot(id);
  if (!s) return 0;
  // The active piece is stopped even when it is this same id, so playing it again restarts it from
  // the beginning. The slot played before is left STOPPED.
  if (dm_active_id != -1) DMusic_Stop(dm_active_id);
  plat::performance_play_segment(dm_perf, s->segment, 0, 0, &s->segment_state);
  s->state = MIDI_SLOT_PLAYING;
  dm_active_id = id;
  return 1;
}

int DMusic_Stop(int id) {
  DMUSIC_MIDI_TYP* s = loaded_slot(id);
  if (!s) return 0;
  plat::performance_stop(dm_perf, s->segment, nullptr, 0, 0);
  s->state = MIDI_SLOT_STOPPED;
  dm_active_id = -1;
  return 1;
}

int DMusic_Status_MIDI(int id) {
  DMUSIC_MIDI_TYP* s = loaded_slot(id);
  if (!s) return 0;
  // Only a MUSIC_OK answer counts as playing; any other answer, an error included, records
  // STOPPED.
  s->state = plat::performance_is_playing(dm_perf, s->segment, nullptr) == plat::MUSIC_OK
                 ? MIDI_SLOT_PLAYING
                 : MIDI_SLOT_STOPPED;
  return s->state;
}

int DMusic_Delete_MIDI(int id) {
  // An id outside the table is ignored and still gives 1.
  if (DMUSIC_MIDI_TYP* s = slot(id)) delete_slot(s);
  return 1;
}

int DMusic_Delete_All_MIDI() {
  for (int i = 0; i < DM_NUM_SEGMENTS; ++i) delete_slot(&dm_midi[i]);
  return 1;
}

int DMusic_Shutdown() {
  // Everything is stopped before the segments are deleted, so no segment is released while it
  // plays.
  if (dm_perf) plat::performance_stop(dm_perf, nullptr, nullptr, 0, 0);
  DMusic_Delete_All_MIDI();
  if (dm_perf) {
    plat::performance_close_down(dm_perf);
    plat::performance_release(dm_perf);
    dm_perf = nullptr;
  }
  if (dm_loader) {
    plat::loader_release(dm_loader);
    dm_loader = nullptr;
  }
  plat::music_uninitialize();
  return 1;
}
