/*
 * Checks that option flags survive the trip to a text file and back. The tests work on the global
 * options object: they put its flags into a known state, save or load a file, then compare the
 * file's text or the flags. Comparing the whole flag array also catches a line that changes a flag
 * it does not name. Paths are relative, so they rely on the fixture having entered a temporary
 * directory that holds save/.
 */
#include "persistence/options_file.h"

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <string>

#include "core/exit_codes.h"
#include "core/globals.h"
#include "core/options.h"
#include "tests/persistence/persistence_fixture.h"

namespace {

using FLAGS = std::array<bool, OPTIONS::count>;

// Returns a copy, so flags changed later do not alter a result already taken.
FLAGS current_flags() {
  FLAGS flags{};
  for (int i = 0; i < OPTIONS::count; ++i) flags[i] = options.flag(i);
  return flags;
}

void set_all_flags(bool value) {
  for (int i = 0; i < OPTIONS::count; ++i) options.flag(i) = value;
}

using OptionsFileTest = PersistenceTest;

TEST_F(OptionsFileTest, TheDefaultFlagsAreWrittenAsTenExactLines) {
  EXPECT_TRUE(save_options("save/Tester.opt"));
  EXPECT_EQ(file_contents("save/Tester.opt"),
            "# OPTIONS\n"
            "\n"
            "Interface Special FX: TRUE\n"
            "Constant letters in inventory: FALSE\n"
            "Show experience needed for new level: FALSE\n"
            "Auto aim nearest enemy: FALSE\n"
            "Don't let friendly monsters to swap place with you: FALSE\n"
            "Show cursor on player: TRUE\n"
            "Always get the whole package of items: TRUE\n"
            "Auto aim if no enemy selected: TRUE\n");
  // Nothing else may be left in save/, such as a second file made while writing.
  EXPECT_EQ(save_dir_names(), std::vector<std::string>{"Tester.opt"});
}

TEST_F(OptionsFileTest, ReadingBackRestoresExactlyTheFlagsWritten) {
  const FLAGS written = {false, true, false, true, true, false, true, false};
  for (int i = 0; i < OPTIONS::count; ++i) options.flag(i) = written[i];
  save_options("default.opt");
  // Every flag is turned to the opposite of what was saved, so a load that skips even one of them
  // fails the comparison.
  for (int i = 0; i < OPTIONS::count; ++i) options.flag(i) = !written[i];
  EXPECT_TRUE(load_options("default.opt"));
  EXPECT_EQ(current_flags(), written);
}

TEST_F(OptionsFileTest, LinesSetTheFlagOfTheFirstTitleFound) {
  struct CASE {
    const char* name;
    const char* text;
    // A uniform start makes the touched flag stand out: in "no is not false" all begin false and
    // only flag 5 ends true. Where nothing should change, the start is true, so that a stray FALSE
    // would show.
    bool start;  // every flag before reading
    FLAGS expected;
  };
  constexpr bool T = true;
  constexpr bool F = false;
  const CASE cases[] = {
      {"lower-case false clears", "Show cursor on player: false\n", T, {T, T, T, T, T, F, T, T}},
      {"no is not false", "Show cursor on player: no\n", F, {F, F, F, F, F, T, F, F}},
      {"nothing after the title sets", "Show cursor on player:\n", F, {F, F, F, F, F, T, F, F}},
      {"underscores read as blanks", "Show_cursor_on_player:_FALSE\n", T, {T, T, T, T, T, F, T, T}},
      {"title anywhere in the line", "xx Auto aim nearest enemy: yes", F, {F, F, F, T, F, F, F, F}},
      {"carriage return before the line end", "Interface Special FX: FALSE\r\n", T,
       {F, T, T, T, T, T, T, T}},
      // The order of the search decides, not the place in the line: flag
      // 7's title is looked for before flag 5's, flag 0's before flag 1's.
      {"two titles: 7 before 5", "Show cursor on player: Auto aim if no enemy selected: FALSE\n",
       T, {T, T, T, T, T, T, T, F}},
      {"two titles: 0 before 1",
       "Constant letters in inventory: Interface Special FX: FALSE\n", T, {F, T, T, T, T, T, T, T}},
      {"header only", "# OPTIONS\n", T, {T, T, T, T, T, T, T, T}},
      {"no title on the line", "\nFALSE\nAuto aim: FALSE\n", T, {T, T, T, T, T, T, T, T}},
      {"later lines win", "Show cursor on player: FALSE\nShow cursor on player: TRUE\n", F,
       {F, F, F, F, F, T, F, F}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case replaces the file, so no line of the case before is read again.
    write_file("save/Tester.opt", std::string(c.text));
    set_all_flags(c.start);
    EXPECT_TRUE(load_options("save/Tester.opt"));
    EXPECT_EQ(current_flags(), c.expected);
  }
}

// A pipe would wait for a writer for ever; a directory is no file either.
// A link to a file is read.
TEST_F(OptionsFileTest, AMissingFileOrOneThatIsNoRegularFileChangesNothing) {
  ASSERT_EQ(mkfifo("save/pipe.opt", 0600), 0);
  std::filesystem::create_directory("save/dir.opt");
  for (const char* path : {"save/missing.opt", "save/pipe.opt", "save/dir.opt"}) {
    SCOPED_TRACE(path);
    set_all_flags(false);
    EXPECT_FALSE(load_options(path));
    EXPECT_EQ(current_flags(), FLAGS{});
  }
  write_file("default.opt", std::string("Show cursor on player: TRUE\n"));
  // A relative link target is resolved from the link's own directory, so from save/ it needs the
  // "../" to reach default.opt.
  std::filesystem::create_symlink("../default.opt", "save/link.opt");
  EXPECT_TRUE(load_options("save/link.opt"));
  // The last pass of the loop left this flag false, so true can only come from the linked file.
  EXPECT_TRUE(options.flag(5));
}

TEST_F(OptionsFileTest, AFileThatCannotBeCreatedFailsWithItsError) {
  // Without its parent directory the file cannot be created.
  std::filesystem::remove_all("save");
  const SAVE_FAILURE failure = expect_save_failure([] { save_options("save/Tester.opt"); });
  EXPECT_EQ(failure.message, "\nERROR: unable to create file save/Tester.opt.\n\n");
}

TEST_F(OptionsFileTest, InsideASaveTheOptionsFileGoesWithTheSet) {
  begin_save_set();
  save_options("save/Tester.opt");
  // This tests whether the file opens on the disk, not what it holds: an empty file would already
  // count as present. Until the commit there must be none.
  EXPECT_FALSE(file_contents("save/Tester.opt"));
  commit_save_set();
  EXPECT_TRUE(file_contents("save/Tester.opt"));
}

}  // namespace
