// The room's files are taken only whole and as written: the checked wrapper
// (magic, versions, size, checksum) and what a kept battle and a recording
// hold, each value in the range the game can take.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "battle_harness.h"
#include "game/keep/battle_still.h"
#include "game/keep/bytes.h"
#include "game/keep/final_state.h"
#include "game/keep/input_log.h"
#include "game/keep/keep_file.h"
#include "game/keep/recording_file.h"

using namespace harness;
using keep::FileKind;

namespace {

std::vector<uint8_t> payload_of(const std::vector<uint8_t>& file, FileKind kind, std::string* why) {
  std::vector<uint8_t> payload;
  if (!keep::Unwrap_Payload(kind, file.data(), file.size(), &payload, why)) payload.clear();
  return payload;
}

TEST(KeepFile, CrcIsTheUsualOne) {
  const char* text = "123456789";
  EXPECT_EQ(0xCBF43926u, keep::Crc32(reinterpret_cast<const uint8_t*>(text), 9));
}

TEST(KeepFile, AWrappedPayloadComesBackWhole) {
  const std::vector<uint8_t> payload = {1, 2, 3, 250, 0, 7};
  std::string why;
  EXPECT_EQ(payload,
            payload_of(keep::Wrap_Payload(FileKind::kBattle, payload), FileKind::kBattle, &why))
      << why;
  EXPECT_TRUE(
      payload_of(keep::Wrap_Payload(FileKind::kBattle, {}), FileKind::kBattle, &why).empty());
}

// Every way a file can fail to be ours, whole and of this version, is
// refused with what is wrong, and no payload.
TEST(KeepFile, EveryFaultOfTheWrapperIsRefusedWithItsReason) {
  const std::vector<uint8_t> payload(40, 0x5A);
  const std::vector<uint8_t> good = keep::Wrap_Payload(FileKind::kBattle, payload);
  const size_t header = good.size() - payload.size();
  auto with = [&](auto change) {
    std::vector<uint8_t> f = good;
    change(f);
    return f;
  };
  // The header: magic (8), format (4), version text (1 + its length), size
  // (8), checksum (4).
  const size_t version_at = 12, size_at = header - 12;
  const struct {
    const char* what;
    std::vector<uint8_t> file;
    FileKind kind;
    const char* reason;
  } cases[] = {
      {"empty", {}, FileKind::kBattle, "it is truncated"},
      {"half a magic", {good.begin(), good.begin() + 4}, FileKind::kBattle, "it is truncated"},
      {"the header cut",
       {good.begin(), good.begin() + header - 1},
       FileKind::kBattle,
       "it is truncated"},
      {"the payload cut", {good.begin(), good.end() - 1}, FileKind::kBattle, "it is truncated"},
      {"a byte too many", with([](auto& f) { f.push_back(0); }), FileKind::kBattle,
       "it has bytes past its end"},
      {"a recording read as a battle", keep::Wrap_Payload(FileKind::kRecording, payload),
       FileKind::kBattle, "it is not a Thalryn saved battle"},
      {"a battle read as a recording", good, FileKind::kRecording, "it is not a Thalryn recording"},
      {"text", std::vector<uint8_t>(100, 'a'), FileKind::kBattle,
       "it is not a Thalryn saved battle"},
      {"another format", with([](auto& f) { f[8] = 2; }), FileKind::kBattle,
       "it comes from another version of Thalryn"},
      {"another game version", with([&](auto& f) { f[version_at + 1] ^= 1; }), FileKind::kBattle,
       "it comes from another version of Thalryn"},
      {"a size larger than the file", with([&](auto& f) { f[size_at + 7] = 0x7F; }),
       FileKind::kBattle, "it is truncated"},
      {"a payload byte changed", with([](auto& f) { f.back() ^= 0x10; }), FileKind::kBattle,
       "its checksum does not match: it is corrupted"},
      {"the checksum changed", with([&](auto& f) { f[header - 1] ^= 1; }), FileKind::kBattle,
       "its checksum does not match: it is corrupted"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    std::vector<uint8_t> out = {9};
    EXPECT_FALSE(keep::Unwrap_Payload(c.kind, c.file.data(), c.file.size(), &out, &why));
    EXPECT_EQ(0u, why.find(c.reason)) << why;
    EXPECT_TRUE(out.empty());
  }
}

class KeepStill : public ::testing::Test {
 protected:
  void SetUp() override { new_battle(); }
};

// A battle some way in, with an order under way and a range list up.
void play_into_a_battle() {
  keys("RD E DD E");  // Zuroru defends
  keys("U R E E");    // Sabra: Move, the range list is up
  keys("D");          // the cursor walks on
}

TEST_F(KeepStill, AStillPutBackIsTheSameBattleToTheLastSprite) {
  play_into_a_battle();
  ASSERT_TRUE(canmoveflag);
  ASSERT_GT(move_index, 0);
  const keep::BattleStill taken = keep::Take_Battle_Still();
  const std::string text = keep::Battle_State_Text();
  const std::vector<uint8_t> bytes = keep::Battle_Still_Bytes(taken);

  keep::Start_Battle_Afresh();
  ASSERT_NE(text, keep::Battle_State_Text());
  keep::BattleStill read;
  std::string why;
  ASSERT_TRUE(keep::Read_Battle_Still(bytes.data(), bytes.size(), &read, &why)) << why;
  keep::Restore_Battle_Still(read);
  EXPECT_EQ(text, keep::Battle_State_Text());
  EXPECT_EQ(bytes, keep::Battle_Still_Bytes(keep::Take_Battle_Still()));
  EXPECT_TRUE(canmoveflag);
  EXPECT_EQ(taken.move_x, std::vector<int>(move_x.begin(), move_x.begin() + move_index));
}

// A still whose values the game could never reach is refused, so nothing the
// rules or the drawing do with it can read out of bounds.
TEST_F(KeepStill, ValuesTheGameCannotTakeAreRefused) {
  play_into_a_battle();
  ASSERT_TRUE(canmoveflag);
  const keep::BattleStill good = keep::Take_Battle_Still();
  const struct {
    const char* what;
    void (*change)(keep::BattleStill&);
  } cases[] = {
      {"a unit off the map", [](keep::BattleStill& s) { s.unit_x[5] = kMapColumns; }},
      {"half off the map", [](keep::BattleStill& s) { s.unit_y[5] = -1; }},
      {"slot 0 on the map", [](keep::BattleStill& s) { s.unit_x[0] = s.unit_y[0] = 3; }},
      {"a name without an end", [](keep::BattleStill& s) { std::memset(s.units[1].name, 'A', 8); }},
      {"a movement beyond any search", [](keep::BattleStill& s) { s.units[2].movement = 40; }},
      {"an attack that would overflow", [](keep::BattleStill& s) { s.units[4].attack = 1 << 30; }},
      {"turn 0", [](keep::BattleStill& s) { s.turn = 0; }},
      {"a menu entry past Quit", [](keep::BattleStill& s) { s.orderposition = 4; }},
      {"the cursor on the border", [](keep::BattleStill& s) { s.curserindex_x = 0; }},
      {"the view past the map", [](keep::BattleStill& s) { s.world_y = 2000; }},
      {"a Move order for no unit", [](keep::BattleStill& s) { s.unit_move = 0; }},
      {"a range entry off the map", [](keep::BattleStill& s) { s.move_y.back() = kMapRows; }},
      {"a frame the sprite lacks", [](keep::BattleStill& s) { s.sprites[0].curr_frame = 8; }},
      {"a sprite at no place", [](keep::BattleStill& s) { s.sprites[3].x = std::nanf(""); }},
      {"the last drawn past the table", [](keep::BattleStill& s) { s.drawn_last = kGameSprites; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    keep::BattleStill bad = good;
    c.change(bad);
    const std::vector<uint8_t> bytes = keep::Battle_Still_Bytes(bad);
    keep::BattleStill out;
    std::string why;
    EXPECT_FALSE(keep::Read_Battle_Still(bytes.data(), bytes.size(), &out, &why));
    EXPECT_FALSE(why.empty());
  }
}

TEST_F(KeepStill, ACutOrPaddedStillIsRefused) {
  const std::vector<uint8_t> bytes = keep::Battle_Still_Bytes(keep::Take_Battle_Still());
  keep::BattleStill out;
  std::string why;
  for (size_t size : {size_t{0}, size_t{1}, bytes.size() / 2, bytes.size() - 1}) {
    EXPECT_FALSE(keep::Read_Battle_Still(bytes.data(), size, &out, &why)) << size;
    EXPECT_EQ("it is truncated", why);
  }
  std::vector<uint8_t> longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(keep::Read_Battle_Still(longer.data(), longer.size(), &out, &why));
  EXPECT_EQ("it has bytes past its end", why);
}

// A range list the file claims but cannot hold sizes nothing.
TEST_F(KeepStill, ARangeListLargerThanTheFileIsRefusedBeforeAnythingIsMade) {
  std::vector<uint8_t> bytes = keep::Battle_Still_Bytes(keep::Take_Battle_Still());
  // The list's count sits after the units, the tiles, the turn, the five
  // flags and the eleven numbers of the frame.
  const size_t count_at = 9 * (8 + 12 * 4 + 2) + 10 * 8 + 4 + 5 + 11 * 4;
  ASSERT_LT(count_at + 4, bytes.size());
  for (int i = 0; i < 4; ++i) bytes[count_at + i] = 0xFF;
  keep::BattleStill out;
  std::string why;
  EXPECT_FALSE(keep::Read_Battle_Still(bytes.data(), bytes.size(), &out, &why));
  EXPECT_EQ("the range list is damaged", why);
}

TEST(KeepRecordingFile, ARecordingComesBackAsWritten) {
  keep::RecordingFile r;
  r.start = keep::Take_Battle_Still();
  r.started_at = 1700000000;
  r.aids_on = false;
  r.end_state = "turn 3\n";
  r.log.ticks = {5000, 5030, 5061, 5200};
  using keep::ReadKind;
  r.log.events = {{0, 0, 1, ReadKind::kKey, VK_RETURN, keep::kHeld, 0, 0, 0},
                  {1, 4, 120, ReadKind::kKey, VK_RETURN, keep::kHeld | keep::kPressed, 0, 0, 0},
                  {1, 0, 1, ReadKind::kKeyPeek, VK_ESCAPE, keep::kPressed, 0, 0, 0},
                  {2, 0, 1, ReadKind::kPointer, 0, keep::kOver, -3, 799, 0},
                  {2, 0, 1, ReadKind::kClick, 0, 0, 320, 200, 0},
                  {3, 1, 1, ReadKind::kCalendar, 0, 0, 0, 0, 1700000123}};
  const std::vector<uint8_t> bytes = keep::Recording_File_Bytes(r);
  keep::RecordingFile back;
  std::string why;
  ASSERT_TRUE(keep::Read_Recording_File(bytes.data(), bytes.size(), &back, &why)) << why;
  EXPECT_EQ(r.started_at, back.started_at);
  EXPECT_FALSE(back.aids_on);
  EXPECT_EQ(r.end_state, back.end_state);
  EXPECT_EQ(r.log.ticks, back.log.ticks);
  ASSERT_EQ(r.log.events.size(), back.log.events.size());
  for (size_t i = 0; i < r.log.events.size(); ++i) {
    const keep::InputEvent &a = r.log.events[i], &b = back.log.events[i];
    EXPECT_TRUE(a.frame == b.frame && a.index == b.index && a.count == b.count &&
                a.kind == b.kind && a.key == b.key && a.flags == b.flags && a.x == b.x &&
                a.y == b.y && a.calendar == b.calendar)
        << "entry " << i;
  }
  for (size_t cut : {bytes.size() - 1, bytes.size() / 2}) {
    std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
    EXPECT_FALSE(keep::Read_Recording_File(part.data(), part.size(), &back, &why));
  }
}

// A log that claims more frames or reads than its bytes can hold is refused
// before anything is made for them.
TEST(KeepRecordingFile, ClaimedCountsBeyondTheBytesAreRefused) {
  for (const std::vector<uint8_t>& log : std::vector<std::vector<uint8_t>>{
           {0xFF, 0xFF, 0xFF, 0x7F},        // frames
           {0x01, 0x00, 0xFF, 0xFF, 0x03},  // reads in a frame
           {0x01, 0x00, 0x01, 0x09, 0x00},  // a read of no kind
           // a clock at 100, then stepping on by the largest step there is
           {0x02, 0xC8, 0x01, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01,
            0x00},
       }) {
    keep::ByteReader r(log.data(), log.size());
    keep::InputLog out;
    std::string why;
    EXPECT_FALSE(keep::Read_Input_Log(r, &out, &why));
    EXPECT_TRUE(out.events.empty());
  }
}

}  // namespace
