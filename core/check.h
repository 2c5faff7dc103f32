// Internal consistency checks: on in every build. A broken one restores the
// terminal, writes "<file>:<line>: Assertion `<condition>' failed." to the
// error stream and aborts; the condition is given as its text.
#pragma once

[[noreturn]] void check_failed(const char* file, int line, const char* condition);

#define ENGINE_CHECK(condition, text)                              \
  do {                                                             \
    if (!(condition)) check_failed(__FILE__, __LINE__, text);      \
  } while (0)
