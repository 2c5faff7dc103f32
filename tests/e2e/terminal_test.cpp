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

#include "tests/support/game_pty.h"
#include "tests/support/terminal_model.h"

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

// A tmux server of its own for each game started: a second game started on
// the socket of one that just ended would race with that server's exit.
std::string next_socket_name() {
  static int started = 0;
  return "blastdelve-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++started);
}

class Terminal {
 public:
  explicit Terminal(const fs::path& dir) : dir_(dir), socket_(next_socket_name()) {}
  ~Terminal() { tmux("kill-server 2>/dev/null"); }

  // Runs the game in the directory, recording the terminal modes before and
  // after and the exit code. The script passes two shells before the one
  // that runs it, so its "$?" is escaped for both.
  void start(const std::string& arguments, int lines = 25) {
    tmux("kill-server 2>/dev/null");
    socket_ = next_socket_name();
    const std::string script = "cd '" + dir_.string() + "' && stty -g > before.txt && '" BLASTDELVE_BINARY "' " +
                               arguments + "; echo \\\\\\$? > rc.txt; stty -g > after.txt";
    tmux("new-session -d -x 80 -y " + std::to_string(lines) + " -s game \"sh -c \\\"" + script + "\\\"\"");
  }
  std::string screen() { return tmux("capture-pane -p -t game"); }
  // The game's process: the one child of the pane's shell.
  std::string game_pid() {
    const std::string shell = tmux("display-message -p -t game '#{pane_pid}'");
    std::string pid = run("pgrep -P " + std::to_string(std::stoi(shell)));
    while (!pid.empty() && pid.back() == '\n') pid.pop_back();
    return pid;
  }
  void keys(const std::string& keys) { tmux("send-keys -t game " + keys); }
  void resize(int cols, int lines) {
    tmux("resize-window -t game -x " + std::to_string(cols) + " -y " + std::to_string(lines));
  }

