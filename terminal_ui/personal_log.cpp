/*
 * Shows a fixed diary page by page on the holo terminal's panel. run_personal_log holds the page
 * number and draws the page again after each key that does not leave. draw_log_page looks the page
 * up in a constant table and prints its header, body and key hints with the terminal's own line
 * printer.
 */
#include "terminal_ui/personal_log.h"

#include <array>
#include <vector>

#include "core/globals.h"
#include "core/keys.h"
#include "core/screen.h"
#include "hero_player/hero_inventory.h"
#include "terminal_ui/holo_terminal.h"

namespace {

struct LOG_PAGE {
  const char* header;
  std::vector<const char*> body;  // rows 1 and on, at most 53 characters
  // The two flags decide only which hints are printed. The keys are checked against the page
  // number in run_personal_log, so both must agree when a page is added or moved.
  bool has_previous;
  bool has_next;
};

// The hints have fixed rows, so a body may have at most 15 lines, rows 1 to 15, before it would be
// overwritten.
constexpr int previous_row = 16;
constexpr int next_row = 17;

// Written within the panel: every line fits 53 columns.
const std::array<LOG_PAGE, log_page_count> pages = {{
    {"[ED 06-12-2189]",
     {
         "The genetic machine is finally working. Today's",
         "DNA integration went exactly as I expected: the",
         "subject changed step by step and woke up alive.",
         "Now I only need fresh material. The mega-freighter",
         "should arrive within days; until then I can do",
         "little more than wait and check the instruments.",
     },
     false, true},
    {"[ED 08-12-2189] (1/2)",
     {
         "Another message from the company. They want",
         "results, and they want them now. With what? I am",
         "left with the same old samples I used a year ago.",
         "Good news at last: the freighter lands soon. It",
         "comes to pick up ore, or so the papers say. In its",
         "hold it carries alien life forms for my work,",
         "smuggled past every inspection. New creatures mean",
         "new DNA, and new DNA means the results they want.",
     },
     true, true},
    {"[ED 06-12-2189] (2/2)",
     {
         "The waiting makes me restless. I cannot sleep and",
         "I walk the corridors at night.",
         "Worse, the miners of the base are talking. There",
         "have been several killings in the last weeks, and",
         "they say that my creatures did it. Nonsense. Every",
         "one of them is locked away behind doors that only",
         "I can open; I check the locks myself each morning.",
         "If anyone on this base is killing, it is a man,",
         "not a beast. A murderer walks among the miners,",
         "and they are too frightened to look at each other.",
         "I will keep my doors shut and my notes to myself",
         "until the freighter comes.",
     },
     true, false},
}};

}  // namespace

// Pages count from 1 and the table from 0. The page must lie in 1 to log_page_count, which
// run_personal_log ensures; a count raised without a new table entry would leave a page with a
// null header.
void draw_log_page(int page) {
  const LOG_PAGE& shown = pages[page - 1];
  draw_terminal_panel();
  print_terminal_line(0, 0, shown.header);
  int row = 1;
  for (const char* line : shown.body) print_terminal_line(0, row++, line);
  if (shown.has_previous) print_terminal_line(0, previous_row, ">1. Prev page");
  if (shown.has_next) print_terminal_line(0, next_row, ">2. Next page");
  screen_transition_blue();
}

bool run_personal_log() {
  int page = 1;
  for (;;) {
    draw_log_page(page);
    const int key = key_table.wait_key();
    // Tested before the page keys, so a leaving key bound to 1 or 2 leaves instead of turning the
    // page.
    if (is_leaving_key(key)) return false;
    // Past either end the same page is drawn again.
    if (key == '1' && page > 1) --page;
    if (key == '2' && page < log_page_count) ++page;
  }
}
