/*
 * Checks the hero's save file from several sides: the exact bytes at its head and tail, a round
 * trip through a fresh hero, the files that loading refuses, and the error raised when writing
 * fails. The tests share one hero, made the level's hero before each test; save_hero_file turns
 * him into bytes through a file on disk, and load_hero_file reads bytes into another hero. Part of
 * the content lives outside him, in the level's exits and entrances and the registry of
 * unidentified names, so a test sets up those tables before it loads.
 */
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/exit_codes.h"
#include "data_defs/definitions.h"
#include "hero_player/hero.h"
#include "item_family/items.h"
#include "persistence/save_set.h"
#include "tests/persistence/persistence_fixture.h"
#include "world/level.h"

namespace {

class HeroRecordsTest : public PersistenceTest {
 protected:
  void SetUp() override {
    PersistenceTest::SetUp();
    hero = keep(new BOHATER);
    // The save works on level.hero and takes the level's id for the file, so both are set before a
    // test starts.
    level.hero = hero;
    level.id = "s02";
  }

 public:
  // The builders of the case tables use these too.

  template <typename T>
  T* keep(T* creature) {
    level.creatures.push_back(creature);
    return creature;
  }

  template <typename T>
  T* make_item() {
    auto* item = new T;
    level.all_items.push_back(item);
    return item;
  }

  // The hero's own fields and the tables the hero file carries, each with
  // a value of its own.
  void fill_hero_and_tables() {
    hero->name = "Bob";
    hero->bomb_range = 4;
    hero->experience = 1234;
    hero->experience_needed = 2000;
    hero->practice_pool = 56;
    hero->adaptation_points = 3;
    for (int i = 0; i < skill_count; ++i) hero->skill_practice[static_cast<size_t>(i)] = 10 + i;
    // This value must not reach the file: the save writes the current level's id, "s02", in its
    // place.
    hero->level_id = "stale";
    hero->previous_level_id = "s01";
    hero->arrival_link = 2;
    level.exits = {{"s02", {"s03"}}, {"START", {"s01", "s01b"}}};
    level.entrances = {{"s01", {"s02"}}};
    // The file holds these names sorted by byte value: "Zed" (0x5A) comes before "apple" (0x61),
    // and the accented name, starting with 0xC3, comes last.
    hero->known_items = {"apple", "\xC3\xA9" "clair", "Zed"};
    definitions.unidentified_names = {{"Red Pill", {"Blue Tablet", 9}}, {"Frag Grenade", {"Rusty Can", 6}}};
  }

  // Saves the hero as the level's save does, pass ended after it.
  std::vector<uint8_t> save_hero_file(BOHATER& saved) {
    level.hero = &saved;
    EXPECT_EQ(saved.save(), hero_unique_number);
    end_save_pass();
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(read_whole_file("save/Tester.sav", bytes));
    return bytes;
  }

  // Reads a hero file into a fresh hero, as the resume of a game does; the
  // level owns him and his followers.
  BOHATER* load_hero_file(const std::vector<uint8_t>& bytes) {
    auto* loaded = keep(new BOHATER);
    SAVE_STREAM stream;
    stream.bytes = bytes;
    SAVE_FILE_SCOPE scope(stream);
    try {
      loaded->load();
    } catch (...) {
      // A load that stops partway may already have built followers, so they get their owner before
      // the exception goes on to the caller.
      adopt_followers(*loaded);
      throw;
    }
    EXPECT_EQ(stream.position, stream.bytes.size());
    adopt_followers(*loaded);
    return loaded;
  }

  static void adopt_followers(const BOHATER& of) {
    for (MONSTER* follower : of.followers) level.creatures.push_back(follower);
  }

