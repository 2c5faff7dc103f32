// The real game in a pseudo-terminal of its own, typed at one key at a time:
// after each key it waits until the game waits for the next one and counts
// the bytes and the write calls the game sent to the terminal meanwhile.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class GameInPty {
 public:
  GameInPty(const std::string& binary, const std::filesystem::path& dir, const std::string& name) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) std::abort();
    pid_ = fork();
    if (pid_ < 0) std::abort();
    if (pid_ == 0) {
      setsid();
      ioctl(slave_, TIOCSCTTY, 0);
      for (int fd : {0, 1, 2}) dup2(slave_, fd);
      close(master_);
      close(slave_);
      if (chdir(dir.c_str()) != 0) _exit(127);
      setenv("TERM", "xterm", 1);  // one terminal type, so that figures compare
      execl(binary.c_str(), binary.c_str(), name.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~GameInPty() {
    if (!exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(master_);
    close(slave_);
  }
  GameInPty(const GameInPty&) = delete;
  GameInPty& operator=(const GameInPty&) = delete;

  // Types one key; the bytes the game wrote until it waited for the next.
  long key(char c) {
    const uint64_t read_before = io_count("rchar");
    writes_before_ = io_count("syscw");
    if (write(master_, &c, 1) != 1) std::abort();
    return wait_for_next_key(read_before);
  }

  // Waits (bounded) until the game waits for a key with none left to read;
  // the bytes it wrote meanwhile.
  long settle() {
    writes_before_ = io_count("syscw");
    return wait_for_next_key(no_key_typed);
  }

  // Processor time the game has used so far, in nanoseconds.
  uint64_t cpu_ns() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/schedstat");
    uint64_t ns = 0;
    in >> ns;
    return ns;
  }

  bool finish() {
    for (int i = 0; i < 2000 && !has_exited(); ++i) drain(10);
    return exited_;
  }
  const rusage& usage() const { return usage_; }
  // What the game wrote since the last key was typed.
  const std::string& output() const { return output_; }
  // The write calls it made meanwhile (the terminal is all it writes to
  // between keys that neither save nor take screenshots).
  uint64_t writes() const { return writes_; }

 private:
  static constexpr uint64_t no_key_typed = ~uint64_t{0};

  // After a key is typed the game must first have read something: on its
  // way through the terminal the key is in no count yet, while the game
  // still sleeps in the read it is about to wake.
  long wait_for_next_key(uint64_t read_before) {
    output_.clear();
    long bytes = 0;
    auto last_output = std::chrono::steady_clock::now();
    const auto deadline = last_output + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      const long got = drain(1);
      if (got > 0) last_output = std::chrono::steady_clock::now();
      bytes += got;
      if (has_exited()) break;
      if (read_before != no_key_typed && io_count("rchar") <= read_before) continue;
      if (unread_input() == 0 && waits_for_key(last_output)) {
        bytes += drain(0);
        break;
      }
    }
    writes_ = exited_ ? 0 : io_count("syscw") - writes_before_;
    return bytes;
  }

  // Waits up to wait_ms for output, then reads all there is. Without a
  // wait it reads at once: a read also takes in what the terminal still
  // holds on its way from the game, where a poll may not yet see it.
  long drain(int wait_ms) {
    long bytes = 0;
    pollfd fd{master_, POLLIN, 0};
    if (wait_ms > 0 && poll(&fd, 1, wait_ms) <= 0) return 0;
    char buffer[65536];
    for (;;) {
      const ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) break;
      bytes += got;
      output_.append(buffer, static_cast<size_t>(got));
    }
    return bytes;
  }

  int unread_input() const {
    int count = 0;
    ioctl(slave_, FIONREAD, &count);
    return count;
  }

  // One of the game's input and output counters ("rchar", "syscw"); 0 once
  // it is gone.
  uint64_t io_count(const std::string& name) const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/io");
    std::string field;
    uint64_t value = 0;
    while (in >> field >> value) {
      if (field == name + ":") return value;
    }
    return 0;
  }

  // Asleep in a read of the keyboard, or in a poll without a time limit.
  // The kernel names the call only while the game sleeps in it, so a poll
  // that merely looks (with a limit of 0) never counts. Where the kernel
  // does not tell, a while without output stands for it.
  bool waits_for_key(std::chrono::steady_clock::time_point last_output) const {
#if defined(__x86_64__)
    std::ifstream in("/proc/" + std::to_string(pid_) + "/syscall");
    std::string call, first, second, third;
    if (in >> call) {
      if (!(in >> first >> second >> third)) return false;  // running
      const uint64_t limit = std::stoull(third, nullptr, 16);
      if (call == "0") return first == "0x0";                        // read(0, ...)
      if (call == "7") return (limit & 0xffffffffu) == 0xffffffffu;  // poll(..., -1)
      if (call == "271") return limit == 0;                          // ppoll(..., NULL)
      return false;
    }
#endif
    return std::chrono::steady_clock::now() - last_output > std::chrono::milliseconds(300);
  }

  bool has_exited() {
    if (exited_) return true;
    int status = 0;
    if (wait4(pid_, &status, WNOHANG, &usage_) == pid_) exited_ = true;
    return exited_;
  }

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  rusage usage_{};
  std::string output_;
  uint64_t writes_before_ = 0;
  uint64_t writes_ = 0;
};
