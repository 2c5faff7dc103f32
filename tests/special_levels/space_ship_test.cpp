// The space ship over many seeds, the ship that its terrains cannot build,
// and the rescue-capsule deck laid from its fixed plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/random.h"
#include "special_levels/space_ship.h"
#include "tests/special_levels/special_level_fixture.h"

namespace {

using SpaceShipTest = SpecialLevelTest;

// Doors count as wall because they replace wall cells after the mirroring, on one side without a
// twin on the other. Treating both alike lets the halves still be compared. The coordinates must
// be on the map.
bool is_wall_or_door(int32_t x, int32_t y) {
  return level.map.cells[x][y].terrain == "SpaceShip Wall" ||
         level.map.cells[x][y].terrain == "Drawing Door (closed)";
}

TEST_F(SpaceShipTest, TheShipIsMirroredJoinedAndEveryDoorHasItsOpener) {
  // Captured by reference because the link step creates a new hero for each seed, after
  // fresh_level has cleared the level. The checks must use that seed's hero and not an earlier
  // one.
  BOHATER* hero = nullptr;
  for_seeds(
      30,
      [&] {
        // With true, "START" stands first among the entrances, so the test also covers the builder
        // passing over it.
        link_three_levels(true);
        hero = add_unplaced_hero();
      },
      [] { build_space_ship_level(level.map); },
      [&] {
        EXPECT_EQ(cells_other_than({"SpaceShip Wall", "Floor", "Drawing Door (closed)", "Stairs (down)",
                                    "Stairs (up)"}),
                  CELL_SET{});
        // Top and bottom halves mirror each other in columns 0 ... 38; the
        // doors, openers and stairs come after the mirror.
        int32_t open = 0;
        for (int32_t x = 0; x < map_width - 1; ++x) {
          for (int32_t y = 0; y < map_height / 2; ++y) {
            // With 24 rows, row 0 pairs with row 23 and row 11 with row 12, so the upper half
            // alone visits every pair.
            const int32_t mirror_y = map_height - 1 - y;
            EXPECT_EQ(is_wall_or_door(x, y), is_wall_or_door(x, mirror_y)) << x << "," << y;
            // Colours are compared where both cells are still floor; stairs laid after the
            // mirroring may have replaced one of the two.
            if (is(x, y, "Floor") && is(x, mirror_y, "Floor")) {
              EXPECT_EQ(level.map.cells[x][y].colour, level.map.cells[x][mirror_y].colour) << x << "," << y;
            }
            // Each comparison adds 0 or 1, so a pair contributes up to two open cells.
            open += !is_wall_or_door(x, y) + !is_wall_or_door(x, mirror_y);
          }
        }
        // A lower bound on open space: the 39 columns by 24 rows compared hold 936 cells, and at
        // least 500 of them must be neither wall nor door.
        EXPECT_GE(open, 500);

        std::map<std::pair<int32_t, int32_t>, int32_t> doors;
        // The check above allows five terrains, and four are excluded here, so what remains are
        // the closed drawing doors. Each is entered with a count of 1, in the same shape that
        // items_named returns.
        for (const auto& cell : cells_other_than({"SpaceShip Wall", "Floor", "Stairs (down)", "Stairs (up)"})) {
          doors[cell] = 1;
        }
        EXPECT_FALSE(doors.empty());
        // Comparing whole maps catches a door without an opener, two openers on one door, and an
        // opener lying away from any door.
        EXPECT_EQ(items_named("Door Opener"), doors);

        // The hero, unplaced, was put on the floor.
        EXPECT_GE(hero->x, 1);
        EXPECT_LE(hero->x, 37);
        EXPECT_GE(hero->y, 1);
        EXPECT_LE(hero->y, 21);
        EXPECT_TRUE(is(hero->x, hero->y, "Floor") || level.map.has_stairs(hero->x, hero->y));
        EXPECT_TRUE(level.map.has_monster(hero->x, hero->y));

        // No stairs up to the start of the game.
        expect_three_linked_stairs("Lift to ");
        // Stairs to a level without a record create an empty one, so the absence of a "START"
        // record shows that the link was skipped before its name was looked up.
        EXPECT_EQ(level.level_records.count("START"), 0u);
        // The ship is one ship: every room is reached through its doors.
        const SCHODY* down = stairs().front();
        // passable_cells counts doors as open, so the sets are equal exactly when no room or
        // passage is cut off from the first stairs.
        EXPECT_EQ(reachable_from(down->x, down->y), passable_cells());
      });
}

// Position (0, 0) counts as placed: the builder must tell an unplaced hero by something other than
// zero coordinates. The level has no links here, so no stairs are made either.
TEST_F(SpaceShipTest, AHeroAlreadyPlacedStaysWhereHeIs) {
  BOHATER* hero = add_unplaced_hero();
  hero->set_position(0, 0);
  build_space_ship_level(level.map);
  EXPECT_EQ(hero->x, 0);
  EXPECT_EQ(hero->y, 0);
  EXPECT_TRUE(level.map.stairs.empty());
}

TEST_F(SpaceShipTest, AHeroWithEitherCoordinateUnsetIsPlacedOnFloor) {
  for (const auto& [x, y] : {std::pair{-1, 5}, std::pair{5, -1}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    fresh_level("x01");
    BOHATER* hero = add_unplaced_hero();
    hero->set_position(x, y);
    build_space_ship_level(level.map);
    EXPECT_TRUE(is(hero->x, hero->y, "Floor")) << hero->x << "," << hero->y;
  }
}

// A later room drawn as scripted after rooms like those of the five
// hundred cells below, (10, -5) to (24, 12), (24, 1) to (38, 5) and (3, 1)
// to (10, 4), the rest of the eight like the second: a room is kept when it
// reaches at most column 38 and row 14 and one of its corners, not both,
// lies in an earlier room.
TEST_F(SpaceShipTest, ALaterRoomIsKeptOnlyWithinItsBoundsAndByOneCorner) {
  struct Case {
    const char* what;
    std::deque<DRAW> room;
    bool kept;
  };
  const Case cases[] = {
      {"to column 38", {{37, 23}, {21, 0}, {12, 11}, {12, 0}}, true},
      {"to column 39", {{37, 24}, {21, 0}, {12, 11}, {12, 0}}, false},
      {"to row 14", {{37, 11}, {21, 20}, {12, 0}, {12, 0}}, true},
      {"to row 15", {{37, 11}, {21, 20}, {12, 0}, {12, 1}}, false},
      {"both corners in the first room", {{37, 11}, {21, 0}, {12, 0}, {12, 0}}, false},
      {"no corner in a room", {{37, 0}, {21, 10}, {12, 0}, {12, 0}}, false},
      // (22, 8) to (25, 11): the first room's mirror, carved after it,
      // takes row 11 back in colour 0, which walls off the row above.
      {"down to row 11 over the first room", {{37, 21}, {21, 14}, {12, 0}, {12, 0}}, true},
  };
  const std::deque<DRAW> right{{37, 23}, {21, 0}, {12, 11}, {12, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_level("x01");
    std::deque<DRAW> script{{5, 0}, {15, 10}, {15, 14}, {15, 11}};
    script.insert(script.end(), right.begin(), right.end());
    script.insert(script.end(), {{37, 2}, {21, 0}, {12, 4}, {12, 0}});
    script.insert(script.end(), c.room.begin(), c.room.end());
    for (int i = 0; i < (c.kept ? 4 : 5); ++i) script.insert(script.end(), right.begin(), right.end());
    const size_t scripted = script.size();
    script_draws(script);
    std::vector<std::string> outlined;
    keep_plan_at_draw(scripted, {{"SpaceShip Wall", '#'}, {"Floor", '.'}}, outlined);
    build_space_ship_level(level.map);
    ASSERT_GT(draws_made.size(), scripted);
    // The eight rooms are complete: the next draw is no room's.
    EXPECT_NE(draws_made[scripted].bound, 37);
    if (c.room[1].value == 14) {
      // The doors' first draw: the map is as the outline left it.
      EXPECT_EQ(draws_made[scripted].bound, 38);
      ASSERT_FALSE(outlined.empty());
      EXPECT_EQ(outlined[10][22], '#');
      EXPECT_EQ(outlined[9][22], '.');
    }
  }
}

TEST_F(SpaceShipTest, HullsThatNeverFormRoomsEndWithAnErrorInsteadOfForEver) {
  for (const char* name : {"SpaceShip Wall", "Floor"}) {
    SCOPED_TRACE(name);
    fresh_level("x01");
    // A wall one can walk through makes the ship one area; a floor one
    // cannot leaves it none.
    CELL& prototype = find_terrain_definition(name);
    // Inverts whatever the definition says: the wall stops blocking in the first round, and the
    // floor starts to block in the second.
    const bool blocking = !prototype.blocks_move;
    // The definition is shared, and the builder takes its terrains from it, so both the current
    // and the base flag are changed before the build.
    prototype.blocks_move = prototype.base_blocks_move = blocking;
    const FatalReport report = expect_fatal([] { build_space_ship_level(level.map); });
    // expect_fatal hands control back after the fatal error, so the definition can be restored
    // here. Without this the second round and later users of the definition would see altered
    // terrain.
    prototype.blocks_move = prototype.base_blocks_move = !blocking;
    EXPECT_EQ(report.code, exit_code::space_ship_not_built);
    // The number is checked beside the named constant so that the exit status cannot change
    // unnoticed when the constant is edited.
    EXPECT_EQ(report.code, 11);
    EXPECT_EQ(report.message,
              "BLAD: Statek kosmiczny nie powstal w 1000 probach (czy \"SpaceShip Wall\" blokuje ruch?)\n");
    EXPECT_FALSE(report.waited);
  }
}

// A first room over the middle of the upper half, one room hung on its
// right and one on its left, drawn as scripted: where the colours 0 and 1
// meet, the cell left of or above the other colour becomes wall, the upper
// half is copied onto the lower, and the open cells of both halves decide
// whether the attempt goes on to the doors.
TEST_F(SpaceShipTest, AnAttemptGoesOnToTheDoorsWithFiveHundredOpenCells) {
  const auto script = [](int32_t right_x2, int32_t left_x1) {
    std::deque<DRAW> draws{{5, 0},                          // 8 rooms
                           {15, 10}, {15, 14}, {15, 11}};  // (10, -5) to (24, 12)
    // (24, 1) to (right_x2, 5), its first corner in the first room
    const std::deque<DRAW> right{{37, 23}, {21, 0}, {12, right_x2 - 27}, {12, 1}};
    draws.insert(draws.end(), right.begin(), right.end());
    // (left_x1, 1) to (10, 4), its second corner in the first room
    draws.insert(draws.end(), {{37, left_x1 - 1}, {21, 0}, {12, 7 - left_x1}, {12, 0}});
    for (int i = 0; i < 5; ++i) draws.insert(draws.end(), right.begin(), right.end());
    return draws;
  };
  struct Case {
    const char* what;
    int32_t right_x2, left_x1;
    int32_t next_bound;  // the doors' first draw, or a new attempt's
  };
  // Open cells of the upper half: 4 x 6 - 1 left, 7 in column 10, 12 x 12
  // in columns 11 ... 22, 6 in column 23, 10 in column 24 and 5 a column
  // right of it.
  for (const Case& c : {Case{"250 open in each half", 36, 4, 38}, Case{"249 open in each half", 35, 3, 15}}) {
    SCOPED_TRACE(c.what);
    fresh_level("x01");
    script_draws(script(c.right_x2, c.left_x1));
    const size_t scripted = draw_script.size();
    std::vector<std::string> plan;
    std::vector<std::string> colours;
    before_each_draw = [&] {
      if (draws_made.size() != scripted) return;
      plan = map_as_plan({{"SpaceShip Wall", '#'}, {"Floor", '.'}});
      colours = plan;
      for (int32_t x = 0; x < map_width; ++x) {
        for (int32_t y = 0; y < map_height; ++y) {
          if (plan[y][x] == '.') colours[y][x] = static_cast<char>('0' + level.map.cells[x][y].colour);
        }
      }
    };
    build_space_ship_level(level.map);
    ASSERT_GT(draws_made.size(), scripted);
    EXPECT_EQ(draws_made[scripted].bound, c.next_bound);
    if (c.next_bound != 38) continue;
    std::vector<std::string> expected_colours = {
        "###########000000000000#################",  //  0
        "####111111#000000000000#1111111111111###",
        "####111111#000000000000#1111111111111###",
        "####111111#000000000000#1111111111111###",
        "####11111##000000000000#1111111111111###",
        "##########0000000000000##111111111111###",  //  5
        "##########000000000000000###############",
        "##########000000000000000###############",
        "##########000000000000000###############",
        "##########000000000000000###############",
        "##########000000000000000###############",  // 10
        "##########000000000000000###############",
    };
    for (int32_t y = 11; y >= 0; --y) expected_colours.push_back(expected_colours[y]);
    EXPECT_EQ(colours, expected_colours);
    int32_t open = 0;
    for (const std::string& row : plan) open += static_cast<int32_t>(std::count(row.begin(), row.end(), '.'));
    EXPECT_EQ(open, 500);
  }
}

TEST_F(SpaceShipTest, OneSeedsShipFollowsEachStep) {
  link_three_levels(true);
  BOHATER* hero = add_unplaced_hero();
  init_genrand(1);
  script_draws({});
  build_space_ship_level(level.map);

  // N from 5, then the first room's three draws from 15 and the later
  // rooms' four: a column from 37, a row from 21, two sizes from 12.
  EXPECT_EQ(bounds_drawn(0, 8), (std::vector<int32_t>{5, 15, 15, 15, 37, 21, 12, 12}));
  // The finished attempt's first room, of group 0: no other floor has
  // colour 0.
  size_t first_room = draws_made.size();
  while (first_room > 0 && draws_made[first_room - 1].bound != 15) --first_room;
  ASSERT_GE(first_room, 3u);
  const int32_t x1 = 20 - draws_made[first_room - 3].value;
  const int32_t y1 = 9 - draws_made[first_room - 2].value;
  const int32_t x2 = x1 + 3 + draws_made[first_room - 1].value;
  int32_t first_room_floor = 0;
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      if (!is(x, y, "Floor") || level.map.cells[x][y].colour != 0) continue;
      ++first_room_floor;
      EXPECT_TRUE(x1 <= x && x <= x2 && y1 <= y && y <= 23 - y1) << x << "," << y;
    }
  }
  EXPECT_GT(first_room_floor, 0);

  // The hero, then the stairs down on floor blocks, then up on floor.
  size_t next = last_run_of_bounds({37, 21, 34, 18});
  while (next + 1 < draws_made.size() && !is(1 + draws_made[next].value, 1 + draws_made[next + 1].value, "Floor")) {
    next += 2;
  }
  EXPECT_EQ(bounds_drawn(next, 2), (std::vector<int32_t>{37, 21}));
  EXPECT_EQ(std::pair(hero->x, hero->y), std::pair(1 + draws_made[next].value, 1 + draws_made[next + 1].value));
  EXPECT_EQ(expect_stairs_drawn(next + 2, 0, {{2, STAIRS_CELL::floor_block}, {1, STAIRS_CELL::random_floor}}),
            draws_made.size());

  // Guards the whole level of this seed against any change.
  EXPECT_EQ(level_digest(), 0x3d8eb912717e3013ull) << std::hex << level_digest();
}

// The deck in the plan's own characters: '#' hull, '*' capsule, '+' drawing
// door, ',' space, '-' capsule door, '.' floor, ':' far space, '<' lift,
// '>' launcher.
const std::vector<std::string> capsule_deck = {
    "########################################",  //  0
    "########################################",
    "########################################",
    "########################################",
    "#############:::::::::::::::::##########",  //  4
    "#############,,,,,,,,,,,***:::##########",
    "#############,,,,,,,,,,**>**::##########",
    "##############,,,##,,,#*...*::##########",
    "##############,,,##,,,#**+**::##########",
    "###############-####-####.##############",
    "###############.............############",  // 10
    "############<................###########",
    "###############.............############",
    "###############-####-####-##############",
    "##############,,,##,,,##,,,#::##########",
    "##############,,,##,,,##,,,#::##########",
    "#############,,,,,,,,,,,,,,,,:##########",
    "#############,,,,,,,,,,,,,,,,:##########",
    "#############:::::::::::::::::##########",  // 18
    "########################################",
    "########################################",
    "########################################",
    "########################################",
    "########################################",
};

// map_as_plan writes '?' for a terrain outside this legend. No row of capsule_deck has that
// character, so an unexpected terrain makes the comparison fail at its cell.
std::vector<std::string> deck_as_plan() {
  static const std::map<std::string, char> legend = {
      {"SpaceShip Wall", '#'}, {"Rescue Capsule", '*'}, {"Drawing Door (closed)", '+'}, {"Space", ','},
      {"Closed Capsule Door", '-'}, {"Floor", '.'}, {"Far Space", ':'}, {"Stairs (up)", '<'},
      {"Stairs (down)", '>'}};
  return map_as_plan(legend);
}

TEST_F(SpaceShipTest, TheCapsuleDeckIsLaidFromItsPlan) {
  BOHATER* hero = add_unplaced_hero();
  init_genrand(5);
  build_rescue_capsules_level(level.map);
  EXPECT_EQ(deck_as_plan(), capsule_deck);

  EXPECT_EQ(hero->x, 12);
  EXPECT_EQ(hero->y, 11);
  EXPECT_EQ(level.map.cells[25][6].colour, 13);
  EXPECT_EQ(items_named("Door Opener"), (std::map<std::pair<int32_t, int32_t>, int32_t>{{{25, 8}, 1}}));

  struct Expected {
    int32_t x, y;
    const char* target;
    const char* description;
    uint8_t leads_down;
    int32_t link;
  };
  const Expected expected[] = {{25, 6, "cnw", "Capsule Launcher", 1, 10},
                               {12, 11, "s04", "Lift to Space Ship lev. 4", 0, 1}};
  const std::vector<SCHODY*> records = stairs();
  ASSERT_EQ(records.size(), 2u);
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(expected[i].target);
    EXPECT_EQ(records[i]->x, expected[i].x);
    EXPECT_EQ(records[i]->y, expected[i].y);
    EXPECT_EQ(records[i]->target_level, expected[i].target);
    EXPECT_EQ(records[i]->description, expected[i].description);
    EXPECT_EQ(records[i]->leads_down, expected[i].leads_down);
    EXPECT_EQ(records[i]->link, expected[i].link);
    EXPECT_TRUE(level.map.has_stairs(expected[i].x, expected[i].y));
  }
  // The capsule deck takes no level links.
  EXPECT_TRUE(level.exits.empty());
  EXPECT_TRUE(level.entrances.empty());
  // Guards the whole level of this seed, the Genotroid's cell included,
  // against any change.
  EXPECT_EQ(level_digest(), 0xb06c23c4a8acb3f5ull) << std::hex << level_digest();
}

