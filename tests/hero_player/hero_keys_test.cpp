// The hero's keys: bindings to action codes, the two questions, the rest
// countdown, the target keys and the report of the cell he arrives on.
#include "hero_player/hero.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/keys.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/screen.h"
#include "hero_player/services.h"
#include "item_family/items.h"
#include "tests/creature_family/creature_fixture.h"

namespace {

// The Escape key as its ASCII code, fed to the hero like a typed character. It answers no to a
// question and drops the current target.
constexpr int escape = 27;

// Each test scripts the keyboard through the backend, asks the hero for one action, then checks
// the returned code together with what changed in the hero, the message history or the backend
// counters. The hero stands at (5, 5), so the distances in the tests are counted from there.
class HeroKeysTest : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    register_game_services();
    hero = place<BOHATER>(5, 5);
    // A previous cell equal to the current one means the hero has not just arrived, so no cell
    // report mixes with the messages that other tests count.
    hero->prev_x = 5;
    hero->prev_y = 5;
    level.hero = hero;
    level.hero_present = true;
    // On by default; the tests that want it say so.
    options.auto_aim_if_none = false;
  }

  // Types the keys and asks the hero for his action; every key is read.
  int32_t act(std::deque<int> keys) {
    // Replaces whatever was queued, so a call never starts with keys from an earlier one. The
    // emptiness check below is non-fatal and the code is still returned. It also proves that a key
    // was really read where the code alone could not, as with a wait that a running rest would
    // return too.
    backend->keys = std::move(keys);
    const int32_t code = hero->pobierz_akcje();
    EXPECT_TRUE(backend->keys.empty()) << "keys left unread";
    return code;
  }

  // Hostile unless a group is given. The list order of creatures follows the order of these calls,
  // which the aiming tests rely on.
  ZWIERZAK* creature_at(int32_t x, int32_t y, int32_t group = creature_group::WROG) {
    auto* creature = place<ZWIERZAK>(x, y);
    creature->group = group;
    return creature;
  }

  // The history lines added since `mark`, without their colour bytes.
  static std::vector<std::string> lines_since(size_t mark) {
    std::vector<std::string> lines;
    // The first byte of a history line is its colour, so the text starts at index 1. Take `mark`
    // from the history size before acting; if nothing was added the result is empty.
    for (size_t i = mark; i < message_buffer.history.size(); ++i) lines.push_back(message_buffer.history[i].substr(1));
    return lines;
  }

  BOHATER* hero = nullptr;
};

TEST_F(HeroKeysTest, DefaultKeysGiveTheirCodes) {
  struct Case {
    int key;
    int32_t code;
    int32_t direction;  // facing::NONE: not a move
  };
  const Case cases[] = {
      {'8', ACT_MOVE, facing::NORTH},       {'6', ACT_MOVE, facing::EAST},
      {'2', ACT_MOVE, facing::SOUTH},       {'4', ACT_MOVE, facing::WEST},
      {'>', ACT_STAIRS_DOWN, facing::NONE}, {'R', ACT_REST, facing::NONE},
      {'5', ACT_WAIT, facing::NONE},        {'l', ACT_LOOK, facing::NONE},
      {'M', ACT_MESSAGE_HISTORY, facing::NONE}, {'f', ACT_FIRE, facing::NONE},
      {' ', ACT_FIRE, facing::NONE},        {10, ACT_FIRE, facing::NONE},
      {'?', ACT_HELP, facing::NONE},
      // Diagonals and the bindings of the engine's other commands do nothing.
      {'7', ACT_NONE, facing::NONE},        {'9', ACT_NONE, facing::NONE},
      {'g', ACT_NONE, facing::NONE},        {'i', ACT_NONE, facing::NONE},
      {'<', ACT_NONE, facing::NONE},        {'o', ACT_NONE, facing::NONE},
      {'x', ACT_NONE, facing::NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.key)));
    // Cleared for each row, so a facing left by an earlier move cannot pass for the result of this
    // key, and a key that is no move must leave it at NONE.
    hero->direction = facing::NONE;
    EXPECT_EQ(act({c.key}), c.code);
    EXPECT_EQ(hero->direction, c.direction);
  }
}

