// The turn loop with scripted creatures: who acts when, what a cost of 0 or
// -1 does, the hero's death, his redraws and his return to the turn order.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/screen.h"
#include "creature_family/monster.h"
#include "hero_player/hero.h"
#include "hero_player/turn_loop.h"
#include "tests/support/world_fixture.h"
#include "world/level.h"

namespace {

std::vector<std::string> acted;

// Each action logs "<name>@<turn>", runs its effect, and costs the next
// scripted cost (10 once the script is used up).
struct Script {
  std::deque<int32_t> costs;
  std::function<void()> effect;

  int32_t act(const std::string& name) {
    acted.push_back(name + "@" + std::to_string(level.turn));
    if (effect) effect();
    if (costs.empty()) return 10;
    const int32_t cost = costs.front();
    costs.pop_front();
    return cost;
  }
};

struct ScriptedCreature : ZWIERZAK {
  Script script;
  bool* deleted = nullptr;
  ~ScriptedCreature() override {
    if (deleted) *deleted = true;
  }
  int32_t pobierz_akcje() override { return ACT_WAIT; }
  int32_t wykonaj_akcje(int32_t) override { return script.act(name); }
  void upkeep() override {}
};

struct ScriptedHero : BOHATER {
  Script script;
  int32_t pobierz_akcje() override { return ACT_WAIT; }
  int32_t wykonaj_akcje(int32_t) override { return script.act("hero"); }
  void upkeep() override {}
};

struct DeathSeen {};
int deaths_seen = 0;

class TurnLoopTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    acted.clear();
    level.id = "s01";
    level.turn = 100;
  }

  ScriptedHero* hero_at(int32_t x, int32_t y, std::deque<int32_t> costs = {}) {
    auto* hero = new ScriptedHero;
    hero->set_position(x, y);
    hero->next_action_time = 100;
    hero->script.costs = std::move(costs);
    level.creatures.push_back(hero);
    level.hero = hero;
    level.hero_present = true;
    return hero;
  }

  ScriptedCreature* creature_at(int32_t x, int32_t y, const std::string& name, std::deque<int32_t> costs = {}) {
    auto* creature = new ScriptedCreature;
    creature->name = name;
    creature->set_position(x, y);
    creature->next_action_time = 100;
    creature->script.costs = std::move(costs);
    level.creatures.push_back(creature);
    return creature;
  }
};

TEST_F(TurnLoopTest, TheDueHeroActsLastAndAgainInTheSameTurnWhileHisActionsCostNothing) {
  ScriptedHero* hero = hero_at(5, 5, {0, 0, 4});
  ScriptedCreature* rat = creature_at(10, 10, "rat", {3});
  run_turn_loop_once(level);
  EXPECT_EQ(acted, (std::vector<std::string>{"rat@100", "hero@100", "hero@100", "hero@100"}));
  EXPECT_EQ(level.creatures.back(), hero);
  EXPECT_EQ(hero->next_action_time, 104);
  EXPECT_EQ(rat->next_action_time, 103);
  EXPECT_EQ(level.turn, 101u);

  // Nobody is due at 101 or 102: the world turns on without anyone acting.
  run_turn_loop_once(level);
  run_turn_loop_once(level);
  EXPECT_EQ(acted.size(), 4u);
  run_turn_loop_once(level);
  EXPECT_EQ(acted.back(), "rat@103");
}

TEST_F(TurnLoopTest, AChangedLevelEndsTheRoundAtOnceAndReleasesWhatItRetired) {
  hero_at(5, 5, {});
  level.hero->next_action_time = 200;
  bool old_deleted = false;
  auto* old = new ScriptedCreature;
  old->deleted = &old_deleted;
  old->set_position(7, 7);
  ScriptedCreature* changer = creature_at(10, 10, "changer", {-1});
  creature_at(12, 12, "next");
  changer->script.effect = [&] {
    retire_creature(old);
    // Off the old map at once, but alive while its own code could run.
    EXPECT_FALSE(level.map.has_monster(7, 7));
    EXPECT_FALSE(old_deleted);
    // The next level puts someone on that cell.
    level.map.set_monster_flag(7, 7);
  };

  run_turn_loop_once(level);
  EXPECT_EQ(acted, (std::vector<std::string>{"changer@100"}));
  EXPECT_EQ(changer->next_action_time, 100);  // not rescheduled
  EXPECT_EQ(level.turn, 100u);                // no world turn
  EXPECT_TRUE(old_deleted);
  // Its deletion leaves the new level's flag alone.
  EXPECT_TRUE(level.map.has_monster(7, 7));
  level.map.clear_monster_flag(7, 7);
}

