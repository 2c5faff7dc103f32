// The whole game in-process with the shipped data and a fixed clock: a new
// game, its levels cleared and left, save and quit with the resume, the
// quit that ends in the death screen, and the starts that find a save
// broken off or a level file gone.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/exit_codes.h"
#include "core/geometry.h"
#include "core/globals.h"
#include "core/hangup.h"
#include "core/keys.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/screen.h"
#include "creature_family/monster.h"
#include "creature_family/robot.h"
#include "data_defs/def_item.h"
#include "data_defs/definitions.h"
#include "hero_player/hero.h"
#include "hero_player/level_creation.h"
#include "hero_player/services.h"
#include "hero_player/stairs.h"
#include "hero_player/turn_loop.h"
#include "item_family/gas.h"
#include "item_family/item.h"
#include "item_family/level_view.h"
#include "persistence/game_files.h"
#include "persistence/game_start.h"
#include "persistence/save_set.h"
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
  EXPECT_EQ(exit_notes(), "");
  level.dead_creatures.clear();
}

TEST_F(GameStartTest, ADeathThatCannotRemoveAFileSaysSoOnTheTerminal) {
  start("Ann");
  EXPECT_EQ(save_and_quit_now().code, 0);
  forget_the_process();
  start("Ann");
  // Not even root removes a directory as a file.
  fs::remove("save/Ann.msg");
  fs::create_directory("save/Ann.msg");
  level.creatures.push_back(level.hero);
  level.hero->die();
  backend->keys = {0, 'x'};  // after the death screen is up
  EXPECT_EQ(save_and_quit_now().code, 0);
  EXPECT_EQ(exit_notes(), "Could not remove save/Ann.msg: Is a directory\n");
  EXPECT_EQ(save_dir_names(), std::vector<std::string>{"Ann.msg"});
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
    if (stopped_at < 0) {
      save_and_quit_now();
    } else if (disk_full) {
      // The failed save returns to the game.
      save_and_quit(player_name);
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

// The resumed game of turn 150 is played on: a save and quit on a full disk
// shows its error and the hero plays on; then a hang-up saves the game he
// played, and a resume finds it.
TEST_F(GameStartTest, AFailedSaveGoesOnPlayingAndAHangUpSavesTheGame) {
  start("Ann");
  level.turn = 150;
  EXPECT_EQ(save_and_quit_now().code, 0);
  forget_the_process();
  start("Ann");
  const std::vector<uint8_t> last_good = file_bytes("save/Ann.sav");
  const int32_t x = level.hero->x;
  const int32_t y = level.hero->y;

  set_save_step_hook([](int, const std::string&) { return false; });
  backend->keys = {'S', 'y', '2'};
  EXPECT_THROW(for (;;) run_turn_loop_once(level), KeyScriptExhausted);
  EXPECT_EQ(message_buffer.history.back(), "\x0c" "BLAD ZAPISU: Nie udane stworzenie pliku save/Ann.s01");
  EXPECT_EQ(file_bytes("save/Ann.sav"), last_good);
  EXPECT_EQ(level.hero->x, x);
  const int32_t moved_y = level.hero->y;
  EXPECT_EQ(moved_y, y + 1);
  ASSERT_NE(std::find(level.creatures.begin(), level.creatures.end(), level.hero), level.creatures.end());

  // A hang-up on a full disk: nobody reads the panel any more.
  note_hangup();
  const FatalReport unsaved = expect_fatal([] { run_turn_loop_once(level); });
  EXPECT_EQ(unsaved.code, 82);
  EXPECT_FALSE(unsaved.waited);
  EXPECT_EQ(file_bytes("save/Ann.sav"), last_good);

  // The disk has room again: the hang-up is saved where the hero's next
  // command would have been read, with no key read at all.
  set_save_step_hook(nullptr);
  backend->keys.clear();
  EXPECT_EQ(expect_fatal([] { run_turn_loop_once(level); }).code, 0);
  clear_hangup();
  forget_the_process();
  start("Ann");
  EXPECT_EQ(level.hero->y, moved_y);
}

TEST_F(GameStartTest, AHangUpAtTheIntroEndsCleanlyWithNothingSaved) {
  note_hangup();
  player_name = "Ann";
  definitions.clear();
  backend->keys.clear();
  testing::internal::CaptureStdout();
  const FatalReport end = expect_fatal([] { start_game("Ann"); });
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(end.code, 0);
  EXPECT_TRUE(save_dir_names().empty());
  EXPECT_EQ(level.hero, nullptr);
}

// A dead game's maze left behind (a death cut short, a hero file removed by
// hand) is not the new game's: every file of that name goes first.
TEST_F(GameStartTest, ANewGameRemovesWhatAnEarlierGameOfTheNameLeft) {
  start("Ann");
  level.hero->set_position(7, 1);
  EXPECT_EQ(save_and_quit_now().code, 0);
  forget_the_process();
  fs::remove("save/Ann.sav");
  for (const char* leftover : {"save/Ann.s09", "save/Ann.s02.new", "save/Ann.msg.new", "save/Other.s01"}) {
    write_file(leftover, "old");
  }
  start("Ann");
  EXPECT_EQ(history_count(std::string(1, 15) + "Good luck Ann!"), 1u);
  EXPECT_EQ(level.hero->x, 2);
  EXPECT_EQ(level.hero->y, 2);
  EXPECT_TRUE(level.map.has_monster(2, 2));
  EXPECT_EQ(save_dir_names(), (std::vector<std::string>{"Other.s01"}));

  // The death takes every file of the name too, those of levels the
  // definitions do not have among them.
  EXPECT_EQ(save_and_quit_now().code, 0);
  forget_the_process();
  write_file("save/Ann.s09", "old");
  start("Ann");
  level.creatures.push_back(level.hero);
  level.hero->die();
  backend->keys = {0, 'x'};
  EXPECT_EQ(save_and_quit_now().code, 0);
  level.dead_creatures.clear();
  EXPECT_EQ(save_dir_names(), (std::vector<std::string>{"Other.s01"}));
}

// A save interrupted after its commit whose files cannot be put in place:
// the start stops and leaves everything for the next try.
TEST_F(GameStartTest, ASaveThatCannotBeCompletedStopsTheStartAndStaysForTheNextTry) {
  write_file("save/Ann.sav.commit", "save/Ann.s01\nsave/Ann.sav\n");
  write_file("save/Ann.s01.new", "level");
  write_file("save/Ann.sav.new", "hero");
  fs::create_directory("save/Ann.sav");  // nothing can be renamed over it
  const FatalReport report = expect_fatal([this] { start("Ann"); });
  testing::internal::GetCapturedStdout();  // the start's, cut short
  EXPECT_EQ(report.code, exit_code::save_set_unfinished);
  EXPECT_EQ(report.message, "BLAD ODCZYTU: Nie udane dokonczenie zapisu save/Ann.sav.commit\n");
  EXPECT_TRUE(report.waited);
  EXPECT_EQ(save_dir_names(),
            (std::vector<std::string>{"Ann.s01", "Ann.sav", "Ann.sav.commit", "Ann.sav.new"}));
  // Once the way is clear the next start completes the save.
  fs::remove("save/Ann.sav");
  forget_the_process();
  write_file("save/Ann.s01.new", "level");
  EXPECT_TRUE(recover_save_set("Ann"));
  EXPECT_EQ(file_contents("save/Ann.sav"), "hero");
  EXPECT_EQ(save_dir_names(), (std::vector<std::string>{"Ann.s01", "Ann.sav"}));
}

// Start-up never waits on a pipe where the hero file should be: that is no
// saved game.
TEST_F(GameStartTest, APipeInPlaceOfTheHeroFileIsNoSavedGame) {
  ASSERT_EQ(mkfifo("save/Ann.sav", 0600), 0);
  start("Ann");
  EXPECT_TRUE(level.hero_present);  // a new game
  EXPECT_EQ(history_count(std::string(1, 15) + "Good luck Ann!"), 1u);
}

// The data's texts that a save keeps, at the longest a save file holds:
// the fists every creature fights with, a rat's name and a robot's program.
// The game saves and resumes with them whole; one byte more in any of them
// stops the start at its line, before a game is saved that no start reads.
TEST_F(GameStartTest, DataTextsAtTheSaveLimitResumeAndOneByteMoreStopsTheStart) {
  const fs::path shipped = fs::read_symlink("data");
  const std::string program = "05b!5m0c8d";
  struct TEXT {
    const char* file;
    std::string shipped;
    int line;
  };
  const TEXT texts[] = {{"data/items.def", "Bare Hands", 164},
                        {"data/monsters.def", "Bare Hands", 0},
                        {"data/monsters.def", "Maze Rat", 35},
                        {"data/items.def", program, 324}};
  const auto padded = [](const std::string& text, size_t length) { return text + std::string(length - text.size(), '5'); };
  // The shipped data with every text padded to 999 bytes, one of them to 1000.
  const auto write_data = [&](const std::string& longer) {
    fs::remove_all("data");  // a link goes, not what it leads to
    fs::copy(shipped, "data", fs::copy_options::recursive);
    for (const TEXT& text : texts) {
      std::string content = file_contents(text.file).value();
      const std::string from = "\"" + text.shipped + "\"";
      const std::string to = "\"" + padded(text.shipped, text.shipped == longer ? 1000 : 999) + "\"";
      ASSERT_NE(content.find(from), std::string::npos) << text.shipped;
      for (size_t at = content.find(from); at != std::string::npos; at = content.find(from, at + to.size())) {
        content.replace(at, from.size(), to);
      }
      write_file(text.file, content);
    }
  };

  write_data("");
  start("Ann");
  EXPECT_EQ(level.hero->natural_weapon.name, padded("Bare Hands", 999));
  std::vector<POINT> free_cells;
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      if (level.is_cell_free(x, y)) free_cells.push_back({x, y});
    }
  }
  ASSERT_GE(free_cells.size(), 2u);
  ASSERT_NE(create_monster(level, free_cells[0].x, free_cells[0].y, padded("Maze Rat", 999)), nullptr);
  ASSERT_NE(create_monster(level, free_cells[1].x, free_cells[1].y, "Combat Robot"), nullptr);
  EXPECT_EQ(save_and_quit_now().code, 0);
  forget_the_process();
  start("Ann");
  EXPECT_FALSE(level.hero_present);  // resumed
  EXPECT_EQ(level.hero->natural_weapon.name, padded("Bare Hands", 999));
  bool rat = false;
  const ROBOT* robot = nullptr;
  for (TOSAVE* entry : level.creatures) {
    const MONSTER* creature = as_creature_entry(entry);
    rat = rat || creature->name == padded("Maze Rat", 999);
    if (as_robot(creature) != nullptr) robot = as_robot(creature);
  }
  EXPECT_TRUE(rat);
  ASSERT_NE(robot, nullptr);
  EXPECT_EQ(robot->powloka->cpu->program, padded(program, 999));

  for (const TEXT& text : texts) {
    if (text.line == 0) continue;
    SCOPED_TRACE(text.shipped);
    forget_the_process();
    write_data(text.shipped);
    player_name = "Ann";
    definitions.clear();
    testing::internal::CaptureStdout();
    const FatalReport report = expect_fatal([] { start_game("Ann"); });
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(report.code, 221);
    EXPECT_EQ(report.message, "BLAD: Tekst dluzszy niz 999 znakow w linii #" + std::to_string(text.line));
  }
}

