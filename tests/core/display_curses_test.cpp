// The curses backend on a pseudo-terminal of its own: what it sends for
// cells and cursor changes, played on a model of the terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/display.h"
#include "tests/support/terminal_model.h"

namespace {

// Ignored by the terminal (and its model): an operating-system command.
constexpr char mark[] = "\x1b]1337;mark\x07";

void write_mark() {
  if (write(STDOUT_FILENO, mark, sizeof mark - 1) < 0) _exit(3);
}

// The write calls this process has made. Read without allocating: under
// the address sanitizer an allocation can make write calls of its own.
uint64_t write_calls() {
  char text[1024] = {};
  const int fd = open("/proc/self/io", O_RDONLY);
  if (fd < 0) return 0;
  const ssize_t got = read(fd, text, sizeof text - 1);
  close(fd);
  const char* field = got > 0 ? std::strstr(text, "syscw: ") : nullptr;
  return field ? std::strtoull(field + 7, nullptr, 10) : 0;
}

struct TerminalRun {
  std::vector<std::string> parts;  // the output between marks
  int status = -1;                 // the child's exit code
};

// Runs `body` in a child whose terminal is a new 80 x 25 pseudo-terminal
// (TERM=xterm) with the backend started on it; its output cut at the marks.
TerminalRun run_in_terminal(const std::function<int(DisplayBackend&)>& body) {
  TerminalRun run;
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return run;
  const std::string slave_name = ptsname(master);
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    const int slave = open(slave_name.c_str(), O_RDWR);
    if (slave < 0) _exit(2);
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ioctl(slave, TIOCSWINSZ, &size);
    for (int fd : {0, 1, 2}) dup2(slave, fd);
    setenv("TERM", "xterm", 1);
    auto backend = make_curses_backend();
    backend->start();
    backend->set_logical_size({25, 80});
    const int code = body(*backend);
    backend->stop();
    _exit(code);
  }
  std::string out;
  char buffer[4096];
  for (;;) {
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, 5000) <= 0) break;
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) break;  // the child has gone and closed the terminal
    out.append(buffer, static_cast<size_t>(got));
  }
  int status = 0;
  waitpid(child, &status, 0);
  close(master);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  for (size_t at = 0;;) {
    const size_t next = out.find(mark, at);
    run.parts.push_back(out.substr(at, next == std::string::npos ? std::string::npos : next - at));
    if (next == std::string::npos) break;
    at = next + sizeof mark - 1;
  }
  return run;
}

// A blank 80 x 25 screen in colour 7 with an 'x' in colour 12 shown, then
// `step`, shown: the bytes the terminal received for `step` alone.
std::string bytes_sent_by(const std::function<void(DisplayBackend&)>& step) {
  const TerminalRun run = run_in_terminal([&](DisplayBackend& backend) {
    backend.set_cursor_visible(false);
    for (int row = 0; row < 25; ++row) {
      for (int col = 0; col < 80; ++col) backend.put_cell(col, row, ' ', 7);
    }
    backend.put_cell(5, 5, 'x', 12);
    backend.present(true);
    backend.show();
    write_mark();
    step(backend);
    backend.present(false);
    backend.show();
    write_mark();
    return 0;
  });
  if (run.parts.size() != 3) return "no marks in the output";
  return run.parts[1];
}

