/*
 * Draws the dotted text panel and runs the main menu on it. A screen is built whole: first the
 * panel, then its lines, then a transition that shows the result. run_holo_terminal moves between
 * the menu and the programs until a program returns true, which means that the hero is off the
 * level, or until a leaving key is pressed in the menu. The global holo_terminal keeps the chosen
 * DNA sample while the player goes in and out of the programs.
 */
#include "terminal_ui/holo_terminal.h"

#include <array>

#include "core/globals.h"
#include "core/keys.h"
#include "core/random.h"
#include "core/screen.h"
#include "hero_player/hero_inventory.h"
#include "item_family/level_view.h"
#include "terminal_ui/personal_log.h"
#include "terminal_ui/treatments.h"

HOLO_TERMINAL holo_terminal;

namespace {

constexpr int panel_colour = 2;
constexpr int text_colour = 10;
constexpr int shadow_colour = 8;
constexpr int panel_left = 2, panel_right = 57, panel_top = 2, panel_bottom = 21;
// Text column 0 stands two cells inside the left edge. Row 17 lands on screen row 21, the panel's
// last, so a row 18 would write on the shadow.
constexpr int text_offset = 4;

constexpr std::array<const char*, 5> greetings = {
    "Good day, Professor.",
    "Welcome back, Professor.",
    "I haven't seen you for a long time, Professor.",
    "Hello again, Professor.",
    "I'm always ready for your command, Professor.",
};
constexpr std::array<const char*, 5> prompts = {
    "What is your command?",
    "Which program should I run?",
    "Available projects:",
    "Please, select one:",
    "What do you want me to open?",
};

}  // namespace

void draw_terminal_panel() {
  clear_screen();
  set_color(panel_colour);
  for (int x = panel_left; x <= panel_right; ++x) {
    for (int y = panel_top; y <= panel_bottom; ++y) print_char(x, y, '.');
  }
  // The shadow is the panel's bottom and right edge moved one cell right and down.
  set_color(shadow_colour);
  for (int x = panel_left + 1; x <= panel_right + 1; ++x) print_char(x, panel_bottom + 1, '.');
  for (int y = panel_top + 1; y <= panel_bottom + 1; ++y) print_char(panel_right + 1, y, '.');
}

// A space becomes a panel dot in the panel's colour, so gaps between words look like background.
// Text is neither wrapped nor cut: from column 0 the panel has room for 54 characters.
void print_terminal_line(int column, int row, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const bool blank = text[i] == ' ';
    set_color(blank ? panel_colour : text_colour);
    print_char(column + text_offset + static_cast<int>(i), row + text_offset, blank ? '.' : text[i]);
  }
}

void draw_terminal_screen(std::initializer_list<TERMINAL_LINE> lines) {
  draw_terminal_panel();
  for (const TERMINAL_LINE& line : lines) print_terminal_line(0, line.row, line.text);
  screen_transition_blue();
}

void draw_terminal_menu() {
  // The greeting is drawn before the prompt.
  const std::string greeting = greetings[random_below(greetings.size())];
  const std::string prompt = prompts[random_below(prompts.size())];
  draw_terminal_screen({{0, "Simple Holo Terminal ver.0.7a"},
                        {2, greeting},
                        {3, prompt},
                        {5, ">1.Bio Rebuilding 7"},
                        {6, ">2.DNA Inst Modification"},
                        {7, ">3.DI 227BS - DNA Integration"},
                        {8, ">4.Personal log"}});
}

void draw_configuration_error() {
  draw_terminal_screen({{0, "Error: No configuration files."}, {1, "Upload new configuration files to run."}});
}

// Keys other than a leaving key are ignored. The result is false because the hero stays where he
// is.
bool run_configuration_error() {
  draw_configuration_error();
  while (!is_leaving_key(key_table.wait_key())) {
  }
  return false;
}

bool run_holo_terminal() {
  // Cleared here and not in the menu loop, so a sample survives a return to the menu.
  holo_terminal.dna_source.clear();
  for (;;) {
    draw_terminal_menu();
    // A key that is no program waits for the next without a redraw.
    for (bool redraw = false; !redraw;) {
      const int key = key_table.wait_key();
      // The bindings first: a leaving key bound to a digit still leaves.
      if (is_leaving_key(key)) return false;
      switch (key) {
        case '1':
          // True closes the terminal without another redraw, as the hero is already asleep.
          if (run_bio_rebuilding()) return true;
          redraw = true;
          break;
        case '2':
          run_configuration_error();
          redraw = true;
          break;
        case '3':
          if (run_dna_integration()) return true;
          redraw = true;
          break;
        case '4':
          run_personal_log();
          redraw = true;
          break;
        default:
          break;
      }
    }
  }
}
