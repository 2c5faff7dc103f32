// A terminal without a terminal: keeps what was presented, counts presents
// and the cells put, and serves keys from a script. Tests and benchmarks
// draw through it.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/display.h"

// A blocking read found the key script empty.
struct KeyScriptExhausted : std::runtime_error {
  KeyScriptExhausted() : std::runtime_error("key script exhausted") {}
};

class HeadlessBackend final : public DisplayBackend {
 public:
  explicit HeadlessBackend(TerminalSize physical = {25, 80});

  void start() override;
  void stop() override;
  TerminalSize physical_size() override { return physical_; }
  TerminalSize logical_size() override { return logical_; }
  void set_logical_size(TerminalSize size) override { logical_ = size; }
  void put_cell(int col, int row, unsigned char ch, int colour) override;
  void present(bool full) override;
  int read_key(bool nodelay) override;
  void push_back_key(int key) override { keys.push_front(key); }
  void set_nodelay(bool on) override { nodelay = on; }
  void set_cursor_visible(bool visible) override { cursor_visible = visible; }
  void move_cursor(int col, int row) override {
    cursor_col = col;
    cursor_row = row;
  }

  // What the pretend terminal shows now, one string per row.
  std::string row_text(int row) const;
  int colour_at(int col, int row) const;
  void type(const std::string& text);
  // The window takes a new size: what it showed is lost, and the next key
  // read tells of the change.
  void resize_terminal(TerminalSize size);

  std::deque<int> keys;  // 0 in the script is "no key" for a no-delay read
  int presents = 0;
  int full_presents = 0;
  int cells_put = 0;
  int reads = 0;
  bool started = false;
  bool stopped = false;
  bool nodelay = false;
  bool cursor_visible = true;
  int cursor_col = 0;
  int cursor_row = 0;

 private:
  struct Cell {
    unsigned char ch = ' ';
    int colour = 7;
  };
  TerminalSize physical_;
  TerminalSize logical_;
  std::vector<Cell> staged_;
  std::vector<Cell> visible_;
  static constexpr int max_cols = 200;
  static constexpr int max_rows = 100;
};
