/*
 * Fills the global key_table from the keyboard file. Each line yields a key code, and the first
 * entry of bindings found in the line tells which field of key_table receives it. Reading stops at
 * the first empty string from read_line, and fields no line names are left untouched.
 */
#include "data_defs/keyboard_file.h"

#include <array>
#include <string_view>

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/globals.h"
#include "core/keys.h"
#include "core/text.h"
#include "data_defs/text_file.h"

namespace {

// Links the text to look for with the key_table field it sets. The bindings array needs a full
// key_table_size rows: a missing one would leave an entry with an empty key and a null member
// pointer.
struct KEY_BINDING {
  std::string_view key;
  int32_t KEY_TABLE::*field;
};

// Test order is part of the format: the directions carry a blank in front,
// so " NW =" never binds N, and the fire keys come before "FIRE =".
constexpr std::array<KEY_BINDING, key_table_size> bindings{{
    {" SW =", &KEY_TABLE::key_sw},
    {" S =", &KEY_TABLE::key_s},
    {" SE =", &KEY_TABLE::key_se},
    {" W =", &KEY_TABLE::key_w},
    {" E =", &KEY_TABLE::key_e},
    {" NW =", &KEY_TABLE::key_nw},
    {" N =", &KEY_TABLE::key_n},
    {" NE =", &KEY_TABLE::key_ne},
    {"GET =", &KEY_TABLE::key_get},
    {"QUIT =", &KEY_TABLE::key_quit},
    {"WAIT =", &KEY_TABLE::key_wait},
    {"ESCAPE =", &KEY_TABLE::key_escape},
    {"BACKSPACE =", &KEY_TABLE::key_backspace},
    {"READMORE =", &KEY_TABLE::key_readmore},
    {"READMORE2 =", &KEY_TABLE::key_readmore2},
    {"INC FIRE =", &KEY_TABLE::key_inc_fire},
    {"DEC FIRE =", &KEY_TABLE::key_dec_fire},
    {"INVENTORY =", &KEY_TABLE::key_inventory},
    {"RELOAD =", &KEY_TABLE::key_reload},
    {"OPTIONS =", &KEY_TABLE::key_options},
    {"FIRE =", &KEY_TABLE::key_fire},
    {"HELP =", &KEY_TABLE::key_help},
    {"CHAR INFO =", &KEY_TABLE::key_char_info},
    {"LOOK =", &KEY_TABLE::key_look},
    {"OPEN =", &KEY_TABLE::key_open},
    {"CLOSE =", &KEY_TABLE::key_close},
    {"THROW =", &KEY_TABLE::key_throw},
    {"SAVE =", &KEY_TABLE::key_save},
    {"UP =", &KEY_TABLE::key_up},
    {"DOWN =", &KEY_TABLE::key_down},
    {"REST =", &KEY_TABLE::key_rest},
    {"AIMNEAR =", &KEY_TABLE::key_aimnear},
    {"MESSAGEBUFFER =", &KEY_TABLE::key_messagebuffer},
    {"ATTACK =", &KEY_TABLE::key_attack},
    {"EXCHANGE =", &KEY_TABLE::key_exchange},
    {"ACTIVATE ARMOR =", &KEY_TABLE::key_activate_armor},
    {"ACTIVATE WEAPON =", &KEY_TABLE::key_activate_weapon},
}};

// A quoted character keeps its case; otherwise the number after '='.
int32_t binding_value(const std::string& raw, const std::string& key_line, int32_t line_number) {
  if (raw.find('"') == std::string::npos) return parse_int(key_line);
  // The cast fixes the sign on every platform: 'a' gives 97, while a byte of 0xE1 gives -31.
  return static_cast<signed char>(parse_quoted(raw, line_number)[0]);
}

// First means first in the table, not leftmost in the line. The pointer refers to static data and
// stays valid; null means that no command is named.
const KEY_BINDING* first_binding_in(const std::string& key_line) {
  for (const KEY_BINDING& binding : bindings) {
    if (contains(key_line, binding.key)) return &binding;
  }
  return nullptr;
}

}  // namespace

bool load_keyboard(DEFINITIONS& /*registry*/) {
  print_progress(std::string("\nReading file ") + keyboard_file_name + "\n");
  TEXT_FILE file;
  open_definition_file(file, keyboard_file_name);
  // No comments here: every line is looked at, and the last binding wins.
  for (;;) {
    const std::string raw = file.read_line();
    if (raw.empty()) break;
    const std::string key_line = to_key_line(raw);
    // Worked out before the command is known, so a line that binds nothing is parsed as well.
    const int32_t value = binding_value(raw, key_line, file.line_number);
    if (const KEY_BINDING* binding = first_binding_in(key_line)) {
      // Nothing compares the codes, so two commands may end up on the same key.
      key_table.*(binding->field) = value;
      continue;
    }
    // A line with " =" but no known command, such as JUMP = 5, ends the program; one without it is
    // skipped as plain text.
    if (contains(key_line, " =")) {
      fatal_error(exit_code::unknown_key_binding,
                  strprintf("\nNieznany klawisz w linii #: %d %s\n\n", file.line_number,
                            key_line.c_str()));
    }
  }
  file.close_file();
  print_progress("  -- Done. Keyboard mapping read.\n");
  return true;
}
