// The level's world turn and what it needs of the hero: the activity sign,
// respawning out of his sight, the purge with his death, the cleared level,
// and the followers who came down the stairs with him.
#include <algorithm>
#include <string_view>
#include <vector>

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/geometry.h"
#include "core/random.h"
#include "core/screen.h"
#include "core/tosave.h"
#include "data_defs/definitions.h"
#include "hero_player/hero.h"
#include "hero_player/stairs.h"
#include "item_family/items.h"
#include "world/level.h"

namespace {

constexpr std::string_view victory_picture[] = {
    "#######################################",
    "#.@.@..@@..@..@....@...@..@@..@..@..@.#",
    "#.@.@.@..@.@..@....@...@.@..@.@@.@..@.#",
    "#..@..@..@.@..@....@...@.@..@.@.@@..@.#",
    "#..@..@..@.@..@....@.@.@.@..@.@..@....#",
    "#..@...@@...@@......@.@...@@..@..@..@.#",
    "#######################################",
};

constexpr char victory_level[] = "s03";
constexpr int32_t stairs_x = 20;
constexpr int32_t stairs_y = 12;
constexpr size_t busy_gas_count = 100;

// The spinning sign shows the game is busy while the player cannot act.
void draw_activity_sign(const LEVEL& world) {
  const BOHATER* hero = world.hero;
  const size_t gases = world.gases.size();
  const bool busy = gases > busy_gas_count ||
                    (hero && (hero->status[status_index::STUN] > 0 ||
                              static_cast<uint32_t>(hero->next_action_time - 40) > world.turn ||
                              hero->repeat_mode == 1));
  if (!busy) return;
  if (((world.turn / 3) & 48) != 0 && gases <= busy_gas_count) return;
  const uint32_t n = gases < busy_gas_count ? world.turn / 12 : world.turn;
  static constexpr char signs[4] = {'-', '\\', '|', '/'};
  set_color(15);
  print_char(0, 0, signs[n & 3]);
  refresh_display();
}

// What the game lays for the player to see is remembered as laid, so the
// map shows it wherever the hero stands; a plain terrain assignment would
// forget the cell until he looks at it again.
void lay_remembered(CELL& cell, const CELL& terrain) {
  cell = terrain;
  cell.remembered = true;
  cell.remembered_glyph = cell.glyph;
}

void lay_victory_picture(LEVEL& world) {
  CELL& floor = find_terrain_definition("Floor");
  CELL& wall = find_terrain_definition("Wall");
  CELL& weak_wall = find_terrain_definition("Weak Wall");
  floor.colour = 8;
  weak_wall.colour = 14;
  for (size_t row = 0; row < std::size(victory_picture); ++row) {
    for (size_t col = 0; col < victory_picture[row].size(); ++col) {
      const char c = victory_picture[row][col];
      CELL& cell = world.map.cells[col][row];
      if (c == '#') lay_remembered(cell, wall);
      if (c == '.') lay_remembered(cell, floor);
      if (c == '@') lay_remembered(cell, weak_wall);
    }
  }
}

void lay_stairs_down(LEVEL& world) {
  const CELL& stairs_terrain = find_terrain_definition("Stairs (down)");
  std::list<std::string>& targets = world.exits[world.id];
  // A level without an exit is a dead end: no stairs to lay.
  if (targets.empty()) return;
  const std::string target = targets.front();
  auto* stairs = new SCHODY();
  stairs->leads_down = 1;
  stairs->link = 1;
  stairs->target_level = target;
  stairs->description = fit_for_save("Way to: " + world.level_records[target].name);
  stairs->x = stairs_x;
  stairs->y = stairs_y;
  world.map.stairs.push_back(stairs);
  lay_remembered(world.map.cells[stairs_x][stairs_y], stairs_terrain);
  world.map.set_stairs_flag(stairs_x, stairs_y);
}

// Whatever a creature carries is the level's: it goes with the creature,
// or it would outlive its carrier on the list of all items.
void destroy_carried_items(MONSTER& creature) {
  if (INTELIGENTNY* intelligent = as_inteligentny(&creature)) {
    const ITEM_LIST carried = intelligent->inventory;
    for (ITEM* item : carried) item->destroy();
  }
  if (!creature.wields_natural_weapon() && creature.weapon) creature.weapon->destroy();
  if (creature.wears_armor()) creature.armor->destroy();
  ROBOT* robot = as_robot(&creature);
  if (!robot || !robot->powloka) return;
  // The shell goes with all its parts. Its own destroy would release the
  // parts onto the map and kill the robot; here both are leaving already.
  POWLOKA_ROBOTA* shell = robot->powloka;
  std::list<ITEM*> parts;
  parts.splice(parts.end(), shell->move_items);
  parts.splice(parts.end(), shell->action_items);
  if (shell->cpu) parts.push_back(shell->cpu);
  shell->cpu = nullptr;
  for (ITEM* part : parts) {
    part->installed_in = nullptr;
    part->destroy();
  }
  shell->ITEM::destroy();
}

// A follower with no stairs to arrive by is gone, with all it carries.
void discard_follower(LEVEL& world, MONSTER& follower) {
  destroy_carried_items(follower);
  world.dead_creatures.push_back(&follower);
}

}  // namespace

