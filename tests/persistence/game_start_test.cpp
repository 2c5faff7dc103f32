// The whole game in-process with the shipped data and a fixed clock: a new
// game, its levels cleared and left, save and quit with the resume, the
// quit that ends in the death screen, and the starts that find a save
// broken off or a level file gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/keys.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/screen.h"
#include "creature_family/monster.h"
#include "data_defs/def_item.h"
#include "data_defs/definitions.h"
#include "hero_player/hero.h"
#include "hero_player/level_creation.h"
#include "hero_player/services.h"
#include "hero_player/stairs.h"
#include "hero_player/turn_loop.h"
#include "item_family/level_view.h"
#include "persistence/game_start.h"
#include "tests/persistence/persistence_fixture.h"
#include "world/level.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view victory_rows[] = {
    "#######################################", "#.@.@..@@..@..@....@...@..@@..@..@..@.#",
    "#.@.@.@..@.@..@....@...@.@..@.@@.@..@.#", "#..@..@..@.@..@....@...@.@..@.@.@@..@.#",
    "#..@..@..@.@..@....@.@.@.@..@.@..@....#", "#..@...@@...@@......@.@...@@..@..@..@.#",
    "#######################################",
};

struct SaveBrokenOff {};

class GameStartTest : public PersistenceTest {
 protected:
  void SetUp() override {
    const fs::path source = fs::current_path();
    PersistenceTest::SetUp();
    // start_game reads the definitions from data/ in the working directory.
    fs::create_directory_symlink(source / "data", dir / "data");
    player_name = "Ann";
    wire_services();
  }
  void TearDown() override {
    forget_the_process();
    hero_services = HERO_SERVICES();
    PersistenceTest::TearDown();
  }

  static void wire_services() {
    register_game_services();
    register_persistence_services();
    register_game_start_services();
  }

  // The whole start-up, as the program runs it, with a key for the intro.
  void start(const std::string& name) {
    player_name = name;
    definitions.clear();
    backend->keys = {' '};
    testing::internal::CaptureStdout();
    start_game(name);
    console = testing::internal::GetCapturedStdout();
  }

  // What ends with the process: the level and everything on it, the
  // definitions, the messages, the options, the counter.
  void forget_the_process() {
    release_retired_creatures();
    // A save broken off never ended its pass.
    end_save_pass();
    if (save_set_open()) {
      begin_save_set();
      commit_save_set();
    }
    set_save_step_hook(nullptr);
    // Off the turn order the hero (and those who follow him) belong to no
    // list: the level deletes them once they are back on its list.
    if (BOHATER* hero = level.hero) {
      level.creatures.remove(hero);
      level.creatures.push_back(hero);
      for (MONSTER* follower : hero->followers) level.creatures.push_back(follower);
      hero->followers.clear();
    }
    level.dead_creatures.clear();
    reset_level_object();
    definitions.clear();
    message_buffer.reset();
    options = OPTIONS();
    key_table = KEY_TABLE();
    unique_counter = unique_counter_start;
    reset_load_tables();
    saved_objects.clear();
    wire_services();
  }

  // Every creature but the hero killed, then the world turn that purges them.
  static void kill_all_but_the_hero() {
    for (TOSAVE* entry : level.creatures) {
      MONSTER* creature = as_creature_entry(entry);
      if (creature == level.hero || creature->dead) continue;
      creature->dead = true;
      creature->set_position(-1, -1);
      level.dead_creatures.push_back(creature);
    }
    level.world_turn();
  }

  static FatalReport save_and_quit_now() {
    return expect_fatal([] { save_and_quit(player_name); });
  }

  static size_t history_count(const std::string& entry) {
    return static_cast<size_t>(std::count(message_buffer.history.begin(), message_buffer.history.end(), entry));
  }

  std::string console;
};

TEST_F(GameStartTest, ANewGameGreetsThePlayerAndStartsOnTheFirstMazeWithNothingSaved) {
  start("Ann");
  EXPECT_NE(console.find("Reading file data/levels.def"), std::string::npos);
  EXPECT_EQ(level.id, "s01");
  EXPECT_EQ(level.turn, 100u);
  BOHATER* hero = level.hero;
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->name, "Ann");
  EXPECT_EQ(hero->level_id, "s01");
  EXPECT_EQ(hero->bomb_range, 3);
  EXPECT_EQ(hero->x, 2);
  EXPECT_EQ(hero->y, 2);
  EXPECT_TRUE(level.hero_present);
  EXPECT_NE(std::find(level.creatures.begin(), level.creatures.end(), hero), level.creatures.end());
  EXPECT_GT(level.creatures.size(), 1u);
  EXPECT_EQ(history_count(std::string(1, 15) + "Good luck Ann!"), 1u);
  EXPECT_STREQ(screen_name, "Ann");
  // Leaving "START" for the first maze writes nothing.
  EXPECT_TRUE(save_dir_names().empty());
}

