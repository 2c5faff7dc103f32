#include "core/save_failure.h"

#include "core/globals.h"
#include "core/messages.h"

void show_save_failure(const SAVE_FAILURE& failure) {
  // Some texts are framed by line breaks for the error stream; the panel
  // takes the words alone.
  const size_t first = failure.message.find_first_not_of('\n');
  const size_t last = failure.message.find_last_not_of('\n');
  const std::string text = first == std::string::npos ? "" : failure.message.substr(first, last - first + 1);
  message_buffer.add_message(text + "\n", 12);
}
