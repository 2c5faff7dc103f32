// Fire: its turn (thinning, smoke, burning the creature and the items on
// its cell, jumping to a neighbour) under the fixture's seed, going out,
// and its flickering colours.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/random.h"
#include "core/screen.h"
#include "creature_family/monster.h"
#include "tests/item_family/item_fixture.h"

namespace {

class BurningCreature : public ZWIERZAK {
 public:
  int32_t apply_effect(int32_t kind, int32_t strength) override {
    effects.emplace_back(kind, strength);
    return 0;
  }
  std::vector<std::pair<int32_t, int32_t>> effects;
};

// Records the damage it takes. A fragile one burns up at its first damage
// and leaves the level's item list at once, as a destroyed item does.
class BurningItem : public ITEM {
 public:
  int32_t take_damage(int32_t n) override {
    damage.push_back(n);
    if (fragile) destroy();
    return n;
  }
  void destroy() override {
    if (destroyed) return;
    destroyed = true;
    level.remove_item(this);
    level.dead_items.push_back(this);
  }
  std::vector<int32_t> damage;
  bool fragile = false;
};

using Effects = std::vector<std::pair<int32_t, int32_t>>;
using Damage = std::vector<int32_t>;
constexpr int32_t fire_kind = property::INCENDIARY;
constexpr int32_t smoke = property::SMOKE;

class FireTest : public ItemTest {
 protected:
  OGIEN* fire(int32_t x, int32_t y, int32_t density, int32_t kind = fire_kind) {
    level.add_gas(x, y, kind, density);
    return static_cast<OGIEN*>(level.gases.back());
  }

  BurningCreature* creature_at(int32_t x, int32_t y) {
    auto* creature = new BurningCreature;
    creature->set_position(x, y);
    level.creatures.push_back(creature);
    return creature;
  }