TEST_F(GameStartTest, ClearingTheFirstMazeLaysStairsWhichLeadDownWithAFollower) {
  start("Ann");
  kill_all_but_the_hero();
  const SCHODY* stairs = level.map.find_stairs(20, 12);
  ASSERT_NE(stairs, nullptr);
  EXPECT_EQ(stairs->target_level, "s02");
  EXPECT_EQ(stairs->description, "Way to: The Flooded Maze");

  // A friend beside the stairs, in the hero's sight, goes down with him.
  level.map.cells[20][13] = find_terrain_definition("Floor");
  MONSTER* friend_ = create_monster(level, 20, 13, "Maze Rat");
  ASSERT_NE(friend_, nullptr);
  friend_->group = level.hero->group;
  friend_->seen_by_hero = true;
  level.hero->set_position(20, 12);
  const uint32_t turn_of_leaving = level.turn;

  EXPECT_TRUE(use_stairs(*level.hero, 1));
  BOHATER* hero = level.hero;
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(level.id, "s02");
  EXPECT_EQ(hero->level_id, "s02");
  EXPECT_EQ(hero->previous_level_id, "s01");
  EXPECT_EQ(hero->arrival_link, 1);
  EXPECT_EQ(level.turn, turn_of_leaving);
  EXPECT_EQ(hero->next_action_time, static_cast<int32_t>(turn_of_leaving + 5));
  EXPECT_EQ(save_dir_names(), (std::vector<std::string>{"Ann.msg", "Ann.opt", "Ann.s01", "Ann.sav", "Ann.un"}));
  ASSERT_EQ(hero->followers.size(), 1u);
  EXPECT_EQ(hero->followers.front()->name, "Maze Rat");

  // A new maze has no stairs to arrive by: the follower is gone at once.
  level.bring_in_followers();
  EXPECT_TRUE(hero->followers.empty());
  EXPECT_EQ(level.dead_creatures.size(), 1u);
  level.purge_and_check_cleared();
}

TEST_F(GameStartTest, ClearingTheLastMazeSpellsTheVictory) {
  start("Ann");
  enter_level(level, "s03");
  // As the turn loop does once he is due.
  level.creatures.push_back(level.hero);
  kill_all_but_the_hero();
  for (int32_t y = 0; y < 7; ++y) {
    for (int32_t x = 0; x < 39; ++x) {
      const char c = victory_rows[y][x];
      const std::string expected = c == '#' ? "Wall" : c == '.' ? "Floor" : "Weak Wall";
      ASSERT_EQ(level.map.cells[x][y].terrain, expected) << x << "," << y;
    }
  }
  EXPECT_EQ(find_terrain_definition("Floor").colour, 8);
  EXPECT_EQ(find_terrain_definition("Weak Wall").colour, 14);
  EXPECT_TRUE(level.map.stairs.empty());

  // Seen from below the wall of row 6, the picture is on the map as laid,
  // in the colour of remembered cells.
  level.map.cells[20][12] = find_terrain_definition("Floor");
  level.hero->set_position(20, 12);
  level.hero->look_around();
  draw_level_view();
  for (int32_t y = 0; y < 7; ++y) {
    std::string row;
    for (int32_t x = 0; x < 39; ++x) row += shadow_char_at(x, y);
    std::string expected(victory_rows[y]);
    std::replace(expected.begin(), expected.end(), '@', '#');  // a weak wall's glyph
    EXPECT_EQ(row, expected) << "row " << y;
  }
  for (int32_t x = 0; x < 39; ++x) EXPECT_EQ(shadow_color_at(x, 3), 8) << x;
}

TEST_F(GameStartTest, SaveAndQuitThenAStartWithTheSameNameResumesWithoutAGreeting) {
  struct Case {
    const char* name;
    const char* screen;
  };
  for (const Case c : {Case{"Ann", "Ann"}, Case{"", ""}, Case{"Maximilianus", "Maximili"}}) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    start(name);
    level.hero->set_position(2, 3);
    level.hero->bomb_range = 5;
    level.turn = 140;
    message_buffer.add_message("A marker.", 7);
    const size_t others = level.creatures.size() - 1;

    EXPECT_EQ(save_and_quit_now().code, 0);
    EXPECT_EQ(save_dir_names(), (std::vector<std::string>{name + ".msg", name + ".opt", name + ".s01",
                                                          name + ".sav", name + ".un"}));
    forget_the_process();
    start(name);
    EXPECT_STREQ(screen_name, c.screen);
    EXPECT_EQ(level.id, "s01");
    EXPECT_EQ(level.turn, 140u);
    BOHATER* hero = level.hero;
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->name, name);
    EXPECT_EQ(hero->x, 2);
    EXPECT_EQ(hero->y, 3);
    EXPECT_EQ(hero->bomb_range, 5);
    // Off the turn order until he is due; the others are all back.
    EXPECT_FALSE(level.hero_present);
    EXPECT_EQ(level.creatures.size(), others);
    EXPECT_EQ(history_count(std::string(1, 15) + "Good luck " + name + "!"), 1u);
    EXPECT_EQ(history_count(std::string(1, 7) + "A marker."), 1u);
    forget_the_process();
    fs::remove_all("save");
    fs::create_directory("save");
  }
}

