// Leaving a level by its stairs, and leaving the game by dying.
#include "hero_player/stairs.h"

#include <string>

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/globals.h"
#include "core/keys.h"
#include "core/messages.h"
#include "core/screen.h"
#include "core/screenshot.h"
#include "core/startup.h"
#include "hero_player/hero.h"
#include "hero_player/level_creation.h"
#include "hero_player/turn_loop.h"
#include "item_family/level_view.h"
#include "world/level.h"

namespace {

// Stairs with this target open the holo terminal instead of a level.
constexpr char genetic_machine[] = "Genetic Machine";
// After the change the hero waits this long, so the new level moves first.
constexpr int32_t arrival_delay = 5;

template <typename Service>
Service _registered(Service service, const char* what) {
  return required_service(service, "bohater nie ma", what);
}

void redraw_with_messages() {
  clear_display();
  draw_level_view();
  message_buffer.flush_messages();
}

}  // namespace

SCHODY* arrival_stairs(const MAP& map, const BOHATER& hero) {
  for (SCHODY* stairs : map.stairs) {
    if (stairs->target_level == hero.previous_level_id && stairs->link == hero.arrival_link) return stairs;
  }
  return nullptr;
}

bool use_stairs(BOHATER& hero, int32_t direction) {
  const SCHODY* stairs = level.map.find_stairs(hero.x, hero.y);
  if (!stairs || stairs->leads_down != direction) return false;
  if (stairs->target_level == genetic_machine) {
    _registered(hero_services.run_holo_terminal, "run_holo_terminal")();
    return true;
  }
  // The change frees the stairs record and this hero: keep what is needed.
  const std::string target = stairs->target_level;
  const int32_t link = stairs->link;
  level.map.set_blocks_move(hero.x, hero.y);
  hero.arrival_link = link;
  hero.previous_level_id = level.id;
  enter_level(level, target);
  // The hero of the new level is the one read back from his files.
  if (level.hero) schedule_next_action(*level.hero, arrival_delay);
  return true;
}

void player_death() {
  const auto delete_save_files = _registered(hero_services.delete_save_files, "delete_save_files");
  redraw_with_messages();
  // First, so that nothing can resume a dead hero's game.
  delete_save_files(player_name);
  // The page holds this death only.
  delete_file("death.htm");
  save_screenshot("death", true);
  redraw_with_messages();
  // On a line of its own, clear of the status panel's tail.
  set_color(0);
  print_text(0, 1, std::string(screen_cols, ' '));
  set_color(14);
  print_text(1, 1, "YOU HAVE JUST DIED! (press any key to quit)");
  screen_transition_fire();
  // Keys typed before the screen came up must not dismiss it unread.
  discard_typeahead();
  key_table.wait_key();
  close_and_exit();
}
