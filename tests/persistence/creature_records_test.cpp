/*
 * Checks the saved form of creatures byte by byte, and the refusal of records and links that do
 * not fit. The tests build a creature on the level, save it to a memory stream, and then either
 * compare the bytes with a hand-written record or load them back. Objects refer to each other by
 * number in the stream, and the tables of loaded objects turn those numbers into pointers again.
 * These tables are shared state, so the table-driven load tests call reset_load_tables() between
 * cases. Bad input is expected to end in a fatal report with a given exit code and message.
 */
#include "persistence/creature_records.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/exit_codes.h"
#include "creature_family/monster.h"
#include "item_family/items.h"
#include "tests/persistence/persistence_fixture.h"
#include "world/level.h"

namespace {

// The full text expected with exit_code::save_file_invalid. Values out of range and impossible
// links share it, so a failing case is told apart by its trace label and not by the message.
const std::string invalid_data = "BLAD ODCZYTU: Niepoprawne dane w pliku\n";

// The builder functions in the case tables receive the fixture by reference and are not members of
// it, so what they call has to be public. bytes_of() is called from test bodies only and can stay
// protected.
class CreatureRecordsTest : public PersistenceTest {
 public:
  // The builders of the case tables use these too.
  // A creature owned by the level's creature list.
  template <typename T>
  T* make() {
    auto* creature = new T;
    level.creatures.push_back(creature);
    return creature;
  }

  // An item owned by the level's list of all items, lying nowhere.
  template <typename T>
  T* make_item() {
    auto* item = new T;
    level.all_items.push_back(item);
    return item;
  }

  // Reads a creature record as a list element is read; the level owns what
  // comes back.
  MONSTER* load_creature(SAVE_STREAM& stream) {
    // The object is handed to the level before it is converted, so it has an owner whatever
    // as_creature_entry() returns.
    TOSAVE* object = load_through_factory(stream, OBJECT_FAMILY::CREATURE);
    level.creatures.push_back(object);
    return as_creature_entry(object);
  }

