// A model of an xterm: the screen it shows after the bytes it is sent,
// for the sequences curses and the game send with TERM=xterm. A sequence
// it does not know is kept in `unknown`, so that nothing is concluded from
// a screen it got wrong.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

// Replays terminal output byte by byte into a grid of 25 by 80 cells. Each byte goes through a
// small state machine that prints it, acts on it as a control, or gathers it into an escape
// sequence; the state outlives a call to feed, so a sequence may be split between two calls.
// Finished sequences move the cursor, change the pen or rewrite cells, and these share the cursor,
// the pen and the scroll region, so the result depends on the order of the bytes. Rows and columns
// count from 0 here but from 1 in the sequences.
class TerminalModel {
 public:
  static constexpr int rows = 25;
  static constexpr int cols = 80;
  struct Cell {
    char ch = ' ';
    int fg = -1;  // -1: the terminal's default
    int bg = -1;
    bool bold = false;
    // A blank shows only its background.
    bool looks_like(const Cell& other) const {
      if (ch == ' ' && other.ch == ' ') return bg == other.bg;
      return ch == other.ch && fg == other.fg && bg == other.bg && bold == other.bold;
    }
  };
  using Screen = std::array<Cell, rows * cols>;

  const Screen& screen() const { return screen_; }
  const Cell& at(int row, int col) const { return screen_[index(row, col)]; }
  int cursor_row() const { return row_; }
  int cursor_col() const { return col_; }
  bool cursor_visible() const { return cursor_visible_; }
  const std::string& unknown() const { return unknown_; }

  void feed(const std::string& bytes) {
    for (char c : bytes) take(static_cast<unsigned char>(c));
  }

 private:
  enum class State { text, escape, charset, csi, osc };

  void take(unsigned char c) {
    switch (state_) {
      case State::text: return text(c);
      case State::escape: return escape(c);
      case State::charset: state_ = State::text; return;
      case State::osc:
        if (c == 7 || c == '\\') state_ = State::text;
        return;
      case State::csi:
        // Parameter bytes lie below 0x40, so the first byte from 0x40 to 0x7e ends the sequence.
        // For "ESC [ 1 2 ; 5 H", sequence_ holds "12;5" when csi gets 'H'.
        if (c >= 0x40 && c <= 0x7e) {
          state_ = State::text;
          return csi(static_cast<char>(c));
        }
        sequence_ += static_cast<char>(c);
        return;
    }
  }

  void text(unsigned char c) {
    if (c >= ' ' && c < 127) return print(static_cast<char>(c));
    switch (c) {
      case 27: state_ = State::escape; return;
      case '\r': col_ = 0; wrap_ = false; return;
      case '\n': line_feed(); return;
      case '\b': if (col_ > 0) --col_; wrap_ = false; return;
      // Tab stops stand at every eighth column: from column 3 to 8, while from 75 the next stop
      // would be 80 and is held at 79.
      case '\t': col_ = std::min(cols - 1, (col_ / 8 + 1) * 8); wrap_ = false; return;
      case 7: case 14: case 15: case 0: return;
      default: unknown_ += "byte " + std::to_string(c) + "; ";
    }
  }

  void escape(unsigned char c) {
    // Text is the state to return to after a one-byte escape; the cases that open a longer
    // sequence override it.
    state_ = State::text;
    switch (c) {
      case '[': state_ = State::csi; sequence_.clear(); return;
      case ']': state_ = State::osc; return;
      case '(': case ')': state_ = State::charset; return;
      case '7': saved_row_ = row_; saved_col_ = col_; return;
      case '8': row_ = saved_row_; col_ = saved_col_; wrap_ = false; return;
      case '=': case '>': return;
      case 'M':
        if (row_ == top_) scroll_down(1); else if (row_ > 0) --row_;
        return;
      default: unknown_ += std::string("ESC ") + static_cast<char>(c) + "; ";
    }
  }

