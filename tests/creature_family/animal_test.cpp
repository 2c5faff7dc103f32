// Animals on small maps: what they see, how they hunt, roam, flee and step
// off cells that hurt, and what their actions cost.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/messages.h"
#include "core/random.h"
#include "creature_family/movement.h"
#include "hero_player/hero.h"
#include "item_family/gas.h"
#include "tests/creature_family/creature_fixture.h"

namespace {

// Values of ai_state that these tests set and compare; they must match the numbers the animals
// use.
constexpr int32_t idle = 0;
constexpr int32_t hunting = 1;
constexpr int32_t fleeing = 3;
constexpr int32_t roaming = 4;

class AnimalTest : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    ignore_hero_rules();
  }

  // Speed 20 is what the expected costs rest on: a move or a wait takes 100 / 20 + 1 = 6.
  ZWIERZAK* animal_at(POINT at) {
    auto* animal = place<ZWIERZAK>(at.x, at.y);
    animal->set_name("Rat");
    animal->speed.value = 20;
    // As if it had just moved: the roaming rule compares with these.
    animal->prev_x = animal->prev_y = -1;
    return animal;
  }

  // The level keeps the hero pointer and the presence flag apart, so a hero has to be entered in
  // both.
  BOHATER* hero_at(POINT at) {
    auto* hero = place<BOHATER>(at.x, at.y);
    level.hero = hero;
    level.hero_present = true;
    return hero;
  }

  // A failed ASSERT leaves only this function, so the calling test would run on without the cloud.
  static void add_cloud(POINT at, int32_t kind, int32_t density) {
    ASSERT_TRUE(level.add_gas(at.x, at.y, kind, density));
  }
};

TEST_F(AnimalTest, SeesFriendsAndEnemiesInSightAndMarksAroundEachEnemy) {
  const MapPicture map = picture({
      "##########",
      "#1.2..3..#",
      "#........#",
      "#....4...#",
      "##########",
  });
  ZWIERZAK* animal = animal_at(map.at('1'));
  ZWIERZAK* friend_animal = animal_at(map.at('2'));
  BOHATER* hero = hero_at(map.at('3'));
  ZWIERZAK* neutral = animal_at(map.at('4'));
  // In plain sight but neutral, so it must turn up in neither list; that is why the lists are
  // compared whole.
  neutral->group = creature_group::NEUTRAL;

  EXPECT_TRUE(animal->look_around());

  EXPECT_EQ(animal->visible_friends, (CREATURE_LIST{friend_animal}));
  EXPECT_EQ(animal->visible_enemies, (CREATURE_LIST{hero}));
  EXPECT_EQ(animal->target, hero);
  EXPECT_EQ(animal->ai_state, hunting);
  EXPECT_EQ(animal->enemy_x, hero->x);
  EXPECT_EQ(animal->enemy_y, hero->y);
  // Exactly the 3 x 3 block around the hero carries the mark.
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      const bool near_hero = std::abs(x - hero->x) <= 1 && std::abs(y - hero->y) <= 1;
      // Bit 0x40 is the mark that cell_danger reads when the animal flees, so a wrong block here
      // would also send fleeing animals the wrong way.
      EXPECT_EQ((level.map.get_ai_marks(x, y) & 0x40) != 0, near_hero) << x << "," << y;
    }
  }
}

TEST_F(AnimalTest, SeesOnlyWithinItsSightOrOnALitCell) {
  const MapPicture map = picture({
      "##########",
      "#1.....@.#",
      "##########",
  });
  ZWIERZAK* animal = animal_at(map.at('1'));
  BOHATER* hero = hero_at(map.at('@'));
  animal->sight.value = 6;  // the hero stands 6 away: not less than the sight

  animal->look_around();
  EXPECT_TRUE(animal->visible_enemies.empty());
  EXPECT_EQ(animal->target, nullptr);
  EXPECT_EQ(animal->ai_state, idle);

  // A lit mark from before the look is gone: every field of view clears it.
  level.map.set_lit(hero->x, hero->y);
  animal->look_around();
  EXPECT_TRUE(animal->visible_enemies.empty());

  animal->sight.value = 7;
  // The distance is still 6, and 6 is less than 7, so one more point of sight is enough.
  animal->look_around();
  EXPECT_EQ(animal->visible_enemies, (CREATURE_LIST{hero}));
}

