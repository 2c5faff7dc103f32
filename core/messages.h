// The message panel at the right of the map and the history of the last
// 1000 message lines.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

class MESSAGE_BUFFER {
 public:
  std::string pending;       // each message as " @" + colour byte + text
  std::string last_message;  // the previous message (after the duplicate test)
  int32_t panel_x = 40;
  int32_t panel_y = 11;
  bool muted = false;
  std::deque<std::string> history;  // colour byte + at most 79 characters

  static constexpr size_t history_limit = 1000;
  static constexpr size_t history_line_length = 79;

  void add_message(const std::string& text, int colour);
  void flush_messages();
  void clear_pending_messages();
  void clear_message_panel();
  void show_message_now(const std::string& text, int colour);
  void show_message_history(bool show_only);
  // What the base of an operation a class does not support shows: a notice
  // at the top left, then one character read from standard input.
  void report_unimplemented_virtual(const std::string& name);
  void reset();
};
