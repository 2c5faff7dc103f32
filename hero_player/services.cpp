#include "hero_player/services.h"

#include "core/engine_hooks.h"
#include "creature_family/monster.h"
#include "data_defs/def_item.h"
#include "data_defs/definitions.h"
#include "data_defs/random_items.h"
#include "hero_player/hero.h"
#include "hero_player/level_creation.h"
#include "item_family/bomb_fuse.h"
#include "item_family/items.h"
#include "world/level.h"

namespace {

bool hero_is_dead() { return level.hero && level.hero->dead; }

std::optional<int32_t> unidentified_colour(const std::string& name) {
  const auto found = definitions.unidentified_names.find(name);
  if (found == definitions.unidentified_names.end()) return std::nullopt;
  return found->second.second;
}

std::list<int32_t> starting_item_categories(const std::string& name) {
  const auto found = definitions.starting_item_categories.find(name);
  if (found == definitions.starting_item_categories.end()) return {};
  return {found->second.begin(), found->second.end()};
}

}  // namespace

void register_game_services() {
  register_level_services();
  register_item_family_services();
  register_terrain_finder();
  engine_hooks.hero_is_dead = hero_is_dead;
  item_services.unidentified_colour = unidentified_colour;
  item_services.unidentified_appearance = [](const std::string& name) -> std::optional<std::string> {
    const auto found = definitions.unidentified_names.find(name);
    if (found == definitions.unidentified_names.end()) return std::nullopt;
    return found->second.first;
  };
  item_services.hero_knows_item_name = [](const std::string& name) {
    return level.hero && level.hero->known_items.count(name) > 0;
  };
  bomb_services.hero_learns_item_name = [](const std::string& name) {
    if (level.hero) level.hero->known_items.insert(name);
  };
  creature_services.starting_item_categories = starting_item_categories;
  creature_services.create_item = create_item;
  creature_services.create_monster = create_monster;
  creature_services.create_random_item = create_random_item_off_map;
  level_services.place_level_monster = place_level_monster;
  creature_services.hero_is_resting = [](const MONSTER& hero) {
    const BOHATER* bohater = as_bohater(&hero);
    return bohater != nullptr && bohater->repeat_mode == 1;
  };
}
