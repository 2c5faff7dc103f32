/*
 * Plays the terminal in memory. Cells gather in a staged grid and become readable through
 * row_text() and colour_at() only after present() copies them. Keys come from the front of a
 * queue, which type() and resize_terminal() fill at the back.
 */
#include "core/display_headless.h"

#include <algorithm>

// Both grids have the largest size from the start, so a cell's index does not depend on the
// terminal's size.
HeadlessBackend::HeadlessBackend(TerminalSize physical)
    : physical_(physical), logical_(physical), staged_(max_cols * max_rows), visible_(max_cols * max_rows) {}

void HeadlessBackend::start() { started = true; }
void HeadlessBackend::stop() { stopped = true; }

void HeadlessBackend::put_cell(int col, int row, unsigned char ch, int colour) {
  if (col < 0 || row < 0 || col >= max_cols || row >= max_rows) return;
  ++cells_put;
  staged_[row * max_cols + col] = {ch, colour};
}

void HeadlessBackend::present(bool full) {
  ++presents;
  if (full) ++full_presents;
  visible_ = staged_;
}

int HeadlessBackend::read_key(bool nodelay_read) {
  ++reads;
  while (!keys.empty()) {
    const int key = keys.front();
    keys.pop_front();
    // A blocking read drops a scripted 0 and goes on to the next key.
    if (key != 0 || nodelay_read) return key;
  }
  if (nodelay_read) return 0;
  throw KeyScriptExhausted();
}

std::string HeadlessBackend::row_text(int row) const {
  std::string text;
  if (row < 0 || row >= max_rows) return text;
  for (int col = 0; col < logical_.cols && col < max_cols; ++col) {
    text += static_cast<char>(visible_[row * max_cols + col].ch);
  }
  return text;
}

int HeadlessBackend::colour_at(int col, int row) const {
  if (col < 0 || row < 0 || col >= max_cols || row >= max_rows) return 0;
  return visible_[row * max_cols + col].colour;
}

void HeadlessBackend::resize_terminal(TerminalSize size) {
  // Only the physical size changes here; the logical one waits for set_logical_size().
  physical_ = size;
  std::fill(staged_.begin(), staged_.end(), Cell{});
  visible_ = staged_;
  keys.push_back(key_code_resize);
}

void HeadlessBackend::type(const std::string& text) {
  for (unsigned char c : text) keys.push_back(c);
}
