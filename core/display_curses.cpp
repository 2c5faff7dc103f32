// The terminal through ncurses. Only this file includes curses.
//
// Curses reads the keys and keeps the terminal's modes; the frames are
// written here, from the terminal's own descriptions (terminfo), because
// curses' screen update on an 8-colour xterm sends both colours again at
// every change of colour, switches bold through a sequence that resets the
// colours, rewrites short unchanged stretches whatever their colours, and
// returns to its plain colours after every frame: about half of what it
// sends for a step. Curses' window still gets every cell, so that a return
// from a suspension (Ctrl-Z) repaints the screen from it.
#include <curses.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "core/display.h"

// Last: it names every terminal capability as a macro, among them these two.
#include <term.h>
#undef lines
#undef columns

static_assert(KEY_F(11) == key_code_f11, "function keys are passed up as curses numbers them");
static_assert(KEY_RESIZE == key_code_resize, "a resize is passed up as curses numbers it");

namespace {

bool curses_active = false;

void end_curses_at_exit() {
  if (curses_active) endwin();
  curses_active = false;
}

// Set when the program goes on after a stop: curses has repainted the
// screen from its window meanwhile, in colours and at a place of its own.
volatile sig_atomic_t continued = 0;
extern "C" void on_continue(int) { continued = 1; }

// Base colours in the PC text-mode order, through the curses names.
constexpr short base_colours[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
constexpr short band_backgrounds[3] = {COLOR_BLACK, COLOR_RED, COLOR_BLUE};

constexpr int max_rows = 50;
constexpr int max_cols = 80;

// One cell as the terminal shows it: terminal colour numbers (-1 for the
// terminal's own), and bold.
struct Look {
  unsigned char ch = ' ';
  short fg = -1;
  short bg = -1;
  bool bold = false;
  bool operator==(const Look&) const = default;
};

// What tputs sends goes into the frame being built.
std::string* frame_sink = nullptr;
int put_frame_byte(int c) {
  frame_sink->push_back(static_cast<char>(c));
  return c;
}

std::string capability(const char* text) { return text ? text : ""; }

class CursesBackend final : public DisplayBackend {
 public:
  void start() override {
    initscr();
    curses_active = true;
    static bool registered = false;
    if (!registered) std::atexit(end_curses_at_exit);
    registered = true;
    start_size_ = {LINES, COLS};
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    nodelay(stdscr, FALSE);
    set_escdelay(25);
    colours_ = has_colors() && set_a_foreground && set_a_background;
    if (colours_) {
      start_color();
      // The game draws nothing in curses' pair 0: it stays the terminal's
      // own, and curses has no colours to put back when it ends.
      use_default_colors();
      define_pairs();
      // Erased and cleared cells are the same blank the game writes.
      bkgdset(blank_cell(7));
    }
    // Curses' own start-up output goes out before the first frame.
    refresh();
    struct sigaction action {};
    action.sa_handler = on_continue;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGCONT, &action, nullptr);
    shown_.fill(Look{});
    wanted_.fill(Look{});
    pen_known_ = false;
    cursor_known_ = false;
    cursor_shown_ = -1;
    pending_ = false;
    clear_first_ = true;
  }

  void stop() override {
    if (!curses_active) return;
    show();
    endwin();
    curses_active = false;
  }

  TerminalSize physical_size() override {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
      return {ws.ws_row, ws.ws_col};
    }
    return start_size_;
  }

  TerminalSize logical_size() override { return {LINES, COLS}; }

  void set_logical_size(TerminalSize size) override { resize_term(size.lines, size.cols); }

  void put_cell(int col, int row, unsigned char ch, int colour) override {
    if (col < 0 || row < 0 || col >= max_cols || row >= max_rows) return;
    // Control bytes and bytes outside ASCII show as blanks; the shadow keeps them.
    const bool blank = ch <= ' ' || ch >= 127;
    wanted_[index(col, row)] = blank ? blank_look(colour) : look(ch, colour);
    const chtype cell = blank ? blank_cell(colour) : (ch | attributes(colour));
    if (mvinch(row, col) != cell) mvaddch(row, col, cell);
    pending_ = true;
  }

