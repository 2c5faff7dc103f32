#include "core/startup.h"

#include <string_view>

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/screen.h"

namespace {

constexpr std::string_view name_characters =
    "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// The name is saved inside texts (the hero's name, his greeting, messages
// about him) that a saved game reads back only below 1000 bytes: a longer
// name would make a game that saves but never resumes.
constexpr size_t name_length_limit = 200;

void print_centred(int row, const std::string& text) {
  print_text(40 - static_cast<int>(text.size()) / 2, row, text);
}

}  // namespace

std::string accepted_player_name(int argc, char** argv) {
  if (argc < 2 || !argv[1]) return "";
  const std::string name = argv[1];
  for (char c : name) {
    if (name_characters.find(c) == std::string_view::npos) return "";
  }
  return name.substr(0, name_length_limit);
}

void show_intro_screen() {
  set_color(10);
  print_centred(2, "... Blastdelve :) ...");
  set_color(2);
  print_centred(3, "Drop bombs, break the walls, clear every level.");
  print_centred(5, "Written with 'Korvexis: the roguelike' Engine");
  print_centred(9, "Hit alt+enter to switch to full screen.");
  print_centred(10, "Hit '?' (shift+'/') for available actions.");
  print_centred(12, "(and now press any key to continue)");
}

void close_and_exit() {
  clear_display();
  refresh_display();
  exit_program(exit_code::normal);
}
