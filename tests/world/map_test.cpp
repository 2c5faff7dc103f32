/*
 * Checks the grid itself: numbering, defaults, bounds, per-cell flags and counters, and the stairs
 * records laid over it. Tests change a cell through a map method, then read it back through the
 * matching query and often from the cell's own field, so both paths must agree. The map also
 * depends on global state: unique_counter numbers new objects, and the hooks in map_services
 * answer whether the hero is present and which map belongs to the level. Some tests unset a hook
 * to show which ones the map can do without.
 */
#include "world/map.h"

#include <functional>

#include "core/tosave.h"
#include "tests/support/map_fixture.h"

namespace {

using MapCellsTest = MapTest;

TEST_F(MapCellsTest, ConstructionNumbersTheMapSevenAndEveryCellFromTheCounter) {
  // The counter is global and advances with each object numbered from it, so it is reset to make
  // the numbers below exact.
  unique_counter = unique_counter_start;
  MAP fresh;
  EXPECT_EQ(fresh.class_name, "MAP");
  EXPECT_EQ(fresh.UniqueNumber, 7u);
  // The map's own part draws 101 first, then the cells in column order.
  EXPECT_EQ(fresh.cells[0][0].UniqueNumber, 102u);
  EXPECT_EQ(fresh.cells[0][1].UniqueNumber, 103u);
  // One column further is map_height numbers further: 102 + 24 = 126. The last cell gets 101 + 40
  // * 24 = 1061, which the counter then holds.
  EXPECT_EQ(fresh.cells[1][0].UniqueNumber, 102u + map_height);
  EXPECT_EQ(unique_counter, 101u + map_width * map_height);
  EXPECT_EQ(fresh.cells[5][5].class_name, "UNDEFINED");
  EXPECT_TRUE(fresh.stairs.empty());
}

TEST_F(MapCellsTest, NewCellHasTheDefaults) {
  const CELL cell;
  EXPECT_FALSE(cell.in_fov);
  EXPECT_FALSE(cell.visible);
  EXPECT_EQ(cell.remembered_glyph, ' ');
  EXPECT_FALSE(cell.remembered);
  EXPECT_FALSE(cell.lit);
  EXPECT_EQ(cell.terrain, "");
  EXPECT_EQ(cell.glyph, '#');
  EXPECT_EQ(cell.colour, 7);
  // A new cell looks like a wall but blocks nothing and names no terrain; look and blocking agree
  // once a terrain is assigned.
  EXPECT_FALSE(cell.blocks_sight || cell.base_blocks_sight || cell.blocks_move || cell.base_blocks_move);
  EXPECT_FALSE(cell.has_stairs || cell.has_monster);
  EXPECT_EQ(cell.liczba_przedmiotow, 0);
  EXPECT_EQ(cell.marks, 0);
  EXPECT_EQ(cell.bomb_danger, 0);
  EXPECT_EQ(cell.liczba_gazow, 0);
  EXPECT_EQ(cell.hp, 1);
  EXPECT_EQ(cell.max_hp, 1);
  EXPECT_EQ(cell.door, 2);
  EXPECT_EQ(cell.destroyed_into, "");
}

// Outside the grid every query answers its default and every change is
// ignored (the sanitizer build would catch a write past the grid).
TEST_F(MapCellsTest, OutsideTheGridQueriesAnswerDefaultsAndChangesDoNothing) {
  const POINT outside[] = {{-1, 0}, {40, 0}, {0, 24}, {0, -1}, {-1, -1}, {40, 24}, {1000000, 5}};
  for (const POINT p : outside) {
    SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
    const int32_t x = p.x;
    const int32_t y = p.y;
    map->set_blocks_los(x, y);
    map->set_blocks_move(x, y);
    map->restore_blocks_los(x, y);
    map->restore_blocks_move(x, y);
    map->set_in_view(x, y);
    map->set_seen(x, y);
    map->set_lit(x, y);
    map->add_blast(x, y, 3);
    map->clear_blast(x, y);
    map->set_monster_flag(x, y);
    map->clear_monster_flag(x, y);
    map->set_stairs_flag(x, y);
    map->clear_stairs_flag(x, y);
    map->increase_item_count(x, y);
    map->decrease_item_count(x, y);
    // One increase and two decreases would bring a real cell to -1, which stops the program.
    // Outside the grid the bounds test must therefore come before the check of the count.
    map->decrease_item_count(x, y);
    map->increase_gas_count(x, y);
    map->decrease_gas_count(x, y);
    map->decrease_gas_count(x, y);
    map->set_remembered_glyph(x, y, 'x');

    EXPECT_FALSE(map->is_inside(x, y));
    // The outside blocks sight and movement, which ends a field of view at the edge and keeps
    // outside cells from counting as free.
    EXPECT_TRUE(map->blocks_los(x, y));
    EXPECT_TRUE(map->blocks_move(x, y));
    EXPECT_FALSE(map->in_view(x, y));
    EXPECT_FALSE(map->is_lit(x, y));
    EXPECT_FALSE(map->is_visible(x, y));
    EXPECT_FALSE(map->has_blast(x, y));
    EXPECT_EQ(map->get_blast(x, y), 0);
    EXPECT_FALSE(map->is_door_closed(x, y));
    EXPECT_FALSE(map->is_door_open(x, y));
    EXPECT_FALSE(map->has_monster(x, y));
    EXPECT_FALSE(map->has_stairs(x, y));
    EXPECT_EQ(map->get_item_count(x, y), 0);
    EXPECT_EQ(map->get_gas_count(x, y), 0);
    EXPECT_FALSE(map->add_ai_marks(x, y, 4));
    EXPECT_EQ(map->get_ai_marks(x, y), 0);
    EXPECT_EQ(map->glyph_at(x, y), ' ');
    EXPECT_EQ(map->damage_percent(x, y), 0);
    EXPECT_FALSE(map->damage_terrain(x, y, 1));
    EXPECT_FALSE(map->destroy_terrain(x, y));
    EXPECT_EQ(map->place_name(x, y), "");
    EXPECT_EQ(map->find_stairs(x, y), nullptr);
    EXPECT_FALSE(map->open_door_at(x, y));
    EXPECT_FALSE(map->close_door_at(x, y));
  }
}

TEST_F(MapCellsTest, CornersAreInside) {
  for (const POINT p : {POINT{0, 0}, POINT{39, 0}, POINT{0, 23}, POINT{39, 23}}) {
    EXPECT_TRUE(map->is_inside(p.x, p.y));
  }
}

// Each flag: set, read, clear, read again, against the cell's own byte.
TEST_F(MapCellsTest, FlagOperationsSetAndClearTheirCellByte) {
  // `set`, `clear` and `read` go through the map while `field` reads the cell's byte, so methods
  // that agree with each other on a wrong cell are still caught.
  struct Case {
    const char* name;
    std::function<void(MAP&)> set, clear;
    std::function<bool(const MAP&)> read;
    std::function<bool(const CELL&)> field;
  };
  // Unequal numbers, so that swapped coordinates would reach another cell.
  const int32_t x = 7;
  const int32_t y = 9;
  // The last three flags are cleared by sweeps over the grid rather than for one cell. "lit" comes
  // before "seen" and must be cleared by then, because is_visible also answers true for a lit
  // cell.
  const Case cases[] = {
      {"monster", [&](MAP& m) { m.set_monster_flag(x, y); }, [&](MAP& m) { m.clear_monster_flag(x, y); },
       [&](const MAP& m) { return m.has_monster(x, y); }, [](const CELL& c) { return c.has_monster; }},
      {"stairs", [&](MAP& m) { m.set_stairs_flag(x, y); }, [&](MAP& m) { m.clear_stairs_flag(x, y); },
       [&](const MAP& m) { return m.has_stairs(x, y); }, [](const CELL& c) { return c.has_stairs; }},
      {"blocks sight", [&](MAP& m) { m.set_blocks_los(x, y); }, [&](MAP& m) { m.restore_blocks_los(x, y); },
       [&](const MAP& m) { return m.blocks_los(x, y); }, [](const CELL& c) { return c.blocks_sight; }},
      {"blocks movement", [&](MAP& m) { m.set_blocks_move(x, y); },
       [&](MAP& m) { m.restore_blocks_move(x, y); }, [&](const MAP& m) { return m.blocks_move(x, y); },
       [](const CELL& c) { return c.blocks_move; }},
      {"in view", [&](MAP& m) { m.set_in_view(x, y); }, [](MAP& m) { m.clear_view_marks(); },
       [&](const MAP& m) { return m.in_view(x, y); }, [](const CELL& c) { return c.in_fov; }},
      {"lit", [&](MAP& m) { m.set_lit(x, y); }, [](MAP& m) { m.clear_seen_marks(); },
       [&](const MAP& m) { return m.is_lit(x, y); }, [](const CELL& c) { return c.lit; }},
      {"seen", [&](MAP& m) { m.set_seen(x, y); }, [](MAP& m) { m.clear_seen_marks(); },
       [&](const MAP& m) { return m.is_visible(x, y); }, [](const CELL& c) { return c.visible; }},
  };
  picture({}, '.');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.read(*map));
    c.set(*map);
    EXPECT_TRUE(c.read(*map));
    EXPECT_TRUE(c.field(map->cells[x][y]));
    EXPECT_FALSE(c.field(map->cells[x + 1][y]));
    c.clear(*map);
    EXPECT_FALSE(c.read(*map));
    EXPECT_FALSE(c.field(map->cells[x][y]));
  }
}