// A name longer than a file name may be: the files take its first 200
// bytes, and the game saves and resumes under it.
TEST_F(GameStartTest, AVeryLongNameSavesAndResumesUnderItsFirst200Letters) {
  const std::string name(300, 'A');
  const std::string base(200, 'A');
  start(name);
  level.hero->set_position(2, 3);
  EXPECT_EQ(save_and_quit_now().code, 0);
  EXPECT_EQ(save_dir_names(), (std::vector<std::string>{base + ".msg", base + ".opt", base + ".s01",
                                                        base + ".sav", base + ".un"}));
  forget_the_process();
  start(name);
  EXPECT_FALSE(level.hero_present);  // resumed
  EXPECT_EQ(level.hero->name, name);
  EXPECT_EQ(level.hero->y, 3);
  // Leaving the level writes the whole set, the marker with it.
  level.creatures.push_back(level.hero);
  level.hero_present = true;
  kill_all_but_the_hero();
  level.hero->set_position(20, 12);
  ASSERT_TRUE(use_stairs(*level.hero, 1));
  EXPECT_EQ(level.id, "s02");
  EXPECT_TRUE(fs::exists("save/" + base + ".s01"));
  EXPECT_FALSE(fs::exists("save/" + base + ".sav.commit"));
}

// The program's own end after a damaged file: no test interceptor, the
// real exit with the level's teardown over whatever the load had made (and,
// in the sanitizer build, the leak check at exit).
[[noreturn]] void start_without_interceptor(const std::function<void()>& start) {
  set_fatal_interceptor(nullptr);
  set_pre_screen_key_reader([] { return static_cast<int>('\n'); });
  start();
  std::exit(99);  // resumed: not what a damaged file may do
}

