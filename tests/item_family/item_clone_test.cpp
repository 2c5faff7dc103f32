// duplikuj: a clone of every class lies on the level at its source's cell,
// owned by the level, with the record and the class's own fields copied.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/item_family/item_fixture.h"

namespace {

using ItemCloneTest = ItemTest;

// Never looked at: a carrier is only a pointer the clone must clear.
alignas(16) char some_creature_storage[64];
MONSTER* const some_creature = reinterpret_cast<MONSTER*>(some_creature_storage);

// One row of the table below. The first clone test uses make, fill and check; the second uses only
// make, because what it looks at is the same for every class.
struct CloneCase {
  const char* class_name;
  // Must return a new heap object on each call: the tests push it onto level.all_items, and the
  // level is cleared after every row.
  std::function<ITEM*()> make;
  // Fills the class's own fields with values no constructor gives.
  std::function<void(ITEM&)> fill;
  // Checks the copy against the source.
  std::function<void(ITEM& source, ITEM& copy)> check;
};

// Built once on the first call and shared by both tests that loop over it. The rows hold functions
// and no items, so nothing a row changes in its item reaches a later test.
const std::vector<CloneCase>& clone_cases() {
  static const std::vector<CloneCase> cases = {
      {"AMUNICJA", [] { return new AMUNICJA; },
       [](ITEM& i) {
         auto& a = *as_amunicja(&i);
         a.count = 30;
         a.pwr = 4;
         a.acc = -2;
         a.ammo_type = 3;
       },
       [](ITEM& s, ITEM& c) {
         auto& a = *as_amunicja(&s);
         auto& b = *as_amunicja(&c);
         EXPECT_EQ(b.count, 30);
         EXPECT_EQ(b.pwr, 4);
         EXPECT_EQ(b.acc, -2);
         EXPECT_EQ(b.ammo_type, 3);
         // The filling step leaves loaded_in alone, so the copy is compared with the source's
         // pointer and not with a fixed value.
         EXPECT_EQ(b.loaded_in, a.loaded_in);
       }},
      {"PIGULKA", [] { return new PIGULKA; },
       [](ITEM& i) {
         as_pigulka(&i)->count = 4;
         as_pigulka(&i)->pwr = 10;
       },
       [](ITEM&, ITEM& c) {
         EXPECT_EQ(as_pigulka(&c)->count, 4);
         EXPECT_EQ(as_pigulka(&c)->pwr, 10);
       }},
      {"ARMOR", [] { return new ARMOR; }, [](ITEM& i) { as_armor(&i)->arm = 6; },
       [](ITEM&, ITEM& c) { EXPECT_EQ(as_armor(&c)->arm, 6); }},
      {"PANCERZ", [] { return new PANCERZ; },
       [](ITEM& i) {
         auto& a = *as_armor(&i);
         a.arm = 5;
         a.mod_str = 1;
         a.mod_dex = -1;
         a.mod_spd = -10;
         a.arm_energy = 2;
         a.str_energy = 3;
         a.dex_energy = 4;
         a.spd_energy = 5;
         a.properties_energy = 0x200;
         a.base_properties = 0x3;
       },
       [](ITEM&, ITEM& c) {
         auto& a = *as_armor(&c);
         EXPECT_EQ(a.arm, 5);
         EXPECT_EQ(a.mod_str, 1);
         EXPECT_EQ(a.mod_dex, -1);
         EXPECT_EQ(a.mod_spd, -10);
         EXPECT_EQ(a.arm_energy, 2);
         EXPECT_EQ(a.str_energy, 3);
         EXPECT_EQ(a.dex_energy, 4);
         EXPECT_EQ(a.spd_energy, 5);
         EXPECT_EQ(a.properties_energy, 0x200);
         EXPECT_EQ(a.base_properties, 0x3);
       }},
      {"NO_ARMOR", [] { return new NO_ARMOR; }, [](ITEM& i) { as_armor(&i)->arm = 1; },
       [](ITEM&, ITEM& c) { EXPECT_EQ(as_armor(&c)->arm, 1); }},
      {"BRON_RECZNA", [] { return new BRON_RECZNA; },
       [](ITEM& i) {
         // Only the class's own fields are set here. dmg, hit and def belong to the common record,
         // so fill_record sets them and expect_record_copied checks them.
         auto& w = *as_bron_reczna(&i);
         w.dmg_energy = 1;
         w.hit_energy = 2;
         w.def_energy = 3;
         w.properties_energy = 0x3;
         w.base_properties = 0x1;
       },
       [](ITEM&, ITEM& c) {
         auto& w = *as_bron_reczna(&c);
         EXPECT_EQ(w.dmg_energy, 1);
         EXPECT_EQ(w.hit_energy, 2);
         EXPECT_EQ(w.def_energy, 3);
         EXPECT_EQ(w.properties_energy, 0x3);
         EXPECT_EQ(w.base_properties, 0x1);
       }},
      {"BRON_STRZELAJACA", [] { return new BRON_STRZELAJACA; },
       [](ITEM& i) {
         auto& g = *as_bron_strzelajaca(&i);
         g.ammo_type = 2;
         g.pwr = 6;
         g.acc = 3;
         g.pwr_energy = 1;
         g.acc_energy = 2;
         g.magazine_capacity = 10;
         g.magazine_category = 7;
         g.fire_mode = fire_double;
         g.fire_modes = fire_single | fire_double;
         g.magazine.set_name("9mm Rounds");
         g.magazine.count = 8;
         g.magazine.pwr = 2;
         g.magazine.acc = 1;
         g.magazine.ammo_type = 2;
         g.magazine.properties = 0x22;
         // The magazine is a member of the gun and points back at the gun that holds it. A plain
         // field-by-field copy would leave the clone's magazine pointing at the source.
         g.magazine.loaded_in = &g;
       },
       [](ITEM& s, ITEM& c) {
         auto& g = *as_bron_strzelajaca(&c);
         EXPECT_EQ(g.ammo_type, 2);
         EXPECT_EQ(g.pwr, 6);
         EXPECT_EQ(g.acc, 3);
         EXPECT_EQ(g.pwr_energy, 1);
         EXPECT_EQ(g.acc_energy, 2);
         EXPECT_EQ(g.magazine_capacity, 10);
         EXPECT_EQ(g.magazine_category, 7);
         EXPECT_EQ(g.fire_mode, fire_double);
         EXPECT_EQ(g.fire_modes, fire_single | fire_double);
         EXPECT_EQ(g.magazine.name, "9mm Rounds");
         EXPECT_EQ(g.magazine.count, 8);
         EXPECT_EQ(g.magazine.pwr, 2);
         EXPECT_EQ(g.magazine.acc, 1);
         EXPECT_EQ(g.magazine.ammo_type, 2);
         EXPECT_EQ(g.magazine.properties, 0x22);
         EXPECT_EQ(g.magazine.loaded_in, &g) << "the copy's magazine belongs to the copy";
         // Cloning must not touch the source's own back pointer. Without this check, a clone that
         // redirected both magazines to itself would pass.
         EXPECT_EQ(as_bron_strzelajaca(&s)->magazine.loaded_in, as_bron_strzelajaca(&s));
         // The copied magazine is an item in its own right, so it needs its own number just as the
         // cloned gun does.
         EXPECT_NE(g.magazine.UniqueNumber, as_bron_strzelajaca(&s)->magazine.UniqueNumber);
         // The magazine lives inside the gun, so only the gun goes onto the level. The level's
         // lists should hold no pointer into the middle of another item.
         EXPECT_FALSE(g.magazine.on_level);
       }},
      {"GRANAT", [] { return new GRANAT; },
       [](ITEM& i) {
         auto& b = *as_granat(&i);
         b.timer = 4;
         b.exploded = true;
         b.activated = true;
         b.pwr = 3;
         b.rng = 5;
         b.dly = 9;
       },
       [](ITEM&, ITEM& c) {
         auto& b = *as_granat(&c);
         EXPECT_EQ(b.timer, 4);
         EXPECT_TRUE(b.exploded);
         EXPECT_TRUE(b.activated);
         EXPECT_EQ(b.pwr, 3);
         EXPECT_EQ(b.rng, 5);
         EXPECT_EQ(b.dly, 9);
       }},
      {"CIALO", [] { return new CIALO; },
       [](ITEM& i) {
         as_cialo(&i)->creature_name = "Rat";
         as_cialo(&i)->age = 1500;
       },
       [](ITEM&, ITEM& c) {
         EXPECT_EQ(as_cialo(&c)->creature_name, "Rat");
         EXPECT_EQ(as_cialo(&c)->age, 1500);
       }},
      {"BATERIA", [] { return new BATERIA; },
       [](ITEM& i) {
         auto& b = *as_bateria(&i);
         b.capacity = 10;
         // 77 lies outside the 5 to 9 that a clone may draw, so a charge copied from the source
         // would fail the bounds checked below.
         b.charge = 77;
         b.recharge_rate = -4;
       },
       [](ITEM&, ITEM& c) {
         auto& b = *as_bateria(&c);
         EXPECT_EQ(b.capacity, 10);
         EXPECT_EQ(b.recharge_rate, -4);
         // Drawn anew: random_below(5) + 5.
         EXPECT_GE(b.charge, 5);
         EXPECT_LE(b.charge, 9);
       }},
      {"PROGRAMATOR", [] { return new PROGRAMATOR; }, [](ITEM&) {}, [](ITEM&, ITEM&) {}},
      {"ZESTAW_NAPRAWCZY", [] { return new ZESTAW_NAPRAWCZY; },
       [](ITEM& i) {
         as_zestaw_naprawczy(&i)->regeneration_time = 30;
         as_zestaw_naprawczy(&i)->regeneration = 12;
       },
       [](ITEM&, ITEM& c) {
         EXPECT_EQ(as_zestaw_naprawczy(&c)->regeneration_time, 30);
         EXPECT_EQ(as_zestaw_naprawczy(&c)->regeneration, 12);
       }},
      {"SMIEC", [] { return new SMIEC; }, [](ITEM&) {}, [](ITEM&, ITEM&) {}},
      {"POWLOKA_ROBOTA", [] { return new POWLOKA_ROBOTA; },
       [](ITEM& i) {
         auto& s = *as_powloka_robota(&i);
         s.move_slots = 2;
         s.action_slots = 3;
         s.arm = 4;
         s.robot_name = "Bolt";
       },
       [](ITEM&, ITEM& c) {
         auto& s = *as_powloka_robota(&c);
         EXPECT_EQ(s.move_slots, 2);
         EXPECT_EQ(s.action_slots, 3);
         EXPECT_EQ(s.arm, 4);
         EXPECT_EQ(s.robot_name, "Bolt");
         // No parts were installed in the source, and the copy likewise has both lists empty and
         // no cpu.
         EXPECT_TRUE(s.move_items.empty());
         EXPECT_TRUE(s.action_items.empty());
         EXPECT_EQ(s.cpu, nullptr);
       }},
      {"PROCESOR", [] { return new PROCESOR; },
       [](ITEM& i) {
         auto& p = *as_procesor(&i);
         p.program = "MOVE;FIRE";
         p.frequency = 5;
         p.quality = 40;
         p.group = 1;
         // The source refers to itself, which lets the check tell a copied pointer from one
         // redirected to the clone.
         p.reserved_ref = &p;
       },
       [](ITEM& s, ITEM& c) {
         auto& p = *as_procesor(&c);
         EXPECT_EQ(p.program, "MOVE;FIRE");
         EXPECT_EQ(p.frequency, 5);
         EXPECT_EQ(p.quality, 40);
         EXPECT_EQ(p.group, 1);
         // Unlike a magazine's loaded_in, this pointer is copied as it stands: the clone's
         // reference still names the source and not the clone.
         EXPECT_EQ(p.reserved_ref, &s);
       }},
      {"NOGA_ROBOTA", [] { return new NOGA_ROBOTA; },
       [](ITEM& i) { as_noga_robota(&i)->move_power = 25; },
       [](ITEM&, ITEM& c) { EXPECT_EQ(as_noga_robota(&c)->move_power, 25); }},
      {"PRZEDMIOT_STERUJACY", [] { return new PRZEDMIOT_STERUJACY; },
       [](ITEM& i) { static_cast<PRZEDMIOT_STERUJACY&>(i).control_value = 13; },
       [](ITEM&, ITEM& c) {
         // The cast on the next line does no checking of its own, so the class has to be settled
         // first. ASSERT leaves only this lambda; the test that called it goes on with its own
         // steps.
         ASSERT_EQ(c.item_class(), ITEM_CLASS::PRZEDMIOT_STERUJACY);
         EXPECT_EQ(static_cast<PRZEDMIOT_STERUJACY&>(c).control_value, 13);
         // Neither fill_record nor this row sets the flag, so a mechanism is expected to be
         // invisible without any help from the test.
         EXPECT_TRUE(c.invisible);
       }},
  };
  return cases;
}

// The record fields every clone copies, set to values no constructor gives.
void fill_record(ITEM& item) {
  item.set_name("Thing");
  item.colour = 9;
  item.category = 3;
  item.purpose = purpose::MACHINE_CARD;
  item.dmg = 2;
  item.hit = 3;
  item.def = 4;
  item.power_state = 0;
  item.properties = 0x30;
  item.hit_points = 5;
  item.max_hit_points = 6;
  item.required_strength = 7;
  item.base_weight = 80;
  item.price = 90;
  item.skill_to_use = 2;
  item.inventory_letter = 'q';
}

// Fields that fill_record sets are compared with the same fixed values, so the two functions must
// change together. glyph, invisible and action_letters are not set there, so they are compared
// with the source.
void expect_record_copied(const ITEM& source, const ITEM& copy) {
  EXPECT_EQ(copy.name, "Thing");
  // The colour survives only while "Thing" is not listed as an unidentified name; a listed name
  // would give the clone another colour, as a later test shows.
  EXPECT_EQ(copy.colour, 9);
  EXPECT_EQ(copy.glyph, source.glyph);
  EXPECT_EQ(copy.invisible, source.invisible);
  EXPECT_FALSE(copy.destroyed);
  EXPECT_EQ(copy.category, 3);
  EXPECT_EQ(copy.purpose, purpose::MACHINE_CARD);
  EXPECT_EQ(copy.dmg, 2);
  EXPECT_EQ(copy.hit, 3);
  EXPECT_EQ(copy.def, 4);
  EXPECT_EQ(copy.power_state, 0);
  EXPECT_EQ(copy.properties, 0x30);
  EXPECT_EQ(copy.hit_points, 5);
  EXPECT_EQ(copy.max_hit_points, 6);
  EXPECT_EQ(copy.required_strength, 7);
  EXPECT_EQ(copy.base_weight, 80);
  EXPECT_EQ(copy.price, 90);
  EXPECT_EQ(copy.skill_to_use, 2);
  EXPECT_EQ(copy.action_letters, source.action_letters);
  EXPECT_EQ(copy.inventory_letter, 'q');
}

TEST_F(ItemCloneTest, EveryClassClonesOntoTheLevelAtItsSourcesCell) {
  for (const CloneCase& c : clone_cases()) {
    SCOPED_TRACE(c.class_name);
    ITEM* source = c.make();
    source->set_position(5, 7);
    // The two lists do different work: all_items holds every item, while add_item puts this one on
    // the map and into its cell's count. A carried item would be on the first list only.
    level.all_items.push_back(source);
    level.add_item(source);
    fill_record(*source);
    // A row's own values come after the common record and must not change it, because
    // expect_record_copied expects fill_record's values for every class.
    c.fill(*source);

    ITEM* copy = source->duplikuj();
    // These two stop the test at once, since everything after them reads through copy and would
    // mean nothing if copy were the source itself.
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, source);
    EXPECT_EQ(copy->class_name, c.class_name);
    EXPECT_EQ(copy->item_class(), source->item_class());
    EXPECT_NE(copy->UniqueNumber, source->UniqueNumber);
    EXPECT_EQ(copy->x, 5);
    EXPECT_EQ(copy->y, 7);
    EXPECT_TRUE(copy->on_level);
    // A clone is appended, so right after the call it is the last entry of both lists.
    EXPECT_EQ(level.items.back(), copy);
    EXPECT_EQ(level.all_items.back(), copy);
    // The source and its clone share the cell, which makes two.
    EXPECT_EQ(item_count(5, 7), 2);
    expect_record_copied(*source, *copy);
    c.check(*source, *copy);
    // Every row uses the same cell. Without this the second row would count four items at (5, 7),
    // the two from the first row and its own two, and not the expected two.
    level.clear_level();
  }
}

