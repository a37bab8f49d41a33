// The game as its aids may know it: a still of the battle, and the few rule
// questions they ask, each answered by the game's own rule code. Nothing here
// changes the game: the still is a copy, and the questions only read.
#pragma once
#include "game/game_types.h"

struct BOB_TYP;

struct UnitView {
  int column, row;  // -1, -1: not on the map
  game_unit unit;
  const BOB_TYP* sprite;  // the picture the battlefield shows it with; not owned
};

struct GameView {
  UnitView units[kUnitSlots];  // slots 1 to 9; slot 0 is no unit
  int turn;
  bool victory, defeat;
  bool aiming;   // an Attack order waits for its target
  int attacker;  // the slot that got the Attack order
  int attacker_column, attacker_row;
  int cursor_column, cursor_row;  // the map cursor's tile
  int cursor_x, cursor_y;         // its top-left corner on screen
  int view_x, view_y;             // the view's scroll, in map pixels
  const BOB_TYP* cursor;          // the map cursor's picture; not owned
  const BOB_TYP* terrain;         // frame n shows terrain code n; not owned
  int menu_entry;                 // the order menu's highlight, -1 with the menu closed
  bool choosing_move;             // a Move order waits for its destination
  int mover;                      // the slot whose range is up while a move is chosen
  const BOB_TYP* outcome;  // the victory or defeat picture once the battle is over, else null
  int blow_sound;          // the sound a blow makes; -1 when it did not load
};

// The battle as it stands now.
GameView Look_At_Game();

// The damage a blow by attacker on defender, standing on (column, row), can
// deal: the lowest and highest the combat's roll gives, less the defender's
// defence there. Draws no random number.
struct BlowRange {
  int lowest, highest;
};
BlowRange View_Blow_Range(const game_unit& defender, const game_unit& attacker, int column,
                          int row);

// The hero an enemy on (column, row) strikes, with the heroes standing where
// `game` has them; 0 when it strikes none.
int View_Enemy_Target(const GameView& game, int column, int row);

// The hit points a hero lost to the enemies' blows that earned it `gained`
// experience.
int View_Damage_Behind_Experience(int gained);

// Draws the tile as the battlefield lays it under a unit, with the view at
// the scroll given: its terrain, then the movement highlight when the tile
// is in range.
void View_Lay_Tile(int column, int row, int view_x, int view_y);
// Draws the ground of the whole battlefield with the view at the scroll
// given, as the battlefield lays it, without units or the map cursor.
void View_Lay_Battlefield(int view_x, int view_y);

// The defence a unit meets a blow with on (column, row): its defense with
// its Defend bonus and the terrain's.
int View_Defense_Here(const game_unit& unit, int column, int row);

// Where the order menu draws the label of an entry (0 Move, 1 Attack,
// 2 Defend, 3 Quit): its top-left corner on the screen, and its text.
struct OrderLabel {
  int x, y;
  const char* text;
};
OrderLabel View_Order_Label(int entry);

// A tile's terrain as the rules know it.
struct TerrainView {
  int code;           // a TerrainCode
  const char* name;   // null for the map's border
  int movement_cost;  // movement points to enter it; 0: no unit may
  int defense_bonus;  // percent added to a defender's defense there
};
TerrainView View_Terrain(int column, int row);

// Where the unit of slot can go from its tile in `standing`, with its
// movement there and every unit standing where `standing` has them, by the
// movement rule's own search; every tile -1 for a unit off the map.
void View_Reach(const GameView& standing, int slot, MoveMap* reach);

// The tiles an enemy could strike in the coming enemy phase: those next to
// a tile it could reach with the units where `game` has them, or next to
// its own, and that a hero could stand on.
void View_Danger(const GameView& game, bool danger[kMapRows][kMapColumns]);
