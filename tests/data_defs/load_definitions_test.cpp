// Loading every data file: the order of the readers as the console shows
// it, a missing file (or one that is no regular file) stopping everything
// after it, and start-up's failure.
#include "data_defs/load_definitions.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

#include "core/globals.h"
#include "core/keys.h"
#include "data_defs/definitions.h"
#include "hero_player/services.h"
#include "tests/support/world_fixture.h"
#include "world/level.h"

namespace {

// Writes one small set of data files into a temporary directory and runs the whole loader on it.
// definitions and level are globals that keep what a load put there until it is cleared, so the
// tests empty them before they count anything.
class LoadDefinitionsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    register_game_services();
    // The world fixture's own terrains would be found before the file's.
    definitions.clear();
  }
  void TearDown() override {
    level.entrances.clear();
    level.exits.clear();
    WorldTest::TearDown();
  }

  void write(const std::string& path, const std::string& bytes) {
    const std::filesystem::path full = enter_temp_dir() / path;
    std::filesystem::create_directories(full.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before a reader opens it.
    std::ofstream(full, std::ios::binary) << bytes;
  }

  // One small file of each kind.
  void write_every_file() {
    write("data/keyboard.def", "WAIT = \"w\"\n");
    // Later files lean on this one: JUNK gets id 1 and BEASTS id 2 in the order listed, and the
    // items and monsters below name them. The # line takes no number.
    write("data/category.lst", "# two\n\"JUNK\"\n\"BEASTS\"\n");
    write("data/ammotype.lst", "");
    write("data/items.def",
          "[SMIEC]\nNAZWA = \"Can\"\nKATEGORIA = \"JUNK\"\n[SMIEC]\nNAZWA = \"Box\"\n");
    write("data/monsters.def",
          "[ZWIERZAK]\nNAZWA = \"Rat\"\nKATEGORIA = \"BEASTS\"\nWAGA = 10\nWIELKOSC = 1\n");
    write("data/terrains.def", "[TEREN]\nNAZWA = \"Floor\"\nHIT POINTS = -1\n");
    write("data/levels.def", "[LEVEL]\nID = \"s01\"\n[END OF LEVELS]\n");
    write("data/pills.lst", "\"Red Pill\" = 4\n\"Blue Pill\" = 1\n\"Green Pill\" = 2\n");
    write("data/grenades.lst", "");
    write("data/un_gren.lst", "");
    write("data/un_pills.lst", "");
  }
};

// Categories come before the items and monsters that name them. Empty lists are accepted as 0
// types, the two un_ files print no Done line, and levels.def reports 2 because [END OF LEVELS] is
// counted as a head.
TEST_F(LoadDefinitionsTest, EveryFileIsReadInItsOrderWithItsLines) {
  write_every_file();
  testing::internal::CaptureStdout();
  EXPECT_TRUE(load_definitions(definitions));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\nReading file data/keyboard.def\n"
            "  -- Done. Keyboard mapping read.\n"
            "\nReading file data/category.lst\n"
            "  -- Done. 2 categories loaded.\n"
            "\nReading file data/ammotype.lst\n"
            "  -- Done. 0 types loaded.\n"
            "\nReading file data/items.def\n"
            "  -- Done. 2 definitions loaded.\n"
            "\nReading file data/monsters.def\n"
            "  -- Done. 1 definitions loaded.\n"
            "\nReading file data/terrains.def\n"
            "  -- Done. 1 definitions loaded.\n"
            "\nReading file data/levels.def\n"
            "  -- Done. 2 definitions loaded.\n"
            "\nReading file data/pills.lst\n"
            "  -- Done. 3 types loaded.\n"
            "\nReading file data/grenades.lst\n"
            "  -- Done. 0 types loaded.\n"
            "\nReading file data/un_gren.lst\n"
            "\nReading file data/un_pills.lst\n");
  // Each file reached its own table.
  EXPECT_EQ(key_table.key_wait, 'w');
  EXPECT_EQ(definitions.category_ids.at("BEASTS"), 2);
  EXPECT_EQ(definitions.item_definitions.size(), 2u);
  EXPECT_EQ(definitions.monster_definitions.size(), 1u);
  EXPECT_EQ(definitions.terrain_definitions.size(), 1u);
  EXPECT_EQ(level.level_records.count("s01"), 1u);
  EXPECT_EQ(definitions.pill_appearances.size(), 3u);
}

