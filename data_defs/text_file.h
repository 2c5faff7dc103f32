// The line reader of every data and option file, the grammar the definition
// files share, and the parsers that turn one definition line into a value.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int text_line_buffer_size = 5000;
// A longer physical line comes back in pieces of this many characters.
inline constexpr int text_line_max = text_line_buffer_size - 1;

class TEXT_FILE {
 public:
  TEXT_FILE();
  TEXT_FILE(const TEXT_FILE&) = delete;
  TEXT_FILE& operator=(const TEXT_FILE&) = delete;
  // Closes a stream left open (a fatal error in the middle of a file).
  ~TEXT_FILE();

  bool open_for_reading(const std::string& name);
  bool open_for_writing(const std::string& name);
  // One line with its line end, every '_' turned into a blank; "" only at the
  // end of the file. A carriage return before the line end is part of it.
  std::string read_line();
  void write_line(const std::string& text);
  void close_file();

  std::FILE* file = nullptr;
  std::string file_name;
  std::unique_ptr<char[]> buffer;
  int32_t line_number = 0;
};

// A definition line in its two forms: the raw line cuts quoted texts (they
// keep their letter case), the key line finds keys, heads, numbers and words.
struct DEFINITION_LINE {
  std::string raw;
  std::string key_line;
  int32_t number = 0;
};

std::string to_key_line(const std::string& raw);
bool contains(const std::string& line, std::string_view word);

// The progress lines of the loaders go to the plain console.
void print_progress(const std::string& text);

// Opens a definition file or ends the program (exit 0, no key wait).
void open_definition_file(TEXT_FILE& file, const std::string& name);

// One key of a reader: its text as searched in the key line ("NAZWA =") and
// what it does with the line.
struct DEFINITION_KEY {
  std::string_view key;
  std::function<void(const DEFINITION_LINE&)> apply;
};
using DEFINITION_KEYS = std::vector<DEFINITION_KEY>;

// Applies the first key of the table, in table order, found anywhere in the
// key line; false when none is.
bool apply_first_key(const DEFINITION_KEYS& keys, const DEFINITION_LINE& line);

// The loop of the four definition files: comments and empty lines (column 1)
// skipped, '[' lines to the head reader, other lines to the first key found,
// an assignment no key takes ends the program. Returns the number of head
// lines read.
int32_t read_definition_file(const std::string& name,
                             const std::function<void(const DEFINITION_LINE&)>& read_head,
                             const DEFINITION_KEYS& keys);

[[noreturn]] void fail_unknown_assignment(const DEFINITION_LINE& line);
// A '[' line the file's head reader does not know; each file has its code.
[[noreturn]] void fail_unknown_head(const DEFINITION_LINE& line, int code);

// Value parsers. Those that take a line number end the program on a value
// they do not know.
std::string parse_quoted(const std::string& line, int32_t line_number);
// A text of the data that a save keeps, whole or inside a name: one that
// no save file could hold ends the program at its line.
void check_saved_text(const std::string& text, int32_t line_number);
// parse_quoted, then that check.
std::string parse_saved_text(const std::string& line, int32_t line_number);
int32_t parse_int(const std::string& line);
bool parse_bool(const std::string& line);
int32_t parse_category(const std::string& line, int32_t line_number);
int32_t parse_skill(const std::string& line, int32_t line_number);
int32_t parse_resist(const std::string& line, int32_t line_number);
int32_t parse_feature(const std::string& line, int32_t line_number);
int32_t parse_ai_restriction(const std::string& line);
int32_t parse_group(const std::string& line, int32_t line_number);
int32_t parse_fire_mode(const std::string& line, int32_t line_number);
int32_t parse_purpose(const std::string& line, int32_t line_number);
int32_t parse_effect_flags(const std::string& line);
