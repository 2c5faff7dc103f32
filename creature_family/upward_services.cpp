/*
 * Passes calls on the hero and the factories to whatever creature_services holds at that moment,
 * so a service must be registered before the first call that needs it. level_hero and is_hero use
 * no service: they read the creature's class and the global level's list directly.
 */
#include "creature_family/upward_services.h"

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/text.h"
#include "creature_family/intelligent.h"
#include "world/level.h"

namespace {

template <typename Service>
Service _registered(Service service, const char* what) {
  return required_service(service, "stwory nie maja", what);
}

}  // namespace

bool is_hero(const MONSTER* creature) {
  // Null counts as no hero, so level_hero can pass an entry that yielded no creature without
  // testing it.
  return creature != nullptr && creature->creature_class() == CREATURE_CLASS::BOHATER;
}

MONSTER* level_hero() {
  // The turn loop keeps the hero last in the order: look from the end.
  for (auto entry = level.creatures.rbegin(); entry != level.creatures.rend(); ++entry) {
    MONSTER* creature = as_creature_entry(*entry);
    if (is_hero(creature)) return creature;
  }
  return nullptr;
}

void hero_add_experience(MONSTER& hero, int32_t n) {
  _registered(creature_services.add_experience, "add_experience")(hero, n);
}

void hero_stop_repeated_action(MONSTER& hero) {
  _registered(creature_services.stop_repeated_action, "stop_repeated_action")(hero);
}

bool hero_is_resting(const MONSTER& hero) {
  return _registered(creature_services.hero_is_resting, "hero_is_resting")(hero);
}

void hero_practice_skill(MONSTER& hero, int32_t skill) {
  _registered(creature_services.practice_skill, "practice_skill")(hero, skill);
}

ITEM* factory_create_item(int32_t x, int32_t y, const std::string& name) {
  // The last argument is the extra count: create_item turns 0 into an ammunition stack of 0 + 1 =
  // 1.
  return _registered(creature_services.create_item, "create_item")(level, x, y, name, 0);
}

MONSTER* factory_create_monster(int32_t x, int32_t y, const std::string& name) {
  return _registered(creature_services.create_monster, "create_monster")(level, x, y, name);
}