TEST_F(GameStartTest, QuittingEndsOnTheDeathScreenAndLeavesNoSavedGame) {
  start("Ann");
  EXPECT_EQ(save_and_quit_now().code, 0);
  forget_the_process();
  start("Ann");
  // The quit action: the hero dies, then the game is saved and quit.
  level.creatures.push_back(level.hero);
  level.hero->die();
  // The key comes once the death screen is up (after the 0), not typed ahead.
  backend->keys = {0, 'x'};
  const FatalReport end = save_and_quit_now();
  EXPECT_EQ(end.code, 0);
  EXPECT_TRUE(save_dir_names().empty());
  EXPECT_TRUE(fs::exists("death.htm"));
  level.dead_creatures.clear();
}

TEST_F(GameStartTest, ASaveBrokenOffAfterItsMarkerIsCompletedBeforeTheStartLooksForIt) {
  start("Ann");
  level.turn = 170;
  set_save_step_hook([](int, const std::string& what) -> bool {
    // Stopped once the marker names the set, before its first file is in place.
    if (what.rfind("rename ", 0) == 0 && what.find(".commit") == std::string::npos) throw SaveBrokenOff{};
    return true;
  });
  EXPECT_THROW(save_and_quit(player_name), SaveBrokenOff);
  EXPECT_FALSE(fs::exists("save/Ann.sav"));
  forget_the_process();
  start("Ann");
  EXPECT_EQ(level.turn, 170u);
  EXPECT_FALSE(level.hero_present);  // resumed, not begun anew
  EXPECT_EQ(history_count(std::string(1, 15) + "Good luck Ann!"), 1u);
}

// The game saved at turn 150, then saved again at turn 170 and stopped at
// each disk step of that save in turn, by a death or by a full disk: the
// next start always resumes, at one turn or the other.
TEST_F(GameStartTest, ASaveStoppedAtAnyStepResumesTheGameFromBeforeOrAfterIt) {
  static int stop_at;
  static bool disk_full;
  static int steps;
  const auto stop = [](int step, const std::string&) -> bool {
    steps = step + 1;
    if (step != stop_at) return true;
    if (!disk_full) throw SaveBrokenOff{};
    return false;
  };
  const auto save_at = [&](uint32_t turn, int stopped_at) {
    start("Ann");
    level.turn = turn;
    stop_at = stopped_at;
    set_save_step_hook(stop);
    if (stopped_at < 0 || disk_full) {
      save_and_quit_now();
    } else {
      EXPECT_THROW(save_and_quit(player_name), SaveBrokenOff);
    }
    forget_the_process();
  };
  disk_full = false;
  save_at(150, -1);
  const int all_steps = steps;
  ASSERT_GT(all_steps, 5);

  std::set<uint32_t> resumed_at;
  for (const bool full : {false, true}) {
    for (int step = 0; step < all_steps; ++step) {
      SCOPED_TRACE((full ? "disk full at step " : "killed at step ") + std::to_string(step));
      fs::remove_all("save");
      fs::create_directory("save");
      disk_full = false;
      save_at(150, -1);
      disk_full = full;
      save_at(170, step);
      start("Ann");
      EXPECT_TRUE(level.turn == 150u || level.turn == 170u) << level.turn;
      resumed_at.insert(level.turn);
      EXPECT_FALSE(level.hero_present);  // resumed, not begun anew
      EXPECT_EQ(history_count(std::string(1, 15) + "Good luck Ann!"), 1u);
      forget_the_process();
    }
  }
  // Stopped early the old game stays; stopped past the commit the new one.
  EXPECT_EQ(resumed_at, (std::set<uint32_t>{150, 170}));
}

TEST_F(GameStartTest, AHeroWhoseLevelFileIsGoneFindsHisLevelBuiltAgainAndActsAtOnce) {
  start("Ann");
  level.turn = 160;
  level.hero->next_action_time = 7000;
  EXPECT_EQ(save_and_quit_now().code, 0);
  fs::remove("save/Ann.s01");
  forget_the_process();
  start("Ann");
  EXPECT_EQ(level.id, "s01");
  EXPECT_EQ(level.turn, 7000u);
  EXPECT_EQ(level.hero->x, 2);
  EXPECT_EQ(level.hero->y, 2);
  EXPECT_GT(level.creatures.size(), 0u);
  EXPECT_EQ(level.map.cells[0][0].terrain, "Border");
}

}  // namespace