TEST_F(MapCellsTest, RestoreGoesBackToTheTerrainsOwnValue) {
  picture({"#."});
  // Written straight to the bytes, as the map's set methods turn blocking on. Restoring copies the
  // base value, so it gives true for this wall and false for the floor beside it; it is not a
  // plain clear.
  map->cells[0][0].blocks_sight = false;
  map->cells[0][0].blocks_move = false;
  map->restore_blocks_los(0, 0);
  map->restore_blocks_move(0, 0);
  EXPECT_TRUE(map->blocks_los(0, 0));
  EXPECT_TRUE(map->blocks_move(0, 0));
  map->set_blocks_los(1, 0);
  map->restore_blocks_los(1, 0);
  EXPECT_FALSE(map->blocks_los(1, 0));
}

TEST_F(MapCellsTest, ViewAndSeenMarksAreClearedOverTheWholeGrid) {
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      map->set_in_view(x, y);
      map->set_seen(x, y);
      map->set_lit(x, y);
      map->add_ai_marks(x, y, 5);
    }
  }
  // This sweep takes in_fov, lit and marks but leaves visible. calculate_fov begins with it, so
  // light and AI marks set before that call are lost.
  map->clear_view_marks();
  EXPECT_FALSE(map->cells[39][23].in_fov);
  EXPECT_FALSE(map->cells[0][0].lit);
  EXPECT_EQ(map->cells[20][10].marks, 0);
  EXPECT_TRUE(map->cells[20][10].visible);  // the hero's sight is not a view mark

  map->set_lit(3, 3);
  map->clear_seen_marks();
  EXPECT_FALSE(map->cells[20][10].visible);
  EXPECT_FALSE(map->cells[3][3].lit);
}