// A pipe in a file's place would stop the start for good, and a directory
// read as an empty file: only a regular file opens.
TEST_F(LoadDefinitionsTest, AMissingFileStopsTheLoadBeforeAnyLaterFile) {
  struct CASE {
    const char* missing;
    std::string console;
  };
  // Three states of the path: nothing there, a pipe, a directory. The lambdas return void, as
  // ASSERT_EQ demands, and a failed assertion leaves just the lambda, not the test.
  const std::function<void(const std::filesystem::path&)> in_place[] = {
      [](const std::filesystem::path&) {},
      [](const std::filesystem::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
      [](const std::filesystem::path& path) { std::filesystem::create_directory(path); },
  };
  // The first file and one from the middle of the order. The expected text stops at the opening
  // line of the file that cannot be opened, which shows that no later file was begun.
  const CASE cases[] = {
      {"data/keyboard.def", "\nReading file data/keyboard.def\n"},
      {"data/levels.def",
       "\nReading file data/keyboard.def\n  -- Done. Keyboard mapping read.\n"
       "\nReading file data/category.lst\n  -- Done. 2 categories loaded.\n"
       "\nReading file data/ammotype.lst\n  -- Done. 0 types loaded.\n"
       "\nReading file data/items.def\n  -- Done. 2 definitions loaded.\n"
       "\nReading file data/monsters.def\n  -- Done. 1 definitions loaded.\n"
       "\nReading file data/terrains.def\n  -- Done. 1 definitions loaded.\n"
       "\nReading file data/levels.def\n"},
  };
  for (const CASE& c : cases) {
    for (size_t kind = 0; kind < std::size(in_place); ++kind) {
      SCOPED_TRACE(std::string(c.missing) + " replaced by kind " + std::to_string(kind));
      // Empties what the previous round loaded into the globals, since for levels.def six files
      // are read before the failure.
      definitions.clear();
      level.level_records.clear();
      write_every_file();
      const std::filesystem::path path = enter_temp_dir() / c.missing;
      // The path must be free first: mkfifo fails where a file already exists.
      std::filesystem::remove(path);
      in_place[kind](path);
      testing::internal::CaptureStdout();
      const FatalReport report = expect_fatal([] { load_definitions(definitions); });
      EXPECT_EQ(testing::internal::GetCapturedStdout(), c.console);
      EXPECT_EQ(report.code, 28);
      EXPECT_EQ(report.message, std::string("\nERROR: unable to open file ") + c.missing + ".\n\n");
      EXPECT_FALSE(report.waited);
      EXPECT_EQ(report.stream, FatalStream::err);
      // Clears the pipe or directory away before the next round writes its files: opening a pipe
      // for writing would wait for a reader, and a directory cannot be opened for writing. Where
      // nothing was put, this does nothing.
      std::filesystem::remove(path);
    }
  }
}

// This report goes to the out stream with code 29, while a file that cannot be opened is reported
// on err with code 28.
TEST_F(LoadDefinitionsTest, StartUpEndsAFailedLoadOnTheConsoleWithoutAKey) {
  const FatalReport report = expect_fatal([] { fail_reading_definitions(); });
  EXPECT_EQ(report.code, 29);
  EXPECT_EQ(report.message, "\n\nERROR READING DEFINITIONS\n\n");
  EXPECT_FALSE(report.waited);
  EXPECT_EQ(report.stream, FatalStream::out);

  // A load that succeeds returns to start-up.
  write_every_file();
  testing::internal::CaptureStdout();
  // Reaching the lines after this call is part of the check, for a failed load would end the
  // program here.
  load_definitions_or_exit(definitions);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(definitions.terrain_definitions.size(), 1u);
}

}  // namespace
