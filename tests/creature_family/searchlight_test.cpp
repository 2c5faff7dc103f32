// Searchlights: the cells their beam lights, whom they lock onto and keep,
// and how the spot wanders when there is no one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/random.h"
#include "hero_player/hero.h"
#include "tests/creature_family/creature_fixture.h"

namespace {

class SearchlightTest : public CreatureTest {
 protected:
  // A lamp whose spot and beam target are already chosen, so that a look
  // draws nothing.
  REFLEKTOR* lamp_at(POINT at, POINT spot) {
    auto* lamp = place<REFLEKTOR>(at.x, at.y);
    lamp->enemy_x = lamp->beam_target_x = spot.x;
    lamp->enemy_y = lamp->beam_target_y = spot.y;
    return lamp;
  }

  MONSTER* enemy_at(POINT at) {
    auto* creature = place<INTELIGENTNY>(at.x, at.y);
    creature->group = creature_group::BOHATER;
    return creature;
  }

  // The lit cells of rows first..last, columns first_x..last_x: 'L' lit.
  static std::vector<std::string> lit_rows(int32_t first_x, int32_t last_x, int32_t first,
                                           int32_t last) {
    std::vector<std::string> rows;
    for (int32_t y = first; y <= last; ++y) {
      std::string row;
      for (int32_t x = first_x; x <= last_x; ++x) row += level.map.is_lit(x, y) ? 'L' : '.';
      rows.push_back(row);
    }
    return rows;
  }

