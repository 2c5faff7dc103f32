// The terminal's panel, its main menu and the keys it answers, the
// configuration error and the pages of the personal log.
#include <gtest/gtest.h>

#include <deque>
#include <iterator>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/screen.h"
#include "terminal_ui/holo_terminal.h"
#include "terminal_ui/personal_log.h"
#include "terminal_ui/treatments.h"
#include "tests/support/seeded_draws.h"
#include "tests/terminal_ui/terminal_fixture.h"

namespace {

using HoloTerminalTest = TerminalTest;

// The text goes in at terminal (1, 0), which is cell (5, 4), because terminal positions lie four
// cells in and four down. The field and the shadow share no cell, so a cell falls into one branch
// below.
TEST_F(HoloTerminalTest, ThePanelIsAGreenFieldWithAGreyShadowAndBrightText) {
  draw_terminal_panel();
  print_terminal_line(1, 0, "A b");
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 80; ++x) {
      const bool field = x >= 2 && x <= 57 && y >= 2 && y <= 21;
      const bool shade = (y == 22 && x >= 3 && x <= 58) || (x == 58 && y >= 3 && y <= 22);
      // Cell 6 is left out on purpose: the blank of "A b" has to look like an empty field cell, a
      // dot in colour 2.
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
  // The loop checks just the colour of the two letters, so their characters and the dot between
  // them are read here.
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
    const int prompt = 4 - drawn;
    // The predicate repeats the menu's two draws in their order, greeting and then prompt. The &&
    // keeps that order, and swapping its sides would pick seeds for the wrong pair of lines.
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

// Indexed by the number drawn, so the order of the strings is part of what the test checks.
const char* const greetings[] = {"Good day, Professor.", "Welcome back, Professor.",
                                 "I haven't seen you for a long time, Professor.", "Hello again, Professor.",
                                 "I'm always ready for your command, Professor."};
const char* const prompts[] = {"What is your command?", "Which program should I run?", "Available projects:",
                               "Please, select one:", "What do you want me to open?"};

TEST_F(HoloTerminalTest, TheMenuScreenIsTheTitleTheDrawnGreetingAndPromptAndTheFourPrograms) {
  for (int greeting = 0; greeting < 5; ++greeting) {
    SCOPED_TRACE(greeting);
    // Greeting and prompt get different numbers in every pass (0 with 2, 3 with 0), so a menu that
    // swapped its two draws would show the wrong lines.
    const int prompt = (greeting + 2) % 5;
    // The greeting is drawn first, each of five.
    use_script({{5, greeting}, {5, prompt}});
    draw_terminal_menu();
    // An empty script means both answers were used, and two recorded questions mean no further
    // draw was made.
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(asked.size(), 2u);
    // This compares the whole screen, colours included, so a stray character outside the listed
    // lines fails too.
    expect_terminal_lines({{0, "Simple Holo Terminal ver.0.7a"},
                           {2, greetings[greeting]},
                           {3, prompts[prompt]},
                           {5, ">1.Bio Rebuilding 7"},
                           {6, ">2.DNA Inst Modification"},
                           {7, ">3.DI 227BS - DNA Integration"},
                           {8, ">4.Personal log"}});
  }
}

TEST_F(HoloTerminalTest, TheConfigurationErrorScreenHoldsItsTwoLines) {
  // No leaving key follows, so the run stops while the error screen waits and that screen can
  // still be read.
  type({'2'});
  run_until_waiting([] { run_holo_terminal(); });
  expect_terminal_lines({{0, "Error: No configuration files."}, {1, "Upload new configuration files to run."}});
}

// The keys that leave are the ones bound, on every screen of the terminal;
// the usual ones bound elsewhere are only keys there.
TEST_F(HoloTerminalTest, EveryScreenLeavesOnTheBoundLeavingKeysOnly) {
  struct Case {
    const char* screen;
    std::deque<int> opening;  // the keys that reach the screen
    // False means the screen was left by key; true is kept for a treatment that put the hero to
    // sleep.
    bool (*run)();
  };
  const Case cases[] = {
      {"menu", {}, run_holo_terminal},
      {"configuration error", {}, run_configuration_error},
      {"personal log", {}, run_personal_log},
      {"bio rebuilding", {}, run_bio_rebuilding},
      {"dna integration", {}, run_dna_integration},
      {"sample chooser", {'1'}, run_dna_integration},
  };
  // Character codes for escape, space and line feed. They are queued ahead of the leaving key, so
  // if one of them left the screen the keys behind it would stay unread and expect_all_keys_read
  // would fail.
  const int unbound[] = {27, ' ', 10};
  for (const Case& c : cases) {
    for (const int leave : {'!', '#', '%'}) {
      SCOPED_TRACE(testing::Message() << c.screen << " left with " << static_cast<char>(leave));
      key_table.key_escape = '!';
      key_table.key_readmore = '#';
      key_table.key_readmore2 = '%';
      // For the chooser left with '!' the queue becomes '1', 27, ' ', 10, '!', '!': the first '!'
      // returns to the dna screen and the second leaves that.
      std::deque<int> keys = c.opening;
      keys.insert(keys.end(), std::begin(unbound), std::end(unbound));
      keys.push_back(leave);
      // The chooser goes back to the dna screen, which needs one more.
      if (!c.opening.empty()) keys.push_back(leave);
      type(keys);
      EXPECT_FALSE(c.run());
      expect_all_keys_read();
      EXPECT_TRUE(level.hero_present);
    }
  }
}

TEST_F(HoloTerminalTest, EachLeavingKeyLeavesAndForgetsTheSample) {
  for (const int key : {key_table.key_escape, key_table.key_readmore, key_table.key_readmore2}) {
    SCOPED_TRACE(key);
    // Set again in every pass, because leaving the menu clears it.
    holo_terminal.dna_source = "Rat";
    type({key});
    EXPECT_FALSE(run_holo_terminal());
    EXPECT_EQ(holo_terminal.dna_source, "");
    expect_all_keys_read();
  }
}

TEST_F(HoloTerminalTest, AKeyThatIsNoProgramIsIgnoredWithoutARedraw) {
  // The first run measures how often the screen is presented for a plain open and leave. The
  // second must reach the same count although three more keys were read, which shows that they
  // caused no redraw.
  backend->presents = 0;
  type({escape()});
  run_holo_terminal();
  const int presents_to_leave = backend->presents;

  backend->presents = 0;
  // '0' and '5' lie just outside the menu's range of 1 to 4.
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
    // The program is run twice: first without a leaving key, to see its own screen, then with one,
    // to see that it ends in the menu and not outside the terminal.
    type({c.key});
    run_until_waiting([] { run_holo_terminal(); });
    EXPECT_TRUE(shows(0, 0, c.first_line));

    type({c.key, escape()});
    run_until_waiting([] { run_holo_terminal(); });
    EXPECT_TRUE(shows(0, 0, "Simple Holo Terminal ver.0.7a"));
    EXPECT_TRUE(level.hero_present);
  }
}

TEST_F(HoloTerminalTest, ATreatmentThatPutsTheHeroToSleepClosesTheTerminal) {
  struct Case {
    const char* what;
    std::deque<int> keys;
  };
  // Integration looks the sample's name up among the prototypes, so without this donor the second
  // case would not put the hero to sleep.
  define_donor("Rat");
  // The second case goes through the whole path: dna program, chooser, corpse 'a', integrate, yes.
  for (const Case& c : {Case{"bio rebuilding", {'1', '1'}}, Case{"dna integration", {'3', '1', 'a', '2', 'y'}}}) {
    SCOPED_TRACE(c.what);
    // The first pass ends with the hero asleep and off the list. Removing before adding leaves him
    // on it exactly once, whether he was there or not, and the two lines after the push undo the
    // rest of the sleep, including his blocked cell.
    level.creatures.remove(hero);
    level.creatures.push_back(hero);
    level.hero_present = true;
    level.map.cells[hero->x][hero->y].blocks_move = false;
    carry_corpse("Rat");
    type(c.keys);
    EXPECT_TRUE(run_holo_terminal());
    expect_all_keys_read();
    EXPECT_TRUE(hero_sleeps());
  }
}

TEST_F(HoloTerminalTest, TheConfigurationErrorWaitsForALeavingKey) {
  // '1' and '3' open programs in the menu but mean nothing on this screen.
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
  // Keys past an end must not be counted: "2221" stops at page 3 on the third key, so a single
  // step back shows page 2. In "22x11" the unknown key changes nothing and two steps back reach
  // page 1.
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

// Each page of the log, cell by cell: its header, its body lines of at
// most 53 characters from column 0 (their wording is free), and the ways on.
TEST_F(HoloTerminalTest, EachLogPageIsItsHeaderItsBodyAndItsWaysOn) {
  struct Case {
    const char* keys;  // from the log's first page
    const char* header;
    int body_lines;
    bool previous, next;
  };
  for (const Case c : {Case{"", "[ED 06-12-2189]", 6, false, true}, Case{"2", "[ED 08-12-2189] (1/2)", 8, true, true},
                       Case{"22", "[ED 06-12-2189] (2/2)", 12, true, false}}) {
    SCOPED_TRACE(c.header);
    type(keys_of(c.keys));
    run_until_waiting([] { run_personal_log(); });
    std::vector<TEXT_AT> texts = {{0, 0, c.header}};
    for (int row = 1; row <= c.body_lines; ++row) {
      // The line as drawn: text is bright, blanks are the panel's dots.
      std::string line;
      // Colour tells a full stop of the text (10) from a blank of the panel (2), as both are drawn
      // as '.'.
      for (int x = 4; x <= 57; ++x) line += shadow_color_at(x, row + 4) == 10 ? shadow_char_at(x, row + 4) : ' ';
      // On a row without text find_last_not_of gives npos, and npos + 1 wraps to 0, so the line
      // becomes empty and the check below reports it.
      line.erase(line.find_last_not_of(' ') + 1);
      EXPECT_TRUE(!line.empty() && line.front() != ' ') << "row " << row << " begins at column 0";
      EXPECT_LE(line.size(), 53u) << "row " << row;
      // The line read from the screen becomes the expected one. The wording is therefore free,
      // while extra rows, wrong colours and cells that were drawn but not shown still fail.
      texts.push_back({0, row, line});
    }
    if (c.previous) texts.push_back({0, 16, ">1. Prev page"});
    if (c.next) texts.push_back({0, 17, ">2. Next page"});
    expect_terminal_screen(texts);
  }
}

TEST_F(HoloTerminalTest, EachLogPageOffersOnlyTheWaysItHas) {
  struct Case {
    int page;
    bool previous, next;
    int body_lines;
  };
  for (const Case c : {Case{1, false, true, 6}, Case{2, true, true, 8}, Case{3, true, false, 12}}) {
    SCOPED_TRACE(c.page);
    // Draws the page by its number without the key loop, so this test does not depend on paging.
    draw_log_page(c.page);
    EXPECT_EQ(shows(0, 16, ">1. Prev page"), c.previous);
    EXPECT_EQ(shows(0, 17, ">2. Next page"), c.next);
    // Runs one row past the longest body, 12 lines on page 3, and the equality below fails for a
    // missing line as well as for one too many.
    for (int row = 1; row <= 13; ++row) {
      const bool has_text = shadow_row(row + 4).substr(4, 54).find_first_not_of('.') != std::string::npos;
      EXPECT_EQ(has_text, row <= c.body_lines) << "row " << row;
      // Nothing beyond the 53 columns of the panel's text.
      EXPECT_EQ(shadow_row(row + 4).substr(4 + 53, 1), ".") << "row " << row;
    }
  }
}

TEST_F(HoloTerminalTest, TheLogAlwaysOpensOnItsFirstPageAndLeavesToTheMenu) {
  // The two '2' keys leave the log on page 3 before it is closed and opened again, so a page
  // number that was kept would show.
  type({'4', '2', '2', escape(), '4'});
  run_until_waiting([] { run_holo_terminal(); });
  EXPECT_TRUE(shows(0, 0, "[ED 06-12-2189]"));
  // The header of page 3 begins with the same text as that of page 1, so it is this line, which
  // the last page lacks, that proves the first page is open.
  EXPECT_TRUE(shows(0, 17, ">2. Next page"));
}

}  // namespace
