// The one way the program ends on an error: the terminal is restored, the
// message goes to its stream, a key is awaited where asked, then exit.
#pragma once

#include <functional>
#include <string>

enum class FatalStream { err, out };

struct FatalReport {
  int code = 0;
  std::string message;
  bool waited = false;
  FatalStream stream = FatalStream::err;
};

[[noreturn]] void fatal_error(int code, const std::string& message, bool wait_for_key = true,
                              FatalStream stream = FatalStream::err);

// Tests replace the exit with their own handler (which must throw or abort:
// fatal_error never returns). An empty handler restores the real exit.
using FatalInterceptor = std::function<void(const FatalReport&)>;
void set_fatal_interceptor(FatalInterceptor handler);

// The exception tests usually throw from their interceptor.
struct FatalErrorCaught {
  FatalReport report;
};

// Normal end of the program (save and quit, death, a declined question):
// restores the terminal, writes the notes below to the error stream and
// exits with the code.
[[noreturn]] void exit_program(int code);

// A line for the terminal once the screen is closed, where it stays to be
// read after the program has ended.
void note_at_exit(const std::string& text);
const std::string& exit_notes();
void clear_exit_notes();

// A lower layer called upwards through a service nobody registered: a
// developer's error. `who` says whose service it is ("mapa nie ma").
[[noreturn]] void missing_service(const char* who, const char* what);

// The service itself, or the program stops when it is not registered.
template <typename Service>
Service required_service(Service service, const char* who, const char* what) {
  if (service == nullptr) missing_service(who, what);
  return service;
}