TEST_F(AnimalTest, ACreatureInASearchlightBeamIsSeenFromAnyDistance) {
  auto* lamp = place<REFLEKTOR>(20, 1);
  lamp->enemy_x = lamp->beam_target_x = 20;
  lamp->enemy_y = lamp->beam_target_y = 10;
  BOHATER* hero = hero_at({20, 10});
  ZWIERZAK* animal = animal_at({2, 20});
  // The hero is 18 columns and 10 rows away, so with sight 3 nothing but the beam can reveal it.
  animal->sight.value = 3;

  level.id = "s01";
  animal->look_around();
  EXPECT_TRUE(animal->visible_enemies.empty());

  // On this level every look relights the beams after the field of view.
  level.id = "ben";
  animal->look_around();
  EXPECT_EQ(animal->visible_enemies, (CREATURE_LIST{hero}));
  EXPECT_EQ(animal->target, hero);
}

TEST_F(AnimalTest, KeepsItsTargetWhileItStaysInSight) {
  const MapPicture map = picture({
      "########",
      "#1.2.3.#",
      "########",
  });
  ZWIERZAK* animal = animal_at(map.at('1'));
  BOHATER* first = hero_at(map.at('2'));
  auto* second = place<INTELIGENTNY>(map.at('3').x, map.at('3').y);
  // Belonging to the hero's group is enough to be an enemy; the creature need not be the hero.
  second->group = creature_group::BOHATER;
  animal->target = second;

  animal->look_around();
  EXPECT_EQ(animal->visible_enemies, (CREATURE_LIST{first, second}));
  // The hero stands nearer, 2 cells away against 4, yet the earlier target is kept because it is
  // still visible. The remembered position follows the target, not the nearest enemy.
  EXPECT_EQ(animal->target, second);
  EXPECT_EQ(animal->enemy_x, second->x);
}

TEST_F(AnimalTest, HuntsAVisibleEnemyAlongAClearLine) {
  const MapPicture map = picture({
      "#########",
      "#1....@.#",
      "#########",
  });
  ZWIERZAK* animal = animal_at(map.at('1'));
  hero_at(map.at('@'));

  // Deciding and acting are two calls. This one looks around, sets the state and the direction and
  // returns a code; the step itself comes from wykonaj_akcje, which returns the time spent.
  EXPECT_EQ(animal->pobierz_akcje(), ACT_MOVE);
  EXPECT_EQ(animal->ai_state, hunting);
  EXPECT_EQ(animal->direction, facing::EAST);

  // Whole-number division plus one gives 6 here and keeps the cost at 1 or more for speeds above
  // 100.
  EXPECT_EQ(animal->wykonaj_akcje(ACT_MOVE), 100 / 20 + 1);
  EXPECT_EQ(animal->x, 2);
  EXPECT_EQ(animal->prev_x, 1);
}

TEST_F(AnimalTest, HuntsTheRememberedPositionRoundAWall) {
  const MapPicture map = picture({
      "#######",
      "#.....#",
      "#1#2..#",
      "#######",
  });
  ZWIERZAK* animal = animal_at(map.at('1'));
  animal->ai_state = hunting;
  // No enemy stands on this map, so the animal has just these coordinates to go by. The wall at
  // (2, 2) closes the straight way, and the route leads up through (1, 1).
  animal->enemy_x = map.at('2').x;
  animal->enemy_y = map.at('2').y;
  // Preset to a blocked side, so NORTH can only come from the decision.
  animal->direction = facing::SOUTH;

  EXPECT_EQ(animal->pobierz_akcje(), ACT_MOVE);
  EXPECT_EQ(animal->direction, facing::NORTH);
}

