/*
 * Reads single keys and builds questions, line entries and direction steps from them. wait_key
 * skips empty reads and serves the yes/no question and both entries, while get_key and
 * key_to_direction read once and may return 0. Text and number entry share one editing loop and
 * differ in the characters they allow and in what an empty entry yields.
 */
#include "core/keys.h"

#include <limits>

#include "core/clock.h"
#include "core/hangup.h"
#include "core/screen.h"

namespace {

constexpr std::string_view name_characters =
    "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::string_view digit_characters = "0123456789";

// Only codes of one byte type a character; function keys type nothing.
bool types_character(int key, std::string_view allowed) {
  // The upper bound matters because the cast keeps one byte: key 353 would otherwise type 'a',
  // which is 97.
  return key > 0 && key < 256 && allowed.find(static_cast<char>(key)) != std::string_view::npos;
}

int32_t digits_to_number(const std::string& digits) {
  int64_t value = 0;
  for (char c : digits) {
    value = value * 10 + (c - '0');
    // Too large a number is held at the int32_t maximum, so 2147483648 gives 2147483647. Leaving
    // at once also keeps the 64-bit value from overflowing on long input.
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  }
  return static_cast<int32_t>(value);
}

}  // namespace

KEY_TABLE::KEY_TABLE()
    : key_sw('1'), key_s('2'), key_se('3'), key_w('4'), key_e('6'), key_nw('7'), key_n('8'),
      key_ne('9'), key_quit('Q'), key_wait('5'), key_get('g'), key_escape(27), key_backspace(8),
      key_readmore(' '), key_readmore2(10), key_inventory('i'), key_fire('f'), key_help('?'),
      key_messagebuffer('M'), key_inc_fire(']'), key_dec_fire('['), key_options('!'),
      key_reload('r'), key_aimnear('n'), key_char_info('@'), key_look('l'), key_open('o'),
      key_close('c'), key_throw('t'), key_save('S'), key_down('>'), key_up('<'), key_rest('R'),
      key_attack('A'), key_exchange('e'), key_activate_armor('\''), key_activate_weapon(';') {}

int KEY_TABLE::wait_key() {
  for (;;) {
    const int key = read_key();
    if (key != 0) return key;
    // Only a no-delay read comes back empty: do not spin the processor.
    clock_source().sleep_ms(2);
  }
}

int KEY_TABLE::get_key() { return read_key(); }

bool KEY_TABLE::ask_yes_no() {
  for (;;) {
    const int key = wait_key();
    if (key == 'y' || key == 'Y') return true;
    if (key == 'n' || key == 'N' || key == key_escape) return false;
  }
}

namespace {

// The shared loop of the text and number entries. It ends at Enter;
// `entered_empty` tells whether the entry was empty then.
std::string entry_loop(KEY_TABLE& keys, int x, int y, int max_length, std::string_view allowed,
                       bool& entered_empty) {
  std::string text;
  show_cursor();
  print_text(x - 1, y, " ");
  move_cursor(x, y);
  for (;;) {
    // Backspace and Enter are tested before the length limit, so a full entry can still be
    // corrected or ended. Other keys are ignored when the entry is full or the character is not
    // allowed.
    const int key = keys.wait_key();
    // After a hang-up no Enter will come: the entry ends with what was typed.
    if (hangup_pending()) {
      entered_empty = text.empty();
      return text;
    }
    if (key == keys.key_backspace) {
      if (text.empty()) continue;
      text.pop_back();
      // The trailing blank wipes the deleted character off the screen.
      print_text(x, y, text + " ");
      print_text(x, y, text);
      refresh_display();
      move_cursor(x + static_cast<int>(text.size()), y);
    } else if (key == keys.key_readmore2) {
      entered_empty = text.empty();
      return text;
    } else if (static_cast<int>(text.size()) < max_length && types_character(key, allowed)) {
      text += static_cast<char>(key);
      print_text(x, y, text);
      refresh_display();
      move_cursor(x + static_cast<int>(text.size()), y);
    }
  }
}

}  // namespace

std::string KEY_TABLE::input_text(int x, int y, int max_length) {
  bool empty = false;
  std::string text = entry_loop(*this, x, y, max_length, name_characters, empty);
  // An entry left empty by a hang-up gets this name too.
  if (empty) text = "Unnamed";
  hide_cursor();
  return text;
}

int32_t KEY_TABLE::input_number(int x, int y, int max_digits) {
  bool empty = false;
  const std::string digits = entry_loop(*this, x, y, max_digits, digit_characters, empty);
  // -1 keeps an empty entry apart from a typed 0.
  if (empty) return -1;  // the cursor stays as it was
  hide_cursor();
  return digits_to_number(digits);
}

// Rows grow downwards, so north is dy = -1. A direction is told from other keys by the step, since
// the key itself is returned either way.
int KEY_TABLE::key_to_direction(int& dx, int& dy) {
  dx = 0;
  dy = 0;
  const int key = read_key();
  if (key == key_n) {
    dy = -1;
  } else if (key == key_ne) {
    dx = 1, dy = -1;
  } else if (key == key_e) {
    dx = 1;
  } else if (key == key_se) {
    dx = 1, dy = 1;
  } else if (key == key_s) {
    dy = 1;
  } else if (key == key_sw) {
    dx = -1, dy = 1;
  } else if (key == key_w) {
    dx = -1;
  } else if (key == key_nw) {
    dx = -1, dy = -1;
  }
  return key;
}

// The leading :: selects the free function; without it the method would call itself without end.
void KEY_TABLE::push_back_key(int key) { ::push_back_key(key); }
