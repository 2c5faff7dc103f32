/*
 * Checks that a broken ENGINE_CHECK ends the program with file, line and condition in its message.
 * EXPECT_DEATH runs each failing statement in a child process, so the test itself goes on.
 */
#include <gtest/gtest.h>

#include "core/check.h"
#include "world/map.h"

namespace {

TEST(Check, ABrokenCheckNamesFileLineAndCondition) {
  EXPECT_DEATH(ENGINE_CHECK(1 + 1 == 3, "1+1==3"), "check_test\\.cpp:[0-9]+: Assertion `1\\+1==3' failed\\.");
  ENGINE_CHECK(1 + 1 == 2, "1+1==2");  // a holding check does nothing
}

TEST(Check, ACellCountBelowZeroStopsTheProgram) {
  // A new map's counts start at 0, so a single decrease breaks the check.
  EXPECT_DEATH(
      {
        MAP map;
        map.decrease_item_count(3, 4);
      },
      "map\\.cpp:[0-9]+: Assertion `this->cells\\[x\\]\\[y\\]\\.liczba_przedmiotow>=0' failed\\.");
  EXPECT_DEATH(
      {
        MAP map;
        map.decrease_gas_count(3, 4);
      },
      "map\\.cpp:[0-9]+: Assertion `this->cells\\[x\\]\\[y\\]\\.liczba_gazow>=0' failed\\.");
}

}  // namespace
