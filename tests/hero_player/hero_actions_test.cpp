// The hero's action executor: what each action does and what it costs.
#include "hero_player/hero.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <list>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/screen.h"
#include "data_defs/definitions.h"
#include "hero_player/hero_screens.h"
#include "hero_player/services.h"
#include "hero_player/turn_loop.h"
#include "item_family/items.h"
#include "tests/creature_family/creature_fixture.h"

namespace {

constexpr int escape = 27;

// A hero whose robot workshop only records what it was given.
struct WorkshopHero : BOHATER {
  // Keeps the call from opening a real workshop, and lets a test choose the answer that the
  // executor has to turn into a cost.
  int32_t assemble_robot(ITEM* item) override {
    assembled.push_back(item);
    return assemble_result;
  }
  std::vector<ITEM*> assembled;
  // 1 stands for a robot built, 2 for a part mended and 0 for no work done. Which of them takes a
  // turn depends on how the workshop was reached.
  int32_t assemble_result = 1;
};

// Something whose use stops the hero's repeated action, as a use that
// shows him an enemy would.
class Alarm : public ITEM {
 public:
  // The letters let the item be picked up and then used from the inventory, where the key is 'u'.
  Alarm() { action_letters += "gu"; }
  int32_t uzyj_na(MONSTER* user) override {
    // The cast relies on the user being a BOHATER, which holds here because only the hero uses
    // this item.
    static_cast<BOHATER*>(user)->interrupted = true;
    return 1;
  }
};

// Thrown by the fake save service, so that control leaves the action without returning to it, and
// the test can read the name that was passed.
struct QuitCalled {
  std::string name;
};

// Puts a WorkshopHero at (5, 5) and makes him the level's hero. The service tables are globals
// that some tests overwrite, so SetUp copies them and TearDown puts them back; otherwise a fake
// would live on into the next test.
class HeroActionsTest : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    register_game_services();
    // Copied after the registration, so that TearDown restores the registered services.
    saved_services_ = hero_services;
    saved_options_files_ = options_file_services;
    hero = place<WorkshopHero>(5, 5);
    hero->name = "Player";
    level.hero = hero;
    level.hero_present = true;
  }
  void TearDown() override {
    hero_services = saved_services_;
    options_file_services = saved_options_files_;
    CreatureTest::TearDown();
  }

  // Types the keys and performs the action; every key is read.
  int32_t perform(int32_t code, std::deque<int> keys = {}) {
    // Replaces the whole queue, so keys from an earlier call cannot answer this one's questions.
    backend->keys = std::move(keys);
    const int32_t cost = hero->wykonaj_akcje(code);
    // Catches an action that asks less than the test expects. One that asks more runs out of keys
    // and throws KeyScriptExhausted instead.
    EXPECT_TRUE(backend->keys.empty()) << "keys left unread";
    return cost;
  }

  // Starts the action and leaves it where it waits for a key past these:
  // the screen as it stands then.
  void perform_until_waiting(int32_t code, std::deque<int> keys) {
    backend->keys = std::move(keys);
    // The exception is the expected way out: it comes when the action wants a key after the last
    // one, and the prompt is then still on the screen for the test to read.
    try {
      hero->wykonaj_akcje(code);
      ADD_FAILURE() << "the action did not wait for a key";
    } catch (const KeyScriptExhausted&) {
    }
  }

  int32_t step(int32_t direction, std::deque<int> keys = {}) {
    hero->direction = direction;
    return perform(ACT_MOVE, std::move(keys));
  }

  // The texts of the history lines added since `mark`.
  static std::vector<std::string> lines_since(size_t mark) {
    std::vector<std::string> lines;
    // A history line carries one extra character in front of its text. The tests check it
    // separately as element [0], so it is cut off here.
    for (size_t i = mark; i < message_buffer.history.size(); ++i) lines.push_back(message_buffer.history[i].substr(1));
    return lines;
  }

  static GRANAT* define_small_bomb() {
    auto* bomb = new GRANAT;
    bomb->name = "Small Bomb";
    bomb->dly = 16;
    bomb->rng = 3;
    bomb->pwr = 3;
    // This is a definition, not an item lying on the level. Dropping a bomb looks it up by the
    // name "Small Bomb".
    definitions.item_definitions.push_back(bomb);
    return bomb;
  }

  static std::vector<GRANAT*> bombs_at(int32_t x, int32_t y) {
    std::list<ITEM*> here;
    level.items_at(here, x, y);
    std::vector<GRANAT*> bombs;
    for (ITEM* item : here) {
      if (GRANAT* bomb = as_granat(item)) bombs.push_back(bomb);
    }
    return bombs;
  }

  // Lays a new item on a cell, entered both in all_items and through add_item. The letter "g" is
  // added only where the type cannot be picked up already, so any type can serve in the pick-up
  // tests.
  template <typename T>
  T* lay(int32_t x, int32_t y) {
    auto* item = new T;
    if (!can_pick_up(item)) item->action_letters += "g";
    item->set_position(x, y);
    level.all_items.push_back(item);
    level.add_item(item);
    return item;
  }

  WorkshopHero* hero = nullptr;

 private:
  HERO_SERVICES saved_services_;
  OPTIONS_FILE_SERVICES saved_options_files_;
};

