/*
 * Drives the fatal-error exit and the reading of the player's name from the command line. Most
 * exit tests go through expect_fatal, which hands back the report inside the test process. Tests
 * that need a real exit status and real stderr output remove the interceptor within EXPECT_EXIT,
 * so that the process which ends is a child.
 */
#include <gtest/gtest.h>

#include "core/fatal.h"
#include "core/screen.h"
#include "core/startup.h"
#include "tests/support/test_world.h"

namespace {

class FatalTest : public EngineTest {};

TEST_F(FatalTest, InterceptedReportCarriesEverything) {
  const FatalReport report = expect_fatal([] { fatal_error(100, "\nBLAD! x\n\n", true); });
  EXPECT_EQ(report.code, 100);
  EXPECT_EQ(report.message, "\nBLAD! x\n\n");
  EXPECT_TRUE(report.waited);
  EXPECT_EQ(report.stream, FatalStream::err);

  const FatalReport quiet = expect_fatal([] { fatal_error(29, "\n\nERROR READING DEFINITIONS\n", false, FatalStream::out); });
  EXPECT_FALSE(quiet.waited);
  EXPECT_EQ(quiet.stream, FatalStream::out);
}

TEST_F(FatalTest, RealExitRestoresTheTerminalWritesAndWaits) {
  EXPECT_EXIT(
      {
        set_fatal_interceptor(nullptr);
        set_pre_screen_key_reader([] {
          std::fputs("[key read]", stderr);
          return int{'\n'};
        });
        fatal_error(123, "BLAD: Proba stworzenia nieistniejacego przedmiotu Rock.\n", true);
      },
      testing::ExitedWithCode(123), "BLAD: Proba stworzenia nieistniejacego przedmiotu Rock.\n\\[key read\\]");
}

TEST_F(FatalTest, ExitWithoutWaitReadsNoKey) {
  EXPECT_EXIT(
      {
        set_fatal_interceptor(nullptr);
        set_pre_screen_key_reader([]() -> int { std::abort(); });
        fatal_error(45, "BLAD: x\n", false);
      },
      testing::ExitedWithCode(45), "BLAD: x");
}

TEST_F(FatalTest, CloseAndExitGivesTheTerminalBack) {
  HeadlessBackend* terminal = backend;
  const FatalReport report = expect_fatal([] { close_and_exit(); });
  EXPECT_EQ(report.code, 0);
  EXPECT_TRUE(terminal->stopped);
  EXPECT_TRUE(terminal->cursor_visible);
  EXPECT_FALSE(screen_is_open());
}

TEST(StartUp, PlayerNameFromTheCommandLine) {
  struct Case {
    std::vector<const char*> args;
    std::string expected;
  };
  const std::string long_name(1200, 'a');
  // A long name is cut, 1200 letters to 200, but a forbidden character rejects the whole name:
  // "Ann-Lee" gives an empty string, not "AnnLee".
  const Case cases[] = {
      {{"blastdelve"}, ""},
      {{"blastdelve", long_name.c_str()}, std::string(200, 'a')},
      {{"blastdelve", "Ann"}, "Ann"},
      {{"blastdelve", "Ann Lee 2"}, "Ann Lee 2"},
      {{"blastdelve", "Ann-Lee"}, ""},
      {{"blastdelve", "../x"}, ""},
      {{"blastdelve", "Twelveletter", "ignored"}, "Twelveletter"},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv;
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    EXPECT_EQ(accepted_player_name(static_cast<int>(argv.size()), argv.data()), c.expected);
  }
}

}  // namespace
