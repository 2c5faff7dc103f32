// The definitions' progress lines would drown a benchmark's report: they
// go to /dev/null while an object of this class lives.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

class QUIET_STDOUT {
 public:
  QUIET_STDOUT() {
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    std::FILE* sink = std::fopen("/dev/null", "w");
    if (!sink) std::abort();
    dup2(fileno(sink), STDOUT_FILENO);
    std::fclose(sink);
  }
  ~QUIET_STDOUT() {
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }
  QUIET_STDOUT(const QUIET_STDOUT&) = delete;
  QUIET_STDOUT& operator=(const QUIET_STDOUT&) = delete;

 private:
  int saved_ = -1;
};