TEST_F(AnimalTest, StepsOntoTheHeroNextToItAndDisappears) {
  const MapPicture map = picture({
      "#####",
      "#1@.#",
      "#####",
  });
  ZWIERZAK* animal = animal_at(map.at('1'));
  BOHATER* hero = hero_at(map.at('@'));
  hero->hit_points.value = 3;

  ASSERT_EQ(animal->pobierz_akcje(), ACT_MOVE);
  EXPECT_EQ(animal->direction, facing::EAST);
  animal->wykonaj_akcje(ACT_MOVE);

  EXPECT_EQ(hero->hit_points.value, 2);
  // The attack costs the hero one hit point, 3 to 2, and the animal its life. It is only flagged
  // dead at this point, so the pointer can still be read.
  EXPECT_TRUE(animal->dead);
  // The text is searched for, not compared, so other messages in the buffer do no harm. The byte
  // after the at sign is the colour, 14.
  EXPECT_NE(message_buffer.pending.find(std::string(" @\x0e") +
                                        "Rat takes one your life and disappears!"),
            std::string::npos);
}

TEST_F(AnimalTest, OnTheRememberedPositionItStartsToRoam) {
  const MapPicture map = picture({
      "#####",
      "#1..#",
      "#####",
  });
  ZWIERZAK* animal = animal_at(map.at('1'));
  animal->ai_state = hunting;
  animal->enemy_x = animal->x;
  animal->enemy_y = animal->y;
  // Must be cleared on the way into roaming: a count of 7 is already past the three blocked
  // decisions after which a new way is picked.
  animal->blocked_turns = 7;

  EXPECT_EQ(animal->pobierz_akcje(), ACT_MOVE);
  EXPECT_EQ(animal->ai_state, roaming);
  EXPECT_EQ(animal->blocked_turns, 0);
}

TEST_F(AnimalTest, AnIdleAnimalWaitsUntilItTakesToRoaming) {
  ZWIERZAK* animal = animal_at({5, 5});
  int decisions = 0;
  // The change is drawn at random, so the loop has a limit. A thousand decisions without it have a
  // chance of (29/30)^1000, about 2 in 10^15.
  while (animal->ai_state == idle && decisions < 1000) {
    animal->blocked_turns = 9;
    const int32_t code = animal->pobierz_akcje();
    ++decisions;
    // Holds for the last round too: the decision that turns the animal to roaming still waits, and
    // movement starts with the next one.
    EXPECT_EQ(code, ACT_WAIT);
  }
  // One chance in 30 a decision.
  EXPECT_EQ(animal->ai_state, roaming);
  EXPECT_EQ(animal->blocked_turns, 0);
  EXPECT_GT(decisions, 1);
}

TEST_F(AnimalTest, RoamingKeepsItsWayAndPicksAFreeOneAfterThreeBlockedDecisions) {
  const MapPicture map = picture({
      "#####",
      "#1..#",
      "#####",
  });
  ZWIERZAK* animal = animal_at(map.at('1'));
  animal->ai_state = roaming;
  animal->direction = facing::WEST;
  // While roaming, this field holds the way the animal keeps to, and each decision below copies it
  // to direction. Both start at the wall in the west, so the animal is stuck.
  animal->enemy_direction = facing::WEST;
  animal->prev_x = animal->x;  // it did not move
  animal->prev_y = animal->y;

  for (int32_t decision = 1; decision <= 2; ++decision) {
    SCOPED_TRACE(decision);
    animal->ai_state = roaming;  // the one-in-30 turn to idle plays no part here
    EXPECT_EQ(animal->pobierz_akcje(), ACT_MOVE);
    EXPECT_EQ(animal->blocked_turns, decision);
    EXPECT_EQ(animal->direction, facing::WEST);
  }
  animal->ai_state = roaming;
  EXPECT_EQ(animal->pobierz_akcje(), ACT_MOVE);
  // Picking a new way does not reset the count. It drops to 0 at the next decision that finds the
  // position changed, as the end of this test shows.
  EXPECT_EQ(animal->blocked_turns, 3);
  // East is the only free cell around it.
  EXPECT_EQ(animal->direction, facing::EAST);
  EXPECT_EQ(animal->enemy_direction, facing::EAST);

  // Having moved, it goes on the way it picked.
  animal->wykonaj_akcje(ACT_MOVE);
  ASSERT_EQ(animal->x, 2);
  animal->ai_state = roaming;
  // Spoiled on purpose: EAST can come back only from the remembered way.
  animal->direction = facing::NORTH;
  EXPECT_EQ(animal->pobierz_akcje(), ACT_MOVE);
  EXPECT_EQ(animal->direction, facing::EAST);
  EXPECT_EQ(animal->blocked_turns, 0);
}