TEST_F(TurnLoopTest, TheHerosDeathEndsThePassesAndThePurgeRunsTheDeathSequence) {
  ScriptedHero* hero = hero_at(5, 5, {4});
  ScriptedCreature* rat = creature_at(8, 8, "rat", {7});
  ScriptedCreature* killer = creature_at(6, 5, "killer", {7});
  killer->script.effect = [hero, rat] {
    hero->dead = true;
    level.dead_creatures.push_back(hero);
    // Due once more: a pass after this one would let it act again.
    rat->next_action_time = 100;
  };
  deaths_seen = 0;
  level_services.death_sequence = [] {
    ++deaths_seen;
    throw DeathSeen{};
  };
  EXPECT_THROW(run_turn_loop_once(level), DeathSeen);
  EXPECT_EQ(acted, (std::vector<std::string>{"rat@100", "killer@100"}));
  EXPECT_EQ(deaths_seen, 1);
  EXPECT_EQ(level.turn, 101u);  // the world turn ran up to the purge
  level.dead_creatures.clear();
}

TEST_F(TurnLoopTest, AStunnedHeroSeesNoRedrawOfTheViewOrTheMessages) {
  for (const int32_t stun : {0, 3}) {
    SCOPED_TRACE(stun);
    acted.clear();
    ScriptedHero* hero = hero_at(5, 5, {4});
    hero->status[status_index::STUN] = stun;
    set_color(7);
    print_char(5, 8, 'Z');
    message_buffer.add_message("Mind the rats.", 7);

    run_turn_loop_once(level);
    EXPECT_EQ(acted, (std::vector<std::string>{"hero@100"}));
    const bool redrawn = stun == 0;
    EXPECT_EQ(shadow_char_at(5, 8) != 'Z', redrawn);
    EXPECT_EQ(shadow_row(11).find("Mind the rats.") != std::string::npos, redrawn);

    level.creatures.remove(hero);
    delete hero;
    level.hero = nullptr;
    message_buffer.reset();
    clear_display();
    level.turn = 100;
  }
}

TEST_F(TurnLoopTest, EachRedrawReachesTheTerminalOnceAndWhole) {
  options.special_fx = true;  // every refresh would reach the terminal
  ScriptedHero* hero = hero_at(5, 5, {4});
  message_buffer.add_message("Mind the rats.", 7);
  const int presents = backend->presents;

  run_turn_loop_once(level);
  // After his action and after the passes: the view, his panel and the
  // messages together, never the view alone.
  EXPECT_EQ(backend->presents, presents + 2);
  EXPECT_NE(backend->row_text(11).find("Mind the rats."), std::string::npos);
  EXPECT_EQ(backend->row_text(1).substr(40, 7), "LIVES: ");
  EXPECT_EQ(backend->row_text(5)[hero->x], '@');
}

TEST_F(TurnLoopTest, TheHeroJoinsTheTurnOrderOnceDueEvenWhenHisTimeLiesBehindTheLevel) {
  struct Case {
    int32_t hero_time;
    bool joins;
  };
  for (const Case c : {Case{50, true}, Case{100, true}, Case{104, false}}) {
    SCOPED_TRACE(c.hero_time);
    acted.clear();
    ScriptedHero* hero = hero_at(5, 5, {4});
    // Back from a saved game: off the turn order, his cell still blocked.
    level.creatures.remove(hero);
    level.hero_present = false;
    level.map.set_blocks_move(5, 5);
    hero->next_action_time = c.hero_time;
    creature_at(10, 10, "rat", {50});

    run_turn_loop_once(level);
    EXPECT_EQ(level.hero_present, c.joins);
    EXPECT_EQ(level.creatures.back() == hero, c.joins);
    EXPECT_EQ(level.map.blocks_move(5, 5), !c.joins);
    EXPECT_EQ(acted.back(), c.joins ? "hero@100" : "rat@100");
    EXPECT_EQ(level.turn, 101u);

    if (!c.joins) level.creatures.push_back(hero);
    level.dead_creatures.clear();
    level.clear_level();
    level.hero = nullptr;
    draw_picture(level.map, walled_floor());
    level.turn = 100;
  }
}

}  // namespace
