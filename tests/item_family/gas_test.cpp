// Gas clouds: spreading and thinning out under the fixture's seed, what a
// cloud does to the creature standing in it, how drawing a cloud changes
// the sight blocking of its cell, and taking a cloud out of play.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/random.h"
#include "core/screen.h"
#include "creature_family/monster.h"
#include "tests/item_family/item_fixture.h"

namespace {

// Records the effects it is given instead of suffering them.
class BreathingCreature : public ZWIERZAK {
 public:
  int32_t apply_effect(int32_t kind, int32_t strength) override {
    effects.emplace_back(kind, strength);
    return 0;
  }
  std::vector<std::pair<int32_t, int32_t>> effects;
};

struct CLOUD_STATE {
  int32_t kind;
  int32_t x;
  int32_t y;
  int32_t density;
  bool operator==(const CLOUD_STATE&) const = default;
};

std::ostream& operator<<(std::ostream& out, const CLOUD_STATE& c) {
  return out << "{kind " << c.kind << " at " << c.x << "," << c.y << " density " << c.density << "}";
}

class GasTest : public ItemTest {
 protected:
  GAZ* cloud(int32_t x, int32_t y, int32_t kind, int32_t density) {
    level.add_gas(x, y, kind, density);
    return static_cast<GAZ*>(level.gases.back());
  }

  BreathingCreature* creature_at(int32_t x, int32_t y) {
    auto* creature = new BreathingCreature;
    creature->set_position(x, y);
    level.creatures.push_back(creature);
    return creature;
  }

  static std::vector<CLOUD_STATE> clouds() {
    std::vector<CLOUD_STATE> out;
    for (TOSAVE* object : level.gases) {
      const auto* gas = static_cast<GAZ*>(object);
      out.push_back({gas->kind, gas->x, gas->y, gas->density});
    }
    return out;
  }

