// The per-turn upkeep of creatures: regeneration, healing, and the course of
// every status counter with what it tells the player, under scripted draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/messages.h"
#include "core/random.h"
#include "creature_family/conditions.h"
#include "hero_player/hero.h"
#include "tests/creature_family/creature_fixture.h"

namespace {

// The pending buffer holds each message as " @", one byte of colour and the text, with nothing in
// between, so calls joined with + give its exact contents after several messages.
std::string shown(int colour, const std::string& text) {
  return std::string(" @") + static_cast<char>(colour) + text;
}

// What the hero's rules were told, as "stop <name>".
std::vector<std::string>& hero_calls() {
  // A function-local static lets the service lambda reach the list without a capture. It outlives
  // each test, so SetUp empties it.
  static std::vector<std::string> calls;
  return calls;
}

// The rest service reads this at the moment of the call, so a test can change the answer after
// SetUp has run.
bool hero_rests = false;

class ConditionsTest : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    hero_calls().clear();
    hero_rests = false;
    creature_services.stop_repeated_action = [](MONSTER& who) {
      hero_calls().push_back("stop " + who.name);
    };
    creature_services.hero_is_resting = [](const MONSTER&) { return hero_rests; };
    creature_services.add_experience = [](MONSTER&, int32_t) {};
    message_buffer.clear_pending_messages();
  }

  // An animal of the level on a cell of its own along row 5, with nothing
  // to regenerate from: only the counter under test acts.
  ZWIERZAK* animal(int32_t hp = 20, bool seen = true) {
    // Animals and heroes draw on the same column counter, so no two creatures made by these
    // helpers share a cell. GoogleTest builds a new fixture object for each test, which starts the
    // count at 2 again.
    auto* creature = place<ZWIERZAK>(next_x_++, 5);
    creature->set_name("Rat");
    creature->hit_points.value = creature->hit_points.maximum = hp;
    creature->seen_by_hero = seen;
    return creature;
  }

  BOHATER* hero() {
    // Unlike hero_at of the fixture, this leaves level.hero and level.hero_present as they were.
    auto* hero = place<BOHATER>(next_x_++, 7);
    hero->set_name("Player");
    return hero;
  }

  static bool queued_dead(MONSTER* creature) {
    const auto& dead = level.dead_creatures;
    // Both halves are required: a creature whose dead flag was merely set by hand is not waiting
    // in level.dead_creatures and does not count.
    return creature->dead && std::find(dead.begin(), dead.end(), creature) != dead.end();
  }

 private:
  int32_t next_x_ = 2;
};

// The counts fit a counter that gains the metabolism each turn and pays one point on reaching
// 1000. At 999 the first turn is one short, and the second makes 1998 and pays.
TEST_F(ConditionsTest, RegenerationHealsOnePointWhenTheCounterPassesTheThreshold) {
  struct Case {
    int32_t metabolism;
    int turns_per_point;
  };
  // Metabolism 0 reads 1, as every attribute but hit points and energy does.
  for (const Case c : {Case{10, 100}, Case{1000, 1}, Case{999, 2}, Case{0, 1000}}) {
    SCOPED_TRACE(c.metabolism);
    ZWIERZAK* rat = animal(10);
    rat->hit_points.value = 5;
    rat->metabolism.value = c.metabolism;
    for (int turn = 1; turn < c.turns_per_point; ++turn) rat->upkeep();
    EXPECT_EQ(rat->hit_points.value, 5);
    rat->upkeep();
    EXPECT_EQ(rat->hit_points.value, 6);
    EXPECT_EQ(rat->regeneration_counter, 0);
    // A second full round shows that the remainder is dropped. At 999 a kept 998 would pay on each
    // of the next two turns and bring 8 instead of 7.
    for (int turn = 0; turn < c.turns_per_point; ++turn) rat->upkeep();
    EXPECT_EQ(rat->hit_points.value, 7);
  }
  // At full health the counter still pays out and starts again.
  ZWIERZAK* rat = animal(10);
  rat->metabolism.value = 1000;
  rat->upkeep();
  EXPECT_EQ(rat->hit_points.value, 10);
  EXPECT_EQ(rat->regeneration_counter, 0);
}

