/*
 * Checks how a cell takes on a terrain, wears down, breaks and changes between open and closed
 * doors. A test draws a small grid with picture(), may adjust a cell's fields by hand, calls a map
 * method and then inspects the cell. Pictures are drawn in rows, but cells are indexed [x][y],
 * column first. New terrain is looked up by name through map_services, so a failed lookup and an
 * unset hook are covered too; expect_fatal catches their reports.
 */
#include "world/map.h"

#include <string>
#include <vector>

#include "tests/support/map_fixture.h"

namespace {

using TerrainTest = MapTest;

// Compares name, look and current blocking bytes with the definition. Hit points, door code and
// destroyed_into are left out, because a door that is opened or closed keeps its old wear and may
// differ there.
void expect_terrain(const CELL& cell, const std::string& name) {
  const CELL& definition = test_terrain(name);
  EXPECT_EQ(cell.terrain, name);
  EXPECT_EQ(cell.glyph, definition.glyph);
  EXPECT_EQ(cell.colour, definition.colour);
  EXPECT_EQ(cell.blocks_sight, definition.blocks_sight);
  EXPECT_EQ(cell.blocks_move, definition.blocks_move);
}

TEST_F(TerrainTest, TerrainAssignmentTakesTerrainAndViewAndKeepsTheCellsState) {
  CELL cell;
  const uint32_t number = cell.UniqueNumber;
  // These fields get values unlike a new cell's, so the checks below can tell kept from reset.
  cell.in_fov = cell.visible = cell.remembered = cell.lit = true;
  cell.remembered_glyph = 'x';
  cell.has_stairs = cell.has_monster = true;
  cell.liczba_przedmiotow = 2;
  cell.liczba_gazow = 3;
  cell.marks = 0x10;
  cell.bomb_danger = 4;

  CELL& weak = test_terrain("Weak Wall");
  cell = weak;

  EXPECT_EQ(cell.terrain, "Weak Wall");
  EXPECT_EQ(cell.glyph, '#');
  EXPECT_EQ(cell.colour, 6);
  EXPECT_TRUE(cell.blocks_sight && cell.base_blocks_sight && cell.blocks_move && cell.base_blocks_move);
  EXPECT_EQ(cell.hp, 1);
  EXPECT_EQ(cell.max_hp, 1);
  EXPECT_EQ(cell.door, 2);
  EXPECT_EQ(cell.destroyed_into, "Floor");
  // The definition's view bytes: unseen and forgotten until the hero looks.
  EXPECT_FALSE(cell.in_fov);
  EXPECT_FALSE(cell.visible);
  EXPECT_FALSE(cell.remembered);
  EXPECT_EQ(cell.remembered_glyph, ' ');
  // Kept.
  EXPECT_TRUE(cell.lit);
  EXPECT_TRUE(cell.has_stairs && cell.has_monster);
  EXPECT_EQ(cell.liczba_przedmiotow, 2);
  EXPECT_EQ(cell.liczba_gazow, 3);
  EXPECT_EQ(cell.marks, 0x10);
  EXPECT_EQ(cell.bomb_danger, 4);
  EXPECT_EQ(cell.UniqueNumber, number);
  EXPECT_NE(cell.UniqueNumber, weak.UniqueNumber);
}

TEST_F(TerrainTest, CopyTakesEveryFieldAndEqualityComparesTerrainNames) {
  // Despite the equals sign this constructs by copy, so `original` takes the definition's number
  // too; assignment would have kept its own.
  CELL original = test_terrain("Floor");
  original.bomb_danger = 2;
  original.liczba_przedmiotow = 1;
  original.marks = 3;
  const CELL copy(original);
  EXPECT_EQ(copy.UniqueNumber, original.UniqueNumber);
  EXPECT_EQ(copy.bomb_danger, 2);
  EXPECT_EQ(copy.liczba_przedmiotow, 1);
  EXPECT_EQ(copy.marks, 3);

  CELL other_floor;
  other_floor.terrain = "Floor";
  other_floor.glyph = '!';
  EXPECT_TRUE(other_floor == original);
  EXPECT_FALSE(other_floor != original);
  EXPECT_TRUE(test_terrain("Wall") != original);
}

struct DamagePercentCase {
  const char* name;
  int32_t hp, max_hp, expected;
};

// A cell holds its terrain's name as the definition does; renaming one
// holder leaves the others, and a name nobody holds any more can be taken
// again.
TEST_F(TerrainTest, TerrainNamesReadAsTheirTextAndChangeOnlyTheirHolder) {
  CELL definition;
  definition.terrain = std::string("Metal Door (opened)");
  CELL cell;
  EXPECT_TRUE(cell.terrain.empty());
  EXPECT_EQ(cell.terrain, "");
  cell = definition;
  EXPECT_EQ(cell.terrain, "Metal Door (opened)");
  EXPECT_EQ(cell.terrain, definition.terrain);
  // "Metal Door " is 11 characters with its space, so cutting at the state text and adding the
  // other one gives the name of the door's other state.
  EXPECT_EQ(cell.terrain.find("(opened)"), 11u);
  EXPECT_EQ(cell.terrain.substr(0, 11) + "(closed)", "Metal Door (closed)");
  EXPECT_EQ(std::string(cell.terrain), "Metal Door (opened)");

  cell.terrain = "Floor";
  EXPECT_EQ(definition.terrain, "Metal Door (opened)");
  EXPECT_NE(cell.terrain, definition.terrain);
  definition.terrain.clear();
  definition.terrain = "Metal Door (opened)";
  EXPECT_EQ(definition.terrain.size(), 19u);
  EXPECT_EQ(TERRAIN_NAME("Floor"), cell.terrain);
  EXPECT_STREQ(cell.terrain.c_str(), "Floor");
}

TEST_F(TerrainTest, DamagePercent) {
  // The share lost rounds up: 2 of 3 leaves 200 / 3 = 66 percent, rounded down, so 34 is lost. A
  // maximum of 0 or -1 answers 0, so it must not reach a division.
  const DamagePercentCase cases[] = {
      {"untouched", 10, 10, 0},  {"half", 5, 10, 50},          {"a third gone", 2, 3, 34},
      {"indestructible", -1, -1, 0}, {"no maximum", 5, 0, 0}, {"gone", 0, 7, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    map->cells[1][1].hp = c.hp;
    map->cells[1][1].max_hp = c.max_hp;
    EXPECT_EQ(map->damage_percent(1, 1), c.expected);
  }
}

TEST_F(TerrainTest, IndestructibleTerrainTakesNoDamage) {
  picture({"#"});
  EXPECT_FALSE(map->damage_terrain(0, 0, 1));
  // -1 marks terrain that cannot wear: the damage is refused, not subtracted, which would have
  // given -2.
  EXPECT_EQ(map->cells[0][0].hp, -1);
  expect_terrain(map->cells[0][0], "Wall");
}

TEST_F(TerrainTest, WeakWallBreaksIntoFloorAtItsLastHitPoint) {
  picture({"W"});
  map->set_seen(0, 0);
  map->add_blast(0, 0, 2);
  // The definition has 1 hit point, so 1 damage uses it up and the cell becomes its
  // destroyed_into, the floor, with the floor's own hp of -1.
  EXPECT_TRUE(map->damage_terrain(0, 0, 1));
  expect_terrain(map->cells[0][0], "Floor");
  EXPECT_EQ(map->cells[0][0].hp, -1);
  EXPECT_FALSE(map->cells[0][0].visible);      // unseen until the hero looks again
  EXPECT_EQ(map->cells[0][0].bomb_danger, 2);  // the blast goes on
}

TEST_F(TerrainTest, DamageBelowTheHitPointsOnlyWears) {
  picture({"'"});
  EXPECT_TRUE(map->damage_terrain(0, 0, 3));
  // 10 - 3 = 7 hit points remain, 30 percent lost. The later 100 exceeds them and breaks the door.
  EXPECT_EQ(map->cells[0][0].hp, 7);
  EXPECT_EQ(map->damage_percent(0, 0), 30);
  expect_terrain(map->cells[0][0], "Door (opened)");
  EXPECT_TRUE(map->damage_terrain(0, 0, 100));
  expect_terrain(map->cells[0][0], "Floor");
}

TEST_F(TerrainTest, DestroyingIntoAMissingTerrainIsTheLookupsFatalError) {
  picture({"."});
  // With the floor's own -1 the damage would be refused before any lookup took place.
  map->cells[0][0].hp = 1;  // a floor that can break, into nothing
  FatalReport report = expect_fatal([&] { map->damage_terrain(0, 0, 1); });
  EXPECT_EQ(report.code, 100);
  EXPECT_EQ(report.message, "\nBLAD! Nie znaleziono w definicjach terenu \n\n");
  EXPECT_TRUE(report.waited);
}

TEST_F(TerrainTest, TerrainLookupWithoutARegisteredFinderStopsLoudly) {
  picture({"W"});
  map_services.find_terrain = nullptr;
  FatalReport report = expect_fatal([&] { map->destroy_terrain(0, 0); });
  EXPECT_EQ(report.code, 250);
  EXPECT_EQ(report.message, "BLAD: mapa nie ma zarejestrowanej uslugi find_terrain\n");
}

TEST_F(TerrainTest, OpeningADoorSwapsTerrainAndKeepsItsWear) {
  picture({"+"});
  // The open door's definition has 10 hit points and breaks into floor, so 4 and "Weak Wall"
  // survive only if the map carries them over the swap; plain assignment would overwrite both.
  map->cells[0][0].hp = 4;
  map->cells[0][0].destroyed_into = "Weak Wall";
  ASSERT_TRUE(map->is_door_closed(0, 0));
  EXPECT_TRUE(map->open_door_at(0, 0));
  expect_terrain(map->cells[0][0], "Door (opened)");
  EXPECT_TRUE(map->is_door_open(0, 0));
  EXPECT_FALSE(map->is_door_closed(0, 0));
  EXPECT_FALSE(map->cells[0][0].base_blocks_sight);
  EXPECT_FALSE(map->cells[0][0].base_blocks_move);
  EXPECT_EQ(map->cells[0][0].hp, 4);
  EXPECT_EQ(map->cells[0][0].destroyed_into, "Weak Wall");
  EXPECT_FALSE(map->open_door_at(0, 0));  // already open

  EXPECT_TRUE(map->close_door_at(0, 0));
  expect_terrain(map->cells[0][0], "Door (closed)");
  EXPECT_TRUE(map->cells[0][0].base_blocks_move);
  // Door codes: 0 is closed, 1 is open, 2 is no door.
  EXPECT_EQ(map->cells[0][0].door, 0);
  EXPECT_EQ(map->cells[0][0].hp, 4);
  EXPECT_FALSE(map->close_door_at(0, 0));  // already closed
}

// More than 5000 grams on the cell keep the door open; the sum is taken in
// the level's item order and stops as soon as it is over.
TEST_F(TerrainTest, ItemsOnTheCellKeepTheDoorFromClosing) {
  struct Case {
    const char* name;
    std::vector<int32_t> weights;
    bool closes;
  };
  // The last row totals 4000, under the limit, but the first item alone is already over it, so the
  // order of the items decides.
  const Case cases[] = {
      {"nothing there", {}, true},
      {"exactly 5000", {2500, 2500}, true},
      {"5001", {2500, 2501}, false},
      {"one heavy item", {5001}, false},
      {"over the limit before a lighter total", {6000, -2000}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    picture({"#'#"});
    set_item_weights(1, 0, c.weights);
    EXPECT_EQ(map->close_door_at(1, 0), c.closes);
    expect_terrain(map->cells[1][0], c.closes ? "Door (closed)" : "Door (opened)");
  }
}

TEST_F(TerrainTest, DoorWithoutTheExpectedNameIsLeftAlone) {
  picture({"..."});
  // The codes say open and closed, but neither name holds "(opened)" or "(closed)". With no state
  // text to swap, the call answers false and leaves name and code as they were.
  map->cells[0][0].door = 1;
  map->cells[0][0].terrain = "Gate (open)";
  map->cells[1][0].door = 0;
  map->cells[1][0].terrain = "Gate";
  EXPECT_FALSE(map->close_door_at(0, 0));
  EXPECT_FALSE(map->open_door_at(1, 0));
  EXPECT_EQ(map->cells[0][0].terrain, "Gate (open)");
  EXPECT_EQ(map->cells[0][0].door, 1);
  EXPECT_EQ(map->cells[1][0].door, 0);
  // A cell without a door, whatever its name, never opens.
  map->cells[2][0].terrain = "Door (closed)";
  EXPECT_FALSE(map->open_door_at(2, 0));
}

TEST_F(TerrainTest, DoorNameIsCutAtTheStateText) {
  picture({"."});
  // A reference into the definitions themselves: after the rename the map's lookup finds this
  // entry as "Iron Door (closed)".
  CELL& iron = test_terrain("Floor");  // any definition will do: renamed
  iron.terrain = "Iron Door (closed)";
  iron.glyph = 'I';
  // The cut drops " rusty" along with "(opened)", and "(closed)" joins the "Iron Door " that is
  // left.
  map->cells[0][0].terrain = "Iron Door (opened) rusty";
  map->cells[0][0].door = 1;
  EXPECT_TRUE(map->close_door_at(0, 0));
  EXPECT_EQ(map->cells[0][0].terrain, "Iron Door (closed)");
  EXPECT_EQ(map->cells[0][0].glyph, 'I');
}

TEST_F(TerrainTest, ClosingToAMissingTerrainIsTheLookupsFatalError) {
  picture({"."});
  map->cells[0][0].terrain = "Hatch (opened)";
  map->cells[0][0].door = 1;
  FatalReport report = expect_fatal([&] { map->close_door_at(0, 0); });
  EXPECT_EQ(report.code, 100);
  EXPECT_EQ(report.message, "\nBLAD! Nie znaleziono w definicjach terenu Hatch (closed)\n\n");
}

TEST_F(TerrainTest, CeilingCollapsesOverTheOpenCellsAroundIt) {
  picture({
      ".....",
      ".#...",
      "....'",
      ".....",
  });
  map->add_blast(2, 3, 1);
  map->cells[2][2].liczba_przedmiotow = 1;
  // The collapse reaches one cell in each direction, columns 1 to 3 and rows 1 to 3. The wall at
  // (1, 1) stands, and the door at (4, 2) is out of reach.
  map->collapse_ceiling(2, 2);
  const std::vector<std::string> expected = {
      ".....",
      ".#::.",
      ".:::'",
      ".:.:.",  // (2, 3) is under a blast and spared
  };
  for (int32_t y = 0; y < 4; ++y) {
    std::string row;
    for (int32_t x = 0; x < 5; ++x) row += map->glyph_at(x, y);
    EXPECT_EQ(row, expected[y]) << "row " << y;
  }
  EXPECT_EQ(map->cells[2][2].liczba_przedmiotow, 1);
}

TEST_F(TerrainTest, CeilingCollapseAtTheCornerSkipsCellsOutside) {
  picture({}, '.');
  map->collapse_ceiling(0, 0);
  // From (0, 0) the reach is -1 to 1 on both axes; the part at -1 is skipped, and (2, 0) is too
  // far away.
  EXPECT_EQ(map->cells[0][0].terrain, "Collapsed Ceiling");
  EXPECT_EQ(map->cells[1][1].terrain, "Collapsed Ceiling");
  EXPECT_EQ(map->cells[2][0].terrain, "Floor");
}

}  // namespace