  // Waits (bounded) until the screen shows the text.
  bool wait_for_text(const std::string& text) {
    return wait_for_screen([&](const std::string& now) { return now.find(text) != std::string::npos; });
  }
  template <typename Test>
  bool wait_for_screen(Test test) {
    for (int i = 0; i < 200; ++i) {
      if (test(screen())) return true;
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

// The shipped data with no creatures on the first maze, so that nothing but
// the player's own bombs can end a scripted game early.
void copy_quiet_data(const fs::path& to) {
  fs::create_directory(to);
  for (const auto& entry : fs::directory_iterator(BLASTDELVE_DATA)) {
    fs::copy_file(entry.path(), to / entry.path().filename());
  }
  std::string levels = read_file(to / "levels.def");
  for (const char* key : {"LICZBA POTWOROW = 3", "MAXIMUM POTWOROW = 3"}) {
    const size_t at = levels.find(key);
    if (at == std::string::npos) continue;
    levels.replace(at, std::string(key).size(), std::string(key).substr(0, std::string(key).size() - 1) + "0");
  }
  std::ofstream(to / "levels.def", std::ios::trunc) << levels;
}

// The game directory's data/ becomes a quiet copy of the shipped data.
void use_quiet_data(const fs::path& dir) {
  fs::remove(dir / "data");
  copy_quiet_data(dir / "data");
}

// Terminal output with its control bytes spelt out.
std::string printable(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes) text += c < 32 || c >= 127 ? "\\x" + std::to_string(c) + " " : std::string(1, c);
  return text;
}

char cell_at(const std::string& screen, int col, int row) {
  const std::string line = line_of(screen, row);
  return col < static_cast<int>(line.size()) ? line[col] : ' ';
}

TEST_F(EndToEnd, IntroThenAGameSavedResumedAndQuitToTheDeathScreen) {
  use_quiet_data(dir_);
  Terminal terminal(dir_);
  terminal.start("Ann");
  ASSERT_TRUE(terminal.wait_for_text("(and now press any key to continue)")) << terminal.screen();
  const std::string intro = terminal.screen();
  EXPECT_EQ(line_of(intro, 2), std::string(30, ' ') + "... Blastdelve :) ...");
  EXPECT_EQ(line_of(intro, 3), std::string(17, ' ') + "Drop bombs, break the walls, clear every level.");
  EXPECT_EQ(line_of(intro, 5), std::string(18, ' ') + "Written with 'Korvexis: the roguelike' Engine");
  EXPECT_EQ(line_of(intro, 9), std::string(21, ' ') + "Hit alt+enter to switch to full screen.");
  EXPECT_EQ(line_of(intro, 10), std::string(19, ' ') + "Hit '?' (shift+'/') for available actions.");
  EXPECT_EQ(line_of(intro, 12), std::string(23, ' ') + "(and now press any key to continue)");
  EXPECT_TRUE(fs::is_directory(dir_ / "save"));

  // F11 takes a screenshot (the name is not set yet) and, like any key,
  // ends the intro.
  terminal.keys("F11");
  ASSERT_TRUE(terminal.wait_for_text("[Screenshot saved to Player.htm]")) << terminal.screen();
  EXPECT_NE(read_file(dir_ / "Player.htm").find("...&nbsp;Blastdelve&nbsp;:)&nbsp;..."), std::string::npos);

  // The first maze: the hero in its top-left corner, the status panel.
  ASSERT_TRUE(terminal.wait_for_text("POWER: 2")) << terminal.screen();
  std::string maze = terminal.screen();
  EXPECT_EQ(line_of(maze, 1).substr(40, 8), "LIVES: 3");
  EXPECT_EQ(line_of(maze, 3).substr(40, 8), "SCORE: 0");
  EXPECT_EQ(line_of(maze, 5).substr(40, 8), "POWER: 2");
  EXPECT_EQ(cell_at(maze, 2, 2), '@');
  EXPECT_EQ(line_of(maze, 22).substr(1, 22), std::string(22, '#'));

  // A step south, a bomb there, and back out of its reach: north, east.
  terminal.keys("2");
  for (int i = 0; i < 100 && cell_at(terminal.screen(), 2, 3) != '@'; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_EQ(cell_at(terminal.screen(), 2, 3), '@') << terminal.screen();
  terminal.keys("f 8 6");
  bool exploded = false;
  for (int i = 0; i < 200 && !exploded; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::string now = terminal.screen();
    const char bomb = cell_at(now, 2, 3);
    if (cell_at(now, 3, 2) != '@') continue;
    exploded = bomb != 'o' && bomb != 'O';
    if (!exploded && i % 4 == 0) terminal.keys("5");
  }
  maze = terminal.screen();
  ASSERT_TRUE(exploded) << maze;
  // The blast still shows on the cells it swept until the next world turn.
  EXPECT_NE(std::string("*.").find(cell_at(maze, 2, 3)), std::string::npos) << maze;
  EXPECT_EQ(cell_at(maze, 3, 2), '@') << maze;
  EXPECT_EQ(line_of(maze, 1).substr(40, 8), "LIVES: 3") << maze;

  terminal.keys("F11");
  ASSERT_TRUE(terminal.wait_for_text("[Screenshot saved to Ann.htm]")) << terminal.screen();
  EXPECT_NE(read_file(dir_ / "Ann.htm").find("LIVES:&nbsp;3"), std::string::npos);

  // Save and quit.
  terminal.keys("S");
  ASSERT_TRUE(terminal.wait_for_text("Are you sure you want to save?")) << terminal.screen();
  terminal.keys("y");
  ASSERT_TRUE(terminal.wait_for_exit());
  EXPECT_EQ(read_file(dir_ / "rc.txt"), "0\n");
  EXPECT_EQ(read_file(dir_ / "before.txt"), read_file(dir_ / "after.txt"));
  for (const char* file : {"Ann.sav", "Ann.un", "Ann.opt", "Ann.msg", "Ann.s01"}) {
    EXPECT_TRUE(fs::exists(dir_ / "save" / file)) << file;
  }

  // The same name again: the intro, then the game where it stood.
  for (const char* file : {"rc.txt", "before.txt", "after.txt"}) fs::remove(dir_ / file);
  Terminal& again = terminal;
  again.start("Ann");
  ASSERT_TRUE(again.wait_for_text("(and now press any key to continue)")) << again.screen();
  again.keys("Space");
  ASSERT_TRUE(again.wait_for_text("POWER: 2")) << again.screen();
  maze = again.screen();
  EXPECT_EQ(cell_at(maze, 3, 2), '@') << maze;
  EXPECT_EQ(cell_at(maze, 2, 2), '.') << maze;
  // The history holds the greeting of the first start only.
  again.keys("M");
  ASSERT_TRUE(again.wait_for_text("Good luck Ann!")) << again.screen();
  // Past the screen's transition.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::string history = again.screen();
  const size_t greeting = history.find("Good luck Ann!");
  EXPECT_NE(greeting, std::string::npos) << history;
  EXPECT_EQ(history.find("Good luck Ann!", greeting + 1), std::string::npos) << history;
  again.keys("Escape");

  // Quit without saving: the death screen, then nothing left to resume.
  ASSERT_TRUE(again.wait_for_text("POWER: 2")) << again.screen();
  again.keys("Q");
  ASSERT_TRUE(again.wait_for_text("QUIT WITHOUT")) << again.screen();
  // The 'x' typed with the answer comes before the death screen: it is
  // dropped, and the screen waits for a key pressed once it is up.
  again.keys("y x");
  ASSERT_TRUE(again.wait_for_text("YOU HAVE JUST DIED! (press any key to quit)")) << again.screen();
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  EXPECT_FALSE(fs::exists(dir_ / "rc.txt")) << "the death screen was dismissed unread";
  EXPECT_EQ(line_of(again.screen(), 1), " YOU HAVE JUST DIED! (press any key to quit)");
  again.keys("x");
  ASSERT_TRUE(again.wait_for_exit());
  EXPECT_EQ(read_file(dir_ / "rc.txt"), "0\n");
  EXPECT_EQ(read_file(dir_ / "before.txt"), read_file(dir_ / "after.txt"));
  EXPECT_TRUE(fs::is_empty(dir_ / "save"));
  const std::string page = read_file(dir_ / "death.htm");
  EXPECT_EQ(page.rfind("<html><head><title> Korvexis Screenshots </title></head>", 0), 0u);
}

TEST_F(EndToEnd, AKeyThatChangesNothingOnScreenWritesNothingToTheTerminal) {
  use_quiet_data(dir_);
  GameInPty game(BLASTDELVE_BINARY, dir_, "Ann");
  EXPECT_GT(game.settle(), 0);  // the intro
  EXPECT_GT(game.key(' '), 0);  // the first maze
  game.key('z');  // a key without a binding: the messages of the arrival go
  EXPECT_EQ(game.key('z'), 0) << "a key without a binding: " << printable(game.output());
  EXPECT_GT(game.key('8'), 0) << "the border: a message";
  EXPECT_EQ(game.key('8'), 0) << "the same message again: " << printable(game.output());
  EXPECT_GT(game.key('2'), 0) << "a step";
  for (char k : {'Q', 'y', 'x'}) game.key(k);
  EXPECT_TRUE(game.finish());
}

// What the terminal shows, played from the bytes the game wrote.
struct PlayedGame {
  GameInPty game;
  TerminalModel terminal;
  explicit PlayedGame(const fs::path& dir) : game(BLASTDELVE_BINARY, dir, "Ann") {
    game.settle();
    terminal.feed(game.output());
  }
  long key(char c) {
    const long bytes = game.key(c);
    terminal.feed(game.output());
    return bytes;
  }
  // Quit without saving, and the key that leaves the death screen: true
  // when the game then ends.
  bool quit() {
    for (char k : {'Q', 'y', 'x'}) key(k);
    return game.finish();
  }
  bool hero_under_cursor() const {
    return terminal.cursor_visible() && terminal.at(terminal.cursor_row(), terminal.cursor_col()).ch == '@';
  }
};

// A step leaves as one write, without hiding and showing the cursor, and
// the cursor waits on the hero.
TEST_F(EndToEnd, AStepIsOneWriteAndTheCursorWaitsOnTheHero) {
  use_quiet_data(dir_);
  PlayedGame played(dir_);
  played.key(' ');
  ASSERT_TRUE(played.hero_under_cursor());
  for (char k : {'2', '8', '6', '4'}) {
    SCOPED_TRACE(std::string("step ") + k);
    EXPECT_GT(played.key(k), 0);
    EXPECT_EQ(played.game.writes(), 1u);
    EXPECT_EQ(played.game.output().find("\x1b[?25"), std::string::npos) << printable(played.game.output());
    EXPECT_TRUE(played.hero_under_cursor()) << printable(played.game.output());
  }
  EXPECT_EQ(played.terminal.unknown(), "");
  EXPECT_TRUE(played.quit());
}

// An animation shows each of its frames while it waits: the hero's bomb
// (range 3) draws its three rings of '*' before the turn's end is drawn,
// and the message history comes and goes through frames of a transition.
TEST_F(EndToEnd, AnimationsShowTheirFramesWhileTheyWait) {
  use_quiet_data(dir_);
  PlayedGame played(dir_);
  played.key(' ');
  // A bomb south of the start, and out of its reach: back north, then east.
  for (char k : {'2', 'f', '8', '6'}) played.key(k);
  bool exploded = false;
  for (int i = 0; i < 20 && !exploded; ++i) {
    played.key('5');
    exploded = played.game.output().find('*') != std::string::npos;
  }
  ASSERT_TRUE(exploded);
  EXPECT_GE(played.game.writes(), 3u) << printable(played.game.output());
  EXPECT_TRUE(played.hero_under_cursor());
  for (const char k : {'M', '\x1b'}) {
    SCOPED_TRACE(std::string("the history, key ") + k);
    played.key(k);
    EXPECT_GE(played.game.writes(), 3u);
  }
  EXPECT_TRUE(played.hero_under_cursor());
  EXPECT_TRUE(played.quit());
}

TEST_F(EndToEnd, AfterAResizeTheWholeScreenIsDrawnAgain) {
  use_quiet_data(dir_);
  Terminal terminal(dir_);
  terminal.start("Ann");
  ASSERT_TRUE(terminal.wait_for_text("(and now press any key to continue)")) << terminal.screen();
  terminal.keys("Space");
  ASSERT_TRUE(terminal.wait_for_text("POWER: 2")) << terminal.screen();
  terminal.keys("8");  // north of the start lies the border
  ASSERT_TRUE(terminal.wait_for_text("Something is blocking your way.")) << terminal.screen();
  const std::string before = terminal.screen();

  // Narrower than the panel: its message is cut at the edge, not wrapped
  // into the map below.
  terminal.resize(60, 20);
  ASSERT_TRUE(terminal.wait_for_screen([&](const std::string& now) {
    return line_of(now, 11) == line_of(before, 11).substr(0, 60);
  })) << terminal.screen();
  const std::string narrow = terminal.screen();
  for (int row = 0; row < 20; ++row) EXPECT_EQ(line_of(narrow, row), line_of(before, row).substr(0, 60)) << row;

  terminal.resize(80, 25);
  EXPECT_TRUE(terminal.wait_for_screen([&](const std::string& now) { return now == before; }))
      << terminal.screen() << "\nbefore the resize:\n" << before;
  terminal.keys("Q");
  ASSERT_TRUE(terminal.wait_for_text("QUIT WITHOUT")) << terminal.screen();
  terminal.keys("y");
  ASSERT_TRUE(terminal.wait_for_text("YOU HAVE JUST DIED!")) << terminal.screen();
  // A key typed while the death screen is still coming up is thrown away.
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  terminal.keys("x");
  ASSERT_TRUE(terminal.wait_for_exit());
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
  EXPECT_NE(out.find("rc=28"), std::string::npos) << out;
}

// Past the intro to the first maze.
void enter_the_maze(Terminal& terminal) {
  ASSERT_TRUE(terminal.wait_for_text("(and now press any key to continue)")) << terminal.screen();
  terminal.keys("Space");
  ASSERT_TRUE(terminal.wait_for_text("POWER: 2")) << terminal.screen();
}

// The hero steps south of his start: what the maze shows at a resume.
void step_south(Terminal& terminal) {
  terminal.keys("2");
  for (int i = 0; i < 100 && cell_at(terminal.screen(), 2, 3) != '@'; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_EQ(cell_at(terminal.screen(), 2, 3), '@') << terminal.screen();
}

void expect_resumed_one_step_south(Terminal& terminal, const fs::path& dir) {
  for (const char* file : {"rc.txt", "before.txt", "after.txt"}) fs::remove(dir / file);
  terminal.start("Ann");
  enter_the_maze(terminal);
  EXPECT_EQ(cell_at(terminal.screen(), 2, 3), '@') << terminal.screen();
  EXPECT_EQ(terminal.screen().find("Good luck"), std::string::npos) << terminal.screen();
  terminal.keys("S");
  terminal.keys("y");
  ASSERT_TRUE(terminal.wait_for_exit()) << terminal.screen();
}

// The terminal closed or the game told to end, in the middle of play: the
// game is saved as save and quit saves it, the terminal is given back, and
// the next start resumes it.
TEST_F(EndToEnd, AHangUpOrATerminationSavesTheGameForTheNextStart) {
  fs::remove(dir_ / "data");
  copy_quiet_data(dir_ / "data");
  for (const char* signal : {"HUP", "TERM"}) {
    SCOPED_TRACE(signal);
    fs::remove_all(dir_ / "save");
    for (const char* file : {"rc.txt", "before.txt", "after.txt"}) fs::remove(dir_ / file);
    Terminal terminal(dir_);
    terminal.start("Ann");
    enter_the_maze(terminal);
    step_south(terminal);
    const std::string pid = terminal.game_pid();
    ASSERT_FALSE(pid.empty());
    run(std::string("kill -") + signal + " " + pid);
    ASSERT_TRUE(terminal.wait_for_exit()) << terminal.screen();
    EXPECT_EQ(read_file(dir_ / "rc.txt"), "0\n");
    EXPECT_EQ(read_file(dir_ / "before.txt"), read_file(dir_ / "after.txt"));
    for (const char* file : {"Ann.sav", "Ann.un", "Ann.opt", "Ann.msg", "Ann.s01"}) {
      EXPECT_TRUE(fs::exists(dir_ / "save" / file)) << file;
    }
    expect_resumed_one_step_south(terminal, dir_);
  }
}

// Input that ends: from /dev/null the intro ends the game cleanly; from a
// pipe the keys are played and the end of the pipe saves the game. Both
// end at once instead of spinning on the read.
TEST_F(EndToEnd, TheEndOfInputEndsTheGameAndKeepsIt) {
  fs::remove(dir_ / "data");
  copy_quiet_data(dir_ / "data");
  Terminal terminal(dir_);
  terminal.start("Ann < /dev/null");
  ASSERT_TRUE(terminal.wait_for_exit()) << terminal.screen();
  EXPECT_EQ(read_file(dir_ / "rc.txt"), "0\n");
  EXPECT_TRUE(fs::is_empty(dir_ / "save"));

  for (const char* file : {"rc.txt", "before.txt", "after.txt"}) fs::remove(dir_ / file);
  Terminal piped(dir_);
  std::ofstream(dir_ / "keys.txt") << " 2";
  piped.start("Ann < keys.txt");
  ASSERT_TRUE(piped.wait_for_exit()) << piped.screen();
  EXPECT_EQ(read_file(dir_ / "rc.txt"), "0\n");
  EXPECT_EQ(read_file(dir_ / "before.txt"), read_file(dir_ / "after.txt"));
  EXPECT_TRUE(fs::exists(dir_ / "save" / "Ann.sav"));
  expect_resumed_one_step_south(piped, dir_);
}

// Save and quit when the level file cannot be written (its temporary's
// name taken by a directory, which stops root too): the error is in the
// message panel, the game goes on, and with the way clear it saves.
TEST_F(EndToEnd, AFailedSaveGoesOnPlaying) {
  fs::remove(dir_ / "data");
  copy_quiet_data(dir_ / "data");
  Terminal terminal(dir_);
  terminal.start("Ann");
  enter_the_maze(terminal);
  fs::create_directory(dir_ / "save" / "Ann.s01.new");
  terminal.keys("S");
  ASSERT_TRUE(terminal.wait_for_text("Are you sure you want to save?")) << terminal.screen();
  terminal.keys("y");
  ASSERT_TRUE(terminal.wait_for_text("Nie udane stworzenie")) << terminal.screen();
  EXPECT_NE(terminal.screen().find("save/Ann.s01"), std::string::npos) << terminal.screen();
  EXPECT_FALSE(fs::exists(dir_ / "save" / "Ann.sav"));
  EXPECT_FALSE(fs::exists(dir_ / "rc.txt"));

  step_south(terminal);

  fs::remove(dir_ / "save" / "Ann.s01.new");
  terminal.keys("S");
  terminal.keys("y");
  ASSERT_TRUE(terminal.wait_for_exit()) << terminal.screen();
  EXPECT_EQ(read_file(dir_ / "rc.txt"), "0\n");
  expect_resumed_one_step_south(terminal, dir_);
}

// A fatal error once the screen is closed waits for one key, as typed: no
// Enter is needed (the line mode that would wait for it would echo too).
TEST_F(EndToEnd, AFatalErrorAfterTheScreenTakesOneKeyUnechoed) {
  fs::create_directory(dir_ / "save");
  std::ofstream(dir_ / "save" / "Ann.un", std::ios::binary) << std::string("\xe8\x03\0\0", 4);
  std::ofstream(dir_ / "save" / "Ann.sav", std::ios::binary) << std::string("\x07\0\0\0BOH", 7);
  Terminal terminal(dir_);
  terminal.start("Ann");
  ASSERT_TRUE(terminal.wait_for_text("(and now press any key to continue)")) << terminal.screen();
  terminal.keys("Space");
  ASSERT_TRUE(terminal.wait_for_text("BLAD ODCZYTU: Nieoczekiwany koniec pliku")) << terminal.screen();
  terminal.keys("x");
  ASSERT_TRUE(terminal.wait_for_exit()) << terminal.screen();
  EXPECT_EQ(read_file(dir_ / "rc.txt"), "223\n");
  EXPECT_EQ(read_file(dir_ / "before.txt"), read_file(dir_ / "after.txt"));
}

}  // namespace

namespace {

// Waits (bounded) until the hero shows on that cell.
bool wait_for_hero_at(Terminal& terminal, int col, int row) {
  for (int i = 0; i < 200; ++i) {
    if (cell_at(terminal.screen(), col, row) == '@') return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// One run of the game in a terminal of its own: past the intro, the hero
// seen at (col, row), a step south when asked, then save and quit. Empty
// when all that happened and the game ended with 0, else the screen.
std::string play_and_save(const fs::path& dir, const std::string& name, int col, int row, bool step) {
  for (const char* file : {"rc.txt", "before.txt", "after.txt"}) fs::remove(dir / file);
  Terminal terminal(dir);
  terminal.start("'" + name + "'");
  const auto failed = [&terminal] { return "stopped at:\n" + terminal.screen(); };
  if (!terminal.wait_for_text("(and now press any key to continue)")) return failed();
  terminal.keys("Space");
  if (!terminal.wait_for_text("POWER: 2") || !wait_for_hero_at(terminal, col, row)) return failed();
  if (step) {
    terminal.keys("2");
    if (!wait_for_hero_at(terminal, col, row + 1)) return failed();
  }
  terminal.keys("S");
  if (!terminal.wait_for_text("Are you sure you want to save?")) return failed();
  terminal.keys("y");
  if (!terminal.wait_for_exit() || read_file(dir / "rc.txt") != "0\n") return failed();
  return "";
}

TEST_F(EndToEnd, ANewGameAfterAStaleLevelFileStartsOnAFreshMaze) {
  fs::remove(dir_ / "data");
  copy_quiet_data(dir_ / "data");
  ASSERT_EQ(play_and_save(dir_, "Ann", 2, 2, true), "");
  // The hero file gone, the maze file of that game still there.
  fs::remove(dir_ / "save" / "Ann.sav");
  ASSERT_TRUE(fs::exists(dir_ / "save" / "Ann.s01"));
  // The new game's hero stands on its start cell and steps from it.
  ASSERT_EQ(play_and_save(dir_, "Ann", 2, 2, true), "");
}

TEST_F(EndToEnd, AThreeHundredLetterNameSavesAndResumes) {
  fs::remove(dir_ / "data");
  copy_quiet_data(dir_ / "data");
  const std::string name(300, 'a');
  const std::string base(200, 'a');
  ASSERT_EQ(play_and_save(dir_, name, 2, 2, true), "");
  for (const char* extension : {".sav", ".un", ".opt", ".msg", ".s01"}) {
    EXPECT_TRUE(fs::exists(dir_ / "save" / (base + extension))) << extension;
  }
  EXPECT_EQ(read_file(dir_ / "before.txt"), read_file(dir_ / "after.txt"));
  // Resumed where he stood, and saved again.
  ASSERT_EQ(play_and_save(dir_, name, 2, 3, false), "");
}

}  // namespace
