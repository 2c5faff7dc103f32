/*
 * Fills the callback tables through which the item, bomb, creature and level code reaches the
 * hero, the definitions and the creation functions. Lookups by name go to the loaded definitions
 * and treat an unknown name as an ordinary answer, either no value or an empty list. Hero
 * callbacks either read level.hero at the moment of the call, so they follow a change of hero, or
 * convert the creature they are handed.
 */
#include "hero_player/services.h"

#include "core/check.h"
#include "core/engine_hooks.h"
#include "creature_family/monster.h"
#include "data_defs/def_item.h"
#include "data_defs/definitions.h"
#include "data_defs/random_items.h"
#include "hero_player/hero.h"
#include "hero_player/level_creation.h"
#include "hero_player/turn_loop.h"
#include "item_family/bomb_fuse.h"
#include "item_family/items.h"
#include "world/level.h"

namespace {

// With no hero on the level the answer is false, not dead.
bool hero_is_dead() { return level.hero && level.hero->dead; }

// The creature rules call the hero's own rules only with the hero.
BOHATER& the_hero(MONSTER& creature) {
  BOHATER* hero = as_bohater(&creature);
  ENGINE_CHECK(hero != nullptr, "as_bohater(&creature) != nullptr");
  return *hero;
}

// The appearance and colour an unidentified item shows; null when it has none.
const std::pair<std::string, int32_t>* unidentified_look(const std::string& name) {
  const auto found = definitions.unidentified_names.find(name);
  // The pointer refers into the definitions map, which keeps ownership; callers copy the half of
  // the pair they need.
  return found == definitions.unidentified_names.end() ? nullptr : &found->second;
}

std::optional<int32_t> unidentified_colour(const std::string& name) {
  const auto* look = unidentified_look(name);
  if (look == nullptr) return std::nullopt;
  return look->second;
}

std::list<int32_t> starting_item_categories(const std::string& name) {
  const auto found = definitions.starting_item_categories.find(name);
  if (found == definitions.starting_item_categories.end()) return {};
  // Copies the categories into a fresh list, so the caller may change it without touching the
  // definitions.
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
    const auto* look = unidentified_look(name);
    if (look == nullptr) return std::nullopt;
    return look->first;
  };
  item_services.hero_knows_item_name = [](const std::string& name) {
    // Without a hero no name counts as known.
    return level.hero && level.hero->knows_item_name(name);
  };
  bomb_services.hero_learns_item_name = [](const std::string& name) {
    if (level.hero) level.hero->learn_item_name(name);
  };
  // the_hero checks the conversion, so these three callbacks must be given the hero himself.
  creature_services.add_experience = [](MONSTER& hero, int32_t n) { the_hero(hero).add_experience(n); };
  creature_services.stop_repeated_action = [](MONSTER& hero) { the_hero(hero).stop_repeated_action(); };
  creature_services.practice_skill = [](MONSTER& hero, int32_t skill) {
    the_hero(hero).practice_skill(skill);
  };
  creature_services.starting_item_categories = starting_item_categories;
  creature_services.create_item = create_item;
  creature_services.create_monster = create_monster;
  creature_services.create_random_item = create_random_item_off_map;
  level_services.place_level_monster = place_level_monster;
  level_services.release_creatures_off_lists = release_creatures_off_lists;
  creature_services.hero_is_resting = [](const MONSTER& hero) {
    // Unlike the callbacks above, this one accepts any creature and answers false for one that is
    // not the hero.
    const BOHATER* bohater = as_bohater(&hero);
    return bohater != nullptr && bohater->repeat_mode == 1;
  };
}
