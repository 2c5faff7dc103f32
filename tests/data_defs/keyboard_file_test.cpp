/*
 * Feeds small texts to load_keyboard as data/keyboard.def and compares the global key_table, the
 * console lines and the fatal reports with fixed expectations. The fixture's load returns what a
 * finished read printed, while load_fails returns the report of a read that ended the program and
 * leaves the capture of stdout to its caller. key_table outlives a single read, and a read leaves
 * alone the keys its text does not name. The loops that check fields therefore assign a fresh
 * KEY_TABLE before they load.
 */
#include "data_defs/keyboard_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals.h"
#include "core/keys.h"
#include "tests/data_defs/definition_files.h"

namespace {

class KeyboardFileTest : public DefinitionFilesTest {
 protected:
  std::string load(const std::string& text) {
    return read_file("data/keyboard.def", text, [] { load_keyboard(definitions); });
  }
  FatalReport load_fails(const std::string& text) {
    return read_file_fails("data/keyboard.def", text, [] { load_keyboard(definitions); });
  }
};

// The result is a signed number: text that is neither quoted nor numeric gives -1, and the byte
// 0xE9 is 233, which as a signed 8-bit value is 233 - 256 = -23. A quoted underscore gives a
// blank, 32.
TEST_F(KeyboardFileTest, ValuesAreAQuotedCharacterOrANumber) {
  struct Case {
    std::string line;
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {"SAVE = \"S\"\n", 'S'},
      {"save = \"s\"\n", 's'},  // the quoted text keeps its case
      {"SAVE = 83\n", 83},
      {"SAVE = ABC\n", -1},
      {"SAVE = \"_\"\n", ' '},
      {"SAVE = \"\xE9\"\n", -23},  // a signed 8-bit character
      {"SAVE = 7 \"x\"\n", 'x'},   // a quote decides over the number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    key_table = KEY_TABLE();
    load(c.line);
    EXPECT_EQ(key_table.key_save, c.expected);
  }
}

// Some key names contain others: INC FIRE contains FIRE, READMORE2 contains READMORE and " NW"
// contains " N". The longer name has to be tried first, or INC FIRE = "+" would land in key_fire.
// A key is also found in the middle of a line, as the closing remark about WAIT shows.
TEST_F(KeyboardFileTest, KeysAreTestedInOrderAndTheLastBindingWins) {
  const std::string console = load(
      "Any words without an equals sign are ignored\n"
      " NW = \"y\"\n"
      " NE = \"u\"\n"
      " N = \"k\"\n"
      "INC FIRE = \"+\"\n"
      "DEC FIRE = \"-\"\n"
      "FIRE = \"F\"\n"
      "READMORE2 = 13\n"
      "READMORE = 9\n"
      "SAVE = \"a\"\n"
      "SAVE = \"b\"\n"
      "a remark that names WAIT = 0 rebinds it\n");
  EXPECT_EQ(console, "\nReading file data/keyboard.def\n  -- Done. Keyboard mapping read.\n");
  const KEY_TABLE defaults;
  EXPECT_EQ(key_table.key_nw, 'y');
  EXPECT_EQ(key_table.key_ne, 'u');
  EXPECT_EQ(key_table.key_n, 'k');
  EXPECT_EQ(key_table.key_w, defaults.key_w);
  EXPECT_EQ(key_table.key_e, defaults.key_e);
  EXPECT_EQ(key_table.key_inc_fire, '+');
  EXPECT_EQ(key_table.key_dec_fire, '-');
  EXPECT_EQ(key_table.key_fire, 'F');
  EXPECT_EQ(key_table.key_readmore2, 13);
  EXPECT_EQ(key_table.key_readmore, 9);
  EXPECT_EQ(key_table.key_save, 'b');
  // The remark also has a blank before the n of names and before WAIT, yet key_n stays 'k' and
  // key_w keeps its default.
  EXPECT_EQ(key_table.key_wait, 0);
  EXPECT_EQ(key_table.key_quit, defaults.key_quit);
}

TEST_F(KeyboardFileTest, EveryFieldHasItsKey) {
  struct Case {
    const char* key;
    int32_t KEY_TABLE::*field;
  };
  const Case cases[] = {
      {" SW", &KEY_TABLE::key_sw},
      {" S", &KEY_TABLE::key_s},
      {" SE", &KEY_TABLE::key_se},
      {" W", &KEY_TABLE::key_w},
      {" E", &KEY_TABLE::key_e},
      {" NW", &KEY_TABLE::key_nw},
      {" N", &KEY_TABLE::key_n},
      {" NE", &KEY_TABLE::key_ne},
      {"QUIT", &KEY_TABLE::key_quit},
      {"WAIT", &KEY_TABLE::key_wait},
      {"GET", &KEY_TABLE::key_get},
      {"ESCAPE", &KEY_TABLE::key_escape},
      {"BACKSPACE", &KEY_TABLE::key_backspace},
      {"READMORE", &KEY_TABLE::key_readmore},
      {"READMORE2", &KEY_TABLE::key_readmore2},
      {"INVENTORY", &KEY_TABLE::key_inventory},
      {"FIRE", &KEY_TABLE::key_fire},
      {"HELP", &KEY_TABLE::key_help},
      {"MESSAGEBUFFER", &KEY_TABLE::key_messagebuffer},
      {"INC FIRE", &KEY_TABLE::key_inc_fire},
      {"DEC FIRE", &KEY_TABLE::key_dec_fire},
      {"OPTIONS", &KEY_TABLE::key_options},
      {"RELOAD", &KEY_TABLE::key_reload},
      {"AIMNEAR", &KEY_TABLE::key_aimnear},
      {"CHAR INFO", &KEY_TABLE::key_char_info},
      {"LOOK", &KEY_TABLE::key_look},
      {"OPEN", &KEY_TABLE::key_open},
      {"CLOSE", &KEY_TABLE::key_close},
      {"THROW", &KEY_TABLE::key_throw},
      {"SAVE", &KEY_TABLE::key_save},
      {"DOWN", &KEY_TABLE::key_down},
      {"UP", &KEY_TABLE::key_up},
      {"REST", &KEY_TABLE::key_rest},
      {"ATTACK", &KEY_TABLE::key_attack},
      {"EXCHANGE", &KEY_TABLE::key_exchange},
      {"ACTIVATE ARMOR", &KEY_TABLE::key_activate_armor},
      {"ACTIVATE WEAPON", &KEY_TABLE::key_activate_weapon},
  };
  // If key_table_size grows without a new row in the table above, the build stops here.
  static_assert(std::size(cases) == key_table_size);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    key_table = KEY_TABLE();
    // 200 lies beyond a signed 8-bit character, so this also shows that a bare number is stored
    // whole; narrowed, it would read 200 - 256 = -56.
    load(std::string(c.key) + " = 200\n");
    EXPECT_EQ(key_table.*c.field, 200);
    // Nothing else moved.
    int32_t changed = 0;
    const KEY_TABLE defaults;
    // Counts the fields that differ from their defaults. The sum is 1 when the loaded key moved
    // its own field alone; a second row naming the same field would make it 2.
    for (const Case& other : cases) changed += key_table.*other.field != defaults.*other.field;
    EXPECT_EQ(changed, 1);
  }
}

