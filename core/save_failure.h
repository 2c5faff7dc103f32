// A save that could not write its files. The save throws it after putting
// the game back as it was before the save; the player reads the error in
// the message panel and plays on, and the files of the last good save stay.
#pragma once

#include <string>

// What to report when a file cannot be written: the error of the file's
// creation (message, exit code, whether it waits for a key).
struct SAVE_FAILURE {
  int code = 0;
  std::string message;
  bool wait_for_key = true;
};

struct SAVE_FAILED {
  SAVE_FAILURE failure;
};

// The failure's text in the message panel, on a line of its own.
void show_save_failure(const SAVE_FAILURE& failure);
