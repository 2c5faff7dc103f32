#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/exit_codes.h"
#include "core/messages.h"
#include "creature_family/monster.h"
#include "data_defs/definitions.h"
#include "hero_player/hero.h"
#include "hero_player/level_creation.h"
#include "hero_player/stairs.h"
#include "hero_player/turn_loop.h"
#include "item_family/items.h"
#include "persistence/save_set.h"
#include "tests/persistence/persistence_fixture.h"
#include "world/level.h"

namespace {

// What a creature or an item of a level is, for comparing a level with
// itself after a visit elsewhere.
using PLACED = std::tuple<std::string, std::string, int32_t, int32_t>;

class LevelChangeTest : public PersistenceTest {
 protected:
  void SetUp() override {
    PersistenceTest::SetUp();
    define_item("Incrase Range", 0);
    define_item("Rock", 1);
    auto* rat = new ZWIERZAK;
    rat->name = "Rat";
    rat->speed.value = rat->speed.maximum = 10;
    definitions.monster_definitions.push_back(rat);
    definitions.category_members[2].push_back("Rat");
    for (const char* id : {"s01", "s02"}) {
      LEVEL_RECORD& record = level.level_records[id];
      record.name = std::string("Maze ") + id;
      record.type = "Korvman";
      record.fov = 9;
      record.item_count = 4;
      record.monster_count = 4;
      record.item_weights = {{1, 10}};
      record.item_weight_total = 10;
      record.monster_weights = {{2, 10}};
      record.monster_weight_total = 10;
    }
    level.id = "START";
    level.turn = 150;
    auto* hero = new BOHATER;
    hero->set_name("Tester");
    hero->next_action_time = 150;
    level.hero = hero;
    level.creatures.push_back(hero);
    level.hero_present = true;
  }

  void TearDown() override {
    level_change_services = LEVEL_CHANGE_SERVICES();
    // Off the turn order the hero and his followers belong to no list: the
    // level deletes them with the rest once they are back on its list.
    if (BOHATER* hero = level.hero) {
      level.creatures.remove(hero);
      level.creatures.push_back(hero);
      for (MONSTER* follower : hero->followers) level.creatures.push_back(follower);
      hero->followers.clear();
    }
    PersistenceTest::TearDown();
  }

  static void define_item(const std::string& name, int32_t category) {
    auto* item = new SMIEC;
    item->name = name;
    definitions.item_definitions.push_back(item);
    if (category) definitions.category_members[category].push_back(name);
  }

  // Enters a level and opens its map up, so that paths and arrivals do not
  // hang on where the maze put its weak walls.
  void enter_open_level(const std::string& id) {
    enter_level(level, id);
    picture(walled_floor());
  }

  // The hero takes the stairs of `link` on this level to `id`.
  void take_stairs(const std::string& id, int32_t link = 1) {
    level.hero->previous_level_id = level.id;
    level.hero->arrival_link = link;
    enter_level(level, id);
    // As the turn loop does once the stairs action has returned.
    release_retired_creatures();
  }

  static std::multiset<PLACED> creatures_but_the_hero() {
    std::multiset<PLACED> placed;
    for (TOSAVE* entry : level.creatures) {
      const MONSTER* creature = as_creature_entry(entry);
      if (creature == level.hero) continue;
      placed.insert({creature->class_name, creature->name, creature->x, creature->y});
    }
    return placed;
  }

  static std::multiset<PLACED> lying_items() {
    std::multiset<PLACED> placed;
    for (TOSAVE* entry : level.items) {
      const auto* item = static_cast<const ITEM*>(entry);
      placed.insert({item->class_name, item->name, item->x, item->y});
    }
    return placed;
  }

  static std::vector<uint8_t> file_bytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(read_whole_file(path, bytes)) << path;
    return bytes;
  }

  // Every creature flag of the map is a creature's, the hero's included.
  static bool flags_match_creatures() {
    std::set<std::pair<int32_t, int32_t>> standing;
    for (TOSAVE* entry : level.creatures) {
      const MONSTER* creature = as_creature_entry(entry);
      if (level.map.is_inside(creature->x, creature->y)) standing.insert({creature->x, creature->y});
    }
    if (level.hero && level.map.is_inside(level.hero->x, level.hero->y)) {
      standing.insert({level.hero->x, level.hero->y});
    }
    std::set<std::pair<int32_t, int32_t>> flagged;
    for (int32_t x = 0; x < map_width; ++x) {
      for (int32_t y = 0; y < map_height; ++y) {
        if (level.map.has_monster(x, y)) flagged.insert({x, y});
      }
    }
    return flagged == standing;
  }

  static std::string last_message() { return message_buffer.history.back().substr(1); }

