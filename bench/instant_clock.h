// A clock on which every wait is over at once: animations and transitions
// cost their drawing, not their pauses.
#pragma once

#include <cstdint>
#include <string>

#include "core/clock.h"

class InstantClock final : public Clock {
 public:
  uint32_t wall_ms() override { return now_; }
  uint32_t mono_ms() override { return now_++; }
  void sleep_ms(uint32_t ms) override { now_ += ms; }
  std::string local_time_text() override { return "Sat Dec 26 00:00:00 2026\n"; }

 private:
  uint32_t now_ = 0;
};