TEST_F(MapCellsTest, AiMarksAccumulateBits) {
  EXPECT_TRUE(map->add_ai_marks(4, 4, 0x1));
  EXPECT_TRUE(map->add_ai_marks(4, 4, 0x4));
  EXPECT_EQ(map->get_ai_marks(4, 4), 0x5);
}

TEST_F(MapCellsTest, IsVisibleNeedsTheHeroOnTheLevel) {
  map->set_seen(1, 1);
  map->set_lit(2, 2);
  EXPECT_TRUE(map->is_visible(1, 1));
  EXPECT_TRUE(map->is_visible(2, 2));  // a lit cell counts as seen
  EXPECT_FALSE(map->is_visible(3, 3));
  // A cell is visible when it is seen or lit and the hero is present, so both answers turn false
  // together. The level's own hook reads level.hero_present.
  set_hero_present(false);
  EXPECT_FALSE(map->is_visible(1, 1));
  EXPECT_FALSE(map->is_visible(2, 2));
}

TEST_F(MapCellsTest, IsVisibleWithoutARegisteredLevelStopsLoudly) {
  map_services.hero_present = nullptr;
  FatalReport report = expect_fatal([&] { map->is_visible(1, 1); });
  EXPECT_EQ(report.code, 250);
  EXPECT_EQ(report.message, "BLAD: mapa nie ma zarejestrowanej uslugi hero_present\n");
}