// With 'f' bound both to east and to firing, the direction wins.
TEST_F(HeroKeysTest, ADirectionReboundToTheFireKeyMoves) {
  key_table.key_e = 'f';
  EXPECT_EQ(act({'f'}), ACT_MOVE);
  EXPECT_EQ(hero->direction, facing::EAST);
  // The old key is free now; the other bomb keys still drop bombs.
  EXPECT_EQ(act({'6'}), ACT_NONE);
  EXPECT_EQ(act({' '}), ACT_FIRE);
}

TEST_F(HeroKeysTest, QuitAndSaveNeedAYes) {
  const std::string quit = "Are you sure you want to QUIT WITHOUT SAVING? (Yes/No).";
  const std::string save = "Are you sure you want to save? (Yes/No).";
  struct Case {
    std::deque<int> keys;
    int32_t code;
    std::string question;
  };
  const Case cases[] = {
      {{'Q', 'y'}, ACT_QUIT, quit},
      {{'Q', 'Y'}, ACT_QUIT, quit},
      {{'Q', 'n'}, ACT_NONE, quit},
      {{'Q', 'N'}, ACT_NONE, quit},
      {{'Q', escape}, ACT_NONE, quit},
      {{'S', 'x', '5', 'y'}, ACT_SAVE_AND_QUIT, save},  // other keys wait for an answer
      {{'S', 'n'}, ACT_NONE, save},
      {{'S', escape}, ACT_NONE, save},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question + " " + std::string(1, static_cast<char>(c.keys.back())));
    // Taken before the keys are played, so exactly one new line is allowed: ignored keys must not
    // repeat the question. The fatal check on that line also guarantees that back() below has a
    // line to look at.
    const size_t mark = message_buffer.history.size();
    EXPECT_EQ(act(c.keys), c.code);
    ASSERT_EQ(lines_since(mark), std::vector<std::string>{c.question});
    EXPECT_EQ(message_buffer.history.back()[0], 7);
  }
}

TEST_F(HeroKeysTest, ARestWaitsAHundredTurnsWithoutKeysOrRedraws) {
  EXPECT_EQ(hero->wykonaj_akcje(ACT_REST), 0);
  // Both counters are sampled after the rest has started, so they cover only the hundred countdown
  // turns.
  const int presents = backend->presents;
  const int reads = backend->reads;
  for (int turn = 0; turn < 100; ++turn) {
    ASSERT_EQ(hero->pobierz_akcje(), ACT_WAIT) << "turn " << turn;
  }
  EXPECT_EQ(backend->reads, reads);
  EXPECT_EQ(backend->presents, presents);
  // The rest is over: the next action comes from the keyboard again.
  EXPECT_EQ(act({'8'}), ACT_MOVE);
  EXPECT_EQ(hero->repeat_mode, 0);
}

TEST_F(HeroKeysTest, OnlyAHostileCreatureInViewEndsTheRest) {
  hero->wykonaj_akcje(ACT_REST);
  creature_at(8, 5, creature_group::BOHATER);
  creature_at(9, 5, creature_group::NEUTRAL);
  hero->look_around();  // the turn loop looks after every action
  EXPECT_EQ(hero->pobierz_akcje(), ACT_WAIT);
  // The count starts at 100 and each action taken from the rest lowers it by one, so 99 shows that
  // the friendly and the neutral creature left it running.
  EXPECT_EQ(hero->repeat_count, 99);

  creature_at(12, 5);
  hero->look_around();
  // '5' gives ACT_WAIT just as a running rest does, so the code cannot tell them apart. One more
  // read shows that the hostile creature ended the rest and the keyboard was asked.
  const int reads = backend->reads;
  EXPECT_EQ(act({'5'}), ACT_WAIT);
  EXPECT_EQ(backend->reads, reads + 1);
}

TEST_F(HeroKeysTest, AnInventoryRepeatReadsAKeyInsteadOfSpinning) {
  // In this mode the hero has to fall back to the keyboard and reset the mode to 0; the move code
  // can only come from the '2' typed here.
  hero->repeat_mode = 2;
  EXPECT_EQ(act({'2'}), ACT_MOVE);
  EXPECT_EQ(hero->repeat_mode, 0);
}

