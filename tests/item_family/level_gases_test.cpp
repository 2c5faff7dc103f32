// Gas on the level: clouds merge by kind on a cell, fire takes the
// incendiary kind, blocking cells refuse gas, and the cells' gas counts
// follow every cloud.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/item_family/item_fixture.h"

namespace {

using LevelGasesTest = ItemTest;

// The index counts in the order clouds were added and must be below the list's size. The cast is
// unchecked and relies on the gas list holding nothing but GAZ and classes derived from it.
GAZ* gas_at(size_t index) {
  auto it = level.gases.begin();
  std::advance(it, index);
  return static_cast<GAZ*>(*it);
}

TEST_F(LevelGasesTest, CloudRecordDefaults) {
  GAZ cloud;
  EXPECT_EQ(cloud.class_name, "GAZ");
  EXPECT_EQ(cloud.glyph, '&');
  EXPECT_EQ(cloud.colour, 0);
  EXPECT_EQ(cloud.density, 0);
  EXPECT_EQ(cloud.kind, 0);
  EXPECT_FALSE(cloud.destroyed);
  // A new cloud stands on no cell, so it is in no cell's gas count until it is placed.
  EXPECT_EQ(cloud.x, -1);
  OGIEN fire;
  EXPECT_EQ(fire.class_name, "OGIEN");
  EXPECT_EQ(fire.glyph, '&');
}

TEST_F(LevelGasesTest, SameKindTwiceMakesOneCloudWithTheSummedDensity) {
  EXPECT_TRUE(level.add_gas(5, 7, property::SMOKE, 30));
  EXPECT_TRUE(level.add_gas(5, 7, property::SMOKE, 12));
  ASSERT_EQ(level.gases.size(), 1u);
  EXPECT_EQ(gas_at(0)->density, 42);
  EXPECT_EQ(gas_at(0)->kind, property::SMOKE);
  EXPECT_EQ(gas_at(0)->class_name, "GAZ");
  EXPECT_EQ(gas_at(0)->x, 5);
  EXPECT_EQ(gas_at(0)->y, 7);
  // The cell counts clouds, not density, so merging must not raise it a second time.
  EXPECT_EQ(gas_count(5, 7), 1);
  EXPECT_EQ(level.gas_density_at(5, 7), 42);
}

TEST_F(LevelGasesTest, AnotherKindMakesASecondCloud) {
  level.add_gas(5, 7, property::SMOKE, 30);
  // Kinds are compared as whole bit sets: smoke with stun is not smoke, although they share a bit.
  // The third call finds the second cloud, 20 + 5 = 25.
  level.add_gas(5, 7, property::SMOKE | property::STUN, 20);
  level.add_gas(5, 7, property::SMOKE | property::STUN, 5);
  ASSERT_EQ(level.gases.size(), 2u);
  EXPECT_EQ(gas_at(0)->density, 30);
  EXPECT_EQ(gas_at(1)->density, 25);
  EXPECT_EQ(gas_at(1)->kind, 0x88);
  EXPECT_EQ(gas_count(5, 7), 2);
  // The density of a cell is the sum over its clouds of all kinds, 30 + 25.
  EXPECT_EQ(level.gas_density_at(5, 7), 55);
}

TEST_F(LevelGasesTest, SameKindOnAnotherCellIsNotMerged) {
  level.add_gas(5, 7, property::SMOKE, 30);
  level.add_gas(6, 7, property::SMOKE, 10);
  ASSERT_EQ(level.gases.size(), 2u);
  EXPECT_EQ(level.gas_density_at(5, 7), 30);
  EXPECT_EQ(level.gas_density_at(6, 7), 10);
  EXPECT_EQ(level.gas_density_at(7, 7), 0);
}

TEST_F(LevelGasesTest, TheIncendiaryBitMakesAFire) {
  struct Case {
    int32_t kind;
    const char* class_name;
  };
  // The incendiary bit decides even when other bits are set with it, and the kind keeps them all.
  const Case cases[] = {
      {property::INCENDIARY, "OGIEN"},
      {property::INCENDIARY | property::SMOKE, "OGIEN"},
      {property::SMOKE, "GAZ"},
      {property::CHEM_POISON, "GAZ"},
  };
  // Each case gets its own cell, so no cloud can merge with an earlier one and back() is the new
  // one.
  int32_t x = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ASSERT_TRUE(level.add_gas(x, 5, c.kind, 12));
    GAZ* cloud = static_cast<GAZ*>(level.gases.back());
    EXPECT_EQ(cloud->class_name, c.class_name);
    // Checks the real type besides the class name, since the name is a field and could be set on a
    // plain GAZ.
    EXPECT_EQ(dynamic_cast<OGIEN*>(cloud) != nullptr, std::string(c.class_name) == "OGIEN");
    EXPECT_EQ(cloud->kind, c.kind);
    EXPECT_EQ(cloud->density, 12);
    EXPECT_EQ(gas_count(x, 5), 1);
    ++x;
  }
  // Back on the cell of the first case: 12 + 3 = 15, with no fifth cloud.
  level.add_gas(2, 5, property::INCENDIARY, 3);
  EXPECT_EQ(level.gases.size(), 4u) << "fire feeds the fire already there";
  EXPECT_EQ(gas_at(0)->density, 15);
}

