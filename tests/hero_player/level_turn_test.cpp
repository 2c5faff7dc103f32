/*
 * Steps the global level by direct calls rather than through the turn loop, and checks what each
 * call leaves on its lists, on the map and on the shadow screen. The creatures, items and gas made
 * here write their upkeep into a shared log, so a test can read back who acted and in what order.
 * Tests put raw pointers on the level's lists; the purge deletes what is queued as dead, and the
 * same call lays the stairs or draws the victory picture once the hero is alone. The death
 * sequence and the placing of monsters are replaced by lambdas that record their calls in
 * variables of this file.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/screen.h"
#include "creature_family/monster.h"
#include "data_defs/definitions.h"
#include "hero_player/hero.h"
#include "item_family/items.h"
#include "tests/support/world_fixture.h"
#include "world/level.h"

namespace {

// Lines in the order the upkeep calls came. It outlives a single test, so SetUp empties it. Names
// are read when upkeep runs, so an object may be named after it is created.
std::vector<std::string> upkeep_log;

struct LoggedItem : ITEM {
  void upkeep() override { upkeep_log.push_back("item " + name); }
};
struct LoggedCreature : ZWIERZAK {
  void upkeep() override { upkeep_log.push_back("creature " + name); }
};
struct LoggedHero : BOHATER {
  void upkeep() override { upkeep_log.push_back("hero"); }
};
struct LoggedGas : GAZ {
  void upkeep() override { upkeep_log.push_back("gas"); }
};

class LevelTurnTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    upkeep_log.clear();
    // The followers' due times are set against turn 200, and the id has to match the keys used in
    // `exits` and `level_records`.
    level.turn = 200;
    level.id = "s01";
  }

  // Makes a creature, names and places it, and appends it to the level's list, which holds the
  // pointer from then on. The order of calls is therefore the order in the list.
  template <typename T>
  T* creature(int32_t x, int32_t y, const std::string& name = "") {
    auto* c = new T;
    c->name = name;
    c->set_position(x, y);
    level.creatures.push_back(c);
    return c;
  }

  // The hero is entered in `level.creatures` like the others and also as `level.hero`, so he
  // counts in the list's size: with a rat and a bat it is three long.
  LoggedHero* hero_at(int32_t x, int32_t y) {
    auto* hero = creature<LoggedHero>(x, y);
    level.hero = hero;
    level.hero_present = true;
    return hero;
  }
};

TEST_F(LevelTurnTest, WorldTurnRunsUpkeepInOrderThenDecaysBlasts) {
  hero_at(5, 5);
  creature<LoggedCreature>(6, 6, "rat");
  auto* item = new LoggedItem;
  item->name = "can";
  level.all_items.push_back(item);
  auto* gas = new LoggedGas;
  level.gases.push_back(gas);
  // A blast of 3 loses one each world turn: 2 after the first, 0 after the third, when the cell
  // can be entered again.
  level.map.add_blast(7, 7, 3);

  level.world_turn();
  EXPECT_EQ(level.turn, 201u);
  // The item comes first although it was added after both creatures.
  EXPECT_EQ(upkeep_log, (std::vector<std::string>{"item can", "hero", "creature rat", "gas"}));
  EXPECT_EQ(level.map.get_blast(7, 7), 2);
  level.world_turn();
  level.world_turn();
  EXPECT_FALSE(level.map.blocks_move(7, 7));
  EXPECT_EQ(level.map.get_blast(7, 7), 0);
}

TEST_F(LevelTurnTest, PurgeDeletesTheQueuedObjects) {
  hero_at(5, 5);
  auto* rat = creature<LoggedCreature>(6, 6, "rat");
  creature<LoggedCreature>(8, 8, "bat");
  auto* item = new LoggedItem;
  level.all_items.push_back(item);
  // The rat and the item stay on the level's own lists while queued. The purge has to take each
  // off both lists as it deletes it, or one would keep a dangling pointer.
  level.dead_creatures.push_back(rat);
  level.dead_items.push_back(item);

  level.purge_and_check_cleared();
  EXPECT_EQ(level.creatures.size(), 2u);
  EXPECT_TRUE(level.all_items.empty());
  EXPECT_TRUE(level.dead_creatures.empty());
  EXPECT_TRUE(level.dead_items.empty());
  EXPECT_FALSE(level.map.has_monster(6, 6));
  EXPECT_TRUE(level.map.stairs.empty());  // the bat is still there
}

// At namespace scope, so that the lambda below can count without a capture; the test sets it back
// to 0 itself.
int deaths = 0;

// The purge has to notice the hero among the dead before it deletes anything, since the death
// sequence still expects to find the level whole. Throwing from the service leaves the purge at
// that very point.
TEST_F(LevelTurnTest, DeadHeroRunsTheDeathSequenceFirst) {
  deaths = 0;
  auto* hero = hero_at(5, 5);
  auto* item = new LoggedItem;
  level.all_items.push_back(item);
  level.dead_items.push_back(item);
  level.dead_creatures.push_back(hero);
  level_services.death_sequence = [] {
    ++deaths;
    // The real sequence ends the program here; nothing was deleted yet.
    EXPECT_EQ(level.all_items.size(), 1u);
    throw std::runtime_error("the program ends");
  };
  EXPECT_THROW(level.purge_and_check_cleared(), std::runtime_error);
  EXPECT_EQ(deaths, 1);
  // The exception left the hero and the item queued while they are still on the level's own lists.
  // Emptying the queues drops these pointers without deleting the objects.
  level.dead_creatures.clear();
  level.dead_items.clear();
}

TEST_F(LevelTurnTest, OnlyTheHeroLeftLaysStairsDown) {
  hero_at(5, 5);
  // Of the two exits, s02 comes first and is the one the stairs lead to; its record supplies the
  // name shown after "Way to: ".
  level.exits["s01"] = {"s02", "s09"};
  level.level_records["s02"].name = "The Second Maze";
  level.purge_and_check_cleared();
  ASSERT_EQ(level.map.stairs.size(), 1u);
  const SCHODY* stairs = level.map.stairs.front();
  EXPECT_EQ(stairs->leads_down, 1);
  EXPECT_EQ(stairs->link, 1);
  EXPECT_EQ(stairs->target_level, "s02");
  EXPECT_EQ(stairs->description, "Way to: The Second Maze");
  EXPECT_EQ(stairs->x, 20);
  EXPECT_EQ(stairs->y, 12);
  EXPECT_EQ(level.map.cells[20][12].terrain, "Stairs (down)");
  EXPECT_TRUE(level.map.has_stairs(20, 12));
  EXPECT_EQ(level.map.place_name(20, 12), "Way to: The Second Maze");
  // Laid out of the hero's sight, the stairs are still shown on his map.
  level.map.draw_map();
  EXPECT_EQ(shadow_char_at(20, 12), '>');
  EXPECT_EQ(shadow_color_at(20, 12), 14);

  level.purge_and_check_cleared();  // still cleared: one more record each turn
  EXPECT_EQ(level.map.stairs.size(), 2u);
  // With two records laid, the lookup by cell still gives the first one.
  EXPECT_EQ(level.map.find_stairs(20, 12), stairs);

  // Their text is saved: the longest level name still fits in a save.
  level.level_records["s02"].name = std::string(999, 'n');
  level.purge_and_check_cleared();
  ASSERT_EQ(level.map.stairs.size(), 3u);
  // The description is cut to 999 characters in all: "Way to: " takes 8, which leaves room for 991
  // of the name's 999.
  EXPECT_EQ(level.map.stairs.back()->description, "Way to: " + std::string(991, 'n'));
}

TEST_F(LevelTurnTest, NoStairsWhileAMonsterIsLeftOrTheHeroIsAway) {
  auto* hero = new LoggedHero;  // off the list, as after the stairs
  level.hero = hero;
  level.exits["s01"] = {"s02"};
  // The rat is now the one creature on the list, so a length of one does not by itself mean the
  // level is cleared: the one left has to be the hero.
  creature<LoggedCreature>(6, 6, "rat");
  level.purge_and_check_cleared();
  EXPECT_TRUE(level.map.stairs.empty());
  // He was never put on `level.creatures`, so he is deleted here, and `level.hero` is reset so
  // that it does not point to freed memory.
  delete hero;
  level.hero = nullptr;

  level.exits.clear();
  hero_at(5, 5);
  level.purge_and_check_cleared();  // a dead end has no stairs to lay
  EXPECT_TRUE(level.map.stairs.empty());
}

TEST_F(LevelTurnTest, VictoryPictureOnTheLastLevel) {
  level.id = "s03";
  // Row 15 lies below the picture's rows 0 to 6, so the hero stands clear of it.
  hero_at(30, 15);
  level.purge_and_check_cleared();
  const std::vector<std::string> expected = {
      "#######################################",
      "#.@.@..@@..@..@....@...@..@@..@..@..@.#",
      "#.@.@.@..@.@..@....@...@.@..@.@@.@..@.#",
      "#..@..@..@.@..@....@...@.@..@.@.@@..@.#",
      "#..@..@..@.@..@....@.@.@.@..@.@..@....#",
      "#..@...@@...@@......@.@...@@..@..@..@.#",
      "#######################################",
  };
  // Cells are indexed [x][y], so each row of text is gathered across x. A terrain other than the
  // three expected becomes '?' and fails the comparison.
  for (int y = 0; y < 7; ++y) {
    std::string row;
    for (int x = 0; x < 39; ++x) {
      const std::string& t = level.map.cells[x][y].terrain;
      row += t == "Wall" ? '#' : t == "Floor" ? '.' : t == "Weak Wall" ? '@' : '?';
    }
    EXPECT_EQ(row, expected[y]) << "row " << y;
  }
  EXPECT_EQ(find_terrain_definition("Floor").colour, 8);
  EXPECT_EQ(find_terrain_definition("Weak Wall").colour, 14);
  EXPECT_EQ(level.map.cells[2][1].colour, 14);
  EXPECT_TRUE(level.map.stairs.empty());
}

TEST_F(LevelTurnTest, ActivitySignWhileTheHeroCannotAct) {
  // `turn_before` is one less than the turn the sign is drawn for, since world_turn moves the
  // counter on. From turn 204 a wait of 57 makes the hero due on 261 and shows the sign; a wait of
  // 40, due on 244, does not.
  struct Case {
    const char* name;
    uint32_t turn_before;
    int32_t stun;
    int32_t repeat_mode;
    int32_t wait;  // his next action comes this many turns later
    char expected;
  };
  const Case cases[] = {
      {"stunned, turn 204", 203, 1, 0, 0, '\\'},
      {"resting, turn 216", 215, 0, 1, 0, '|'},
      {"away for long", 203, 0, 0, 57, '\\'},
      {"away for 40 turns", 203, 0, 0, 40, ' '},
      {"stunned, but turn 100 skips", 99, 1, 0, 0, ' '},
      {"awake and due", 203, 0, 0, 0, ' '},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Screen, level and map start afresh for each case, so that neither a sign nor a hero is
    // carried over from the one before.
    clear_display();
    reset_level_object();
    draw_picture(level.map, walled_floor());
    auto* hero = hero_at(5, 5);
    hero->status[status_index::STUN] = c.stun;
    hero->repeat_mode = c.repeat_mode;
    level.turn = c.turn_before;
    hero->next_action_time = static_cast<int32_t>(c.turn_before + 1) + c.wait;
    level.creatures.push_back(new LoggedCreature);  // not cleared: no stairs
    level.world_turn();
    EXPECT_EQ(shadow_char_at(0, 0), c.expected);
    if (c.expected != ' ') {
      EXPECT_EQ(shadow_color_at(0, 0), 15);
    }
  }
}

struct Placement {
  std::string id;
  int32_t x, y;
  bool all_speeds;
};
std::vector<Placement> placements;

TEST_F(LevelTurnTest, RespawnOutOfTheHerosSight) {
  placements.clear();
  // The lambda notes the request but adds no creature, so the hero stays alone on the list and the
  // maximum of 3 does not stop the twenty calls below.
  level_services.place_level_monster = [](LEVEL&, const std::string& id, int32_t x, int32_t y, bool all) {
    placements.push_back({id, x, y, all});
  };
  auto* hero = hero_at(5, 5);
  hero->sight.value = 12;
  LEVEL_RECORD& record = level.level_records["s01"];
  record.spawn_period = 10;
  record.max_monsters = 3;

  level.turn = 208;  // 209: not a multiple of the period
  level.respawn_monsters();
  EXPECT_TRUE(placements.empty());

  level.turn = 210;
  for (int i = 0; i < 20; ++i) level.respawn_monsters();
  ASSERT_EQ(placements.size(), 20u);
  for (const Placement& p : placements) {
    EXPECT_EQ(p.id, "s01");
    EXPECT_FALSE(p.all_speeds);
    // A cell at exactly the sight distance of 12 would still be too near.
    EXPECT_GT(distance(p.x, p.y, 5, 5), 12);
    EXPECT_TRUE(level.is_cell_free(p.x, p.y));
  }

  placements.clear();
  creature<LoggedCreature>(7, 7);
  creature<LoggedCreature>(8, 7);  // three creatures: the maximum
  level.respawn_monsters();
  EXPECT_TRUE(placements.empty());

  record.spawn_period = 0;  // bad data: no respawning, no division by zero
  // Raised from 3, so that the three creatures present cannot be what holds the respawn back.
  record.max_monsters = 100;
  level.turn = 0;
  level.respawn_monsters();
  EXPECT_TRUE(placements.empty());
}

TEST_F(LevelTurnTest, FollowersArriveByTheirStairsWhenDue) {
  auto* hero = hero_at(20, 12);
  // The arrival stairs are matched by two values: their `target_level` against the level the hero
  // came from, and their `link` against his arrival link, here s01 and 4. They lie at (10, 10),
  // well away from the hero, so a follower beside them was placed by the stairs and not by him.
  hero->previous_level_id = "s01";
  hero->arrival_link = 4;
  auto* stairs = new SCHODY;
  stairs->target_level = "s01";
  stairs->link = 4;
  stairs->x = 10;
  stairs->y = 10;
  level.map.stairs.push_back(stairs);
  auto* due = new LoggedCreature;
  due->next_action_time = 200;
  auto* later = new LoggedCreature;
  later->next_action_time = 250;
  // The one not yet due stands first, so he has to be passed over for the other to be found.
  hero->followers = {later, due};

  level.bring_in_followers();
  ASSERT_EQ(hero->followers.size(), 1u);
  EXPECT_EQ(hero->followers.front(), later);
  EXPECT_EQ(level.creatures.back(), due);
  EXPECT_LE(std::abs(due->x - 10), 1);
  EXPECT_LE(std::abs(due->y - 10), 1);
  EXPECT_TRUE(level.map.has_monster(due->x, due->y));

  // Turn 250 is exactly his time, and that is enough. Up to ten calls are allowed for him to
  // arrive.
  level.turn = 250;
  for (int i = 0; i < 10 && !hero->followers.empty(); ++i) level.bring_in_followers();
  EXPECT_TRUE(hero->followers.empty());
  EXPECT_EQ(level.creatures.back(), later);
}

TEST_F(LevelTurnTest, FollowersWithoutArrivalStairsAreDiscarded) {
  auto* hero = hero_at(20, 12);
  hero->previous_level_id = "s01";
  auto* follower = new LoggedCreature;
  hero->followers = {follower};
  // No stairs carry a matching link, so the follower has nowhere to appear. He is queued as dead
  // rather than deleted on the spot, and the next purge frees him.
  level.bring_in_followers();
  EXPECT_TRUE(hero->followers.empty());
  EXPECT_EQ(level.dead_creatures, OBJECT_LIST{follower});
  level.purge_and_check_cleared();  // deletes it
  EXPECT_TRUE(level.dead_creatures.empty());
}

TEST_F(LevelTurnTest, ClearLevelDeletesEverythingAndFreeCellsAreFound) {
  hero_at(5, 5);
  creature<LoggedCreature>(6, 6);
  level.all_items.push_back(new LoggedItem);
  level.gases.push_back(new LoggedGas);
  level.map.stairs.push_back(new SCHODY);
  level.exits["a"] = {"b"};
  level.entrances["b"] = {"a"};
  // The hero goes with the other creatures, so `level.hero` has to become null too, and the map's
  // mark on his cell is lifted.
  level.clear_level();
  EXPECT_TRUE(level.creatures.empty());
  EXPECT_TRUE(level.all_items.empty());
  EXPECT_TRUE(level.gases.empty());
  EXPECT_TRUE(level.map.stairs.empty());
  EXPECT_TRUE(level.exits.empty());
  EXPECT_TRUE(level.entrances.empty());
  EXPECT_EQ(level.hero, nullptr);
  EXPECT_FALSE(level.map.has_monster(5, 5));

  // (-1, -1) is no cell, so a free one has to come from the call.
  int32_t x = -1, y = -1;
  EXPECT_TRUE(random_free_cell(level, x, y));
  EXPECT_TRUE(level.is_cell_free(x, y));
  picture({"#"}, '#');  // nothing free: every draw fails
  EXPECT_FALSE(random_free_cell(level, x, y));
  // After a failed search the coordinates still name a cell of the map, though not a free one.
  EXPECT_TRUE(level.map.is_inside(x, y));
}

}  // namespace