TEST_F(HeroKeysTest, EscapeForgetsTheTarget) {
  hero->target = creature_at(8, 5);
  EXPECT_EQ(act({escape}), ACT_NONE);
  EXPECT_EQ(hero->target, nullptr);
}

TEST_F(HeroKeysTest, TheAimKeyWalksTheVisibleEnemiesInListOrder) {
  // A wall from top to bottom hides the east half of the map.
  std::vector<std::string> rows = walled_floor();
  for (auto& row : rows) row[20] = '#';
  picture(rows);
  // Creation order sets the walk: far, friendly, hidden, near. Near is 3 cells from the hero and
  // far is 7, so the first press picks near although it is last in the list. From far, the walk
  // skips friendly and hidden and reaches near again.
  ZWIERZAK* far = creature_at(12, 5);
  ZWIERZAK* friendly = creature_at(6, 5, creature_group::BOHATER);
  ZWIERZAK* hidden = creature_at(30, 5);
  ZWIERZAK* near = creature_at(8, 5);

  EXPECT_EQ(act({'n'}), ACT_NONE);
  EXPECT_EQ(hero->target, near);  // no target yet: the nearest
  act({'n'});
  EXPECT_EQ(hero->target, far);  // nothing after the last: back to the first
  act({'n'});
  EXPECT_EQ(hero->target, near);

  // A target that is no enemy in view gives way to the first one.
  hero->target = friendly;
  act({'n'});
  EXPECT_EQ(hero->target, far);
  EXPECT_FALSE(hidden->seen_by_hero);
}

// Both creatures are in plain view but neither is hostile, so the old neutral target is dropped,
// not kept.
TEST_F(HeroKeysTest, TheAimKeyClearsTheTargetWhenNoEnemyIsInView) {
  hero->target = creature_at(8, 5, creature_group::NEUTRAL);
  creature_at(9, 5, creature_group::BOHATER);
  act({'n'});
  EXPECT_EQ(hero->target, nullptr);
}

TEST_F(HeroKeysTest, AutoAimChoosesBeforeTheKey) {
  ZWIERZAK* far = creature_at(15, 5);
  options.auto_aim_if_none = true;
  // Waiting has nothing to do with aiming, so a target that appears here was chosen by the option.
  // Far is 10 cells away and near will be 3, yet a target already held stays until the nearest
  // option is on.
  act({'5'});
  EXPECT_EQ(hero->target, far);

  // A closer enemy takes over only with the nearest option.
  ZWIERZAK* near = creature_at(8, 5);
  act({'5'});
  EXPECT_EQ(hero->target, far);
  options.auto_aim_nearest = true;
  act({'5'});
  EXPECT_EQ(hero->target, near);
}

