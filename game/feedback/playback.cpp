#include "game/feedback/playback.h"

#include <algorithm>

#include "game/feedback/banners.h"
#include "game/feedback/blows.h"
#include "game/feedback/effects.h"
#include "game/feedback/pace.h"

namespace feedback {
namespace {

// Nominal lengths in ms; the whole is then stretched or squeezed into the
// 1.5 to 3 seconds a playback may take.
constexpr int kIntro = 600;
constexpr int kSlide = 360;
constexpr int kStrike = 460;
constexpr int kOutro = 700;
constexpr int kShortest = 1500;
constexpr int kLongest = 3000;

struct Track {
  bool used = false;
  int from_column = 0, from_row = 0, to_column = 0, to_row = 0;
  uint32_t slide_start = 0, slide_length = 0;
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
  Track enemies[kUnitSlots];
  HeroTrack heroes[kUnitSlots];
};

Playback play;

// From the nominal timeline to frame clock times.
struct Timing {
  uint32_t origin;
  int pad;       // added after the start, so a short playback still lasts
  double scale;  // below 1 when it would last too long
  uint32_t at(int nominal) const {
    return origin + static_cast<uint32_t>(pad + static_cast<int>(nominal * scale));
  }
};

struct Beat {
  int slot = 0;
  bool slides = false;  // the slide shows in the view
  int target = 0;       // the hero struck, 0 for none
  bool strike_seen = false;
  int slide_at = 0, strike_at = 0;
};

// What the enemy phase did, enemy by enemy, on a nominal timeline; returns
// its length without the closing banner.
int plan(const GameView& before, const GameView& after, Beat beats[kUnitSlots]) {
  int t = kIntro;
  if (before.defeat) return t;  // once lost, nobody moves
  for (int slot = 4; slot < kUnitSlots; ++slot) {
    const UnitView& from = before.units[slot];
    const UnitView& to = after.units[slot];
    if (!On_Map(from) || !On_Map(to)) continue;
    Beat& beat = beats[slot];
    beat.slot = slot;
    const bool moved = from.column != to.column || from.row != to.row;
    beat.slides = moved && (Tile_In_View(before, from.column, from.row) ||
                            Tile_In_View(before, to.column, to.row));
    beat.slide_at = t;
    if (beat.slides) t += kSlide;
    // Heroes stand still in the phase, so the one struck is the one the
    // game strikes from the enemy's new tile with the heroes as they stood.
    beat.target = View_Enemy_Target(before, to.column, to.row);
    beat.strike_at = t;
    if (beat.target) {
      const UnitView& hero = before.units[beat.target];
      beat.strike_seen = Tile_In_View(before, hero.column, hero.row);
      if (beat.strike_seen) t += kStrike;
    }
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
    if (beats[slot].target == hero && beats[slot].strike_seen) last = beats[slot].strike_at;
  for (int slot = 4; slot < kUnitSlots; ++slot) {
    const Beat& beat = beats[slot];
    if (beat.target != hero || !beat.strike_seen) continue;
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
    Show_Level_Up(hero, b.column, b.row, b.unit, a.unit, timing.at(shown_at) + kFlashLength, true);
}

}  // namespace

void Start_Playback(const GameView& before, const GameView& after, uint32_t now) {
  Stop_Playback(now);
  Beat beats[kUnitSlots];
  int body = plan(before, after, beats);
  // A hero that fell has faded out before the closing banner comes.
  for (int hero = 1; hero <= 3; ++hero) {
    if (!On_Map(before.units[hero]) || On_Map(after.units[hero])) continue;
    for (int slot = 4; slot < kUnitSlots; ++slot)
      if (beats[slot].target == hero && beats[slot].strike_seen)
        body = std::max(body, beats[slot].strike_at + kFadeLength);
  }
  const bool closing = !after.victory && !after.defeat;
  const int total = body + (closing ? kOutro : kOutro / 2);
  Timing timing{now, 0, 1.0};
  if (total > kLongest) timing.scale = static_cast<double>(kLongest) / total;
  if (total < kShortest) timing.pad = kShortest - total;
  // The player's pace stretches or shrinks the whole.
  timing.scale = timing.scale * 100 / Playback_Pace();
  timing.pad = At_Pace(timing.pad);

  play.on = true;
  play.start = now;
  play.intro_end = timing.at(kIntro);
  play.outro_start = timing.at(body);
  play.end = timing.at(total);
  play.closing_banner = closing;
  for (int slot = 4; slot < kUnitSlots; ++slot) {
    const Beat& beat = beats[slot];
    if (!beat.slot) continue;
    Track& track = play.enemies[slot];
    track.used = true;
    track.from_column = before.units[slot].column;
    track.from_row = before.units[slot].row;
    track.to_column = after.units[slot].column;
    track.to_row = after.units[slot].row;
    track.slide_start = timing.at(beat.slide_at);
    track.slide_length = beat.slides ? timing.at(beat.slide_at + kSlide) - track.slide_start : 0;
  }
  for (int hero = 1; hero <= 3; ++hero) show_hero_outcome(hero, before, after, beats, timing, body);
}

void Stop_Playback(uint32_t now) {
  play = Playback{};
  Effect* effects = Effects();
  for (int i = 0; i < kMaxEffects; ++i) {
    Effect& e = effects[i];
    if (!e.active || !e.in_playback || e.kind != kEffectNotice) continue;
    e.in_playback = false;
    if (Effect_Age(e, now) < 0) e.start = now;
  }
  Clear_Effects(true);
}

bool Playback_Running(uint32_t now) { return play.on && static_cast<int32_t>(now - play.end) < 0; }

void Pose_Playback(uint32_t now, UnitPose poses[kUnitSlots]) {
  if (!Playback_Running(now)) return;
  auto before = [now](uint32_t t) { return static_cast<int32_t>(now - t) < 0; };
  for (int slot = 1; slot < kUnitSlots; ++slot) {
    UnitPose& pose = poses[slot];
    const Track& e = play.enemies[slot];
    if (e.used) {
      int x = e.to_column * kTileSize, y = e.to_row * kTileSize;
      if (before(e.slide_start)) {
        x = e.from_column * kTileSize;
        y = e.from_row * kTileSize;
      } else if (before(e.slide_start + e.slide_length)) {
        // Eased, so the step starts and lands softly.
        const double t = static_cast<double>(now - e.slide_start) / e.slide_length;
        const double eased = t * t * (3 - 2 * t);
        x = static_cast<int>(e.from_column * kTileSize + (x - e.from_column * kTileSize) * eased);
        y = static_cast<int>(e.from_row * kTileSize + (y - e.from_row * kTileSize) * eased);
      }
      if (x != pose.map_x || y != pose.map_y) {
        pose.map_x = x;
        pose.map_y = y;
        pose.by_layer = true;
      }
    }
    const HeroTrack& h = play.heroes[slot];
    if (!h.used) continue;
    if (before(play.outro_start) && h.acted) pose.shade = kShadeDark;
    if (before(h.hit_points_at)) {
      pose.hit_points = h.hit_points;
      pose.max_hit_points = h.max;
    }
    if (h.falls && before(h.fall_at)) {
      pose.shown = pose.by_layer = true;
      pose.map_x = h.column * kTileSize;
      pose.map_y = h.row * kTileSize;
    }
  }
}

void Draw_Playback_Banners(uint32_t now) {
  if (!Playback_Running(now)) return;
  if (static_cast<int32_t>(now - play.intro_end) < 0)
    Draw_Banner(kBannerEnemyPhase, static_cast<int>(now - play.start),
                static_cast<int>(play.intro_end - play.start));
  else if (play.closing_banner && static_cast<int32_t>(now - play.outro_start) >= 0)
    Draw_Banner(kBannerYourTurn, static_cast<int>(now - play.outro_start),
                static_cast<int>(play.end - play.outro_start));
}

}  // namespace feedback
