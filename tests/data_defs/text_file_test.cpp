/*
 * Follows a definition file from bytes to values in three stages, each with its own fixture.
 * TEXT_FILE cuts the bytes into lines and marks the end with an empty string; read_definition_file
 * numbers those lines and hands each to the head action or to the first key that matches; the
 * parsers turn such a line into a number, a flag set or a text. Input that a stage refuses ends
 * the program, and the tests compare the code, the message, the stream and whether a key was
 * waited for.
 */
#include "data_defs/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/data_defs/definition_files.h"

namespace {

// Works on TEXT_FILE alone, with no knowledge of heads or keys.
class TextFileTest : public DefinitionFilesTest {
 protected:
  // Every line the reader hands out, and the line number after the end.
  std::vector<std::string> read_all(const std::string& path, int32_t* last_number = nullptr) {
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value. After a
    // failed open the loop still ends, since read_line then returns an empty string.
    TEXT_FILE file;
    EXPECT_TRUE(file.open_for_reading(path));
    std::vector<std::string> lines;
    // An empty line in the file comes back as "\n", so the empty string can stand for the end
    // alone. If line ends were stripped, reading would stop at the first blank line.
    for (std::string line = file.read_line(); !line.empty(); line = file.read_line()) {
      lines.push_back(line);
    }
    if (last_number) *last_number = file.line_number;
    file.close_file();
    return lines;
  }
};

TEST_F(TextFileTest, LinesKeepTheirEndUnderscoresBecomeBlanksAndOnlyTheEndIsEmpty) {
  write_file("a.def", "NAZWA = \"Small_Bomb\"\r\n# c\n\nlast_line");
  int32_t number = 0;
  // The last line has no "\n" because the file ends without one; the "\r\n" of the first has
  // become a plain "\n".
  const std::vector<std::string> expected = {"NAZWA = \"Small Bomb\"\n", "# c\n", "\n", "last line"};
  EXPECT_EQ(read_all("a.def", &number), expected);
  EXPECT_EQ(number, 4);  // the end of the file does not count
}

TEST_F(TextFileTest, CarriageReturnCountsAsLineEndOnlyBeforeOne) {
  write_file("a.def", "a\rb\r\n\r\nc\r");
  // The "\r" between a and b stays, each "\r\n" becomes "\n", and the "\r" that ends the file is
  // dropped.
  const std::vector<std::string> expected = {"a\rb\n", "\n", "c"};
  EXPECT_EQ(read_all("a.def"), expected);
}

TEST_F(TextFileTest, NulByteIsAnOrdinaryCharacter) {
  // The length 6 is needed, since a string built from the bare literal would stop at its first
  // zero byte. The six bytes are two lines, "\0ab\n" and "\0\n"; the "x" line after them shows
  // that a line starting with a zero byte is not taken for the end.
  write_file("a.def", std::string("\0ab\n\0\n", 6) + "x\n");
  const std::vector<std::string> expected = {std::string("\0ab\n", 4), std::string("\0\n", 2), "x\n"};
  EXPECT_EQ(read_all("a.def"), expected);
}

TEST_F(TextFileTest, LongLinesComeBackInPiecesThatEachCountAsALine) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<size_t> sizes;
  };
  // A piece holds at most 4999 characters, its line end included. 6000 letters and "\n" are 6001 =
  // 4999 + 1002. With 4998 letters, "\r\n" shrinks to one character and just fits; with 4999 there
  // is no room left, and the "\n" comes back alone as a piece of size 1.
  const std::vector<Case> cases = {
      {"6000 characters", std::string(6000, 'x') + "\n", {4999, 1002}},
      {"line end just fits", std::string(4998, 'x') + "\r\n", {4999}},
      {"line end in the next piece", std::string(4999, 'x') + "\r\n", {4999, 1}},
      {"10000 characters, no line end", std::string(10000, 'x'), {4999, 4999, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_file("long.def", c.bytes);
    int32_t number = 0;
    const std::vector<std::string> lines = read_all("long.def", &number);
    std::vector<size_t> sizes;
    for (const std::string& line : lines) sizes.push_back(line.size());
    EXPECT_EQ(sizes, c.sizes);
    // Pieces are counted, not lines of the file, so after an overlong line the numbers in error
    // messages run ahead of those an editor shows.
    EXPECT_EQ(number, static_cast<int32_t>(c.sizes.size()));
  }
}

TEST_F(TextFileTest, WrittenLinesReadBackAndWritingTruncates) {
  enter_temp_dir();
  TEXT_FILE out;
  ASSERT_TRUE(out.open_for_writing("x.opt"));
  out.write_line("# OPTIONS");
  out.write_line("first");
  out.close_file();
  // The same object is opened again after closing, and the two lines written before must be gone.
  ASSERT_TRUE(out.open_for_writing("x.opt"));
  out.write_line("only_line");
  out.close_file();
  // write_line adds the line end itself. The underscore does not survive the round trip, because
  // reading makes it a blank.
  const std::vector<std::string> expected = {"only line\n"};
  EXPECT_EQ(read_all("x.opt"), expected);

  // A failed open still keeps the name, and reading from it looks like an empty file.
  TEXT_FILE missing;
  EXPECT_FALSE(missing.open_for_reading("no/such/file"));
  EXPECT_EQ(missing.file_name, "no/such/file");
  EXPECT_EQ(missing.read_line(), "");
}

// ---------------------------------------------------------------------------
// The shared loop of the definition files

class DefinitionLoopTest : public DefinitionFilesTest {
 protected:
  // One call of an action: which action it was and the line it was given. The defaulted comparison
  // lets a test check the whole sequence, order included, at once.
  struct Seen {
    std::string what;
    int32_t number;
    std::string raw;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;

  // Runs the loop with actions that only note their calls in seen, and returns the loop's result,
  // the number of heads it met.
  int32_t run(const std::string& path) {
    auto record = [this](std::string what) {
      // The label is captured by value, as the action is called long after record has returned.
      return [this, what](const DEFINITION_LINE& line) { seen.push_back({what, line.number, line.raw}); };
    };
    // Order matters: "HIT POINTS =" is also part of "MAX HIT POINTS =", so with the shorter key
    // first, lines meant for the longer one would go to "hp".
    const DEFINITION_KEYS keys = {{"MAX HIT POINTS =", record("max")}, {"HIT POINTS =", record("hp")}};
    return read_definition_file(path, record("head"), keys);
  }
};

TEST_F(DefinitionLoopTest, CommentsOnlyInColumnOneHeadsFirstAndTheFirstKeyInTestOrderWins) {
  write_file("data/t.def",
             "# HIT POINTS = 1\n"
             " # HIT POINTS = 2\n"
             "\n"
             "[any head]\n"
             "hit points = 3 MAX HIT POINTS = 9\n"
             "plain words are ignored\n"
             "OPIS = \"a [ in a value\"\n"
             "HIT POINTS = 4");
  EXPECT_EQ(run("data/t.def"), 2);
  const std::vector<Seen> expected = {
      {"hp", 2, " # HIT POINTS = 2\n"},
      {"head", 4, "[any head]\n"},
      {"max", 5, "hit points = 3 MAX HIT POINTS = 9\n"},
      {"head", 7, "OPIS = \"a [ in a value\"\n"},
      {"hp", 8, "HIT POINTS = 4"},
  };
  EXPECT_EQ(seen, expected);
}

TEST_F(DefinitionLoopTest, AnAssignmentNoKeyTakesEndsTheProgram) {
  // The blank line does no harm but is counted, which makes the bad line number 3.
  write_file("data/t.def", "HIT POINTS = 1\n\nfoo = 1\n");
  const FatalReport report = expect_fatal([&] { run("data/t.def"); });
  EXPECT_EQ(report.code, 27);
  EXPECT_EQ(report.message, "Nieznane przypisanie FOO = 1\n w linii #3");
  EXPECT_TRUE(report.waited);
  EXPECT_EQ(report.stream, FatalStream::err);
}

TEST_F(DefinitionLoopTest, AMissingFileEndsWithItsCodeAndNoKeyWait) {
  enter_temp_dir();
  const FatalReport report = expect_fatal([&] { run("data/none.def"); });
  EXPECT_EQ(report.code, 28);
  EXPECT_EQ(report.message, "\nERROR: unable to open file data/none.def.\n\n");
  EXPECT_FALSE(report.waited);
  EXPECT_EQ(report.stream, FatalStream::err);
}

// ---------------------------------------------------------------------------
// Value parsers

class ValueParserTest : public DefinitionFilesTest {};

TEST_F(ValueParserTest, ParseInt) {
  struct Case {
    const char* line;
    int32_t expected;
  };
  // Past the '=', parsing starts at the first digit or minus sign: "x-2" gives -2, and the 9 of
  // "9mm" counts. A minus with no digit right after it gives 0, so "--5" is 0 and not -5. With no
  // '=' or nothing to start from the result is -1, which a caller cannot tell from a written -1.
  // Numbers too large for 32 bits stop at the limit.
  const Case cases[] = {
      {"DMG = 5 7\n", 5},
      {"DMG =\n", -1},
      {"DMG = -3\n", -3},
      {"DMG = x-2\n", -2},
      {"DMG = -\n", 0},
      {"DMG = --5\n", 0},
      {"DMG = WORD\n", -1},
      {"FOV 15\n", -1},
      {"KOLOR = 14 (bright yellow)\n", 14},
      {"INWENTARZ = \"9mm Pistol\"\n", 9},
      {"A = B = 3\n", 3},
      {"X = 2147483647\n", 2147483647},
      {"X = -2147483648\n", INT32_MIN},
      {"X = 99999999999999999999\n", INT32_MAX},
      {"X = -99999999999999999999\n", INT32_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(parse_int(c.line), c.expected);
  }
}

TEST_F(ValueParserTest, ParseBoolIsFalseOnlyForTheWordFalse) {
  EXPECT_FALSE(parse_bool("OPENED = FALSE\n"));
  EXPECT_FALSE(parse_bool("opened = false\n"));
  // to_key_line puts the line in capitals first, and that is what makes mixed case work: the same
  // text passed directly, as in the next check, reads as true.
  EXPECT_FALSE(parse_bool(to_key_line("OPENED = False\n")));
  EXPECT_TRUE(parse_bool("OPENED = False\n"));  // the readers pass the key line
  EXPECT_TRUE(parse_bool("OPENED = 0\n"));
  EXPECT_TRUE(parse_bool("OPENED = NO\n"));
  EXPECT_TRUE(parse_bool("OPENED =\n"));
}

TEST_F(ValueParserTest, ParseQuoted) {
  // The text runs from the first quote to the last, so quotes inside it are kept.
  EXPECT_EQ(parse_quoted("OPIS = \"A \"big\" one\"\n", 1), "A \"big\" one");
  // Without any quote the whole line comes back, key and line end included; with a single quote,
  // everything after it, again with the line end.
  EXPECT_EQ(parse_quoted("NAZWA = Small Bomb\n", 1), "NAZWA = Small Bomb\n");
  EXPECT_EQ(parse_quoted("ZNACZEK = \"x\n", 1), "x\n");
  EXPECT_EQ(parse_quoted("ZNACZEK = \" \"\n", 1), " ");

  // In both lines nothing is left after the opening quote. The message repeats the line as given,
  // so only the first adds a line end of its own before the two fixed ones.
  for (const std::string line : {"OPIS = \"\"\n", "OPIS = \""}) {
    SCOPED_TRACE(line);
    const FatalReport report = expect_fatal([&] { parse_quoted(line, 7); });
    EXPECT_EQ(report.code, 30);
    EXPECT_EQ(report.message, "\nBLAD w wycinaniu z cudzyslowiow w linii #: 7 " + line + "\n\n");
    EXPECT_TRUE(report.waited);
    EXPECT_EQ(report.stream, FatalStream::err);
  }
}

TEST_F(ValueParserTest, FirstMatchParsersTakeTheFirstWordOfTheirTable) {
  // The parsers tested here share one signature, so a plain function pointer lets a single table
  // drive them all.
  struct Case {
    int32_t (*parse)(const std::string&, int32_t);
    const char* line;
    int32_t expected;
  };
  // The order of the parser's table decides, not the order in the line: "STUN POISON" gives 1
  // although STUN alone gives 2, and "EXPLODE SPLITTER" gives 1, the value of SPLITTER. Different
  // words may also share a value, as PARALYZE and SLOW do with 3.
  const Case cases[] = {
      {parse_skill, "SKILL TO USE = MELEE WEAPONS", 4},
      {parse_skill, "SKILL TO USE = BIG SMALL", 0},
      {parse_skill, "SKILL TO USE = ENERGY", 2},
      {parse_skill, "SKILL TO USE = UNARMED", 3},
      {parse_skill, "SKILL TO USE = THROWING", 5},
      {parse_skill, "SKILL = MEDICINE 3", 6},
      {parse_skill, "SKILL = DODGING 3", 9},
      {parse_skill, "SKILL = WEAPON KNOWLEDGE 3", 7},
      {parse_skill, "SKILL = ALIEN SCIENCE 3", 8},
      {parse_skill, "SKILL = MECHANIC 3", 10},
      {parse_skill, "SKILL = PROGRAMMING 3", 11},
      {parse_resist, "RESIST = RADIOACTIVE 20", 0},
      {parse_resist, "RESIST = STUN POISON", 1},
      {parse_resist, "RESIST = STUN", 2},
      {parse_resist, "RESIST = PARALYZE", 3},
      {parse_resist, "RESIST = SLOW", 3},
      {parse_resist, "RESIST = FIRE", 4},
      {parse_resist, "RESIST = ELECTRIC", 5},
      {parse_resist, "RESIST = BLIND", 6},
      {parse_feature, "FEATURE = SPLITTER", 1},
      {parse_feature, "FEATURE = EXPLODE", 2},
      {parse_feature, "FEATURE = EXPLODE SPLITTER", 1},
      {parse_group, "GRUPA = BOHATER", 0},
      {parse_group, "GRUPA = WROG", 1},
      {parse_group, "GRUPA = NEUTRAL", 2},
      {parse_group, "GRUPA = NIENAWIDZ", 3},
      {parse_purpose, "PRZEZNACZENIE = AUTO DOOR OPEN", 10},
      {parse_purpose, "PRZEZNACZENIE = WEAK CORRIDOR IN MINES", 11},
      {parse_purpose, "PRZEZNACZENIE = SMOKE GENERATOR", 12},
      {parse_purpose, "PRZEZNACZENIE = INCRASE HP", 100},
      {parse_purpose, "PRZEZNACZENIE = DECRASE HP", 101},
      {parse_purpose, "PRZEZNACZENIE = DECRASE METABOLISM", 111},
      {parse_purpose, "PRZEZNACZENIE = INCRASE FOV", 112},
      {parse_purpose, "PRZEZNACZENIE = DECRASE CHEM POISON", 153},
      {parse_purpose, "PRZEZNACZENIE = REPAIR HP", 1000},
      {parse_purpose, "PRZEZNACZENIE = REPAIR FIX ARMOR", 1001},
      {parse_purpose, "PRZEZNACZENIE = MACHINE CARD", 2000},
      {parse_purpose, "PRZEZNACZENIE = TEMP MISSILE", 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(c.parse(c.line, 1), c.expected);
  }
}

TEST_F(ValueParserTest, BitSetParsersAddEveryWordFound) {
  // Each word adds its bit: two words, 0x10 + 0x80 = 0x90.
  EXPECT_EQ(parse_effect_flags("WLASCIWOSCI = RADIOACTIVE STUN\n"), 0x90);
  // No known word simply means no flags here, whereas parse_ai_restriction and parse_fire_mode end
  // the program in that case.
  EXPECT_EQ(parse_effect_flags("WLASCIWOSCI = NOTHING KNOWN\n"), 0);
  // 0x6 lies within the fourteen bits that the fourteen words below fill, so these words share
  // their bits with others. A flag value can't be turned back into words without knowing what it
  // belongs to.
  EXPECT_EQ(parse_effect_flags("CONVERT CPU WRITE PROGRAM"), 0x6);
  EXPECT_EQ(parse_effect_flags("NORMAL ARMOR PERCING EXPLOSIVE SMOKE RADIOACTIVE CHEM POISON PARALYZE "
                               "STUN POWER SHIELD INCENDIARY SENSOR INVISIBLE VAMPIRIC ELECTRIC"),
            0x3FFF);
  EXPECT_EQ(parse_ai_restriction("OGRANICZENIA AI = NIE UCIEKAJ, NIE PORUSZAJ SIE\n"), 0x50);
  // Ten phrases fill ten bits, 0x3FF: each has a bit of its own, and none hides another although
  // many begin alike.
  EXPECT_EQ(parse_ai_restriction("NIE UZYWAJ GRANATOW NIE UZYWAJ LECZACYCH NIE UZYWAJ BOOSTEROW "
                                 "NIE UZYWAJ BRONI STRZELAJACYCH NIE PORUSZAJ SIE "
                                 "NIE WSPOLPRACUJ Z PRZYJACIOLMI NIE UCIEKAJ "
                                 "NIE PODNOS ZADNYCH PRZEDMIOTOW NIE UZYWAJ INNYCH BRONI "
                                 "NIE UZYWAJ INNYCH PANCERZY"),
            0x3FF);
  // 0x9 is 1 + 8 and 0x6 is 2 + 4, so the four modes take four separate bits.
  EXPECT_EQ(parse_fire_mode("TRYBY = FIRE SINGLE FIRE BURST\n", 1), 0x9);
  EXPECT_EQ(parse_fire_mode("TRYB = FIRE DOUBLE FIRE TRIPLE\n", 1), 0x6);
}

TEST_F(ValueParserTest, UnknownWordsEndTheProgramWithTheirOwnMessageAndCode) {
  // parse_category searches this global table, which a loaded file would fill, so the test sets it
  // by hand.
  definitions.category_ids = {{"JUNK", 1}, {"MAZE MONSTERS", 2}};
  EXPECT_EQ(parse_category("KATEGORIA = \"MAZE MONSTERS\"\n", 3), 2);

  struct Case {
    const char* name;
    // The parsers differ in their parameters, and most of these lambdas capture the line, so a
    // function pointer would not do here.
    std::function<void()> parse;
    int code;
    std::string message;
  };
  const std::string line = "X = NOTHING\n";
  // The codes do not identify the parser: 45 serves four of them and 35 two, so the message has to
  // be compared as well. parse_ai_restriction is given no line number and can only quote the line;
  // the fire mode and purpose messages do the reverse.
  const std::vector<Case> cases = {
      {"category, letter case counts", [] { parse_category("KATEGORIA = \"junk\"\n", 4); }, 45,
       "\nNieznana kategoria w linii #4:\nKATEGORIA = \"junk\"\n\n"},
      {"skill", [&] { parse_skill(line, 5); }, 45, "\nNieznany skill w linii #5:\nX = NOTHING\n\n"},
      {"resist", [&] { parse_resist(line, 6); }, 45, "\nNieznany resist w linii #6:\nX = NOTHING\n\n"},
      {"feature", [&] { parse_feature(line, 7); }, 45,
       "\nNieznana specjalna wlasciwosc w linii #7:\nX = NOTHING\n\n"},
      {"group", [&] { parse_group(line, 8); }, 46, "\nNieznana grupa w linii #8:\nX = NOTHING\n\n"},
      {"fire mode", [&] { parse_fire_mode(line, 9); }, 35, "\nBLAD trybach strzelania w linii #9\n\n"},
      {"purpose", [&] { parse_purpose(line, 10); }, 35, "\nBLAD Nieznane przeznaczenie w linii #10\n\n"},
      {"AI restriction", [&] { parse_ai_restriction(line); }, 245,
       "BLAD: Nie znane ograniczenie AI w X = NOTHING\n.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FatalReport report = expect_fatal(c.parse);
    EXPECT_EQ(report.code, c.code);
    EXPECT_EQ(report.message, c.message);
    EXPECT_TRUE(report.waited);
    EXPECT_EQ(report.stream, FatalStream::err);
  }
}

}  // namespace
