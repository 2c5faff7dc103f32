// The mechanisms the special levels hide in their cells: automatic doors,
// weakened mine ceilings and smoke generators. They are never seen.
#include "core/globals.h"
#include "core/messages.h"
#include "core/random.h"
#include "world/level.h"
#include "item_family/junk.h"
#include "item_family/level_view.h"
#include "creature_family/conditions.h"
#include "creature_family/monster.h"

// Each mechanism works from upkeep() alone, which reads the state of its cell on the map and acts
// by purpose. Doors and weak ceilings destroy themselves once their cell is damaged enough;
// drawing is empty so that they stay hidden.
void PRZEDMIOT_STERUJACY::draw() {}

void PRZEDMIOT_STERUJACY::upkeep() {
  // A mechanism that has already gone off must not act again.
  if (destroyed) return;
  MAP& map = level.map;
  switch (purpose) {
    case purpose::AUTO_DOOR_OPEN:
      if (has_monster_around(map, x, y)) {
        // The door is moved first, seen or not; visibility decides only about the message.
        if (map.open_door_at(x, y) && map.is_visible(x, y)) {
          message_buffer.add_message("The door draws aside.", 7);
        }
      } else if (map.is_door_open(x, y)) {
        if (map.close_door_at(x, y) && map.is_visible(x, y)) {
          message_buffer.add_message("The door has closed.", 7);
        }
      }
      // A broken door mechanism leaves the door as it was.
      if (map.damage_percent(x, y) >= 6) destroy();
      break;
    case purpose::WEAK_CORRIDOR_IN_MINES:
      // Damage of 5 leaves the ceiling up, 6 brings it down.
      if (map.damage_percent(x, y) < 6) break;
      map.collapse_ceiling(x, y);
      for (int32_t dx = -1; dx <= 1; ++dx) {
        for (int32_t dy = -1; dy <= 1; ++dy) {
          MONSTER* creature = level.monster_at(x + dx, y + dy);
          if (!creature) continue;
          tell_about(*creature, " has been crushed by collapsed ceiling.", 4);
          // Whoever stands right under the fall dies outright; the neighbouring cells take 50 to
          // 99 wounds.
          if (dx == 0 && dy == 0) {
            creature->die();
          } else {
            creature->take_wounds(random_below(50) + 50);
          }
        }
      }
      destroy();
      break;
    case purpose::SMOKE_GENERATOR:
      // Roughly one turn in 30 gives a cloud, and nothing here ends the generator.
      if (random_below(30) == 0) level.add_gas(x, y, 8, 20000);
      break;
    default:
      break;
  }
}
