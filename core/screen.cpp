#include "core/screen.h"

#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "core/clock.h"
#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/globals.h"
#include "core/hangup.h"
#include "core/keys.h"
#include "core/options.h"
#include "core/random.h"
#include "core/screenshot.h"

char screen_name[9] = "";

namespace {

constexpr char blank_char = ' ';
constexpr signed char blank_colour = 7;
constexpr int required_lines = 25;
constexpr int required_cols = 80;

SCREEN_IMAGE blank_image() {
  SCREEN_IMAGE image;
  std::memset(image.data(), blank_char, screen_cells);
  std::memset(image.data() + screen_cells, blank_colour, screen_cells);
  return image;
}

struct ScreenState {
  SCREEN_IMAGE shadow = blank_image();
  // Zeroed, so that the first refresh after start-up always reaches the terminal.
  SCREEN_IMAGE shown{};
  int current_colour = 7;
  TerminalSize saved_size;
  bool nodelay_mode = false;
  bool full_repaint = true;
  bool open = false;
  std::unique_ptr<DisplayBackend> backend;
};

ScreenState& state() {
  static ScreenState s;
  return s;
}

int cell_index(int col, int row) { return col * screen_rows + row; }

bool inside_shadow(int col, int row) {
  return col >= 0 && col < screen_cols && row >= 0 && row < screen_rows;
}

// One byte as it is typed: a terminal in its line mode would wait for Enter
// and echo the key.
ssize_t read_one_typed_byte(unsigned char& byte) {
  termios line_mode{};
  if (::tcgetattr(STDIN_FILENO, &line_mode) != 0) return ::read(STDIN_FILENO, &byte, 1);
  termios key_mode = line_mode;
  key_mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  key_mode.c_cc[VMIN] = 1;
  key_mode.c_cc[VTIME] = 0;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &key_mode);
  const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &line_mode);
  return got;
}

int read_stdin_byte() {
  unsigned char byte = 0;
  ssize_t got = read_one_typed_byte(byte);
  // End of input (or an error) counts as a key so that nothing hangs in a pipe.
  if (got != 1 || byte == 0) return '\n';
  return byte;
}

PreScreenKeyReader pre_screen_reader = read_stdin_byte;

void present_changes(const SCREEN_IMAGE& image);

// A resized terminal has lost what it showed: draw only what it can hold
// now (a narrow one would wrap the panel into the map), and all of it.
void draw_again_after_resize() {
  ScreenState& s = state();
  const TerminalSize real = s.backend->physical_size();
  s.backend->set_logical_size({std::min(real.lines, required_lines), std::min(real.cols, required_cols)});
  s.full_repaint = true;
  present_changes(s.shown);
}

// The raw read of one key from the terminal, without the F11 hook. A resize
// is no key. After a hang-up every read is Escape, so that whatever is open
// closes.
int backend_key(bool nodelay) {
  ScreenState& s = state();
  if (!s.open || !s.backend) return pre_screen_reader();
  for (;;) {
    if (hangup_pending()) return key_table.key_escape;
    const int key = s.backend->read_key(nodelay);
    if (key == key_code_hangup) {
      note_hangup();
      return key_table.key_escape;
    }
    if (key != key_code_resize) return key;
    draw_again_after_resize();
    if (nodelay) return key_code_none;
  }
}

void screenshot_sequence() {
  const std::string name = screen_name;
  const bool saved = save_screenshot(name, true);
  SCREEN_IMAGE image;
  save_screen(image);
  set_color(15);
  // A page that could not be written is not announced as saved.
  print_text(0, 0, saved ? "[Screenshot saved to " + name + ".htm]"
                         : "[Screenshot could not be saved to " + name + ".htm]");
  refresh_display();
  delay_ms(500);
  restore_screen(image);
  refresh_display();
}

// Puts the cells of the image that differ from what the terminal shows
// (all of them after start-up or a resize) and presents them. A blanked
// and redrawn screen so sends only what really changed.
void present_changes(const SCREEN_IMAGE& image) {
  ScreenState& s = state();
  if (!s.open || !s.backend) return;
  const TerminalSize size = s.backend->logical_size();
  const int rows = std::min(size.lines, screen_rows);
  const int cols = std::min(size.cols, screen_cols);
  for (int col = 0; col < cols; ++col) {
    for (int row = 0; row < rows; ++row) {
      const int i = cell_index(col, row);
      const char ch = image[i];
      const signed char colour = image[screen_cells + i];
      if (!s.full_repaint && ch == s.shown[i] && colour == s.shown[screen_cells + i]) continue;
      s.backend->put_cell(col, row, static_cast<unsigned char>(ch), colour);
    }
  }
  s.backend->present(s.full_repaint);
  s.full_repaint = false;
}

}  // namespace

void set_screen_name(const std::string& name) {
  std::memset(screen_name, 0, sizeof screen_name);
  std::memcpy(screen_name, name.data(), std::min<size_t>(name.size(), 8));
}

void set_display_backend(std::unique_ptr<DisplayBackend> backend) {
  state().backend = std::move(backend);
}

DisplayBackend* display_backend() { return state().backend.get(); }
bool screen_is_open() { return state().open; }

