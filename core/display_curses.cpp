// The terminal through ncurses. Only this file includes curses.
#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

#include "core/display.h"

static_assert(KEY_F(11) == key_code_f11, "function keys are passed up as curses numbers them");
static_assert(KEY_RESIZE == key_code_resize, "a resize is passed up as curses numbers it");

namespace {

bool curses_active = false;

void end_curses_at_exit() {
  if (curses_active) endwin();
  curses_active = false;
}

// Base colours in the PC text-mode order, through the curses names.
constexpr short base_colours[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
constexpr short band_backgrounds[3] = {COLOR_BLACK, COLOR_RED, COLOR_BLUE};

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
    if (has_colors()) {
      start_color();
      colours_ = true;
      define_pairs();
      // Erased and cleared cells are the same blank the game writes.
      bkgdset(blank_cell(7));
    }
    cursor_shown_ = -1;
    dirty_ = false;
  }

  void stop() override {
    if (!curses_active) return;
    apply_cursor_visibility();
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
    // Control bytes and bytes outside ASCII show as blanks; the shadow keeps them.
    const bool blank = ch <= ' ' || ch >= 127;
    const chtype cell = blank ? blank_cell(colour) : (ch | attributes(colour));
    // A cell curses already holds is not touched, so a frame that changes
    // nothing leaves nothing to send.
    if (mvinch(row, col) == cell) return;
    mvaddch(row, col, cell);
    dirty_ = true;
  }

  void present(bool full) override {
    if (!full && !dirty_) return;
    apply_cursor_visibility();
    if (full) clearok(curscr, TRUE);
    refresh();
    dirty_ = false;
  }

  int read_key(bool nodelay_on) override {
    for (;;) {
      int key = getch();
      // The screen layer chooses the size to draw in and draws again.
      if (key == KEY_RESIZE) return key_code_resize;
      if (key == ERR) {
        if (nodelay_on) return 0;
        continue;
      }
      if (key == KEY_BACKSPACE || key == 127) return 8;
      if (key == KEY_ENTER || key == '\r') return 10;
      return key;
    }
  }

  void push_back_key(int key) override { ungetch(key); }
  void set_nodelay(bool on) override { nodelay(stdscr, on ? TRUE : FALSE); }

  // The cursor is shown or hidden on the terminal only when something is
  // sent anyway: hidden while a frame draws, shown where it is placed.
  void set_cursor_visible(bool visible) override {
    cursor_wanted_ = visible;
    leaveok(stdscr, visible ? FALSE : TRUE);
  }

  void move_cursor(int col, int row) override {
    apply_cursor_visibility();
    move(row, col);
    refresh();
  }

 private:
  void define_pairs() {
    const bool bright = COLORS >= 16;
    for (int n = 0; n < 48; ++n) {
      short fg = base_colours[n % 8];
      // Bold alone leaves black invisible on many terminals; use the bright colour too.
      if (bright && n > 7) fg = static_cast<short>(fg + 8);
      init_pair(static_cast<short>(n + 1), fg, band_backgrounds[n / 16]);
    }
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

  void apply_cursor_visibility() {
    const int wanted = cursor_wanted_ ? 1 : 0;
    if (cursor_shown_ == wanted) return;
    curs_set(wanted);
    cursor_shown_ = wanted;
  }

  TerminalSize start_size_;
  bool colours_ = false;
  bool dirty_ = false;  // cells put since the last refresh
  bool cursor_wanted_ = true;
  int cursor_shown_ = -1;  // what the terminal was last told; -1 unknown
};

}  // namespace

std::unique_ptr<DisplayBackend> make_curses_backend() { return std::make_unique<CursesBackend>(); }
