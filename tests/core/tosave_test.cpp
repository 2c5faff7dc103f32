/*
 * Checks how a root object takes its identity from one global counter that steps first and is then
 * read, so a start of 100 makes 101 the first number. The fixture rewinds this shared counter
 * before each test. Tests then move it by building objects, or set it near the 32-bit limit to
 * reach the wrap.
 */
#include "core/tosave.h"

#include <cstdint>
#include <limits>

#include "core/exit_codes.h"
#include "tests/support/test_world.h"

namespace {

class TosaveTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    unique_counter = unique_counter_start;
  }
};

TEST_F(TosaveTest, NumbersFollowTheCounterFrom101) {
  TOSAVE first;
  TOSAVE second;
  EXPECT_EQ(first.UniqueNumber, 101u);
  EXPECT_EQ(second.UniqueNumber, 102u);
  EXPECT_EQ(unique_counter, 102u);
  EXPECT_EQ(first.class_name, "UNDEFINED");
  EXPECT_FALSE(first.saved);
}

TEST_F(TosaveTest, FixedNumbersOfHeroLevelAndMap) {
  EXPECT_EQ(hero_unique_number, 5u);
  EXPECT_EQ(level_unique_number, 6u);
  EXPECT_EQ(map_unique_number, 7u);
  for (uint32_t number : {5u, 6u, 7u}) EXPECT_TRUE(is_fixed_number(number)) << number;
  for (uint32_t number : {0u, 4u, 8u, unique_counter_start}) EXPECT_FALSE(is_fixed_number(number)) << number;
}

TEST_F(TosaveTest, CopyKeepsTheIdentityAndDrawsNoNumber) {
  TOSAVE original;
  original.class_name = "SCHODY";
  TOSAVE copy(original);
  EXPECT_EQ(copy.UniqueNumber, original.UniqueNumber);
  EXPECT_EQ(copy.class_name, "SCHODY");
  // Moved by the original alone; a copy that drew a number would leave 102.
  EXPECT_EQ(unique_counter, 101u);
}

TEST_F(TosaveTest, LastNumberBeforeTheWrapIsStillHandedOut) {
  // One below the limit, so the next step lands on 4294967295 without wrapping.
  unique_counter = std::numeric_limits<uint32_t>::max() - 1;
  TOSAVE last;
  EXPECT_EQ(last.UniqueNumber, std::numeric_limits<uint32_t>::max());
}

TEST_F(TosaveTest, CounterWrapEndsTheProgramWithCode3) {
  unique_counter = std::numeric_limits<uint32_t>::max();
  FatalReport report = expect_fatal([] { TOSAVE doomed; });
  EXPECT_EQ(report.code, 3);
  EXPECT_EQ(report.message, "Wow, the universe has been destroyed! Contact the author!\n\n");
  EXPECT_TRUE(report.waited);
  EXPECT_EQ(report.stream, FatalStream::err);
}

}  // namespace
