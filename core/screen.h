// The screen layer: an 80 x 50 shadow screen that is the truth of what the
// program shows, colours, refresh, transitions, the one key read with its
// F11 screenshot hook, cursor control and small file-system helpers.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/display.h"

inline constexpr int screen_cols = 80;
inline constexpr int screen_rows = 50;
inline constexpr int screen_cells = screen_cols * screen_rows;
inline constexpr int screen_image_size = 2 * screen_cells;

// 4000 characters then 4000 colours, column-major (column * 50 + row).
using SCREEN_IMAGE = std::array<char, screen_image_size>;

// The 8-character base of screenshot files, terminated.
extern char screen_name[9];
void set_screen_name(const std::string& name);

// Which backend the next open_screen uses; nullptr means curses.
void set_display_backend(std::unique_ptr<DisplayBackend> backend);
DisplayBackend* display_backend();
bool screen_is_open();

void init_system();
void open_screen();
void init_display();
void check_screen_size();
void shutdown_display();
void close_screen();
void restore_screen_size();

void set_color(int n);
int current_color();
void print_text(int x, int y, const std::string& text);
void print_number(int x, int y, long n);
void print_number_aligned(int x, int y, long n, int width);
void print_char(int x, int y, char c);
void shadow_put_text(int col, int row, const std::string& text);
char shadow_char_at(int col, int row);
signed char shadow_color_at(int col, int row);
char saved_char_at(int col, int row, const SCREEN_IMAGE& image);
signed char saved_color_at(int col, int row, const SCREEN_IMAGE& image);
void save_screen(SCREEN_IMAGE& image);
void restore_screen(const SCREEN_IMAGE& image);
const SCREEN_IMAGE& shown_screen_image();
void clear_display();
void clear_shadow();
void refresh_display();
// What was refreshed reaches the terminal now: before the program waits.
// Key reads do it themselves.
void show_screen();
void screen_transition(const std::array<int, 8>& ramp);
void screen_transition_fire();
void screen_transition_blue();

int read_key();
void push_back_key(int key);
void enable_nodelay();
void disable_nodelay();
bool nodelay_enabled();
// Drops the keys typed ahead, so that the next read waits for a key pressed
// from now on; the read mode stays as it was.
void discard_typeahead();
void move_cursor(int x, int y);
void hide_cursor();
void show_cursor();

void make_directory(const std::string& path);
void delete_file(const std::string& path);

// Where a key read goes while no screen is open (definition errors at
// start-up wait for a key): one byte of standard input; end of input counts
// as a key. Tests replace it.
using PreScreenKeyReader = int (*)();
void set_pre_screen_key_reader(PreScreenKeyReader reader);
// One character of standard input, past curses (the same reader).
int read_stdin_char();

// Forgets everything the layer holds (tests, and the end of a session).
void reset_screen_state();