TEST_F(LevelGasesTest, CellsThatBlockMovementRefuseGas) {
  // The list includes a cell off the map, at x = -1, which must be refused without touching the
  // map's cells.
  const std::pair<int32_t, int32_t> refused[] = {{10, 3}, {0, 0}, {-1, 5}, {40, 0}, {5, 24}};
  for (auto [x, y] : refused) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    EXPECT_FALSE(level.add_gas(x, y, property::SMOKE, 50));
  }
  EXPECT_TRUE(level.gases.empty());
  EXPECT_EQ(gas_count(10, 3), 0);
}

TEST_F(LevelGasesTest, ABlastKeepsGasOut) {
  // The same call on the same cell is refused during the blast and accepted once it is cleared, so
  // the blast alone makes the difference.
  level.map.add_blast(5, 7, 2);
  EXPECT_FALSE(level.add_gas(5, 7, property::SMOKE, 50));
  level.map.clear_blast(5, 7);
  EXPECT_TRUE(level.add_gas(5, 7, property::SMOKE, 50));
}

TEST_F(LevelGasesTest, MovingACloudMovesItsCount) {
  level.add_gas(5, 7, property::SMOKE, 30);
  GAZ* cloud = gas_at(0);
  // Moving to the cell it already stands on returns false and must leave the count as it is.
  EXPECT_FALSE(cloud->set_position(5, 7));
  EXPECT_EQ(gas_count(5, 7), 1);
  EXPECT_TRUE(cloud->set_position(6, 7));
  EXPECT_EQ(gas_count(5, 7), 0);
  EXPECT_EQ(gas_count(6, 7), 1);
  // Going off the map is a move too: it returns true and gives the old cell its count back.
  EXPECT_TRUE(cloud->set_position(-1, -1));
  EXPECT_EQ(gas_count(6, 7), 0);
  // Off the map it is found at no cell, so new gas there starts a new cloud.
  level.add_gas(6, 7, property::SMOKE, 4);
  EXPECT_EQ(level.gases.size(), 2u);
  EXPECT_EQ(level.gas_density_at(6, 7), 4);
}

TEST_F(LevelGasesTest, DeletingACloudOnTheMapGivesItsCountBack) {
  level.add_gas(5, 7, property::SMOKE, 30);
  level.add_gas(5, 7, property::INCENDIARY, 8);
  ASSERT_EQ(gas_count(5, 7), 2);
  TOSAVE* fire = level.gases.back();
  // The pointer is taken off the list before the delete, so the list does not keep a dead cloud
  // that clear_level() would meet.
  level.gases.pop_back();
  delete fire;
  EXPECT_EQ(gas_count(5, 7), 1);
  // Clearing the level gives back the counts of the clouds it removes as well.
  level.clear_level();
  EXPECT_EQ(gas_count(5, 7), 0);
  EXPECT_TRUE(level.gases.empty());
}