TEST_F(HeroActionsTest, AnOrdinaryActionCostsAHundredOverSpeedPlusOne) {
  const struct {
    int32_t speed, cost;
  } cases[] = {{30, 4}, {1, 101}, {99, 2}, {100, 2}, {101, 1}};
  // The one is added after the whole-number division, not to the speed: 100 / 30 + 1 = 4, 100 / 1
  // + 1 = 101, 100 / 101 + 1 = 1. Even the fastest hero therefore pays one turn. The 4 that later
  // tests expect for a full action is the cost at speed 30.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    hero->speed.value = c.speed;
    EXPECT_EQ(perform(ACT_WAIT), c.cost);
  }
}

TEST_F(HeroActionsTest, EveryActionButNoneRemembersWhereTheHeroStood) {
  hero->set_position(5, 7);
  // -1 is no cell of the map, so it stays visible for as long as nothing has been recorded.
  hero->prev_x = hero->prev_y = -1;
  EXPECT_EQ(perform(ACT_NONE), 0);
  EXPECT_EQ(hero->prev_x, -1);
  // A code of no action costs nothing but still counts as one.
  EXPECT_EQ(perform(0x15), 0);
  EXPECT_EQ(hero->prev_x, 5);
  EXPECT_EQ(hero->prev_y, 7);
  EXPECT_EQ(step(facing::EAST), 4);
  // Still the old cell, although the hero is now at x 6: the position is recorded before the move,
  // not after it.
  EXPECT_EQ(hero->prev_x, 5);
  EXPECT_EQ(hero->prev_y, 7);
  EXPECT_EQ(hero->x, 6);
}

TEST_F(HeroActionsTest, ABlockedStepCostsNothing) {
  const size_t mark = message_buffer.history.size();
  hero->set_position(1, 1);
  EXPECT_EQ(step(facing::NORTH), 0);
  message_buffer.clear_pending_messages();  // as the next key read does
  EXPECT_EQ(step(facing::NORTH_EAST), 0);   // no cell ahead
  EXPECT_EQ(hero->x, 1);
  EXPECT_EQ(hero->y, 1);
  EXPECT_EQ(lines_since(mark),
            (std::vector<std::string>{"Something is blocking your way.", "Something is blocking your way."}));
  EXPECT_EQ(message_buffer.history.back()[0], 7);
}

TEST_F(HeroActionsTest, SteppingIntoAnEnemyAttacksItForATurn) {
  ZWIERZAK* enemy = place<ZWIERZAK>(6, 5);
  enemy->hit_points.value = enemy->hit_points.maximum = 50;
  // The attack replaces the move: a full turn is paid, yet the hero stays at x 5.
  EXPECT_EQ(step(facing::EAST), 4);
  EXPECT_EQ(hero->x, 5);
}

