#include "hero_player/level_creation.h"

#include <algorithm>
#include <map>

#include "core/check.h"
#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/random.h"
#include "core/saturate.h"
#include "core/save_failure.h"
#include "core/screen.h"
#include "core/text.h"
#include "creature_family/monster.h"
#include "data_defs/def_item.h"
#include "data_defs/definitions.h"
#include "data_defs/random_items.h"
#include "hero_player/arena_level.h"
#include "hero_player/followers.h"
#include "hero_player/hero.h"
#include "hero_player/stairs.h"
#include "hero_player/turn_loop.h"
#include "item_family/level_view.h"
#include "world/level.h"

constinit LEVEL_CHANGE_SERVICES level_change_services;

namespace {

// The level id before the first level of a new game: nothing to leave.
constexpr char start_level_id[] = "START";
constexpr char accepted_level_type[] = "Korvman";
// How far the hero's time may run ahead of a revisited level: a longer gap
// is skipped outright, a shorter one but above the lived gap is cut to it,
// so the level lives through at most that many world turns.
constexpr uint32_t skipped_gap = 10000;
constexpr uint32_t lived_gap = 1000;
// Running totals from this on can never be drawn.
constexpr int32_t undrawable_total = 999999999;

const LEVEL_RECORD& record_or_exit(LEVEL& level, const std::string& id) {
  const auto found = level.level_records.find(id);
  if (found == level.level_records.end()) {
    fatal_error(exit_code::unknown_level_id, strprintf("BLAD: NIEZNANE ID POZIOMU: %s", id.c_str()), false);
  }
  return found->second;
}

// count +/- a draw of up to spread per cent of it: the draw first, then the sign.
int32_t spread_count(int32_t count, int32_t spread) {
  const int32_t variation = random_below(saturate_int32(int64_t{count} * spread / 100));
  const bool plus = coin_flip();
  return saturate_int32(plus ? int64_t{count} + variation : int64_t{count} - variation);
}

// The category whose running total is the smallest above the draw (the
// first of equal totals); 0 when none is.
int32_t draw_category(const std::map<int32_t, int32_t>& weights, int32_t total) {
  const int32_t r = random_below(total);
  int32_t best_total = undrawable_total;
  int32_t category = 0;
  for (const auto& [key, running] : weights) {
    if (running > r && running < best_total) {
      best_total = running;
      category = key;
    }
  }
  return category;
}

// A count from the data stops at the free cells of the maze: more draws
// than that can place nothing a maze can hold, and two billion would run
// for ever.
int32_t population_limit(LEVEL& level, int32_t count) {
  int32_t free_cells = 0;
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) free_cells += level.is_cell_free(x, y);
  }
  return std::min(count, free_cells);
}

// What the previous level left in the cells (blasts, counts of objects
// already deleted, AI marks, searchlight light) must not reach the new maze.
void reset_cell_state(MAP& map) {
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      CELL& cell = map.cells[x][y];
      cell.bomb_danger = 0;
      cell.liczba_gazow = 0;
      cell.liczba_przedmiotow = 0;
      cell.marks = 0;
      cell.lit = false;
    }
  }
}

// True when the stairs he came through are on the map.
bool put_hero_at_arrival_stairs(LEVEL& level) {
  BOHATER* hero = level.hero;
  if (!hero) return false;
  const SCHODY* stairs = arrival_stairs(level.map, *hero);
  if (stairs) hero->set_position(stairs->x, stairs->y);
  return stairs != nullptr;
}

template <typename Service>
Service _registered(Service service, const char* what) {
  return required_service(service, "zmiana poziomu nie ma", what);
}

bool _on_list(const OBJECT_LIST& list, const TOSAVE* object) {
  return std::find(list.begin(), list.end(), object) != list.end();
}

// Stores the level with the hero's files and the counter, empties the
// level and reads the hero back from his files, his followers with him.
void _leave_level(LEVEL& level) {
  const auto load_player = _registered(level_change_services.load_player, "load_player");
  BOHATER* old_hero = level.hero;
  ENGINE_CHECK(old_hero != nullptr, "level.hero!=NULL");

  // Followers still waiting to be brought in on this level stay with him.
  const size_t waiting = old_hero->followers.size();
  collect_followers(*old_hero);
  // No reference may lead from one level's file into the hero's.
  for (TOSAVE* entry : level.creatures) as_creature_entry(entry)->target = nullptr;
  for (MONSTER* follower : old_hero->followers) follower->target = nullptr;
  try {
    level.save();
  } catch (const SAVE_FAILED&) {
    // The hero stays on this level, and so do those who were to follow him.
    old_hero->followers.resize(waiting);
    throw;
  }

  // The save took the hero and his followers off every list, so clearing
  // the level leaves them. The stairs action still runs inside the old
  // hero: he and his followers are freed once the turn loop is out of him.
  CREATURE_LIST followers;
  followers.swap(old_hero->followers);
  ENGINE_CHECK(!_on_list(level.creatures, old_hero), "!on_list(level.creatures,hero)");
  for (MONSTER* follower : followers) {
    ENGINE_CHECK(!_on_list(level.creatures, follower), "!on_list(level.creatures,follower)");
  }
  level.clear_level();
  for (MONSTER* follower : followers) retire_creature(follower);
  retire_creature(old_hero);

  level.hero = load_player(player_name);
}

