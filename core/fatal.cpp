/*
 * Ends the program by one of two exits, each closing an open display before it writes to the
 * terminal. An installed interceptor takes the place of the real exit and receives a report
 * instead. Notes gathered during the run are printed by the normal exit; the error exit prints its
 * own message and may wait for a key.
 */
#include "core/fatal.h"

#include <cstdio>
#include <cstdlib>

#include "core/exit_codes.h"
#include "core/globals.h"
#include "core/keys.h"
#include "core/screen.h"

namespace {

// Built on first use, so it is ready even while global objects are still being constructed.
FatalInterceptor& interceptor() {
  static FatalInterceptor handler;
  return handler;
}

std::string& notes() {
  static std::string text;
  return text;
}

}  // namespace

void set_fatal_interceptor(FatalInterceptor handler) { interceptor() = std::move(handler); }

void fatal_error(int code, const std::string& message, bool wait_for_key, FatalStream stream) {
  if (interceptor()) {
    interceptor()(FatalReport{code, message, wait_for_key, stream});
    std::abort();  // an interceptor that returns has nowhere to go
  }
  // Give the terminal back first, so the message stays readable.
  if (screen_is_open()) shutdown_display();
  std::fflush(stdout);
  std::FILE* out = stream == FatalStream::err ? stderr : stdout;
  std::fwrite(message.data(), 1, message.size(), out);
  std::fflush(out);
  if (wait_for_key) key_table.wait_key();
  std::exit(code);
}

void exit_program(int code) {
  if (screen_is_open()) shutdown_display();
  // The display is already closed here, unlike in fatal_error, and the report leaves out the
  // notes.
  if (interceptor()) {
    interceptor()(FatalReport{code, "", false, FatalStream::out});
    std::abort();
  }
  std::fflush(stdout);
  std::fwrite(notes().data(), 1, notes().size(), stderr);
  std::fflush(stderr);
  std::exit(code);
}

void note_at_exit(const std::string& text) { notes() += text; }
const std::string& exit_notes() { return notes(); }
void clear_exit_notes() { notes().clear(); }

void missing_service(const char* who, const char* what) {
  fatal_error(exit_code::internal_error, std::string("BLAD: ") + who + " zarejestrowanej uslugi " + what + "\n");
}
