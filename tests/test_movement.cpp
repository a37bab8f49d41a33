/*
 * Checks Unit_Movement, which appends the tiles a unit can walk to onto the shared move_x/move_y
 * list counted by move_index and records the mover's slot in unit_move. It also checks the
 * read-only Map_Moves search beside it. Each test places units through the global unit_x/unit_y
 * arrays, empties the list with Clear_Moves, runs a search and reads the list back through
 * Range_List. Reachable is a separate cheapest-cost search over terrain alone, used as the
 * reference for which tiles a number of points can pay for. The list keeps search order and can
 * repeat a tile, so tests compare it either entry by entry or as a set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <queue>
#include <set>
#include <utility>
#include <vector>

#include "game/movement.h"
#include "game/units.h"

namespace {

using Tile = std::pair<int, int>;

// Copies only the first move_index entries; storage past the count is not part of the list.
std::vector<Tile> Range_List() {
  std::vector<Tile> list;
  for (int i = 0; i < move_index; ++i) list.emplace_back(move_x[i], move_y[i]);
  return list;
}

void Clear_Map() {
  // Puts every slot at (-1, -1), the value the movement code treats as no unit standing there.
  for (int slot = 0; slot < kUnitSlots; ++slot) unit_x[slot] = unit_y[slot] = -1;
}

// Zuroru alone on the map with the given points.
void Place_Lone(int x, int y, int movement) {
  // Slot 1 is Zuroru's, and his range comes from Zuroruinfo.movement, so both are set together.
  Clear_Map();
  unit_x[1] = x;
  unit_y[1] = y;
  Zuroruinfo.movement = movement;
}

// Cheapest cost to every tile from (x, y), the start tile itself excluded,
// with no unit on the map but the mover.
std::set<Tile> Reachable(int x, int y, int movement) {
  // Dijkstra search over a flat grid indexed y * kMapColumns + x, where INT_MAX marks a tile not
  // yet reached; std::greater makes the queue pop the lowest cost first.
  std::vector<int> cost(kMapColumns * kMapRows, INT_MAX);
  using Item = std::pair<int, Tile>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  cost[y * kMapColumns + x] = 0;
  open.push({0, {x, y}});
  std::set<Tile> tiles;
  while (!open.empty()) {
    auto [c, tile] = open.top();
    open.pop();
    // A tile can be queued more than once, so an entry costlier than the best recorded cost is
    // stale and is skipped.
    if (c > cost[tile.second * kMapColumns + tile.first]) continue;
    // The start tile is left out of the set, as Unit_Movement never lists the mover's own tile.
    if (tile != Tile{x, y}) tiles.insert(tile);
    const int dx[] = {-1, 1, 0, 0}, dy[] = {0, 0, -1, 1};
    for (int k = 0; k < 4; ++k) {
      const int nx = tile.first + dx[k], ny = tile.second + dy[k];
      const int step = terrain_table[Terrain_At(nx, ny)].movement_cost;
      // A cost of zero or less marks terrain no unit may enter, the start is never re-entered, and
      // a step that would overspend is dropped. With 3 points, a cost-1 tile followed by a cost-3
      // tile totals 4 and is refused.
      if (step <= 0 || (nx == x && ny == y) || c + step > movement) continue;
      // Only a strictly cheaper cost is stored, so an equal-cost route does not queue the tile
      // again.
      if (c + step < cost[ny * kMapColumns + nx]) {
        cost[ny * kMapColumns + nx] = c + step;
        open.push({c + step, {nx, ny}});
      }
    }
  }
  return tiles;
}

class MovementTest : public ::testing::Test {
 protected:
  // Setup builds the starting battle and Clear_Moves empties the list; unit_move is zeroed so a
  // test can see whether the search wrote it.
  void SetUp() override {
    ::Setup();
    Clear_Moves();
    unit_move = 0;
  }
};

TEST_F(MovementTest, BaldurAtStartReachesTheTwelveEntriesInSearchOrder) {
  // Baldur is in slot 3. (2, 4) is both the sixth and the tenth entry, so the list can name a tile
  // twice.
  Unit_Movement(1, 3);
  const std::vector<Tile> expected = {{2, 3}, {3, 3}, {4, 3}, {3, 2}, {3, 4}, {2, 4},
                                      {1, 2}, {1, 1}, {1, 4}, {2, 4}, {1, 5}, {1, 6}};
  EXPECT_EQ(Range_List(), expected);
  EXPECT_EQ(unit_move, 3);
}

TEST_F(MovementTest, ZuroruAtStartHasThirtyOneEntriesOverTwelveTiles) {
  // Zuroru is in slot 1: 31 entries name only 12 distinct tiles.
  Unit_Movement(2, 2);
  const std::vector<Tile> list = Range_List();
  EXPECT_EQ(list.size(), 31u);
  EXPECT_EQ(std::set<Tile>(list.begin(), list.end()).size(), 12u);
  EXPECT_EQ(unit_move, 1);
}

TEST_F(MovementTest, ListAppendsToWhatIsThereAndClearEmptiesIt) {
  // Unit_Movement does not reset the count and appends after the one entry already there, which
  // gives 1 + 12 = 13.
  Append_Move(5, 6);
  Unit_Movement(1, 3);
  ASSERT_EQ(move_index, 13);
  EXPECT_EQ(Range_List().front(), Tile(5, 6));
  EXPECT_EQ(Range_List()[1], Tile(2, 3));
  Clear_Moves();
  EXPECT_EQ(move_index, 0);
  // The callers empty the list by setting the count alone; appends still land in place.
  Unit_Movement(1, 3);
  move_index = 0;
  // The append lands at index 0, and Range_List stops at the new count of 1.
  Append_Move(7, 8);
  EXPECT_EQ(Range_List(), std::vector<Tile>{Tile(7, 8)});
}

TEST_F(MovementTest, LargestLoneUnitListsOnThisMap) {
  const struct {
    int movement;
    int largest;
  } cases[] = {{4, 210}, {5, 734}, {6, 2506}};
  for (const auto& c : cases) {
    int largest = 0;
    Tile where{};
    // Scans the interior rows and columns only and skips tiles without a positive movement cost.
    for (int y = 1; y < kMapRows - 1; ++y) {
      for (int x = 1; x < kMapColumns - 1; ++x) {
        if (terrain_table[Terrain_At(x, y)].movement_cost <= 0) continue;
        Place_Lone(x, y, c.movement);
        Clear_Moves();
        Unit_Movement(x, y);
        // The strict > keeps the first tile found in row-major order, so a tie resolves to the
        // lowest row, then the lowest column.
        if (move_index > largest) largest = move_index, where = {x, y};
      }
    }
    EXPECT_EQ(largest, c.largest) << c.movement << " points";
    EXPECT_EQ(where, Tile(7, 8)) << c.movement << " points";
  }
}

// Up to ten points (the most a hero can reach) the list keeps every entry,
// and its tiles are exactly those the points can pay for.
TEST_F(MovementTest, LargeRangesKeepEveryEntryAndCoverExactlyThePayableTiles) {
  const struct {
    int movement;
    int entries;  // 0: not pinned
  } cases[] = {{7, 8657}, {8, 29411}, {10, 0}};
  for (const auto& c : cases) {
    Place_Lone(7, 8, c.movement);
    Clear_Moves();
    Unit_Movement(7, 8);
    if (c.entries) {
      EXPECT_EQ(move_index, c.entries) << c.movement << " points";
    }
    // move_x and move_y must have grown to hold every counted entry, which is 29411 of them at 8
    // points.
    ASSERT_GE(move_x.size(), static_cast<size_t>(move_index));
    ASSERT_GE(move_y.size(), static_cast<size_t>(move_index));
    const std::vector<Tile> list = Range_List();
    // Duplicates collapse in the set, which must equal the terrain-only reference: no payable tile
    // missing and no extra one.
    EXPECT_EQ(std::set<Tile>(list.begin(), list.end()), Reachable(7, 8, c.movement))
        << c.movement << " points";
  }
}

TEST_F(MovementTest, BlockingAndPayingForTerrain) {
  struct Blocker {
    int slot, x, y;
  };
  // Each case puts Zuroru on a tile and other slots on chosen neighbours, leaving at most one way
  // out whose terrain cost decides what is listed. Friends and foes both block.
  const struct {
    const char* what;
    Tile mover;
    int movement;
    std::vector<Blocker> blockers;
    std::vector<Tile> expected;
  } cases[] = {
      {"grassland with 1 point", {7, 4}, 1, {{2, 7, 3}, {4, 7, 5}, {5, 6, 4}}, {{8, 4}}},
      {"water with 3 points, then no farther",
       {7, 4},
       3,
       {{2, 7, 3}, {4, 7, 5}, {5, 8, 4}},
       {{6, 4}}},
      {"water with 2 points", {7, 4}, 2, {{2, 7, 3}, {4, 7, 5}, {5, 8, 4}}, {}},
      {"hills with 3 points, then no farther",
       {12, 4},
       3,
       {{3, 11, 4}, {6, 12, 3}, {9, 12, 5}},
       {{13, 4}}},
      {"hills with 2 points", {12, 4}, 2, {{3, 11, 4}, {6, 12, 3}, {9, 12, 5}}, {}},
      {"forrest with 2 points, then no farther", {4, 1}, 2, {{2, 3, 1}, {5, 4, 2}}, {{5, 1}}},
      {"forrest with 1 point", {4, 1}, 1, {{2, 3, 1}, {5, 4, 2}}, {}},
      {"hemmed in by friends and foes",
       {7, 4},
       6,
       {{2, 7, 3}, {3, 7, 5}, {4, 6, 4}, {5, 8, 4}},
       {}},
      {"a friend on the only open tile",
       {7, 4},
       1,
       {{2, 7, 3}, {4, 7, 5}, {5, 6, 4}, {3, 8, 4}},
       {}},
      {"a foe on the only open tile", {7, 4}, 1, {{2, 7, 3}, {4, 7, 5}, {5, 6, 4}, {6, 8, 4}}, {}},
      {"map edge", {1, 1}, 6, {{2, 2, 1}, {4, 1, 2}}, {}},
      {"mountains", {12, 10}, 6, {{2, 11, 10}, {4, 12, 9}, {5, 12, 11}}, {}},
      {"the mover's own tile is never entered",
       {7, 4},
       2,
       {{2, 7, 3}, {4, 7, 5}},
       {{8, 4}, {9, 4}, {8, 3}}},
  };
  for (const auto& c : cases) {
    Place_Lone(c.mover.first, c.mover.second, c.movement);
    // The blockers are written after Place_Lone cleared the map, so only the listed units stand
    // anywhere.
    for (const Blocker& b : c.blockers) unit_x[b.slot] = b.x, unit_y[b.slot] = b.y;
    Clear_Moves();
    Unit_Movement(c.mover.first, c.mover.second);
    EXPECT_EQ(Range_List(), c.expected) << c.what;
    // Zuroru's slot is recorded even when nothing is reachable.
    EXPECT_EQ(unit_move, 1) << c.what;
  }
}

TEST_F(MovementTest, DeadUnitsTileCanBeEnteredAndPassed) {
  // With Zuroru alive on (2, 2), Baldur's list never names that tile.
  Unit_Movement(1, 3);
  const std::vector<Tile> alive = Range_List();
  ASSERT_EQ(std::count(alive.begin(), alive.end(), Tile(2, 2)), 0);

  unit_x[1] = unit_y[1] = -1;  // Zuroru fell on (2, 2)
  Clear_Moves();
  Unit_Movement(1, 3);
  const std::vector<Tile> dead = Range_List();
  EXPECT_GT(std::count(dead.begin(), dead.end(), Tile(2, 2)), 0);
  // The search goes on from the freed tile: from (2, 3) through (2, 2) to (3, 2).
  const std::vector<Tile> through = {{2, 2}, {3, 2}};
  // std::search finds (2, 2) immediately followed by (3, 2), which shows the search going on from
  // the freed tile.
  EXPECT_NE(std::search(dead.begin(), dead.end(), through.begin(), through.end()), dead.end());
  EXPECT_GT(dead.size(), alive.size());
}

TEST_F(MovementTest, TileWithoutUnitAppendsNothingAndKeepsTheMover) {
  // No search writes 7 here, so any change to it shows up.
  unit_move = 7;
  const Tile empty_tiles[] = {{10, 10}, {0, 0}, {-1, -1}, {29, 20}, {500, -3}};
  for (const Tile& t : empty_tiles) {
    // Empty and dead slots hold (-1, -1); that is no unit standing there.
    unit_x[8] = unit_y[8] = -1;
    // Tiles off the map are included; no unit stands on any of them, so nothing is appended and
    // unit_move keeps 7.
    Unit_Movement(t.first, t.second);
    EXPECT_EQ(move_index, 0) << t.first << "," << t.second;
    EXPECT_EQ(unit_move, 7) << t.first << "," << t.second;
  }
}

TEST_F(MovementTest, SurroundedUnitPlusOwnTileLeavesOneEntry) {
  // Sabra at (3, 1) under the edge, hemmed in by soldiers on her other sides.
  unit_x[4] = 4, unit_y[4] = 1;
  unit_x[5] = 2, unit_y[5] = 1;
  unit_x[6] = 3, unit_y[6] = 2;
  // Sabra is in slot 2. With every side closed, the search appends nothing but still records her
  // slot.
  Unit_Movement(3, 1);
  EXPECT_EQ(move_index, 0);
  EXPECT_EQ(unit_move, 2);
  // Callers close the list with the mover's own tile, as the Move order does in test_orders; here
  // that single entry is the whole list.
  Append_Move(3, 1);
  EXPECT_EQ(Range_List(), std::vector<Tile>{Tile(3, 1)});
}

}  // namespace

// The read-only search gives the range list's tiles, whoever stands where,
// and a way to each that the rule would let the unit walk at that cost.
TEST(MoveMap, AgreesWithTheRangeListAndWalksTheCheapestWay) {
  // The cases run from a 0-point start and a fully shut-in unit to open ground that is also
  // checked against the reference.
  const struct {
    int x, y, movement;
    std::vector<Tile> others;  // other units, which block
  } cases[] = {
      {2, 2, 4, {{3, 1}, {1, 3}}},                        // Zuroru at the start
      {28, 19, 5, {}},                                    // the boss in his corner
      {15, 9, 9, {{14, 9}, {15, 10}}},                    // among the mountains, half shut in
      {5, 15, 12, {{6, 15}, {5, 16}, {4, 15}, {5, 14}}},  // shut in: no way out
      {1, 1, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.x << "," << c.y);
    Clear_Map();
    unit_x[1] = c.x, unit_y[1] = c.y;
    Zuroruinfo.movement = c.movement;
    // Other units take slots 4 onward.
    for (size_t i = 0; i < c.others.size(); ++i) {
      unit_x[4 + i] = c.others[i].first;
      unit_y[4 + i] = c.others[i].second;
    }
    // A snapshot of the column array, so the test can show that Map_Moves leaves unit positions
    // alone.
    const int columns_before[kUnitSlots] = {unit_x[0], unit_x[1], unit_x[2], unit_x[3], unit_x[4],
                                            unit_x[5], unit_x[6], unit_x[7], unit_x[8], unit_x[9]};
    MoveMap map;
    Map_Moves(c.x, c.y, c.movement, unit_x, unit_y, &map);
    EXPECT_TRUE(std::equal(unit_x, unit_x + kUnitSlots, columns_before)) << "it moved a unit";
    Clear_Moves();
    Unit_Movement(c.x, c.y);
    const std::vector<Tile> list = Range_List();
    const std::set<Tile> range(list.begin(), list.end());
    std::set<Tile> mapped;
    for (int row = 0; row < kMapRows; ++row)
      for (int col = 0; col < kMapColumns; ++col)
        if (map.left[row][col] >= 0) mapped.insert({col, row});
    // The mapped tiles must match the range list's tiles, duplicates aside, with the blockers in
    // place.
    EXPECT_EQ(range, mapped);
    // Each way runs back to the start over neighbours that a unit may enter,
    // and costs what the points left say.
    for (const Tile& t : mapped) {
      int col = t.first, row = t.second, cost = 0;
      // Follows from_column/from_row back toward the start, capped at 64 steps so a looping trail
      // fails the assertion below instead of hanging.
      for (int steps = 0; (col != c.x || row != c.y) && steps < 64; ++steps) {
        // The cost counts each tile entered and never the start tile.
        cost += Movement_Cost(col, row);
        const int from_col = map.from_column[row][col], from_row = map.from_row[row][col];
        // Each link must lead to an orthogonal neighbour, at a Manhattan distance of exactly 1.
        ASSERT_EQ(1, std::abs(from_col - col) + std::abs(from_row - row));
        col = from_col, row = from_row;
      }
      ASSERT_EQ(Tile(c.x, c.y), Tile(col, row))
          << "no way back from " << t.first << "," << t.second;
      // Points left equal movement minus the walked cost: with 4 points, a way over tiles costing
      // 1 and 2 leaves 1.
      EXPECT_EQ(c.movement - cost, map.left[t.second][t.first]);
    }
    if (c.others.empty()) {
      // Reachable ignores units, so it is a fair reference only when nobody else is on the map.
      EXPECT_EQ(Reachable(c.x, c.y, c.movement), mapped);
    }
  }
  // Leaves the shared list empty for whatever runs next.
  Clear_Moves();
}