  static GAZ* gas_at(size_t index) {
    auto it = level.gases.begin();
    std::advance(it, index);
    return static_cast<GAZ*>(*it);
  }
};

// Under the fixture's seed: no thinning; 5 smoke; the creature gets
// 12 / 4 + random_below(3) = 3; the items take random_below(4) = 2 and 1;
// the fire jumps, giving 8 of its 12 to the north-west.
TEST_F(FireTest, AFireTurnSmokesBurnsAndJumps) {
  BurningCreature* creature = creature_at(5, 5);
  auto* first = lay<BurningItem>(5, 5);
  auto* second = lay<BurningItem>(5, 5);
  auto* elsewhere = lay<BurningItem>(6, 5);
  OGIEN* flames = fire(5, 5, 12);

  flames->upkeep();

  EXPECT_EQ(flames->density, 4);
  ASSERT_EQ(level.gases.size(), 3u);
  EXPECT_EQ(gas_at(1)->class_name, "GAZ");
  EXPECT_EQ(gas_at(1)->kind, smoke);
  EXPECT_EQ(gas_at(1)->density, 5);
  EXPECT_EQ(gas_at(1)->x, 5);
  EXPECT_EQ(gas_at(1)->y, 5);
  EXPECT_EQ(gas_at(2)->class_name, "OGIEN");
  EXPECT_EQ(gas_at(2)->kind, fire_kind);
  EXPECT_EQ(gas_at(2)->density, 8);
  EXPECT_EQ(gas_at(2)->x, 4);
  EXPECT_EQ(gas_at(2)->y, 4);
  EXPECT_EQ(gas_count(5, 5), 2);
  EXPECT_EQ(gas_count(4, 4), 1);
  EXPECT_EQ(creature->effects, (Effects{{fire_kind, 3}}));
  EXPECT_EQ(first->damage, (Damage{2}));
  EXPECT_EQ(second->damage, (Damage{1}));
  EXPECT_TRUE(elsewhere->damage.empty());
}

// Under the fixture's seed a lone fire of 1, which only this fire's turns
// touch, thins out to 0 in its 43rd turn. It smokes every turn into one
// cloud and twice jumps with nothing (random_below(1)), leaving fires of 0.
TEST_F(FireTest, ALoneFireBurnsDownAndGoesOut) {
  OGIEN* flames = fire(5, 5, 1);
  int turns = 0;
  while (!flames->destroyed && turns < 1000) {
    flames->upkeep();
    ++turns;
  }
  EXPECT_EQ(turns, 43);
  EXPECT_EQ(flames->x, -1);
  EXPECT_EQ(flames->y, -1);
  EXPECT_EQ(level.dead_gases, OBJECT_LIST{flames});
  ASSERT_EQ(level.gases.size(), 4u);
  EXPECT_EQ(gas_at(1)->kind, smoke);
  EXPECT_EQ(gas_at(1)->density, 354);
  EXPECT_EQ(gas_count(5, 5), 1) << "only the smoke is left";
  for (size_t i : {2u, 3u}) {
    EXPECT_EQ(gas_at(i)->class_name, "OGIEN");
    EXPECT_EQ(gas_at(i)->density, 0);
  }
  EXPECT_EQ(gas_at(2)->x, 4);
  EXPECT_EQ(gas_at(2)->y, 4);
  EXPECT_EQ(gas_at(3)->x, 4);
  EXPECT_EQ(gas_at(3)->y, 5);
  flames->upkeep();
  EXPECT_EQ(level.dead_gases.size(), 1u);
}

TEST_F(FireTest, AFireOnACellThatComesToBlockMovementGoesOut) {
  BurningCreature* creature = creature_at(7, 7);
  auto* item = lay<BurningItem>(7, 7);
  level.map.set_blocks_los(7, 7);
  OGIEN* flames = fire(7, 7, 500);
  level.map.set_blocks_move(7, 7);  // a door shut on it

  flames->upkeep();

  EXPECT_TRUE(flames->destroyed);
  EXPECT_EQ(gas_count(7, 7), 0);
  EXPECT_EQ(level.gases.size(), 1u) << "no smoke";
  EXPECT_TRUE(creature->effects.empty());
  EXPECT_TRUE(item->damage.empty());
  EXPECT_FALSE(level.map.blocks_los(7, 7)) << "going out restores the terrain's sight blocking";
  level.map.restore_blocks_move(7, 7);
}

// Under the fixture's seed the draws random_below(10) run 5, 0, 0, 6.
TEST_F(FireTest, BurningDamagesEveryItemOnTheCellButMechanisms) {
  auto* a = lay<BurningItem>(5, 5);
  auto* mechanism = lay<BurningItem>(5, 5);
  mechanism->action_letters += '!';
  auto* b = lay<BurningItem>(5, 5);
  b->fragile = true;
  auto* c = lay<BurningItem>(5, 5);
  auto* d = lay<BurningItem>(5, 5);
  auto* next_door = lay<BurningItem>(5, 6);
  OGIEN* flames = fire(5, 5, 30);

  flames->burn_items();

  EXPECT_EQ(a->damage, (Damage{5}));
  EXPECT_TRUE(mechanism->damage.empty());
  EXPECT_TRUE(b->damage.empty()) << "a draw of 0 does no damage";
  EXPECT_TRUE(c->damage.empty());
  EXPECT_EQ(d->damage, (Damage{6}));
  EXPECT_TRUE(next_door->damage.empty());

  // An item that burns up leaves the list while the others still burn,
  // and burns no more. The next draws run 3, 0, 7, 5 and then 5, 5, 9.
  a->fragile = true;
  flames->burn_items();
  EXPECT_TRUE(a->destroyed);
  EXPECT_FALSE(b->destroyed);
  EXPECT_EQ(item_count(5, 5), 4);
  flames->burn_items();
  EXPECT_EQ(a->damage, (Damage{5, 3}));
  EXPECT_EQ(b->damage, (Damage{5}));
  EXPECT_TRUE(b->destroyed);
  EXPECT_EQ(c->damage, (Damage{7, 5}));
  EXPECT_EQ(d->damage, (Damage{6, 5, 9}));
  EXPECT_EQ(item_count(5, 5), 3);
}

TEST_F(FireTest, AThinFireBurnsNothing) {
  auto* item = lay<BurningItem>(5, 5);
  BurningCreature* creature = creature_at(5, 5);
  OGIEN* flames = fire(5, 5, 2);
  init_genrand(test_seed);
  flames->burn_items();
  flames->affect_creature();
  EXPECT_TRUE(item->damage.empty()) << "random_below(2 / 3) is 0";
  EXPECT_TRUE(creature->effects.empty()) << "2 / 4 + random_below(0) is 0";
  const uint32_t next = genrand_int32();
  init_genrand(test_seed);
  EXPECT_EQ(next, genrand_int32()) << "nothing was drawn";
}

TEST_F(FireTest, TheCreatureInAFireGetsItsHeat) {
  BurningCreature* creature = creature_at(5, 5);
  BurningCreature* bystander = creature_at(6, 5);
  OGIEN* flames = fire(5, 5, 40, fire_kind | smoke);
  flames->affect_creature();
  // 40 / 4 + random_below(10) under the fixture's seed; always the fire bit.
  EXPECT_EQ(creature->effects, (Effects{{fire_kind, 15}}));
  EXPECT_TRUE(bystander->effects.empty());
}

// The flicker draws one coin per drawing; under the fixture's seed the
// coins fall so that these are the colours, in this order.
TEST_F(FireTest, AFireFlickersInTheShadesOfItsStrength) {
  struct Case {
    int32_t density;
    int colour;
  };
  const Case cases[] = {{4, 4}, {5, 4}, {10, 4}, {11, 14}, {20, 12}, {21, 14}, {400, 15}};
  OGIEN* flames = fire(9, 9, 1);
  level.map.cells[9][9].remembered_glyph = '$';
  flames->colour = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.density);
    flames->density = c.density;
    flames->draw();
    EXPECT_EQ(flames->colour, c.colour);
    EXPECT_EQ(shadow_char_at(9, 9), '&');
    EXPECT_EQ(shadow_color_at(9, 9), c.colour) << "drawn again in the new colour";
  }
  EXPECT_FALSE(level.map.blocks_los(9, 9)) << "a fire never hides the view";
  EXPECT_EQ(level.map.cells[9][9].remembered_glyph, '$');
}

}  // namespace
