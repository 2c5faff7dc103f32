// The data files the game ships with, read through the real readers from the
// repository's data directory.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/descriptions.h"
#include "core/globals.h"
#include "core/keys.h"
#include "core/text.h"
#include "data_defs/keyboard_file.h"
#include "data_defs/terrain_file.h"
#include "tests/data_defs/definition_files.h"

namespace {

// Fixture that runs both shipped files through their loaders before each test, so the tests look
// at the global key table, terrain definitions and description store as a real load leaves them.
class ShippedDataTest : public DefinitionFilesTest {
 protected:
  void SetUp() override {
    DefinitionFilesTest::SetUp();
    // Capturing starts after the base set-up and spans both loads, so console holds their progress
    // lines in load order, keyboard first.
    testing::internal::CaptureStdout();
    load_keyboard(definitions);
    load_terrain_definitions(definitions);
    console = testing::internal::GetCapturedStdout();
    // The map tests below reach the loaded terrains through lookup_terrain and damage_terrain,
    // which use the finder registered here.
    register_terrain_finder();
  }

  std::string console;
};

TEST_F(ShippedDataTest, BothFilesLoadWithTheirProgressLines) {
  // The expected count is taken from the loaded list itself, so adding a terrain to the data does
  // not break this test; a changed wording or load order does.
  EXPECT_EQ(console, strprintf("\nReading file data/keyboard.def\n"
                               "  -- Done. Keyboard mapping read.\n"
                               "\nReading file data/terrains.def\n"
                               "  -- Done. %d definitions loaded.\n",
                               static_cast<int>(definitions.terrain_definitions.size())));
}

TEST_F(ShippedDataTest, KeyboardFileHoldsTheDefaultBindings) {
  const KEY_TABLE defaults;
  // These literals pin a few bindings by value. The comparison with the defaults further down
  // would still pass if the file and the table's defaults were changed together.
  EXPECT_EQ(key_table.key_n, '8');
  EXPECT_EQ(key_table.key_nw, '7');
  EXPECT_EQ(key_table.key_wait, '5');
  EXPECT_EQ(key_table.key_fire, 'f');
  EXPECT_EQ(key_table.key_escape, 27);
  EXPECT_EQ(key_table.key_readmore, ' ');
  EXPECT_EQ(key_table.key_activate_armor, '\'');
  // Every field as the table's defaults: read the file again over a table
  // with every field moved away from its default.
  int32_t KEY_TABLE::* const fields[] = {
      &KEY_TABLE::key_sw, &KEY_TABLE::key_s, &KEY_TABLE::key_se, &KEY_TABLE::key_w,
      &KEY_TABLE::key_e, &KEY_TABLE::key_nw, &KEY_TABLE::key_n, &KEY_TABLE::key_ne,
      &KEY_TABLE::key_quit, &KEY_TABLE::key_wait, &KEY_TABLE::key_get, &KEY_TABLE::key_escape,
      &KEY_TABLE::key_backspace, &KEY_TABLE::key_readmore, &KEY_TABLE::key_readmore2,
      &KEY_TABLE::key_inventory, &KEY_TABLE::key_fire, &KEY_TABLE::key_help,
      &KEY_TABLE::key_messagebuffer, &KEY_TABLE::key_inc_fire, &KEY_TABLE::key_dec_fire,
      &KEY_TABLE::key_options, &KEY_TABLE::key_reload, &KEY_TABLE::key_aimnear,
      &KEY_TABLE::key_char_info, &KEY_TABLE::key_look, &KEY_TABLE::key_open,
      &KEY_TABLE::key_close, &KEY_TABLE::key_throw, &KEY_TABLE::key_save, &KEY_TABLE::key_down,
      &KEY_TABLE::key_up, &KEY_TABLE::key_rest, &KEY_TABLE::key_attack,
      &KEY_TABLE::key_exchange, &KEY_TABLE::key_activate_armor, &KEY_TABLE::key_activate_weapon,
  };
  // Ties the list to the table's size, so a field added to the table and its size but not listed
  // here stops the build. Only the number is compared: a field listed twice could hide one left
  // out.
  static_assert(std::size(fields) == key_table_size);
  // A binding the file does not set stays at -5 and fails the comparison, where otherwise it would
  // pass by simply holding its default.
  for (auto field : fields) key_table.*field = -5;
  testing::internal::CaptureStdout();
  load_keyboard(definitions);
  // The text is thrown away, but the call is still needed: it ends the capture, and googletest
  // allows only one capture of stdout at a time.
  testing::internal::GetCapturedStdout();
  for (size_t i = 0; i < std::size(fields); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(key_table.*fields[i], defaults.*fields[i]);
  }
}

TEST_F(ShippedDataTest, TheBombMazeTerrains) {
  for (const char* name : {"Floor", "Wall", "Border", "Stairs (down)"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(find_terrain_definition(name).hp, -1);  // a blast crosses them unharmed
  }
  EXPECT_FALSE(find_terrain_definition("Floor").blocks_move);
  EXPECT_FALSE(find_terrain_definition("Floor").blocks_sight);
  EXPECT_TRUE(find_terrain_definition("Wall").blocks_move);
  EXPECT_TRUE(find_terrain_definition("Border").blocks_sight);
  EXPECT_FALSE(find_terrain_definition("Stairs (down)").blocks_move);
  EXPECT_EQ(find_terrain_definition("Stairs (down)").glyph, '>');

  const CELL& weak = find_terrain_definition("Weak Wall");
  EXPECT_EQ(weak.glyph, '#');
  EXPECT_TRUE(weak.blocks_move && weak.base_blocks_move);
  EXPECT_TRUE(weak.blocks_sight && weak.base_blocks_sight);
  EXPECT_EQ(weak.hp, 1);
  EXPECT_EQ(weak.destroyed_into, "Floor");
  EXPECT_EQ(description_store.get_description("Weak Wall"),
            "A crumbling wall. One blast brings it down.");

  // One blast point breaks a weak wall into floor; the floor then stays.
  auto map = std::make_unique<MAP>();
  // Assignment copies the prototype into the cell, so the damage below wears down this cell and
  // leaves the shared definition as loaded.
  map->cells[3][2] = lookup_terrain("Weak Wall");
  // The wall has 1 hit point, so 1 point of damage uses it up: the call returns true and the cell
  // becomes the terrain named in destroyed_into.
  EXPECT_TRUE(map->damage_terrain(3, 2, 1));
  EXPECT_EQ(map->cells[3][2].terrain, "Floor");
  EXPECT_EQ(map->glyph_at(3, 2), '.');
  // The cell is now Floor with -1 hit points, which damage does not reduce, so the same call
  // returns false.
  EXPECT_FALSE(map->damage_terrain(3, 2, 1));
}

TEST_F(ShippedDataTest, EveryTerrainTheLevelsNameIsDefined) {
  const char* names[] = {
      "Floor", "Wall", "Border", "Weak Wall", "Stairs (down)", "Stairs (up)",
      "Collapsed Ceiling", "Metal Wall", "Metal Door (opened)", "Metal Door (closed)",
      "Stone Wall", "SpaceShip Wall", "Drawing Door (closed)", "Wares", "Space", "Far Space",
      "Closed Capsule Door", "Rescue Capsule", "Landing Platform", "Building Wall", "Dome",
      "Building Door (opened)", "Building Door (closed)", "Cantilever", "Corridor",
      "Plastic Wall", "Plastic Door (opened)", "Strange Metal Wall", "White Floor",
      "Bunker Door",
  };
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // An unknown name does not come back as an empty cell: the lookup reports a fatal error, so
    // the call itself is the real check here.
    EXPECT_EQ(find_terrain_definition(name).terrain, name);
  }
}

TEST_F(ShippedDataTest, EveryTerrainIsWellFormed) {
  std::set<std::string> seen;
  for (const CELL* terrain : definitions.terrain_definitions) {
    SCOPED_TRACE(terrain->terrain);
    // Lookup returns the first terrain of a name, so a second definition of it could never be
    // reached by that name.
    EXPECT_TRUE(seen.insert(terrain->terrain).second) << "defined twice";
    EXPECT_NE(description_store.get_description(terrain->terrain), "");
    EXPECT_GE(terrain->colour, 0);
    EXPECT_LE(terrain->colour, 47);
    EXPECT_EQ(terrain->max_hp, terrain->hp);
    // 0 hit points would divide the damage shown by zero; a destructible
    // terrain must become a terrain that exists.
    EXPECT_NE(terrain->hp, 0);
    if (terrain->hp > 0) {
      EXPECT_EQ(find_terrain_definition(terrain->destroyed_into).terrain, terrain->destroyed_into);
    }

    // Door pairs: opening and closing swap one for its twin.
    const std::string& name = terrain->terrain;
    const bool opened = name.find("(opened)") != std::string::npos;
    const bool closed = name.find("(closed)") != std::string::npos;
    // Whether a terrain is a door is read from its name, so the suffix and the OPENED setting in
    // the data must agree. Terrains without a suffix must be no door, and the twin checks are
    // skipped for them.
    if (!opened && !closed) {
      EXPECT_EQ(terrain->door, no_door);
      continue;
    }
    EXPECT_EQ(terrain->door, opened ? door_opened : door_closed);
    // The flag closed doubles as the expected value: a closed door blocks movement and an opened
    // one does not.
    EXPECT_EQ(terrain->blocks_move, closed);
    // The cut keeps the blank before the bracket: "Metal Door (closed)" gives "Metal Door ", and
    // adding "(opened)" gives "Metal Door (opened)". A door without a twin ends in the lookup's
    // fatal error.
    const std::string base = name.substr(0, name.find('('));
    const CELL& twin = find_terrain_definition(base + (opened ? "(closed)" : "(opened)"));
    EXPECT_EQ(twin.door, opened ? door_closed : door_opened);
    // Both halves need equal hit points, or opening and closing a door would change how much it
    // withstands.
    EXPECT_EQ(twin.hp, terrain->hp);
  }
}

TEST_F(ShippedDataTest, DoorsOpenAndCeilingsCollapseOnTheMap) {
  auto map = std::make_unique<MAP>();
  // Starts from the closed half, since open_door_at has to find the opened twin by name among the
  // shipped terrains.
  map->cells[5][5] = lookup_terrain("Metal Door (closed)");
  EXPECT_TRUE(map->is_door_closed(5, 5));
  EXPECT_TRUE(map->open_door_at(5, 5));
  EXPECT_EQ(map->cells[5][5].terrain, "Metal Door (opened)");
  EXPECT_FALSE(map->blocks_move(5, 5));

  // A cantilever can be walked on, while the rubble that replaces it blocks the way. The
  // replacement is looked up by name too, so the data must define "Collapsed Ceiling".
  map->cells[10][10] = lookup_terrain("Cantilever");
  map->collapse_ceiling(10, 10);
  EXPECT_EQ(map->cells[10][10].terrain, "Collapsed Ceiling");
  EXPECT_TRUE(map->blocks_move(10, 10));
}

}  // namespace
