#include "hero_player/hero_screens.h"

#include <string>

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/globals.h"
#include "core/keys.h"
#include "core/options.h"
#include "core/save_failure.h"
#include "core/screen.h"
#include "core/text.h"
#include "item_family/level_view.h"

constinit OPTIONS_FILE_SERVICES options_file_services;

namespace {

constexpr const char* default_options_file = "default.opt";

constexpr const char* service_owner = "ekran opcji nie ma";

// A file that cannot be written leaves its error in the message panel; the
// flags stay as set.
void _save_options(const std::string& file_name) {
  const auto save_options = required_service(options_file_services.save_options, service_owner, "save_options");
  try {
    save_options(file_name);
  } catch (const SAVE_FAILED& failed) {
    show_save_failure(failed.failure);
  }
}

std::string _player_options_path() {
  return required_service(options_file_services.player_options_path, service_owner,
                          "player_options_path")();
}

// "3: Auto aim nearest enemy: true ": the values are padded alike so a
// redraw leaves no trailing letter.
std::string _option_line(int index) {
  return std::to_string(index) + ": " + std::string(OPTIONS::title(index)) + " " +
         (options.flag(index) ? "true " : "false");
}

void _toggle(int index) {
  options.flag(index) = !options.flag(index);
  if (index != 0) return;
  // Special effects animate while no key is pressed: key reads stop waiting.
  if (options.special_fx) {
    enable_nodelay();
  } else {
    disable_nodelay();
  }
}

void _draw_option_lines() {
  for (int i = 0; i < OPTIONS::count; ++i) {
    set_color(9);
    print_text(1, 5 + i, _option_line(i));
    set_color(14);
    print_number(1, 5 + i, i);
  }
}

}  // namespace

void run_options_screen(BOHATER&) {
  clear_screen();
  set_color(15);
  print_text(1, 1, "OPTIONS");
  set_color(9);
  print_text(1, 25, "[D] Make them default");
  set_color(14);
  print_char(2, 25, 'D');
  int key = 0;
  while (key != key_table.key_escape) {
    if (key == 'd' || key == 'D') _save_options(default_options_file);
    if (key >= '0' && key < '0' + OPTIONS::count) _toggle(key - '0');
    _draw_option_lines();
    screen_transition_fire();
    key = key_table.wait_key();
  }
  // The player's file is written on every exit, changed or not.
  _save_options(_player_options_path());
  redraw_level_view_animated();
}