TEST_F(GameStartTest, DamagedSaveFilesEndWithTheirErrorAndNoCrash) {
  start("Ann");
  // Something of every kind on the maze and in the file: items, a bomb, a
  // cloud, creatures.
  level.hero->set_position(2, 3);
  ITEM* bomb = create_item(level, 3, 3, "Small Bomb");
  ASSERT_NE(bomb, nullptr);
  ASSERT_TRUE(level.add_gas(4, 4, property::SMOKE, 5));
  EXPECT_EQ(save_and_quit_now().code, 0);
  forget_the_process();
  const std::vector<uint8_t> level_file = file_bytes("save/Ann.s01");
  const std::vector<uint8_t> hero_file = file_bytes("save/Ann.sav");
  ASSERT_GT(level_file.size(), 40000u);
  ASSERT_GT(hero_file.size(), 200u);

  const auto cut = [](std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(size);
    return bytes;
  };
  const auto flipped = [](std::vector<uint8_t> bytes, size_t at, uint8_t bits) {
    bytes.at(at) ^= bits;
    return bytes;
  };
  // Where a text first stands in the file.
  const auto at = [](const std::vector<uint8_t>& bytes, const std::string& text) {
    const auto found = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
    EXPECT_NE(found, bytes.end()) << text;
    return static_cast<size_t>(found - bytes.begin());
  };
  const std::string truncated = "Nieoczekiwany koniec pliku";
  struct CASE {
    const char* name;
    const char* file;
    std::vector<uint8_t> bytes;
    int code;
    std::string message;
  };
  const size_t cells = at(level_file, "MAP") + 7;
  const CASE cases[] = {
      {"an empty level file", "s01", {}, exit_code::save_file_truncated, truncated},
      {"a level file cut in its head", "s01", cut(level_file, 11), exit_code::save_file_truncated, truncated},
      {"a level file cut among its items", "s01", cut(level_file, at(level_file, "GRANAT") + 30),
       exit_code::save_file_truncated, truncated},
      {"a level file cut among its creatures", "s01", cut(level_file, at(level_file, "ZWIERZAK") + 60),
       exit_code::save_file_truncated, truncated},
      {"a level file cut among its cells", "s01", cut(level_file, cells + 20000), exit_code::save_file_truncated,
       truncated},
      {"a level file short of its last byte", "s01", cut(level_file, level_file.size() - 1),
       exit_code::save_file_truncated, truncated},
      {"a level file with a string length flipped", "s01", flipped(level_file, 3, 0x80),
       exit_code::save_string_too_long, "rozmiar stringa"},
      {"a level file with a class name flipped", "s01", flipped(level_file, at(level_file, "GRANAT"), 0x20),
       exit_code::unknown_save_object, "Nie zdefiniowany obiekt"},
      {"a level file with a list marker flipped", "s01", flipped(level_file, at(level_file, "LISTA") + 4, 1),
       exit_code::unexpected_save_string, "Oczekiwany string LISTA"},
      {"a hero file cut in its head", "sav", cut(hero_file, 9), exit_code::save_file_truncated, truncated},
      {"a hero file cut half-way", "sav", cut(hero_file, hero_file.size() / 2), exit_code::save_file_truncated,
       truncated},
      {"a hero file short of its last byte", "sav", cut(hero_file, hero_file.size() - 1),
       exit_code::save_file_truncated, truncated},
      {"a hero file of another class", "sav", flipped(hero_file, 4, 0x20), exit_code::unexpected_save_string,
       "Oczekiwany string BOHATER"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    write_file("save/Ann.s01", level_file);
    write_file("save/Ann.sav", hero_file);
    write_file(std::string("save/Ann.") + c.file, c.bytes);
    EXPECT_EXIT(start_without_interceptor([this] { start("Ann"); }), testing::ExitedWithCode(c.code), c.message);
  }

  // The same at a level change, the next maze's file cut among its items:
  // the hero read back and the one who left are torn down too.
  std::vector<uint8_t> next_level = cut(level_file, at(level_file, "GRANAT") + 30);
  ASSERT_EQ(std::string(next_level.begin() + 17, next_level.begin() + 20), "s01");
  next_level[19] = '2';
  write_file("save/Ann.s01", level_file);
  write_file("save/Ann.sav", hero_file);
  write_file("save/Ann.s02", next_level);
  EXPECT_EXIT(start_without_interceptor([this] {
                start("Ann");
                level.creatures.push_back(level.hero);
                level.hero_present = true;
                kill_all_but_the_hero();
                level.hero->set_position(20, 12);
                use_stairs(*level.hero, 1);
              }),
              testing::ExitedWithCode(exit_code::save_file_truncated), truncated);
}

// Random play with a fixed seed: steps, bombs and waits, saves with the
// resume after each, level changes and deaths with the new game after
// them. Every saved game loads again, and after every turn the cells'
// counters and creature flags agree with the level's lists.
TEST_F(GameStartTest, RandomPlayWithSavesResumesAndLevelChangesAlwaysLoadsAgain) {
  std::mt19937 draw(test_seed);
  const auto cells_agree = [] {
    std::array<std::array<int32_t, map_height>, map_width> items{}, gases{};
    std::array<std::array<bool, map_height>, map_width> creatures{};
    for (TOSAVE* entry : level.items) {
      const auto* item = static_cast<const ITEM*>(entry);
      if (level.map.is_inside(item->x, item->y)) ++items[item->x][item->y];
    }
    for (TOSAVE* entry : level.gases) {
      const auto* gas = static_cast<const GAZ*>(entry);
      if (level.map.is_inside(gas->x, gas->y)) ++gases[gas->x][gas->y];
    }
    for (TOSAVE* entry : level.creatures) {
      const MONSTER* creature = as_creature_entry(entry);
      if (!creature->dead && level.map.is_inside(creature->x, creature->y)) {
        creatures[creature->x][creature->y] = true;
      }
    }
    if (level.hero && level.map.is_inside(level.hero->x, level.hero->y)) {
      creatures[level.hero->x][level.hero->y] = true;
    }
    for (int32_t x = 0; x < map_width; ++x) {
      for (int32_t y = 0; y < map_height; ++y) {
        const CELL& cell = level.map.cells[x][y];
        if (cell.liczba_przedmiotow != items[x][y] || cell.liczba_gazow != gases[x][y] ||
            cell.has_monster != creatures[x][y]) {
          ADD_FAILURE() << "cell " << x << "," << y << " counts " << cell.liczba_przedmiotow << " items, "
                        << cell.liczba_gazow << " gases, creature " << cell.has_monster;
          return false;
        }
      }
    }
    return true;
  };
  start("Ann");
  int resumes = 0, level_changes = 0, deaths = 0;
  const char keys[] = {'8', '6', '2', '4', '8', '6', '2', '4', '5', 'f'};
  bool leave_level = false;
  for (int round = 1; round <= 1500; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    bool died = false;
    leave_level = leave_level || round % 97 == 0;
    // Only once he is back in the turn order after a resume.
    if (leave_level && level.hero_present && level.id != "s03") {
      leave_level = false;
      // The maze cleared and left by its stairs.
      kill_all_but_the_hero();
      level.hero->set_position(20, 12);
      backend->keys = {'>'};
      ++level_changes;
    } else {
      backend->keys = {keys[draw() % std::size(keys)]};
    }
    try {
      run_turn_loop_once(level);
    } catch (const KeyScriptExhausted&) {
      // Due again in the same turn (a bomb costs nothing), or the death
      // screen waiting for its key.
      died = level.hero && level.hero->dead;
    } catch (const FatalErrorCaught& end) {
      ASSERT_EQ(end.report.code, 0) << end.report.message;
      died = true;
    }
    if (died) {
      ++deaths;
      EXPECT_TRUE(save_dir_names().empty());
      forget_the_process();
      start("Ann");
      ASSERT_TRUE(level.hero_present);  // a new game
      continue;
    }
    ASSERT_TRUE(cells_agree());
    if (round % 41 == 0) {
      const uint32_t turn = level.turn;
      const std::string id = level.id;
      ASSERT_EQ(save_and_quit_now().code, 0);
      forget_the_process();
      start("Ann");
      ++resumes;
      ASSERT_FALSE(level.hero_present) << "the save did not resume";
      EXPECT_EQ(level.turn, turn);
      EXPECT_EQ(level.id, id);
      ASSERT_TRUE(cells_agree());
    }
  }
  EXPECT_GT(resumes, 20);
  EXPECT_GT(level_changes, 5);
  EXPECT_GT(deaths, 0);
}

}  // namespace