// The line of the third case has no equals sign and would otherwise be ignored, but quotes are cut
// out before that is decided, so empty ones still end the read with code 30.
TEST_F(KeyboardFileTest, BadLinesEndTheProgramWithTheirMessageAndCode) {
  struct Case {
    const char* name;
    std::string text;
    int code;
    std::string message;
    bool waited;
  };
  const std::vector<Case> cases = {
      {"direction without a blank in front", "NW = \"7\"\n", 37,
       "\nNieznany klawisz w linii #: 1 NW = \"7\"\n\n\n", true},
      {"no comments in this file", "SAVE = \"S\"\n# SPEED = 3\n", 37,
       "\nNieznany klawisz w linii #: 2 # SPEED = 3\n\n\n", true},
      {"empty quotes, even without a key", "just \"\" here\n", 30,
       "\nBLAD w wycinaniu z cudzyslowiow w linii #: 1 just \"\" here\n\n\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::internal::CaptureStdout();
    const FatalReport report = load_fails(c.text);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nReading file data/keyboard.def\n");
    EXPECT_EQ(report.code, c.code);
    EXPECT_EQ(report.message, c.message);
    EXPECT_EQ(report.waited, c.waited);
    EXPECT_EQ(report.stream, FatalStream::err);
  }
}

TEST_F(KeyboardFileTest, AnEmptyFileKeepsTheDefaultsAndAMissingOneEndsTheProgram) {
  load("");
  const KEY_TABLE defaults;
  EXPECT_EQ(key_table.key_save, defaults.key_save);

  std::filesystem::remove("data/keyboard.def");
  testing::internal::CaptureStdout();
  const FatalReport report = expect_fatal([] { load_keyboard(definitions); });
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nReading file data/keyboard.def\n");
  EXPECT_EQ(report.code, 28);
  EXPECT_EQ(report.message, "\nERROR: unable to open file data/keyboard.def.\n\n");
  // A bad line waits for a key before the end; a file that cannot be opened does not.
  EXPECT_FALSE(report.waited);
}

}  // namespace
