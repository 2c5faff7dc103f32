// The curses backend on a pseudo-terminal of its own: what it sends for
// cells and cursor changes that leave the screen looking as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "core/display.h"

namespace {

constexpr char mark[] = "\x01mark\x01";

// Runs the backend in a child whose terminal is a new pseudo-terminal: a
// blank 80 x 25 screen in colour 7 presented, then `step`, presented. The
// bytes the terminal received for `step` alone.
std::string bytes_sent_by(const std::function<void(DisplayBackend&)>& step) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return "no pseudo-terminal";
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
    backend->set_cursor_visible(false);
    for (int row = 0; row < 25; ++row) {
      for (int col = 0; col < 80; ++col) backend->put_cell(col, row, ' ', 7);
    }
    backend->put_cell(5, 5, 'x', 12);
    backend->present(true);
    if (write(STDOUT_FILENO, mark, sizeof mark - 1) < 0) _exit(3);
    step(*backend);
    backend->present(false);
    if (write(STDOUT_FILENO, mark, sizeof mark - 1) < 0) _exit(3);
    backend->stop();
    _exit(0);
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
  waitpid(child, nullptr, 0);
  close(master);
  const size_t first = out.find(mark);
  const size_t second = first == std::string::npos ? first : out.find(mark, first + 1);
  if (second == std::string::npos) return "no marks in: " + out;
  return out.substr(first + sizeof mark - 1, second - first - (sizeof mark - 1));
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

}  // namespace
