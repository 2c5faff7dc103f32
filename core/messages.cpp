/*
 * Collects messages for the side panel and keeps them as lines for a history screen. add_message
 * stores each text twice: in pending, as a marked stream that flush_messages wraps into the panel,
 * and in history, already cut into lines. Flushing does not empty pending, so a caller clears it
 * separately or uses show_message_now, which clears, adds, prints and empties in that order. The
 * history screen pages through the stored lines and then redraws the level.
 */
#include "core/messages.h"

#include "core/clock.h"
#include "core/engine_hooks.h"
#include "core/globals.h"
#include "core/hangup.h"
#include "core/keys.h"
#include "core/screen.h"

namespace {

constexpr int panel_left = 40;
constexpr int panel_top = 11;
constexpr int panel_last_row = 45;
constexpr std::string_view word_separators = " \n\r\t@";

bool is_lower_letter(char c) { return c >= 'a' && c <= 'z'; }

void print_history_rule(int row) { print_text(0, row, std::string(80, '-')); }

}  // namespace

void MESSAGE_BUFFER::add_message(const std::string& text, int colour) {
  if (muted) return;
  // The message that reports the hero's death is the last one added.
  if (engine_hooks.hero_is_dead && engine_hooks.hero_is_dead()) muted = true;
  // A repeat is dropped while earlier text is still pending, except for damage reports, where each
  // hit counts. Once pending is cleared, the same text is accepted again.
  if (pending.size() > 3 && text == last_message && text.find("damage") == std::string::npos) return;
  last_message = text;

  std::string shown = text;
  if (shown.size() >= 2 && is_lower_letter(shown[0])) shown[0] = static_cast<char>(shown[0] - 'a' + 'A');

  pending += " @";
  // Colour 0 has no byte of its own: the mark ended at the terminator there.
  if (colour != 0) pending += static_cast<char>(colour);
  pending += shown;

  const char colour_byte = static_cast<char>(colour);
  std::string line;
  for (char c : shown) {
    // Tested before the length, so a break right after 79 characters adds no blank line. A text of
    // 100 characters without breaks becomes entries of 79 and 21, cut without regard to words.
    if (c == '\n') {
      history.push_back(colour_byte + line);
      line.clear();
      continue;
    }
    if (line.size() == history_line_length) {
      history.push_back(colour_byte + line);
      line.clear();
    }
    line += c;
  }
  if (!line.empty()) history.push_back(colour_byte + line);
  while (history.size() > history_limit) history.pop_front();
}

void MESSAGE_BUFFER::flush_messages() {
  panel_x = panel_left;
  panel_y = panel_top;
  // A view into pending, which must therefore not change until the loop ends.
  std::string_view rest = pending;
  bool colour_expected = true;
  int colour = 0;
  while (!rest.empty()) {
    // The last row wraps earlier, as the (MORE) mark is printed at its right end.
    const int width = panel_y <= 44 ? 80 : 74;
    if (colour_expected) {
      // Read unsigned: a byte above 31 is no colour (the blank of a mark is one).
      const unsigned char byte = static_cast<unsigned char>(rest.front());
      colour = byte > 31 ? 0 : byte;
      set_color(colour);
      rest.remove_prefix(1);
      colour_expected = false;
      continue;
    }
    // A word keeps the separator that ends it, so at least one byte is consumed per turn and the
    // blanks between words are printed. The blank before a mark closes the previous message's last
    // word, which leaves "@" as a word of its own.
    const size_t end = rest.find_first_of(word_separators);
    const std::string word(rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1));
    rest.remove_prefix(word.size());
    if (word == "@") {
      colour_expected = true;
      continue;
    }
    const int length = static_cast<int>(word.size());
    // A line break on the last row leaves the position below the panel; this column forces the
    // next word into the (MORE) branch.
    if (panel_y > panel_last_row) panel_x = 100;
    if (panel_x + length >= width) {
      if (panel_y < panel_last_row) {
        ++panel_y;
      } else {
        set_color(14);
        print_text(72, panel_last_row, "(MORE)");
        screen_transition_fire();
        for (;;) {
          const int key = key_table.wait_key();
          // After a hang-up no key will come: the panel goes on as if one had.
          if (key == key_table.key_readmore || key == key_table.key_readmore2 || hangup_pending()) break;
        }
        clear_message_panel();
        // The prompt and the clearing changed the colour, and the interrupted message still needs
        // its own.
        set_color(colour);
        panel_y = 41;
      }
      panel_x = panel_left;
    }
    print_text(panel_x, panel_y, word);
    if (word.back() == '\n') {
      panel_x = panel_left;
      ++panel_y;
    } else {
      panel_x += length;
    }
  }
  refresh_display();
}

void MESSAGE_BUFFER::clear_pending_messages() { pending.clear(); }

void MESSAGE_BUFFER::clear_message_panel() {
  set_color(0);
  for (int row = 12; row <= 16; ++row) print_text(panel_left, row, std::string(39, ' '));
}

// Messages still pending from before are printed together with this one, then all are dropped.
void MESSAGE_BUFFER::show_message_now(const std::string& text, int colour) {
  clear_message_panel();
  add_message(text, colour);
  flush_messages();
  pending.clear();
}

void MESSAGE_BUFFER::show_message_history(bool show_only) {
  constexpr size_t page_entries = 23;
  // Forgotten so that the next message is not taken for a repeat of the one before this screen.
  last_message.clear();
  size_t bottom = history.size();  // one past the last entry on the page
  for (;;) {
    clear_display();
    set_color(2);
    print_history_rule(0);
    print_history_rule(49);
    set_color(10);
    // With 30 entries the first page shows 7 to 29; each step north moves it by one line until
    // entry 0 is at the top. With 23 or fewer it cannot move.
    const size_t top = bottom > page_entries ? bottom - page_entries : 0;
    if (top == 0) {
      print_text(32, 0, " MESSAGE BUFFER ");
    } else {
      print_text(36, 0, " ^ ^ ^ ^ ");
    }
    for (size_t i = top; i < bottom; ++i) {
      const std::string& entry = history[i];
      // Read unsigned, so a colour byte above 127 does not turn negative.
      set_color(entry.empty() ? 0 : static_cast<unsigned char>(entry[0]));
      print_text(0, static_cast<int>(i - top) + 1, entry.empty() ? "" : entry.substr(1));
    }
    set_color(10);
    if (bottom == history.size()) {
      print_text(33, 24, " END OF BUFFER ");
    } else {
      print_text(36, 24, " v v v v ");
    }
    if (show_only) {
      refresh_display();
      return;
    }
    screen_transition_fire();
    const int key = key_table.get_key();
    if (key == 0) clock_source().sleep_ms(2);  // no-delay mode: do not spin
    if (key == key_table.key_n && top > 0) {
      --bottom;
    } else if (key == key_table.key_s && bottom < history.size()) {
      ++bottom;
    } else if (key == key_table.key_escape) {
      clear_display();
      if (engine_hooks.draw_level_view) engine_hooks.draw_level_view();
      screen_transition_blue();
      return;
    }
  }
}

void MESSAGE_BUFFER::report_unimplemented_virtual(const std::string& name) {
  set_color(12);
  print_text(0, 0, "Method " + name + " is only virtual for this class right now.");
  refresh_display();
  read_stdin_char();
}

void MESSAGE_BUFFER::reset() {
  pending.clear();
  last_message.clear();
  panel_x = panel_left;
  panel_y = panel_top;
  // Without this a buffer silenced by a hero's death would stay silent for the next one.
  muted = false;
  history.clear();
}