TEST_F(AnimalTest, AFleeingAnimalStepsAwayFromTheCellsNextToItsEnemy) {
  ZWIERZAK* animal = animal_at({5, 5});
  // The look marks the 3 x 3 block around (6, 5), which takes in the animal's own cell and three
  // of its four sides. Only (4, 5) stays unmarked.
  animal->target = hero_at({6, 5});
  animal->ai_state = fleeing;

  EXPECT_EQ(animal->pobierz_akcje(), ACT_MOVE);
  // North, east and south lie next to the hero as well.
  EXPECT_EQ(animal->direction, facing::WEST);
  EXPECT_EQ(animal->ai_state, fleeing);
}

TEST_F(AnimalTest, StepsOutOfFireEvenWhileHunting) {
  ZWIERZAK* animal = animal_at({5, 5});
  hero_at({12, 5});
  // The animal's own cell and three sides burn, among them the eastern one that leads to the hero.
  // West is the one harmless step, though it goes away from the prey.
  for (POINT at : {POINT{5, 5}, POINT{5, 4}, POINT{6, 5}, POINT{5, 6}}) {
    add_cloud(at, property::INCENDIARY, 1);
  }

  EXPECT_EQ(animal->pobierz_akcje(), ACT_MOVE);
  EXPECT_EQ(animal->ai_state, hunting);
  EXPECT_EQ(animal->direction, facing::WEST);
}

TEST_F(AnimalTest, ThinSmokeDoesNotMakeItStepAside) {
  ZWIERZAK* animal = animal_at({5, 5});
  hero_at({12, 5});
  // Density 5 is the last value that does not count for poison, which hurts from 6 up; smoke adds
  // nothing at any density tried here.
  add_cloud({5, 5}, property::SMOKE | property::CHEM_POISON, 5);

  EXPECT_EQ(animal->pobierz_akcje(), ACT_MOVE);
  EXPECT_EQ(animal->direction, facing::EAST);  // straight on at the hero
}

TEST_F(AnimalTest, AnEscapeAlwaysTakesADirectionWithACellAhead) {
  std::set<int32_t> taken;
  // The choice is random, so a single run would prove little; sixteen seeds cover several first
  // directions.
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    init_genrand(seed);
    ZWIERZAK* animal = animal_at({5, 5});
    add_cloud({5, 5}, property::INCENDIARY, 1);
    ASSERT_EQ(animal->pobierz_akcje(), ACT_MOVE);
    EXPECT_EQ(animal->direction % 2, 1);
    const POINT ahead = facing_cell(*animal);
    // The cell is checked before the step is taken, since the animal's position and so its cell
    // ahead change with the move.
    EXPECT_EQ(animal->cell_danger(ahead.x, ahead.y), 0);
    taken.insert(animal->direction);
    animal->wykonaj_akcje(ACT_MOVE);
    EXPECT_NE((POINT{animal->x, animal->y}), (POINT{5, 5}));
    // Removes this round's animal and fire so that the next seed finds (5, 5) empty; the animal
    // pointer must not be used after it.
    level.clear_level();
  }
  // The first direction tried is drawn.
  EXPECT_GT(taken.size(), 1u);
}