  // Splits the parameters at the semicolons, an omitted one counting as 0: "5;10" gives {5, 10}
  // and ";5" gives {0, 5}. With no parameters at all the list is empty, so callers must check its
  // size before indexing.
  std::vector<int> numbers() const {
    std::vector<int> out(1, 0);
    bool any = false;
    for (char c : sequence_) {
      if (c >= '0' && c <= '9') {
        out.back() = out.back() * 10 + (c - '0');
        any = true;
      } else if (c == ';') {
        out.push_back(0);
      }
    }
    if (!any && out.size() == 1) out.clear();
    return out;
  }

  void csi(char final) {
    const char mark = sequence_.empty() ? 0 : sequence_.front();
    if (mark == '?' || mark == '>' || mark == '!') {
      // Private modes: the alternate screen starts blank; the rest (cursor
      // shape and visibility, keypad, meta key) leaves the cells alone.
      if (sequence_.find("1049") != std::string::npos && final == 'h') clear(0, rows * cols);
      // The whole string is compared here, as a mere search for 7 would also match modes such as
      // ?47.
      if (sequence_ == "?7" && (final == 'h' || final == 'l')) autowrap_ = final == 'h';
      if (sequence_.find("25") != std::string::npos && (final == 'h' || final == 'l')) cursor_visible_ = final == 'h';
      return;
    }
    const std::vector<int> n = numbers();
    // Movements and counts take a missing or zero parameter as 1. The erase commands need the 0
    // itself, which selects "from the cursor on", so first keeps it.
    const int a = n.empty() || n[0] == 0 ? 1 : n[0];
    const int first = n.empty() ? 0 : n[0];
    switch (final) {
      case 'A': move_to(row_ - a, col_); return;
      case 'B': move_to(row_ + a, col_); return;
      case 'C': move_to(row_, col_ + a); return;
      case 'D': move_to(row_, col_ - a); return;
      case 'G': move_to(row_, a - 1); return;
      case 'd': move_to(a - 1, col_); return;
      case 'H': case 'f': move_to(a - 1, n.size() > 1 && n[1] > 0 ? n[1] - 1 : 0); return;
      case 'J':
        if (first == 0) clear(index(row_, col_), rows * cols);
        if (first == 1) clear(0, index(row_, col_) + 1);
        if (first == 2) clear(0, rows * cols);
        return;
      case 'K':
        // index(row_, cols) is one past the last cell of the row, which suits clear, whose end is
        // exclusive.
        if (first == 0) clear(index(row_, col_), index(row_, cols));
        if (first == 1) clear(index(row_, 0), index(row_, col_) + 1);
        if (first == 2) clear(index(row_, 0), index(row_, cols));
        return;
      case 'X': clear(index(row_, col_), index(row_, std::min(cols, col_ + a))); return;
      // Repeats go through print, so they wrap and take the current pen just as typed characters
      // do.
      case 'b': for (int i = 0; i < a; ++i) print(last_); return;
      case '@': insert_cells(a); return;
      case 'P': delete_cells(a); return;
      case 'L': if (row_ >= top_ && row_ <= bottom_) shift_lines(row_, a); return;
      case 'M': if (row_ >= top_ && row_ <= bottom_) shift_lines(row_, -a); return;
      case 'S': scroll_up(a); return;
      case 'T': scroll_down(a); return;
      case 'r':
        // The region is kept as inclusive rows from 0: "3;20" gives 2 to 19, and no parameters
        // give the whole screen, 0 to 24.
        top_ = n.empty() || n[0] == 0 ? 0 : n[0] - 1;
        bottom_ = n.size() > 1 && n[1] > 0 ? n[1] - 1 : rows - 1;
        move_to(0, 0);
        return;
      case 'm': return colours(n);
      case 'h': case 'l':
        if (first == 4) insert_mode_ = final == 'h';
        return;
      case 't': case 'n': case 'c': case 'g': return;
      default: unknown_ += "CSI " + sequence_ + final + "; ";
    }
  }

