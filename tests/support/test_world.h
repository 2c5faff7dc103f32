// The base of every test: a clean engine with a headless terminal, a fake
// clock, a fixed random seed, and fatal errors turned into exceptions.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/display_headless.h"
#include "core/fatal.h"
#include "core/save_failure.h"

// Never sleeps: every monotonic read moves on 1 ms, a sleep jumps ahead.
class FakeClock final : public Clock {
 public:
  uint32_t wall = 1'000'000;
  uint32_t mono = 0;
  uint32_t slept = 0;
  std::string local_time = "Sat Dec 26 03:51:56 2026\n";

  uint32_t wall_ms() override { return wall; }
  uint32_t mono_ms() override { return mono++; }
  void sleep_ms(uint32_t ms) override {
    mono += ms;
    slept += ms;
  }
  std::string local_time_text() override { return local_time; }
};

inline constexpr uint32_t test_seed = 20261226;

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the screen again on a fresh headless terminal of this size, with
  // keys already typed (the start-up question reads them).
  HeadlessBackend& reopen_screen(TerminalSize size, std::deque<int> keys = {});
  // Makes a fresh temporary directory the working directory until TearDown.
  std::filesystem::path enter_temp_dir();
  // The shadow screen's rows as text (what the game drew, refreshed or not).
  std::vector<std::string> shadow_rows(int rows = 25) const;
  std::string shadow_row(int row) const;

  HeadlessBackend* backend = nullptr;  // owned by the screen layer
  FakeClock* clock = nullptr;          // owned by the clock service

 private:
  std::filesystem::path home_;
  std::filesystem::path temp_;
};

// Runs `body` and returns the fatal report it ended with; fails the test if
// it ended normally.
template <typename Body>
FatalReport expect_fatal(Body&& body) {
  try {
    body();
  } catch (const FatalErrorCaught& caught) {
    return caught.report;
  }
  ADD_FAILURE() << "expected a fatal error";
  return {};
}

// Runs `body` and returns what the save it ran reported when its files could
// not be written; fails the test if nothing failed.
template <typename Body>
SAVE_FAILURE expect_save_failure(Body&& body) {
  try {
    body();
  } catch (const SAVE_FAILED& failed) {
    return failed.failure;
  }
  ADD_FAILURE() << "expected a failed save";
  return {};
}

