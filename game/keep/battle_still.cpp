/*
 * Captures the whole battle from the game's globals into a BattleStill, puts one back, and turns
 * one into bytes and back. Take_Battle_Still and Restore_Battle_Still copy the same fields in
 * opposite directions, including the random state and each sprite's place and animation.
 * Battle_Still_Bytes writes fields in a fixed order and Read_Battle_Still reads them in that same
 * order, so the two must change together. Reading goes through Checked, which keeps the first
 * out-of-range message, over a ByteReader whose failure is reported as truncation; a still is
 * handed out only when both stay clean.
 */
#include "game/keep/battle_still.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "game/battle_state.h"
#include "game/battlefield.h"
#include "game/keep/bytes.h"
#include "game/movement.h"
#include "game/random.h"
#include "game/units.h"

namespace keep {
namespace {

// Beyond what any battle reaches, and small enough that no rule's sum of
// them overflows.
constexpr int kMaxStat = 1000000;
// A movement the range search still covers in a moment: heroes gain one
// every third level and stop levelling long before this.
constexpr int kMaxMovement = 10;
// The range list of the largest search, with its repeats, stays far below.
constexpr size_t kMaxMoves = size_t{1} << 20;
constexpr int kMaxAnimTick = 1000;
constexpr float kMaxPlace = 100000.0f;

// Copies the float's bytes rather than converting its value, so the exact bit pattern is written
// and bits_float gives back the identical float.
uint32_t float_bits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

float bits_float(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// Fixed layout per unit: the 8 name bytes as stored, twelve 32-bit numbers, then two flag bytes,
// 58 bytes in all; read_unit reads the same order.
void write_unit(ByteWriter& w, const game_unit& u) {
  w.raw(u.name, sizeof u.name);
  for (int v : {u.unit_class, u.level, u.reserved1, u.reserved2, u.hit_points, u.defend_bonus,
                u.max_hit_points, u.attack, u.defense, u.movement, u.experience, u.next_level})
    w.i32(v);
  w.u8(u.has_acted);
  w.u8(u.has_moved);
}

// Reads the values in order and notes the first that is out of its range.
struct Checked {
  ByteReader& r;
  std::string* why;
  // Stays false after the first fault; why keeps that first message, since fault writes it only
  // while ok still holds.
  bool ok = true;

  void fault(const char* what) {
    if (ok && why) *why = what;
    ok = false;
  }
  // A failed read gives 0 without a range fault, so a short file ends up reported as truncated
  // rather than as a bad value.
  int number(int lowest, int highest, const char* what) {
    const int v = r.i32();
    if (r.ok && (v < lowest || v > highest)) fault(what);
    return v;
  }
  bool flag(const char* what) {
    const bool v = r.flag();
    if (!r.ok) fault(what);
    return v;
  }
};

void read_unit(Checked& c, game_unit& u) {
  if (!c.r.take(sizeof u.name)) return;
  std::memcpy(u.name, c.r.at, sizeof u.name);
  c.r.at += sizeof u.name;
  // A name needs a zero byte within its 8 bytes, so it can be used as a string.
  if (!std::memchr(u.name, '\0', sizeof u.name)) c.fault("a unit's name is not ended");
  u.unit_class = c.number(-kMaxStat, kMaxStat, "a unit's class is out of range");
  u.level = c.number(0, kMaxStat, "a unit's level is out of range");
  u.reserved1 = c.r.i32();
  u.reserved2 = c.r.i32();
  u.hit_points = c.number(-kMaxStat, kMaxStat, "a unit's hit points are out of range");
  u.defend_bonus = c.number(-kMaxStat, kMaxStat, "a defend bonus is out of range");
  u.max_hit_points = c.number(0, kMaxStat, "a unit's hit points are out of range");
  u.attack = c.number(0, kMaxStat, "a unit's attack is out of range");
  u.defense = c.number(0, kMaxStat, "a unit's defense is out of range");
  u.movement = c.number(0, kMaxMovement, "a unit's movement is out of range");
  u.experience = c.number(0, INT_MAX, "a unit's experience is out of range");
  u.next_level = c.number(1, INT_MAX, "a level threshold is out of range");
  u.has_acted = c.flag("a unit's flags are damaged");
  u.has_moved = c.flag("a unit's flags are damaged");
}

}  // namespace

// Slots for which Unit_In_Slot gives no unit keep the zeroed record from s{}.
BattleStill Take_Battle_Still() {
  BattleStill s{};
  for (int slot = 0; slot < kUnitSlots; ++slot) {
    if (const game_unit* u = Unit_In_Slot(slot)) s.units[slot] = *u;
    s.unit_x[slot] = unit_x[slot];
    s.unit_y[slot] = unit_y[slot];
  }
  s.turn = turn;
  s.curserflag = curserflag;
  s.canmoveflag = canmoveflag;
  s.attackflag = attackflag;
  s.victoryflag = victoryflag;
  s.defeatflag = defeatflag;
  s.orderposition = orderposition;
  s.unit_temp = unit_temp;
  s.temp_cx = temp_cx;
  s.temp_cy = temp_cy;
  s.world_x = world_x;
  s.world_y = world_y;
  s.curser_x = curser_x;
  s.curser_y = curser_y;
  s.curserindex_x = curserindex_x;
  s.curserindex_y = curserindex_y;
  s.unit_move = unit_move;
  // Only entries in use are kept: move_index, taken as 0 when negative, bounded by both lists;
  // move_index 5 with lists of 4 and 6 keeps 4.
  const size_t moves =
      std::min({static_cast<size_t>(std::max(move_index, 0)), move_x.size(), move_y.size()});
  s.move_x.assign(move_x.begin(), move_x.begin() + static_cast<std::ptrdiff_t>(moves));
  s.move_y.assign(move_y.begin(), move_y.begin() + static_cast<std::ptrdiff_t>(moves));
  s.random_state = Game_Rand_State();
  s.drawn_last = -1;
  for (int i = 0; i < kGameSprites; ++i) {
    const BOB_TYP& b = *sprite_table[i].sprite;
    s.sprites[i] = {b.x, b.y, b.curr_frame, b.anim_tick};
    // drawn_last holds the table index that object_ptr points at, the last one if several match,
    // or -1 when none does.
    if (object_ptr == sprite_table[i].sprite) s.drawn_last = i;
  }
  return s;
}

void Restore_Battle_Still(const BattleStill& s) {
  for (int slot = 0; slot < kUnitSlots; ++slot) {
    if (game_unit* u = Unit_In_Slot(slot)) *u = s.units[slot];
    unit_x[slot] = s.unit_x[slot];
    unit_y[slot] = s.unit_y[slot];
  }
  turn = s.turn;
  curserflag = s.curserflag;
  canmoveflag = s.canmoveflag;
  attackflag = s.attackflag;
  victoryflag = s.victoryflag;
  defeatflag = s.defeatflag;
  orderposition = s.orderposition;
  unit_temp = s.unit_temp;
  temp_cx = s.temp_cx;
  temp_cy = s.temp_cy;
  world_x = s.world_x;
  world_y = s.world_y;
  curser_x = s.curser_x;
  curser_y = s.curser_y;
  curserindex_x = s.curserindex_x;
  curserindex_y = s.curserindex_y;
  // The range list is rebuilt through Clear_Moves and Append_Move, one pair per entry, stopping at
  // the shorter vector.
  Clear_Moves();
  for (size_t i = 0; i < s.move_x.size() && i < s.move_y.size(); ++i)
    Append_Move(s.move_x[i], s.move_y[i]);
  unit_move = s.unit_move;
  // Reseeding from the saved state makes the random sequence continue from where it was taken.
  Game_Srand(s.random_state);
  for (int i = 0; i < kGameSprites; ++i) {
    BOB_TYP& b = *sprite_table[i].sprite;
    b.x = s.sprites[i].x;
    b.y = s.sprites[i].y;
    b.curr_frame = s.sprites[i].curr_frame;
    b.anim_tick = s.sprites[i].anim_tick;
  }
  object_ptr = s.drawn_last >= 0 ? sprite_table[s.drawn_last].sprite : nullptr;
}

// Seed 1 and zeroed sprite places, frames and ticks give the same starting point on every call.
void Start_Battle_Afresh() {
  Setup();
  Reset_Game_State();
  Clear_Moves();
  Game_Srand(1);
  for (const SpriteEntry& e : sprite_table) {
    e.sprite->x = e.sprite->y = 0;
    e.sprite->curr_frame = e.sprite->anim_tick = 0;
  }
  object_ptr = nullptr;
}

// Slot 0 holds no unit and is not written, but all ten tile pairs are, so the reader can check
// that slot 0 stands off the map.
std::vector<uint8_t> Battle_Still_Bytes(const BattleStill& s) {
  ByteWriter w;
  for (int slot = 1; slot < kUnitSlots; ++slot) write_unit(w, s.units[slot]);
  for (int slot = 0; slot < kUnitSlots; ++slot) {
    w.i32(s.unit_x[slot]);
    w.i32(s.unit_y[slot]);
  }
  w.i32(s.turn);
  for (bool f : {s.curserflag, s.canmoveflag, s.attackflag, s.victoryflag, s.defeatflag}) w.u8(f);
  for (int v : {s.orderposition, s.unit_temp, s.temp_cx, s.temp_cy, s.world_x, s.world_y,
                s.curser_x, s.curser_y, s.curserindex_x, s.curserindex_y, s.unit_move})
    w.i32(v);
  // A 32-bit count, then one byte per coordinate; map indices, below 30 and 21, fit a byte, and
  // the reader refuses any past the map.
  w.u32(static_cast<uint32_t>(s.move_x.size()));
  for (size_t i = 0; i < s.move_x.size(); ++i) {
    w.u8(static_cast<uint32_t>(s.move_x[i]));
    w.u8(static_cast<uint32_t>(s.move_y[i]));
  }
  w.u32(s.random_state);
  for (const SpriteStill& sprite : s.sprites) {
    w.u32(float_bits(sprite.x));
    w.u32(float_bits(sprite.y));
    w.i32(sprite.curr_frame);
    w.i32(sprite.anim_tick);
  }
  w.i32(s.drawn_last);
  return w.bytes;
}

// Builds a local still and moves it to *out only on success, so *out is untouched whenever false
// is returned.
bool Read_Battle_Still(const uint8_t* data, size_t size, BattleStill* out, std::string* why) {
  ByteReader r(data, size);
  Checked c{r, why};
  BattleStill s{};
  // The unit and tile loops stop at the first fault; later fields are still read, but only the
  // first message is kept.
  for (int slot = 1; slot < kUnitSlots && c.ok; ++slot) read_unit(c, s.units[slot]);
  for (int slot = 0; slot < kUnitSlots && c.ok; ++slot) {
    s.unit_x[slot] = c.number(-1, kMapColumns - 1, "a unit stands off the map");
    s.unit_y[slot] = c.number(-1, kMapRows - 1, "a unit stands off the map");
    // -1 marks off the map and must be in both coordinates or neither, so (3,-1) is refused; slot
    // 0 must be off the map.
    if ((s.unit_x[slot] == -1) != (s.unit_y[slot] == -1) || (slot == 0 && s.unit_x[0] != -1))
      c.fault("a unit stands off the map");
  }
  s.turn = c.number(1, INT_MAX, "the turn is out of range");
  s.curserflag = c.flag("the battle's flags are damaged");
  s.canmoveflag = c.flag("the battle's flags are damaged");
  s.attackflag = c.flag("the battle's flags are damaged");
  s.victoryflag = c.flag("the battle's flags are damaged");
  s.defeatflag = c.flag("the battle's flags are damaged");
  s.orderposition = c.number(-1, 3, "the order menu is out of range");
  s.unit_temp = c.number(0, kUnitSlots - 1, "the attacking slot is out of range");
  s.temp_cx = c.number(-1, kMapColumns, "the attacker's tile is out of range");
  s.temp_cy = c.number(-1, kMapRows, "the attacker's tile is out of range");
  // The view's top-left corner lies between 0 and (30-12)*64 = 1152 across and (21-7)*64 = 896
  // down.
  s.world_x = c.number(0, (kMapColumns - 12) * kTileSize, "the view is out of range");
  s.world_y = c.number(0, (kMapRows - 7) * kTileSize, "the view is out of range");
  // Cursor pixels run from 64 to 704 across and 64 to 320 down; its tile indices run from 1 to 28
  // and 1 to 19.
  s.curser_x = c.number(kTileSize, 11 * kTileSize, "the map cursor is out of range");
  s.curser_y = c.number(kTileSize, 5 * kTileSize, "the map cursor is out of range");
  s.curserindex_x = c.number(1, kMapColumns - 2, "the map cursor is out of range");
  s.curserindex_y = c.number(1, kMapRows - 2, "the map cursor is out of range");
  s.unit_move = c.number(0, kUnitSlots - 1, "the moving slot is out of range");
  // A Move order under way moves a unit: it must name one.
  if (s.canmoveflag && s.unit_move < 1) c.fault("a Move order names no unit");
  const uint32_t moves = r.u32();
  // Two bytes an entry: a count the rest of the file cannot hold is refused
  // before anything is made for it.
  if (moves > kMaxMoves || moves > r.left() / 2) c.fault("the range list is damaged");
  for (uint32_t i = 0; i < moves && c.ok && r.ok; ++i) {
    // Bytes are unsigned, so only the far map edge needs checking.
    const int x = static_cast<int>(r.u8()), y = static_cast<int>(r.u8());
    if (x >= kMapColumns || y >= kMapRows) c.fault("the range list leaves the map");
    s.move_x.push_back(x);
    s.move_y.push_back(y);
  }
  s.random_state = r.u32();
  for (int i = 0; i < kGameSprites && c.ok; ++i) {
    SpriteStill& sprite = s.sprites[i];
    sprite.x = bits_float(r.u32());
    sprite.y = bits_float(r.u32());
    // Written as a negated <= so that NaN, for which every comparison is false, is refused along
    // with places that are too large.
    if (!(std::fabs(sprite.x) <= kMaxPlace && std::fabs(sprite.y) <= kMaxPlace))
      c.fault("a sprite stands out of range");
    // The frame must be one the sprite has: 0 to its table entry's frames - 1.
    sprite.curr_frame = c.number(0, sprite_table[i].frames - 1, "a sprite's frame is out of range");
    sprite.anim_tick = c.number(0, kMaxAnimTick, "a sprite's animation is out of range");
  }
  s.drawn_last = c.number(-1, kGameSprites - 1, "the last drawn sprite is out of range");
  // A read past the end outranks any earlier fault, and the message becomes truncation.
  if (!r.ok) {
    if (why) *why = "it is truncated";
    return false;
  }
  // Even with every value valid, leftover bytes refuse the still, so the length must match
  // exactly.
  if (c.ok && r.left() != 0) c.fault("it has bytes past its end");
  if (!c.ok) return false;
  *out = std::move(s);
  return true;
}

}  // namespace keep