  void colours(std::vector<int> n) {
    // A bare "ESC [ m" means reset, the same as parameter 0.
    if (n.empty()) n.push_back(0);
    for (int p : n) {
      if (p == 0) {
        pen_ = Cell{};
      } else if (p == 1) {
        pen_.bold = true;
      } else if (p == 22) {
        pen_.bold = false;
      } else if (p >= 30 && p <= 37) {
        pen_.fg = p - 30;
      } else if (p == 39) {
        pen_.fg = -1;
      } else if (p >= 40 && p <= 47) {
        pen_.bg = p - 40;
      } else if (p == 49) {
        pen_.bg = -1;
      } else {
        unknown_ += "SGR " + std::to_string(p) + "; ";
      }
    }
  }

  static int index(int row, int col) { return row * cols + col; }

  void move_to(int row, int col) {
    row_ = std::clamp(row, 0, rows - 1);
    col_ = std::clamp(col, 0, cols - 1);
    wrap_ = false;
  }

  Cell blank() const {
    Cell cell;
    cell.bg = pen_.bg;  // erasing keeps the background colour
    return cell;
  }

  void clear(int from, int to) {
    for (int i = from; i < to; ++i) screen_[i] = blank();
  }

  void print(char ch) {
    // A character in the last column leaves the cursor there and only marks a wrap as due. The
    // next one printed carries it out first, so filling row 24 to column 79 does not scroll by
    // itself. Cursor moves cancel the mark.
    if (wrap_ && autowrap_) {
      col_ = 0;
      line_feed();
    }
    if (insert_mode_) insert_cells(1);
    Cell cell = pen_;
    cell.ch = ch;
    screen_[index(row_, col_)] = cell;
    last_ = ch;
    if (col_ == cols - 1) {
      wrap_ = true;
    } else {
      ++col_;
    }
  }

  void insert_cells(int n) {
    // Runs from the right so that each source is read before it is overwritten. With the cursor at
    // 10 and n = 2, column 79 takes 77, column 12 takes 10, and 11 and 10 become blank.
    for (int col = cols - 1; col >= col_; --col) {
      screen_[index(row_, col)] = col - n >= col_ ? screen_[index(row_, col - n)] : blank();
    }
  }

  void delete_cells(int n) {
    // Runs from the left, as the sources lie to the right of the cells they fill.
    for (int col = col_; col < cols; ++col) {
      screen_[index(row_, col)] = col + n < cols ? screen_[index(row_, col + n)] : blank();
    }
  }

  void line_feed() {
    wrap_ = false;
    // Only the bottom row of the region scrolls. Below the region the cursor just steps down and
    // stops at the last row; the column stays as it is.
    if (row_ == bottom_) {
      scroll_up(1);
    } else if (row_ < rows - 1) {
      ++row_;
    }
  }

  // Lines from `from` to the bottom of the region move by `by` (down when
  // positive), blanks coming in.
  void shift_lines(int from, int by) {
    // Works on a copy, since either direction may read a row already replaced. With from = 0, by =
    // -1 and bottom_ = 24, row 0 takes row 1 and row 24 becomes blank.
    Screen moved = screen_;
    for (int row = from; row <= bottom_; ++row) {
      const int source = row - by;
      for (int col = 0; col < cols; ++col) {
        moved[index(row, col)] = source >= from && source <= bottom_ ? screen_[index(source, col)] : blank();
      }
    }
    screen_ = moved;
  }
  void scroll_up(int n) { shift_lines(top_, -n); }
  void scroll_down(int n) { shift_lines(top_, n); }

  Screen screen_{};
  Cell pen_;
  State state_ = State::text;
  std::string sequence_;
  std::string unknown_;
  int row_ = 0, col_ = 0, saved_row_ = 0, saved_col_ = 0;
  int top_ = 0, bottom_ = rows - 1;
  bool wrap_ = false, autowrap_ = true, insert_mode_ = false, cursor_visible_ = true;
  char last_ = ' ';
};