TEST_F(MapCellsTest, BlastCounterBlocksMovementUntilItRunsDown) {
  picture({}, '.');
  map->add_blast(5, 5, 3);
  EXPECT_TRUE(map->has_blast(5, 5));
  EXPECT_EQ(map->get_blast(5, 5), 3);
  // The three turns find 3, 2 and 1 and are blocked. The last decrease reaches 0, and the cell
  // opens without a restore call.
  for (int turn = 1; turn <= 3; ++turn) {
    EXPECT_TRUE(map->blocks_move(5, 5)) << "turn " << turn;
    map->add_blast(5, 5, -1);
  }
  EXPECT_FALSE(map->blocks_move(5, 5));
  EXPECT_FALSE(map->has_blast(5, 5));
  EXPECT_FALSE(map->cells[5][5].blocks_move);
  EXPECT_FALSE(map->blocks_los(5, 5));  // a blast does not stop sight
}

TEST_F(MapCellsTest, BlastCounterNeverGoesBelowZero) {
  map->add_blast(5, 5, -1);
  EXPECT_EQ(map->get_blast(5, 5), 0);
  map->add_blast(5, 5, 2);
  // 2 - 10 is held at 0, not -8. Item and gas counts differ: there, going below zero stops the
  // program.
  map->add_blast(5, 5, -10);
  EXPECT_EQ(map->get_blast(5, 5), 0);
  map->add_blast(5, 5, 4);
  map->clear_blast(5, 5);
  EXPECT_EQ(map->get_blast(5, 5), 0);
}

TEST_F(MapCellsTest, ItemAndGasCountsRiseAndFall) {
  map->increase_item_count(3, 4);
  map->increase_item_count(3, 4);
  map->decrease_item_count(3, 4);
  map->increase_gas_count(3, 4);
  EXPECT_EQ(map->get_item_count(3, 4), 1);
  EXPECT_EQ(map->get_gas_count(3, 4), 1);
  EXPECT_EQ(map->get_item_count(4, 3), 0);
  map->decrease_gas_count(3, 4);
  EXPECT_EQ(map->get_gas_count(3, 4), 0);
}

using MapCellsDeathTest = MapTest;

// GoogleTest runs suites whose names end in DeathTest first, hence the separate alias. Each
// EXPECT_DEATH statement runs in a child process, so the counts in this one stay untouched. The
// patterns match the text of the failed condition, so rewording the condition in the map breaks
// this test.
TEST_F(MapCellsDeathTest, CountBelowZeroStopsWithTheConditionText) {
  EXPECT_DEATH(map->decrease_item_count(3, 4),
               "map\\.cpp:[0-9]+: .*this->cells\\[x\\]\\[y\\]\\.liczba_przedmiotow>=0");
  EXPECT_DEATH(map->decrease_gas_count(3, 4),
               "map\\.cpp:[0-9]+: .*this->cells\\[x\\]\\[y\\]\\.liczba_gazow>=0");
  // Reading checks the same.
  map->cells[1][1].liczba_przedmiotow = -1;
  map->cells[2][2].liczba_gazow = -1;
  EXPECT_DEATH(map->get_item_count(1, 1), "this->cells\\[x\\]\\[y\\]\\.liczba_przedmiotow>=0");
  EXPECT_DEATH(map->get_gas_count(2, 2), "this->cells\\[x\\]\\[y\\]\\.liczba_gazow>=0");
}