TEST_F(AnimalTest, CellDangerCountsFireAndDenseHarmfulGases) {
  struct Cloud {
    int32_t kind;
    int32_t density;
  };
  struct Case {
    const char* name;
    std::vector<Cloud> clouds;
    int32_t state;
    int32_t expected;
  };
  // Fire adds 5 from density 1 on, other harmful gases add 5 from density 6 on, and the kinds
  // within one cloud add up: fire with stun at 6 gives 5 + 5 = 10.
  const Case cases[] = {
      {"no gas", {}, idle, 0},
      {"thin fire", {{property::INCENDIARY, 1}}, idle, 5},
      {"dense fire with stun", {{property::INCENDIARY | property::STUN, 6}}, idle, 10},
      {"thin poison", {{property::CHEM_POISON, 5}}, idle, 0},
      {"dense poison", {{property::CHEM_POISON, 6}}, idle, 5},
      {"dense radiation and paralysis",
       {{property::RADIOACTIVE | property::PARALYZE, 9}},
       idle,
       10},
      {"dense smoke only", {{property::SMOKE, 50}}, idle, 0},
      {"harmless cloud first, fire second",
       {{property::SMOKE, 50}, {property::INCENDIARY, 2}},
       idle,
       5},
      {"fleeing, gas but no enemy near", {{property::INCENDIARY, 1}}, fleeing, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZWIERZAK* animal = animal_at({5, 5});
    animal->ai_state = c.state;
    // The clouds of a case share one cell, so a search that stopped at the first one would miss
    // the fire behind the smoke.
    for (const Cloud& cloud : c.clouds) add_cloud({7, 7}, cloud.kind, cloud.density);
    EXPECT_EQ(animal->cell_danger(7, 7), c.expected);
    level.clear_level();
  }
}

TEST_F(AnimalTest, NextToAnEnemyIsDangerousOnlyWhileFleeing) {
  ZWIERZAK* animal = animal_at({5, 5});
  // Set by hand, so the mark alone is tested and no enemy is needed.
  level.map.add_ai_marks(8, 8, 0x40);
  add_cloud({8, 8}, property::INCENDIARY, 1);
  EXPECT_EQ(animal->cell_danger(8, 8), 5);
  animal->ai_state = fleeing;
  // 5 for the fire plus 10 for the mark.
  EXPECT_EQ(animal->cell_danger(8, 8), 15);
  EXPECT_EQ(animal->cell_danger(9, 9), 0);
}

TEST_F(AnimalTest, AStunnedAnimalLosesAsManyTurnsAsItsStunCounter) {
  ZWIERZAK* animal = animal_at({5, 5});
  hero_at({7, 5});
  animal->status[status_index::STUN] = 3;

  // Stun is tested before the look, hence the empty list of enemies with a hero two cells away.
  EXPECT_EQ(animal->pobierz_akcje(), ACT_STUNNED);
  EXPECT_TRUE(animal->visible_enemies.empty());  // it did not even look
  // The whole counter is returned as the cost, so one action uses up the stun.
  EXPECT_EQ(animal->wykonaj_akcje(ACT_STUNNED), 3);
  EXPECT_EQ(animal->x, 5);
}

TEST_F(AnimalTest, EveryActionCostsTime) {
  struct Case {
    const char* name;
    int32_t code;
    int32_t stun;
    int32_t expected;
  };
  const Case cases[] = {
      {"wait", ACT_WAIT, 0, 100 / 20 + 1},
      {"move", ACT_MOVE, 0, 100 / 20 + 1},
      {"stunned", ACT_STUNNED, 7, 7},
      // Neither may let it act again in the same turn.
      {"stunned with the counter run out", ACT_STUNNED, 0, 1},
      {"a code animals never decide on", ACT_FIRE, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZWIERZAK* animal = animal_at({5, 5});
    animal->direction = facing::NORTH;
    animal->status[status_index::STUN] = c.stun;
    EXPECT_EQ(animal->wykonaj_akcje(c.code), c.expected);
    // The position before the action is recorded even when the animal stays put. The roaming rule
    // needs this: an equal old and new position is how it recognises a blocked step.
    EXPECT_EQ(animal->prev_x, 5);
    EXPECT_EQ(animal->prev_y, 5);
    level.clear_level();
  }
}

}  // namespace
