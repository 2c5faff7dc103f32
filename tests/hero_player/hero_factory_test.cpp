// The hero factory over prototypes made in code, and the item factories
// that draw from a category or make a default item of a class.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/globals.h"
#include "creature_family/monster.h"
#include "data_defs/definitions.h"
#include "data_defs/random_items.h"
#include "hero_player/hero.h"
#include "hero_player/hero_factory.h"
#include "hero_player/services.h"
#include "item_family/items.h"
#include "tests/support/world_fixture.h"
#include "world/level.h"

namespace {

// Builds heroes and items through the factories and checks the finished objects, the lists of the
// level and the fatal reports. A test first fills the global definitions through the helpers here,
// then calls create_player or an item factory with a name or a category, and reads the result back
// from the returned pointer and from level. The fixed turn and player name set before a test come
// back in the hero's due time and name. Prototypes must be in place before the factory call that
// uses them.
class HeroFactoryTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    register_game_services();
    // The hero's first action is expected one turn after this, at 101.
    level.turn = 100;
    // The name is a global that outlives the test, so the old one is kept here and put back in
    // TearDown.
    saved_name = player_name;
    player_name = "Tester";
  }
  void TearDown() override {
    player_name = saved_name;
    WorldTest::TearDown();
  }

  // A prototype of the registry, held by the given table.
  template <typename T, typename Table>
  static T* prototype(Table& table, const std::string& name) {
    auto* made = new T;
    made->set_name(name);
    table.push_back(made);
    return made;
  }
  template <typename T>
  T* item_prototype(const std::string& name) {
    return prototype<T>(definitions.item_definitions, name);
  }
  template <typename T>
  T* creature_prototype(const std::string& name) {
    return prototype<T>(definitions.monster_definitions, name);
  }
  // A prototype's own item: carried, and on no list of the level.
  template <typename T>
  T* carried_by(INTELIGENTNY& owner, const std::string& name) {
    auto* item = new T;
    item->set_name(name);
    // Inventory entry, count and owner pointer are set together, because the factory's copy is
    // checked for the same three: 3 entries, carried_count 3 and each item owned by the hero.
    owner.inventory.push_back(item);
    ++owner.carried_count;
    item->wlasciciel = &owner;
    return item;
  }

  std::string saved_name;
};

TEST_F(HeroFactoryTest, AnUnknownDefinitionEndsAtOnce) {
  const FatalReport report = expect_fatal([] { create_player(level, -1, -1, "Player Nobody"); });
  EXPECT_EQ(report.code, 128);
  EXPECT_EQ(report.message, "BLAD: Proba stworzenia nieistniejacego potwora Player Nobody jako gracza.\n");
  EXPECT_FALSE(report.waited);
}

TEST_F(HeroFactoryTest, OnlyAPlainIntelligentCreatureMakesAHero) {
  creature_prototype<MADDOCTOR>("Doctor");
  creature_prototype<ZWIERZAK>("Rat");
  // Both names are registered, so the refusal comes from the class of the prototype, with code
  // 129, and not from a failed lookup, which ends with 128.
  for (const char* name : {"Doctor", "Rat"}) {
    const FatalReport report = expect_fatal([name] { create_player(level, -1, -1, name); });
    EXPECT_EQ(report.code, 129);
    EXPECT_EQ(report.message,
              std::string("BLAD: Gracz moze bazowac tylko na INTELIGENTNYM a nie na ") + name + ".\n");
    EXPECT_FALSE(report.waited);
  }
  EXPECT_TRUE(level.creatures.empty());
}

TEST_F(HeroFactoryTest, TheHeroIsACopyWithHisOwnItems) {
  auto* body = creature_prototype<INTELIGENTNY>("Player Combat");
  body->glyph = '@';
  body->colour = 14;
  // Group and energy are values the hero must not inherit: he ends up in group BOHATER with energy
  // 0 of 0, while glyph, colour and ai_restrictions come across unchanged.
  body->group = creature_group::WROG;
  body->hit_points.value = body->hit_points.maximum = 3;
  body->strength.value = body->strength.maximum = 12;
  body->speed.value = body->speed.maximum = 30;
  body->energy.value = body->energy.maximum = 50;
  body->natural_weapon.set_name("Bare Hands");
  body->natural_weapon.dmg = 5;
  body->ai_restrictions = 0x40;
  auto* gun = carried_by<BRON_RECZNA>(*body, "Pistol");
  auto* spare = carried_by<BRON_RECZNA>(*body, "Knife");
  auto* vest = carried_by<PANCERZ>(*body, "Vest");
  vest->mod_spd = -10;
  // These pointers lead into the prototype's inventory; the hero's must lead to his own copies, or
  // both would share one gun.
  body->weapon = gun;
  body->ready_weapon = spare;
  ASSERT_TRUE(body->put_on_armor(vest));

  BOHATER* hero = create_player(level, 5, 6, "Player Combat");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(level.creatures.back(), hero);
  EXPECT_EQ(hero->class_name, "BOHATER");
  EXPECT_EQ(hero->UniqueNumber, hero_unique_number);
  EXPECT_EQ(hero->name, "Tester");
  EXPECT_EQ(hero->glyph, '@');
  EXPECT_EQ(hero->colour, 14);
  EXPECT_EQ(hero->group, creature_group::BOHATER);
  EXPECT_EQ(hero->target, nullptr);
  EXPECT_EQ(hero->ai_restrictions, 0x40);
  EXPECT_EQ(hero->hit_points.value, 3);
  EXPECT_EQ(hero->energy.value, 0);
  EXPECT_EQ(hero->energy.maximum, 0);
  EXPECT_EQ(hero->natural_weapon.dmg, 5);
  // The natural weapon and armour are members of the creature, so after the copy their owner
  // pointers have to be turned from the prototype to the hero; the attributes below need the same.
  EXPECT_EQ(hero->natural_weapon.wlasciciel, hero);
  EXPECT_EQ(hero->natural_armor.wlasciciel, hero);
  for (ATRYBUT* attribute : {&hero->hit_points, &hero->speed, &hero->strength}) {
    EXPECT_EQ(attribute->owner, hero);
  }
  // The base speed, not the one the armour modified; his own vest is worn.
  EXPECT_EQ(hero->speed.value, 30);
  ASSERT_EQ(hero->inventory.size(), 3u);
  EXPECT_EQ(hero->carried_count, 3);
  for (ITEM* item : hero->inventory) {
    EXPECT_EQ(item->wlasciciel, hero);
    EXPECT_EQ(std::count(body->inventory.begin(), body->inventory.end(), item), 0);
  }
  EXPECT_EQ(hero->weapon->name, "Pistol");
  EXPECT_EQ(hero->ready_weapon->name, "Knife");
  ASSERT_TRUE(hero->wears_armor());
  EXPECT_EQ(hero->armor->name, "Vest");
  EXPECT_NE(hero->armor, vest);
  // 30 from the base less 10 from his vest gives 20, so the modifier counts once.
  EXPECT_EQ(effective_value(hero->speed), 20);
  // The definition wears its own vest again.
  EXPECT_EQ(body->armor, vest);
  EXPECT_EQ(body->inventory.size(), 3u);
  // On his cell, due one turn later.
  EXPECT_EQ(hero->x, 5);
  EXPECT_EQ(hero->y, 6);
  EXPECT_TRUE(level.map.cells[5][6].has_monster);
  EXPECT_EQ(hero->next_action_time, 101);

}