  // A friendly dog at (6, 2) that the hero, of speed 30, sees: it follows him.
  static MONSTER* add_dog_beside_a_fast_hero() {
    auto* dog = new ZWIERZAK;
    dog->set_name("Dog");
    dog->group = level.hero->group;
    dog->speed.value = dog->speed.maximum = 10;
    dog->seen_by_hero = true;
    dog->set_position(6, 2);
    level.creatures.push_back(dog);
    level.hero->speed.value = level.hero->speed.maximum = 30;
    return dog;
  }
};

TEST_F(LevelChangeTest, ALevelLeftAndEnteredAgainIsAsItWas) {
  enter_open_level("s01");
  // A new game leaves nothing behind it.
  EXPECT_TRUE(std::filesystem::is_empty("save"));
  lay_stairs(20, 12, "s02");
  level.hero->set_position(20, 12);
  const std::multiset<PLACED> creatures = creatures_but_the_hero();
  const std::multiset<PLACED> items = lying_items();
  ASSERT_FALSE(creatures.empty());
  ASSERT_FALSE(items.empty());

  take_stairs("s02");
  EXPECT_EQ(level.id, "s02");
  ASSERT_NE(level.hero, nullptr);
  EXPECT_EQ(level.hero->level_id, "s02");
  EXPECT_EQ(level.hero->name, "Tester");
  EXPECT_EQ(level.hero->x, 2);
  EXPECT_EQ(level.hero->y, 2);
  EXPECT_TRUE(level.map.has_monster(2, 2));
  EXPECT_TRUE(flags_match_creatures());
  const std::vector<uint8_t> first_file = file_bytes("save/Tester.s01");

  level.hero->set_position(5, 5);
  take_stairs("s01");
  EXPECT_EQ(level.id, "s01");
  EXPECT_EQ(level.turn, 150u);
  EXPECT_EQ(creatures_but_the_hero(), creatures);
  EXPECT_EQ(lying_items(), items);
  // He arrives by the stairs that lead where he came from, off the turn
  // order until he is due.
  EXPECT_EQ(level.hero->x, 20);
  EXPECT_EQ(level.hero->y, 12);
  EXPECT_TRUE(level.map.has_monster(20, 12));
  EXPECT_TRUE(flags_match_creatures());
  EXPECT_EQ(level.hero->sight.value, 9);
  EXPECT_FALSE(level.hero_present);
  for (TOSAVE* entry : level.creatures) EXPECT_NE(entry, static_cast<TOSAVE*>(level.hero));
  EXPECT_EQ(last_message(), "Please wait. Calculating changes...");
  // Reading a level leaves its file as it was; the level left has its own.
  EXPECT_EQ(file_bytes("save/Tester.s01"), first_file);
  EXPECT_TRUE(std::filesystem::exists("save/Tester.s02"));
  EXPECT_TRUE(std::filesystem::exists("save/Tester.sav"));
  EXPECT_TRUE(std::filesystem::exists("save/Tester.un"));
}

TEST_F(LevelChangeTest, ARevisitedLevelCatchesUpWithTheHero) {
  enter_open_level("s01");
  take_stairs("s02");
  take_stairs("s01");
  struct CASE {
    uint32_t gap;            // the hero's time ahead of the level's turn
    uint32_t turns_behind;   // the level's turn afterwards, behind his time
  };
  const CASE cases[] = {
      {500, 500},     // close enough: the level's own turn stays
      {1001, 1000},   // lives through the last 1000 turns
      {5000, 1000},
      {10000, 1000},
      {10001, 0},     // too long ago: skipped outright
      {20000, 0},
  };
  uint32_t s02_turn = 150;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.gap);
    const uint32_t hero_time = s02_turn + c.gap;
    level.hero->next_action_time = static_cast<int32_t>(hero_time);
    take_stairs("s02");
    EXPECT_EQ(level.turn, hero_time - c.turns_behind);
    s02_turn = level.turn;
    level.hero->next_action_time = static_cast<int32_t>(level.turn);
    take_stairs("s01");
  }
}