 protected:
  // The bytes of an object saved on its own, in a pass of its own.
  static std::vector<uint8_t> bytes_of(TOSAVE& object) { return save_to_stream(object).bytes; }
};

// Every field of the creature record set to a value of its own; the
// attribute of kind k holds 100 + k, 200 + k and -k.
void fill_creature(MONSTER& c) {
  // The numbers lie inside the ranges the reader accepts (directions 0 to 8, cells on the map),
  // since the filled creatures are also loaded back. Fields that stand side by side in the record
  // get different values, so that swapping two of them shows up in the bytes.
  c.x = 12;
  c.y = 7;
  c.name = "Probe";
  c.colour = 13;
  c.glyph = 'p';
  c.prev_x = 11;
  c.prev_y = 6;
  c.features = 3;
  c.category = 41;
  c.regeneration_counter = 17;
  c.dead = true;
  c.size = 90;
  c.weight = 45000;
  for (ATRYBUT* a : {&c.sight, &c.hit_points, &c.energy, &c.strength, &c.dexterity, &c.endurance,
                     &c.intelligence, &c.speed, &c.metabolism}) {
    // The kind is read from the attribute and not set here, so the values follow the slot: kind 2
    // gets 102, 202 and -2. attribute() below computes the same numbers for the expected bytes,
    // and the two must be changed together.
    const int32_t k = static_cast<int32_t>(a->kind);
    a->value = 100 + k;
    a->maximum = 200 + k;
    a->modifier = -k;
  }
  c.group = 3;
  c.direction = 5;
  c.natural_weapon.name = "Claws";
  c.natural_weapon.dmg = 4;
  // The embedded weapon is given its carrier by hand so that the link is part of the record; the
  // animal test checks that it points to the loaded creature afterwards.
  c.natural_weapon.wlasciciel = &c;
  c.natural_armor.name = "Hide";
  c.natural_armor.arm = 2;
  c.next_action_time = 321;
  c.last_seen_turn = 300;
  c.experience_value = 77;
  for (int i = 0; i < skill_count; ++i) c.skills[static_cast<size_t>(i)] = 30 + i;
  // Starts at -3, so negative numbers are written and read as well.
  for (int i = 0; i < resist_count; ++i) c.resists[static_cast<size_t>(i)] = i - 3;
  for (int i = 0; i < status_count; ++i) c.status[static_cast<size_t>(i)] = 2 * i + 1;
}

// Adds the enemy memory on top of the common fields. The position (14, 9) is on the map, which an
// animal's record needs in order to load; the searchlight case replaces it with one that is not.
void fill_enemy(WROGI& w) {
  fill_creature(w);
  w.blocked_turns = 2;
  w.enemy_seen_turn = 250;
  w.enemy_x = 14;
  w.enemy_y = 9;
  w.enemy_direction = 7;
  w.enemy_position_stale = false;
  w.ai_state = 4;
}

// Adds the fields of an intelligent creature, with a flee point on the map. Nothing is put in the
// inventory here; a case that needs items picks them up itself.
void fill_intelligent(INTELIGENTNY& i) {
  fill_enemy(i);
  i.ai_restrictions = 0x60;
  i.search_turns = 6;
  i.idle_turns = 8;
  i.missed_shots = 1;
  i.flee_x = 30;
  i.flee_y = 20;
  i.max_items = 25;
}

// Appends the five numbers of one attribute as fill_creature() set them: value, maximum, modifier,
// kind and the owner's number. Returns the same buffer so that the caller can go on chaining.
BYTES& attribute(BYTES& b, int32_t kind, uint32_t owner) {
  return b.i32(100 + kind).i32(200 + kind).i32(-kind).i32(kind).i32(static_cast<int32_t>(owner));
}

TEST_F(CreatureRecordsTest, AnAttributeIsFiveElementsWithoutHeaderOrSavedMark) {
  auto* owner = make<ZWIERZAK>();
  owner->strength.value = 12;
  owner->strength.maximum = 15;
  owner->strength.modifier = -2;
  SAVE_STREAM stream;
  {
    SAVE_FILE_SCOPE scope(stream);
    // save() returns the attribute's own number, but that number is not in the bytes: the fifth
    // element is the number of the owner.
    EXPECT_EQ(owner->strength.save(), owner->strength.UniqueNumber);
  }
  EXPECT_EQ(stream.bytes, BYTES().i32(12).i32(15).i32(-2).i32(2).i32(static_cast<int32_t>(owner->UniqueNumber)).bytes);
  EXPECT_FALSE(owner->strength.saved);
  EXPECT_TRUE(saved_objects.empty());

  // Read back into another creature's strength: the owner is the one stored.
  auto* reader = make<ZWIERZAK>();
  // Only the owner's number is in the stream. Registering the creature under that number lets
  // update_pointers() find it, so reader->strength ends up pointing at the other creature, which
  // proves the link came from the stream.
  loaded_objects.emplace(owner->UniqueNumber, owner);
  {
    stream.position = 0;
    SAVE_FILE_SCOPE scope(stream);
    reader->strength.load();
    update_pointers();
  }
  EXPECT_EQ(reader->strength.value, 12);
  EXPECT_EQ(reader->strength.maximum, 15);
  EXPECT_EQ(reader->strength.modifier, -2);
  EXPECT_EQ(reader->strength.owner, owner);

  // The same bytes in the dexterity slot are another kind.
  stream.position = 0;
  SAVE_FILE_SCOPE scope(stream);
  // The stored kind is 2, the strength. A slot accepts its own kind only, so a reader that has
  // lost its place is stopped here instead of filling the wrong attribute.
  const FatalReport report = expect_fatal([&] { reader->dexterity.load(); });
  EXPECT_EQ(report.code, exit_code::save_file_invalid);
  EXPECT_EQ(report.message, invalid_data);
}

// The whole record of an animal: the creature record (sight early, features
// before category, size before weight, two embedded items) and the enemy
// memory with its facing written twice.
TEST_F(CreatureRecordsTest, AnAnimalRecordHasEveryElementInItsPlace) {
  auto* animal = make<ZWIERZAK>();
  // A second creature, so that the target is a reference to something outside the record.
  auto* prey = make<ZWIERZAK>();
  fill_enemy(*animal);
  animal->target = prey;
  // The embedded items are saved separately first and pasted in as blocks. This test therefore
  // fixes where they stand in the creature's record and leaves their own layout open.
  const std::vector<uint8_t> weapon_record = bytes_of(animal->natural_weapon);
  const std::vector<uint8_t> armor_record = bytes_of(animal->natural_armor);
  const uint32_t n = animal->UniqueNumber;

  SAVE_STREAM stream = save_to_stream(*animal);

  BYTES expected;
  expected.header("ZWIERZAK", n).i32(12).i32(7).str("Probe").byte(13).byte('p');
  expected.i32(11).i32(6).i32(3).i32(41).i32(17).byte(1);
  // Sight has the highest kind, 8, yet comes first; size and weight follow it, and then kinds 0 to
  // 7 in order.
  attribute(expected, 8, n).i32(90).i32(45000);
  for (int32_t kind = 0; kind <= 7; ++kind) attribute(expected, kind, n);
  expected.i32(3).i32(5).raw(weapon_record).raw(armor_record);
  // After the two embedded records come the weapon and armour in use, as numbers. Here they are
  // the embedded items themselves.
  expected.i32(static_cast<int32_t>(animal->natural_weapon.UniqueNumber))
      .i32(static_cast<int32_t>(animal->natural_armor.UniqueNumber));
  expected.i32(321).i32(300).i32(77).i32(static_cast<int32_t>(prey->UniqueNumber));
  for (int i = 0; i < skill_count; ++i) expected.i32(30 + i);
  for (int i = 0; i < resist_count; ++i) expected.i32(i - 3);
  for (int i = 0; i < status_count; ++i) expected.i32(2 * i + 1);
  // The facing 7 appears on both sides of the single byte for the stale flag, and ai_state closes
  // the record.
  expected.i32(2).i32(250).i32(14).i32(9).i32(7).byte(0).i32(7).i32(4);
  EXPECT_EQ(stream.bytes, expected.bytes);

  // The facing read second is kept, and the reader stays in step.
  stream.bytes[stream.bytes.size() - 13] = 2;
  // The prey is not in the stream, so it has to be registered by hand or its number could not be
  // resolved.
  loaded_objects.emplace(prey->UniqueNumber, prey);
  auto* loaded = as_zwierzak(load_creature(stream));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(stream.position, stream.bytes.size());
  EXPECT_EQ(loaded->enemy_direction, 7);
  EXPECT_FALSE(loaded->enemy_position_stale);
  EXPECT_EQ(loaded->ai_state, 4);
  EXPECT_EQ(loaded->target, prey);
  // The stored numbers must lead to the items embedded in the new creature, not to those of the
  // original, which is still on the level.
  EXPECT_EQ(loaded->weapon, &loaded->natural_weapon);
  EXPECT_EQ(loaded->armor, &loaded->natural_armor);
  EXPECT_EQ(loaded->natural_weapon.name, "Claws");
  EXPECT_EQ(loaded->natural_armor.arm, 2);
  EXPECT_EQ(loaded->natural_weapon.wlasciciel, loaded);
  for (ATRYBUT* a : {&loaded->sight, &loaded->hit_points, &loaded->metabolism}) {
    EXPECT_EQ(a->owner, loaded);
  }
}

// A robot in an empty shell of its own.
ROBOT* robot_in_shell(CreatureRecordsTest& t) {
  // Links robot and shell in both directions. Saving needs c->powloka, and check_creature_links()
  // refuses a shell whose wlasciciel is not set.
  auto* c = t.make<ROBOT>();
  fill_enemy(*c);
  auto* shell = t.make_item<POWLOKA_ROBOTA>();
  shell->wlasciciel = c;
  c->powloka = shell;
  return c;
}

// The shell a loaded robot carries, with neither a weapon nor an armour;
// null, and a failure, without one.
POWLOKA_ROBOTA* loaded_shell(MONSTER& c) {
  ROBOT* robot = as_robot(&c);
  if (robot == nullptr || robot->powloka == nullptr) {
    // ADD_FAILURE() is used because the ASSERT macros of GoogleTest need a function that returns
    // void. Callers test the result for null before using it.
    ADD_FAILURE() << "no robot in a shell";
    return nullptr;
  }
  EXPECT_EQ(robot->weapon, nullptr);
  EXPECT_EQ(robot->armor, nullptr);
  EXPECT_EQ(robot->powloka->wlasciciel, robot);
  return robot->powloka;
}

// One creature to save and load. check runs on the loaded copy and looks at pointers and selected
// fields; the comparison of bytes in the loop covers the rest.
struct ROUND_TRIP_CASE {
  const char* name;
  std::function<MONSTER*(CreatureRecordsTest&)> build;
  // What the loaded creature's references must resolve to.
  std::function<void(MONSTER&)> check;
};

TEST_F(CreatureRecordsTest, EveryCreatureClassReadsBackToTheSameBytes) {
  const ROUND_TRIP_CASE cases[] = {
      {"animal", [](CreatureRecordsTest& t) -> MONSTER* {
         auto* c = t.make<ZWIERZAK>();
         fill_enemy(*c);
         return c;
       },
       [](MONSTER& c) {
         ASSERT_NE(as_zwierzak(&c), nullptr);
         EXPECT_EQ(c.weapon, &c.natural_weapon);
       }},
      {"searchlight", [](CreatureRecordsTest& t) -> MONSTER* {
         auto* c = t.make<REFLEKTOR>();
         fill_enemy(*c);
         // Column 40 and row 30 would be refused for an animal, whose limits are 39 and 23. A
         // searchlight's spot may lie there, so its record has wider limits.
         c->enemy_x = 40;
         c->enemy_y = 30;
         c->beam_target_x = 33;
         c->beam_target_y = 29;
         return c;
       },
       [](MONSTER& c) {
         REFLEKTOR* lamp = as_reflektor(&c);
         ASSERT_NE(lamp, nullptr);
         EXPECT_EQ(lamp->enemy_x, 40);
         EXPECT_EQ(lamp->beam_target_y, 29);
       }},
      {"intelligent wielding a carried gun", [](CreatureRecordsTest& t) -> MONSTER* {
         auto* c = t.make<INTELIGENTNY>();
         fill_intelligent(*c);
         auto* gun = t.make_item<BRON_STRZELAJACA>();
         gun->name = "Pistol";
         auto* club = t.make_item<BRON_RECZNA>();
         auto* vest = t.make_item<PANCERZ>();
         // Picked up in this order, the items come back as first, second and last of the
         // inventory, which is how the check finds them. What is wielded or worn must also be
         // carried, or check_creature_links() refuses it.
         for (ITEM* item : std::initializer_list<ITEM*>{gun, club, vest}) c->pick_up_item(item, false);
         c->weapon = gun;
         c->ready_weapon = club;
         c->armor = vest;
         return c;
       },
       [](MONSTER& c) {
         INTELIGENTNY* i = as_inteligentny(&c);
         ASSERT_NE(i, nullptr);
         ASSERT_EQ(i->inventory.size(), 3u);
         EXPECT_EQ(i->weapon, i->inventory.front());
         EXPECT_EQ(i->weapon->name, "Pistol");
         EXPECT_EQ(i->ready_weapon, *std::next(i->inventory.begin()));
         EXPECT_EQ(i->armor, i->inventory.back());
         for (ITEM* item : i->inventory) EXPECT_EQ(item->wlasciciel, i);
         EXPECT_EQ(i->carried_count, 3);
       }},
      {"mad doctor with its natural weapon", [](CreatureRecordsTest& t) -> MONSTER* {
         auto* c = t.make<MADDOCTOR>();
         fill_intelligent(*c);
         c->taunt_chance = 55;
         // This creature has a weapon of its own besides natural_weapon, embedded in the same way,
         // so its name and carrier must survive too.
         c->doctor_weapon.name = "Scorpion Tail";
         c->doctor_weapon.dmg = 9;
         c->doctor_weapon.wlasciciel = c;
         return c;
       },
       [](MONSTER& c) {
         MADDOCTOR* doctor = as_maddoctor(&c);
         ASSERT_NE(doctor, nullptr);
         EXPECT_EQ(doctor->weapon, &doctor->natural_weapon);
         EXPECT_EQ(doctor->ready_weapon, nullptr);
         EXPECT_EQ(doctor->taunt_chance, 55);
         EXPECT_EQ(doctor->doctor_weapon.name, "Scorpion Tail");
         EXPECT_EQ(doctor->doctor_weapon.wlasciciel, doctor);
       }},
      {"robot with its shell", [](CreatureRecordsTest& t) -> MONSTER* {
         ROBOT* c = robot_in_shell(t);
         c->tracked_x = 3;
         c->tracked_y = 22;
         c->tracked_in_sight = true;
         c->tracked_number = 4321;
         auto* leg = t.make_item<NOGA_ROBOTA>();
         auto* cpu = t.make_item<PROCESOR>();
         // Parts are linked both ways as well: the shell lists the leg and holds the processor,
         // and each part names the shell in installed_in.
         c->powloka->move_items.push_back(leg);
         leg->installed_in = c->powloka;
         c->powloka->cpu = cpu;
         cpu->installed_in = c->powloka;
         cpu->program = "FFF";
         c->powloka->robot_name = "Rusty";
         return c;
       },
       [](MONSTER& c) {
         const POWLOKA_ROBOTA* shell = loaded_shell(c);
         ASSERT_NE(shell, nullptr);
         EXPECT_EQ(as_robot(&c)->tracked_number, 4321);
         EXPECT_EQ(shell->robot_name, "Rusty");
         ASSERT_NE(shell->cpu, nullptr);
         EXPECT_EQ(shell->cpu->program, "FFF");
         EXPECT_EQ(shell->move_items.size(), 1u);
       }},
      // As the factory makes it from a definition without a CPU.
      {"robot whose shell has no CPU", robot_in_shell,
       [](MONSTER& c) {
         const POWLOKA_ROBOTA* shell = loaded_shell(c);
         ASSERT_NE(shell, nullptr);
         EXPECT_EQ(shell->cpu, nullptr);
       }},
  };
  for (const ROUND_TRIP_CASE& c : cases) {
    SCOPED_TRACE(c.name);
    MONSTER* original = c.build(*this);
    // The original stays on the level while its copy is loaded, so the checks must compare with
    // the copy's own members and not just with equal values.
    SAVE_STREAM first = save_to_stream(*original);
    MONSTER* loaded = load_creature(first);
    // A reader that took too few bytes would pass the field checks yet leave the next object in a
    // save misaligned.
    EXPECT_EQ(first.position, first.bytes.size());
    c.check(*loaded);
    check_creature_links(*loaded);
    // Saving the copy must give identical bytes, including the numbers in the headers, so loading
    // has to keep the stored numbers instead of giving out new ones.
    EXPECT_EQ(save_to_stream(*loaded).bytes, first.bytes);
    reset_load_tables();
  }
}

TEST_F(CreatureRecordsTest, ARobotWithoutShellIsABrokenProgram) {
  auto* robot = make<ROBOT>();
  SAVE_STREAM stream;
  SAVE_FILE_SCOPE scope(stream);
  // The death test runs save() in a child process, so the abort does not end the test program. The
  // pattern leaves the line number open but fixes the asserted expression.
  EXPECT_DEATH(robot->save(), "loadsave:[0-9]+: Assertion `powloka!=NULL' failed\\.");
}

TEST_F(CreatureRecordsTest, ARobotShellSlotTakesOnlyAShell) {
  auto* robot = make<ROBOT>();
  auto* shell = make_item<POWLOKA_ROBOTA>();
  shell->wlasciciel = robot;
  robot->powloka = shell;
  auto* club = make_item<BRON_RECZNA>();
  const std::vector<uint8_t> shell_record = bytes_of(*shell);
  const std::vector<uint8_t> record = bytes_of(*robot);
  // The shell is the last thing in a robot's record, so cutting off as many bytes as the shell
  // takes on its own leaves the part before it. If a field is ever written after the shell, this
  // cut is wrong.
  const std::vector<uint8_t> robot_part(record.begin(), record.end() - static_cast<long>(shell_record.size()));

  struct {
    // What follows the robot's part instead of a shell, and the report it must give. The hand
    // weapon is a well-formed record that loads from an inventory, so the refusal comes from the
    // slot.
    const char* name;
    std::vector<uint8_t> in_place_of_shell;
    int code;
    std::string message;
  } const cases[] = {
      {"no shell", BYTES().str("NULL_OBJECT").bytes, exit_code::save_object_not_created,
       "BLAD ODCZYTU: Nie udane stworzenie obiektu NULL_OBJECT\n"},
      {"a hand weapon", bytes_of(*club), exit_code::unknown_save_object,
       "BLAD ODCZYTU: Nie zdefiniowany obiekt do odczytu: BRON_RECZNA\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases load the same robot number, so nothing of the previous attempt may be left in the
    // tables.
    reset_load_tables();
    SAVE_STREAM stream;
    stream.bytes = BYTES().raw(robot_part).raw(c.in_place_of_shell).bytes;
    const FatalReport report = expect_fatal([&] { load_creature(stream); });
    EXPECT_EQ(report.code, c.code);
    EXPECT_EQ(report.message, c.message);
  }
}

// Values that index the map or a table are refused unless the game itself
// could have stored them.
TEST_F(CreatureRecordsTest, ReadValuesOutsideWhatTheGameStoresAreRefused) {
  struct {
    const char* name;
    std::function<MONSTER*(CreatureRecordsTest&)> build;
    bool accepted;
  } const cases[] = {
      {"every field at its lowest", [](CreatureRecordsTest& t) -> MONSTER* {
         auto* c = t.make<INTELIGENTNY>();
         // -1 is accepted for a cell coordinate, but a direction starts at 0.
         c->prev_x = c->prev_y = c->enemy_x = c->enemy_y = c->flee_x = c->flee_y = -1;
         c->direction = c->enemy_direction = 0;
         return c;
       },
       true},
      {"every field at its highest", [](CreatureRecordsTest& t) -> MONSTER* {
         auto* c = t.make<INTELIGENTNY>();
         // The last accepted values are 39, 23 and 8. The cases below go one step further, to 40,
         // 24 and 9, so that a limit moved by one is noticed.
         c->prev_x = c->enemy_x = c->flee_x = 39;
         c->prev_y = c->enemy_y = c->flee_y = 23;
         c->direction = c->enemy_direction = 8;
         return c;
       },
       true},
      {"prev_x past the map", [](CreatureRecordsTest& t) -> MONSTER* {
         auto* c = t.make<ZWIERZAK>();
         c->prev_x = 40;
         return c;
       },
       false},
      {"prev_y below -1", [](CreatureRecordsTest& t) -> MONSTER* {
         auto* c = t.make<ZWIERZAK>();
         c->prev_y = -2;
         return c;
       },
       false},
      {"direction 9", [](CreatureRecordsTest& t) -> MONSTER* {
         auto* c = t.make<ZWIERZAK>();
         c->direction = 9;
         return c;
       },
       false},
      {"enemy_direction -1", [](CreatureRecordsTest& t) -> MONSTER* {
         auto* c = t.make<ZWIERZAK>();
         c->enemy_direction = -1;
         return c;
       },
       false},
      {"an animal's enemy past the map", [](CreatureRecordsTest& t) -> MONSTER* {
         auto* c = t.make<ZWIERZAK>();
         c->enemy_x = 40;
         return c;
       },
       false},
      {"an animal's enemy below the map", [](CreatureRecordsTest& t) -> MONSTER* {
         auto* c = t.make<ZWIERZAK>();
         c->enemy_y = 24;
         return c;
       },
       false},
      {"a searchlight's spot below row 30", [](CreatureRecordsTest& t) -> MONSTER* {
         auto* c = t.make<REFLEKTOR>();
         // Row 30 loads in the round trip above, so 31 is the first row refused for a searchlight.
         c->enemy_y = 31;
         return c;
       },
       false},
      {"a searchlight's beam target past column 40", [](CreatureRecordsTest& t) -> MONSTER* {
         auto* c = t.make<REFLEKTOR>();
         c->beam_target_x = 41;
         return c;
       },
       false},
      {"a flee point below the map", [](CreatureRecordsTest& t) -> MONSTER* {
         auto* c = t.make<INTELIGENTNY>();
         c->flee_y = 24;
         return c;
       },
       false},
      {"a tracked cell past the map", [](CreatureRecordsTest& t) -> MONSTER* {
         auto* c = t.make<ROBOT>();
         // The robot needs its shell even here: without one the save would abort on its assertion
         // before the tracked cell could be read at all.
         auto* shell = t.make_item<POWLOKA_ROBOTA>();
         shell->wlasciciel = c;
         c->powloka = shell;
         c->tracked_x = 40;
         return c;
       },
       false},
      {"an attribute of another kind", [](CreatureRecordsTest& t) -> MONSTER* {
         auto* c = t.make<ZWIERZAK>();
         // Saving writes the kind held in the field, so this puts a sight attribute where the
         // reader expects the speed.
         c->speed.kind = ATTRIBUTE_KIND::SIGHT;
         return c;
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reset_load_tables();
    // Saving does not check the ranges, which is what makes it possible to produce these records
    // with the ordinary writer. The refusal comes when they are read.
    SAVE_STREAM stream = save_to_stream(*c.build(*this));
    if (c.accepted) {
      load_creature(stream);
      continue;
    }
    const FatalReport report = expect_fatal([&] { load_creature(stream); });
    EXPECT_EQ(report.code, exit_code::save_file_invalid);
    EXPECT_EQ(report.message, invalid_data);
  }
}

// Runs check_creature_links() on creatures built in memory, with no stream involved. It covers
// links that are valid pointers but do not belong together, which the reading of single values
// cannot notice.
TEST_F(CreatureRecordsTest, LinksTheGameNeverMakesAreRefused) {
  struct {
    const char* name;
    std::function<MONSTER*(CreatureRecordsTest&)> build;
    bool accepted;
  } const cases[] = {
      {"a fresh creature", [](CreatureRecordsTest& t) -> MONSTER* { return t.make<INTELIGENTNY>(); }, true},
      {"the natural weapon ready, the sting in hand", [](CreatureRecordsTest& t) -> MONSTER* {
         auto* c = t.make<MADDOCTOR>();
         // Both weapons are embedded in the creature and neither is in the inventory. Either may
         // be in hand or ready, so the rule is "its own or carried", not just "carried".
         c->weapon = &c->doctor_weapon;
         c->ready_weapon = &c->natural_weapon;
         return c;
       },
       true},
      {"an attribute of another creature", [](CreatureRecordsTest& t) -> MONSTER* {
         auto* c = t.make<ZWIERZAK>();
         c->energy.owner = t.make<ZWIERZAK>();
         return c;
       },
       false},
      {"another's natural weapon in hand", [](CreatureRecordsTest& t) -> MONSTER* {
         auto* c = t.make<ZWIERZAK>();
         // The weapon is a natural one, but of a different creature, so the check has to compare
         // with this creature's own member.
         c->weapon = &t.make<ZWIERZAK>()->natural_weapon;
         return c;
       },
       false},
      {"armour not carried", [](CreatureRecordsTest& t) -> MONSTER* {
         auto* c = t.make<INTELIGENTNY>();
         c->armor = t.make_item<PANCERZ>();
         return c;
       },
       false},
      {"a ready weapon not carried", [](CreatureRecordsTest& t) -> MONSTER* {
         auto* c = t.make<INTELIGENTNY>();
         c->ready_weapon = t.make_item<BRON_RECZNA>();
         return c;
       },
       false},
      {"a carried item with another carrier", [](CreatureRecordsTest& t) -> MONSTER* {
         auto* c = t.make<INTELIGENTNY>();
         auto* item = t.make_item<SMIEC>();
         // Put into the list directly and not through pick_up_item(), so that the inventory and
         // the item's wlasciciel can disagree.
         c->inventory.push_back(item);
         item->wlasciciel = t.make<INTELIGENTNY>();
         return c;
       },
       false},
      {"a skin carried by another", [](CreatureRecordsTest& t) -> MONSTER* {
         auto* c = t.make<ZWIERZAK>();
         c->natural_armor.wlasciciel = t.make<ZWIERZAK>();
         return c;
       },
       false},
      {"a robot's shell carried by nobody", [](CreatureRecordsTest& t) -> MONSTER* {
         auto* c = t.make<ROBOT>();
         // Only the robot's side of the link is set. Compare robot_in_shell(), which sets both and
         // passes.
         c->powloka = t.make_item<POWLOKA_ROBOTA>();
         return c;
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MONSTER* creature = c.build(*this);
    if (c.accepted) {
      // An accepted case has no expectation of its own: it passes when the call returns without a
      // fatal report.
      check_creature_links(*creature);
      continue;
    }
    const FatalReport report = expect_fatal([&] { check_creature_links(*creature); });
    EXPECT_EQ(report.code, exit_code::save_file_invalid);
    EXPECT_EQ(report.message, invalid_data);
  }
}

}  // namespace
