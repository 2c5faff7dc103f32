// The terminal under the shadow screen. The screen layer owns what is shown;
// a backend only puts cells on a real (or pretend) terminal and reads keys.
#pragma once

#include <cstdint>
#include <memory>

// Key codes the layer passes up: characters as their codes, function keys
// as curses numbers them, 0 for "no key waiting".
inline constexpr int key_code_f0 = 0410;
inline constexpr int key_code_f11 = key_code_f0 + 11;
inline constexpr int key_code_none = 0;
// The terminal changed its size: no key, the screen layer draws again.
inline constexpr int key_code_resize = 0632;
// The keyboard's input has ended (the terminal is gone): no key will come.
inline constexpr int key_code_hangup = -2;

struct TerminalSize {
  int lines = 25;
  int cols = 80;
};

class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;
  // Start and end the terminal session (modes, colours, cursor).
  virtual void start() = 0;
  virtual void stop() = 0;
  // The size the terminal really has.
  virtual TerminalSize physical_size() = 0;
  // The size the backend draws in (curses' own idea after a resize).
  virtual TerminalSize logical_size() = 0;
  virtual void set_logical_size(TerminalSize size) = 0;
  // Puts one cell, for the next present().
  virtual void put_cell(int col, int row, unsigned char ch, int colour) = 0;
  // Makes the put cells the screen to show, sending only what changed; full
  // clears the terminal first and sends everything. A terminal may hold
  // them back until show().
  virtual void present(bool full) = 0;
  // Sends what was presented, with the cursor, in one go: before the
  // program waits (for a key or for time) or ends. The frames of one key
  // so leave as one write, whatever the turn refreshed on the way.
  virtual void show() {}
  // One key, read with the screen shown: 0 when none is waiting and
  // `nodelay` is set, or when a signal cut the wait short; otherwise
  // blocks. A change of the terminal's size comes as key_code_resize, the
  // end of input as key_code_hangup.
  virtual int read_key(bool nodelay) = 0;
  virtual void push_back_key(int key) = 0;
  virtual void set_nodelay(bool on) = 0;
  // The cursor: shown or hidden, and where it stands; both reach the
  // terminal with the next show().
  virtual void set_cursor_visible(bool visible) = 0;
  virtual void move_cursor(int col, int row) = 0;
};

std::unique_ptr<DisplayBackend> make_curses_backend();