// Calls the chooser directly, without a key. Distances from (5, 5): in the first row both enemies
// are 3 away and the tie goes to index 0. In the second the current target at (6, 6) counts 1, so
// the other enemy, also at 1, is not strictly closer and index 1 stays.
TEST_F(HeroKeysTest, TheNearestEnemyNeedsToBeStrictlyCloser) {
  struct Spec {
    int32_t x, y, group;
    bool seen;
  };
  struct Case {
    const char* name;
    std::vector<Spec> creatures;
    int target;    // index, or -1 for none
    int expected;  // index, or -1 for none
  };
  const int32_t enemy = creature_group::WROG;
  const Case cases[] = {
      {"equal distance keeps the earliest", {{8, 5, enemy, true}, {5, 8, enemy, true}}, -1, 0},
      // Table distance of a diagonal step is 2, but a diagonal target counts 1.
      {"a diagonal target counts as one", {{5, 4, enemy, true}, {6, 6, enemy, true}}, 1, 1},
      {"a closer enemy takes over", {{15, 5, enemy, true}, {8, 5, enemy, true}}, 0, 1},
      {"only visible enemies count",
       {{6, 5, creature_group::BOHATER, true},
        {5, 6, creature_group::NEUTRAL, true},
        {5, 4, enemy, false},
        {9, 5, enemy, true}},
       -1,
       3},
      {"no enemy in view, no target", {{5, 4, enemy, false}}, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<MONSTER*> made;
    for (const Spec& s : c.creatures) {
      ZWIERZAK* creature = creature_at(s.x, s.y, s.group);
      // Set by hand after placing, with no look around before the choice, so the flag alone
      // decides visibility: the enemy at (5, 4) is adjacent and still ignored when unseen.
      creature->seen_by_hero = s.seen;
      made.push_back(creature);
    }
    hero->target = c.target < 0 ? nullptr : made[c.target];
    hero->wybierz_najblizszego_wroga();
    EXPECT_EQ(hero->target, c.expected < 0 ? nullptr : made[c.expected]);
    for (MONSTER* creature : made) {
      // The rows share one level, so each must take its creatures away or the next would choose
      // among them too. They leave the list before being deleted, so it never holds a dangling
      // pointer.
      level.creatures.remove(creature);
      delete creature;
    }
  }
}

TEST_F(HeroKeysTest, ArrivingOnACellReportsItsStairsAndItems) {
  struct Case {
    const char* name;
    bool stairs;
    std::vector<std::string> items;
    std::vector<std::string> report;
  };
  // One item gets a sentence, two or three get a heading and a line each, and four collapse into a
  // single summary. The article follows the first letter, and a name that starts with a number
  // gets none. Stairs come before the items.
  const Case cases[] = {
      {"nothing", false, {}, {}},
      {"one item", false, {"Rock"}, {"There's a Rock lying here."}},
      {"two items", false, {"Rock", "Oar"}, {"Things that are here:", "A Rock", "An Oar"}},
      {"three items",
       false,
       {"Rock", "Apple", "12 Nails"},
       {"Things that are here:", "A Rock", "An Apple", "12 Nails"}},
      {"four items", false, {"Rock", "Apple", "Can", "Rag"}, {"Several items are lying here..."}},
      {"stairs and an item", true, {"Apple"}, {"Way to: The Deep", "There's an Apple lying here."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    level.clear_level();
    // Clearing the level calls for a new hero, and the fixture's own pointer must follow because
    // act() asks that one. His previous cell is (4, 5), so he counts as having just stepped onto
    // (5, 5).
    hero = place<BOHATER>(5, 5);
    level.hero = hero;
    hero->prev_x = 4;
    hero->prev_y = 5;
    if (c.stairs) {
      auto* stairs = new SCHODY;
      stairs->x = 5;
      stairs->y = 5;
      stairs->description = "Way to: The Deep";
      // The stairs go both into the map's list and into the flag of their cell.
      level.map.stairs.push_back(stairs);
      level.map.set_stairs_flag(5, 5);
    }
    for (const std::string& name : c.items) {
      auto* item = new ITEM;
      item->name = name;
      item->set_position(5, 5);
      level.all_items.push_back(item);
      level.add_item(item);
    }
    const size_t mark = message_buffer.history.size();
    act({'5'});
    EXPECT_EQ(lines_since(mark), c.report);
    // The stairs' way in 15, what lies there in 7.
    for (size_t i = mark; i < message_buffer.history.size(); ++i) {
      EXPECT_EQ(message_buffer.history[i][0], c.stairs && i == mark ? 15 : 7) << message_buffer.history[i];
    }
    // The whole report must have reached the history by the time the action is returned, with
    // nothing left queued.
    EXPECT_TRUE(message_buffer.pending.empty());
  }
}

// The same single Rock that gives a line on arrival gives none here, because the previous cell set
// by the fixture is the one he stands on.
TEST_F(HeroKeysTest, NoReportWhereTheHeroStoodBefore) {
  auto* item = new ITEM;
  item->name = "Rock";
  item->set_position(5, 5);
  level.all_items.push_back(item);
  level.add_item(item);
  const size_t mark = message_buffer.history.size();
  act({'5'});
  EXPECT_TRUE(lines_since(mark).empty());
}

TEST_F(HeroKeysTest, TheCursorWaitsOnTheHeroWhenAsked) {
  options.cursor_on_player = true;
  // Starts visible, so the hidden state at the end has to come from the call: the cursor is moved
  // to the hero's cell but not shown.
  backend->cursor_visible = true;
  act({'5'});
  EXPECT_EQ(backend->cursor_col, 5);
  EXPECT_EQ(backend->cursor_row, 5);
  EXPECT_FALSE(backend->cursor_visible);
}

}  // namespace
