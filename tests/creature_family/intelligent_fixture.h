// Intelligent creatures on small maps: a soldier with ordinary attributes,
// the items it carries or finds lying about, and one decision carried out
// as the turn loop does it.
#pragma once

#include <string>

#include "tests/creature_family/creature_fixture.h"

namespace st = intelligent_state;

class IntelligentTest : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    ignore_hero_rules();
    script.clear();
    asked.clear();
  }

  INTELIGENTNY* soldier_at(POINT at) {
    auto* soldier = place<INTELIGENTNY>(at.x, at.y);
    soldier->set_name("Soldier");
    soldier->speed.value = soldier->speed.maximum = 10;
    soldier->strength.value = soldier->strength.maximum = 20;
    soldier->hit_points.value = soldier->hit_points.maximum = 20;
    soldier->sight.value = soldier->sight.maximum = 12;
    return soldier;
  }

  // A pistol with a magazine of `loaded` of `capacity` rounds, wielded.
  BRON_STRZELAJACA* arm_with_gun(INTELIGENTNY& soldier, int32_t loaded, int32_t capacity = 12) {
    auto* gun = own_item<BRON_STRZELAJACA>(900);
    gun->set_name("Pistol");
    gun->ammo_type = 1;
    gun->pwr = 3;
    gun->acc = 50;
    gun->magazine_capacity = capacity;
    gun->magazine.set_name("Rounds");
    gun->magazine.properties = property::NORMAL;
    gun->magazine.ammo_type = 1;
    gun->magazine.pwr = 9;
    gun->magazine.count = loaded;
    gun->skill_to_use = skill_index::SMALL_GUNS;
    EXPECT_TRUE(soldier.pick_up_item(gun, false));
    soldier.weapon = gun;
    return gun;
  }

  AMUNICJA* give_rounds(INTELIGENTNY& soldier, int32_t count, int32_t type = 1) {
    auto* rounds = own_item<AMUNICJA>(10);
    rounds->set_name(type == 1 ? "Rounds" : "Shells");
    rounds->ammo_type = type;
    rounds->pwr = 9;
    rounds->properties = property::NORMAL;
    rounds->count = count;
    EXPECT_TRUE(soldier.pick_up_item(rounds, false));
    return rounds;
  }

  PIGULKA* give_pill(INTELIGENTNY& soldier, int32_t purpose_code, const std::string& name) {
    auto* pill = own_item<PIGULKA>(10);
    pill->set_name(name);
    pill->purpose = purpose_code;
    pill->pwr = 10;
    EXPECT_TRUE(soldier.pick_up_item(pill, false));
    return pill;
  }

  GRANAT* give_grenade(INTELIGENTNY& soldier, bool armed) {
    auto* grenade = own_item<GRANAT>(500);
    grenade->set_name("Frag");
    grenade->properties = property::EXPLOSIVE;
    grenade->dly = 5;
    grenade->rng = 3;
    grenade->pwr = 4;
    EXPECT_TRUE(soldier.pick_up_item(grenade, false));
    if (armed) { EXPECT_TRUE(grenade->Aktywuj()); }
    return grenade;
  }

  // An item lying on the level at (x, y).
  template <typename T>
  T* lay(POINT at, int32_t weight = 10) {
    T* item = own_item<T>(weight);
    item->set_position(at.x, at.y);
    level.add_item(item);
    return item;
  }

  GRANAT* lay_armed_bomb(POINT at, int32_t properties) {
    auto* bomb = lay<GRANAT>(at);
    bomb->properties = properties;
    bomb->dly = 20;
    EXPECT_TRUE(bomb->Aktywuj());
    return bomb;
  }

  // Decides and carries the action out, as the turn loop does.
  static int32_t act(INTELIGENTNY& creature) {
    const int32_t code = creature.pobierz_akcje();
    creature.wykonaj_akcje(code);
    return code;
  }
};
