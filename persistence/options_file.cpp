#include "persistence/options_file.h"

#include <array>
#include <cstdint>
#include <vector>

#include "core/exit_codes.h"
#include "core/globals.h"
#include "core/options.h"
#include "core/text.h"
#include "data_defs/text_file.h"
#include "persistence/save_set.h"

namespace {

constexpr char header_line[] = "# OPTIONS\n";

// The order the titles are looked for on a line; a line that holds two
// titles sets the flag of the first one found.
constexpr std::array<int, OPTIONS::count> search_order = {0, 1, 2, 3, 7, 4, 5, 6};

void read_option_line(const std::string& line) {
  for (const int index : search_order) {
    if (!contains(line, OPTIONS::title(index))) continue;
    options.flag(index) = parse_bool(line);
    return;
  }
}

}  // namespace

bool load_options(const std::string& file_name) {
  TEXT_FILE file;
  if (!file.open_for_reading(file_name)) return false;
  // The reader turns '_' into blanks, so "Show_cursor_on_player:" counts.
  for (std::string line = file.read_line(); !line.empty(); line = file.read_line()) {
    read_option_line(line);
  }
  file.close_file();
  return true;
}

bool save_options(const std::string& file_name) {
  // The header line holds its own line end, so an empty line follows it.
  std::string text = std::string(header_line) + "\n";
  for (int index = 0; index < OPTIONS::count; ++index) {
    text += std::string(OPTIONS::title(index)) + " " + (options.flag(index) ? "TRUE" : "FALSE") + "\n";
  }
  write_save_file(file_name, std::vector<uint8_t>(text.begin(), text.end()),
                  {exit_code::normal, strprintf("\nERROR: unable to create file %s.\n\n", file_name.c_str()),
                   false});
  return true;
}
