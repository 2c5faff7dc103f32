// The clocks of the program. The wall clock seeds the random generator;
// waits and animations use the monotonic one so that a clock step cannot
// hang or skip them. Tests install a fake clock and never sleep.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds x 1000 + milliseconds of the wall clock, wrapping at 32 bits.
  virtual uint32_t wall_ms() = 0;
  // Milliseconds of a monotonic clock, wrapping at 32 bits.
  virtual uint32_t mono_ms() = 0;
  virtual void sleep_ms(uint32_t ms) = 0;
  // The local time in the 24-character form followed by a newline,
  // as "Sat Dec 26 03:51:56 2026\n".
  virtual std::string local_time_text() = 0;
};

Clock& clock_source();
// Installs a clock; nullptr puts the system clock back.
void set_clock(std::unique_ptr<Clock> clock);

uint32_t now_ms();
// Waits until n milliseconds have passed on the monotonic clock.
void delay_ms(uint32_t n);
