/*
 * Ends the program on a broken check, closing an open screen before the message is printed.
 */
#include "core/check.h"

#include <cstdio>
#include <cstdlib>

#include "core/screen.h"

void check_failed(const char* file, int line, const char* condition) {
  if (screen_is_open()) shutdown_display();
  std::fprintf(stderr, "%s:%d: Assertion `%s' failed.\n", file, line, condition);
  std::fflush(stderr);
  std::abort();
}
