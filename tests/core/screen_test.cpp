/*
 * Tests the shadow screen, its transfer to the terminal, the transitions between screens and the
 * opening of a terminal that is too small. Printing changes the shadow, and refresh_display or a
 * transition carries it to the backend. The tests therefore read shadow_row for what was drawn and
 * backend->row_text for what the player would see. The backend's counters tell how much was sent.
 * The special_fx option decides whether an unchanged screen is sent again, so tests that count set
 * it first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/globals.h"
#include "core/options.h"
#include "core/screen.h"
#include "tests/support/test_world.h"

namespace {

class ScreenTest : public EngineTest {};

TEST_F(ScreenTest, WritesClipToTheShadow) {
  set_color(12);
  // Two columns are left from 78 on, so 'a' and 'b' are stored and "cde" is dropped.
  print_text(78, 3, "abcde");
  EXPECT_EQ(shadow_char_at(78, 3), 'a');
  EXPECT_EQ(shadow_char_at(79, 3), 'b');
  EXPECT_EQ(shadow_color_at(79, 3), 12);
  EXPECT_EQ(shadow_char_at(0, 4), ' ');  // no wrap onto the next row

  // A start left of the screen drops the whole text; "yz" does not appear in columns 0 and 1.
  print_text(-1, 5, "xyz");
  print_text(3, -1, "xyz");
  EXPECT_EQ(shadow_row(5).substr(0, 3), "   ");

  print_text(10, 49, "bottom");
  EXPECT_EQ(shadow_char_at(10, 49), 'b');
  // The shadow has rows 0 to 49 and columns 0 to 79. Reading outside them gives 0 for character
  // and colour, which differs from the blank of an empty cell.
  EXPECT_EQ(shadow_char_at(10, 50), 0);
  EXPECT_EQ(shadow_char_at(80, 0), 0);
  EXPECT_EQ(shadow_color_at(-1, 0), 0);

  // The text is printed as it stands, so a per cent sign needs no doubling.
  print_text(0, 6, "100% sure %d");
  EXPECT_EQ(shadow_row(6).substr(0, 12), "100% sure %d");
}

TEST_F(ScreenTest, NumbersAndCharacters) {
  set_color(7);
  print_number_aligned(10, 0, 0, 3);
  // A width of 3 from column 10 puts the single digit into column 12.
  EXPECT_EQ(shadow_char_at(12, 0), '0');
  // Width 5 pads the two digits with three blanks; the sign then comes on top and makes six
  // characters.
  print_number_aligned(10, 1, -42, 5);  // the sign is not counted
  EXPECT_EQ(shadow_row(1).substr(10, 6), "   -42");
  print_number(0, 2, -1234567);
  EXPECT_EQ(shadow_row(2).substr(0, 8), "-1234567");
  print_char(5, 3, '@');
  EXPECT_EQ(shadow_char_at(5, 3), '@');
}

TEST_F(ScreenTest, RefreshReachesTheTerminalOnlyOnChange) {
  options.special_fx = false;
  const int before = backend->presents;
  print_text(0, 0, "hello");
  refresh_display();
  refresh_display();
  // The second refresh finds nothing changed and sends nothing.
  EXPECT_EQ(backend->presents, before + 1);
  EXPECT_EQ(backend->row_text(0).substr(0, 5), "hello");

  options.special_fx = true;
  refresh_display();
  refresh_display();
  // With the effects on, both refreshes are sent though nothing changed: one from before plus two.
  EXPECT_EQ(backend->presents, before + 3);
}

TEST_F(ScreenTest, AClearedAndRedrawnScreenSendsOnlyWhatChanged) {
  options.special_fx = true;  // every refresh reaches the terminal
  set_color(7);
  print_text(0, 0, "old");
  print_text(0, 2, "kept");
  refresh_display();
  const int put = backend->cells_put;
  const int full = backend->full_presents;

  // Clearing touches the shadow alone. The refresh compares the result with what the terminal
  // shows, so "kept", drawn again in the same place and colour, costs nothing.
  clear_display();
  print_text(0, 2, "kept");
  refresh_display();
  EXPECT_EQ(backend->cells_put, put + 3) << "only the three blanked letters";
  EXPECT_EQ(backend->row_text(0).substr(0, 3), "   ");
  EXPECT_EQ(backend->row_text(2).substr(0, 4), "kept");

  clear_display();
  print_text(0, 2, "kept");
  refresh_display();
  EXPECT_EQ(backend->cells_put, put + 3) << "the same screen again puts nothing";
  EXPECT_EQ(backend->full_presents, full) << "the terminal is not cleared";
}

TEST_F(ScreenTest, AResizeDrawsEverythingAgainInWhatTheTerminalHolds) {
  options.special_fx = false;
  set_color(12);
  print_text(0, 0, "map");
  print_text(40, 12, "a message on the panel");
  print_text(0, 22, "low");
  refresh_display();
  const int full = backend->full_presents;

  // Narrower and shorter: drawn up to its edges, nothing wraps, and the
  // change is no key.
  backend->resize_terminal({20, 60});
  backend->keys.push_back('x');
  // The size change is handled inside the read, before the key is returned, so the checks below
  // see the redrawn terminal.
  EXPECT_EQ(read_key(), 'x');
  EXPECT_EQ(backend->logical_size().lines, 20);
  EXPECT_EQ(backend->logical_size().cols, 60);
  EXPECT_EQ(backend->row_text(0), "map" + std::string(57, ' '));
  // Sixty columns leave 20 for a text that starts at column 40.
  EXPECT_EQ(backend->row_text(12), std::string(40, ' ') + "a message on the pan");
  // Row 22 lies below the 20 lines the terminal now has, so "low" is not drawn. The shadow keeps
  // it, and it comes back after the next resize.
  EXPECT_EQ(backend->row_text(22), std::string(60, ' '));
  EXPECT_EQ(backend->full_presents, full + 1);

  // Back to full size, and larger than needed: all of it as it was shown.
  // With no-delay on, the change reads as no key.
  enable_nodelay();
  backend->resize_terminal({40, 100});
  EXPECT_EQ(read_key(), key_code_none);
  // The size in use is capped at 25 lines and 80 columns, however large the terminal is.
  EXPECT_EQ(backend->logical_size().lines, 25);
  EXPECT_EQ(backend->logical_size().cols, 80);
  EXPECT_EQ(backend->row_text(0).substr(0, 4), "map ");
  EXPECT_EQ(backend->row_text(12).substr(40, 23), "a message on the panel ");
  EXPECT_EQ(backend->row_text(22).substr(0, 4), "low ");
  EXPECT_EQ(backend->colour_at(1, 0), 12);
  EXPECT_EQ(backend->full_presents, full + 2);
}

TEST_F(ScreenTest, SaveAndRestoreTheImage) {
  set_color(3);
  print_text(4, 30, "kept");
  SCREEN_IMAGE image;
  save_screen(image);
  // A saved image can be read cell by cell without being put back first.
  EXPECT_EQ(saved_char_at(4, 30, image), 'k');
  EXPECT_EQ(saved_color_at(4, 30, image), 3);
  clear_display();
  EXPECT_EQ(shadow_char_at(4, 30), ' ');
  restore_screen(image);
  EXPECT_EQ(shadow_char_at(4, 30), 'k');
  EXPECT_EQ(shadow_color_at(4, 30), 3);
}

TEST_F(ScreenTest, TransitionEndsOnTheNewScreen) {
  options.special_fx = true;
  print_text(0, 0, "old screen");
  refresh_display();
  clear_display();
  set_color(14);
  print_text(20, 10, "new screen");
  SCREEN_IMAGE target;
  // The target is copied from the shadow before the effect runs. Afterwards the shadow and the
  // image last shown must both equal it, so no frame of the animation may remain.
  save_screen(target);
  screen_transition_fire();
  SCREEN_IMAGE after;
  save_screen(after);
  EXPECT_TRUE(after == target);
  EXPECT_TRUE(shown_screen_image() == target);
  EXPECT_EQ(backend->row_text(10).substr(20, 10), "new screen");
  EXPECT_GT(backend->presents, 3);  // it animated
}

TEST_F(ScreenTest, TransitionBetweenEqualScreensDrawsNothing) {
  options.special_fx = true;
  print_text(0, 0, "same");
  refresh_display();
  const int before = backend->presents;
  screen_transition_blue();
  // The shown screen already equals the shadow, so even with the effects on there is nothing to
  // animate.
  EXPECT_EQ(backend->presents, before);

  options.special_fx = false;
  print_text(0, 1, "plain");
  screen_transition_blue();
  // With the effects off the transition comes down to one ordinary refresh.
  EXPECT_EQ(backend->presents, before + 1);
}

TEST_F(ScreenTest, KeyEndsANoDelayTransitionAndIsReadNext) {
  options.special_fx = true;
  // Without no-delay mode, looking for a key in the middle of the animation would have to wait for
  // one.
  enable_nodelay();
  refresh_display();
  print_text(0, 0, "changed");
  backend->keys = {'x'};
  screen_transition_fire();
  // The key cuts the animation short, but the new screen must still be complete in the shadow and
  // on the terminal, and the key goes to the next read.
  EXPECT_EQ(shadow_row(0).substr(0, 7), "changed");
  EXPECT_EQ(backend->row_text(0).substr(0, 7), "changed");
  EXPECT_EQ(read_key(), 'x');
}

TEST_F(ScreenTest, F11SavesAScreenshotAndStillReturnsTheKey) {
  enter_temp_dir();
  set_screen_name("Hero");
  print_text(0, 0, "abc");
  refresh_display();
  backend->keys = {key_code_f11};
  EXPECT_EQ(read_key(), key_code_f11);
  EXPECT_TRUE(std::filesystem::exists("Hero.htm"));
  // The notice is drawn over the screen and the old content put back, so the caller gets F11
  // without having to redraw.
  EXPECT_EQ(shadow_row(0).substr(0, 3), "abc");  // the notice is gone again
  EXPECT_GE(clock->mono, 500u);  // the notice stayed half a second
}

TEST_F(ScreenTest, ScreenNameTakesEightCharacters) {
  set_screen_name("Twelveletter");
  EXPECT_STREQ(screen_name, "Twelvele");
  set_screen_name("");
  EXPECT_STREQ(screen_name, "");
}

TEST_F(ScreenTest, SmallScreenAsksAndContinuesOnYes) {
  enter_temp_dir();
  // Twenty lines are fewer than the 25 needed, so opening stops at a question and these keys
  // answer it.
  HeadlessBackend& small = reopen_screen({20, 80}, {'q', key_code_f11, 'Y'});
  // The question was shown; 'q' was ignored, F11 kept it, 'Y' went on.
  const auto shown = [&](int row, const std::string& text) { return small.row_text(row).substr(1, text.size()) == text; };
  EXPECT_TRUE(shown(1, "Warning! Blastdelve requires screen at least 80 columns x 25 lines."));
  EXPECT_TRUE(shown(2, "Your screen size is 80 columns x 20 lines."));
  EXPECT_TRUE(shown(3, "The game wasn't able to change this size to proper one."));
  EXPECT_TRUE(shown(4, "The screen will be probably screwed... :/"));
  EXPECT_TRUE(shown(6, "Do you want to continue game with such screen? (y/n)"));
  EXPECT_TRUE(small.keys.empty());
  EXPECT_TRUE(std::filesystem::exists(".htm"));  // F11 with the screen name not yet set
  EXPECT_TRUE(screen_is_open());
  EXPECT_FALSE(small.cursor_visible);
}

TEST_F(ScreenTest, SmallScreenEndsOnNo) {
  // Ownership of the backend passes to the screen below; this plain pointer is kept to look at it
  // after the exit.
  HeadlessBackend* small = nullptr;
  const FatalReport report = expect_fatal([&] {
    // The height is sufficient here and the width is not; one of the two is enough to bring up the
    // question.
    auto headless = std::make_unique<HeadlessBackend>(TerminalSize{25, 60});
    headless->keys = {'n'};
    small = headless.get();
    reset_screen_state();
    set_display_backend(std::move(headless));
    open_screen();
  });
  // Answering no is an ordinary end, so the code is 0, yet the terminal must be handed back just
  // as after an error.
  EXPECT_EQ(report.code, 0);
  EXPECT_FALSE(screen_is_open());
  ASSERT_NE(small, nullptr);
  EXPECT_TRUE(small->stopped);
  EXPECT_TRUE(small->cursor_visible);
  EXPECT_EQ(small->logical_size().cols, 60);  // the size it had, given back
}

}  // namespace