TEST_F(HeroActionsTest, AClosedDoorAheadAsksBeforeOpening) {
  struct Case {
    int key;
    int32_t cost;
    bool opened;
  };
  // Only 'y' and 'Y' mean yes. Every other key tried here counts as no at once, without the
  // question being asked again, and then the turn is free.
  const Case cases[] = {{'y', 4, true}, {'Y', 4, true}, {'n', 0, false}, {escape, 0, false}, {'6', 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Drawn afresh for each key, since a yes leaves the door open. Rows are y and columns x, so
    // the '+' is at (5, 2), just east of the hero.
    picture({"#######", "#.....#", "#....+#", "#######"});
    hero->set_position(4, 2);
    const size_t mark = message_buffer.history.size();
    EXPECT_EQ(step(facing::EAST, {c.key}), c.cost);
    EXPECT_EQ(lines_since(mark).front(), "Do you want to open the Door (closed)? (y/n)");
    EXPECT_EQ(message_buffer.history[mark][0], 7);
    EXPECT_EQ(level.map.is_door_open(5, 2), c.opened);
    EXPECT_EQ(hero->x, 4);
  }
}

TEST_F(HeroActionsTest, SayingYesCostsATurnEvenWhenTheDoorStaysShut) {
  picture({"#######", "#....+#", "#######"});
  level.map.cells[5][1].terrain = "Iron Gate";  // no opened form to turn into
  hero->set_position(4, 1);
  const size_t mark = message_buffer.history.size();
  EXPECT_EQ(step(facing::EAST, {'y'}), 4);
  // The question is the only line: no message tells that the gate stayed shut, and the turn is
  // paid for the answer, not the result.
  EXPECT_EQ(lines_since(mark), std::vector<std::string>{"Do you want to open the Iron Gate? (y/n)"});
  EXPECT_TRUE(level.map.is_door_closed(5, 1));
}

TEST_F(HeroActionsTest, ABombIsArmedOnTheHerosCellForFree) {
  define_small_bomb();
  hero->bomb_range = 5;
  EXPECT_EQ(perform(ACT_FIRE), 0);
  const std::vector<GRANAT*> bombs = bombs_at(5, 5);
  ASSERT_EQ(bombs.size(), 1u);
  EXPECT_EQ(bombs[0]->name, "Small Bomb");
  EXPECT_TRUE(bombs[0]->activated);
  EXPECT_EQ(bombs[0]->timer, 16);
  // The hero's bomb_range of 5 wins over the definition's rng of 3, while the timer is taken from
  // its dly of 16.
  EXPECT_EQ(bombs[0]->rng, 5);
  // The cell is blocked while the hero still stands on it. That stops anyone entering, but not the
  // hero from leaving, which is why the step east below works and the step back does not.
  EXPECT_TRUE(level.map.blocks_move(5, 5));

  // A second bomb on the same cell; then the hero steps off in the same
  // turn, and cannot step back.
  EXPECT_EQ(perform(ACT_FIRE), 0);
  EXPECT_EQ(bombs_at(5, 5).size(), 2u);
  EXPECT_EQ(step(facing::EAST), 4);
  EXPECT_EQ(hero->x, 6);
  const size_t mark = message_buffer.history.size();
  EXPECT_EQ(step(facing::WEST), 0);
  EXPECT_EQ(hero->x, 6);
  EXPECT_EQ(lines_since(mark), std::vector<std::string>{"Something is blocking your way."});
}

TEST_F(HeroActionsTest, WithoutASmallBombDefinedTheDropEndsTheGame) {
  // No definition was added in this test, so the lookup by name finds nothing and the action ends
  // in a fatal error rather than a free turn.
  const FatalReport report = expect_fatal([&] { perform(ACT_FIRE); });
  EXPECT_EQ(report.code, 123);
  EXPECT_EQ(report.message, "BLAD: Proba stworzenia nieistniejacego przedmiotu Small Bomb.\n");
}

TEST_F(HeroActionsTest, ScreensCostNothing) {
  // With both services replaced, saving from the options screen writes no file and is reported as
  // a success.
  options_file_services.save_options = [](const std::string&) { return true; };
  options_file_services.player_options_path = [] { return std::string("save/Player.opt"); };
  struct Case {
    const char* name;
    int32_t code;
    std::deque<int> keys;
  };
  const Case cases[] = {
      {"help", ACT_HELP, {'x'}},
      {"look", ACT_LOOK, {escape}},
      {"history", ACT_MESSAGE_HISTORY, {escape}},
      {"character", ACT_CHARACTER, {'x'}},
      {"options", ACT_OPTIONS, {escape}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(perform(c.code, c.keys), 0);
  }
}

TEST_F(HeroActionsTest, ACancelledDirectionCostsNothing) {
  struct Case {
    int32_t code;
    std::vector<std::string> messages;
  };
  // Closing is the odd one out: after a cancelled direction it still adds its failure message,
  // while opening and attacking leave only the question.
  const Case cases[] = {
      {ACT_OPEN_DOOR, {"In which direction you want to open something?"}},
      {ACT_CLOSE_DOOR, {"In which direction you want to close something?", "It can't be closed."}},
      {ACT_ATTACK, {"In which direction you want to attack something?"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    for (int key : {escape, int{' '}}) {
      const size_t mark = message_buffer.history.size();
      EXPECT_EQ(perform(c.code, {key}), 0);
      EXPECT_EQ(lines_since(mark), c.messages);
    }
  }
}

TEST_F(HeroActionsTest, OpeningClosingAndAttackingInADirection) {
  picture({"########", "#.'..+.#", "########"});
  // Directions are typed as on the numeric keypad: '4' is west, '6' east, '8' north and '7'
  // north-west.
  hero->set_position(3, 1);
  // West is an open door, east of (4, 1) a closed one.
  EXPECT_EQ(perform(ACT_CLOSE_DOOR, {'4'}), 4);
  EXPECT_TRUE(level.map.is_door_closed(2, 1));
  size_t mark = message_buffer.history.size();
  // The door was shut by the call before, so closing it again fails and is free.
  EXPECT_EQ(perform(ACT_CLOSE_DOOR, {'4'}), 0);
  EXPECT_EQ(lines_since(mark).back(), "It can't be closed.");
  EXPECT_EQ(message_buffer.history.back()[0], 7);

  mark = message_buffer.history.size();
  lay<ITEM>(4, 1);                               // no robot shell
  EXPECT_EQ(perform(ACT_OPEN_DOOR, {'6'}), 0);  // bare floor
  EXPECT_EQ(lines_since(mark).back(), "It can't be opened.");
  EXPECT_TRUE(hero->assembled.empty());
  hero->set_position(4, 1);
  EXPECT_EQ(perform(ACT_OPEN_DOOR, {'6'}), 4);
  EXPECT_TRUE(level.map.is_door_open(5, 1));

  // An attack on the floor ahead still takes the turn; past the map's edge
  // there is nothing to attack.
  EXPECT_EQ(perform(ACT_ATTACK, {'8'}), 4);
  hero->set_position(0, 0);
  const size_t before = message_buffer.history.size();
  // From (0, 0) the way north-west leads to (-1, -1), which is off the map. The action has to
  // notice this before it looks at a cell, and gives up with no line beyond the question.
  EXPECT_EQ(perform(ACT_ATTACK, {'7'}), 0);
  EXPECT_EQ(lines_since(before), std::vector<std::string>{"In which direction you want to attack something?"});
}

TEST_F(HeroActionsTest, OpeningARobotOrOneShellGoesToTheWorkshop) {
  auto* body = new POWLOKA_ROBOTA;
  level.all_items.push_back(body);
  auto* robot = place<ROBOT>(6, 5);
  robot->group = creature_group::BOHATER;
  // The workshop is handed this shell, not the robot that wears it.
  robot->powloka = body;
  EXPECT_EQ(perform(ACT_OPEN_DOOR, {'6'}), 4);
  EXPECT_EQ(hero->assembled, std::vector<ITEM*>{body});
  // Any work done in the workshop takes the turn (2: a part mended).
  hero->assemble_result = 2;
  EXPECT_EQ(perform(ACT_OPEN_DOOR, {'6'}), 4);
  hero->assemble_result = 0;
  EXPECT_EQ(perform(ACT_OPEN_DOOR, {'6'}), 0);

  // One shell lying ahead costs the turn whatever the workshop did.
  hero->assembled.clear();
  auto* shell = lay<POWLOKA_ROBOTA>(5, 4);
  // A plain item beside the shell must not count as a second choice: with one shell on the cell,
  // no list is shown and no further key is read.
  lay<ITEM>(5, 4);
  EXPECT_EQ(perform(ACT_OPEN_DOOR, {'8'}), 4);
  // The workshop's answer is still 0 here, so the turn of 4 is not tied to any work, unlike with
  // the robot above, where 0 was free.
  EXPECT_EQ(hero->assembled, std::vector<ITEM*>{shell});
}

TEST_F(HeroActionsTest, OpeningAHostileRobotTriesToSwitchItOff) {
  // The draw of 100 decides: the lowest switches it off, the highest fails.
  hero->seen_by_hero = true;
  struct Case {
    int32_t x;
    int key;
    int32_t draw, cost;
    bool off;
    const char* said;
  };
  // Each case uses its own side of the hero, because the first robot is not taken off the level
  // before the second is placed.
  const Case cases[] = {{6, '6', 0, 4, true, "Player has turned Guard off."},
                        {4, '4', 99, 0, false, "Player has failed to turn Guard off."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    auto* robot = place<ROBOT>(c.x, 5);
    robot->name = "Guard";
    robot->group = creature_group::WROG;
    robot->seen_by_hero = true;
    // Fixes the next draw out of 100, so the outcome does not depend on chance.
    use_script({{100, c.draw}});
    const size_t mark = message_buffer.history.size();
    // Only success takes the turn; a failed try is free and can be repeated at once.
    EXPECT_EQ(perform(ACT_OPEN_DOOR, {c.key}), c.cost);
    // Switching a robot off is recorded as its death.
    EXPECT_EQ(robot->dead, c.off);
    EXPECT_EQ(lines_since(mark).back(), c.said);
    EXPECT_TRUE(hero->assembled.empty());
  }
}

TEST_F(HeroActionsTest, OpeningOneOfSeveralShellsAsksWhich) {
  auto* first = lay<POWLOKA_ROBOTA>(6, 5);
  auto* second = lay<POWLOKA_ROBOTA>(6, 5);
  perform_until_waiting(ACT_OPEN_DOOR, {'6'});
  // The title is 42 characters long, and starting at column 19 centres it in a row of 80: (80 -
  // 42) / 2 = 19.
  EXPECT_EQ(shadow_row(0).substr(19, 42), "- Choose a shell to assembly a new robot -");
  // The list gives letters in the order the shells were laid, so 'b' is the second one.
  EXPECT_EQ(perform(ACT_OPEN_DOOR, {'6', 'b'}), 4);
  EXPECT_EQ(hero->assembled, std::vector<ITEM*>{second});
  // Nothing chosen costs nothing; a workshop left without a robot goes on
  // to the door, and there is none.
  EXPECT_EQ(perform(ACT_OPEN_DOOR, {'6', escape}), 0);
  // Only a robot built counts: a part mended (2) goes on to the door too.
  for (int32_t result : {0, 2}) {
    // This is the strictest of the three ways in: from the list, 2 is not enough to end the
    // action, whereas it took the turn when a robot was opened.
    SCOPED_TRACE(result);
    hero->assemble_result = result;
    hero->assembled.clear();
    const size_t mark = message_buffer.history.size();
    EXPECT_EQ(perform(ACT_OPEN_DOOR, {'6', 'a'}), 0);
    // The workshop was entered with the chosen shell before the action went on to look for a door.
    EXPECT_EQ(hero->assembled, std::vector<ITEM*>{first});
    EXPECT_EQ(lines_since(mark).back(), "It can't be opened.");
    EXPECT_EQ(message_buffer.history.back()[0], 7);
  }
}

TEST_F(HeroActionsTest, GettingAnItemFromTheHerosCell) {
  size_t mark = message_buffer.history.size();
  EXPECT_EQ(perform(ACT_PICK_UP), 0);
  EXPECT_EQ(lines_since(mark), std::vector<std::string>{"There is nothing to get."});
  EXPECT_EQ(message_buffer.history.back()[0], 7);

  ITEM* rock = lay<ITEM>(5, 5);
  rock->set_name("Rock");
  // A single item is taken without a list, so no key is needed.
  EXPECT_EQ(perform(ACT_PICK_UP), 4);
  EXPECT_EQ(rock->wlasciciel, hero);

  ITEM* apple = lay<ITEM>(5, 5);
  ITEM* pear = lay<ITEM>(5, 5);
  // With two items on the cell a list opens. The empty script stops the action at its first key
  // read, while the title is on the screen.
  perform_until_waiting(ACT_PICK_UP, {});
  EXPECT_EQ(shadow_row(0).substr(28, 25), "- Select an item to get -");
  EXPECT_EQ(perform(ACT_PICK_UP, {escape}), 0);  // nothing chosen
  EXPECT_EQ(perform(ACT_PICK_UP, {'b'}), 4);
  EXPECT_EQ(pear->wlasciciel, hero);
  EXPECT_EQ(apple->wlasciciel, nullptr);

  // The get asks how many of a stack unless the whole is taken by option.
  apple->destroy();
  options.take_whole_stack = false;
  // The stack must be alone on the cell, which is why the apple was destroyed first; otherwise the
  // list would read the '2'.
  auto* bolts = lay<AMUNICJA>(5, 5);
  bolts->count = 5;
  // The keys are the digit 2 and a line feed (10) to confirm. Of the 5 bolts 2 are taken, and the
  // object on the floor keeps the other 3 and stays without an owner.
  EXPECT_EQ(perform(ACT_PICK_UP, {'2', 10}), 4);
  EXPECT_EQ(bolts->count, 3);
  EXPECT_EQ(bolts->wlasciciel, nullptr);
}

TEST_F(HeroActionsTest, TheInventoryCostsATurnOnlyWhenSomethingWasDone) {
  ITEM* rock = lay<ITEM>(5, 5);
  hero->pick_up_item(rock, false);
  // Leftovers of an earlier repeat. Opening the inventory and only looking has to clear both
  // values and mark the hero as interrupted.
  hero->repeat_mode = 1;
  hero->repeat_count = 50;
  EXPECT_EQ(perform(ACT_INVENTORY, {escape}), 0);
  EXPECT_EQ(hero->repeat_mode, 0);
  EXPECT_EQ(hero->repeat_count, 0);
  EXPECT_TRUE(hero->interrupted);

  // 'a' selects the rock and 'd' drops it. Because something was done, the turn is paid and the
  // hero is left in repeat mode 2, not interrupted.
  EXPECT_EQ(perform(ACT_INVENTORY, {'a', 'd'}), 4);
  EXPECT_EQ(rock->wlasciciel, nullptr);
  EXPECT_EQ(hero->repeat_mode, 2);
  EXPECT_FALSE(hero->interrupted);

  // An action that stopped the hero leaves no repeat behind.
  hero->repeat_mode = 0;
  hero->pick_up_item(lay<Alarm>(5, 5), false);
  // The dropped rock is gone from the pack, so 'a' is now the Alarm. Its use still costs the turn,
  // but the interruption it sets must survive and keep the repeat mode at 0.
  EXPECT_EQ(perform(ACT_INVENTORY, {'a', 'u'}), 4);
  EXPECT_EQ(hero->repeat_mode, 0);
  EXPECT_TRUE(hero->interrupted);
}

TEST_F(HeroActionsTest, ReloadingFillsAnEmptyGunAndEmptiesAFullOne) {
  size_t mark = message_buffer.history.size();
  EXPECT_EQ(perform(ACT_RELOAD), 0);
  EXPECT_EQ(lines_since(mark), std::vector<std::string>{"You can't reload the Bare Hands."});
  EXPECT_EQ(message_buffer.history.back()[0], 7);

  auto* gun = own_item<BRON_STRZELAJACA>();
  gun->set_name("Rifle");
  gun->ammo_type = 1;
  gun->magazine_capacity = 6;
  // The magazine is part of the gun itself. Its name and ammo type agree with those of the loose
  // bullets picked up below, and loaded_in points back to the gun.
  gun->magazine.set_name("Bullets");
  gun->magazine.ammo_type = 1;
  gun->magazine.loaded_in = gun;
  hero->pick_up_item(gun, false);
  hero->weapon = gun;
  // Empty and nothing to load: the unload finds nothing either.
  EXPECT_EQ(perform(ACT_RELOAD), 0);

  auto* bullets = own_item<AMUNICJA>();
  bullets->set_name("Bullets");
  bullets->ammo_type = 1;
  bullets->count = 4;
  hero->pick_up_item(bullets, false);
  // The pack holds 4 bullets and the magazine has room for 6, so all of them go in.
  EXPECT_EQ(perform(ACT_RELOAD), 4);
  EXPECT_EQ(gun->magazine.count, 4);

  // The unload's report is the only message left waiting.
  message_buffer.clear_pending_messages();
  message_buffer.add_message("Earlier news.", 7);
  mark = message_buffer.history.size();
  // The same action now works the other way: the magazine holds 4 and no loose bullets are left,
  // so it is emptied, again for a full turn.
  EXPECT_EQ(perform(ACT_RELOAD), 4);
  EXPECT_EQ(gun->magazine.count, 0);
  EXPECT_EQ(lines_since(mark).back(), "Player has unloaded the Rifle.");
  EXPECT_EQ(message_buffer.history.back()[0], 3);
  EXPECT_EQ(message_buffer.pending.find("Earlier news."), std::string::npos);
  EXPECT_NE(message_buffer.pending.find("Player has unloaded the Rifle."), std::string::npos);
}

TEST_F(HeroActionsTest, ThrowingTheChosenItem) {
  EXPECT_EQ(perform(ACT_THROW), 0);  // nothing chosen

  ITEM* rock = lay<ITEM>(5, 5);
  hero->pick_up_item(rock, false);
  // Without the letter "t" the item is refused, and the choice is forgotten as well, so the next
  // throw does not meet it again.
  rock->action_letters = "dg";  // cannot be thrown
  hero->item_to_throw = rock;
  EXPECT_EQ(perform(ACT_THROW), 0);
  EXPECT_EQ(hero->item_to_throw, nullptr);

  rock->action_letters = "dtg";
  rock->set_name("Rock");
  hero->item_to_throw = rock;
  perform_until_waiting(ACT_THROW, {});
  const std::vector<std::string> rows = shadow_rows(50);
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                          [](const std::string& row) { return row.find("Throwing the Rock.") != std::string::npos; }));
  EXPECT_EQ(perform(ACT_THROW, {escape}), 0);
  // Cancelling the aim keeps the choice, so the throw can be tried again without selecting the
  // item anew.
  EXPECT_EQ(hero->item_to_throw, rock);
  EXPECT_EQ(rock->wlasciciel, hero);
  // '6' moves the aim east and 't' throws. Only a completed throw clears the choice and the owner.
  EXPECT_EQ(perform(ACT_THROW, {'6', 't'}), 4);
  EXPECT_EQ(hero->item_to_throw, nullptr);
  EXPECT_EQ(rock->wlasciciel, nullptr);
}

TEST_F(HeroActionsTest, PowerSwitchesNeedAnActivatableItem) {
  hero->energy.value = hero->energy.maximum = 50;
  auto* suit = own_item<PANCERZ>();
  suit->name = "Power Suit";
  // The letter "a" is what makes an item switchable; the blade carries it too.
  suit->action_letters = "dta";
  suit->power_state = power_off;
  suit->wlasciciel = hero;
  auto* blade = own_item<BRON_RECZNA>();
  blade->name = "Blade";
  blade->action_letters = "dtwa";
  blade->power_state = power_off;
  blade->wlasciciel = hero;

  // Bare hands and skin switch nothing.
  size_t mark = message_buffer.history.size();
  EXPECT_EQ(perform(ACT_ACTIVATE_ARMOR), 0);
  EXPECT_EQ(perform(ACT_ACTIVATE_WEAPON), 0);
  // With nothing to switch, the actions are silent as well as free.
  EXPECT_TRUE(lines_since(mark).empty());

  hero->armor = suit;
  hero->weapon = blade;
  mark = message_buffer.history.size();
  EXPECT_EQ(perform(ACT_ACTIVATE_ARMOR), 4);
  EXPECT_EQ(suit->power_state, power_on);
  EXPECT_EQ(perform(ACT_ACTIVATE_WEAPON), 4);
  EXPECT_EQ(blade->power_state, power_on);
  // The same words for switching off.
  EXPECT_EQ(perform(ACT_ACTIVATE_ARMOR), 4);
  EXPECT_EQ(suit->power_state, power_off);
  // The third line shows the order of work: the message is put together before the state changes,
  // so a suit being switched off is still named with "(ACTIVATED)", while one being switched on is
  // not.
  EXPECT_EQ(lines_since(mark), (std::vector<std::string>{"Player has activated the Power Suit.",
                                                         "Player has activated the Blade.",
                                                         "Player has activated the Power Suit (ACTIVATED)."}));
  EXPECT_EQ(message_buffer.history.back()[0], 3);
}

TEST_F(HeroActionsTest, FireModesStepThroughWhatTheGunOffers) {
  EXPECT_EQ(perform(ACT_NEXT_FIRE_MODE), 0);  // bare hands: nothing to step

  auto* gun = own_item<BRON_STRZELAJACA>();
  // The modes are single bits combined into a set, and fire_mode holds just one of them.
  gun->fire_modes = fire_single | fire_triple | fire_burst;
  gun->fire_mode = fire_single;
  hero->weapon = gun;
  std::vector<int32_t> modes;
  for (int32_t code : {ACT_NEXT_FIRE_MODE, ACT_NEXT_FIRE_MODE, ACT_NEXT_FIRE_MODE, ACT_PREVIOUS_FIRE_MODE,
                       ACT_PREVIOUS_FIRE_MODE, ACT_PREVIOUS_FIRE_MODE}) {
    EXPECT_EQ(perform(code), 0);
    modes.push_back(gun->fire_mode);
  }
  // Stepping goes to the next mode the gun offers and stops at either end instead of wrapping
  // round: from 1 up to 4, 8 and again 8, then back to 4, 1 and again 1. The value 2 is passed
  // over, as this gun does not offer it.
  EXPECT_EQ(modes, (std::vector<int32_t>{4, 8, 8, 4, 1, 1}));
  // The status display is drawn again even though the change of mode takes no time.
  EXPECT_EQ(shadow_row(1).substr(40, 7), "LIVES: ");

  gun->fire_mode = 3;  // not one mode: left alone
  perform(ACT_NEXT_FIRE_MODE);
  EXPECT_EQ(gun->fire_mode, 3);
}

TEST_F(HeroActionsTest, RestStunAndStairsWithoutStairs) {
  // Choosing to rest is free in itself; it only sets up a repeat of 100.
  EXPECT_EQ(perform(ACT_REST), 0);
  EXPECT_EQ(hero->repeat_mode, 1);
  EXPECT_EQ(hero->repeat_count, 100);

  hero->status[status_index::STUN] = 7;
  // The cost is the stun value itself, 7, and not the cost worked out from the hero's speed.
  EXPECT_EQ(perform(ACT_STUNNED), 7);

  EXPECT_EQ(perform(ACT_STAIRS_DOWN), 0);
  EXPECT_EQ(perform(ACT_STAIRS_UP), 0);
  EXPECT_EQ(level.hero, hero);
}

TEST_F(HeroActionsTest, StairsAreTakenOnlyTheirOwnWay) {
  // Static, so that the lambda can count without a capture. It is set to 0 separately because a
  // static keeps its value if the test runs more than once in the same process.
  static int runs = 0;
  runs = 0;
  hero_services.run_holo_terminal = [] {
    ++runs;
    return true;
  };
  auto* stairs = new SCHODY;
  stairs->x = stairs->y = 5;
  stairs->leads_down = 1;
  stairs->target_level = "Genetic Machine";
  level.map.stairs.push_back(stairs);
  // The stairs are entered twice, as an object in the list and as a flag on the cell, here the one
  // the hero stands on.
  level.map.set_stairs_flag(5, 5);
  EXPECT_EQ(perform(ACT_STAIRS_UP), 0);
  EXPECT_EQ(runs, 0);
  // -1 is not a number of turns but a separate answer for stairs that were taken. With this target
  // they lead to the holo terminal service, which the counter confirms.
  EXPECT_EQ(perform(ACT_STAIRS_DOWN), -1);
  EXPECT_EQ(runs, 1);
  // The same stairs now lead up, so the two actions change places and the second run comes from
  // ACT_STAIRS_UP.
  stairs->leads_down = 0;
  EXPECT_EQ(perform(ACT_STAIRS_DOWN), 0);
  EXPECT_EQ(perform(ACT_STAIRS_UP), -1);
  EXPECT_EQ(runs, 2);
}

TEST_F(HeroActionsTest, SavingAndQuittingLeaveThroughTheSaveService) {
  player_name = "Tester";
  // Throwing stands for a service that does not come back. If it returned, the ADD_FAILURE lines
  // would be reached.
  hero_services.save_and_quit = [](const std::string& name) { throw QuitCalled{name}; };
  try {
    perform(ACT_SAVE_AND_QUIT);
    ADD_FAILURE() << "save and quit came back";
  } catch (const QuitCalled& called) {
    EXPECT_EQ(called.name, "Tester");
  }
  // A plain save leaves the hero alive, which is what sets it apart from quitting below.
  EXPECT_FALSE(hero->dead);

  // Quitting kills the hero first, so the save meets his death.
  try {
    perform(ACT_QUIT);
    ADD_FAILURE() << "quit came back";
  } catch (const QuitCalled& called) {
    EXPECT_EQ(called.name, "Tester");
  }
  EXPECT_TRUE(hero->dead);
  // The cast gives both sides the same base pointer type for the comparison. Being last in the
  // list shows that the hero's death was recorded before the service was called.
  EXPECT_EQ(level.dead_creatures.back(), static_cast<TOSAVE*>(hero));
}

TEST_F(HeroActionsTest, WithoutTheSaveServiceTheProgramStops) {
  // A service that is not set must end in a fatal report that names it, rather than in a call
  // through an empty entry.
  hero_services.save_and_quit = nullptr;
  const FatalReport report = expect_fatal([&] { perform(ACT_SAVE_AND_QUIT); });
  EXPECT_EQ(report.code, 250);
  EXPECT_EQ(report.message, "BLAD: bohater nie ma zarejestrowanej uslugi save_and_quit\n");
}

}  // namespace
