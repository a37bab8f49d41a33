#include "game/feedback/playback.h"

#include <algorithm>
#include <cstdlib>

#include "game/feedback/banners.h"
#include "game/feedback/blows.h"
#include "game/feedback/effects.h"
#include "game/feedback/follow.h"
#include "game/feedback/pace.h"

namespace feedback {
namespace {

// Nominal lengths in ms at the normal pace. An enemy that acts is on show
// for about half a second to a second: a pan to it when it is out of view
// (Pan_Length), its walk, its blow. The whole is squeezed to fit kLongest.
constexpr int kIntro = 500;
constexpr int kOutro = 600;
constexpr int kStill = 700;  // the note that no enemy did anything
constexpr int kStep = 60;    // per tile walked
constexpr int kWalkShortest = 180, kWalkLongest = 300;
constexpr int kStrike = 280;
constexpr int kBeatShortest = 500;
constexpr int kLongest = 6000;

using Point = MapPoint;

struct Pan {
  uint32_t start = 0, length = 0;
  Point from, to;
};

struct Track {
  bool used = false;
  int steps = 0;  // tiles walked; the path holds steps + 1 tiles
  Point path[kMaxPath + 1];
  uint32_t walk_start = 0, walk_length = 0;
};

struct HeroTrack {
  bool used = false;
  bool acted = false;           // drawn darker until the closing banner
  int hit_points = 0, max = 0;  // shown until hit_points_at
  uint32_t hit_points_at = 0;
  bool falls = false;  // left the map: shown until the fade takes over
  int column = 0, row = 0;
  uint32_t fall_at = 0;
};

struct Playback {
  bool on = false;
  uint32_t start = 0, intro_end = 0, outro_start = 0, end = 0;
  bool closing_banner = false;
  bool still = false;  // no enemy moved or struck
  uint32_t still_start = 0, still_end = 0;
  Point home;  // the player's own scroll
  int pans = 0;
  Pan pan[kUnitSlots + 1];
  Track enemies[kUnitSlots];
  HeroTrack heroes[kUnitSlots];
};

Playback play;

bool before(uint32_t now, uint32_t t) { return static_cast<int32_t>(now - t) < 0; }

// From the nominal timeline to frame clock times.
struct Timing {
  uint32_t origin;
  double scale;  // the player's pace, and below that when it would last too long
  uint32_t at(int nominal) const { return origin + static_cast<uint32_t>(nominal * scale); }
};

// What one enemy did, on the nominal timeline.
struct Beat {
  int slot = 0;    // 0: it did nothing to show
  int target = 0;  // the hero struck, 0 for none
  int walk_at = 0, walk_length = 0;
  int strike_at = 0;
};

struct NominalPan {
  int at, length;
  Point from, to;
};

// What the enemy phase did, enemy by enemy, on a nominal timeline, with the
// camera's pans; returns its length without the closing banner.
int plan(const GameView& before, const GameView& after, Beat beats[kUnitSlots],
         NominalPan pans[kUnitSlots + 1], int* pan_count) {
  int t = kIntro;
  *pan_count = 0;
  const Point home{before.view_x, before.view_y};
  Point camera = home;
  if (before.defeat) return t;  // once lost, nobody moves
  GameView standing = before;
  for (int slot = 4; slot < kUnitSlots; ++slot) {
    const UnitView& from = before.units[slot];
    const UnitView& to = after.units[slot];
    if (!On_Map(from) || !On_Map(to)) continue;
    const bool moved = from.column != to.column || from.row != to.row;
    // Heroes stand still in the phase, so the one struck is the one the
    // game strikes from the enemy's new tile with the heroes as they stood.
    const int target = View_Enemy_Target(before, to.column, to.row);
    if (!moved && !target) continue;
    Beat& beat = beats[slot];
    beat.slot = slot;
    beat.target = target;
    const int beat_start = t;
    int left = std::min(from.column, to.column), right = std::max(from.column, to.column);
    int top = std::min(from.row, to.row), bottom = std::max(from.row, to.row);
    if (target) {
      const UnitView& hero = before.units[target];
      left = std::min(left, hero.column), right = std::max(right, hero.column);
      top = std::min(top, hero.row), bottom = std::max(bottom, hero.row);
    }
    const Point view = View_Showing(camera, left, top, right, bottom);
    if (view != camera) {
      pans[(*pan_count)++] = {t, Pan_Length(camera, view), camera, view};
      t += Pan_Length(camera, view);
      camera = view;
    }
    if (moved) {
      Track& track = play.enemies[slot];
      track.steps = Walked_Path(standing, slot, {to.column, to.row}, track.path);
      beat.walk_at = t;
      beat.walk_length = Clamp(track.steps * kStep, kWalkShortest, kWalkLongest);
      t += beat.walk_length;
    } else {
      beat.walk_at = t;
    }
    beat.strike_at = t;
    if (target) {
      t += kStrike;
      // A hero that falls fades out before the camera moves on.
      if (On_Map(before.units[target]) && !On_Map(after.units[target]))
        t = std::max(t, beat.strike_at + kFadeLength);
    }
    t = std::max(t, beat_start + kBeatShortest);
    standing.units[slot].column = to.column;
    standing.units[slot].row = to.row;
  }
  if (camera != home) {
    pans[(*pan_count)++] = {t, Pan_Length(camera, home), camera, home};
    t += Pan_Length(camera, home);
  }
  return t;
}

void show_hero_outcome(int hero, const GameView& before, const GameView& after,
                       const Beat beats[kUnitSlots], const Timing& timing, int outro) {
  const UnitView& b = before.units[hero];
  const UnitView& a = after.units[hero];
  if (!On_Map(b)) return;  // fallen before: nothing of it shows
  HeroTrack& track = play.heroes[hero];
  track.used = true;
  track.acted = b.unit.has_acted;
  track.hit_points = b.unit.hit_points;
  track.max = b.unit.max_hit_points;
  track.column = b.column;
  track.row = b.row;
  int last = -1;
  for (int slot = 4; slot < kUnitSlots; ++slot)
    if (beats[slot].slot && beats[slot].target == hero) last = beats[slot].strike_at;
  for (int slot = 4; slot < kUnitSlots; ++slot) {
    const Beat& beat = beats[slot];
    if (!beat.slot || beat.target != hero) continue;
    Sound_Blow(timing.at(beat.strike_at), true);
    if (beat.strike_at == last) {
      // Struck more than once, only the sum is known: it shows with the last.
      // A level-up refills the hit points; the experience still tells.
      const bool levelled = a.unit.level != b.unit.level;
      const int loss = levelled
                           ? View_Damage_Behind_Experience(a.unit.experience - b.unit.experience)
                           : b.unit.hit_points - a.unit.hit_points;
      Show_Blow(hero, b.column, b.row, loss, timing.at(last), true);
    } else {
      New_Effect(kEffectFlash, hero, b.column * kTileSize, b.row * kTileSize,
                 timing.at(beat.strike_at), kFlashLength, true);
    }
  }
  const int shown_at = last >= 0 ? last : outro;
  track.hit_points_at = timing.at(shown_at);
  if (On_Map(b) && !On_Map(a)) {
    track.falls = true;
    track.fall_at = timing.at(shown_at);
    Show_Fall(hero, b.column, b.row, track.fall_at, true);
  }
  if (a.unit.level > b.unit.level && On_Map(b))
    Show_Level_Up(hero, b.column, b.row, b.unit, a.unit, timing.at(shown_at) + kFlashLength);
}

// The point a fraction `done` (0 to 1) along a walk.
Point along(const Track& e, double done) {
  if (e.steps <= 0) return {e.path[0].x * kTileSize, e.path[0].y * kTileSize};
  const double at = done * e.steps;
  const int step = std::min(static_cast<int>(at), e.steps - 1);
  const double part = at - step;
  const Point a = e.path[step], b = e.path[step + 1];
  return {static_cast<int>((a.x + (b.x - a.x) * part) * kTileSize),
          static_cast<int>((a.y + (b.y - a.y) * part) * kTileSize)};
}

}  // namespace

void Start_Playback(const GameView& before, const GameView& after, uint32_t now) {
  Stop_Playback();
  Beat beats[kUnitSlots];
  NominalPan pans[kUnitSlots + 1];
  int pan_count = 0;
  int body = plan(before, after, beats, pans, &pan_count);
  bool acted = false;
  for (const Beat& beat : beats) acted |= beat.slot != 0;
  const int still_start = body;
  if (!acted) body += kStill;
  const bool closing = !after.victory && !after.defeat;
  const int total = body + (closing ? kOutro : kOutro / 2);
  Timing timing{now, 1.0};
  if (total > kLongest) timing.scale = static_cast<double>(kLongest) / total;
  timing.scale = timing.scale * 100 / Playback_Pace();

  play.on = true;
  play.start = now;
  play.intro_end = timing.at(kIntro);
  play.outro_start = timing.at(body);
  play.end = timing.at(total);
  play.closing_banner = closing;
  play.still = !acted;
  play.still_start = timing.at(still_start);
  play.still_end = timing.at(body);
  play.home = {before.view_x, before.view_y};
  play.pans = pan_count;
  for (int i = 0; i < pan_count; ++i) {
    const NominalPan& p = pans[i];
    play.pan[i] = {timing.at(p.at), timing.at(p.at + p.length) - timing.at(p.at), p.from, p.to};
  }
  for (int slot = 4; slot < kUnitSlots; ++slot) {
    const Beat& beat = beats[slot];
    Track& track = play.enemies[slot];
    if (!beat.slot) {
      track = Track{};
      continue;
    }
    track.used = true;
    if (!track.steps) track.path[0] = {before.units[slot].column, before.units[slot].row};
    track.walk_start = timing.at(beat.walk_at);
    track.walk_length = timing.at(beat.walk_at + beat.walk_length) - track.walk_start;
  }
  for (int hero = 1; hero <= 3; ++hero) show_hero_outcome(hero, before, after, beats, timing, body);
}

void Stop_Playback() {
  play = Playback{};
  Clear_Effects(true);
}

bool Playback_Running(uint32_t now) { return play.on && before(now, play.end); }

bool Playback_Camera(uint32_t now, int* view_x, int* view_y) {
  if (!Playback_Running(now)) return false;
  Point at = play.home;
  for (int i = 0; i < play.pans; ++i) {
    const Pan& p = play.pan[i];
    if (before(now, p.start)) break;
    at = p.to;
    if (before(now, p.start + p.length) && p.length > 0) {
      const double t = Panned(static_cast<double>(now - p.start) / p.length);
      at = {p.from.x + static_cast<int>((p.to.x - p.from.x) * t),
            p.from.y + static_cast<int>((p.to.y - p.from.y) * t)};
      break;
    }
  }
  *view_x = at.x;
  *view_y = at.y;
  return true;
}

void Pose_Playback(uint32_t now, UnitPose poses[kUnitSlots]) {
  if (!Playback_Running(now)) return;
  for (int slot = 1; slot < kUnitSlots; ++slot) {
    UnitPose& pose = poses[slot];
    const Track& e = play.enemies[slot];
    if (e.used) {
      Point at = along(e, 1.0);
      if (before(now, e.walk_start))
        at = along(e, 0.0);
      else if (before(now, e.walk_start + e.walk_length) && e.walk_length > 0)
        at = along(e, Eased(static_cast<double>(now - e.walk_start) / e.walk_length));
      if (at.x != pose.map_x || at.y != pose.map_y) {
        pose.map_x = at.x;
        pose.map_y = at.y;
        pose.by_layer = true;
      }
    }
    const HeroTrack& h = play.heroes[slot];
    if (!h.used) continue;
    if (before(now, play.outro_start) && h.acted) pose.shade = kShadeDark;
    if (before(now, h.hit_points_at)) {
      pose.hit_points = h.hit_points;
      pose.max_hit_points = h.max;
    }
    if (h.falls && before(now, h.fall_at)) {
      pose.shown = pose.by_layer = true;
      pose.map_x = h.column * kTileSize;
      pose.map_y = h.row * kTileSize;
    }
  }
}

void Draw_Playback_Banners(uint32_t now) {
  if (!Playback_Running(now)) return;
  if (before(now, play.intro_end))
    Draw_Banner(kBannerEnemyPhase, static_cast<int>(now - play.start),
                static_cast<int>(play.intro_end - play.start));
  else if (play.still && !before(now, play.still_start) && before(now, play.still_end))
    Draw_Banner(kBannerStill, static_cast<int>(now - play.still_start),
                static_cast<int>(play.still_end - play.still_start));
  else if (play.closing_banner && !before(now, play.outro_start))
    Draw_Banner(kBannerYourTurn, static_cast<int>(now - play.outro_start),
                static_cast<int>(play.end - play.outro_start));
}

}  // namespace feedback
