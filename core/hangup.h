// A hang-up: the terminal closed (SIGHUP), a termination (SIGTERM) or the
// end of keyboard input. The signal handler only raises a flag; the key read
// sees it, every open screen or question is left as if Escape had been
// pressed, and the hero's next command saves the game and ends it.
#pragma once

// Catches SIGHUP and SIGTERM, except a signal the caller ignores (nohup):
// then only the end of input counts.
void install_hangup_handlers();
bool hangup_pending();
// The end of input seen by the key read (tests call it too).
void note_hangup();
// For tests.
void clear_hangup();
