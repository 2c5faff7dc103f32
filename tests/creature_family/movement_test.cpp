// Facing, stepping, swapping places and turning away from a blocked cell.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/random.h"
#include "creature_family/movement.h"
#include "hero_player/hero.h"
#include "tests/creature_family/creature_fixture.h"

namespace {

// Records whom it attacks instead of fighting.
struct Walker : WROGI {
  // Nothing is drawn from the generator and no one is hurt here, so draw counts and positions
  // after a step come from the step itself.
  void attack(MONSTER* victim) override { attacked.push_back(victim); }
  std::vector<MONSTER*> attacked;
};

// The next raw output of the generator equals the one `draws` outputs after
// the test seed: that many draws were made since it was seeded.
void expect_draws_since_seed(int draws) {
  // The current output must be read before reseeding, which throws away the generator's state.
  // With draws = 2 it is compared with the third output after the seed. On return the generator
  // stands one output further on, so callers that continue reseed first.
  const uint32_t next = genrand_int32();
  init_genrand(test_seed);
  for (int i = 0; i < draws; ++i) genrand_int32();
  EXPECT_EQ(next, genrand_int32()) << "expected " << draws << " draws";
}

class MovementTest : public CreatureTest {
 protected:
  // Returns the concrete type, so a test can read Walker's list of victims. Two creatures made
  // without a group share the default one and so count as the same side.
  template <typename T>
  T* named(const char* name, POINT at, int32_t group = creature_group::WROG) {
    T* creature = place<T>(at.x, at.y);
    creature->set_name(name);
    creature->group = group;
    return creature;
  }
};

TEST_F(MovementTest, OnlyTheFourOrthogonalDirectionsHaveACellAhead) {
  // Indexed by direction. Only 1, 3, 5 and 7 give a cell, in the order north, east, south, west; y
  // grows southwards, so north of (5,5) is (5,4).
  const POINT expected[] = {{-1, -1}, {5, 4}, {-1, -1}, {6, 5}, {-1, -1},
                            {5, 6},   {-1, -1}, {4, 5}, {-1, -1}};
  WROGI creature;
  creature.x = 5;
  creature.y = 5;
  for (int32_t d = 0; d <= 8; ++d) {
    SCOPED_TRACE(testing::Message() << "direction " << d);
    creature.direction = d;
    EXPECT_EQ(facing_cell(creature), expected[d]);
  }
  // One past the table: a direction outside the compass must give the same "no cell" answer as a
  // diagonal.
  creature.direction = 9;
  EXPECT_EQ(facing_cell(creature), (POINT{-1, -1}));
}

TEST_F(MovementTest, FacesACellOnItsRowOrColumnOnly) {
  struct Case {
    POINT cell;
    int32_t expected;
  };
  const Case cases[] = {
      {{9, 5}, facing::EAST},        {{0, 5}, facing::WEST},
      {{5, 1}, facing::NORTH},       {{5, 20}, facing::SOUTH},
      {{6, 6}, facing::NORTH_WEST},  // diagonal: unchanged
      {{5, 5}, facing::NORTH_WEST},  // its own cell: unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cell.x << "," << c.cell.y);
    WROGI creature;
    creature.x = 5;
    creature.y = 5;
    // No straight case expects this diagonal, so a facing left untouched can be told from one that
    // was set.
    creature.direction = facing::NORTH_WEST;
    face_towards(creature, c.cell.x, c.cell.y);
    EXPECT_EQ(creature.direction, c.expected);
  }
}

TEST_F(MovementTest, StepsOntoWhatIsFreeAheadAndReportsWhatBlocks) {
  // On row 1 the closed door stands at x = 3 and the open one at x = 4.
  const MapPicture map = picture({
      "##########",
      "#@.+'.#..#",
      "##########",
  });
  // The cell itself is plain floor, so only the blast can block the step west from (8,1). It is
  // added once, before the loop, and has to outlast the clearing after the earlier cases.
  level.map.add_blast(7, 1, 2);
  struct Case {
    const char* name;
    POINT from;
    int32_t direction;
    int32_t expected;
    POINT after;
  };
  const Case cases[] = {
      {"floor", {1, 1}, facing::EAST, move_result::MOVED, {2, 1}},
      {"wall", {1, 1}, facing::NORTH, move_result::BLOCKED, {1, 1}},
      {"closed door", {2, 1}, facing::EAST, move_result::DOOR, {2, 1}},
      {"open door", {5, 1}, facing::WEST, move_result::MOVED, {4, 1}},
      {"live blast", {8, 1}, facing::WEST, move_result::BLOCKED, {8, 1}},
      {"no cell ahead", {1, 1}, facing::SOUTH_EAST, move_result::BLOCKED, {1, 1}},
      {"no facing", {1, 1}, facing::NONE, move_result::BLOCKED, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Walker* walker = place<Walker>(c.from.x, c.from.y);
    walker->direction = c.direction;
    EXPECT_EQ(walker->move_forward(), c.expected);
    EXPECT_EQ((POINT{walker->x, walker->y}), c.after);
    EXPECT_TRUE(level.map.has_monster(c.after.x, c.after.y));
    // The map's creature mark must travel with the walker. When the walker stayed, both cells are
    // the same one and the mark has to remain, so the old cell is checked only after a real move.
    if (!(c.after == c.from)) {
      EXPECT_FALSE(level.map.has_monster(c.from.x, c.from.y));
    }
    // A refused step leaves the facing alone too; turning away is the work of handle_obstacle.
    EXPECT_EQ(walker->direction, c.direction);
    level.clear_level();
  }
  // Walking into a door does not open it.
  EXPECT_TRUE(level.map.is_door_closed(map.at('@').x + 2, 1));
}

TEST_F(MovementTest, AttacksACreatureOfAnyOtherSideAndStays) {
  struct Case {
    const char* name;
    int32_t walker_group;
    int32_t other_group;
  };
  // Neutral creatures are hostile to nobody, but a step into them still attacks.
  const Case cases[] = {
      {"enemy into hero's side", creature_group::WROG, creature_group::BOHATER},
      {"neutral into enemy", creature_group::NEUTRAL, creature_group::WROG},
      {"enemy into neutral", creature_group::WROG, creature_group::NEUTRAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* walker = named<Walker>("Rat", {5, 5}, c.walker_group);
    auto* other = named<Walker>("Dog", {6, 5}, c.other_group);
    walker->direction = facing::EAST;
    EXPECT_EQ(walker->move_forward(), move_result::ATTACKED);
    EXPECT_EQ(walker->attacked, std::vector<MONSTER*>{other});
    EXPECT_EQ(walker->x, 5);
    EXPECT_EQ(other->x, 6);
    expect_draws_since_seed(0);
    // The draw check has moved the generator on, and the next case counts from the seed again.
    init_genrand(test_seed);
    level.clear_level();
  }
}

TEST_F(MovementTest, TheHerosFriendIsRefusedWithTheNoSwapOptionYetReportsAMove) {
  options.no_swap_with_friends = true;
  BOHATER* hero = named<BOHATER>("Player", {6, 5}, creature_group::BOHATER);
  auto* friend_ = named<Walker>("Dog", {5, 5}, creature_group::BOHATER);
  // A swap with a seen creature is announced, so the empty message buffer below shows that no swap
  // took place rather than an unseen one.
  friend_->seen_by_hero = true;
  friend_->direction = facing::EAST;

  // MOVED does not prove a change of cell here, which is why both positions are checked
  // separately.
  EXPECT_EQ(friend_->move_forward(), move_result::MOVED);
  EXPECT_EQ((POINT{friend_->x, friend_->y}), (POINT{5, 5}));
  EXPECT_EQ((POINT{hero->x, hero->y}), (POINT{6, 5}));
  EXPECT_EQ(message_buffer.pending, "");
  EXPECT_TRUE(friend_->attacked.empty());
}

TEST_F(MovementTest, SwapsWithTheHeroAtOnceWhenTheOptionAllowsIt) {
  struct Case {
    const char* name;
    bool hero_walks;
    bool no_swap_option;
  };
  // The option keeps friends off the hero's cell; the hero himself walks
  // into a friend's place either way.
  const Case cases[] = {
      {"friend walks into the hero", false, false},
      {"hero walks into a friend", true, false},
      {"hero walks into a friend, option set", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options.no_swap_with_friends = c.no_swap_option;
    message_buffer.reset();
    BOHATER* hero = named<BOHATER>("Player", {5, 5}, creature_group::BOHATER);
    auto* friend_ = named<Walker>("Dog", {6, 5}, creature_group::BOHATER);
    // Only the hero is marked as seen; one seen partner is enough for the announcement, whoever
    // walks.
    hero->seen_by_hero = true;
    MONSTER* walker = c.hero_walks ? static_cast<MONSTER*>(hero) : friend_;
    walker->direction = c.hero_walks ? facing::EAST : facing::WEST;

    EXPECT_EQ(walker->move_forward(), move_result::MOVED);
    // Both directions of walking end in the same exchange; only the order of names in the message
    // differs, with the walker first.
    EXPECT_EQ((POINT{hero->x, hero->y}), (POINT{6, 5}));
    EXPECT_EQ((POINT{friend_->x, friend_->y}), (POINT{5, 5}));
    EXPECT_TRUE(level.map.has_monster(5, 5));
    EXPECT_TRUE(level.map.has_monster(6, 5));
    const std::string expected =
        c.hero_walks ? "Player and Dog swap places." : "Dog and Player swap places.";
    // The name is joined on as a separate string: written straight after \x07, the D of "Dog"
    // would be read as another hex digit of the escape.
    EXPECT_EQ(message_buffer.pending, " @\x07" + expected);
    // With the hero in it, no coin decides.
    expect_draws_since_seed(0);
    init_genrand(test_seed);
    level.clear_level();
  }
}

TEST_F(MovementTest, TwoCreaturesOfOneSideSwapWhenTwoCoinFlipsBothSucceed) {
  // A quarter of 400 seeds is 100 swaps, and the bounds below leave 30 either way. The seeds are
  // fixed, so the count is the same on each run.
  int swaps = 0;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    init_genrand(seed);
    // Plays the expected flips ahead of the step from the same seed, then notes the output that
    // follows them. If the first flip fails, the && skips the second, so that output comes one
    // flip earlier. Reseeding afterwards gives the step the same sequence.
    const bool first = coin_flip();
    const bool second = first && coin_flip();
    const uint32_t after_flips = genrand_int32();
    init_genrand(seed);

    auto* walker = named<Walker>("Rat", {5, 5});
    auto* other = named<Walker>("Rat", {5, 6});
    walker->direction = facing::SOUTH;
    const int32_t result = walker->move_forward();
    // The second flip is drawn only after the first succeeded.
    EXPECT_EQ(genrand_int32(), after_flips);
    if (first && second) {
      ++swaps;
      EXPECT_EQ(result, move_result::MOVED);
      EXPECT_EQ(walker->y, 6);
      EXPECT_EQ(other->y, 5);
    } else {
      EXPECT_EQ(result, move_result::BLOCKED);
      EXPECT_EQ(walker->y, 5);
      EXPECT_EQ(other->y, 6);
    }
    // A refused swap must not turn into an attack on a creature of the same side.
    EXPECT_TRUE(walker->attacked.empty());
    level.clear_level();
  }
  // One time in four.
  EXPECT_GT(swaps, 70);
  EXPECT_LT(swaps, 130);
  // Neither was seen by the hero: every swap was silent.
  EXPECT_EQ(message_buffer.pending, "");
}

TEST_F(MovementTest, ASwapIsAnnouncedWhenEitherCreatureIsSeen) {
  for (bool walker_seen : {true, false}) {
    SCOPED_TRACE(walker_seen ? "walker seen" : "partner seen");
    message_buffer.reset();
    auto* walker = named<Walker>("Rat", {5, 5});
    auto* other = named<Walker>("Bat", {5, 6});
    (walker_seen ? walker : other)->seen_by_hero = true;
    walker->direction = facing::SOUTH;
    // The two flips both succeed.
    seed_where([] { return coin_flip() && coin_flip(); });
    // Without a swap there is no message to judge, so the test stops here if the step fails.
    ASSERT_EQ(walker->move_forward(), move_result::MOVED);
    EXPECT_EQ(message_buffer.pending, " @\x07Rat and Bat swap places.");
    level.clear_level();
  }
}

// ---- handle_obstacle ----

TEST_F(MovementTest, AFreeCellOrAHostileCreatureAheadNeedsNoReaction) {
  auto* walker = named<Walker>("Rat", {5, 5});
  // The group makes this one hostile to the rat; its type is the same and its name plays no part.
  named<Walker>("Player", {6, 5}, creature_group::BOHATER);
  walker->direction = facing::EAST;
  walker->next_action = ACT_WAIT;

  EXPECT_FALSE(walker->handle_obstacle(5, 6, true));  // free floor
  // A false result does not mean the cell is free, only that no other action was chosen in place
  // of the step.
  EXPECT_FALSE(walker->handle_obstacle(6, 5, true));  // the step will attack it
  EXPECT_EQ(walker->direction, facing::EAST);
  EXPECT_EQ(walker->next_action, ACT_WAIT);
  expect_draws_since_seed(0);
}

TEST_F(MovementTest, AClosedDoorIsOpenedOnlyWhenDoorsAreAllowed) {
  picture({
      "#####",
      "#.+.#",
      "#####",
  });
  auto* walker = named<Walker>("Rat", {1, 1});
  walker->direction = facing::EAST;

  EXPECT_TRUE(walker->handle_obstacle(2, 1, true));
  EXPECT_EQ(walker->next_action, ACT_OPEN_DOOR);
  // The facing has to stay on the door, which is still the cell ahead.
  EXPECT_EQ(walker->direction, facing::EAST);
  expect_draws_since_seed(0);

  init_genrand(test_seed);
  // Clears the action left by the first call, so that one set by the second would show.
  walker->next_action = ACT_NONE;
  EXPECT_FALSE(walker->handle_obstacle(2, 1, false));
  EXPECT_EQ(walker->next_action, ACT_NONE);
  // Holds for any seed: from east (3) a turn can end only on 2, 4 or 6.
  EXPECT_NE(walker->direction, facing::EAST);  // it turned instead
  expect_draws_since_seed(2);
}

TEST_F(MovementTest, ABlockedCellTurnsTheCreatureByASmallRandomTurn) {
  // By -1, 0 or 1, doubled one time in five; an odd result is raised by
  // one and the turn wraps round 1..8. Ends west of north wrap onto north.
  struct Case {
    int32_t from;
    std::set<int32_t> outcomes;
  };
  // East is 3, so turns of -2 to 2 give 1, 2, 3, 4, 5, and raising the odd ones leaves 2, 4 and 6.
  // West is 7: a turn of 2 gives 9, raised to 10, which wraps onto 1.
  const Case cases[] = {
      {facing::NORTH, {8, 2, 4}},
      {facing::EAST, {2, 4, 6}},
      {facing::WEST, {6, 8, 1}},
      {facing::NORTH_WEST, {6, 8, 1}},
      {facing::NONE, {8, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from);
    std::set<int32_t> seen;
    // The rarest outcomes need one particular turn and the doubling, about one time in fifteen, or
    // some 20 of 300 seeds. That is enough for the set to fill, and its comparison fails on a
    // missing facing as well as on an extra one.
    for (uint32_t seed = 1; seed <= 300; ++seed) {
      init_genrand(seed);
      WROGI creature;
      creature.direction = c.from;
      // A wall: not free, no door, nobody there.
      EXPECT_FALSE(creature.handle_obstacle(0, 0, true));
      seen.insert(creature.direction);
    }
    EXPECT_EQ(seen, c.outcomes);
  }
  // A friend ahead is no reason to stop turning either.
  init_genrand(test_seed);
  auto* walker = named<Walker>("Rat", {5, 5});
  named<Walker>("Rat", {5, 6});
  walker->direction = facing::SOUTH;
  EXPECT_FALSE(walker->handle_obstacle(5, 6, true));
  expect_draws_since_seed(2);
}

TEST_F(MovementTest, AFacingFarOutOfRangeStillTurnsOntoTheCompass) {
  // At these limits, adding even a small turn to the raw facing can overflow int32_t, which is
  // undefined behaviour, so the value cannot simply be summed as it stands.
  for (int32_t from : {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      init_genrand(seed);
      WROGI creature;
      creature.direction = from;
      // A cell off the map counts as blocked, just like a wall.
      creature.handle_obstacle(-1, -1, false);
      EXPECT_GE(creature.direction, facing::NORTH);
      EXPECT_LE(creature.direction, facing::NORTH_WEST);
    }
  }
}

// ---- enemy memory ----

TEST_F(MovementTest, RemembersWhereAndWhenTheEnemyWasSeen) {
  // A distinctive turn number, so the remembered one cannot be mistaken for a default.
  level.turn = 4321;
  auto* hunter = named<Walker>("Rat", {5, 5});
  auto* prey = named<Walker>("Player", {9, 7}, creature_group::BOHATER);
  prey->direction = facing::WEST;

  // Comes before the real sighting, while the memory is still unset: a null enemy must leave x at
  // -1 and the position stale.
  hunter->note_enemy_position(nullptr);
  EXPECT_EQ(hunter->enemy_x, -1);
  EXPECT_TRUE(hunter->enemy_position_stale);

  hunter->note_enemy_position(prey);
  EXPECT_EQ(hunter->enemy_x, 9);
  EXPECT_EQ(hunter->enemy_y, 7);
  EXPECT_EQ(hunter->enemy_direction, facing::WEST);
  EXPECT_FALSE(hunter->enemy_position_stale);
  EXPECT_EQ(hunter->enemy_seen_turn, 4321);
}

}  // namespace
