// What every fuzz target here shares: the game's readers open fixed names
// under the working directory, so each input is written into a private
// directory that is the working directory only while the input runs, and
// corpus and artifact paths on the command line stay relative to where the
// fuzzer was started. Key waits never reach a terminal; fatal errors throw.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/fatal.h"
#include "core/screen.h"

namespace fuzz_workdir {

inline std::filesystem::path home_dir;
inline std::filesystem::path work_dir;

inline void remove_work_dir() {
  std::error_code ignored;
  std::filesystem::remove_all(work_dir, ignored);
}

struct IN_WORK_DIR {
  IN_WORK_DIR() { std::filesystem::current_path(work_dir); }
  ~IN_WORK_DIR() { std::filesystem::current_path(home_dir); }
};

// A crash inside an input happens in the private directory; its artifact
// must land where the fuzzer was started, unless the command line says where.
inline void add_artifact_prefix(int* argc, char*** argv) {
  static const char flag_name[] = "-artifact_prefix=";
  for (int i = 1; i < *argc; ++i) {
    if (std::strncmp((*argv)[i], flag_name, sizeof flag_name - 1) == 0) return;
  }
  static std::string flag = flag_name + (home_dir / "").string();
  static std::vector<char*> args;
  args.assign(*argv, *argv + *argc);
  args.insert(args.begin() + 1, flag.data());
  args.push_back(nullptr);
  *argv = args.data();
  *argc += 1;
}

inline int no_key() { return '\n'; }

// Runs the body; a fatal error must carry one of the expected codes. The
// codes are any container of ints, a braced list among them.
template <typename Codes = std::initializer_list<int>, typename Body>
void expect_clean_end(const Codes& codes, Body&& body) {
  try {
    body();
  } catch (const FatalErrorCaught& caught) {
    for (int code : codes) {
      if (caught.report.code == code) return;
    }
    std::fprintf(stderr, "unexpected exit code %d: %s\n", caught.report.code, caught.report.message.c_str());
    std::abort();
  }
}

inline void write_input(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
  std::fclose(out);
}

// The private directory, named after the target, and the common set-up.
inline void set_up(const char* target, int* argc, char*** argv) {
  home_dir = std::filesystem::current_path();
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(target) + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) std::abort();
  work_dir = pattern;
  std::atexit(remove_work_dir);
  add_artifact_prefix(argc, argv);
  // The progress lines are not wanted here; the fuzzer reports on stderr.
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  set_pre_screen_key_reader(no_key);
  set_fatal_interceptor([](const FatalReport& report) { throw FatalErrorCaught{report}; });
}

}  // namespace fuzz_workdir