TEST_F(ItemCloneTest, CloneOfACarriedOrInstalledItemBelongsToNobody) {
  // Serves only as an address for installed_in. It is declared outside the loop so that it
  // outlives every source that points at it.
  POWLOKA_ROBOTA shell;
  for (const CloneCase& c : clone_cases()) {
    SCOPED_TRACE(c.class_name);
    ITEM* source = c.make();
    // The source goes on all_items but is not added to the map, as for an item in somebody's
    // hands. That is why the count below is 1 and not 2.
    level.all_items.push_back(source);
    source->set_position(2, 2);  // where it was picked up
    // Both links are set on one source so that a single clone shows both being cleared.
    source->wlasciciel = some_creature;
    source->installed_in = &shell;

    ITEM* copy = source->duplikuj();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->wlasciciel, nullptr);
    EXPECT_EQ(copy->installed_in, nullptr);
    // Only the clone loses its carrier; the source must stay in the hands that hold it.
    EXPECT_EQ(source->wlasciciel, some_creature);
    EXPECT_TRUE(copy->on_level);
    EXPECT_EQ(item_count(2, 2), 1) << "only the copy lies there";
    level.clear_level();
  }
}

TEST_F(ItemCloneTest, CloneOfAPrototypeOffTheMapIsCountedNowhere) {
  GRANAT prototype;  // a definition prototype: on no list, at (-1, -1)
  prototype.set_name("Small Bomb");
  ITEM* copy = prototype.duplikuj();
  // The clone takes over the prototype's place off the map. It is still on the level's lists, so
  // the caller has to give it a cell afterwards.
  EXPECT_EQ(copy->x, -1);
  EXPECT_TRUE(copy->on_level);
  EXPECT_EQ(level.items.size(), 1u);
  EXPECT_EQ(level.all_items.size(), 1u);
  // The clone is already marked as on the level, so moving it to a real cell is enough to have it
  // counted there; no add_item call is needed.
  EXPECT_TRUE(copy->set_position(3, 4));
  EXPECT_EQ(item_count(3, 4), 1);
}