TEST_F(HeroFactoryTest, AHeroMadeNowhereTouchesNoCell) {
  creature_prototype<INTELIGENTNY>("Player Combat");
  BOHATER* hero = create_player(level, -1, -1, "Player Combat");
  EXPECT_EQ(hero->x, -1);
  EXPECT_EQ(hero->y, -1);
  // With nothing to wield or wear, the pointers rest on the hero's own members rather than on
  // null.
  EXPECT_EQ(hero->weapon, &hero->natural_weapon);
  EXPECT_EQ(hero->armor, &hero->natural_armor);
  EXPECT_TRUE(hero->inventory.empty());
}

TEST_F(HeroFactoryTest, StartingCategoriesGiveOneItemEachAndNothingWhenEmpty) {
  creature_prototype<INTELIGENTNY>("Player Combat");
  item_prototype<SMIEC>("Can");
  definitions.category_members[1] = {"Can"};
  definitions.category_members[2] = {};
  // Category 1 is listed twice and gives a Can each time, 2 is empty and 3 has no entry at all, so
  // four categories make two items.
  definitions.starting_item_categories["Player Combat"] = {1, 2, 3, 1};
  BOHATER* hero = create_player(level, -1, -1, "Player Combat");
  ASSERT_EQ(hero->inventory.size(), 2u);
  for (ITEM* item : hero->inventory) EXPECT_EQ(item->name, "Can");
  EXPECT_EQ(level.all_items.size(), 2u);
  EXPECT_TRUE(level.items.empty());
}

TEST_F(HeroFactoryTest, ARandomItemComesFromItsCategoryOrNotAtAll) {
  auto* ammo = item_prototype<AMUNICJA>("Rounds");
  ammo->ammo_type = 0;
  item_prototype<SMIEC>("Can");
  definitions.category_members[1] = {"Rounds", "Can"};
  definitions.category_members[2] = {};
  // An empty category and an unknown one both yield null and leave nothing behind in all_items.
  EXPECT_EQ(create_random_item(level, 2, 5, 5, 0, 0), nullptr);
  EXPECT_EQ(create_random_item(level, 9, 5, 5, 0, 0), nullptr);
  EXPECT_TRUE(level.all_items.empty());
  for (int i = 0; i < 20; ++i) {
    ITEM* item = create_random_item(level, 1, 5, 5, 4, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->x, 5);
    // The draw may give either kind, so the count is checked only when it is ammunition; a Can
    // passes on its place alone.
    if (AMUNICJA* stack = as_amunicja(item)) {
      EXPECT_EQ(stack->count, 5);
    }
  }
  EXPECT_EQ(level.map.cells[5][5].liczba_przedmiotow, 20);
  // The creature family draws starting items off the map.
  ITEM* off_map = creature_services.create_random_item(1);
  ASSERT_NE(off_map, nullptr);
  EXPECT_EQ(off_map->x, -1);
  EXPECT_EQ(creature_services.create_random_item(2), nullptr);
}

TEST_F(HeroFactoryTest, AnEmptyItemOfAListedClassLiesNowhere) {
  ITEM* vest = create_empty_item("PANCERZ");
  ASSERT_NE(vest, nullptr);
  EXPECT_EQ(vest->class_name, "PANCERZ");
  EXPECT_EQ(vest->x, -1);
  EXPECT_EQ(level.items.back(), vest);
  EXPECT_EQ(level.all_items.back(), vest);
  // The last name differs from the accepted one in case alone, so names are matched exactly.
  for (const char* name : {"BATERIA", "NO_ARMOR", "pancerz"}) {
    const FatalReport report = expect_fatal([name] { create_empty_item(name); });
    EXPECT_EQ(report.code, 123);
    EXPECT_EQ(report.message,
              std::string("BLAD: Nieznana klasa przedmiotu do duplikacji: ") + name + ".\n");
    EXPECT_FALSE(report.waited);
  }
}

}  // namespace
