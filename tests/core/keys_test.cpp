/*
 * Feeds scripted keys to the headless terminal and checks what the key table makes of them: single
 * keys, yes/no answers, typed text, numbers and directions. A test fills backend->keys, calls one
 * reader, and then looks at the result and at what is left in the queue. Leftover keys matter as
 * much as results, because they show where a reader stopped. The last test covers the hang-up
 * state, which stays set across calls until clear_hangup.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/globals.h"
#include "core/hangup.h"
#include "core/keys.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/screen.h"
#include "tests/support/test_world.h"

namespace {

class KeysTest : public EngineTest {};

TEST_F(KeysTest, DefaultBindings) {
  const KEY_TABLE keys;
  // Listed in the same order as the fields below, so the number in a failure message finds both.
  // Among the bare numbers, 27 is Escape, 8 is backspace and 10 is the newline, which serves as
  // the second read-more key.
  const int32_t expected[key_table_size] = {
      '1', '2', '3', '4', '6', '7', '8', '9', 'Q', '5', 'g', 27, 8,    ' ', 10,  'i', 'f', '?', 'M',
      ']', '[', '!', 'r', 'n', '@', 'l', 'o', 'c', 't', 'S', '>', '<', 'R', 'A', 'e', '\'', ';'};
  const int32_t actual[key_table_size] = {
      keys.key_sw,        keys.key_s,         keys.key_se,        keys.key_w,
      keys.key_e,         keys.key_nw,        keys.key_n,         keys.key_ne,
      keys.key_quit,      keys.key_wait,      keys.key_get,       keys.key_escape,
      keys.key_backspace, keys.key_readmore,  keys.key_readmore2, keys.key_inventory,
      keys.key_fire,      keys.key_help,      keys.key_messagebuffer, keys.key_inc_fire,
      keys.key_dec_fire,  keys.key_options,   keys.key_reload,    keys.key_aimnear,
      keys.key_char_info, keys.key_look,      keys.key_open,      keys.key_close,
      keys.key_throw,     keys.key_save,      keys.key_down,      keys.key_up,
      keys.key_rest,      keys.key_attack,    keys.key_exchange,  keys.key_activate_armor,
      keys.key_activate_weapon};
  for (int i = 0; i < key_table_size; ++i) EXPECT_EQ(actual[i], expected[i]) << "field " << i;
}

TEST_F(KeysTest, WaitKeySkipsEmptyReads) {
  // With no-delay on, a read may come back with 0 for no key. wait_key drops both zeros and
  // returns 'k', while get_key hands the 0 to its caller.
  enable_nodelay();
  backend->keys = {0, 0, 'k'};
  EXPECT_EQ(key_table.wait_key(), 'k');
  backend->keys = {0};
  EXPECT_EQ(key_table.get_key(), 0);
}

TEST_F(KeysTest, YesNoTakesOnlyItsAnswers) {
  struct Case {
    std::deque<int> keys;
    bool expected;
  };
  const Case cases[] = {
      {{'y'}, true}, {{'Y'}, true}, {{'n'}, false}, {{'N'}, false}, {{27}, false},
      {{'q', 10, ' ', 'Y'}, true}, {{'x', 'n'}, false},
  };
  for (const Case& c : cases) {
    backend->keys = c.keys;
    EXPECT_EQ(key_table.ask_yes_no(), c.expected);
    // An empty queue shows that ignored keys were consumed, not left for the next reader.
    EXPECT_TRUE(backend->keys.empty());
  }
}

TEST_F(KeysTest, YesNoTakesAScreenshotOnF11) {
  enter_temp_dir();
  set_screen_name("Q");
  // F11 writes the page but is no answer, so the question still needs the 'y' behind it.
  backend->keys = {key_code_f11, 'y'};
  EXPECT_TRUE(key_table.ask_yes_no());
  EXPECT_TRUE(std::filesystem::exists("Q.htm"));
}

TEST_F(KeysTest, TextEntry) {
  struct Case {
    const char* name;
    std::deque<int> keys;
    int max;
    std::string expected;
  };
  const Case cases[] = {
      {"enter at once", {10}, 8, "Unnamed"},
      {"letters, digits, blank", {'A', 'b', ' ', '7', 10}, 8, "Ab 7"},
      {"length limit", {'a', 'b', 'c', 'd', 10}, 3, "abc"},
      {"backspace on empty", {8, 8, 'x', 10}, 8, "x"},
      {"backspace", {'a', 'b', 8, 'c', 10}, 8, "ac"},
      {"others ignored", {'-', '%', 0x14a /* delete key */, 0x152, 'z', 10}, 8, "z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend->keys = c.keys;
    EXPECT_EQ(key_table.input_text(10, 5, c.max), c.expected);
    EXPECT_FALSE(backend->cursor_visible);
  }
}

TEST_F(KeysTest, TextEntryShowsWhatIsTyped) {
  print_text(10, 5, "zzzz");
  backend->keys = {'a', 'b', 'c', 8, 10};
  key_table.input_text(10, 5, 8);
  // The entry starts at column 10, so the slice covers columns 9 to 14. After "abc" and one
  // backspace, columns 10 and 11 hold "ab", column 12 is blank and column 13 keeps the old 'z'.
  EXPECT_EQ(shadow_row(5).substr(9, 6), " ab z ");  // backspace blanks only the removed letter
}

