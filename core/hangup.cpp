/*
 * Records a hang-up in one flag, raised by a signal or by note_hangup and kept until clear_hangup.
 */
#include "core/hangup.h"

#include <signal.h>

namespace {

// A type that a signal handler may write while the main program reads it.
volatile sig_atomic_t hangup_flag = 0;

extern "C" void on_hangup_signal(int) { hangup_flag = 1; }

void catch_unless_ignored(int signal_number) {
  struct sigaction current {};
  // A failed query also leaves the signal as it was.
  if (sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = on_hangup_signal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a blocked key read must come back and see the flag.
  action.sa_flags = 0;
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

void install_hangup_handlers() {
  catch_unless_ignored(SIGHUP);
  catch_unless_ignored(SIGTERM);
}

bool hangup_pending() { return hangup_flag != 0; }
void note_hangup() { hangup_flag = 1; }
void clear_hangup() { hangup_flag = 0; }
