// The genetic machine's holo terminal: a green dotted panel with a menu of
// four programs, opened by the stairs to the machine.
#pragma once

#include <initializer_list>
#include <string>

struct HOLO_TERMINAL {
  // The creature whose DNA sample is held; "" when none. Forgotten every
  // time the terminal opens.
  std::string dna_source;
};

extern HOLO_TERMINAL holo_terminal;

// One use of the terminal; true when a treatment took the hero off the
// level, false when the player simply left.
bool run_holo_terminal();

// Terminal text at column c, row r stands at screen (c + 4, r + 4).
void draw_terminal_panel();
void print_terminal_line(int column, int row, const std::string& text);

struct TERMINAL_LINE {
  int row;
  std::string text;  // from column 0
};
// The panel with fixed lines on it, then shown.
void draw_terminal_screen(std::initializer_list<TERMINAL_LINE> lines);
void draw_terminal_menu();
void draw_configuration_error();
bool run_configuration_error();