TEST_F(KeysTest, NumberEntry) {
  backend->keys = {'0', '0', '7', 10};
  EXPECT_EQ(key_table.input_number(0, 0, 3), 7);
  backend->keys = {10};
  // An entry without digits gives -1, which keeps it apart from a typed 0.
  EXPECT_EQ(key_table.input_number(0, 0, 3), -1);
  EXPECT_TRUE(backend->cursor_visible);  // an empty entry leaves the cursor shown
  // 'x' is skipped and takes no room: 1, 2 and 3 fill the limit of three digits, and the 4 is
  // dropped.
  backend->keys = {'1', 'x', '2', '3', '4', 10};
  EXPECT_EQ(key_table.input_number(0, 0, 3), 123);
  // Eleven nines do not fit in 32 bits, so the result stops at the largest int32_t instead of
  // wrapping.
  backend->keys = {'9', '9', '9', '9', '9', '9', '9', '9', '9', '9', '9', 10};
  EXPECT_EQ(key_table.input_number(0, 0, 11), 2147483647);
}

TEST_F(KeysTest, DirectionsFollowTheBindings) {
  struct Case {
    int key, dx, dy;
  };
  const Case defaults[] = {{'8', 0, -1}, {'9', 1, -1}, {'6', 1, 0},  {'3', 1, 1}, {'2', 0, 1},
                           {'1', -1, 1}, {'4', -1, 0}, {'7', -1, -1}, {'5', 0, 0}, {27, 0, 0}};
  for (const Case& c : defaults) {
    backend->keys = {c.key};
    // Neither 9 is a valid step, so a zero found afterwards must have been written by the call.
    // This matters for '5' and Escape, which have to clear both values.
    int dx = 9, dy = 9;
    EXPECT_EQ(key_table.key_to_direction(dx, dy), c.key);
    EXPECT_EQ(dx, c.dx) << c.key;
    EXPECT_EQ(dy, c.dy) << c.key;
  }
  // Rebinding moves the direction to 'k' and takes it away from '8'. The second call must also
  // reset dy, which still holds -1 from the first.
  key_table.key_n = 'k';
  backend->keys = {'k', '8'};
  int dx = 0, dy = 0;
  key_table.key_to_direction(dx, dy);
  EXPECT_EQ(dy, -1);
  key_table.key_to_direction(dx, dy);
  EXPECT_EQ(dy, 0);  // the digit is an ordinary key now
}

TEST_F(KeysTest, KeyBeforeTheScreenIsOpenReadsStandardInput) {
  // With the screen state reset there is no terminal to read from, so the key comes from the
  // reader installed on the next line.
  reset_screen_state();
  set_pre_screen_key_reader([] { return int{'q'}; });
  EXPECT_EQ(key_table.wait_key(), 'q');
}

TEST_F(KeysTest, PushedBackKeyIsReadNext) {
  backend->keys = {'a'};
  // The pushed-back key goes ahead of keys already queued: 'z' first, then 'a'.
  key_table.push_back_key('z');
  EXPECT_EQ(key_table.get_key(), 'z');
  EXPECT_EQ(key_table.get_key(), 'a');
}

TEST_F(KeysTest, OptionDefaultsAndTitles) {
  const OPTIONS fresh;
  const bool expected[OPTIONS::count] = {true, false, false, false, false, true, true, true};
  for (int i = 0; i < OPTIONS::count; ++i) EXPECT_EQ(fresh.flag(i), expected[i]) << i;
  EXPECT_EQ(OPTIONS::title(0), "Interface Special FX:");
  EXPECT_EQ(OPTIONS::title(4), "Don't let friendly monsters to swap place with you:");
  EXPECT_EQ(OPTIONS::title(7), "Auto aim if no enemy selected:");
  OPTIONS changed;
  // flag(3) returns a reference to the named member, so the options can be reached by index or by
  // name and both see the same value.
  changed.flag(3) = true;
  EXPECT_TRUE(changed.auto_aim_nearest);
}

// Once the input has ended (or a hang-up signal came) every read is Escape
// and no key is taken from the terminal: whatever is open closes, and the
// loops that never end on Escape end all the same.
TEST_F(KeysTest, AfterAHangUpEveryReadIsEscape) {
  backend->keys = {'a', key_code_hangup, 'y', 'Z'};
  // The hang-up ends the entry as Escape would, and the text typed so far is kept.
  EXPECT_EQ(key_table.input_text(10, 5, 8), "a");
  EXPECT_TRUE(hangup_pending());
  EXPECT_EQ(key_table.wait_key(), 27);
  EXPECT_FALSE(key_table.ask_yes_no());
  int dx = 0, dy = 0;
  EXPECT_EQ(key_table.key_to_direction(dx, dy), 27);
  // Escape with nothing typed gives the same -1 as an empty entry.
  EXPECT_EQ(key_table.input_number(0, 0, 3), -1);
  // A panel full enough to ask for "(MORE)" goes on without a key.
  for (int i = 0; i < 60; ++i) message_buffer.add_message("line " + std::to_string(i) + "\n", 7);
  message_buffer.flush_messages();
  // 'y' and 'Z' stood behind the hang-up from the start. Finding both still queued proves that
  // none of the calls above read the terminal.
  EXPECT_EQ(backend->keys, (std::deque<int>{'y', 'Z'}));

  // Before a hang-up, a signal that cuts a read short is no key.
  clear_hangup();
  backend->keys = {0, 'k'};
  EXPECT_EQ(key_table.wait_key(), 'k');
}

}  // namespace
