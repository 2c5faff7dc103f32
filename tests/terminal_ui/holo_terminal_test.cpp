// The terminal's panel, its main menu and the keys it answers, the
// configuration error and the pages of the personal log.
#include <gtest/gtest.h>

#include <string>

#include "core/random.h"
#include "core/screen.h"
#include "terminal_ui/holo_terminal.h"
#include "terminal_ui/personal_log.h"
#include "tests/support/seeded_draws.h"
#include "tests/terminal_ui/terminal_fixture.h"

namespace {

using HoloTerminalTest = TerminalTest;

// Checks the whole 80 x 25 screen cell by cell. Terminal column 1, row 0 must land at screen (5,
// 4), so the terminal's text starts at (4, 4). The blank in "A b" must leave the field's dot at x
// = 6 in the field's colour, which is why only x = 5 and x = 7 count as text.
TEST_F(HoloTerminalTest, ThePanelIsAGreenFieldWithAGreyShadowAndBrightText) {
  draw_terminal_panel();
  print_terminal_line(1, 0, "A b");
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 80; ++x) {
      const bool field = x >= 2 && x <= 57 && y >= 2 && y <= 21;
      // The shadow is the field moved one cell right and down, seen where the field does not cover
      // it. The corners (58, 2) and (2, 22) therefore stay blank.
      const bool shade = (y == 22 && x >= 3 && x <= 58) || (x == 58 && y >= 3 && y <= 22);
      const bool text = y == 4 && (x == 5 || x == 7);
      SCOPED_TRACE(testing::Message() << "at " << x << "," << y);
      if (text) {
        EXPECT_EQ(shadow_color_at(x, y), 10);
      } else if (field || shade) {
        EXPECT_EQ(shadow_char_at(x, y), '.');
        EXPECT_EQ(shadow_color_at(x, y), field ? 2 : 8);
      } else {
        EXPECT_EQ(shadow_char_at(x, y), ' ');
      }
    }
  }
  EXPECT_EQ(shadow_row(4).substr(5, 3), "A.b");
}

TEST_F(HoloTerminalTest, TheMenuGreetsWithTheDrawnGreetingAndPrompt) {
  const char* greetings[] = {"Good day, Professor.", "Welcome back, Professor.",
                             "I haven't seen you for a long time, Professor.", "Hello again, Professor.",
                             "I'm always ready for your command, Professor."};
  const char* prompts[] = {"What is your command?", "Which program should I run?", "Available projects:",
                           "Please, select one:", "What do you want me to open?"};
  for (int drawn = 0; drawn < 5; ++drawn) {
    SCOPED_TRACE(drawn);
    // Running the prompts backwards pairs 0 with 4, 1 with 3 and so on. Five passes reach every
    // greeting and prompt, and the unequal pairs would show the two draws being swapped.
    const int prompt = 4 - drawn;
    // The order matters: the menu has to draw the greeting first and the prompt second. seed_where
    // seeds again after a match, so the menu repeats the draws tested here.
    seed_where([&] { return random_below(5) == drawn && random_below(5) == prompt; });
    draw_terminal_menu();
    EXPECT_TRUE(shows(0, 0, "Simple Holo Terminal ver.0.7a"));
    EXPECT_TRUE(shows(0, 2, greetings[drawn]));
    EXPECT_TRUE(shows(0, 3, prompts[prompt]));
    EXPECT_TRUE(shows(0, 5, ">1.Bio Rebuilding 7"));
    EXPECT_TRUE(shows(0, 6, ">2.DNA Inst Modification"));
    EXPECT_TRUE(shows(0, 7, ">3.DI 227BS - DNA Integration"));
    EXPECT_TRUE(shows(0, 8, ">4.Personal log"));
    EXPECT_EQ(backend->row_text(4).substr(4, 6), "Simple");  // shown, not only drawn
  }
}

TEST_F(HoloTerminalTest, EachLeavingKeyLeavesAndForgetsTheSample) {
  for (const int key : {key_table.key_escape, key_table.key_readmore, key_table.key_readmore2}) {
    SCOPED_TRACE(key);
    // Set again for each key, so the empty name below must come from this run and not from the one
    // before.
    holo_terminal.dna_source = "Rat";
    type({key});
    EXPECT_FALSE(run_holo_terminal());
    EXPECT_EQ(holo_terminal.dna_source, "");
    expect_all_keys_read();
  }
}

TEST_F(HoloTerminalTest, AKeyThatIsNoProgramIsIgnoredWithoutARedraw) {
  // The first run measures how many presents opening and leaving cost by themselves. The second
  // adds three keys that should do nothing, so one extra redraw would make the counts differ. '5'
  // and '0' lie just outside the programs '1' to '4'.
  backend->presents = 0;
  type({escape()});
  run_holo_terminal();
  const int presents_to_leave = backend->presents;

  backend->presents = 0;
  type({'x', '5', '0', escape()});
  EXPECT_FALSE(run_holo_terminal());
  EXPECT_EQ(backend->presents, presents_to_leave);
  expect_all_keys_read();
}