  void present(bool full) override {
    if (full) clear_first_ = true;
    pending_ = true;
  }

  // One write: the cells that look different from what the terminal
  // shows, each reached and coloured the shortest way, then the cursor.
  // The cursor is hidden before a frame it leaves, and shown after one it
  // stays on; a cursor that stays as it was costs nothing.
  void show() override {
    const int wanted = cursor_wanted_ ? 1 : 0;
    if (!pending_ && cursor_shown_ == wanted) return;
    if (continued) {
      continued = 0;
      pen_known_ = false;
      cursor_known_ = false;
    }
    if (!cursor_wanted_) apply_cursor_visibility();
    frame_.clear();
    frame_sink = &frame_;
    if (clear_first_) clear_terminal();
    const int rows = std::min(LINES, max_rows);
    const int cols = std::min(COLS, max_cols);
    // On a terminal that wraps at once, the last cell would scroll the screen.
    const bool last_cell_scrolls = auto_right_margin && !eat_newline_glitch;
    for (int row = 0; row < rows; ++row) {
      for (int col = 0; col < cols; ++col) {
        const Look& cell = wanted_[index(col, row)];
        if (cell == shown_[index(col, row)]) continue;
        if (last_cell_scrolls && row == rows - 1 && col == cols - 1) continue;
        move_to(row, col);
        set_pen(cell);
        if (blank_to_the_end(row, col, cols)) {
          emit(clr_eol);
          for (int c = col; c < cols; ++c) shown_[index(c, row)] = cell;
          break;
        }
        frame_.push_back(static_cast<char>(cell.ch));
        shown_[index(col, row)] = cell;
        if (++at_col_ >= cols) cursor_known_ = false;  // where it stands now is the terminal's choice
      }
    }
    if (cursor_wanted_ && want_row_ < rows && want_col_ < cols) move_to(want_row_, want_col_);
    frame_sink = nullptr;
    write_all(frame_);
    // Curses never sees these colours: it is told that the terminal is not
    // in its plain ones, so that wherever it takes the terminal back (at
    // the end, on Ctrl-C or Ctrl-Z) it resets them first.
    if (!(pen_ == Look{})) vidputs(A_BOLD, [](int c) { return c; });
    // Curses' window follows, for a repaint after a suspension.
    if (cursor_wanted_) move(want_row_, want_col_);
    wnoutrefresh(stdscr);
    apply_cursor_visibility();
    pending_ = false;
  }

  // The read waits as its caller asks, whatever mode was set last.
  int read_key(bool nodelay_on) override {
    show();
    nodelay(stdscr, nodelay_on ? TRUE : FALSE);
    for (;;) {
      errno = 0;
      int key = getch();
      // The screen layer chooses the size to draw in and draws again.
      if (key == KEY_RESIZE) return key_code_resize;
      if (key == ERR) {
        // A signal: the caller looks at what it asked for.
        if (errno == EINTR) return key_code_none;
        // Input that is gone fails every read at once; retrying it would
        // spin for ever.
        return input_at_end() ? key_code_hangup : key_code_none;
      }
      if (key == KEY_BACKSPACE || key == 127) return 8;
      if (key == KEY_ENTER || key == '\r') return 10;
      return key;
    }
  }

  void push_back_key(int key) override { ungetch(key); }

