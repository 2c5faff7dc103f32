// Stairs that are not used, stairs to the holo terminal, followers left
// without stairs, and the death sequence with its files and screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/display_headless.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/screen.h"
#include "creature_family/monster.h"
#include "hero_player/hero.h"
#include "hero_player/stairs.h"
#include "hero_player/turn_loop.h"
#include "item_family/items.h"
#include "tests/support/world_fixture.h"
#include "world/level.h"

namespace {

namespace fs = std::filesystem;

// Puts a hero on stairs, brings in followers and runs player_death in a small test world, then
// checks what was moved, removed or written. use_stairs returns false when the stairs do not fit
// and true for the terminal, though the hero stays on his level; followers without arrival stairs
// end up on the level's dead lists. The death sequence has the saved game deleted before it
// replaces its page and waits for a key. Outside steps go through hero_services, filled by the
// test that needs them and emptied in TearDown.
std::string read_file(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

size_t count_of(const std::string& text, const std::string& part) {
  size_t count = 0;
  // Goes on one character past the start of each match, so overlapping matches count as well.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Global so that the service function can count without a capture; SetUp sets it back to 0.
int terminal_runs = 0;

class StairsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    level.id = "s01";
    level.turn = 300;
    hero = new BOHATER;
    hero->set_position(5, 5);
    // The same as level.turn, so the hero is due to act now and a test can see whether an action
    // cost him time.
    hero->next_action_time = 300;
    level.creatures.push_back(hero);
    level.hero = hero;
    level.hero_present = true;
    terminal_runs = 0;
  }
  void TearDown() override {
    // The last test expects no saved-game function to be registered, so what one test sets must
    // not survive it.
    hero_services = HERO_SERVICES();
    WorldTest::TearDown();
  }

  BOHATER* hero = nullptr;
};

TEST_F(StairsTest, StairsAreUsedOnlyWhereTheyStandAndInTheirDirection) {
  struct Case {
    const char* name;
    int32_t stairs_x;
    uint8_t leads_down;
    int32_t direction;
  };
  // The first row has the right direction but stairs one cell away; the other two have stairs
  // under the hero whose leads_down disagrees with the key.
  for (const Case c : {Case{"no stairs on his cell", 6, 1, 1}, Case{"stairs up, key down", 5, 0, 1},
                       Case{"stairs down, key up", 5, 1, 0}}) {
    SCOPED_TRACE(c.name);
    lay_stairs(c.stairs_x, 5, "s02", 1, c.leads_down);
    EXPECT_FALSE(use_stairs(*hero, c.direction));
    EXPECT_EQ(level.id, "s01");
    EXPECT_FALSE(level.map.blocks_move(5, 5));
    EXPECT_EQ(hero->previous_level_id, "");
    // The rows share one map, so their stairs must go: the up stairs of the second row would fit
    // the up key of the third and be used. The map holds plain pointers, so they are deleted
    // before the list is cleared.
    for (SCHODY* stairs : level.map.stairs) delete stairs;
    level.map.stairs.clear();
  }
}

TEST_F(StairsTest, TheGeneticMachineOpensTheTerminalAndChangesNothingElse) {
  lay_stairs(5, 5, "Genetic Machine");
  const FatalReport missing = expect_fatal([this] { use_stairs(*hero, 1); });
  EXPECT_EQ(missing.code, 250);

  hero_services.run_holo_terminal = [] {
    ++terminal_runs;
    return true;
  };
  EXPECT_TRUE(use_stairs(*hero, 1));
  EXPECT_EQ(terminal_runs, 1);
  EXPECT_EQ(level.id, "s01");
  EXPECT_EQ(hero->x, 5);
  EXPECT_EQ(hero->y, 5);
  EXPECT_EQ(hero->next_action_time, 300);  // due again at once
  EXPECT_FALSE(level.map.blocks_move(5, 5));
}

TEST_F(StairsTest, FollowersWithoutArrivalStairsGoWithEverythingTheyCarry) {
  auto* friend_ = new INTELIGENTNY;
  auto* pack = new ITEM;
  level.all_items.push_back(pack);
  friend_->inventory.push_back(pack);
  // Carried and installed items are linked from both sides: the pack by inventory and wlasciciel,
  // the leg by move_items and installed_in.
  pack->wlasciciel = friend_;
  auto* robot = new ROBOT;
  auto* shell = new POWLOKA_ROBOTA;
  auto* leg = new ITEM;
  level.all_items.push_back(shell);
  level.all_items.push_back(leg);
  shell->move_items.push_back(leg);
  leg->installed_in = shell;
  robot->powloka = shell;
  hero->followers = {friend_, robot};
  // No stairs are laid for this level and link, so the followers have no place to arrive at.
  hero->previous_level_id = "s00";
  hero->arrival_link = 1;

  level.bring_in_followers();
  EXPECT_TRUE(hero->followers.empty());
  EXPECT_EQ(level.dead_creatures, (OBJECT_LIST{friend_, robot}));
  // The leg comes ahead of the shell it was installed in. The lists that held the items are
  // emptied too, so the carriers keep no pointers to items the purge takes away.
  EXPECT_EQ(level.dead_items, (OBJECT_LIST{pack, leg, shell}));
  EXPECT_TRUE(friend_->inventory.empty());
  EXPECT_TRUE(shell->move_items.empty());
  level.purge_and_check_cleared();
  EXPECT_TRUE(level.all_items.empty());
}

TEST_F(StairsTest, DeathRemovesTheSavedGameRewritesDeathPageAndShowsTheDeathScreen) {
  const fs::path dir = enter_temp_dir();
  player_name = "Ann";
  fs::create_directory("save");
  std::ofstream("death.htm") << "an older death";
  // Static so that the function below can use them without a capture; they outlive the test, hence
  // the clear().
  static std::string deleted_for;
  static std::string page_at_deletion;
  deleted_for.clear();
  hero_services.delete_save_files = [](const std::string& name) {
    deleted_for = name;
    // Copies the page as it is at this moment; the older text found in it shows that the saved
    // game goes before the page is replaced.
    page_at_deletion = read_file("death.htm");
  };
  message_buffer.add_message("The rat bites.", 7);

  // No key to end the death screen: the sequence stops at its wait.
  EXPECT_THROW(player_death(), KeyScriptExhausted);
  EXPECT_EQ(deleted_for, "Ann");
  EXPECT_EQ(page_at_deletion, "an older death");
  // On a blank line: nothing of the status panel is left beside it.
  const std::string line = " YOU HAVE JUST DIED! (press any key to quit)" + std::string(36, ' ');
  EXPECT_EQ(shadow_row(1), line);
  EXPECT_EQ(backend->row_text(1), line);
  EXPECT_EQ(backend->colour_at(1, 1), 14);
  const std::string page = read_file(dir / "death.htm");
  // rfind from position 0 can match only at the very start, so a result of 0 means the page begins
  // with this head.
  EXPECT_EQ(page.rfind("<html><head><title> Korvexis Screenshots </title></head>\n", 0), 0u);
  // One screenshot means the page was replaced rather than added to; the later deaths are held to
  // the same count.
  EXPECT_EQ(count_of(page, "Screenshot taken on: "), 1u);
  // The last messages of the fatal turn are on the page; the hero's '@' too.
  EXPECT_NE(page.find("The&nbsp;rat&nbsp;bites."), std::string::npos);
  EXPECT_NE(page.find('@'), std::string::npos);

  // Keys typed before the screen came up do not end it.
  backend->keys = {'5', '5'};
  EXPECT_THROW(player_death(), KeyScriptExhausted);
  EXPECT_TRUE(backend->keys.empty());

  // A key pressed once it is up ends the program normally (the 0 ends the
  // type-ahead), and the page again holds one death.
  backend->keys = {'5', 0, 'x'};
  const FatalReport end = expect_fatal([] { player_death(); });
  EXPECT_EQ(end.code, 0);
  EXPECT_EQ(end.message, "");
  EXPECT_EQ(count_of(read_file(dir / "death.htm"), "Screenshot taken on: "), 1u);
}

TEST_F(StairsTest, DeathWithoutTheSavedGamesRegisteredStops) {
  // The same code as for the missing terminal: the sequence stops with a fatal report instead of
  // going on without deleting the saves.
  EXPECT_EQ(expect_fatal([] { player_death(); }).code, 250);
}

}  // namespace