  BOHATER* hero = nullptr;
};

TEST_F(HeroRecordsTest, TheHeroFileEndsWithTheHerosFieldsAndTheGameTables) {
  fill_hero_and_tables();
  const std::vector<uint8_t> file = save_hero_file(*hero);

  BYTES tail;
  tail.i32(4).i32(1234).i32(2000).i32(56).i32(3);
  for (int i = 0; i < skill_count; ++i) tail.i32(10 + i);
  tail.str("s02").str("s01").i32(2).str("LISTA").i32(0);
  // Each map is written as a count, then for each key its name, its own count and its entries.
  // Keys go in byte order, so "START" precedes "s02".
  tail.i32(2).str("START").i32(2).str("s01").str("s01b").str("s02").i32(1).str("s03");
  tail.i32(1).str("s01").i32(1).str("s02");
  tail.i32(3).str("Zed").str("apple").str("\xC3\xA9" "clair");
  tail.i32(2).str("Frag Grenade").str("Rusty Can").i32(6).str("Red Pill").str("Blue Tablet").i32(9);

  const std::vector<uint8_t> head = BYTES().header("BOHATER", hero_unique_number).bytes;
  // std::equal takes its length from the first range, so the file must be known to be long enough
  // before the comparisons below walk it from either end.
  ASSERT_GT(file.size(), head.size() + tail.bytes.size());
  EXPECT_TRUE(std::equal(head.begin(), head.end(), file.begin()));
  EXPECT_TRUE(std::equal(tail.bytes.rbegin(), tail.bytes.rend(), file.rbegin()));
  // The player's name names the files, whatever the hero is called.
  EXPECT_TRUE(std::filesystem::exists("save/Tester.opt"));
  EXPECT_TRUE(std::filesystem::exists("save/Tester.msg"));
  EXPECT_FALSE(std::filesystem::exists("save/Bob.sav"));
}

TEST_F(HeroRecordsTest, TheWholeHeroFileReadsBackAndWritesTheSameBytes) {
  fill_hero_and_tables();
  auto* sword = make_item<BRON_RECZNA>();
  sword->name = "Sword";
  hero->pick_up_item(sword, false);
  hero->weapon = sword;
  hero->target = keep(new ZWIERZAK);
  auto* dog = keep(new ZWIERZAK);
  dog->name = "Dog";
  auto* ally = keep(new INTELIGENTNY);
  auto* rifle = make_item<BRON_STRZELAJACA>();
  ally->pick_up_item(rifle, false);
  ally->weapon = rifle;
  hero->followers = {dog, ally};
  const std::vector<uint8_t> file = save_hero_file(*hero);

  // What a resume finds: the level's tables empty, the start-up's shuffle
  // of looks in the registry.
  level.exits.clear();
  level.entrances.clear();
  definitions.unidentified_names = {{"Old Pill", {"Grey Tablet", 7}}};
  BOHATER* loaded = load_hero_file(file);

  EXPECT_EQ(loaded->name, "Bob");
  EXPECT_EQ(loaded->bomb_range, 4);
  EXPECT_EQ(loaded->experience_needed, 2000);
  // Practice was filled as 10 + i, so index 11 holds 21.
  EXPECT_EQ(loaded->skill_practice[11], 21);
  EXPECT_EQ(loaded->level_id, "s02");
  EXPECT_EQ(loaded->previous_level_id, "s01");
  EXPECT_EQ(loaded->arrival_link, 2);
  EXPECT_EQ(loaded->target, nullptr);
  ASSERT_EQ(loaded->inventory.size(), 1u);
  EXPECT_EQ(loaded->weapon, loaded->inventory.front());
  EXPECT_EQ(loaded->weapon->wlasciciel, loaded);
  ASSERT_EQ(loaded->followers.size(), 2u);
  EXPECT_EQ(loaded->followers.front()->name, "Dog");
  INTELIGENTNY* loaded_ally = as_inteligentny(loaded->followers.back());
  ASSERT_NE(loaded_ally, nullptr);
  ASSERT_EQ(loaded_ally->inventory.size(), 1u);
  EXPECT_EQ(loaded_ally->weapon, loaded_ally->inventory.front());
  EXPECT_EQ(level.exits, (std::map<std::string, std::list<std::string>>{{"s02", {"s03"}}, {"START", {"s01", "s01b"}}}));
  EXPECT_EQ(level.entrances, (std::map<std::string, std::list<std::string>>{{"s01", {"s02"}}}));
  EXPECT_EQ(loaded->known_items, (std::set<std::string>{"apple", "\xC3\xA9" "clair", "Zed"}));
  EXPECT_EQ(definitions.unidentified_names,
            (std::map<std::string, std::pair<std::string, int32_t>>{{"Red Pill", {"Blue Tablet", 9}},
                                                                    {"Frag Grenade", {"Rusty Can", 6}}}));

  // The hero's target was written as none: the file is the same without it.
  EXPECT_EQ(save_hero_file(*loaded), file);
}

// The save succeeds in each case; it is the load that must stop, with the given code and message.
TEST_F(HeroRecordsTest, AHeroFileTheGameCannotUseIsRefused) {
  struct {
    const char* name;
    std::function<void(HeroRecordsTest&)> before_save;
    std::function<void()> before_load;
    int code;
    std::string message;
  } const cases[] = {
      {"stairs already defined", [](HeroRecordsTest&) {}, [] { level.exits["s01"] = {"s02"}; },
       exit_code::stairs_already_defined, "BLAD ODCZYTU:  Sa juz definicje schodow!\n"},
      {"a follower's item carried by the hero",
       [](HeroRecordsTest& t) {
         auto* ally = t.keep(new INTELIGENTNY);
         auto* junk = t.make_item<SMIEC>();
         ally->inventory.push_back(junk);
         junk->wlasciciel = t.hero;
         t.hero->followers = {ally};
       },
       [] {}, exit_code::save_file_invalid, "BLAD ODCZYTU: Niepoprawne dane w pliku\n"},
      {"his fists said to lie on the map", [](HeroRecordsTest& t) { t.hero->natural_weapon.on_level = true; },
       [] {}, exit_code::save_file_invalid, "BLAD ODCZYTU: Niepoprawne dane w pliku\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one hero, so followers of an earlier case are dropped; only the pointers go,
    // as the level owns the creatures. The fists' on_level flag is not reset, so a case placed
    // after that one would inherit it.
    hero->followers.clear();
    c.before_save(*this);
    const std::vector<uint8_t> file = save_hero_file(*hero);
    reset_load_tables();
    level.exits.clear();
    level.entrances.clear();
    // Runs after the tables are cleared, or the exits entry of the first case would be wiped
    // before the load.
    c.before_load();
    const FatalReport report = expect_fatal([&] { load_hero_file(file); });
    EXPECT_EQ(report.code, c.code);
    EXPECT_EQ(report.message, c.message);
  }
}

TEST_F(HeroRecordsTest, AHeroFileThatCannotBeWrittenFailsTheSave) {
  // The hook returns false for one step, the writing of the ".new" file, which makes that step
  // fail. The error still names the final path, and no file may stand there afterwards.
  set_save_step_hook([](int, const std::string& what) { return what != "write save/Tester.sav.new"; });
  const SAVE_FAILURE failure = expect_save_failure([&] { hero->save(); });
  end_save_pass();
  EXPECT_EQ(failure.code, exit_code::hero_file_not_created);
  EXPECT_EQ(failure.message, "BLAD ZAPISU: Nie udane stworzenie pliku save/Tester.sav");
  EXPECT_FALSE(std::filesystem::exists("save/Tester.sav"));
}

}  // namespace