void set_pre_screen_key_reader(PreScreenKeyReader reader) {
  pre_screen_reader = reader ? reader : read_stdin_byte;
}

int read_stdin_char() {
  show_screen();
  return pre_screen_reader();
}

void init_system() {
  set_screen_name("Player");
  // Seed on a fresh millisecond.
  Clock& clock = clock_source();
  const uint32_t first = clock.mono_ms();
  while (clock.mono_ms() - first < 1) clock.sleep_ms(1);
  init_genrand(clock.wall_ms());
}

void open_screen() {
  init_display();
  clear_display();
}

void init_display() {
  ScreenState& s = state();
  if (!s.backend) s.backend = make_curses_backend();
  s.backend->start();
  s.open = true;
  s.nodelay_mode = false;
  s.backend->set_nodelay(false);
  s.full_repaint = true;
  check_screen_size();
  hide_cursor();
}

void check_screen_size() {
  ScreenState& s = state();
  if (!s.open) return;
  s.saved_size = s.backend->logical_size();
  s.backend->set_logical_size({required_lines, required_cols});
  // A curses resize changes only its own books, so ask what the terminal has.
  const TerminalSize real = s.backend->physical_size();
  if (real.lines >= required_lines && real.cols >= required_cols) return;

  print_text(1, 1, "Warning! Blastdelve requires screen at least 80 columns x 25 lines.");
  print_text(1, 2, "Your screen size is " + std::to_string(real.cols) + " columns x " +
                       std::to_string(real.lines) + " lines.");
  print_text(1, 3, "The game wasn't able to change this size to proper one.");
  print_text(1, 4, "The screen will be probably screwed... :/");
  print_text(1, 6, "Do you want to continue game with such screen? (y/n)");
  // Draw only what the terminal can hold, or curses scrolls the screen away.
  s.backend->set_logical_size({std::min(real.lines, required_lines), std::min(real.cols, required_cols)});
  refresh_display();
  for (;;) {
    const int key = backend_key(false);
    if (key == key_code_f11) screenshot_sequence();
    if (key == 'y' || key == 'Y') return;
    // Nobody is left to answer after a hang-up.
    if (key == 'n' || key == 'N' || hangup_pending()) exit_program(exit_code::normal);
  }
}

void shutdown_display() {
  ScreenState& s = state();
  if (!s.open) return;
  s.backend->set_logical_size(s.saved_size);
  show_cursor();
  s.backend->stop();
  s.open = false;
}

void close_screen() { shutdown_display(); }

void restore_screen_size() {
  ScreenState& s = state();
  if (s.open) s.backend->set_logical_size(s.saved_size);
}

void set_color(int n) { state().current_colour = n; }
int current_color() { return state().current_colour; }

void shadow_put_text(int col, int row, const std::string& text) {
  ScreenState& s = state();
  for (char ch : text) {
    if (inside_shadow(col, row)) {
      const int i = cell_index(col, row);
      s.shadow[i] = ch;
      s.shadow[screen_cells + i] = static_cast<char>(s.current_colour);
    }
    ++col;
  }
}

// Only the shadow is written; curses shows it at the next refresh, so game
// text never reaches curses as a format.
void print_text(int x, int y, const std::string& text) {
  if (x < 0 || y < 0) return;
  shadow_put_text(x, y, text);
}

void print_number(int x, int y, long n) { print_text(x, y, std::to_string(n)); }

void print_number_aligned(int x, int y, long n, int width) {
  int digits = 1;
  for (long rest = n / 10; rest != 0; rest /= 10) ++digits;
  print_number(x + width - digits, y, n);
}

void print_char(int x, int y, char c) { print_text(x, y, std::string(1, c)); }

char shadow_char_at(int col, int row) { return saved_char_at(col, row, state().shadow); }
signed char shadow_color_at(int col, int row) { return saved_color_at(col, row, state().shadow); }

char saved_char_at(int col, int row, const SCREEN_IMAGE& image) {
  return inside_shadow(col, row) ? image[cell_index(col, row)] : 0;
}

signed char saved_color_at(int col, int row, const SCREEN_IMAGE& image) {
  return inside_shadow(col, row) ? static_cast<signed char>(image[screen_cells + cell_index(col, row)]) : 0;
}

void save_screen(SCREEN_IMAGE& image) { image = state().shadow; }

void restore_screen(const SCREEN_IMAGE& image) {
  ScreenState& s = state();
  s.shadow = image;
  // Repainting cell by cell leaves the colour of the last cell set.
  s.current_colour = static_cast<signed char>(image[screen_image_size - 1]);
}

const SCREEN_IMAGE& shown_screen_image() { return state().shown; }

// Only the shadow is blanked: what is drawn again the same is not sent to
// the terminal again. The terminal itself is cleared at start-up and after
// a resize.
void clear_display() { state().shadow = blank_image(); }

void clear_shadow() { state().shadow = blank_image(); }

void refresh_display() {
  ScreenState& s = state();
  if (!options.special_fx && s.shadow == s.shown) return;
  present_changes(s.shadow);
  s.shown = s.shadow;
}