// Clouds read from a file take their cells as fields, not by moving there:
// gas added on such a cell still merges with the cloud of its kind, the
// first of that kind on the list.
TEST_F(LevelGasesTest, CloudsThatTookTheirCellsAsFieldsAreFoundOnThem) {
  // A cloud of the same kind on another cell comes first in the list, so the search must compare
  // cells and not stop at the kind.
  level.add_gas(5, 7, property::SMOKE, 1);
  for (int32_t density : {30, 40}) {
    auto* loaded = new GAZ;
    loaded->x = 6;
    loaded->y = 7;
    loaded->kind = property::SMOKE;
    loaded->density = density;
    // Writing x and y directly does not go through set_position(), so the count has to be raised
    // by hand to match.
    level.map.increase_gas_count(6, 7);
    level.gases.push_back(loaded);
  }
  EXPECT_EQ(level.gas_density_at(6, 7), 70);
  // Two clouds of one kind share the cell; the new gas goes to the earlier one, 30 + 5 = 35, and
  // the later one keeps 40.
  level.add_gas(6, 7, property::SMOKE, 5);
  EXPECT_EQ(level.gases.size(), 3u);
  EXPECT_EQ(gas_at(1)->density, 35);
  EXPECT_EQ(gas_at(2)->density, 40);
  // Going out takes the cloud off its cell for good.
  gas_at(1)->destroy();
  // The cloud put out is still on the list, as the other one keeps index 2, but it no longer takes
  // gas: 40 + 5 = 45.
  level.add_gas(6, 7, property::SMOKE, 5);
  EXPECT_EQ(gas_at(2)->density, 45);
  EXPECT_EQ(level.gas_density_at(6, 7), 45);
}

TEST_F(LevelGasesTest, DensitiesSaturateInsteadOfOverflowing) {
  // The sum of 4,000,000,000 does not fit in 32 bits and is held at the largest value. Adding up
  // the cell's clouds of different kinds must stop there too.
  level.add_gas(5, 7, property::SMOKE, 2'000'000'000);
  level.add_gas(5, 7, property::SMOKE, 2'000'000'000);
  EXPECT_EQ(gas_at(0)->density, 2'147'483'647);
  level.add_gas(5, 7, property::STUN, 2'000'000'000);
  EXPECT_EQ(level.gas_density_at(5, 7), 2'147'483'647);
}

// Records its turn; the first one adds a cloud, which has its turn in the
// same pass.
class RecordingGas : public GAZ {
 public:
  // The log is held by reference and has to outlive every cloud that writes to it.
  RecordingGas(std::vector<std::string>& log, bool spreads) : log_(log), spreads_(spreads) {}
  void upkeep() override {
    log_.push_back(name);
    if (!spreads_) return;
    // Cleared before the new cloud is added, and the new one starts with false, so the list grows
    // by one cloud and the pass comes to an end.
    spreads_ = false;
    auto* late = new RecordingGas(log_, false);
    late->set_name("late");
    // This appends while tick_gases() is going through the same list, so that loop must bear
    // growth and look for the end anew.
    level.gases.push_back(late);
  }

 private:
  std::vector<std::string>& log_;
  bool spreads_;
};

TEST_F(LevelGasesTest, TickGasesRunsEveryCloudsHookInListOrder) {
  std::vector<std::string> log;
  for (const char* name : {"first", "second"}) {
    // The first cloud is the one that spreads, which puts "late" behind "second" and shows that
    // the new cloud waits for its place in the list.
    auto* cloud = new RecordingGas(log, std::string(name) == "first");
    cloud->set_name(name);
    cloud->set_position(4, 4);
    level.gases.push_back(cloud);
  }
  level.tick_gases();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "late"}));
}

}  // namespace
