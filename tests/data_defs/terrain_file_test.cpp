/*
 * Feeds short made-up texts through the terrain loader and checks what it leaves behind: the
 * prototypes in the global definitions, the descriptions in description_store, the console text,
 * or the report of a fatal end. The fixture's two helpers supply a text as the terrain file, and
 * the tests then read the global lists directly. The later tests go one step further, from a
 * loaded list to lookup by name and to a map whose broken walls turn into other terrains through
 * that lookup.
 */
#include "data_defs/terrain_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/descriptions.h"
#include "core/globals.h"
#include "tests/data_defs/definition_files.h"

namespace {

class TerrainFileTest : public DefinitionFilesTest {
 protected:
  // Loads the text as data/terrains.def and returns what the console got.
  std::string load(const std::string& text) {
    return read_file("data/terrains.def", text, [] { load_terrain_definitions(definitions); });
  }
  // For a text that must end the program. Only the report comes back, so a test that also wants
  // the console text has to capture stdout around the call, while load returns that text itself.
  FatalReport load_fails(const std::string& text) {
    return read_file_fails("data/terrains.def", text, [] { load_terrain_definitions(definitions); });
  }
};

// Three sections, each with its own point: a full one, one with keys in small letters, and one
// whose description stands before its name.
TEST_F(TerrainFileTest, SectionsBecomePrototypesInFileOrder) {
  const std::string console = load(
      "# doors come in pairs\n"
      "[TEREN]\n"
      "NAZWA = \"Metal_Door_(closed)\"\n"
      "OPIS = \"A heavy steel door.\"\n"
      "ZNACZEK = \"+\"\n"
      "KOLOR = 3\n"
      "OPENED = FALSE\n"
      "BLOCKLOS = TRUE\n"
      "BLOCKMOVE = TRUE\n"
      "HIT POINTS = 3\n"
      "ZNISZCZONY = \"Floor\"\n"
      "\n"
      "[TEREN]\n"
      "nazwa = \"Floor\"\n"
      "znaczek = \".\"\n"
      "blockmove = False\n"
      "[TEREN]\n"
      "OPIS = \"Given before its name.\"\n"
      "NAZWA = \"Late\"\n");
  EXPECT_EQ(console, "\nReading file data/terrains.def\n  -- Done. 3 definitions loaded.\n");
  ASSERT_EQ(definitions.terrain_definitions.size(), 3u);

  const CELL& door = *definitions.terrain_definitions[0];
  // The file spells the name with underscores; the reader has made them blanks, so lookups must
  // use blanks too.
  EXPECT_EQ(door.terrain, "Metal Door (closed)");
  EXPECT_EQ(door.glyph, '+');
  EXPECT_EQ(door.colour, 3);
  // OPENED = FALSE means a closed door, which is not the same as leaving the key out: the floor
  // below has no OPENED and is no door.
  EXPECT_EQ(door.door, door_closed);
  // One key sets two fields, the current state and its base value; HIT POINTS likewise fills both
  // hp and max_hp.
  EXPECT_TRUE(door.blocks_sight && door.base_blocks_sight);
  EXPECT_TRUE(door.blocks_move && door.base_blocks_move);
  EXPECT_EQ(door.hp, 3);
  EXPECT_EQ(door.max_hp, 3);
  EXPECT_EQ(door.destroyed_into, "Floor");
  EXPECT_EQ(description_store.get_description("Metal Door (closed)"), "A heavy steel door.");

  // Keys not given keep the cell's defaults: no door, 1 of 1 hit points.
  const CELL& floor = *definitions.terrain_definitions[1];
  EXPECT_EQ(floor.terrain, "Floor");
  EXPECT_EQ(floor.glyph, '.');
  EXPECT_EQ(floor.colour, 7);
  EXPECT_EQ(floor.door, no_door);
  EXPECT_FALSE(floor.blocks_move || floor.base_blocks_move || floor.blocks_sight);
  EXPECT_EQ(floor.hp, 1);
  EXPECT_EQ(floor.max_hp, 1);
  EXPECT_EQ(floor.destroyed_into, "");

  // A description is stored under the name the section has at that moment. Here OPIS came first,
  // so the text went to the empty name and "Late" has none: in a terrain file NAZWA has to precede
  // OPIS.
  EXPECT_EQ(description_store.get_description(""), "Given before its name.");
  EXPECT_EQ(description_store.get_description("Late"), "");
}

TEST_F(TerrainFileTest, OpenedTrueIsAnOpenDoorAndAnEmptyFileLoadsNothing) {
  load("[TEREN]\nNAZWA = \"Door (opened)\"\nOPENED = TRUE\n");
  EXPECT_EQ(definitions.terrain_definitions[0]->door, door_opened);
  // Without this the door of the first load could still be in the list that must be empty below.
  definitions.clear();
  EXPECT_EQ(load(""), "\nReading file data/terrains.def\n  -- Done. 0 definitions loaded.\n");
  EXPECT_TRUE(definitions.terrain_definitions.empty());
}

TEST_F(TerrainFileTest, BadLinesEndTheProgramWithTheirMessageAndCode) {
  struct Case {
    const char* name;
    std::string text;
    int code;
    std::string message;
  };
  // The messages quote the line in capitals, except for the empty name, which is quoted as read. A
  // '[' counts as a head wherever it stands, even inside a quoted value, and a known key before
  // the first [TEREN] is refused like an unknown one, as there is no section to put it in.
  const std::vector<Case> cases = {
      {"another head", "[TEREN]\nNAZWA = \"A\"\n[pietro]\n", 126,
       "Nieznane wyrazenie [PIETRO]\n z '[' w linii #3"},
      {"a bracket in a value", "[TEREN]\nOPIS = \"a [b\"\n", 126,
       "Nieznane wyrazenie OPIS = \"A [B\"\n z '[' w linii #2"},
      {"unknown key", "[TEREN]\nKOLORY = 3\n", 27, "Nieznane przypisanie KOLORY = 3\n w linii #2"},
      {"key before the first head", "NAZWA = \"Floor\"\n[TEREN]\n", 27,
       "Nieznane przypisanie NAZWA = \"FLOOR\"\n w linii #1"},
      {"empty name", "[TEREN]\nNAZWA = \"\"\n", 30,
       "\nBLAD w wycinaniu z cudzyslowiow w linii #: 2 NAZWA = \"\"\n\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    definitions.clear();
    testing::internal::CaptureStdout();
    const FatalReport report = load_fails(c.text);
    // The heading alone: the "Done" line is printed only after a load that succeeds.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nReading file data/terrains.def\n");
    EXPECT_EQ(report.code, c.code);
    EXPECT_EQ(report.message, c.message);
    EXPECT_TRUE(report.waited);
    EXPECT_EQ(report.stream, FatalStream::err);
  }
}

TEST_F(TerrainFileTest, AMissingFileEndsWithItsCodeWithoutAKeyWait) {
  enter_temp_dir();
  testing::internal::CaptureStdout();
  const FatalReport report = expect_fatal([] { load_terrain_definitions(definitions); });
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nReading file data/terrains.def\n");
  EXPECT_EQ(report.code, 28);
  EXPECT_EQ(report.message, "\nERROR: unable to open file data/terrains.def.\n\n");
  EXPECT_FALSE(report.waited);
}

TEST_F(TerrainFileTest, LookupFindsTheFirstOfANameExactly) {
  load("[TEREN]\nNAZWA = \"Floor\"\nKOLOR = 1\n"
       "[TEREN]\nNAZWA = \"Floor\"\nKOLOR = 2\n");
  EXPECT_EQ(find_terrain_definition("Floor").colour, 1);

  // Near misses: other letter case, no name at all, and one blank too many.
  for (const std::string name : {"floor", "", "Floor "}) {
    SCOPED_TRACE(name);
    const FatalReport report = expect_fatal([&] { find_terrain_definition(name); });
    EXPECT_EQ(report.code, 100);
    EXPECT_EQ(report.message, "\nBLAD! Nie znaleziono w definicjach terenu " + name + "\n\n");
    EXPECT_TRUE(report.waited);
    EXPECT_EQ(report.stream, FatalStream::err);
  }

  // A section without NAZWA carries the empty name, which can then be found.
  load("[TEREN]\nKOLOR = 5\n");
  EXPECT_EQ(find_terrain_definition("").colour, 5);
}

TEST_F(TerrainFileTest, TheMapFindsTerrainsThroughTheRegisteredLookup) {
  load("[TEREN]\nNAZWA = \"Floor\"\nZNACZEK = \".\"\nHIT POINTS = -1\n"
       "[TEREN]\nNAZWA = \"Weak Wall\"\nBLOCKMOVE = TRUE\nHIT POINTS = 1\nZNISZCZONY = \"Floor\"\n"
       "[TEREN]\nNAZWA = \"Bad Wall\"\nZNISZCZONY = \"Nowhere\"\n");
  register_terrain_finder();
  // Addresses are compared, so the lookup must hand out the prototype itself and not a copy.
  EXPECT_EQ(&lookup_terrain("Weak Wall"), definitions.terrain_definitions[1]);

  auto map = std::make_unique<MAP>();
  map->cells[4][5] = lookup_terrain("Weak Wall");
  EXPECT_TRUE(map->blocks_move(4, 5));
  // The wall has 1 hit point, so 1 damage breaks it; the cell then becomes the terrain that
  // ZNISZCZONY names.
  EXPECT_TRUE(map->damage_terrain(4, 5, 1));
  EXPECT_EQ(map->cells[4][5].terrain, "Floor");
  EXPECT_FALSE(map->blocks_move(4, 5));
  EXPECT_FALSE(map->damage_terrain(4, 5, 1));  // the floor is indestructible

  // This section gives no HIT POINTS, so it has the default 1 and breaks at once. Its unknown
  // target passed the load above without complaint: the name is looked up only when the wall
  // falls.
  map->cells[6][6] = lookup_terrain("Bad Wall");
  const FatalReport report = expect_fatal([&] { map->damage_terrain(6, 6, 1); });
  EXPECT_EQ(report.code, 100);
  EXPECT_EQ(report.message, "\nBLAD! Nie znaleziono w definicjach terenu Nowhere\n\n");
}

}  // namespace