  static int lit_count() {
    int count = 0;
    for (int32_t x = 0; x < map_width; ++x) {
      for (int32_t y = 0; y < map_height; ++y) count += level.map.is_lit(x, y) ? 1 : 0;
    }
    return count;
  }
};

TEST_F(SearchlightTest, TheBeamLightsSevenRowsAroundTheSpotWithoutTheFourCorners) {
  lamp_at({20, 1}, {20, 10});
  auto* lamp = static_cast<REFLEKTOR*>(level.creatures.front());
  EXPECT_TRUE(lamp->look_around());

  EXPECT_TRUE(level.map.is_lit(20, 1));  // its own cell
  // Columns 13 to 27 of rows 6 to 14; nothing else but its own cell is lit.
  // At the spot's row the ten rays lie two thirds of a column apart.
  const std::vector<std::string> expected = {
      "...............",  // row 6
      ".....LLLL......",  // row 7: 3 above the spot
      "....LLLLLL.....", "....LLLLLL.....",
      "....LLLLLLL....",  // row 10: the spot's row
      "...LLLLLLLL....", "...LLLLLLLL....",
      "...LLLLLLLL....",  // row 13: 3 below
      "...............",  // row 14
  };
  EXPECT_EQ(lit_rows(13, 27, 6, 14), expected);
  int in_box = 0;
  for (const std::string& row : expected)
    in_box += static_cast<int>(std::count(row.begin(), row.end(), 'L'));
  EXPECT_EQ(lit_count(), in_box + 1);
}

TEST_F(SearchlightTest, TheOuterRaysLeaveTheCornersOfTheLitBoxDark) {
  // A shallow spot: three rows below it the rays lie more than a column
  // apart, so the outer rays' corner points are the only ones there.
  REFLEKTOR* lamp = lamp_at({20, 1}, {20, 5});
  lamp->look_around();
  // Columns 12 to 28 of rows 1 to 9.
  const std::vector<std::string> expected = {
      "........L........",  // row 1: the lamp's own cell
      ".......LLL.......",  // row 2: 3 above the spot
      "......LLLL.......", ".....LLLLLL......",
      ".....LLLLLLL.....",  // row 5: the spot's row
      "....LLLLLLLL.....", "...LLLLLLLLLL....",
      "...LL.LLLLL.L....",  // row 8: 3 below; the outer rays cross it at 14 and 25
      ".................",
  };
  EXPECT_EQ(lit_rows(12, 28, 1, 9), expected);
}

TEST_F(SearchlightTest, AWallEndsEveryRayThatMeetsIt) {
  picture({
      "########################################",
      "#......................................#",
      "#......................................#",
      "#...........................##########.#",
  });
  // Everything below row 3 is wall as well: the rays end there.
  REFLEKTOR* lamp = lamp_at({33, 1}, {33, 10});
  lamp->look_around();
  EXPECT_EQ(lit_count(), 1);
  EXPECT_TRUE(level.map.is_lit(33, 1));
}

TEST_F(SearchlightTest, LocksOntoAHostileCreatureOnlyInsideTheCone) {
  struct Case {
    const char* name;
    POINT lamp;
    POINT creature;
    int32_t group;
    bool locked;
  };
  // The spot is put on the creature.
  const Case cases[] = {
      {"straight below", {20, 1}, {20, 8}, creature_group::BOHATER, true},
      {"four rows below", {20, 1}, {20, 5}, creature_group::BOHATER, true},
      {"three rows below", {20, 1}, {20, 4}, creature_group::BOHATER, false},
      {"four columns per row of depth, rounded down",
       {2, 1},
       {21, 5},
       creature_group::BOHATER,
       true},
      {"five columns per row of depth", {2, 1}, {22, 5}, creature_group::BOHATER, false},
      {"its own side", {20, 1}, {20, 8}, creature_group::WROG, false},
      {"neutral", {20, 1}, {20, 8}, creature_group::NEUTRAL, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    REFLEKTOR* lamp = lamp_at(c.lamp, c.creature);
    MONSTER* creature = enemy_at(c.creature);
    creature->group = c.group;
    lamp->look_around();
    EXPECT_TRUE(level.map.is_lit(c.creature.x, c.creature.y));
    EXPECT_EQ(lamp->target, c.locked ? creature : nullptr);
    level.clear_level();
    level.map.clear_view_marks();
  }
}

TEST_F(SearchlightTest, TwoSearchlightsNeverLockOntoOneCreature) {
  REFLEKTOR* first = lamp_at({18, 1}, {19, 9});
  REFLEKTOR* second = lamp_at({21, 1}, {19, 9});
  MONSTER* creature = enemy_at({19, 9});

  first->look_around();
  second->look_around();
  EXPECT_EQ(first->target, creature);
  EXPECT_EQ(second->target, nullptr);

  // Once the first lets it go, the second may take it.
  first->target = nullptr;
  second->look_around();
  EXPECT_EQ(second->target, creature);
}

TEST_F(SearchlightTest, FollowsItsTargetWhileItStaysInTheCone) {
  struct Case {
    const char* name;
    POINT moved_to;
    bool kept;
  };
  // The lamp stands at (2, 1).
  const Case cases[] = {
      {"straight below", {2, 12}, true},
      {"four columns per row, rounded down", {21, 5}, true},
      {"level with the lamp", {7, 1}, false},
      {"three rows below", {2, 4}, false},
      {"five columns per row", {22, 5}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    REFLEKTOR* lamp = lamp_at({2, 1}, {2, 8});
    MONSTER* creature = enemy_at({2, 8});
    lamp->target = creature;
    creature->set_position(c.moved_to.x, c.moved_to.y);

    EXPECT_EQ(lamp->wykonaj_akcje(ACT_WAIT), 2);
    // The spot goes with the creature in any case.
    EXPECT_EQ(lamp->enemy_x, c.moved_to.x);
    EXPECT_EQ(lamp->enemy_y, c.moved_to.y);
    EXPECT_EQ(lamp->target, c.kept ? creature : nullptr);
    EXPECT_EQ(lamp->colour, c.kept ? 12 : 14);
    level.clear_level();
  }
}

TEST_F(SearchlightTest, WithoutATargetTheSpotStepsTowardsItsBeamTarget) {
  REFLEKTOR* lamp = lamp_at({20, 1}, {10, 10});
  lamp->beam_target_x = 14;
  lamp->beam_target_y = 12;
  lamp->colour = 12;

  EXPECT_EQ(lamp->wykonaj_akcje(ACT_MOVE), 2);
  EXPECT_EQ(lamp->colour, 14);
  EXPECT_EQ(lamp->enemy_x, 11);
  EXPECT_EQ(lamp->enemy_y, 11);
  for (int step = 0; step < 3; ++step) lamp->wykonaj_akcje(ACT_WAIT);
  EXPECT_EQ(lamp->enemy_x, 14);
  EXPECT_EQ(lamp->enemy_y, 12);
  EXPECT_EQ(lamp->beam_target_x, 14);

  // At its beam target it draws a new one, one time in three.
  int waits = 0;
  while (lamp->beam_target_x == 14 && lamp->beam_target_y == 12 && waits < 100) {
    lamp->wykonaj_akcje(ACT_WAIT);
    ++waits;
    EXPECT_EQ(lamp->enemy_x, 14);
  }
  EXPECT_LT(waits, 100);
  EXPECT_GE(lamp->beam_target_x, 0);
  EXPECT_LE(lamp->beam_target_x, 39);  // 20 to the left, 19 to the right
  EXPECT_GE(lamp->beam_target_y, 6);
  EXPECT_LE(lamp->beam_target_y, 30);
}

TEST_F(SearchlightTest, TheFirstLookDrawsItsBeamTargetAndASpotBelowIt) {
  auto* lamp = place<REFLEKTOR>(20, 1);
  lamp->look_around();
  for (POINT p :
       {POINT{lamp->beam_target_x, lamp->beam_target_y}, POINT{lamp->enemy_x, lamp->enemy_y}}) {
    EXPECT_GE(p.x, 0);
    EXPECT_LE(p.x, 39);
    EXPECT_GE(p.y, 6);
    EXPECT_LE(p.y, 30);
  }

  // A spot that is already in the box is kept.
  auto* second = place<REFLEKTOR>(5, 1);
  second->enemy_x = 40;
  second->enemy_y = 30;
  second->look_around();
  EXPECT_EQ(second->enemy_x, 40);
  EXPECT_EQ(second->enemy_y, 30);
}

TEST_F(SearchlightTest, ALampTooLowToDrawBelowItselfStillEndsItsLook) {
  // No point below row 30 qualifies for a lamp this low: the draw gives up
  // and takes the nearest point of the box.
  auto* lamp = place<REFLEKTOR>();
  lamp->x = 20;
  lamp->y = 40;
  EXPECT_TRUE(lamp->look_around());
  EXPECT_LE(lamp->beam_target_y, 30);
  EXPECT_LE(lamp->enemy_y, 30);
  EXPECT_GE(lamp->beam_target_x, 0);
  EXPECT_LE(lamp->beam_target_x, 40);
  lamp->x = lamp->y = -1;
}

TEST_F(SearchlightTest, ItsDecisionClearsTheViewMarksAndRelightsTheBeam) {
  REFLEKTOR* lamp = lamp_at({20, 1}, {20, 10});
  level.map.set_in_view(3, 3);
  level.map.set_lit(3, 20);
  level.map.add_ai_marks(4, 4, 0x40);

  EXPECT_EQ(lamp->pobierz_akcje(), ACT_WAIT);
  EXPECT_FALSE(level.map.in_view(3, 3));
  EXPECT_FALSE(level.map.is_lit(3, 20));
  EXPECT_EQ(level.map.get_ai_marks(4, 4), 0);
  EXPECT_TRUE(level.map.is_lit(20, 10));
}

TEST_F(SearchlightTest, EveryLookOnLevelBenRelightsTheSearchlights) {
  REFLEKTOR* first = lamp_at({5, 1}, {5, 10});
  REFLEKTOR* second = lamp_at({30, 1}, {30, 10});
  WROGI looker;  // looks with the base rule

  level.id = "s01";
  EXPECT_TRUE(looker.look_around());
  EXPECT_EQ(lit_count(), 0);

  level.id = "ben";
  EXPECT_TRUE(looker.look_around());
  EXPECT_TRUE(level.map.is_lit(first->x, first->y));
  EXPECT_TRUE(level.map.is_lit(second->x, second->y));
  EXPECT_TRUE(level.map.is_lit(5, 10));
  EXPECT_TRUE(level.map.is_lit(30, 10));
}

}  // namespace
