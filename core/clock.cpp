/*
 * Serves time and sleeping through one replaceable Clock, which starts as the system's own, built
 * on first use.
 */
#include "core/clock.h"

#include <ctime>
#include <thread>

#include "core/screen.h"

namespace {

class SystemClock final : public Clock {
 public:
  uint32_t wall_ms() override {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    // Unsigned arithmetic drops the high bits: 4294968 s and 0 ns give 704, not 4294968000.
    return static_cast<uint32_t>(ts.tv_sec) * 1000u + static_cast<uint32_t>(ts.tv_nsec / 1000000);
  }
  uint32_t mono_ms() override {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(ts.tv_sec) * 1000u + static_cast<uint32_t>(ts.tv_nsec / 1000000);
  }
  void sleep_ms(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
  std::string local_time_text() override {
    time_t now = time(nullptr);
    char buffer[64] = {};
    if (!ctime_r(&now, buffer)) return "\n";
    return buffer;
  }
};

std::unique_ptr<Clock>& installed() {
  static std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
  return clock;
}

}  // namespace

Clock& clock_source() { return *installed(); }

void set_clock(std::unique_ptr<Clock> clock) {
  // The previous clock is destroyed here, so a reference taken from clock_source() must not be
  // used afterwards.
  installed() = clock ? std::move(clock) : std::make_unique<SystemClock>();
}

uint32_t now_ms() { return clock_source().wall_ms(); }

void delay_ms(uint32_t n) {
  // An animation's frame shows while it is waited on.
  show_screen();
  Clock& clock = clock_source();
  const uint32_t start = clock.mono_ms();
  for (;;) {
    // With start at 4294967290 and a reading of 10, the difference is 16.
    const uint32_t elapsed = clock.mono_ms() - start;  // wrap-safe
    if (elapsed >= n) return;
    // Sleeps only the remainder, then measures again, so a sleep that ends early is followed by
    // another.
    clock.sleep_ms(n - elapsed);
  }
}