// The panel shows only this notice while a level is made or caught up.
void _show_wait_notice(const char* notice) {
  message_buffer.clear_message_panel();
  message_buffer.clear_pending_messages();
  message_buffer.add_message(notice, 7);
  message_buffer.flush_messages();
}

// A revisited level catches up with the hero's time.
void catch_up_turn(LEVEL& level, uint32_t hero_time) {
  if (hero_time > level.turn + skipped_gap) {
    level.turn = hero_time;
  } else if (hero_time > level.turn + lived_gap) {
    level.turn = hero_time - lived_gap;
  }
}

// The level came from its file: the hero arrives by the stairs he came
// through and waits off the turn order until he is due.
void arrive_at_known_level(LEVEL& level, const std::string& id) {
  BOHATER* hero = level.hero;
  if (hero) {
    hero->sight.value = level.level_records[id].fov;
    // His position is still the one he had before the file was read: the
    // map's creature flags all came from the file, so none is his to clear.
    const int32_t read_x = hero->x;
    const int32_t read_y = hero->y;
    hero->ZNACZEK::set_position(-1, -1);
    if (!put_hero_at_arrival_stairs(level)) hero->set_position(read_x, read_y);
  }
  _show_wait_notice("Please wait. Calculating changes...");
  refresh_display();
  if (hero) catch_up_turn(level, static_cast<uint32_t>(hero->next_action_time));
  level.map.clear_seen_marks();
  redraw_level_view();
  if (hero) level.creatures.remove(hero);
  level.hero_present = false;
}

}  // namespace

void check_level_type(LEVEL&, const std::string& type) {
  if (type == accepted_level_type) return;
  fatal_error(exit_code::unknown_level_type, strprintf("BLAD: NIEZNANY TYP POZIOMU: %s", type.c_str()), false);
}

void enter_level(LEVEL& level, const std::string& id) {
  if (level.id != start_level_id) _leave_level(level);
  level.id = id;
  if (level.hero) level.hero->level_id = id;
  if (level.load()) {
    arrive_at_known_level(level, id);
    return;
  }
  if (level.turn != 0) {
    _show_wait_notice("Please wait. Creating level...");
  }
  refresh_display();
  const LEVEL_RECORD& record = level.level_records[id];
  if (level.hero) level.hero->sight.value = record.fov;
  check_level_type(level, record.type);
  // Off his old cell first, so that the maze's start flags him even when
  // he stood on the same cell of the level before.
  if (level.hero) level.hero->set_position(-1, -1);
  reset_cell_state(level.map);
  build_arena_level(level.map);
  place_level_items(level, id);
  put_hero_at_arrival_stairs(level);
  place_level_monsters(level, id);
}

void place_level_items(LEVEL& level, const std::string& id) {
  const LEVEL_RECORD& record = record_or_exit(level, id);
  const int32_t n = population_limit(level, spread_count(record.item_count, record.item_count_spread));
  const int32_t first = random_below(4);
  const int32_t group = first + 1 <= n ? random_below(4) + 1 : n;
  const int32_t c = record.item_clustering;
  // The wander of a group, in 64 bits: a huge clustering must not overflow.
  const int32_t wander = saturate_product(2, c);
  int32_t x = 0, y = 0;
  for (int32_t placed = 0; placed < n; ++placed) {
    if (c == 0 || placed == 0) {
      if (!random_free_cell(level, x, y)) return;  // the maze is full
      create_random_level_item(level, id, x, y);
      continue;
    }
    for (int32_t member = 0; member < group; ++member) {
      x = saturate_int32(int64_t{x} + random_below(wander) - c);
      y = saturate_int32(int64_t{y} + random_below(wander) - c);
      if (level.map.blocks_move(x, y)) continue;
      create_random_level_item(level, id, x, y);
      ++placed;
    }
    random_free_cell(level, x, y);
  }
}

void create_random_level_item(LEVEL& level, const std::string& id, int32_t x, int32_t y) {
  const LEVEL_RECORD& record = level.level_records[id];
  const int32_t category = draw_category(record.item_weights, record.item_weight_total);
  if (category == 0) return;
  const int32_t extra = random_below(record.item_param1);
  const int32_t unused = random_below(record.item_param2);
  create_random_item(level, category, x, y, extra, unused);
}

void place_level_monsters(LEVEL& level, const std::string& id) {
  const LEVEL_RECORD& record = record_or_exit(level, id);
  const int32_t m = population_limit(level, spread_count(record.monster_count, record.monster_count_spread));
  for (int32_t i = 0; i < m; ++i) {
    int32_t x = 0, y = 0;
    if (!random_free_cell(level, x, y)) return;  // the maze is full
    // Cells near the hero's start corner stay free.
    if (x > 3 && y > 3) place_level_monster(level, id, x, y, true);
  }
}

void place_level_monster(LEVEL& level, const std::string& id, int32_t x, int32_t y, bool all_speeds) {
  const LEVEL_RECORD& record = level.level_records[id];
  const int32_t category = draw_category(record.monster_weights, record.monster_weight_total);
  if (category == 0) return;
  const std::string* drawn = random_category_member(category);
  if (drawn == nullptr) return;
  const std::string& name = *drawn;
  if (!all_speeds) {
    // Respawning brings no immobile creature.
    const MONSTER* definition = find_monster_definition(name);
    if (definition && definition->speed.value == 0) return;
  }
  create_monster(level, x, y, name);
}