TEST_F(HoloTerminalTest, EveryProgramGoesBackToTheMenuWhenLeft) {
  struct Case {
    int key;
    const char* first_line;  // of the program's screen, terminal row 0
  };
  for (const Case c : {Case{'1', "-= Bio Rebuilding Program =- ver. 7.12.24"}, Case{'2', "Error: No configuration files."},
                       Case{'3', "Experiment DI 227BS"}, Case{'4', "[ED 06-12-2189]"}}) {
    SCOPED_TRACE(c.key);
    // With no key after the program's own, the run stops while the program waits, leaving its
    // first screen to be checked. The second run adds an escape and must stop at the menu instead,
    // with the hero still on the level.
    type({c.key});
    run_until_waiting([] { run_holo_terminal(); });
    EXPECT_TRUE(shows(0, 0, c.first_line));

    type({c.key, escape()});
    run_until_waiting([] { run_holo_terminal(); });
    EXPECT_TRUE(shows(0, 0, "Simple Holo Terminal ver.0.7a"));
    EXPECT_TRUE(level.hero_present);
  }
}

TEST_F(HoloTerminalTest, TheConfigurationErrorWaitsForALeavingKey) {
  // '1' and '3' start programs in the menu but must do nothing here. The text is checked after the
  // return, so leaving must not wipe the error from the screen.
  type({'1', 'x', '3', key_table.key_readmore});
  EXPECT_FALSE(run_configuration_error());
  expect_all_keys_read();
  EXPECT_TRUE(shows(0, 0, "Error: No configuration files."));
  EXPECT_TRUE(shows(0, 1, "Upload new configuration files to run."));
}

TEST_F(HoloTerminalTest, TheLogPagesForwardAndBackAndStopAtBothEnds) {
  struct Case {
    const char* keys;
    const char* header;
  };
  // Presses beyond an end must not be stored up. "2221" goes through pages 2, 3, 3 and then 2, so
  // a single '1' is enough to step back from the last page. "22x11" reaches page 3, ignores the
  // 'x' and returns to page 1.
  for (const Case c : {Case{"", "[ED 06-12-2189]"}, Case{"1", "[ED 06-12-2189]"}, Case{"2", "[ED 08-12-2189] (1/2)"},
                       Case{"22", "[ED 06-12-2189] (2/2)"}, Case{"222", "[ED 06-12-2189] (2/2)"},
                       Case{"2221", "[ED 08-12-2189] (1/2)"}, Case{"22x11", "[ED 06-12-2189]"}}) {
    SCOPED_TRACE(c.keys);
    type(keys_of(c.keys));
    run_until_waiting([] { run_personal_log(); });
    EXPECT_TRUE(shows(0, 0, c.header));
    // A page header stands alone on its row.
    EXPECT_EQ(shadow_row(4).substr(4 + std::string(c.header).size(), 1), ".");
  }
}

TEST_F(HoloTerminalTest, EachLogPageOffersOnlyTheWaysItHas) {
  struct Case {
    int page;
    bool previous, next;
    int body_lines;
  };
  // The first page has no way back and the last no way on; the middle one offers both.
  for (const Case c : {Case{1, false, true, 6}, Case{2, true, true, 8}, Case{3, true, false, 12}}) {
    SCOPED_TRACE(c.page);
    draw_log_page(c.page);
    EXPECT_EQ(shows(0, 16, ">1. Prev page"), c.previous);
    EXPECT_EQ(shows(0, 17, ">2. Next page"), c.next);
    // Row 13 lies one below the longest body, 12 lines, so a line too many is noticed even on the
    // last page.
    for (int row = 1; row <= 13; ++row) {
      // Terminal row n is screen row n + 4, and a row holding only the field's dots counts as
      // empty. The comparison also fails on a gap: page 2 needs text in each of rows 1 to 8 and
      // none in rows 9 to 13.
      const bool has_text = shadow_row(row + 4).substr(4, 54).find_first_not_of('.') != std::string::npos;
      EXPECT_EQ(has_text, row <= c.body_lines) << "row " << row;
      // Nothing beyond the 53 columns of the panel's text.
      EXPECT_EQ(shadow_row(row + 4).substr(4 + 53, 1), ".") << "row " << row;
    }
  }
}

TEST_F(HoloTerminalTest, TheLogAlwaysOpensOnItsFirstPageAndLeavesToTheMenu) {
  // The two '2' keys leave the log on page 3 before the escape. The last '4' must then be read by
  // the menu and open page 1, which shows that the page is not remembered between visits.
  type({'4', '2', '2', escape(), '4'});
  run_until_waiting([] { run_holo_terminal(); });
  EXPECT_TRUE(shows(0, 0, "[ED 06-12-2189]"));
  EXPECT_TRUE(shows(0, 17, ">2. Next page"));
}

}  // namespace