  // No key came, yet the input reports something to read: it is at its
  // end, or hung up. A second read tells that apart from a key that came
  // just after the first.
  static bool input_at_end() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 0) <= 0) return false;
    if (input.revents & (POLLHUP | POLLERR | POLLNVAL)) return true;
    const int key = getch();
    if (key == ERR) return true;
    ungetch(key);
    return false;
  }
  void set_nodelay(bool on) override { nodelay(stdscr, on ? TRUE : FALSE); }

  void set_cursor_visible(bool visible) override {
    cursor_wanted_ = visible;
    leaveok(stdscr, visible ? FALSE : TRUE);
  }

  void move_cursor(int col, int row) override {
    want_col_ = col;
    want_row_ = row;
    move(row, col);
    pending_ = true;
  }

 private:
  static int index(int col, int row) { return row * max_cols + col; }

  void define_pairs() {
    for (int n = 0; n < 48; ++n) init_pair(static_cast<short>(n + 1), foreground(n), band_backgrounds[n / 16]);
  }

  short foreground(int colour) const {
    // Bold alone leaves black invisible on many terminals; use the bright colour too.
    const bool bright = COLORS >= 16 && colour > 7;
    return static_cast<short>(base_colours[colour % 8] + (bright ? 8 : 0));
  }

  static int valid_colour(int colour) {
    // A colour number from outside 0 to 47 (bad data) draws as colour 7.
    return colour < 0 || colour > 47 ? 7 : colour;
  }

  chtype attributes(int colour) const {
    colour = valid_colour(colour);
    chtype attr = colour > 7 ? A_BOLD : A_NORMAL;
    if (colours_) attr |= COLOR_PAIR(colour + 1);
    return attr;
  }

  // A blank shows only its background: every blank on one background is
  // written alike (plain, in the band's colour 7), so none is sent again
  // for a mere change of foreground.
  chtype blank_cell(int colour) const {
    const int band = valid_colour(colour) / 16;
    return ' ' | (colours_ ? COLOR_PAIR(band * 16 + 7 + 1) : A_NORMAL);
  }

  Look look(unsigned char ch, int colour) const {
    colour = valid_colour(colour);
    Look cell;
    cell.ch = ch;
    cell.bold = colour > 7 && enter_bold_mode;
    if (colours_) {
      cell.fg = foreground(colour);
      cell.bg = band_backgrounds[colour / 16];
    }
    return cell;
  }

  Look blank_look(int colour) const { return look(' ', valid_colour(colour) / 16 * 16 + 7); }

  void emit(const char* text) {
    if (text) tputs(text, 1, put_frame_byte);
  }

  // The whole terminal blanked, in the background of the first band where
  // the terminal erases in the colour set (else in its own).
  void clear_terminal() {
    set_pen(blank_look(7));
    emit(clear_screen);
    Look blank = blank_look(7);
    if (!back_color_erase) blank = Look{};
    shown_.fill(blank);
    cursor_known_ = clear_screen != nullptr;
    at_row_ = 0;
    at_col_ = 0;
    clear_first_ = false;
  }

  // Colours and bold as the cell needs them. Leaving bold resets
  // everything, so the colours follow it.
  void set_pen(const Look& cell) {
    if (cell.ch == ' ' && pen_known_ && pen_.bg == cell.bg) return;
    const bool bold = cell.ch == ' ' ? pen_known_ && pen_.bold : cell.bold;
    if (!pen_known_ || (pen_.bold && !bold)) {
      emit(exit_attribute_mode);
      pen_ = Look{};
      pen_known_ = true;
    }
    if (bold && !pen_.bold) {
      emit(enter_bold_mode);
      pen_.bold = true;
    }
    if (cell.ch != ' ' && cell.fg != pen_.fg && cell.fg >= 0) {
      emit(tiparm(set_a_foreground, cell.fg));
      pen_.fg = cell.fg;
    }
    if (cell.bg != pen_.bg && cell.bg >= 0) {
      emit(tiparm(set_a_background, cell.bg));
      pen_.bg = cell.bg;
    }
  }

  // The shortest of the moves the terminal knows, or the characters
  // already there when they come out the same in the colours set.
  void move_to(int row, int col) {
    if (cursor_known_ && row == at_row_ && col == at_col_) return;
    std::string best = cursor_address ? capability(tiparm(cursor_address, row, col)) : "";
    const auto consider = [&best](const std::string& way) {
      if (!way.empty() && (best.empty() || way.size() < best.size())) best = way;
    };
    if (cursor_known_ && row == at_row_) {
      const int ahead = col - at_col_;
      if (ahead > 0 && ahead <= 4 && stretch_writes_as_shown(row, at_col_, col)) {
        std::string same;
        for (int c = at_col_; c < col; ++c) same.push_back(static_cast<char>(shown_[index(c, row)].ch));
        consider(same);
      }
      if (ahead == 1) consider(capability(cursor_right));
      if (ahead > 1 && parm_right_cursor) consider(capability(tiparm(parm_right_cursor, ahead)));
      if (ahead < 0 && -ahead <= 4 && cursor_left) {
        std::string back;
        for (int i = 0; i < -ahead; ++i) back += cursor_left;
        consider(back);
      }
      if (ahead < 0 && parm_left_cursor) consider(capability(tiparm(parm_left_cursor, -ahead)));
      if (column_address) consider(capability(tiparm(column_address, col)));
    }
    if (cursor_known_ && col == at_col_ && row != at_row_) {
      const int down = row - at_row_;
      if (down == -1) consider(capability(cursor_up));
      if (down < -1 && parm_up_cursor) consider(capability(tiparm(parm_up_cursor, -down)));
      if (down > 0 && parm_down_cursor) consider(capability(tiparm(parm_down_cursor, down)));
      if (row_address) consider(capability(tiparm(row_address, row)));
    }
    frame_ += best;
    cursor_known_ = !best.empty();
    at_row_ = row;
    at_col_ = col;
  }

  // From this blank on, the row is to be blank alike, and erasing it is
  // shorter than writing the blanks that change.
  bool blank_to_the_end(int row, int col, int cols) const {
    const Look& blank = wanted_[index(col, row)];
    if (blank.ch != ' ' || !clr_eol || (!back_color_erase && blank.bg >= 0)) return false;
    int changed = 0;
    for (int c = col; c < cols; ++c) {
      if (!(wanted_[index(c, row)] == blank)) return false;
      if (!(shown_[index(c, row)] == blank)) ++changed;
    }
    return changed > static_cast<int>(std::string(clr_eol).size());
  }

  // The cells from `from` to before `to` come out as they are when written
  // again with the colours set.
  bool stretch_writes_as_shown(int row, int from, int to) const {
    if (!pen_known_) return false;
    for (int c = from; c < to; ++c) {
      const Look& cell = shown_[index(c, row)];
      const bool same = cell.ch == ' ' ? cell.bg == pen_.bg : cell == Look{cell.ch, pen_.fg, pen_.bg, pen_.bold};
      if (!same) return false;
    }
    return true;
  }

  // A terminal that is gone, or takes nothing for a second, gets no more.
  static void write_all(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t got = ::write(STDOUT_FILENO, bytes.data() + sent, bytes.size() - sent);
      if (got > 0) {
        sent += static_cast<size_t>(got);
        continue;
      }
      if (got < 0 && errno == EINTR) continue;
      pollfd output{STDOUT_FILENO, POLLOUT, 0};
      if (got < 0 && errno == EAGAIN && poll(&output, 1, 1000) > 0) continue;
      return;
    }
  }

  void apply_cursor_visibility() {
    const int wanted = cursor_wanted_ ? 1 : 0;
    if (cursor_shown_ == wanted) return;
    curs_set(wanted);
    cursor_shown_ = wanted;
  }

  TerminalSize start_size_;
  bool colours_ = false;
  std::array<Look, max_rows * max_cols> wanted_{};
  std::array<Look, max_rows * max_cols> shown_{};  // what the terminal shows
  std::string frame_;
  Look pen_;  // the colours the terminal writes in now
  bool pen_known_ = false;
  bool pending_ = false;  // cells put or the cursor moved since the last show
  bool clear_first_ = true;
  bool cursor_known_ = false;
  int at_row_ = 0;  // where the terminal's cursor stands
  int at_col_ = 0;
  bool cursor_wanted_ = true;
  int want_col_ = 0;
  int want_row_ = 0;
  int cursor_shown_ = -1;  // what the terminal was last told; -1 unknown
};

}  // namespace

std::unique_ptr<DisplayBackend> make_curses_backend() { return std::make_unique<CursesBackend>(); }