  static CELL& cell(int32_t x, int32_t y) { return level.map.cells[x][y]; }
};

constexpr int32_t smoke = property::SMOKE;
constexpr int32_t stun_smoke = property::SMOKE | property::STUN;

// Under the fixture's seed, on this map:
//   ######
//   #.s..#     s: a thin stun cloud (4)
//   #.1#.#     1: a smoke cloud (200), with a smoke cloud (10) to its west
//   #....#
//   ######
// Turn 1: the west cloud spreads 0 onto the big one and is refused by the
// wall at (0, 1); the big one does not spread. Turn 3: the big one feeds
// the west cloud and starts clouds at (2, 3) and (1, 1); these have their
// turn in the same pass, thin out, and are refused by the walls at (1, 4)
// and (0, 1). The stun cloud, at 0 since turn 2, goes.
TEST_F(GasTest, CloudsSpreadAndThinOutTurnByTurn) {
  picture({"######", "#....#", "#..#.#", "#....#", "######"});
  cloud(1, 2, smoke, 10);
  cloud(2, 2, smoke, 200);
  GAZ* stun = cloud(2, 1, stun_smoke, 4);

  level.tick_gases();
  EXPECT_EQ(clouds(), (std::vector<CLOUD_STATE>{{smoke, 1, 2, 6}, {smoke, 2, 2, 158}, {stun_smoke, 2, 1, 1}}));

  level.tick_gases();
  EXPECT_EQ(clouds(), (std::vector<CLOUD_STATE>{{smoke, 1, 2, 2}, {smoke, 2, 2, 112}, {stun_smoke, 2, 1, 0}}));
  EXPECT_TRUE(level.dead_gases.empty());

  level.tick_gases();
  EXPECT_EQ(clouds(), (std::vector<CLOUD_STATE>{{smoke, 1, 2, 50},
                                                {smoke, 2, 2, 79},
                                                {stun_smoke, -1, -1, 0},
                                                {smoke, 2, 3, 29},
                                                {smoke, 1, 1, 4}}));
  EXPECT_EQ(level.dead_gases, OBJECT_LIST{stun});
  EXPECT_TRUE(stun->destroyed);
  const std::pair<std::pair<int32_t, int32_t>, int32_t> counts[] = {
      {{1, 2}, 1}, {{2, 2}, 1}, {{2, 1}, 0}, {{2, 3}, 1}, {{1, 1}, 1}, {{1, 4}, 0}, {{0, 1}, 0}, {{3, 2}, 0}};
  for (const auto& [cell_at, count] : counts) {
    EXPECT_EQ(gas_count(cell_at.first, cell_at.second), count) << cell_at.first << "," << cell_at.second;
  }
}

TEST_F(GasTest, ADensityTwoCloudIsGoneInItsSecondTurn) {
  BreathingCreature* creature = creature_at(5, 5);
  GAZ* gas = cloud(5, 5, stun_smoke, 2);
  init_genrand(test_seed);

  // 2 - 1 = 1, nothing to share, 0 + random_below(0): no draw at all.
  gas->upkeep();
  EXPECT_EQ(gas->density, 0);
  EXPECT_FALSE(gas->destroyed);
  EXPECT_EQ(gas_count(5, 5), 1);
  EXPECT_EQ(level.gases.size(), 1u);
  const uint32_t after_first_turn = genrand_int32();
  init_genrand(test_seed);
  EXPECT_EQ(after_first_turn, genrand_int32()) << "the first turn drew a number";

  // The creature still breathes it before it goes.
  gas->upkeep();
  EXPECT_TRUE(gas->destroyed);
  EXPECT_EQ(gas->x, -1);
  EXPECT_EQ(gas->y, -1);
  EXPECT_EQ(gas_count(5, 5), 0);
  EXPECT_EQ(level.dead_gases, OBJECT_LIST{gas});

  // A destroyed cloud does nothing more.
  gas->upkeep();
  EXPECT_EQ(level.dead_gases.size(), 1u);
  EXPECT_EQ(creature->effects, (std::vector<std::pair<int32_t, int32_t>>{{stun_smoke, 0}, {stun_smoke, 0}}));
}

TEST_F(GasTest, WhatACloudDoesToTheCreatureInIt) {
  struct Case {
    const char* name;
    int32_t kind;
    int32_t density;
    bool creature;
    std::vector<std::pair<int32_t, int32_t>> effects;
    int32_t density_after;
  };
  const Case cases[] = {
      {"plain smoke does nothing", smoke, 500, true, {}, 500},
      {"stun smoke passes its whole kind", stun_smoke, 120, true, {{stun_smoke, 3}}, 120},
      {"a thick cloud loses all above 200", property::CHEM_POISON, 1000, true, {{property::CHEM_POISON, 5}}, 200},
      {"a thin cloud gives 0", property::RADIOACTIVE, 39, true, {{property::RADIOACTIVE, 0}}, 39},
      {"smoke with more in it is not plain smoke", smoke | property::PARALYZE, 80, true, {{smoke | property::PARALYZE, 2}}, 80},
      {"nobody there, nothing lost", property::CHEM_POISON, 1000, false, {}, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    level.clear_level();
    BreathingCreature* creature = c.creature ? creature_at(7, 8) : nullptr;
    BreathingCreature* bystander = creature_at(8, 8);
    GAZ* gas = cloud(7, 8, c.kind, c.density);
    gas->affect_creature();
    if (creature) {
      EXPECT_EQ(creature->effects, c.effects);
    }
    EXPECT_TRUE(bystander->effects.empty());
    EXPECT_EQ(gas->density, c.density_after);
  }
}

TEST_F(GasTest, DrawingAThickCloudBlocksSightAndAThinningOneRestoresIt) {
  GAZ* gas = cloud(6, 4, smoke, 400);
  cell(6, 4).remembered_glyph = '$';
  gas->draw();
  EXPECT_TRUE(level.map.blocks_los(6, 4));
  EXPECT_EQ(shadow_char_at(6, 4), '&');
  EXPECT_EQ(shadow_color_at(6, 4), 8);
  EXPECT_EQ(cell(6, 4).remembered_glyph, ' ') << "the hero does not remember the cloud";

  gas->density = 301;
  gas->draw();
  EXPECT_TRUE(level.map.blocks_los(6, 4));
  gas->density = 300;
  gas->draw();
  EXPECT_FALSE(level.map.blocks_los(6, 4));

  // Too thin to see: not drawn, and the blocking is left as it was.
  level.map.set_blocks_los(6, 4);
  print_char(6, 4, '.');
  cell(6, 4).remembered_glyph = '$';
  gas->density = 50;
  gas->draw();
  EXPECT_TRUE(level.map.blocks_los(6, 4));
  EXPECT_EQ(shadow_char_at(6, 4), '.');
  EXPECT_EQ(cell(6, 4).remembered_glyph, '$');

  // Restoring gives the terrain's own value back, not simply false.
  gas->density = 250;
  gas->draw();
  EXPECT_FALSE(level.map.blocks_los(6, 4));
  cell(6, 4).base_blocks_sight = true;
  gas->draw();
  EXPECT_TRUE(level.map.blocks_los(6, 4));
  cell(6, 4).base_blocks_sight = false;

  // Taking a thick cloud away clears the view again.
  gas->density = 5000;
  gas->draw();
  ASSERT_TRUE(level.map.blocks_los(6, 4));
  gas->destroy();
  EXPECT_FALSE(level.map.blocks_los(6, 4));
}

TEST_F(GasTest, ACloudsColourFollowsItsFirstKindBitAndDensity) {
  struct Case {
    int32_t kind;
    int32_t density;
    int colour;
  };
  const Case cases[] = {
      {property::CHEM_POISON, 200, 10},
      {property::CHEM_POISON, 201, 2},
      {property::RADIOACTIVE, 51, 13},
      {property::RADIOACTIVE, 201, 5},
      {stun_smoke, 200, 15},
      {stun_smoke, 201, 7},
      {property::PARALYZE, 100, 9},
      {property::PARALYZE, 300, 1},
      {smoke, 51, 7},
      {smoke, 200, 7},
      {smoke, 201, 8},
      // The first bit in the order poison, radiation, stun, paralysis wins.
      {property::RADIOACTIVE | property::CHEM_POISON, 100, 10},
      {property::PARALYZE | property::STUN, 100, 15},
      {property::PARALYZE | property::RADIOACTIVE, 250, 5},
      {property::ELECTRIC, 90, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " at " + std::to_string(c.density));
    level.clear_level();
    GAZ* gas = cloud(3, 3, c.kind, c.density);
    gas->draw();
    EXPECT_EQ(gas->colour, c.colour);
    EXPECT_EQ(shadow_char_at(3, 3), '&');
    EXPECT_EQ(shadow_color_at(3, 3), c.colour);
  }
}

TEST_F(GasTest, DestroyTakesTheCloudOutOfPlayOnce) {
  GAZ* gas = cloud(4, 4, property::CHEM_POISON, 90);
  cloud(4, 4, smoke, 90);
  level.map.set_blocks_los(4, 4);
  gas->destroy();
  EXPECT_TRUE(gas->destroyed);
  EXPECT_EQ(gas->x, -1);
  EXPECT_EQ(gas->y, -1);
  EXPECT_EQ(gas_count(4, 4), 1) << "the other cloud is still there";
  EXPECT_FALSE(level.map.blocks_los(4, 4));
  EXPECT_EQ(level.dead_gases, OBJECT_LIST{gas});
  EXPECT_EQ(level.gases.size(), 2u) << "the purge takes it off the list";

  gas->destroy();
  EXPECT_EQ(level.dead_gases.size(), 1u);
  EXPECT_EQ(gas_count(4, 4), 1);

  // New gas of its kind there makes a new cloud: the old one is nowhere.
  level.add_gas(4, 4, property::CHEM_POISON, 7);
  EXPECT_EQ(level.gases.size(), 3u);
  EXPECT_EQ(gas->density, 90);
}

}  // namespace
