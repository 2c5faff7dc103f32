/*
 * Builds game objects with known field values, saves them to an in-memory stream and compares the
 * bytes with records written out by hand, then loads the streams back. Expected bytes come in two
 * pieces, a common item record and the class's own tail, and a mismatch in either shows as a byte
 * difference. Loading goes through the class factory for a given family, or into a fresh object
 * where a case names no family. References between objects are resolved through the global table
 * of loaded objects, so tests reset it between loads and enter by hand the targets that a stream
 * doesn't contain. Further tests spoil one value or cut the stream short and expect a particular
 * exit code and message.
 */
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/exit_codes.h"
#include "creature_family/monster.h"
#include "item_family/gas.h"
#include "item_family/items.h"
#include "tests/persistence/persistence_fixture.h"
#include "world/level.h"

namespace {

// Tests work with raw pointers because ownership sits elsewhere: in the level's lists or in
// others. Whatever a test creates has to reach one of these, and it then lives until TearDown,
// after the last expectation that reads it.
class ItemRecordsTest : public PersistenceTest {
 protected:
  // No map record comes with these objects, so no cell counts them: they
  // leave their cells before the level deletes them.
  void TearDown() override {
    for (TOSAVE* object : level.all_items) {
      // The cast is unchecked, so all_items may hold nothing but ITEM objects; keep tests the type
      // before it adds one.
      auto* item = static_cast<ITEM*>(object);
      item->on_level = false;
      // The magazine is a member of the gun, not an entry of all_items, so this loop would not
      // reach its flag otherwise. fill_item sets that flag to true on magazines as well.
      if (BRON_STRZELAJACA* gun = as_bron_strzelajaca(item)) gun->magazine.on_level = false;
    }
    for (TOSAVE* object : level.gases) {
      auto* cloud = static_cast<GAZ*>(object);
      // Clouds are taken off the map by position, since -1 lies outside it, where items are taken
      // off by their on_level flag.
      cloud->x = cloud->y = -1;
    }
    // These objects go while the fixture is still set up; the base TearDown runs last.
    others.clear();
    PersistenceTest::TearDown();
  }

  // Hands the object to the list that owns its kind.
  TOSAVE* keep(TOSAVE* object) {
    // The lists are typed by the common base, so the dynamic type decides. Passing an object that
    // filled_item has already stored would list it twice, and the level would then own it twice.
    if (dynamic_cast<ITEM*>(object)) {
      level.all_items.push_back(object);
    } else if (dynamic_cast<GAZ*>(object)) {
      level.gases.push_back(object);
    } else {
      others.emplace_back(object);
    }
    return object;
  }

