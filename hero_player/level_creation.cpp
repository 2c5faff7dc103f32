#include "hero_player/level_creation.h"

#include <map>

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/random.h"
#include "core/saturate.h"
#include "core/screen.h"
#include "core/text.h"
#include "creature_family/monster.h"
#include "data_defs/def_item.h"
#include "data_defs/definitions.h"
#include "data_defs/random_items.h"
#include "hero_player/arena_level.h"
#include "hero_player/hero.h"
#include "world/level.h"

namespace {

constexpr char accepted_level_type[] = "Korvman";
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

void put_hero_at_arrival_stairs(LEVEL& level) {
  BOHATER* hero = level.hero;
  if (!hero) return;
  for (SCHODY* stairs : level.map.stairs) {
    if (stairs->target_level != hero->previous_level_id || stairs->link != hero->arrival_link) continue;
    hero->set_position(stairs->x, stairs->y);
    return;
  }
}

}  // namespace

void check_level_type(LEVEL&, const std::string& type) {
  if (type == accepted_level_type) return;
  fatal_error(exit_code::unknown_level_type, strprintf("BLAD: NIEZNANY TYP POZIOMU: %s", type.c_str()), false);
}

void enter_level(LEVEL& level, const std::string& id) {
  if (level.id != "START") {
    // Leaving a level stores it with the hero's files first: that comes
    // with the saved games.
    fatal_error(exit_code::internal_error, "BLAD: opuszczanie poziomu nie jest jeszcze zbudowane\n");
  }
  level.id = id;
  if (level.hero) level.hero->level_id = id;
  // Every level is new until levels can be saved and loaded again.
  if (level.turn != 0) {
    message_buffer.clear_message_panel();
    message_buffer.clear_pending_messages();
    message_buffer.add_message("Please wait. Creating level...", 7);
    message_buffer.flush_messages();
  }
  refresh_display();
  const LEVEL_RECORD& record = level.level_records[id];
  if (level.hero) level.hero->sight.value = record.fov;
  check_level_type(level, record.type);
  reset_cell_state(level.map);
  build_arena_level(level.map);
  place_level_items(level, id);
  put_hero_at_arrival_stairs(level);
  place_level_monsters(level, id);
}

void place_level_items(LEVEL& level, const std::string& id) {
  const LEVEL_RECORD& record = record_or_exit(level, id);
  const int32_t n = spread_count(record.item_count, record.item_count_spread);
  const int32_t first = random_below(4);
  const int32_t group = first + 1 <= n ? random_below(4) + 1 : n;
  const int32_t c = record.item_clustering;
  int32_t x = 0, y = 0;
  for (int32_t placed = 0; placed < n; ++placed) {
    if (c == 0 || placed == 0) {
      if (random_free_cell(level, x, y)) create_random_level_item(level, id, x, y);
      continue;
    }
    for (int32_t member = 0; member < group; ++member) {
      x += random_below(2 * c) - c;
      y += random_below(2 * c) - c;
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
  const int32_t m = spread_count(record.monster_count, record.monster_count_spread);
  for (int32_t i = 0; i < m; ++i) {
    int32_t x = 0, y = 0;
    // Cells near the hero's start corner stay free.
    if (random_free_cell(level, x, y) && x > 3 && y > 3) place_level_monster(level, id, x, y, true);
  }
}

void place_level_monster(LEVEL& level, const std::string& id, int32_t x, int32_t y, bool all_speeds) {
  const LEVEL_RECORD& record = level.level_records[id];
  const int32_t category = draw_category(record.monster_weights, record.monster_weight_total);
  const auto members = definitions.category_members.find(category);
  if (category == 0 || members == definitions.category_members.end() || members->second.empty()) return;
  const std::string& name = members->second[random_below(static_cast<int32_t>(members->second.size()))];
  if (!all_speeds) {
    // Respawning brings no immobile creature.
    const MONSTER* definition = find_monster_definition(name);
    if (definition && definition->speed.value == 0) return;
  }
  create_monster(level, x, y, name);
}