TEST_F(ConditionsTest, HealNeverPassesTheMaximumAndSaysWhetherItWasNeeded) {
  struct Case {
    const char* name;
    int32_t value, maximum, n;
    bool result;
    int32_t after;
  };
  // The result is true when n is positive and the value differs from the maximum, on whichever
  // side. 9 + 5 makes 14 and is cut to 10; a heal of 0 or -3 changes nothing and returns false.
  const Case cases[] = {
      {"below the maximum", 5, 10, 3, true, 8},
      {"up to the maximum", 9, 10, 5, true, 10},
      {"at the maximum", 10, 10, 1, false, 10},
      // Not at the maximum: it counts as needed, though it lowers the value.
      {"above the maximum is brought down", 12, 10, 1, true, 10},
      {"nothing for 0", 5, 10, 0, false, 5},
      {"nothing for less", 5, 10, -3, false, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZWIERZAK* rat = animal(c.maximum);
    rat->hit_points.value = c.value;
    EXPECT_EQ(heal(*rat, c.n), c.result);
    EXPECT_EQ(rat->hit_points.value, c.after);
  }
  EXPECT_TRUE(hero_calls().empty());
}

TEST_F(ConditionsTest, TheRestingHeroWakesWhenHealedToTheFull) {
  struct Case {
    const char* name;
    bool resting;
    int32_t value, n;
    bool wakes;
  };
  // Only the step onto the maximum wakes: 9 + 1 reaches 10, 8 + 1 stops at 9, and at 10 there was
  // nothing to heal, so the rest goes on.
  const Case cases[] = {
      {"healed to the full while resting", true, 9, 1, true},
      {"not yet full", true, 8, 1, false},
      {"full already", true, 10, 1, false},
      {"not resting", false, 9, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero_calls().clear();
    hero_rests = c.resting;
    BOHATER* player = hero();
    player->hit_points.maximum = 10;
    player->hit_points.value = c.value;
    heal(*player, c.n);
    EXPECT_EQ(hero_calls(),
              c.wakes ? std::vector<std::string>{"stop Player"} : std::vector<std::string>{});
  }
  // Another creature healed to the full wakes nobody.
  hero_calls().clear();
  // The service now answers true for any creature, so the empty list shows that heal also looks at
  // who was healed.
  hero_rests = true;
  ZWIERZAK* rat = animal(10);
  rat->hit_points.value = 9;
  EXPECT_TRUE(heal(*rat, 1));
  EXPECT_TRUE(hero_calls().empty());
}

TEST_F(ConditionsTest, UpkeepKeepsTheEnergyWithinItsMaximumAndLeavesTheDeadAlone) {
  ZWIERZAK* rat = animal();
  rat->energy.value = 50;
  rat->energy.maximum = 20;
  rat->upkeep();
  EXPECT_EQ(rat->energy.value, 20);

  // Killed earlier in this world turn: it waits for the purge unchanged.
  ZWIERZAK* corpse = animal(10);
  corpse->hit_points.value = 0;
  corpse->dead = true;
  // In a living creature, metabolism 1000 would pay a point this turn, the stun would drop to 2
  // and the poison would wound with a message. The checks below would show each of these.
  corpse->metabolism.value = 1000;
  corpse->status[status_index::STUN] = 3;
  corpse->status[status_index::POISON] = 100;
  corpse->energy.value = 50;
  corpse->upkeep();
  EXPECT_EQ(corpse->hit_points.value, 0);
  EXPECT_EQ(corpse->status[status_index::STUN], 3);
  EXPECT_EQ(corpse->energy.value, 50);
  EXPECT_EQ(message_buffer.pending, "");
}

TEST_F(ConditionsTest, AStunnedAnimalLosesItsTurnsUntilTheCounterRunsOut) {
  ZWIERZAK* rat = animal();
  rat->status[status_index::STUN] = 3;
  // The action is asked for before upkeep lowers the counter, so a stun of 3 costs exactly three
  // actions; the last is still lost with the counter at 1.
  for (int32_t left : {2, 1, 0}) {
    EXPECT_EQ(rat->pobierz_akcje(), ACT_STUNNED);
    rat->upkeep();
    EXPECT_EQ(rat->status[status_index::STUN], left);
  }
  rat->upkeep();
  EXPECT_EQ(rat->status[status_index::STUN], 0);
}

// A condition that wounds, seen or not: the messages and the hero's
// interruptions it causes, the hit points left, and whether it kills.
struct WoundCase {
  const char* name;
  bool seen;
  int32_t hp;
  std::string messages;
  std::vector<std::string> calls;
  int32_t hp_after;
  bool dies;
};

TEST_F(ConditionsTest, PoisonWoundsSeenOrNotAndAKillIsAlwaysTold) {
  // A seen victim gets the poison message and the hero is stopped; an unseen one loses the same 2
  // points silently. The death message comes through either way, after the wound message when
  // there is one.
  const WoundCase cases[] = {
      {"seen", true, 20, shown(2, "Rat suffers from poison."), {"stop Player"}, 18, false},
      {"unseen", false, 20, "", {}, 18, false},
      {"killed while seen",
       true,
       2,
       shown(2, "Rat suffers from poison.") + shown(4, "Rat died poisoned."),
       {"stop Player"},
       0,
       true},
      {"killed unseen", false, 2, shown(4, "Rat died poisoned."), {}, 0, true},
  };
  for (const WoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    message_buffer.clear_pending_messages();
    hero_calls().clear();
    hero();
    ZWIERZAK* rat = animal(c.hp, c.seen);
    rat->status[status_index::POISON] = 10;
    // No decay, the wound chance 20 in 150 taken, a wound of 7 / 5 + 1.
    seed_where([] { return !chance(1, 200) && chance(20, 150) && random_below(10) == 7; });
    rat->update_conditions();
    EXPECT_EQ(rat->hit_points.value, c.hp_after);
    EXPECT_EQ(rat->status[status_index::POISON], 10);
    EXPECT_EQ(message_buffer.pending, c.messages);
    EXPECT_EQ(hero_calls(), c.calls);
    EXPECT_EQ(queued_dead(rat), c.dies);
  }
}

TEST_F(ConditionsTest, NothingMoreHappensToACreatureTheConditionsKilled) {
  ZWIERZAK* rat = animal(2);
  rat->status[status_index::POISON] = 10;
  // Temperature 40 could burn this seen animal and the stun would drop by one, had it outlived the
  // poison. Unchanged counters and a buffer ending with the death message show that the processing
  // stops at the kill.
  rat->status[status_index::TEMPERATURE] = 40;
  rat->status[status_index::STUN] = 3;
  seed_where([] { return !chance(1, 200) && chance(20, 150) && random_below(10) == 7; });
  rat->update_conditions();
  ASSERT_TRUE(queued_dead(rat));
  EXPECT_EQ(message_buffer.pending,
            shown(2, "Rat suffers from poison.") + shown(4, "Rat died poisoned."));
  EXPECT_EQ(rat->status[status_index::TEMPERATURE], 40);
  EXPECT_EQ(rat->status[status_index::STUN], 3);
}

TEST_F(ConditionsTest, PoisonWearsOffWithEnduranceAndSometimesSpares) {
  ZWIERZAK* rat = animal();
  rat->endurance.value = 200;  // the decay is certain
  rat->status[status_index::POISON] = 10;
  // The decay comes before the wound: poison 10 falls to 9 first, and the wound chance is then 18
  // in 150 rather than 20.
  seed_where([] { return chance(200, 200) && !chance(18, 150); });
  rat->update_conditions();
  EXPECT_EQ(rat->status[status_index::POISON], 9);
  EXPECT_EQ(rat->hit_points.value, 20);
  EXPECT_EQ(message_buffer.pending, "");

  // The last point gone, nothing more can happen.
  rat->status[status_index::POISON] = 1;
  // No new seed is needed: the decay is certain, and poison 0 leaves no chance of a wound.
  rat->update_conditions();
  EXPECT_EQ(rat->status[status_index::POISON], 0);
  EXPECT_EQ(rat->hit_points.value, 20);
}

TEST_F(ConditionsTest, FireBurnsOnlyWhatTheHeroSees) {
  struct Case {
    const char* name;
    bool seen;
    int32_t hp;
    std::string messages;
    int32_t hp_after;
    bool dies;
  };
  // All three cases get the same draws, so the unseen animal is spared by seen_by_hero alone. The
  // wound is 4, which leaves 16 of 20 and kills at 4.
  const Case cases[] = {
      {"seen", true, 20, shown(12, "Rat is burning."), 16, false},
      {"unseen takes no wound", false, 20, "", 20, false},
      {"killed while seen", true, 4, shown(12, "Rat is burning.") + shown(4, "Rat died fried."), 0,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    message_buffer.clear_pending_messages();
    hero_calls().clear();
    ZWIERZAK* rat = animal(c.hp, c.seen);
    rat->status[status_index::TEMPERATURE] = 40;
    // No cooling; the burn chance (120 in 100) always holds; a wound of 9 / 2.
    seed_where([] { return !chance(1, 50) && chance(120, 100) && random_below(40) == 9; });
    rat->update_conditions();
    EXPECT_EQ(rat->hit_points.value, c.hp_after);
    EXPECT_EQ(rat->status[status_index::TEMPERATURE], 40);
    EXPECT_EQ(message_buffer.pending, c.messages);
    EXPECT_EQ(queued_dead(rat), c.dies);
  }
  // A wound that halves to nothing is not told.
  message_buffer.clear_pending_messages();
  ZWIERZAK* rat = animal();
  rat->status[status_index::TEMPERATURE] = 40;
  // 1 / 2 is 0 in integer division, so the burn chance holds and still nothing is lost or told.
  seed_where([] { return !chance(1, 50) && chance(120, 100) && random_below(40) == 1; });
  rat->update_conditions();
  EXPECT_EQ(rat->hit_points.value, 20);
  EXPECT_EQ(message_buffer.pending, "");
}

TEST_F(ConditionsTest, ColdHurtsTheSeenEveryTurnUntilItWarmsUp) {
  // Like fire and unlike poison, cold spares the unseen. A wound of 3 leaves 17 of 20 and kills at
  // 3, and each seen wound stops the hero once.
  const WoundCase cases[] = {
      {"seen", true, 20, shown(15, "Rat suffers from cold."), {"stop Player"}, 17, false},
      {"unseen", false, 20, "", {}, 20, false},
      {"killed while seen",
       true,
       3,
       shown(15, "Rat suffers from cold.") + shown(4, "Rat died frozen."),
       {"stop Player"},
       0,
       true},
  };
  for (const WoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    message_buffer.clear_pending_messages();
    hero_calls().clear();
    hero();
    ZWIERZAK* rat = animal(c.hp, c.seen);
    rat->status[status_index::TEMPERATURE] = -10;
    // No warming, then a wound of 6 / 2 with no chance drawn for it.
    seed_where([] { return !chance(1, 50) && random_below(10) == 6; });
    rat->update_conditions();
    EXPECT_EQ(rat->hit_points.value, c.hp_after);
    EXPECT_EQ(rat->status[status_index::TEMPERATURE], -10);
    EXPECT_EQ(message_buffer.pending, c.messages);
    EXPECT_EQ(hero_calls(), c.calls);
    EXPECT_EQ(queued_dead(rat), c.dies);
  }
  // A tough body warms up by one each turn; a burning one cools down alike.
  ZWIERZAK* rat = animal(20, false);
  // Endurance 50 against a bound of 50 makes the change certain each turn, so no seed is needed.
  // The animal is unseen, which keeps wounds from cold and fire out of it.
  rat->endurance.value = 50;
  rat->status[status_index::TEMPERATURE] = -1;
  rat->update_conditions();
  EXPECT_EQ(rat->status[status_index::TEMPERATURE], 0);
  rat->status[status_index::TEMPERATURE] = 5;
  rat->update_conditions();
  EXPECT_EQ(rat->status[status_index::TEMPERATURE], 4);
}

TEST_F(ConditionsTest, RadiationFadesAndNowAndThenMutates) {
  // A dose above 5: the decay missed, the mutation draw (100 in 40000) hit.
  hero();
  ZWIERZAK* rat = animal();
  rat->status[status_index::RADIATION] = 10;
  // Kept in a variable so that both animals meet identical draws and only the dose, 10 or 5, tells
  // them apart.
  const auto mutation_draws = [] { return !chance(1, 500) && chance(100, 40000); };
  seed_where(mutation_draws);
  rat->update_conditions();
  EXPECT_EQ(rat->status[status_index::RADIATION], 10);
  EXPECT_EQ(message_buffer.pending, shown(14, "Rat mutates!"));
  EXPECT_EQ(hero_calls(), std::vector<std::string>{"stop Player"});

  // The same draws leave a dose of 5 alone.
  message_buffer.clear_pending_messages();
  ZWIERZAK* mouse = animal();
  mouse->status[status_index::RADIATION] = 5;
  seed_where(mutation_draws);
  mouse->update_conditions();
  EXPECT_EQ(mouse->status[status_index::RADIATION], 5);
  EXPECT_EQ(message_buffer.pending, "");

  // Endurance 500 sheds one point every turn, down to 0 and no further.
  ZWIERZAK* bat = animal();
  bat->endurance.value = 500;
  bat->status[status_index::RADIATION] = 2;
  for (int32_t left : {1, 0, 0}) {
    // Seeded anew before each turn, because the turn uses up the draws. The decay is certain at
    // 500 in 500; the second condition keeps a mutation out.
    seed_where([] { return chance(500, 500) && !chance(100, 40000); });
    bat->update_conditions();
    EXPECT_EQ(bat->status[status_index::RADIATION], left);
  }
}

TEST_F(ConditionsTest, ParalysisAndHasteSetTheSpeedModifier) {
  struct Case {
    const char* name;
    int32_t counter, endurance, speed;
    bool extra_draw;  // whether chance(e, 50) succeeds this turn
    int32_t counter_after, modifier, effective_speed;
  };
  // The modifier is half the counter after this turn's change, truncated: -9 / 2 is -4, and haste
  // 10 falls to 9 and gives 4, not 5. At speed 3 the -5 is held at -2, which leaves 1. A haste of
  // 1 reaches 0 with the sure step, and the extra one must not take it below.
  const Case cases[] = {
      {"paralysed -10 at endurance 4", -10, 4, 10, false, -10, -5, 5},
      {"never below effective speed 1", -10, 4, 3, false, -10, -2, 1},
      {"truncated towards zero", -9, 4, 10, false, -9, -4, 6},
      {"paralysis wears off by chance", -10, 4, 10, true, -9, -4, 6},
      {"haste always falls", 10, 4, 10, false, 9, 4, 14},
      {"and sometimes by two", 10, 4, 10, true, 8, 4, 14},
      {"haste of 1 runs out at once", 1, 4, 10, true, 0, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZWIERZAK* rat = animal();
    rat->status[status_index::PARALYSIS_HASTE] = c.counter;
    rat->endurance.value = c.endurance;
    rat->speed.value = c.speed;
    seed_where([&] { return chance(c.endurance, 50) == c.extra_draw; });
    rat->update_conditions();
    EXPECT_EQ(rat->status[status_index::PARALYSIS_HASTE], c.counter_after);
    EXPECT_EQ(rat->speed.modifier, c.modifier);
    EXPECT_EQ(effective_value(rat->speed), c.effective_speed);
  }
}

TEST_F(ConditionsTest, StrengthChangeFadesAndSetsTheStrengthModifier) {
  struct Case {
    const char* name;
    int32_t change, strength;
    bool first, second;  // random_below(5) = 0, then chance(1, 150)
    int32_t change_after, modifier;
  };
  // The modifier is the faded change divided by 30 and truncated: -60 gives -2, -59 only -1, 45
  // gives 1 and 29 gives 0. At strength 2 it is held at -1 so that 1 remains. Each successful draw
  // moves the change one step towards 0, so -61 with both becomes -59, while 1 and -1 stop at 0
  // after the first.
  const Case cases[] = {
      {"weakened", -60, 10, false, false, -60, -2},
      {"never below strength 1", -60, 2, false, false, -60, -1},
      {"one draw back", -60, 10, true, false, -59, -1},
      {"the other draw back", -60, 10, false, true, -59, -1},
      {"both draws back", -61, 10, true, true, -59, -1},
      {"strengthened", 45, 10, false, false, 45, 1},
      {"stronger fades", 31, 10, true, true, 29, 0},
      {"stops at 0", 1, 10, true, true, 0, 0},
      {"stops at 0 from below", -1, 10, true, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZWIERZAK* rat = animal();
    rat->status[status_index::STRENGTH_CHANGE] = c.change;
    rat->strength.value = c.strength;
    seed_where([&] { return (random_below(5) == 0) == c.first && chance(1, 150) == c.second; });
    rat->update_conditions();
    EXPECT_EQ(rat->status[status_index::STRENGTH_CHANGE], c.change_after);
    EXPECT_EQ(rat->strength.modifier, c.modifier);
  }
}

TEST_F(ConditionsTest, ARobotNeitherHealsNorSickens) {
  auto* robot = place<ROBOT>(4, 4);
  robot->hit_points.value = 5;
  robot->hit_points.maximum = 10;
  // In an animal, metabolism 1000 would pay a point this turn, the stun would drop and a counter
  // of -10 would set a speed modifier. The robot has to come out with its values unchanged, even
  // the regeneration counter.
  robot->metabolism.value = 1000;
  robot->status[status_index::STUN] = 3;
  robot->status[status_index::POISON] = 100;
  robot->status[status_index::PARALYSIS_HASTE] = -10;
  robot->seen_by_hero = true;
  robot->upkeep();
  EXPECT_EQ(robot->hit_points.value, 5);
  EXPECT_EQ(robot->regeneration_counter, 0);
  EXPECT_EQ(robot->status[status_index::STUN], 3);
  EXPECT_EQ(robot->status[status_index::POISON], 100);
  EXPECT_EQ(robot->speed.modifier, 0);
  EXPECT_EQ(message_buffer.pending, "");
}

TEST_F(ConditionsTest, TheWorldTurnRunsEveryCreaturesUpkeep) {
  ZWIERZAK* healing = animal(10);
  healing->hit_points.value = 5;
  healing->metabolism.value = 1000;
  // Poison strong enough that the wound is certain; one hit point left.
  ZWIERZAK* dying = animal(1, false);
  // The wound chance is twice the poison in 150, hence certain from 75 up, and a wound takes at
  // least 1, so any draws will do. Being unseen, the animal leaves only the death message.
  dying->status[status_index::POISON] = 100;

  // The purge at the end of this call takes the killed creature off the level, so the checks go
  // through the lists and do not touch dying again.
  level.world_turn();
  EXPECT_EQ(healing->hit_points.value, 6);
  EXPECT_EQ(message_buffer.pending, shown(4, "Rat died poisoned."));
  // The poisoned one died through its wounds and was purged at the turn's end.
  EXPECT_EQ(level.creatures.size(), 1u);
  EXPECT_EQ(level.creatures.front(), healing);
  EXPECT_TRUE(level.dead_creatures.empty());
}

}  // namespace