TEST_F(ItemCloneTest, UnidentifiedNameGivesTheCloneItsAppearanceColour) {
  // The table maps a name not yet identified to the colour its appearance has. A clone of such an
  // item takes 13 from here and not 2 from its source.
  unidentified()["Pill of Strength"] = 13;
  PIGULKA pill;
  pill.set_name("Pill of Strength");
  pill.colour = 2;
  ITEM* copy = pill.duplikuj();
  EXPECT_EQ(copy->colour, 13);
  EXPECT_EQ(pill.colour, 2);
  // Exactly one look-up is made, by the item's full name.
  EXPECT_EQ(colour_lookups(), std::vector<std::string>{"Pill of Strength"});
}

TEST_F(ItemCloneTest, IdentifiedNameKeepsTheSourcesColour) {
  // Another name is listed here, so the look-up for "Pill of Speed" finds nothing and the clone
  // keeps the source's 2.
  unidentified()["Pill of Strength"] = 13;
  PIGULKA pill;
  pill.set_name("Pill of Speed");
  pill.colour = 2;
  EXPECT_EQ(pill.duplikuj()->colour, 2);
}

TEST_F(ItemCloneTest, MechanismKeepsItsColourWithoutALookUp) {
  // The name is listed on purpose: if this class did look its colour up, the clone would come out
  // 13 and not 4.
  unidentified()["Door Opener"] = 13;
  PRZEDMIOT_STERUJACY opener;
  opener.set_name("Door Opener");
  opener.colour = 4;
  EXPECT_EQ(opener.duplikuj()->colour, 4);
  EXPECT_TRUE(colour_lookups().empty());
}

TEST_F(ItemCloneTest, ShootingWeaponsMagazineIsCopiedWithTheWeapon) {
  // Loading is not built yet: fill the magazine the way a load does.
  AMUNICJA rounds;
  rounds.set_name("Shells");
  rounds.count = 6;
  rounds.properties = property::NORMAL | property::ARMOR_PERCING;
  BRON_STRZELAJACA gun;
  // The qualified call assigns only the common ITEM part, such as the name and the properties. The
  // count is the class's own field and has to be set separately on the next line.
  gun.magazine.ITEM::operator=(rounds);
  gun.magazine.count = 6;
  gun.magazine.loaded_in = &gun;
  auto* copy = as_bron_strzelajaca(gun.duplikuj());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->magazine.name, "Shells");
  EXPECT_EQ(copy->magazine.count, 6);
  // The two flags joined above make 0x3.
  EXPECT_EQ(copy->magazine.properties, 0x3);
  EXPECT_EQ(copy->magazine.loaded_in, copy);
  EXPECT_EQ(copy->magazine.class_name, "AMUNICJA");
  EXPECT_TRUE(is_loaded(copy));
}

}  // namespace
