/*
 * Exercises the per-player files under save/ by calling their load and save functions directly and
 * comparing raw bytes, globals and error reports. State passes through shared globals such as
 * message_buffer, unique_counter and options, so a round trip saves, changes the global, loads and
 * compares. The functions that take no name work on the files of the global player_name, "Tester"
 * unless a test changes it. Failing calls run inside expect_fatal or expect_save_failure, which
 * hand back the code and text to compare.
 */
#include "persistence/game_files.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/exit_codes.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/options.h"
#include "hero_player/hero.h"
#include "persistence/options_file.h"
#include "core/tosave.h"
#include "tests/persistence/persistence_fixture.h"
#include "world/level.h"

namespace {

class GameFilesTest : public PersistenceTest {
 protected:
  void SetUp() override {
    PersistenceTest::SetUp();
    // Indexing alone inserts an empty record for the id, which is all that level_file_path needs:
    // "s02" gives a path, while "s09", never entered here, ends with code 45.
    for (const char* id : {"s01", "s02", "s03"}) level.level_records[id];
  }
};

TEST_F(GameFilesTest, PathsAreBuiltFromThePlayerNameAndTheDefinitionsIds) {
  for (const std::string player : {"Tester", "Big Bob", ""}) {
    SCOPED_TRACE("player '" + player + "'");
    EXPECT_EQ(hero_file_path(player), "save/" + player + ".sav");
    EXPECT_EQ(options_file_path(player), "save/" + player + ".opt");
    EXPECT_EQ(message_file_path(player), "save/" + player + ".msg");
    EXPECT_EQ(unique_file_path(player), "save/" + player + ".un");
    EXPECT_EQ(level_file_path(player, "s02"), "save/" + player + ".s02");
  }
}

TEST_F(GameFilesTest, ErrorsOfTheGameFiles) {
  struct CASE {
    const char* name;
    std::function<void()> prepare;
    std::function<void()> run;
    int code;
    std::string message;
    bool waited;
  };
  // Returns a closure with its own copy of the bytes, because the write must wait until the loop
  // below has emptied save/ for that case.
  const auto file = [](const char* path, std::vector<uint8_t> bytes) {
    return [path, bytes] { write_file(path, bytes); };
  };
  const std::string truncated = "BLAD ODCZYTU: Nieoczekiwany koniec pliku\n";
  // The cut message file promises two strings and holds one, so the second read meets the end of
  // the file. The 1000-byte message has a length and no text, yet gives 222 and not 223: the
  // length is refused before any text is read. The bytes 0x88, 0x13, 0 are 5000 in little-endian
  // order without its last byte, and a short counter file reports the same error as a missing one.
  // The value -1 has all bits set, so one more would wrap an unsigned counter to zero.
  const CASE cases[] = {
      {"message file missing", [] {}, load_message_log, 83,
       "BLAD ODCZYTU: Nie udane otwarcie pliku save/Tester.msg", true},
      {"message file cut short", file("save/Tester.msg", BYTES().i32(2).str("\x0f" "a").bytes),
       load_message_log, 223, truncated, true},
      {"message of 1000 bytes", file("save/Tester.msg", BYTES().i32(1).i32(1000).bytes),
       load_message_log, 222, "BLAD ODCZYTU: rozmiar stringa >1000\n", true},
      {"unique-number file missing", [] {}, load_unique_counter, 80, "BLAD ODCZYTU UniqueNumber", true},
      {"unique-number file of 3 bytes", file("save/Tester.un", {0x88, 0x13, 0}), load_unique_counter, 80,
       "BLAD ODCZYTU UniqueNumber", true},
      {"unique number at the wrap", file("save/Tester.un", BYTES().i32(-1).bytes), load_unique_counter, 3,
       "Wow, the universe has been destroyed! Contact the author!\n\n", true},
      {"hero file missing", [] {}, [] { load_player("Tester"); }, 84,
       "BLAD ODCZYTU: Nieudane otwarcie pliku save/Tester.sav\n", true},
      {"hero file of another class", file("save/Tester.sav", BYTES().header("LEVEL", 6).bytes),
       [] { load_player("Tester"); }, 215, "BLAD ODCZYTU: Oczekiwany string BOHATER a nie LEVEL\n", true},
      {"hero file cut short in its header", file("save/Tester.sav", BYTES().str("BOHATER").bytes),
       [] { load_player("Tester"); }, 223, truncated, true},
      {"level id no definition carries", [] {}, [] { level_file_path("Tester", "s09"); }, 45,
       "BLAD: NIEZNANE ID POZIOMU: s09", false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier cases leave their files behind; without a fresh directory a "missing" case could
    // find one of them.
    std::filesystem::remove_all("save");
    std::filesystem::create_directory("save");
    c.prepare();
    const FatalReport report = expect_fatal(c.run);
    EXPECT_EQ(report.code, c.code);
    EXPECT_EQ(report.message, c.message);
    EXPECT_EQ(report.waited, c.waited);
    // The global file handle must be null again even after a load that ended in a fatal error, or
    // the next load or save would start with a stale one.
    EXPECT_EQ(save_file, nullptr);
  }
}

TEST_F(GameFilesTest, AFileThatCannotBeWrittenFailsTheSaveWithItsError) {
  struct CASE {
    void (*run)();
    int code;
    std::string message;
  };
  const CASE cases[] = {
      {save_message_log, 83, "BLAD ZAPISU: Nie udane stworzenie pliku save/Tester.msg"},
      {save_unique_counter, 81, "BLAD ZAPISU UniqueNumber"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.message);
    // The directory is not created again, so opening a file for writing inside it fails.
    std::filesystem::remove_all("save");
    const SAVE_FAILURE failure = expect_save_failure(c.run);
    EXPECT_EQ(failure.code, c.code);
    EXPECT_EQ(failure.message, c.message);
    EXPECT_EQ(save_file, nullptr);
  }
}

TEST_F(GameFilesTest, TheMessageFileIsTheCountThenTheHistoryOldestFirst) {
  save_message_log();
  EXPECT_EQ(file_bytes("save/Tester.msg"), (std::vector<uint8_t>{0, 0, 0, 0}));
  // A stale entry shows that loading replaces the history instead of adding to it, even when the
  // file's count is 0.
  message_buffer.history = {"old"};
  load_message_log();
  EXPECT_TRUE(message_buffer.history.empty());

  // The explicit length 7 keeps the leading zero byte, at which a plain literal would end. "\x04"
  // stands apart from "Bye" because B is a hex digit and would become part of the escape.
  message_buffer.history = {"\x0fGood luck Tester!", std::string("\0hidden", 7), "\x04" "Bye"};
  save_message_log();
  EXPECT_EQ(file_bytes("save/Tester.msg"), BYTES()
                                               .i32(3)
                                               .str("\x0fGood luck Tester!")
                                               .str(std::string("\0hidden", 7))
                                               .str("\x04" "Bye")
                                               .bytes);
  message_buffer.history.clear();
  load_message_log();
  // A string ends at its first zero byte: a colour-0 entry reads back empty.
  EXPECT_EQ(message_buffer.history, (std::deque<std::string>{"\x0fGood luck Tester!", "", "\x04" "Bye"}));
}

TEST_F(GameFilesTest, LoadingKeepsOnlyTheNewestThousandMessages) {
  BYTES file;
  // Five entries over the limit: m0 to m4 are dropped, which leaves m5 to m1004, exactly 1000.
  file.i32(1005);
  for (int i = 0; i < 1005; ++i) file.str(std::string("m").append(std::to_string(i)));
  write_file("save/Tester.msg", file.bytes);
  load_message_log();
  ASSERT_EQ(message_buffer.history.size(), 1000u);
  EXPECT_EQ(message_buffer.history.front(), "m5");
  EXPECT_EQ(message_buffer.history.back(), "m1004");

  // A negative count loads as no messages and still clears the thousand left from the load above.
  write_file("save/Tester.msg", BYTES().i32(-5).bytes);
  load_message_log();
  EXPECT_TRUE(message_buffer.history.empty());
}

TEST_F(GameFilesTest, TheUniqueNumberFileKeepsTheCounter) {
  unique_counter = 4242;
  save_unique_counter();
  EXPECT_EQ(file_bytes("save/Tester.un"), BYTES().i32(4242).bytes);

  write_file("save/Tester.un", BYTES().i32(5000).bytes);
  load_unique_counter();
  // Constructing a TOSAVE draws the next number, so the first object after loading 5000 gets 5001
  // and cannot share a number with one already saved.
  EXPECT_EQ(TOSAVE().UniqueNumber, 5001u);

  // Numbers up to 100 are never handed out, whatever the file says.
  write_file("save/Tester.un", BYTES().i32(50).bytes);
  load_unique_counter();
  EXPECT_EQ(unique_counter, 100u);
  EXPECT_EQ(TOSAVE().UniqueNumber, 101u);
}

TEST_F(GameFilesTest, LoadingThePlayerReadsTheHeroThenHisOptionsAndMessages) {
  auto saved = std::make_unique<BOHATER>();
  saved->bomb_range = 7;
  options.cursor_on_player = false;
  message_buffer.history = {"\x0fGood luck Tester!"};
  saved->save();
  end_save_pass();
  // Saving the hero also writes the options and messages, but not the unique-number file.
  EXPECT_EQ(save_dir_names(), (std::vector<std::string>{"Tester.msg", "Tester.opt", "Tester.sav"}));

  // Both globals now differ from what was saved, so the values expected below can come only from
  // the files.
  options.cursor_on_player = true;
  message_buffer.history.clear();
  // The test owns the loaded hero and frees him through the unique_ptr.
  std::unique_ptr<BOHATER> hero(load_player("Tester"));
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->UniqueNumber, hero_unique_number);
  EXPECT_EQ(hero->bomb_range, 7);
  EXPECT_FALSE(options.cursor_on_player);
  EXPECT_EQ(message_buffer.history, std::deque<std::string>{"\x0fGood luck Tester!"});
  EXPECT_EQ(save_file, nullptr);
}

// A damaged hero file may say that the hero's own weapon lies on the map:
// a load that stops after it frees him without counting anything off the
// map's cells, which never counted him.
TEST_F(GameFilesTest, AHeroFileStoppedHalfWayFreesWhatItReadWithoutTouchingTheMap) {
  auto saved = std::make_unique<BOHATER>();
  saved->natural_weapon.on_level = true;
  saved->natural_weapon.x = 3;
  saved->natural_weapon.y = 4;
  saved->save();
  end_save_pass();
  // The flag was needed only in the file. It is cleared so that the weapon, destroyed with this
  // hero at the end of the test, does not pass for an item lying on cell 3,4.
  saved->natural_weapon.on_level = false;
  std::vector<uint8_t> bytes = file_bytes("save/Tester.sav");
  // Only the last four bytes go, so the load gets past the weapon before it fails with 223.
  bytes.resize(bytes.size() - 4);
  write_file("save/Tester.sav", bytes);

  const FatalReport report = expect_fatal([] { load_player("Tester"); });
  EXPECT_EQ(report.code, 223);
  EXPECT_EQ(level.map.get_item_count(3, 4), 0);
}

TEST_F(GameFilesTest, APlayerWithoutANameHasFilesNamedByTheirExtensionAlone) {
  player_name.clear();
  message_buffer.history = {"hello"};
  unique_counter = 777;
  save_message_log();
  save_unique_counter();
  EXPECT_EQ(save_dir_names(), (std::vector<std::string>{".msg", ".un"}));
  message_buffer.history.clear();
  // Back to a low value, so that the 777 below must come from the file.
  unique_counter = 100;
  load_message_log();
  load_unique_counter();
  EXPECT_EQ(message_buffer.history, std::deque<std::string>{"hello"});
  EXPECT_EQ(unique_counter, 777u);
  // Message and counter files alone do not make a saved game; the .sav file decides.
  EXPECT_FALSE(save_exists(""));
  write_file("save/.sav", "x");
  EXPECT_TRUE(save_exists(""));
  EXPECT_FALSE(save_exists("Tester"));
}

TEST_F(GameFilesTest, DeletingAGameRemovesEveryFileOfThePlayerTemporariesIncluded) {
  for (const char* name : {"Tester.sav", "Tester.un", "Tester.opt", "Tester.msg", "Tester.s01", "Tester.s02",
                           "Tester.sav.new", "Tester.s01.new", "Tester.sav.commit.new", "Other.sav",
                           "Other.s01"}) {
    write_file(std::string("save/") + name, "x");
  }
  // A marker must not bring the temporaries back to life.
  write_file("save/Tester.sav.commit", "save/Tester.sav\nsave/Tester.s01\n");
  // The marker names two files whose .new copies exist, so completing that save would put them in
  // place. Deleting must take the marker, the copies and the finished files together, and leave
  // the other player's files alone.
  delete_save_files("Tester");
  EXPECT_EQ(save_dir_names(), (std::vector<std::string>{"Other.s01", "Other.sav"}));
  EXPECT_FALSE(save_exists("Tester"));
}

}  // namespace