  // Holds what is neither an item nor a cloud, such as a plain ZNACZEK, which no level list would
  // delete.
  std::vector<std::unique_ptr<TOSAVE>> others;
};

// Every field of the map glyph and of the common item record set to a value
// of its own, none of them a constructor's.
void fill_marker(ZNACZEK& marker) {
  marker.x = 12;
  marker.y = 7;
  marker.name = "Probe";
  marker.colour = 13;
  marker.glyph = '%';
}

// The values also lie inside the limits the loader checks: x 12 is below 40, y 7 below 24, skill
// 10 below 12, and 'k' fits a byte. A filled object therefore loads as it is, and a test that
// spoils one field knows which one caused the refusal. Keep both properties when changing a number
// here, and change item_record with it.
void fill_item(ITEM& item) {
  fill_marker(item);
  item.category = 21;
  item.dmg = 3;
  item.hit = -4;
  item.def = 5;
  item.on_level = true;
  item.power_state = power_on;
  item.properties = 0x24;
  item.hit_points = 8;
  item.max_hit_points = 9;
  item.required_strength = 6;
  item.base_weight = 250;
  item.price = 75;
  item.skill_to_use = 10;
  item.action_letters = "dtg";
  item.inventory_letter = 'k';
  item.destroyed = true;
  item.purpose = 1000;
}

// The common item record of an object filled by fill_item, written from the
// record's table: note on_level after def, destroyed and purpose last.
BYTES item_record(const std::string& class_name, uint32_t number, uint32_t carrier = 0,
                  uint32_t shell = 0) {
  // The chained calls end in a reference to the temporary builder, so std::move lets the result
  // take over its buffer instead of copying it. A carrier or shell left at 0 stands for a null
  // reference; otherwise the object's UniqueNumber is written.
  return std::move(BYTES()
                       .header(class_name, number)
                       .i32(12)      // x
                       .i32(7)       // y
                       .str("Probe")
                       .byte(13)     // colour
                       .byte('%')    // glyph
                       .i32(21)      // category
                       .i32(static_cast<int32_t>(carrier))
                       .i32(static_cast<int32_t>(shell))
                       .i32(3)       // dmg
                       .i32(-4)      // hit
                       .i32(5)       // def
                       .byte(1)      // on_level
                       .i32(1)       // power_state
                       .i32(0x24)    // properties
                       .i32(8)       // hit_points
                       .i32(9)       // max_hit_points
                       .i32(6)       // required_strength
                       .i32(250)     // base_weight
                       .i32(75)      // price
                       .i32(10)      // skill_to_use
                       .str("dtg")
                       .i32('k')     // inventory_letter
                       .byte(1)      // destroyed
                       .i32(1000));  // purpose
}

// The level owns the new object from here on, so callers must not delete it or pass it to keep.
// The common fields are set first, which lets a caller override one of them or add the class's own
// fields afterwards.
template <typename T>
T* filled_item() {
  auto* item = new T;
  fill_item(*item);
  level.all_items.push_back(item);
  return item;
}

TEST_F(ItemRecordsTest, TheCommonItemRecordKeepsItsOrderAndReferences) {
  auto* carrier = new ZWIERZAK;
  // The creature goes to the level's creature list, which keeps it alive for both loads below.
  level.creatures.push_back(carrier);
  auto* shell = filled_item<POWLOKA_ROBOTA>();
  auto* junk = filled_item<SMIEC>();
  junk->wlasciciel = carrier;
  junk->installed_in = shell;
  SAVE_STREAM stream = save_to_stream(*junk);
  // The two references have different numbers, so writing the shell before the carrier would
  // change the bytes.
  EXPECT_EQ(stream.bytes, item_record("SMIEC", junk->UniqueNumber, carrier->UniqueNumber,
                                      shell->UniqueNumber).bytes);

  // The references come back as the objects loaded under their numbers.
  loaded_objects[carrier->UniqueNumber] = carrier;
  // Neither the carrier nor the shell is in the stream, so the loader can find them only through
  // entries made by hand.
  loaded_objects[shell->UniqueNumber] = shell;
  // The copy is a second object with its own address; only the objects it points to are shared
  // with the original.
  auto* copy = static_cast<SMIEC*>(load_through_factory(stream, OBJECT_FAMILY::ITEM));
  EXPECT_EQ(copy->wlasciciel, carrier);
  EXPECT_EQ(copy->installed_in, shell);

  // A carrier's number naming a gas cloud names no creature.
  reset_load_tables();
  auto* cloud = static_cast<GAZ*>(keep(new GAZ));
  loaded_objects[carrier->UniqueNumber] = cloud;
  // The shell is entered correctly again, so the carrier is the only reference that can fail, and
  // the message has to name the carrier's number.
  loaded_objects[shell->UniqueNumber] = shell;
  const FatalReport report = expect_fatal([&] { load_through_factory(stream, OBJECT_FAMILY::ITEM); });
  EXPECT_EQ(report.code, exit_code::unresolved_reference);
  EXPECT_EQ(report.message,
            "BLAD UPDATE POINT: Nie znaleziono adresu dla " + std::to_string(carrier->UniqueNumber) + "\n");
}

// One class whose own fields are checked against bytes written by hand. The object and its tail
// are made together because the tail may need a number that exists only after construction, as
// with the gun that its magazine refers to.
struct TailCase {
  const char* name;
  // Makes the filled object and the bytes expected after its item record.
  std::function<ITEM*(BYTES& tail)> make;
};

// Compares against a fixed layout, which a round trip can't do: if writer and reader swapped the
// same two fields, saving again would still give equal bytes.
TEST_F(ItemRecordsTest, OwnElementsFollowTheItemRecordInTableOrder) {
  const std::vector<TailCase> cases = {
      {"armed bomb: activated before exploded",
       [](BYTES& tail) {
         auto* bomb = filled_item<GRANAT>();
         bomb->timer = 4;
         bomb->activated = true;
         bomb->exploded = false;
         bomb->pwr = 8;
         bomb->rng = 5;
         bomb->dly = 6;
         // The two flags hold different values, 1 and 0, so writing them in the other order shows.
         tail.i32(4).byte(1).byte(0).i32(8).i32(5).i32(6);
         return bomb;
       }},
      {"processor: program after group, then the spare reference",
       [](BYTES& tail) {
         auto* cpu = filled_item<PROCESOR>();
         cpu->frequency = 33;
         cpu->quality = 8;
         cpu->group = 1;
         cpu->program = "abc";
         // The closing 0 is the spare reference, which is written even though it points to
         // nothing.
         tail.i32(33).i32(8).i32(1).str("abc").i32(0);
         return cpu;
       }},
      {"repair kit: 3 of 10 turns regenerated",
       [](BYTES& tail) {
         auto* kit = filled_item<ZESTAW_NAPRAWCZY>();
         kit->regeneration = 3;
         kit->regeneration_time = 10;
         tail.i32(3).i32(10);
         return kit;
       }},
      {"corpse", [](BYTES& tail) {
         auto* corpse = filled_item<CIALO>();
         corpse->creature_name = "Rat";
         corpse->age = 33;
         tail.str("Rat").i32(33);
         return corpse;
       }},
      {"shell without a processor",
       [](BYTES& tail) {
         auto* shell = filled_item<POWLOKA_ROBOTA>();
         shell->move_slots = 2;
         shell->action_slots = 3;
         shell->arm = 4;
         shell->robot_name = "Rusty";
         // An empty list still takes up space: the word "LISTA" and a count of 0, once for the
         // move items and once for the action items. A missing processor is written as the class
         // name "NULL_OBJECT", and the robot's name follows it.
         tail.i32(2).i32(3).i32(4).str("LISTA").i32(0).str("LISTA").i32(0).str("NULL_OBJECT").str("Rusty");
         return shell;
       }},
      {"shooting weapon: the magazine is a whole record with its own header",
       [](BYTES& tail) {
         auto* gun = filled_item<BRON_STRZELAJACA>();
         gun->ammo_type = 2;
         gun->pwr = 11;
         gun->acc = 12;
         gun->pwr_energy = 13;
         gun->acc_energy = 14;
         gun->magazine_capacity = 30;
         // Set to 5 so that writing it by mistake would put an extra number after the capacity of
         // 30.
         gun->magazine_category = 5;  // not written
         gun->fire_mode = fire_double;
         gun->fire_modes = fire_single | fire_double;
         // filled_item fills only the gun's own common fields; the embedded magazine needs a call
         // of its own before its record can match item_record.
         fill_item(gun->magazine);
         gun->magazine.count = 17;
         gun->magazine.pwr = 6;
         gun->magazine.acc = -2;
         gun->magazine.ammo_type = 2;
         gun->magazine.loaded_in = gun;
         tail.i32(2).i32(11).i32(12).i32(13).i32(14).i32(30).i32(fire_double).i32(fire_single | fire_double);
         // The nested record is complete: header, common fields with null carrier and shell, then
         // count 17, power 6, accuracy -2 and type 2. Its last number is the gun's own, so the
         // inner record points back at the object that encloses it.
         tail.raw(item_record("AMUNICJA", gun->magazine.UniqueNumber).bytes);
         tail.i32(17).i32(6).i32(-2).i32(2).i32(static_cast<int32_t>(gun->UniqueNumber));
         return gun;
       }},
  };
  for (const TailCase& c : cases) {
    SCOPED_TRACE(c.name);
    BYTES tail;
    ITEM* item = c.make(tail);
    // The header is built from the object's own class name and number, so a case lists only the
    // bytes after the common record.
    const BYTES expected = item_record(item->class_name, item->UniqueNumber).raw(tail.bytes);
    EXPECT_EQ(save_to_stream(*item).bytes, expected.bytes);
  }
}

// A cloud shares only the glyph part with items: its density follows the glyph byte directly, with
// no category, references or other item fields between.
TEST_F(ItemRecordsTest, GasAndFireWriteTheGlyphThenDensityAndKind) {
  auto* fire = static_cast<OGIEN*>(keep(new OGIEN));
  fill_marker(*fire);
  fire->density = 15;
  fire->kind = property::INCENDIARY;
  fire->invisible = true;  // not written
  EXPECT_EQ(save_to_stream(*fire).bytes, BYTES()
                                             .header("OGIEN", fire->UniqueNumber)
                                             .i32(12)
                                             .i32(7)
                                             .str("Probe")
                                             .byte(13)
                                             .byte('%')
                                             .i32(15)
                                             .i32(property::INCENDIARY)
                                             .bytes);
}

// One class to save and read back. A case gives either a family or a blank; with neither, calling
// the empty blank would throw. A check is needed only for what the byte comparison can't see, such
// as pointers and fields that are not in the record.
struct RoundTripCase {
  const char* name;
  std::function<TOSAVE*()> make;                  // the filled original
  std::optional<OBJECT_FAMILY> family;            // read through the factory
  std::function<TOSAVE*()> blank = nullptr;       // or into this fresh object
  std::function<void(TOSAVE*)> check = nullptr;   // what else the copy must hold
};

// Save, load into a fresh object, save again: the same bytes, every byte
// consumed. A field read into the wrong place or not at all shows.
TEST_F(ItemRecordsTest, EveryClassReadsBackWhatItWrote) {
  // Passing nullptr gives a loose leg, whose shell reference is written as 0. The leg is only
  // linked to the shell here; the caller still has to put it in move_items.
  const auto leg_in = [](POWLOKA_ROBOTA* shell) {
    auto* leg = filled_item<NOGA_ROBOTA>();
    leg->move_power = 25;
    leg->installed_in = shell;
    return leg;
  };
  const std::vector<RoundTripCase> cases = {
      {"ZNACZEK",
       [this] {
         auto* marker = new ZNACZEK;
         fill_marker(*marker);
         marker->glyph = static_cast<char>(0xE9);  // bytes above 0x7F survive
         marker->colour = -3;
         return keep(marker);
       },
       std::nullopt, [this] { return keep(new ZNACZEK); }},
      {"ITEM", [] { return filled_item<ITEM>(); }, std::nullopt, [this] { return keep(new ITEM); }},
      {"LICZEBNY",
       [] {
         auto* stack = filled_item<LICZEBNY>();
         stack->count = 17;
         return stack;
       },
       std::nullopt, [this] { return keep(new LICZEBNY); }},
      {"AMUNICJA",
       [] {
         auto* ammo = filled_item<AMUNICJA>();
         ammo->count = 17;
         ammo->pwr = 6;
         ammo->acc = -2;
         ammo->ammo_type = 3;
         return ammo;
       },
       OBJECT_FAMILY::ITEM},
      {"PIGULKA",
       [] {
         auto* pill = filled_item<PIGULKA>();
         pill->count = 4;
         pill->pwr = 9;
         return pill;
       },
       OBJECT_FAMILY::ITEM},
      {"SMIEC", [] { return filled_item<SMIEC>(); }, OBJECT_FAMILY::ITEM},
      {"PROGRAMATOR", [] { return filled_item<PROGRAMATOR>(); }, OBJECT_FAMILY::ITEM},
      {"PRZEDMIOT_STERUJACY",
       [] {
         auto* mechanism = filled_item<PRZEDMIOT_STERUJACY>();
         // Both values differ from the constructor's 0 and true. Since neither is saved, comparing
         // bytes could not tell whether the loader touched them, so the check looks at the copy
         // itself.
         mechanism->control_value = 77;
         mechanism->invisible = false;
         return mechanism;
       },
       OBJECT_FAMILY::ITEM, nullptr,
       [](TOSAVE* copy) {
         auto* mechanism = static_cast<PRZEDMIOT_STERUJACY*>(copy);
         // Neither is in the record: the constructor's values stay.
         EXPECT_EQ(mechanism->control_value, 0);
         EXPECT_TRUE(mechanism->invisible);
       }},
      {"CIALO",
       [] {
         auto* corpse = filled_item<CIALO>();
         corpse->creature_name = "Rat";
         corpse->age = 33;
         return corpse;
       },
       OBJECT_FAMILY::ITEM},
      {"ZESTAW_NAPRAWCZY",
       [] {
         auto* kit = filled_item<ZESTAW_NAPRAWCZY>();
         kit->regeneration = 3;
         kit->regeneration_time = 10;
         return kit;
       },
       OBJECT_FAMILY::ITEM},
      {"BATERIA",
       [] {
         auto* battery = filled_item<BATERIA>();
         battery->capacity = 500;
         battery->charge = 120;
         battery->recharge_rate = -7;
         return battery;
       },
       OBJECT_FAMILY::ITEM},
      {"PROCESOR",
       [] {
         auto* cpu = filled_item<PROCESOR>();
         cpu->frequency = 33;
         cpu->quality = 8;
         cpu->group = 1;
         cpu->program = "a1b2";
         return cpu;
       },
       OBJECT_FAMILY::PROCESSOR},
      {"NOGA_ROBOTA", [&] { return leg_in(nullptr); }, OBJECT_FAMILY::ROBOT_LEG},
      {"POWLOKA_ROBOTA with parts",
       [&] {
         auto* shell = filled_item<POWLOKA_ROBOTA>();
         shell->move_slots = 2;
         shell->action_slots = 3;
         shell->arm = 4;
         shell->robot_name = "Rusty";
         // Links run both ways: the shell lists the part and the part names the shell in
         // installed_in. The second save writes both, so each has to be set for the original to be
         // consistent. The shell doesn't own the parts; filled_item has already given them to the
         // level.
         shell->move_items = {leg_in(shell), leg_in(shell)};
         auto* tool = filled_item<BRON_RECZNA>();
         tool->installed_in = shell;
         shell->action_items.push_back(tool);
         shell->cpu = filled_item<PROCESOR>();
         shell->cpu->installed_in = shell;
         shell->cpu->program = "a1";
         return shell;
       },
       OBJECT_FAMILY::ROBOT_SHELL, nullptr,
       [](TOSAVE* copy) {
         auto* shell = static_cast<POWLOKA_ROBOTA*>(copy);
         // These assertions return from the check before front and back could be called on an
         // empty list or a null processor followed. They leave only this function, so the
         // remaining cases still run.
         ASSERT_EQ(shell->move_items.size(), 2u);
         ASSERT_EQ(shell->action_items.size(), 1u);
         ASSERT_NE(shell->cpu, nullptr);
         EXPECT_EQ(shell->cpu->program, "a1");
         for (ITEM* part : shell->move_items) EXPECT_EQ(part->installed_in, shell);
         EXPECT_EQ(shell->action_items.front()->installed_in, shell);
         // The part must come back as its real class, not as a plain item, although the list holds
         // ITEM pointers.
         EXPECT_NE(as_bron_reczna(shell->action_items.front()), nullptr);
         EXPECT_EQ(shell->cpu->installed_in, shell);
         // The level owns the parts read back, as it owns the shell.
         for (ITEM* part : {shell->move_items.front(), shell->move_items.back(),
                            shell->action_items.front(), static_cast<ITEM*>(shell->cpu)}) {
           EXPECT_NE(std::find(level.all_items.begin(), level.all_items.end(), part), level.all_items.end());
         }
       }},
      {"POWLOKA_ROBOTA without a processor", [] { return filled_item<POWLOKA_ROBOTA>(); },
       OBJECT_FAMILY::ROBOT_SHELL, nullptr,
       [](TOSAVE* copy) { EXPECT_EQ(static_cast<POWLOKA_ROBOTA*>(copy)->cpu, nullptr); }},
      {"GRANAT armed",
       [] {
         auto* bomb = filled_item<GRANAT>();
         bomb->timer = 4;
         bomb->activated = true;
         bomb->pwr = 8;
         bomb->rng = 5;
         bomb->dly = 6;
         return bomb;
       },
       OBJECT_FAMILY::ITEM, nullptr,
       [](TOSAVE* copy) {
         auto* bomb = static_cast<GRANAT*>(copy);
         EXPECT_EQ(bomb->timer, 4);
         EXPECT_TRUE(bomb->activated);
         EXPECT_FALSE(bomb->exploded);
       }},
      {"GRANAT exploded",
       [] {
         // Complements the armed case, where exploded stays false: here that flag is the one set,
         // so each of the two is read back as true once.
         auto* bomb = filled_item<GRANAT>();
         bomb->exploded = true;
         return bomb;
       },
       OBJECT_FAMILY::ITEM},
      {"BRON_RECZNA",
       [] {
         auto* weapon = filled_item<BRON_RECZNA>();
         weapon->dmg_energy = 1;
         weapon->hit_energy = 2;
         weapon->def_energy = 3;
         weapon->properties_energy = 0x80;
         weapon->base_properties = 0x40;
         return weapon;
       },
       OBJECT_FAMILY::ITEM},
      {"ARMOR",
       [] {
         auto* armour = filled_item<ARMOR>();
         int32_t ARMOR::*fields[] = {&ARMOR::arm,        &ARMOR::mod_str,    &ARMOR::mod_dex,
                                     &ARMOR::mod_spd,    &ARMOR::arm_energy, &ARMOR::str_energy,
                                     &ARMOR::dex_energy, &ARMOR::spd_energy, &ARMOR::properties_energy,
                                     &ARMOR::base_properties};
         int32_t value = 40;
         // The increment comes first, so arm gets 41, mod_str 42 and so on up to 50 for
         // base_properties. With ten different values, any two fields exchanged on reading change
         // the second save.
         for (auto field : fields) armour->*field = ++value;
         return armour;
       },
       std::nullopt, [this] { return keep(new ARMOR); }},
      {"NO_ARMOR",
       [] {
         auto* skin = filled_item<NO_ARMOR>();
         skin->arm = 2;
         skin->base_properties = 0x2000;
         return skin;
       },
       OBJECT_FAMILY::ITEM},
      {"PANCERZ",
       [] {
         auto* armour = filled_item<PANCERZ>();
         armour->arm = 7;
         armour->spd_energy = -1;
         return armour;
       },
       OBJECT_FAMILY::ITEM},
      {"BRON_STRZELAJACA loaded",
       [] {
         auto* gun = filled_item<BRON_STRZELAJACA>();
         gun->ammo_type = 2;
         gun->pwr = 11;
         gun->acc = 12;
         gun->pwr_energy = 13;
         gun->acc_energy = 14;
         gun->magazine_capacity = 30;
         gun->magazine_category = 5;
         gun->fire_mode = fire_burst;
         gun->fire_modes = fire_single | fire_burst;
         fill_item(gun->magazine);
         gun->magazine.count = 17;
         gun->magazine.pwr = 6;
         gun->magazine.ammo_type = 2;
         gun->magazine.loaded_in = gun;
         return gun;
       },
       OBJECT_FAMILY::ITEM, nullptr,
       [](TOSAVE* copy) {
         auto* gun = static_cast<BRON_STRZELAJACA*>(copy);
         EXPECT_EQ(gun->magazine.loaded_in, gun);
         // The magazine is registered under its own number, and the entry is the address of the
         // member inside the new gun, not of a separate object. That entry is valid only as long
         // as the gun exists.
         EXPECT_EQ(loaded_objects.at(gun->magazine.UniqueNumber), &gun->magazine);
         EXPECT_EQ(gun->magazine_category, 0);  // a weapon read back has none
         EXPECT_EQ(gun->magazine.count, 17);    // but keeps its rounds
       }},
      {"GAZ",
       [this] {
         auto* cloud = new GAZ;
         fill_marker(*cloud);
         cloud->density = 40;
         cloud->kind = property::CHEM_POISON;
         // The flag is not part of a cloud's record, so the copy must come back with it false; the
         // check relies on true being set here.
         cloud->destroyed = true;
         return keep(cloud);
       },
       OBJECT_FAMILY::GAS, nullptr,
       [](TOSAVE* copy) { EXPECT_FALSE(static_cast<GAZ*>(copy)->destroyed); }},
      {"OGIEN",
       [this] {
         auto* fire = new OGIEN;
         fill_marker(*fire);
         fire->density = 15;
         fire->kind = property::INCENDIARY;
         return keep(fire);
       },
       OBJECT_FAMILY::GAS, nullptr,
       [](TOSAVE* copy) { EXPECT_NE(dynamic_cast<OGIEN*>(copy), nullptr); }},
  };
  // The table is cleared before each case because the copy takes over the original's number, and
  // entries left from an earlier case could otherwise satisfy a reference. The original is saved
  // before loading, so its bytes don't depend on the table.
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(c.name);
    reset_load_tables();
    TOSAVE* original = c.make();
    SAVE_STREAM stream = save_to_stream(*original);
    TOSAVE* copy = nullptr;
    if (c.family) {
      copy = load_through_factory(stream, *c.family);
      // Items read through the factory are already in the level's list, and adding them again
      // would give them two owners. Clouds are not, so the test hands them over itself.
      if (dynamic_cast<GAZ*>(copy)) keep(copy);
    } else {
      copy = c.blank();
      load_from_stream(stream, *copy);
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->class_name, original->class_name);
    // Catches a reader that stops early and leaves bytes of its own record unread, which in a full
    // save would shift whatever comes next.
    EXPECT_EQ(stream.position, stream.bytes.size());
    // Equal bytes include the header and the references, so the copy must hold the original's
    // number and resolve its links to objects with the same numbers.
    EXPECT_EQ(save_to_stream(*copy).bytes, stream.bytes);
    if (c.check) c.check(copy);
  }
}

