/*
 * Follows a message from add_message to the panel and the history, and checks the history and
 * description screens. add_message writes the text twice: into pending, as marked text that
 * flush_messages later wraps and draws, and into history, as lines with a colour byte in front.
 * Clearing pending starts a new turn for the duplicate check but leaves the history alone. Screen
 * results are read from the shadow, or from the backend where the text must have reached the
 * terminal. Screens that wait for a key are caught in mid-display by letting the key script run
 * out.
 */
#include <gtest/gtest.h>

#include "core/descriptions.h"
#include "core/engine_hooks.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/screen.h"
#include "tests/support/test_world.h"

namespace {

class MessagesTest : public EngineTest {
 protected:
  // The first byte of a history line is its colour, so the text starts at index 1.
  std::string history_text(size_t i) const { return message_buffer.history.at(i).substr(1); }
  // The cast keeps a colour of 128 or more from turning negative where char is signed.
  int history_colour(size_t i) const { return static_cast<unsigned char>(message_buffer.history.at(i)[0]); }
};

TEST_F(MessagesTest, AddMessageMarksAndCapitalises) {
  message_buffer.add_message("the wall falls.", 12);
  // A pending entry is a blank, '@', the colour byte and the text. "The wall falls." has 15
  // characters, so the first entry takes 18 and the next starts there. That one takes 4, hence 22
  // below.
  EXPECT_EQ(message_buffer.pending, std::string(" @\x0c") + "The wall falls.");
  message_buffer.add_message("x", 3);
  // A text of a single letter keeps its case, unlike the longer ones around it.
  EXPECT_EQ(message_buffer.pending.substr(18), std::string(" @\x03x"));
  message_buffer.add_message("black", 0);
  EXPECT_EQ(message_buffer.pending.substr(22), " @Black");  // colour 0 has no byte
  EXPECT_EQ(history_text(0), "The wall falls.");
  EXPECT_EQ(history_colour(0), 12);
}

TEST_F(MessagesTest, DuplicatesWhileWaitingAreDropped) {
  message_buffer.add_message("Boom!", 12);
  message_buffer.add_message("Boom!", 12);
  // The literal is split because 'B' is a hex digit: written in one piece, the escape would
  // swallow it.
  EXPECT_EQ(message_buffer.pending, " @\x0c" "Boom!");
  message_buffer.add_message("You take 1 damage.", 12);
  message_buffer.add_message("You take 1 damage.", 12);
  // "Boom!" was stored once and the damage line twice, which makes three. The duplicate check lets
  // repeated damage lines through.
  EXPECT_EQ(message_buffer.history.size(), 3u);
  message_buffer.clear_pending_messages();
  message_buffer.add_message("You take 1 damage.", 12);
  message_buffer.add_message("Boom!", 12);
  message_buffer.clear_pending_messages();
  message_buffer.add_message("Boom!", 12);
  EXPECT_EQ(message_buffer.pending, " @\x0c" "Boom!");  // a new turn shows it again
}

TEST_F(MessagesTest, HistorySplitsLongTextsAndNewlines) {
  // A history line holds 79 characters of text, so 200 become 79, 79 and 42.
  message_buffer.add_message(std::string(200, 'a'), 7);
  ASSERT_EQ(message_buffer.history.size(), 3u);
  EXPECT_EQ(history_text(0).size(), 79u);
  EXPECT_EQ(history_text(1).size(), 79u);
  EXPECT_EQ(history_text(2).size(), 42u);
  EXPECT_EQ(history_text(0)[0], 'A');

  message_buffer.reset();
  message_buffer.add_message("Good luck Ann!\n", 15);
  // A newline at the end adds no line, but two in the middle leave an empty one: one line from the
  // first message and three from this one. Just the start of the message is capitalised, so "two"
  // stays as it is.
  message_buffer.add_message("one\n\ntwo", 2);
  ASSERT_EQ(message_buffer.history.size(), 4u);
  EXPECT_EQ(history_text(0), "Good luck Ann!");
  EXPECT_EQ(history_text(1), "One");
  EXPECT_EQ(history_text(2), "");
  EXPECT_EQ(history_text(3), "two");
}

TEST_F(MessagesTest, HistoryKeepsTheLastThousandLines) {
  for (int i = 0; i < 1001; ++i) message_buffer.add_message("Line " + std::to_string(i), 7);
  ASSERT_EQ(message_buffer.history.size(), 1000u);
  EXPECT_EQ(history_text(0), "Line 1");
  EXPECT_EQ(history_text(999), "Line 1000");
}

// Kept at namespace scope so that the hook below can read it without a capture.
bool hero_dead = false;

TEST_F(MessagesTest, TheDeathMessageIsTheLast) {
  hero_dead = false;
  engine_hooks.hero_is_dead = [] { return hero_dead; };
  message_buffer.add_message("Alive.", 7);
  // The first message after death is still stored, and storing it mutes the buffer for what
  // follows.
  hero_dead = true;
  message_buffer.add_message("You die.", 12);
  message_buffer.add_message("Nobody hears this.", 7);
  ASSERT_EQ(message_buffer.history.size(), 2u);
  EXPECT_EQ(history_text(1), "You die.");
  EXPECT_TRUE(message_buffer.muted);
}

TEST_F(MessagesTest, FlushWrapsWordsIntoThePanel) {
  message_buffer.add_message("The bomb explodes with a terrible roar and the walls tremble.\n", 12);
  message_buffer.add_message("a@b and @Xgrey", 10);
  message_buffer.flush_messages();
  // The panel row is 40 columns wide, from 40 to 79. The text up to "roar" takes 38, so "and"
  // moves down and two blanks fill the row.
  EXPECT_EQ(shadow_row(11).substr(40), "The bomb explodes with a terrible roar  ");
  EXPECT_EQ(shadow_row(12).substr(40, 22), "and the walls tremble.");
  EXPECT_EQ(shadow_color_at(40, 11), 12);
  // Only the first mark's blank is taken for a colour; later ones print.
  // '@' inside a word is printed; at the start of a word it takes a colour.
  EXPECT_EQ(shadow_row(13).substr(40, 13), " A@b and grey");
  // The blank in front of the second mark is drawn before the mark takes effect, so it still has
  // the first message's colour 12. 'A' in column 41 is the first character in colour 10.
  EXPECT_EQ(shadow_color_at(40, 13), 12);
  EXPECT_EQ(shadow_color_at(41, 13), 10);
  EXPECT_EQ(shadow_color_at(48, 13), 10);
  EXPECT_EQ(shadow_color_at(49, 13), 0);  // 'X' is no colour byte: colour 0
  // The history keeps "@X" as typed; colour marks inside the text are taken out when the panel is
  // drawn.
  EXPECT_EQ(history_text(1), "A@b and @Xgrey");
}

TEST_F(MessagesTest, FullPanelWaitsForMore) {
  for (int i = 0; i < 40; ++i) message_buffer.add_message("Line " + std::to_string(i) + "\n", 7);
  backend->keys = {'x', ' '};
  options.special_fx = false;
  message_buffer.flush_messages();
  EXPECT_TRUE(backend->keys.empty());  // 'x' did not go on, the blank did
  EXPECT_EQ(shadow_row(11).substr(40, 7), "Line 0\n");  // the newline is kept in the shadow
  EXPECT_EQ(shadow_row(12).substr(40, 8), "        ");   // rows 12 to 16 were cleared at the pause
  EXPECT_EQ(shadow_row(17).substr(40, 8), " Line 6\n");
  // After the pause the panel goes on from row 41, over the old lines.
  EXPECT_EQ(shadow_row(41).substr(40, 8), " Line 35");
  EXPECT_EQ(shadow_row(45).substr(40, 8), " Line 39");
  EXPECT_EQ(shadow_row(45).substr(72, 6), "(MORE)");
  EXPECT_EQ(shadow_color_at(72, 45), 14);
}

TEST_F(MessagesTest, ClearPanelAndShowNow) {
  print_text(40, 12, std::string(40, 'x'));
  message_buffer.clear_message_panel();
  // Clearing covers columns 40 to 78, so the 'x' in column 79 survives.
  EXPECT_EQ(shadow_row(12).substr(40), std::string(39, ' ') + "x");
  message_buffer.show_message_now("Saved.", 15);
  EXPECT_EQ(shadow_row(11).substr(40, 6), "Saved.");
  EXPECT_EQ(message_buffer.pending, "");
}

TEST_F(MessagesTest, HistoryScreenPages) {
  // With true the page is drawn and the call returns without reading a key; the script is empty
  // here, and a read would throw.
  message_buffer.show_message_history(true);
  EXPECT_EQ(shadow_row(0).substr(32, 16), " MESSAGE BUFFER ");
  EXPECT_EQ(shadow_row(24).substr(33, 15), " END OF BUFFER ");
  EXPECT_EQ(shadow_row(49), std::string(80, '-'));

  for (int i = 0; i < 30; ++i) message_buffer.add_message("Entry " + std::to_string(i), 3);
  options.special_fx = false;
  engine_hooks.draw_level_view = [] { print_text(0, 0, "MAP"); };
  // '8' and '2' scroll, 'z' is ignored and Escape leaves. The level view hook then draws over the
  // page, which is why "MAP" is found at the top.
  backend->keys = {'8', '8', '2', 'z', 27};
  message_buffer.show_message_history(false);
  EXPECT_EQ(shadow_row(0).substr(0, 3), "MAP");

  // One page up from the end shows entries 6..28 with both markers.
  backend->keys = {'8'};
  // The script holds no key after '8', so the next read throws and leaves the scrolled page in the
  // shadow. Rows 1 to 23 carry the entries, so entry n stands on row n - 5.
  EXPECT_THROW(message_buffer.show_message_history(false), KeyScriptExhausted);
  EXPECT_EQ(shadow_row(0).substr(36, 9), " ^ ^ ^ ^ ");
  EXPECT_EQ(shadow_row(1).substr(0, 7), "Entry 6");
  EXPECT_EQ(shadow_row(23).substr(0, 8), "Entry 28");
  EXPECT_EQ(shadow_row(24).substr(36, 9), " v v v v ");
  EXPECT_EQ(shadow_color_at(0, 1), 3);
}

int stdin_reads = 0;

TEST_F(MessagesTest, UnsupportedOperationNoticeReadsOneCharacter) {
  stdin_reads = 0;
  // Counts its calls and returns a key. The notice reads here although the screen is open, so the
  // terminal's key queue is not involved.
  set_pre_screen_key_reader([] { return ++stdin_reads, int{'x'}; });
  options.special_fx = false;
  message_buffer.report_unimplemented_virtual("Item: duplikuj");
  const std::string notice = "Method Item: duplikuj is only virtual for this class right now.";
  EXPECT_EQ(backend->row_text(0).substr(0, notice.size()), notice);
  EXPECT_EQ(backend->colour_at(0, 0), 12);
  EXPECT_EQ(stdin_reads, 1);
  EXPECT_TRUE(backend->keys.empty());
}

TEST_F(MessagesTest, DescriptionsAndNamedTexts) {
  EXPECT_EQ(description_store.get_description("Rock"), "");
  // Looking up a name that has no text must not create an entry for it.
  EXPECT_TRUE(description_store.descriptions.empty());
  description_store.set_description("Rock", "Hard.");
  EXPECT_EQ(description_store.get_description("Rock"), "Hard.");
  description_store.append_named_text("TRAFIENIE", "Hit! ");
  // Appending joins the texts as they are; the blank between them comes from the first one.
  description_store.append_named_text("TRAFIENIE", "Miss.");
  EXPECT_EQ(description_store.get_named_text("TRAFIENIE"), "Hit! Miss.");
  EXPECT_TRUE(description_store.erase_named_text("TRAFIENIE"));
  EXPECT_FALSE(description_store.erase_named_text("TRAFIENIE"));
  EXPECT_EQ(description_store.get_named_text("TRAFIENIE"), "");
}

TEST_F(MessagesTest, DescriptionScreen) {
  // An empty name is refused before a key is read.
  EXPECT_FALSE(description_store.show_description(""));
  print_text(0, 20, "under");
  backend->keys = {'k'};
  EXPECT_TRUE(description_store.show_description("Stone"));
  EXPECT_EQ(shadow_row(20).substr(0, 5), "under");  // the screen is back
  EXPECT_EQ(backend->row_text(20).substr(0, 5), "under");
  EXPECT_TRUE(description_store.descriptions.empty());

  description_store.set_description("Stone", std::string(76, 'w') + " tail and " + std::string(10, 'v'));
  // 0 does not close the screen, so the following read runs out of script and throws, which leaves
  // the description up for the checks below.
  backend->keys = {0};
  EXPECT_THROW(description_store.show_description("Stone"), KeyScriptExhausted);
  EXPECT_EQ(shadow_row(1).substr(37, 5), "Stone");
  // A word too long for the row starts a row of its own and runs past column 77.
  EXPECT_EQ(shadow_row(4), std::string(80, ' '));
  EXPECT_EQ(shadow_row(5).substr(2, 77), std::string(76, 'w') + " ");
  EXPECT_EQ(shadow_row(6).substr(2, 20), "tail and vvvvvvvvvv ");
  EXPECT_EQ(shadow_color_at(2, 5), 7);
}

TEST_F(MessagesTest, DescriptionScreenWithoutText) {
  backend->keys = {0};
  EXPECT_THROW(description_store.show_description("Pebble"), KeyScriptExhausted);
  EXPECT_EQ(shadow_row(4).substr(2, 31), "There is no description for it.");
  // Rows 0 and 2 frame the title on row 1. The text area starts at row 4, where the fallback
  // sentence stands.
  EXPECT_EQ(shadow_row(0), std::string(80, '-'));
  EXPECT_EQ(shadow_row(2), std::string(80, '-'));
}

}  // namespace