TEST_F(LevelChangeTest, FollowersTravelWithTheHeroAndArriveInTime) {
  enter_open_level("s01");
  lay_stairs(20, 12, "s02");
  take_stairs("s02");
  lay_stairs(2, 2, "s01");
  add_dog_beside_a_fast_hero();
  ASSERT_EQ(effective_value(level.hero->speed), 30);

  take_stairs("s01");
  // Distance 4, one step behind a hero of speed 30: 4 x (100 / 31 + 1).
  ASSERT_EQ(level.hero->followers.size(), 1u);
  MONSTER* follower = level.hero->followers.front();
  EXPECT_EQ(follower->name, "Dog");
  EXPECT_EQ(follower->next_action_time, 150 + 16);
  EXPECT_EQ(follower->x, -1);

  // The turn loop has him back; the follower comes when it is due.
  level.hero_present = true;
  level.bring_in_followers();
  EXPECT_EQ(level.hero->followers.size(), 1u);
  level.turn = 166;
  for (int round = 0; round < 100 && !level.hero->followers.empty(); ++round) level.bring_in_followers();
  ASSERT_TRUE(level.hero->followers.empty());
  EXPECT_EQ(level.creatures.back(), static_cast<TOSAVE*>(follower));
  EXPECT_LE(std::abs(follower->x - 20), 1);
  EXPECT_LE(std::abs(follower->y - 12), 1);
  EXPECT_TRUE(level.map.has_monster(follower->x, follower->y));

  // The level it left keeps no trace of it.
  level.hero->next_action_time = static_cast<int32_t>(level.turn);
  take_stairs("s02");
  for (const PLACED& placed : creatures_but_the_hero()) EXPECT_NE(std::get<1>(placed), "Dog");
  EXPECT_FALSE(level.map.has_monster(6, 2));
}

TEST_F(LevelChangeTest, LeavingWithoutTheSavedGamesStopsBeforeAnythingChanges) {
  enter_open_level("s01");
  level_change_services = LEVEL_CHANGE_SERVICES();
  const FatalReport report = expect_fatal([] { enter_level(level, "s02"); });
  EXPECT_EQ(report.code, exit_code::internal_error);
  EXPECT_EQ(report.message, "BLAD: zmiana poziomu nie ma zarejestrowanej uslugi load_player\n");
  EXPECT_EQ(level.id, "s01");
  EXPECT_TRUE(std::filesystem::is_empty("save"));
}

// The stairs taken on a full disk: the level stays, with the hero on the
// stairs and his would-be follower where it stood, the error is in the
// panel, and the files of the last good save are untouched.
TEST_F(LevelChangeTest, AChangeWhoseSaveFailsLeavesTheHeroOnTheOldMaze) {
  enter_open_level("s01");
  lay_stairs(20, 12, "s02");
  level.hero->set_position(20, 12);
  take_stairs("s02");
  lay_stairs(2, 2, "s01");
  MONSTER* friend_ = add_dog_beside_a_fast_hero();
  level.creatures.push_back(level.hero);  // due and in the turn order, as the loop has him
  level.hero_present = true;
  const OBJECT_LIST turn_order = level.creatures;
  std::map<std::string, std::vector<uint8_t>> last_good;
  for (const auto& entry : std::filesystem::directory_iterator("save")) {
    last_good[entry.path().string()] = file_bytes(entry.path().string());
  }
  const bool cell_blocked = level.map.cells[2][2].blocks_move;
  BOHATER* hero = level.hero;

  for (const int failing_step : {0, 5, 7}) {
    SCOPED_TRACE("disk full at step " + std::to_string(failing_step));
    static int fail_at;
    fail_at = failing_step;
    set_save_step_hook([](int step, const std::string&) { return step != fail_at; });
    EXPECT_FALSE(use_stairs(*hero, 1));
    set_save_step_hook(nullptr);

    EXPECT_EQ(level.id, "s02");
    EXPECT_EQ(level.hero, hero);
    EXPECT_EQ(hero->x, 2);
    EXPECT_EQ(hero->y, 2);
    EXPECT_EQ(level.map.cells[2][2].blocks_move, cell_blocked);
    EXPECT_EQ(hero->previous_level_id, "s01");
    EXPECT_TRUE(hero->followers.empty());
    EXPECT_EQ(level.creatures, turn_order);
    EXPECT_EQ(friend_->x, 6);
    EXPECT_TRUE(level.map.has_monster(6, 2));
    EXPECT_TRUE(flags_match_creatures());
    EXPECT_EQ(last_message(), "BLAD ZAPISU: Nie udane stworzenie pliku save/Tester.s02");
    EXPECT_EQ(message_buffer.history.back()[0], 12);
    std::map<std::string, std::vector<uint8_t>> now;
    for (const auto& entry : std::filesystem::directory_iterator("save")) {
      now[entry.path().string()] = file_bytes(entry.path().string());
    }
    // Refused before the commit: nothing of this save is left behind.
    EXPECT_EQ(now, last_good);
  }

  // With room on the disk again the same stairs work, the dog following.
  EXPECT_TRUE(use_stairs(*hero, 1));
  release_retired_creatures();
  EXPECT_EQ(level.id, "s01");
  ASSERT_EQ(level.hero->followers.size(), 1u);
  EXPECT_EQ(level.hero->followers.front()->name, "Dog");
}

}  // namespace
