/*
 * Compares saved screenshot pages byte by byte with the expected HTML. Each test draws a few
 * cells, calls save_screenshot and reads back the file named after its first argument. The page is
 * built from the shared pieces head, date and table_start, followed by the cells. The fixture
 * shrinks the terminal to two rows of three, so a whole page fits into a few literals.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/screen.h"
#include "core/screenshot.h"
#include "tests/support/test_world.h"

namespace {

std::string read_file(const std::string& path) {
  // Binary mode keeps line ends as they were written.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const std::string head =
    "<html><head><title> Korvexis Screenshots </title></head>\n"
    "<body BGCOLOR=#000000 STYLE=\"line-height: 11pt\">\n";
// The stamp can be a fixed text because the tests run with a clock of their own.
const std::string date =
    "<center><h3 style=\"color:white;\">Screenshot taken on: Sat Dec 26 03:51:56 2026\n</h3></center>\n<hr>\n";
const std::string table_start =
    "<table BORDER=1 CELLPADDING=0 CELLSPACING=0 ALIGN=center BORDERCOLOR=#444444><td>\n"
    "<font FACE=courier SIZE = 2><b>\n";

class ScreenshotTest : public EngineTest {
 protected:
  void SetUp() override {
    // The base set-up comes first: it provides the backend that is resized below.
    EngineTest::SetUp();
    enter_temp_dir();
    backend->set_logical_size({2, 3});  // a tiny terminal keeps the bytes readable
  }
};

TEST_F(ScreenshotTest, FirstPageHasTheHeadLaterOnesDoNot) {
  set_color(12);
  print_text(0, 0, "ab");
  set_color(20);
  print_text(2, 0, "c");
  set_color(0);
  print_text(0, 1, "x");
  ASSERT_TRUE(save_screenshot("Ann", true));
  // A tag is opened where the colour changes, not for each cell, and a row's <BR> falls inside the
  // tag then open. Colour 20 needs a background, so it gets a styled <b> instead of <font>. The
  // two cells not printed to become &nbsp;.
  const std::string body =
      "<font color=#f06464>ab</font>"
      "<b style=\"color:#f06464;background-color:#c80000\">c<BR>\n"
      "</b><font color=#c0c0c0>x</font><font color=#b0b0b0>&nbsp;&nbsp;<BR>\n"
      "</td></table>\n";
  EXPECT_EQ(read_file("Ann.htm"), head + "<hr>\n" + date + table_start + body);

  ASSERT_TRUE(save_screenshot("Ann", true));
  // The second save appends to the page and repeats the rule, date and table, but not the head.
  EXPECT_EQ(read_file("Ann.htm"), head + "<hr>\n" + date + table_start + body + "<hr>\n" + date + table_start + body);
}

TEST_F(ScreenshotTest, ForeignFileGetsNoHeadAndOneColourOneTag) {
  { std::ofstream("Bob.htm") << "mine\n"; }
  ASSERT_TRUE(save_screenshot("Bob", true));
  EXPECT_EQ(read_file("Bob.htm"), "mine\n<hr>\n" + date + table_start +
                                      "<font color=#b0b0b0>&nbsp;&nbsp;&nbsp;<BR>\n&nbsp;&nbsp;&nbsp;<BR>\n"
                                      "</td></table>\n");
}

TEST_F(ScreenshotTest, MarkupAndControlBytesAreEscaped) {
  set_color(7);
  print_text(0, 0, "<&>");
  // The newline and \x01 come out as blanks. \xc8 lands in column 2, where the '!' below replaces
  // it.
  print_text(0, 1, std::string("\n\x01") + "\xc8");
  set_color(99);  // a colour no screen should hold
  print_text(2, 1, "!");
  ASSERT_TRUE(save_screenshot("", true));
  EXPECT_TRUE(std::filesystem::exists(".htm"));
  const std::string page = read_file(".htm");
  // Colour 99 falls back to the same grey as colour 7, but the change of colour still opens a new
  // tag.
  EXPECT_NE(page.find("<font color=#b0b0b0>&lt;&amp;&gt;<BR>\n&nbsp;&nbsp;</font><font color=#b0b0b0>!<BR>\n"),
            std::string::npos)
      << page;
}

TEST_F(ScreenshotTest, BlueBandAndUnwritableFile) {
  set_color(33);
  print_text(0, 0, "z");
  // With false the page has neither head nor date, although the file is new.
  ASSERT_TRUE(save_screenshot("Cy", false));
  // The lengths add up to 5 for the rule with its newline, then the table start, then 51 for the
  // tag and the 'z'.
  EXPECT_EQ(read_file("Cy.htm").substr(0, 5 + table_start.size() + 51),
            "<hr>\n" + table_start + "<b style=\"color:#0000ff;background-color:#0000d2\">z");
  EXPECT_FALSE(save_screenshot("no-such-dir/x", true));
}

// A link at the page's name is not followed, nor is anything but a file
// opened (a FIFO would block): nothing is written, and the caller says so.
TEST_F(ScreenshotTest, NeverWritesThroughALinkOrIntoAnythingButAFile) {
  std::ofstream("elsewhere.txt") << "keep";
  std::filesystem::create_symlink("elsewhere.txt", "Linked.htm");
  EXPECT_FALSE(save_screenshot("Linked", true));
  EXPECT_EQ(read_file("elsewhere.txt"), "keep");
  // Here the target does not exist, and following the link would create it.
  std::filesystem::create_symlink("missing.txt", "Dangling.htm");
  EXPECT_FALSE(save_screenshot("Dangling", true));
  EXPECT_FALSE(std::filesystem::exists("missing.txt"));
  // Opening a FIFO for writing waits for a reader, so an ordinary open would hang the test here.
  ASSERT_EQ(::mkfifo("Pipe.htm", 0600), 0);
  EXPECT_FALSE(save_screenshot("Pipe", true));
}

}  // namespace
