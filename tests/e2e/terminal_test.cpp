// Starts the game in an 80 x 25 tmux terminal, types keys and reads the
// screen the player sees.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string run(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    pclose(pipe);
  }
  return out;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class Terminal {
 public:
  explicit Terminal(const fs::path& dir) : dir_(dir), socket_("blastdelve-e2e-" + std::to_string(getpid())) {}
  ~Terminal() { tmux("kill-server 2>/dev/null"); }

  // Runs the game in the directory, recording the terminal modes before and
  // after and the exit code.
  void start(const std::string& arguments, int lines = 25) {
    const std::string script = "cd '" + dir_.string() + "' && stty -g > before.txt && '" BLASTDELVE_BINARY "' " +
                               arguments + "; echo $? > rc.txt; stty -g > after.txt";
    tmux("new-session -d -x 80 -y " + std::to_string(lines) + " -s game \"sh -c \\\"" + script + "\\\"\"");
  }
  std::string screen() { return tmux("capture-pane -p -t game"); }
  void keys(const std::string& keys) { tmux("send-keys -t game " + keys); }

  // Waits (bounded) until the screen shows the text.
  bool wait_for_text(const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      if (screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  bool wait_for_exit() {
    for (int i = 0; i < 200; ++i) {
      if (fs::exists(dir_ / "after.txt") && !read_file(dir_ / "after.txt").empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  std::string tmux(const std::string& command) {
    return run("TERM=xterm '" TMUX_PROGRAM "' -L " + socket_ + " -f /dev/null " + command);
  }
  fs::path dir_;
  std::string socket_;
};

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "blastdelve-e2e-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // The game reads its definitions from data/ in its working directory.
    fs::create_directory_symlink(BLASTDELVE_DATA, dir_ / "data");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  fs::path dir_;
};

std::string line_of(const std::string& screen, int row) {
  std::istringstream in(screen);
  std::string line;
  for (int i = 0; i <= row && std::getline(in, line); ++i) {
  }
  return line;
}

TEST_F(EndToEnd, IntroScreenThenTheMazeThenAKeyEndsWithTheTerminalRestored) {
  Terminal terminal(dir_);
  terminal.start("Ann");
  ASSERT_TRUE(terminal.wait_for_text("(and now press any key to continue)")) << terminal.screen();
  const std::string screen = terminal.screen();
  EXPECT_EQ(line_of(screen, 2), std::string(30, ' ') + "... Blastdelve :) ...");
  EXPECT_EQ(line_of(screen, 5), std::string(18, ' ') + "Written with 'Korvexis: the roguelike' Engine");
  EXPECT_EQ(line_of(screen, 9), std::string(21, ' ') + "Hit alt+enter to switch to full screen.");
  EXPECT_EQ(line_of(screen, 12), std::string(23, ' ') + "(and now press any key to continue)");
  EXPECT_TRUE(fs::is_directory(dir_ / "save"));

  // F11 takes a screenshot and, like any key, ends the intro.
  terminal.keys("F11");
  ASSERT_TRUE(terminal.wait_for_text("[Screenshot saved to Player.htm]")) << terminal.screen();
  // The first level: the hero in the maze's top-left corner, the remembered
  // left part of the maze down to the border.
  ASSERT_TRUE(terminal.wait_for_text("######################")) << terminal.screen();
  const std::string maze = terminal.screen();
  ASSERT_GE(line_of(maze, 2).size(), 3u);
  EXPECT_EQ(line_of(maze, 2)[2], '@');
  EXPECT_EQ(line_of(maze, 22).substr(1, 22), std::string(22, '#'));
  EXPECT_EQ(line_of(maze, 3)[1], '#');
  terminal.keys("x");
  ASSERT_TRUE(terminal.wait_for_exit());
  EXPECT_EQ(read_file(dir_ / "rc.txt"), "0\n");
  EXPECT_EQ(read_file(dir_ / "before.txt"), read_file(dir_ / "after.txt"));
  const std::string page = read_file(dir_ / "Player.htm");
  EXPECT_NE(page.find("...&nbsp;Blastdelve&nbsp;:)&nbsp;..."), std::string::npos);
}

TEST_F(EndToEnd, SmallTerminalQuestionNoEndsCleanly) {
  Terminal terminal(dir_);
  terminal.start("", 20);
  ASSERT_TRUE(terminal.wait_for_text("Do you want to continue game with such screen? (y/n)")) << terminal.screen();
  EXPECT_NE(terminal.screen().find("Your screen size is 80 columns x 20 lines."), std::string::npos);
  terminal.keys("q");
  terminal.keys("n");
  ASSERT_TRUE(terminal.wait_for_exit());
  EXPECT_EQ(read_file(dir_ / "rc.txt"), "0\n");
  EXPECT_EQ(read_file(dir_ / "before.txt"), read_file(dir_ / "after.txt"));
}

TEST_F(EndToEnd, MissingDefinitionsEndBeforeTheScreenOpens) {
  fs::remove(dir_ / "data");
  const std::string out = run("cd '" + dir_.string() + "' && '" BLASTDELVE_BINARY "' Ann < /dev/null 2>&1; echo rc=$?");
  EXPECT_NE(out.find("\nERROR: unable to open file data/keyboard.def.\n\n"), std::string::npos) << out;
  EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
}

}  // namespace
