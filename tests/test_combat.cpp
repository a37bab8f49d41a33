/*
 * Checks the game's random sequence, the damage of a blow and the experience rules against a
 * calendar the test controls. The fixture rebuilds the game records with ::Setup, installs a clock
 * source whose only member is Fixed_Calendar, and seeds the generator. Attackfunction(defender,
 * attacker, terrain) reseeds from that calendar, so choosing fixed_now chooses a blow's roll of
 * twice the attack plus a draw modulo the attack, less an effective defense. Add_XP credits
 * Zuroruinfo, Sabrainfo or Baldurinfo by exact name, then raises at most one hero one level per
 * call, splitting five points between attack and defense.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>
#include <set>

#include "game/combat.h"
#include "game/random.h"
#include "game/units.h"
#include "platform/clock.h"

namespace {

std::time_t fixed_now = 0;
// Tests set fixed_now to pick the second each reseed reads.
std::time_t Fixed_Calendar() { return fixed_now; }

// The first value the sequence gives after seeding, as the attack roll sees it.
int First_Draw(unsigned seed) {
  Game_Srand(seed);
  return Game_Rand();
}

class CombatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::Setup();
    static const plat::ClockSource source{nullptr, nullptr, Fixed_Calendar};
    plat::set_clock_source(&source);
    fixed_now = 1000;
    // A known seed keeps draws taken before any reseed repeatable.
    Game_Srand(1);
  }
  void TearDown() override { plat::set_clock_source(nullptr); }

  // All other fields start at zero; snprintf cuts an over-long name to fit the buffer.
  static game_unit Unit(const char* name, int attack, int defense, int defend_bonus = 0) {
    game_unit u{};
    std::snprintf(u.name, sizeof u.name, "%s", name);
    u.attack = attack;
    u.defense = defense;
    u.defend_bonus = defend_bonus;
    return u;
  }
};

TEST(RandomSequence, FollowsTheFifteenBitGenerator) {
  // The C standard's example generator from seed 1.
  Game_Srand(1);
  for (int expected : {16838, 5758, 10113, 17515, 31051}) EXPECT_EQ(Game_Rand(), expected);

  Game_Srand(12345);
  std::set<int> seen;
  for (int i = 0; i < 100000; ++i) {
    const int r = Game_Rand();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, kGameRandMax);
    seen.insert(r);
  }
  // More than 30000 distinct values in 100000 draws, and an end of the 0..kGameRandMax range
  // reached, show that the draws spread over the whole range.
  EXPECT_GT(seen.size(), 30000u);
  EXPECT_TRUE(seen.count(0) || seen.count(kGameRandMax));
}

TEST_F(CombatTest, ReseedComesFromTheCalendarSeam) {
  fixed_now = 1234567;
  Reseed_From_Clock();
  const int a = Game_Rand();
  // The reseed takes the calendar value itself as the seed, so its first draw matches a seed of
  // 1234567.
  EXPECT_EQ(a, First_Draw(1234567));
}

TEST_F(CombatTest, RollLiesBetweenTwiceAndThriceTheAttack) {
  std::set<int> damages;
  for (int second = 0; second < 300; ++second) {
    fixed_now = second;
    const int damage = Attackfunction(Unit("Soldier", 0, 0), Unit("Soldier", 10, 0), 0.0f);
    // Attack 10 against defense 0 gives 2 × 10 + draw % 10, so over 300 seconds every value from
    // 20 to 29 must appear.
    EXPECT_EQ(damage, 20 + First_Draw(second) % 10);
    damages.insert(damage);
  }
  EXPECT_EQ(damages, (std::set<int>{20, 21, 22, 23, 24, 25, 26, 27, 28, 29}));
}

TEST_F(CombatTest, EffectiveDefenseIsTruncatedDoublePrecision) {
  const struct {
    int defense, defend_bonus;
    float terrain;
    int effective;
  } cases[] = {
      {10, 0, 0.0f, 10},  {10, 0, -10.0f, 9},  {19, 15, 20.0f, 25}, {61, 10, -10.0f, 60},
      {10, 5, 10.0f, 11}, {15, 15, 20.0f, 20}, {12, 10, 10.0f, 14}, {0, 15, 20.0f, 0},
  };
  for (const auto& c : cases) {
    fixed_now = 77;
    // The roll is recomputed from the same second, so roll minus damage isolates the defense the
    // blow subtracted. The values are truncated: 19 with 15% and 20% gives 25, and the 61 case
    // gives 60 from a double result just under 61.
    const int roll = 20 + First_Draw(77) % 10;
    const int damage = Attackfunction(Unit("Soldier", 0, c.defense, c.defend_bonus),
                                      Unit("Soldier", 10, 0), c.terrain);
    EXPECT_EQ(roll - damage, c.effective)
        << c.defense << " +" << c.defend_bonus << "% +" << c.terrain << "%";
  }
}

TEST_F(CombatTest, NegativeDamageIsReturnedButTakesNoExperience) {
  // Attack 1 always rolls 2; against defense 10 the damage comes out -8.
  EXPECT_EQ(Attackfunction(Zuroruinfo, Unit("Soldier", 1, 0), 0.0f), -8);
  // Zuroru, struck by a soldier, gains nothing from a negative blow.
  EXPECT_EQ(Zuroruinfo.experience, 0);
  // A hero attacker still earns its attack, and no less.
  Sabrainfo.attack = 1;
  // A roll of 2 against defense 11 gives -9, and the hero still gains its attack of 1.
  EXPECT_EQ(Attackfunction(Unit("Soldier", 0, 11), Sabrainfo, 0.0f), -9);
  EXPECT_EQ(Sabrainfo.experience, 1);
}

TEST_F(CombatTest, AttacksInTheSameSecondStartFromTheSameSeed) {
  fixed_now = 5000;
  const int first = Attackfunction(Unit("Soldier", 0, 3), Unit("Soldier", 997, 0), 0.0f);
  // The draw after a blow in the same second matches the draw after the next one, so each blow
  // restarts the sequence rather than continuing it.
  const int after_first = Game_Rand();
  const int second = Attackfunction(Unit("Soldier", 0, 3), Unit("Soldier", 997, 0), 0.0f);
  EXPECT_EQ(first, second);
  EXPECT_EQ(Game_Rand(), after_first);

  fixed_now = 5001;
  const int next_second = Attackfunction(Unit("Soldier", 0, 3), Unit("Soldier", 997, 0), 0.0f);
  EXPECT_EQ(next_second, 2 * 997 + First_Draw(5001) % 997 - 3);
}

TEST_F(CombatTest, AttackOfZeroRollsWithoutDividing) {
  // The roll is taken as 0, so the damage is simply minus the defense of 4.
  EXPECT_EQ(Attackfunction(Unit("Soldier", 0, 4), Unit("Soldier", 0, 0), 0.0f), -4);
}

TEST_F(CombatTest, ExperienceGoesToHeroesByName) {
  Zuroruinfo.attack = 11;
  Sabrainfo.attack = 12;
  Baldurinfo.attack = 13;
  // A hero attacker gains its own recorded attack plus any positive damage (Zuroru 11 + 7 = 18). A
  // struck hero gains the damage only when its attacker is no hero: a soldier on Sabra gives her
  // 6, Zuroru on Sabra gives her nothing. Near-miss names like Zuroruu earn nothing.
  const struct {
    const char* attacker;
    const char* defender;
    int damage;
    int zuroru, sabra, baldur;
  } cases[] = {
      {"Zuroru", "Soldier", 7, 18, 0, 0}, {"Sabra", "Morgen", -3, 0, 12, 0},
      {"Baldur", "Soldier", 0, 0, 0, 13}, {"Soldier", "Sabra", 6, 0, 6, 0},
      {"Morgen", "Baldur", -4, 0, 0, 0},  {"Morgen", "Zuroru", 8, 8, 0, 0},
      {"Zuroru", "Sabra", 5, 16, 0, 0},   {"Soldier", "Soldier", 9, 0, 0, 0},
      {"Zuroruu", "Sabr", 9, 0, 0, 0},
  };
  for (const auto& c : cases) {
    Zuroruinfo.experience = Sabrainfo.experience = Baldurinfo.experience = 0;
    // The attack comes from the hero's own record, not from the copy handed in.
    Add_XP(Unit(c.defender, 50, 50), Unit(c.attacker, 99, 0), c.damage);
    EXPECT_EQ(Zuroruinfo.experience, c.zuroru) << c.attacker << " on " << c.defender;
    EXPECT_EQ(Sabrainfo.experience, c.sabra) << c.attacker << " on " << c.defender;
    EXPECT_EQ(Baldurinfo.experience, c.baldur) << c.attacker << " on " << c.defender;
  }
  // Enemy records never change here.
  EXPECT_EQ(Boss.experience, 0);
  EXPECT_EQ(Minion1.experience, 0);
}

// The enemy phase's playback shows a struck hero's loss from the experience
// it earned when a level-up has refilled its hit points.
TEST_F(CombatTest, AStruckHerosExperienceReadsBackAsTheDamage) {
  for (int damage : {0, 6, -3, 40}) {
    Sabrainfo.experience = 0;
    Add_XP(Sabrainfo, Minion1, damage);
    // Negative damage adds nothing, so starting from zero the read-back is max(damage, 0).
    EXPECT_EQ(std::max(damage, 0), Damage_Behind_Experience(Sabrainfo.experience)) << damage;
  }
}

// Every roll the dice can give, over many seconds of the calendar, lies in
// the forecast range and reaches both of its ends.
TEST_F(CombatTest, DamageRangeIsThatOfRealBlows) {
  struct Case {
    int attack, defense, defend_bonus;
    float terrain;
  } cases[] = {
      {10, 10, 0, 0},  {10, 10, 0, -10},  {10, 19, 15, 20},  // a blow that may do nothing
      {21, 10, 5, 10}, {14, 61, 10, -10},  // just under a whole defense in double precision
      {1, 3, 0, 0},    {400, 12, 10, 20},
  };
  for (const Case& c : cases) {
    const game_unit defender = Unit("Soldier", 10, c.defense, c.defend_bonus);
    const game_unit attacker = Unit("Morgen", c.attack, 10);
    int forecast_lowest = 0, forecast_highest = 0;
    // The forecast is computed once; the loop below must hit both of its ends and nothing outside
    // them. Attack 1 against defense 3, for example, can only give 2 - 3 = -1.
    Blow_Damage_Range(defender, attacker, c.terrain, &forecast_lowest, &forecast_highest);
    int lowest = INT_MAX, highest = INT_MIN;
    // Each blow reseeds from the calendar: a new second, a new roll.
    for (int second = 0; second < 3000; ++second) {
      fixed_now = 1700000000 + second;
      const int damage = Attackfunction(defender, attacker, c.terrain);
      lowest = std::min(lowest, damage);
      highest = std::max(highest, damage);
    }
    EXPECT_EQ(lowest, forecast_lowest) << "attack " << c.attack << " defense " << c.defense;
    EXPECT_EQ(highest, forecast_highest) << "attack " << c.attack << " defense " << c.defense;
  }
}

// The split draws attack then defense, pair after pair, until they add to 5,
// on every call, whether or not anyone levels up.
TEST_F(CombatTest, LevelUpSplitDrawsPairsUntilTheyMakeFive) {
  for (unsigned seed = 0; seed < 200; ++seed) {
    Game_Srand(seed);
    int a = 0, d = 0;
    while (a + d != 5) a = Game_Rand() % 5, d = Game_Rand() % 5;
    const int after = Game_Rand();

    ::Setup();
    Zuroruinfo.experience = 100;
    Game_Srand(seed);
    Add_XP(Minion1, Minion2, 0);
    EXPECT_EQ(Zuroruinfo.attack, 10 + a) << seed;
    EXPECT_EQ(Zuroruinfo.defense, 10 + d) << seed;
    EXPECT_GE(a, 1);
    EXPECT_GE(d, 1);
    // The draw after Add_XP matches the draw after the split alone, so a level-up consumes exactly
    // the split's pairs.
    EXPECT_EQ(Game_Rand(), after) << seed;

    // Zuroru is now level 2 with a threshold of 250, so 100 experience gives no level, yet the
    // same draws are taken.
    Game_Srand(seed);
    Add_XP(Minion1, Minion2, 0);  // nobody levels up now
    EXPECT_EQ(Game_Rand(), after) << seed;
  }
}

TEST_F(CombatTest, LevelUpsRaiseValuesOneLevelPerCall) {
  // This is far past several thresholds, yet each call grants one level, so eight calls step from
  // level 2 to level 9.
  Zuroruinfo.experience = 100000;
  const struct {
    int level, next_level, movement, max_hit_points;
  } steps[] = {{2, 250, 4, 125},  {3, 625, 5, 150},   {4, 1562, 5, 175},  {5, 3905, 5, 200},
               {6, 9762, 6, 225}, {7, 24405, 6, 250}, {8, 61012, 6, 275}, {9, 152530, 7, 300}};
  int attack_and_defense = Zuroruinfo.attack + Zuroruinfo.defense;
  for (const auto& s : steps) {
    Add_XP(Minion1, Minion2, 0);  // nobody gains; the carried-over level comes anyway
    EXPECT_EQ(Zuroruinfo.level, s.level);
    // Each threshold is the last one times 2.5, truncated: 1562 × 2.5 = 3905, and 3905 × 2.5 =
    // 9762.5 gives 9762. The maximum hit points rise by 25 per level.
    EXPECT_EQ(Zuroruinfo.next_level, s.next_level) << "level " << s.level;
    EXPECT_EQ(Zuroruinfo.movement, s.movement) << "level " << s.level;
    EXPECT_EQ(Zuroruinfo.max_hit_points, s.max_hit_points) << "level " << s.level;
    EXPECT_EQ(Zuroruinfo.hit_points, s.max_hit_points) << "level " << s.level;
    attack_and_defense += 5;
    EXPECT_EQ(Zuroruinfo.attack + Zuroruinfo.defense, attack_and_defense);
  }
  // 100000 falls short of the next threshold: no further level.
  Add_XP(Minion1, Minion2, 0);
  EXPECT_EQ(Zuroruinfo.level, 9);
  EXPECT_EQ(Zuroruinfo.experience, 100000);
}

TEST_F(CombatTest, CarriedOverLevelComesOnTheNextCallByAnyone) {
  Sabrainfo.level = 2;
  Sabrainfo.next_level = 250;
  Sabrainfo.experience = 700;
  Add_XP(Zuroruinfo, Boss, 0);  // Morgen on Zuroru for nothing
  EXPECT_EQ(Sabrainfo.level, 3);
  EXPECT_EQ(Sabrainfo.next_level, 625);
  // Sabra's 700 is past her new threshold of 625, so this call gives level 4; at 1562 the next
  // call gives nothing.
  Add_XP(Minion1, Minion2, 0);
  EXPECT_EQ(Sabrainfo.level, 4);
  EXPECT_EQ(Sabrainfo.next_level, 1562);
  Add_XP(Minion1, Minion2, 0);
  EXPECT_EQ(Sabrainfo.level, 4);
}

TEST_F(CombatTest, ZuroruIsTestedFirstAndEachThresholdIsItsOwn) {
  Zuroruinfo.experience = 100;
  Sabrainfo.experience = 100;
  Baldurinfo.experience = 100;
  // A threshold of 9762 keeps Sabra's 100 from leveling her, so only Zuroru and Baldur are in
  // line, and Zuroru goes first.
  Sabrainfo.next_level = 9762;
  Add_XP(Minion1, Minion2, 0);
  EXPECT_EQ(Zuroruinfo.level, 2);
  EXPECT_EQ(Baldurinfo.level, 1);
  Baldurinfo.experience = 700;
  Add_XP(Minion1, Minion2, 0);
  Add_XP(Minion1, Minion2, 0);
  EXPECT_EQ(Baldurinfo.level, 3);
  EXPECT_EQ(Baldurinfo.next_level, 625);
  EXPECT_EQ(Sabrainfo.next_level, 9762);
  EXPECT_EQ(Sabrainfo.level, 1);
  EXPECT_EQ(Zuroruinfo.level, 2);
}

TEST_F(CombatTest, LevelUpRefillsOnlyAHeroStillStanding) {
  const struct {
    int hit_points, level, hit_points_after;
  } cases[] = {{500, 2, 125}, {125, 2, 125}, {1, 2, 125}, {0, 1, 0}, {-20, 1, -20}};
  // A hero at 500 is brought down to the new maximum of 125, not left above it; at 0 or below the
  // hero neither levels nor heals.
  for (const auto& c : cases) {
    ::Setup();
    Baldurinfo.hit_points = c.hit_points;
    Baldurinfo.experience = 100;
    Add_XP(Minion1, Minion2, 0);
    EXPECT_EQ(Baldurinfo.level, c.level) << c.hit_points;
    EXPECT_EQ(Baldurinfo.hit_points, c.hit_points_after) << c.hit_points;
  }
  // A fallen Zuroru past his threshold gives way to the next hero.
  ::Setup();
  Zuroruinfo.hit_points = 0;
  Zuroruinfo.experience = Sabrainfo.experience = 100;
  Add_XP(Minion1, Minion2, 0);
  EXPECT_EQ(Zuroruinfo.level, 1);
  EXPECT_EQ(Sabrainfo.level, 2);
}

TEST_F(CombatTest, ThresholdStopsAtTheIntRangeAndLevelsStopThere) {
  Zuroruinfo.next_level = 1500000000;
  Zuroruinfo.experience = INT_MAX - 5;
  Add_XP(Minion1, Minion2, 0);
  EXPECT_EQ(Zuroruinfo.level, 2);
  // 1500000000 × 2.5 is past INT_MAX, so the threshold stops at INT_MAX.
  EXPECT_EQ(Zuroruinfo.next_level, INT_MAX);
  Zuroruinfo.attack = 100;
  Add_XP(Minion1, Zuroruinfo, 50);
  // An attack of 100 plus 50 damage added to INT_MAX - 5 stops at INT_MAX, and experience equal to
  // the capped threshold gives no further level.
  EXPECT_EQ(Zuroruinfo.experience, INT_MAX);
  Add_XP(Minion1, Minion2, 0);
  EXPECT_EQ(Zuroruinfo.level, 2);
}

}  // namespace
