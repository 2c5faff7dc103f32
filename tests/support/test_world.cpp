/*
 * Brings the engine's global state to a known start before a test and undoes it afterwards. The
 * fake clock and the headless terminal are handed to the engine as owned objects, while the
 * fixture keeps plain pointers for tests to steer them; TearDown clears those pointers.
 * reopen_screen may be called again within a test, and later code should then use the backend it
 * returns.
 */
#include "tests/support/test_world.h"

#include <unistd.h>

#include "core/descriptions.h"
#include "core/engine_hooks.h"
#include "core/globals.h"
#include "core/hangup.h"
#include "core/keys.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/random.h"
#include "core/screen.h"
#include "core/tosave.h"

namespace {

// Answers at once with Enter, so a key wanted before the screen is open does not wait on real
// standard input.
int no_stdin_key() { return '\n'; }

}  // namespace

void EngineTest::SetUp() {
  home_ = std::filesystem::current_path();
  reset_screen_state();
  set_pre_screen_key_reader(no_stdin_key);
  message_buffer.reset();
  description_store.reset();
  key_table = KEY_TABLE();
  options = OPTIONS();
  engine_hooks = ENGINE_HOOKS();
  player_name.clear();
  clear_hangup();
  clear_exit_notes();
  auto fake = std::make_unique<FakeClock>();
  // The plain pointer has to be taken before the move, which leaves fake empty.
  clock = fake.get();
  set_clock(std::move(fake));
  init_genrand(test_seed);
  random_script = nullptr;
  unique_counter = unique_counter_start;
  set_fatal_interceptor([](const FatalReport& report) { throw FatalErrorCaught{report}; });
  reopen_screen({25, 80});
}

void EngineTest::TearDown() {
  random_script = nullptr;
  reset_screen_state();
  clear_hangup();
  backend = nullptr;
  set_fatal_interceptor(nullptr);
  set_clock(nullptr);
  clock = nullptr;
  if (!temp_.empty()) {
    // The working directory is moved back before the temporary one is deleted. The error_code
    // overload keeps a failed removal from throwing out of TearDown.
    std::filesystem::current_path(home_);
    std::error_code ignored;
    std::filesystem::remove_all(temp_, ignored);
    temp_.clear();
  }
}

HeadlessBackend& EngineTest::reopen_screen(TerminalSize size, std::deque<int> keys) {
  reset_screen_state();
  set_pre_screen_key_reader(no_stdin_key);
  auto headless = std::make_unique<HeadlessBackend>(size);
  headless->keys = std::move(keys);
  backend = headless.get();
  set_display_backend(std::move(headless));
  open_screen();
  return *backend;
}

std::filesystem::path EngineTest::enter_temp_dir() {
  // Later calls in the same test return to the same directory, with the files already in it.
  if (temp_.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "blastdelve-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary directory");
    temp_ = pattern;
  }
  std::filesystem::current_path(temp_);
  return temp_;
}

std::string EngineTest::shadow_row(int row) const {
  std::string text;
  for (int col = 0; col < 80; ++col) text += shadow_char_at(col, row);
  return text;
}

std::vector<std::string> EngineTest::shadow_rows(int rows) const {
  std::vector<std::string> out;
  for (int row = 0; row < rows; ++row) out.push_back(shadow_row(row));
  return out;
}
