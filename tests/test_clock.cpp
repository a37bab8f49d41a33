/*
 * Drives the millisecond frame clock through fake time sources. The Clock fixture zeroes Step's
 * shared counters and installs Step's reader and sleeper with plat::set_clock_source before each
 * test, then removes them. Start_Clock stores the tick in start_clock_count, and Wait_Clock(n)
 * must return no sooner than n ms past that stored tick, sleeping for most of the wait and polling
 * the rest. Its differences are unsigned, so they survive the counter's wrap. The FineClock tests
 * repeat this on a nanosecond fake and check the nanosecond clock and sleep built from a
 * millisecond source.
 */
#include <gtest/gtest.h>

#include "engine/frame_clock.h"
#include "support/fake_time.h"

namespace {

struct Step {
  static inline uint32_t now = 0;
  static inline uint32_t reads = 0;
  static inline uint32_t slept = 0;
  static inline uint32_t per_read = 0;  // time that passes with each reading
  // Returns the time at which the read began, then moves it on: with now at 500 and per_read at 1,
  // successive reads give 500, 501, 502.
  static uint32_t ticks() {
    ++reads;
    now += per_read;
    return now - per_read;
  }
  // Moving now forward by the sleep lets a wait end by sleeping, and slept lets a test tell
  // sleeping from spinning.
  static void sleep(uint32_t ms) { slept += ms, now += ms; }
};

class Clock : public ::testing::Test {
 protected:
  void SetUp() override {
    Step::now = Step::reads = Step::slept = Step::per_read = 0;
    // Static, so the pointer handed to set_clock_source stays valid after SetUp returns.
    static const plat::ClockSource source{Step::ticks, Step::sleep, nullptr};
    plat::set_clock_source(&source);
  }
  void TearDown() override { plat::set_clock_source(nullptr); }
};

TEST_F(Clock, StartStoresAndReturnsTheTick) {
  Step::now = 1234;
  EXPECT_EQ(Start_Clock(), 1234u);
  EXPECT_EQ(start_clock_count, 1234u);
  EXPECT_EQ(Get_Clock(), 1234u);
}

TEST_F(Clock, ReturnsAtOnceWhenThePeriodHasPassed) {
  Step::now = 100;
  Start_Clock();
  Step::now = 140;
  // From 100 to 140 is 40 ms, already past 30, so neither this call nor the zero wait sleeps.
  EXPECT_EQ(Wait_Clock(30), 140u);
  EXPECT_EQ(Wait_Clock(0), 140u);
  EXPECT_EQ(Step::slept, 0u);
}

TEST_F(Clock, SleepsMostOfTheWaitAndNeverReturnsEarly) {
  Step::now = 500;
  Step::per_read = 1;
  Start_Clock();
  // Each read costs 1 ms here, so a wait made only of polling would leave slept at zero.
  uint32_t end = Wait_Clock(30);
  EXPECT_GE(end - 500, 30u);
  EXPECT_GT(Step::slept, 20u) << "the wait sleeps instead of spinning";
}

TEST_F(Clock, MeasuresAcrossTheCounterWrap) {
  Step::now = 0xFFFFFFFFu - 15;  // 16 ms before the wrap
  Start_Clock();
  Step::now = 14;  // 30 ms later
  // 14 minus 0xFFFFFFF0 wraps to 30 in unsigned arithmetic, exactly the wait asked for.
  EXPECT_EQ(Wait_Clock(30), 14u);
  EXPECT_EQ(Step::slept, 0u);
  Step::per_read = 1;
  EXPECT_GE(Wait_Clock(31) - 14, 1u) << "31 ms needs one more";
  EXPECT_EQ(Step::slept, 0u) << "the last stretch is polled";
}

TEST_F(Clock, WithoutAStartMeasuresFromTheStoredCount) {
  start_clock_count = 0;
  Step::now = 50;
  EXPECT_EQ(Wait_Clock(30), 50u);
}

TEST(FineClock, WaitSleepsToTheDeadlineTickAndPollsOnlyItsLastFraction) {
  using Fine = fake::FineClock;
  constexpr uint64_t ms = 1000000;
  const struct {
    uint64_t start;  // nanoseconds
    uint64_t overshoot;
    DWORD count;
  } cases[] = {
      {5000 * ms, 0, 30},
      {5000 * ms + 300000, 80000, 30},
      {5000 * ms + 999000, 240000, 30},  // the start's tick is nearly over
      {7000 * ms + 500000, 100000, 12},
      {7000 * ms + 500000, 0, 1},
      {(uint64_t{1} << 32) * ms - 10 * ms + 400000, 100000, 30},  // across the wrap
  };
  for (const auto& c : cases) {
    Fine::install(c.start, c.overshoot);
    const DWORD start = Start_Clock();
    // The deadline is where the tick count milliseconds after the start's own tick begins: a start
    // of 5000.3 ms with a count of 30 gives 5030 ms.
    const uint64_t deadline = (c.start / ms + c.count) * ms;
    // The tick read on return is the deadline's own: not early, not late.
    EXPECT_EQ(Wait_Clock(c.count), start + c.count) << c.start << " +" << c.count;
    EXPECT_LT(Fine::now - Fine::woke, 300000u) << "polled only the last fraction";
    EXPECT_GT(Fine::slept + 300000, deadline - c.start) << "slept the rest";
  }
  plat::set_clock_source(nullptr);
}

TEST(FineClock, AMillisecondSourceCarriesItsOwnTwins) {
  // Replacing only the millisecond members must not leave the real
  // nanosecond clock or sleep behind them.
  static const plat::ClockSource source{Step::ticks, Step::sleep, nullptr};
  plat::set_clock_source(&source);
  Step::now = 0xFFFFFFFFu - 4;
  Step::per_read = 0;
  Step::slept = 0;
  const uint64_t before_wrap = plat::nanos();
  Step::now = 3;
  // 3 minus 0xFFFFFFFB wraps to 8 whole milliseconds.
  EXPECT_EQ(plat::nanos() - before_wrap, 8 * plat::kNanosPerMilli) << "counts on past the wrap";
  plat::sleep_ns(2500000);
  EXPECT_EQ(Step::slept, 2u) << "whole milliseconds, never past the time asked";
  plat::set_clock_source(nullptr);
}

}  // namespace