TEST_F(MapCellsTest, GlyphAndRememberedGlyph) {
  picture({"#>"});
  EXPECT_EQ(map->glyph_at(0, 0), '#');
  EXPECT_EQ(map->glyph_at(1, 0), '>');
  map->set_remembered_glyph(1, 0, '!');
  EXPECT_EQ(map->cells[1][0].remembered_glyph, '!');
}

TEST_F(MapCellsTest, PlaceNameIsTheStairsDescriptionElseTheTerrain) {
  picture({"#..."});
  SCHODY down;
  down.x = 2;
  down.y = 0;
  down.description = "Way to: The Pit";
  // No stairs flag is set: the record in the list is enough for place_name.
  map->stairs.push_back(&down);
  EXPECT_EQ(map->place_name(2, 0), "Way to: The Pit");
  EXPECT_EQ(map->place_name(1, 0), "Floor");
  EXPECT_EQ(map->place_name(0, 0), "Wall");
  // The list holds plain pointers and `down` lives on the stack, so the pointer must leave the
  // list before the test ends.
  map->stairs.clear();
}

TEST_F(MapCellsTest, FindStairsTakesTheFirstRecordAtTheCell) {
  SCHODY elsewhere, first, second;
  elsewhere.x = 1;
  elsewhere.y = 1;
  first.x = second.x = 20;
  first.y = second.y = 12;
  // Two records share (20, 12); the search follows list order, so the earlier one wins.
  map->stairs = {&elsewhere, &first, &second};
  EXPECT_EQ(map->find_stairs(20, 12), &first);
  EXPECT_EQ(map->find_stairs(1, 1), &elsewhere);
  EXPECT_EQ(map->find_stairs(2, 2), nullptr);
  map->stairs.clear();
}

TEST_F(MapCellsTest, NewStairsRecordIsUnplacedAndEmpty) {
  SCHODY stairs;
  EXPECT_EQ(stairs.class_name, "SCHODY");
  EXPECT_EQ(stairs.leads_down, 0);
  EXPECT_EQ(stairs.link, 0);
  // (-1, -1) lies outside the grid, so an unplaced record belongs to no cell.
  EXPECT_EQ(stairs.x, -1);
  EXPECT_EQ(stairs.y, -1);
  EXPECT_EQ(stairs.target_level, "");
  EXPECT_EQ(stairs.description, "");
}

TEST_F(MapCellsTest, DeletedStairsFreeTheirCellOfTheLevelMap) {
  auto* stairs = new SCHODY;
  stairs->x = 20;
  stairs->y = 12;
  map->set_stairs_flag(20, 12);
  map->set_stairs_flag(21, 12);
  // The destructor clears the stairs flag at the record's own position, reaching the map through
  // map_services.level_map. The flag next to it shows that no other cell is touched.
  delete stairs;
  EXPECT_FALSE(map->has_stairs(20, 12));
  EXPECT_TRUE(map->has_stairs(21, 12));

  // Unplaced stairs, or no level at all, touch nothing.
  delete new SCHODY;
  // Unlike hero_present and find_terrain, this hook may be null: the destructor then skips the
  // flag instead of stopping the program.
  map_services.level_map = nullptr;
  auto* orphan = new SCHODY;
  orphan->x = 21;
  orphan->y = 12;
  delete orphan;
  EXPECT_TRUE(map->has_stairs(21, 12));
}

TEST_F(MapCellsTest, MapDestructorLeavesTheStairsToTheLevel) {
  SCHODY stairs;
  stairs.x = 3;
  stairs.y = 3;
  {
    // The inner scope ends this map's life before the check. The map lists stairs without owning
    // them; deleting them is the work of LEVEL::clear_level.
    MAP other;
    other.stairs.push_back(&stairs);
  }
  EXPECT_EQ(stairs.x, 3);  // still alive: the sanitizer build checks it
}

}  // namespace