// A stream that must be refused, with the family it is read under and the exact exit code and
// message. The bytes are produced on demand, because making them creates objects and should happen
// inside the loop, after the tables are reset.
struct BadRecordCase {
  const char* name;
  std::function<std::vector<uint8_t>()> bytes;  // a record holding what no file may
  OBJECT_FAMILY family;
  int code;
  std::string message;
};

TEST_F(ItemRecordsTest, RecordsHoldingWhatTheGameNeverWritesAreRefused) {
  const std::string invalid = "BLAD ODCZYTU: Niepoprawne dane w pliku\n";
  // The saver writes out-of-range values without objecting, so a bad record can be made by saving
  // a spoiled object. The returned function keeps its own copy of spoil, since it runs long after
  // this call has ended. Spoiling comes after filling, which leaves one field wrong.
  const auto junk_with = [](std::function<void(ITEM&)> spoil) {
    return [spoil] {
      auto* junk = filled_item<SMIEC>();
      spoil(*junk);
      return save_to_stream(*junk).bytes;
    };
  };
  // Both counts are captured by value for the same reason, and a case puts only one of them
  // outside 0 to 16. In the case of 16 and 17, the move slots sit at their upper limit, so the
  // refusal can come only from the action slots.
  const auto shell_with = [](int32_t move_slots, int32_t action_slots) {
    return [move_slots, action_slots] {
      auto* shell = filled_item<POWLOKA_ROBOTA>();
      shell->move_slots = move_slots;
      shell->action_slots = action_slots;
      return save_to_stream(*shell).bytes;
    };
  };
  const std::vector<BadRecordCase> cases = {
      {"x past the map", junk_with([](ITEM& i) { i.x = 40; }), OBJECT_FAMILY::ITEM, 224, invalid},
      // The assembly screen would draw a row for every slot.
      {"17 move slots", shell_with(17, 0), OBJECT_FAMILY::ITEM, 224, invalid},
      {"negative move slots", shell_with(-1, 0), OBJECT_FAMILY::ITEM, 224, invalid},
      {"17 action slots", shell_with(16, 17), OBJECT_FAMILY::ITEM, 224, invalid},
      {"negative action slots", shell_with(0, -1), OBJECT_FAMILY::ITEM, 224, invalid},
      {"x below -1", junk_with([](ITEM& i) { i.x = -2; }), OBJECT_FAMILY::ITEM, 224, invalid},
      {"y past the map", junk_with([](ITEM& i) { i.y = 24; }), OBJECT_FAMILY::ITEM, 224, invalid},
      {"skill 12", junk_with([](ITEM& i) { i.skill_to_use = 12; }), OBJECT_FAMILY::ITEM, 224, invalid},
      {"skill -1", junk_with([](ITEM& i) { i.skill_to_use = -1; }), OBJECT_FAMILY::ITEM, 224, invalid},
      {"letter beyond a byte", junk_with([](ITEM& i) { i.inventory_letter = 256; }), OBJECT_FAMILY::ITEM, 224,
       invalid},
      {"cloud below the map",
       [] {
         auto* cloud = new GAZ;
         level.gases.push_back(cloud);
         cloud->y = -2;
         return save_to_stream(*cloud).bytes;
       },
       OBJECT_FAMILY::GAS, 224, invalid},
      {"a processor in a move slot",
       [] {
         auto* shell = filled_item<POWLOKA_ROBOTA>();
         // The class is known and its record is well formed, yet it doesn't belong in this list.
         // The loader reports it as an object not defined for reading, with code 199 instead of
         // the 224 used for bad values.
         shell->move_items.push_back(filled_item<PROCESOR>());
         return save_to_stream(*shell).bytes;
       },
       OBJECT_FAMILY::ITEM, 199, "BLAD ODCZYTU: Nie zdefiniowany obiekt do odczytu: PROCESOR\n"},
      {"a leg as the processor",
       [] {
         // The processor's "NULL_OBJECT" stands just before the robot's name.
         auto* shell = filled_item<POWLOKA_ROBOTA>();
         // An empty name makes the end of the record predictable: "NULL_OBJECT" and then an empty
         // string. The next line cuts off exactly the length of those two, and a whole leg record
         // with a new empty name goes in their place.
         shell->robot_name.clear();
         std::vector<uint8_t> bytes = save_to_stream(*shell).bytes;
         bytes.resize(bytes.size() - BYTES().str("NULL_OBJECT").str("").bytes.size());
         return BYTES().raw(bytes).raw(save_to_stream(*filled_item<NOGA_ROBOTA>()).bytes).str("").bytes;
       },
       OBJECT_FAMILY::ITEM, 199, "BLAD ODCZYTU: Nie zdefiniowany obiekt do odczytu: NOGA_ROBOTA\n"},
  };
  for (const BadRecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    reset_load_tables();
    SAVE_STREAM stream;
    stream.bytes = c.bytes();
    // expect_fatal hands the exit back as a report, so the loop can carry on with the next record.
    const FatalReport report = expect_fatal([&] { load_through_factory(stream, c.family); });
    EXPECT_EQ(report.code, c.code);
    EXPECT_EQ(report.message, c.message);
  }
  // The most slots a shell has read back.
  reset_load_tables();
  // The accepting side of the limit: 16 of each kind must load, where 17 was refused above.
  // Without it, a stricter limit would go unnoticed.
  SAVE_STREAM widest;
  widest.bytes = shell_with(16, 16)();
  const auto* shell = static_cast<POWLOKA_ROBOTA*>(load_through_factory(widest, OBJECT_FAMILY::ITEM));
  EXPECT_EQ(shell->move_slots, 16);
  EXPECT_EQ(shell->action_slots, 16);
}

TEST_F(ItemRecordsTest, AFileCutShortInsideARecordStops) {
  SAVE_STREAM stream = save_to_stream(*filled_item<GRANAT>());
  // A bomb's record ends with the four-byte dly, so dropping one byte leaves three. The reader
  // runs out in the middle of a number, not between two fields.
  stream.bytes.pop_back();
  const FatalReport report = expect_fatal([&] { load_through_factory(stream, OBJECT_FAMILY::ITEM); });
  EXPECT_EQ(report.code, exit_code::save_file_truncated);
  EXPECT_EQ(report.message, "BLAD ODCZYTU: Nieoczekiwany koniec pliku\n");
}

}  // namespace