void show_screen() {
  ScreenState& s = state();
  if (s.open && s.backend) s.backend->show();
}

void screen_transition(const std::array<int, 8>& ramp) {
  ScreenState& s = state();
  if (!options.special_fx) {
    refresh_display();
    return;
  }
  const SCREEN_IMAGE new_image = s.shadow;
  const SCREEN_IMAGE old_image = s.shown;
  if (new_image == old_image) return;
  restore_screen(old_image);

  // Stage per cell: 9 unchanged, 0 to 7 passing through the ramp, 8 done.
  std::array<unsigned char, screen_cells> stage{};
  for (int i = 0; i < screen_cells; ++i) {
    const bool same = new_image[i] == old_image[i] && new_image[screen_cells + i] == old_image[screen_cells + i];
    stage[i] = same ? 9 : 0;
  }
  for (const auto& [col, row] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 40}, {1, 40}}) {
    stage[cell_index(col, row)] = 1;
  }

  Clock& clock = clock_source();
  uint32_t frame_mark = clock.mono_ms();
  static constexpr int step_col[4] = {-1, 0, 1, 0};
  static constexpr int step_row[4] = {0, 1, 0, -1};
  bool active = true;
  while (active) {
    active = false;
    for (int row = 0; row < screen_rows; ++row) {
      for (int col = 0; col < screen_cols; ++col) {
        const int i = cell_index(col, row);
        // The two steps of one cell never land on the same cell twice, so the
        // live grid reads exactly as a copy taken before this cell would.
        if (stage[i] != 0) {
          int c = col, r = row;
          for (int step = 0; step < 2; ++step) {
            const int dir = random_below(4);
            c += step_col[dir];
            r += step_row[dir];
            if (inside_shadow(c, r) && stage[cell_index(c, r)] <= 7) ++stage[cell_index(c, r)];
          }
        }
        const int new_colour = static_cast<signed char>(new_image[screen_cells + i]);
        int colour = new_colour;
        if (stage[i] < 8) {
          colour = ramp[stage[i]];
          active = true;
        }
        if (col < 2 && row < 2) colour = new_colour;
        if (colour != 0 || (col < 2 && row < 2)) {
          set_color(colour);
          shadow_put_text(col, row, std::string(1, new_image[i]));
        }
      }
    }
    refresh_display();
    if (s.nodelay_mode) {
      const int key = backend_key(true);
      if (key != key_code_none) {
        if (key == key_code_f11) screenshot_sequence();
        restore_screen(new_image);
        refresh_display();
        push_back_key(key);
        return;
      }
    }
    show_screen();
    const uint32_t mark = clock.mono_ms();
    while (clock.mono_ms() - frame_mark < 35) clock.sleep_ms(1);
    frame_mark = mark;
  }
  restore_screen(new_image);
  refresh_display();
}

void screen_transition_fire() { screen_transition({0, 8, 4, 12, 14, 15, 15, 15}); }
void screen_transition_blue() { screen_transition({0, 1, 3, 9, 11, 15, 15, 15}); }

int read_key() {
  const int key = backend_key(state().nodelay_mode);
  if (key == key_code_f11) screenshot_sequence();
  return key;
}

void push_back_key(int key) {
  ScreenState& s = state();
  if (s.open && s.backend) s.backend->push_back_key(key);
}

void enable_nodelay() {
  ScreenState& s = state();
  s.nodelay_mode = true;
  if (s.open) s.backend->set_nodelay(true);
}

void disable_nodelay() {
  ScreenState& s = state();
  s.nodelay_mode = false;
  if (s.open) s.backend->set_nodelay(false);
}

bool nodelay_enabled() { return state().nodelay_mode; }

void discard_typeahead() {
  ScreenState& s = state();
  if (!s.open || !s.backend) return;
  // Bounded, so that a terminal that never runs dry cannot hold the game.
  constexpr int most_keys = 4096;
  s.backend->set_nodelay(true);
  for (int i = 0; i < most_keys && s.backend->read_key(true) != key_code_none; ++i) {
  }
  s.backend->set_nodelay(s.nodelay_mode);
}

void move_cursor(int x, int y) {
  ScreenState& s = state();
  if (s.open) s.backend->move_cursor(x, y);
}

void hide_cursor() {
  ScreenState& s = state();
  if (s.open) s.backend->set_cursor_visible(false);
}

void show_cursor() {
  ScreenState& s = state();
  if (s.open) s.backend->set_cursor_visible(true);
}

// The directory must take the player's files: rights as the umask allows.
void make_directory(const std::string& path) { ::mkdir(path.c_str(), 0777); }

void delete_file(const std::string& path) { std::remove(path.c_str()); }

void reset_screen_state() {
  ScreenState& s = state();
  if (s.open) shutdown_display();
  s.shadow = blank_image();
  s.shown = SCREEN_IMAGE{};
  s.current_colour = 7;
  s.saved_size = {};
  s.nodelay_mode = false;
  s.full_repaint = true;
  s.backend.reset();
  pre_screen_reader = read_stdin_byte;
  std::memset(screen_name, 0, sizeof screen_name);
}