TEST_F(SpaceShipTest, TheGenotroidWaitsInTheHall) {
  for_seeds(
      20, [] { add_unplaced_hero(); }, [] { build_rescue_capsules_level(level.map); },
      [] {
        std::vector<const MONSTER*> genotroids;
        // The hero is on the same list, so creatures are picked out by name.
        for (TOSAVE* object : level.creatures) {
          const auto* creature = static_cast<const MONSTER*>(object);
          if (creature->name == "Genotroid") genotroids.push_back(creature);
        }
        // Stops before the first element is read if there is none, and also rejects a second one.
        ASSERT_EQ(genotroids.size(), 1u);
        const MONSTER& genotroid = *genotroids[0];
        // Out in space nobody walks.
        EXPECT_TRUE(is(genotroid.x, genotroid.y, "Floor")) << genotroid.x << "," << genotroid.y;
        EXPECT_FALSE(genotroid.x == 12 && genotroid.y == 11);
      });
}

// Both stairs and every terrain must come out the same when there is nobody to place.
TEST_F(SpaceShipTest, ADeckWithoutAHeroIsLaidAllTheSame) {
  build_rescue_capsules_level(level.map);
  EXPECT_EQ(deck_as_plan(), capsule_deck);
  EXPECT_EQ(level.map.stairs.size(), 2u);
}

TEST_F(SpaceShipTest, APlanCharacterOutsideTheLegendEndsTheProgram) {
  // The unknown character is the '?' in column 2 of row 1; the characters around it are all in the
  // legend.
  const std::string_view bad_plan[] = {"##..", "#.?."};
  // This first run goes through the interceptor, which returns the report to the test instead of
  // ending the process.
  const FatalReport report = expect_fatal([&] { lay_rescue_capsules_plan(level.map, bad_plan); });
  EXPECT_EQ(report.code, 10);
  EXPECT_EQ(report.message, "BLAD: Nieznany typ w definicji Rescue Capsules\n");
  EXPECT_FALSE(report.waited);
  EXPECT_EQ(report.stream, FatalStream::err);

  // The second run checks the real exit. EXPECT_EXIT executes the block in a child process, so
  // removing the interceptor there does not affect this one, and it matches the message against
  // the child's standard error.
  EXPECT_EXIT(
      {
        set_fatal_interceptor(nullptr);
        lay_rescue_capsules_plan(level.map, bad_plan);
      },
      testing::ExitedWithCode(10), "BLAD: Nieznany typ w definicji Rescue Capsules\n");
}

}  // namespace