TEST(CursesBackend, WhatLooksTheSameIsNotSentAgain) {
  struct Case {
    const char* what;
    std::function<void(DisplayBackend&)> step;
  };
  const Case cases[] = {
      {"nothing", [](DisplayBackend&) {}},
      {"the same cell again", [](DisplayBackend& b) { b.put_cell(5, 5, 'x', 12); }},
      {"blanks in another foreground",
       [](DisplayBackend& b) {
         for (int colour : {0, 8, 15}) b.put_cell(10 + colour, 3, ' ', colour);
       }},
      {"a control byte, shown as a blank", [](DisplayBackend& b) { b.put_cell(7, 7, '\n', 2); }},
      {"the cursor shown and hidden again",
       [](DisplayBackend& b) {
         b.set_cursor_visible(true);
         b.set_cursor_visible(false);
       }},
      {"a cell changed and changed back before it was shown",
       [](DisplayBackend& b) {
         b.put_cell(5, 5, 'y', 12);
         b.present(false);
         b.put_cell(5, 5, 'x', 12);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(bytes_sent_by(c.step), "");
  }
}

TEST(CursesBackend, AChangeIsSentWithoutClearingTheTerminal) {
  const std::string sent = bytes_sent_by([](DisplayBackend& b) {
    b.put_cell(5, 5, 'y', 12);
    b.put_cell(20, 3, ' ', 32);  // a blank on blue looks different
  });
  EXPECT_NE(sent.find('y'), std::string::npos) << sent;
  EXPECT_NE(sent.find("\x1b[44m"), std::string::npos) << sent;
  EXPECT_EQ(sent.find("\x1b[2J"), std::string::npos) << sent;
}

// Nothing leaves before show(), and what was presented leaves at the end.
TEST(CursesBackend, TheScreenIsSentWhenShownOrAtTheEnd) {
  const TerminalRun run = run_in_terminal([](DisplayBackend& backend) {
    write_mark();
    backend.put_cell(1, 1, 'a', 7);
    backend.present(true);
    backend.move_cursor(3, 3);
    write_mark();
    backend.show();
    write_mark();
    backend.put_cell(2, 2, 'q', 7);
    backend.present(false);
    write_mark();
    return 0;
  });
  ASSERT_EQ(run.parts.size(), 5u);
  EXPECT_EQ(run.parts[1], "");
  EXPECT_NE(run.parts[2].find('a'), std::string::npos) << run.parts[2];
  EXPECT_EQ(run.parts[3], "");
  const size_t cell = run.parts[4].find('q');
  EXPECT_LT(cell, run.parts[4].find("\x1b[?1049l")) << run.parts[4];
}

// The cursor goes away before the frame it leaves, and comes back after
// the frame it stays on, where it was placed.
TEST(CursesBackend, TheCursorIsHiddenBeforeAFrameAndShownAfterIt) {
  const std::string appearing = bytes_sent_by([](DisplayBackend& b) {
    b.set_cursor_visible(true);
    b.put_cell(40, 10, 'y', 12);
    b.move_cursor(41, 10);
  });
  EXPECT_LT(appearing.find('y'), appearing.find("\x1b[?25h")) << appearing;
  const TerminalRun run = run_in_terminal([](DisplayBackend& backend) {
    backend.set_cursor_visible(true);
    backend.present(true);
    backend.show();
    write_mark();
    backend.set_cursor_visible(false);
    backend.put_cell(40, 10, 'y', 12);
    backend.present(false);
    backend.show();
    write_mark();
    return 0;
  });
  ASSERT_EQ(run.parts.size(), 3u);
  const std::string& leaving = run.parts[1];
  EXPECT_LT(leaving.find("\x1b[?25l"), leaving.find('y')) << leaving;
}

// What a colour number looks like on an 8-colour xterm: the base colours
// in the PC order, bright as bold, three background bands.
TerminalModel::Cell expected_look(unsigned char ch, int colour) {
  static constexpr int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  static constexpr int bands[3] = {0, 1, 4};
  TerminalModel::Cell cell;
  cell.bg = bands[colour / 16];
  if (ch <= ' ' || ch >= 127) return {' ', -1, cell.bg, false};
  cell.ch = static_cast<char>(ch);
  cell.fg = ansi[colour % 8];
  cell.bold = colour > 7;
  return cell;
}

// Random frames of scattered cells, rows of text, rows blanked and words
// with the cursor back at their start, and a full repaint among them: after each frame the terminal shows exactly
// what was put, with the cursor visible where it was placed, and each
// frame left in one write with no code for the cursor's visibility.
TEST(CursesBackend, EveryFrameShowsWhatWasPutInOneWrite) {
  constexpr int frames = 60;
  constexpr unsigned seed = 20270105;
  struct Put {
    int col, row;
    unsigned char ch;
    int colour;
  };
  // The same frames in the child that draws them and here.
  const auto frame = [](std::mt19937& draw, int n) {
    std::vector<Put> puts;
    const int kind = n % 5;
    if (kind == 1) {  // a row of text in one colour
      const int row = static_cast<int>(draw() % 25), colour = static_cast<int>(draw() % 48);
      for (int col = static_cast<int>(draw() % 40); col < 80; ++col) {
        puts.push_back({col, row, static_cast<unsigned char>('a' + draw() % 26), colour});
      }
    } else if (kind == 2) {  // a row blanked from some column on
      const int row = static_cast<int>(draw() % 25), colour = static_cast<int>(draw() % 3 * 16);
      for (int col = static_cast<int>(draw() % 60); col < 80; ++col) puts.push_back({col, row, ' ', colour});
    } else if (kind == 3) {  // a short word, the cursor then back at its start
      const int row = static_cast<int>(draw() % 25), col = static_cast<int>(draw() % 70);
      const int length = 2 + static_cast<int>(draw() % 4);
      for (int i = 0; i < length; ++i) puts.push_back({col + i, row, static_cast<unsigned char>('A' + i), 10});
    } else {  // scattered cells, with blanks and bytes shown as blanks
      const int count = 1 + static_cast<int>(draw() % 30);
      for (int i = 0; i < count; ++i) {
        const char chars[] = {'#', '.', '@', ' ', '\t', static_cast<char>(200), 'o'};
        puts.push_back({static_cast<int>(draw() % 80), static_cast<int>(draw() % 25),
                        static_cast<unsigned char>(chars[draw() % sizeof chars]), static_cast<int>(draw() % 48)});
      }
    }
    return puts;
  };
  // The cursor at the start of a word, elsewhere after the other frames.
  const auto cursor_of = [](const std::vector<Put>& puts, int n) {
    if (n % 5 == 3) return std::pair{puts.front().col, puts.front().row};
    return std::pair{(n * 7) % 80, (n * 3) % 25};
  };
  const TerminalRun run = run_in_terminal([&](DisplayBackend& backend) {
    std::mt19937 draw(seed);
    backend.set_cursor_visible(true);
    for (int row = 0; row < 25; ++row) {
      for (int col = 0; col < 80; ++col) backend.put_cell(col, row, ' ', 7);
    }
    backend.present(true);
    backend.show();
    write_mark();
    int extra_writes = 0;
    for (int n = 0; n < frames; ++n) {
      const std::vector<Put> puts = frame(draw, n);
      for (const Put& p : puts) backend.put_cell(p.col, p.row, p.ch, p.colour);
      const auto [col, row] = cursor_of(puts, n);
      backend.move_cursor(col, row);
      backend.present(n == frames / 2);
      const uint64_t before = write_calls();
      backend.show();
      if (write_calls() - before != 1) ++extra_writes;
      write_mark();
    }
    return extra_writes;
  });
  EXPECT_EQ(run.status, 0) << "frames that took more or less than one write";
  ASSERT_EQ(run.parts.size(), static_cast<size_t>(frames + 2));

  std::mt19937 draw(seed);
  std::vector<TerminalModel::Cell> expected(25 * 80, expected_look(' ', 7));
  TerminalModel terminal;
  terminal.feed(run.parts[0]);
  for (int n = 0; n < frames; ++n) {
    SCOPED_TRACE("frame " + std::to_string(n));
    const std::vector<Put> puts = frame(draw, n);
    for (const Put& p : puts) expected[p.row * 80 + p.col] = expected_look(p.ch, p.colour);
    const std::string& sent = run.parts[n + 1];
    terminal.feed(sent);
    EXPECT_EQ(sent.find("\x1b[?25"), std::string::npos) << "a frame that keeps the cursor shown hides it";
    int wrong = 0;
    for (int row = 0; row < 25; ++row) {
      for (int col = 0; col < 80; ++col) {
        if (!terminal.at(row, col).looks_like(expected[row * 80 + col]) && ++wrong <= 3) {
          const TerminalModel::Cell& is = terminal.at(row, col);
          const TerminalModel::Cell& want = expected[row * 80 + col];
          ADD_FAILURE() << "cell (" << col << ", " << row << ") shows '" << is.ch << "' " << is.fg << "/" << is.bg
                        << (is.bold ? " bold" : "") << ", not '" << want.ch << "' " << want.fg << "/" << want.bg
                        << (want.bold ? " bold" : "");
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    const auto [col, row] = cursor_of(puts, n);
    EXPECT_EQ(terminal.cursor_col(), col);
    EXPECT_EQ(terminal.cursor_row(), row);
    EXPECT_TRUE(terminal.cursor_visible());
  }
  EXPECT_EQ(terminal.unknown(), "");
}

}  // namespace