void LEVEL::world_turn() {
  ++turn;
  draw_activity_sign(*this);
  tick_items();
  tick_monsters();
  tick_gases();
  respawn_monsters();
  purge_and_check_cleared();
}

void LEVEL::respawn_monsters() {
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) map.add_blast(x, y, -1);
  }
  const LEVEL_RECORD& record = level_records[id];
  // A period of 0 or less (bad data) means no respawning.
  if (record.spawn_period <= 0) return;
  if (turn % static_cast<uint32_t>(record.spawn_period) != 0) return;
  if (creatures.size() >= static_cast<size_t>(std::max(record.max_monsters, 0))) return;

  int32_t x = 0, y = 0;
  bool found = false;
  if (hero_present && hero) {
    for (int attempt = 0; attempt < 1000 && !found; ++attempt) {
      found = random_free_cell(*this, x, y) && distance(x, y, hero->x, hero->y) > hero->sight.value &&
              !map.is_lit(x, y);
    }
  } else if (hero_present) {
    for (int attempt = 0; attempt < 1000 && !found; ++attempt) found = random_free_cell(*this, x, y);
  } else {
    found = random_free_cell(*this, x, y);
  }
  if (!found) return;
  if (!level_services.place_level_monster) {
    fatal_error(exit_code::internal_error, "BLAD: brak zasady zaludniania poziomu\n");
  }
  level_services.place_level_monster(*this, id, x, y, false);
}

void LEVEL::purge_and_check_cleared() {
  for (TOSAVE* object : dead_creatures) {
    if (object == hero) {
      if (!level_services.death_sequence) {
        fatal_error(exit_code::internal_error, "BLAD: brak sekwencji smierci bohatera\n");
      }
      level_services.death_sequence();
    }
    creatures.remove(object);
    delete object;
  }
  for (TOSAVE* object : dead_items) {
    all_items.remove(object);
    delete object;
  }
  // Many clouds go out in one turn: one walk of the gas list takes them all.
  std::vector<TOSAVE*> gone(dead_gases.begin(), dead_gases.end());
  std::sort(gone.begin(), gone.end());
  gases.remove_if([&gone](TOSAVE* object) { return std::binary_search(gone.begin(), gone.end(), object); });
  for (TOSAVE* object : dead_gases) delete object;
  dead_creatures.clear();
  dead_items.clear();
  dead_gases.clear();

  // Counted by identity: while the hero is off the list, one creature left
  // is a monster, not him.
  if (creatures.size() != 1 || !hero || creatures.front() != static_cast<TOSAVE*>(hero)) return;
  if (id == victory_level) {
    lay_victory_picture(*this);
  } else {
    lay_stairs_down(*this);
  }
}

void LEVEL::bring_in_followers() {
  if (!hero_present || !hero || hero->followers.empty()) return;
  const SCHODY* arrival = arrival_stairs(map, *hero);
  if (!arrival) {
    for (MONSTER* follower : hero->followers) discard_follower(*this, *follower);
    hero->followers.clear();
    return;
  }
  for (int attempt = 0; attempt < 4 && !hero->followers.empty(); ++attempt) {
    const int32_t x = arrival->x + random_below(3) - 1;
    const int32_t y = arrival->y + random_below(3) - 1;
    if (map.blocks_move(x, y) || map.has_monster(x, y)) continue;
    auto due = std::find_if(hero->followers.begin(), hero->followers.end(),
                            [this](MONSTER* follower) { return is_due(*follower, turn); });
    if (due == hero->followers.end()) continue;
    MONSTER* follower = *due;
    hero->followers.erase(due);
    follower->set_position(x, y);
    creatures.push_back(follower);
  }
}
