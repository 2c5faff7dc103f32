#include "creature_family/robot.h"

#include <memory>

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/text.h"
#include "world/level.h"

ROBOT::ROBOT() : WROGI(CREATURE_CLASS::ROBOT) {
  class_name = "ROBOT";
  weapon = nullptr;
  armor = nullptr;
  resists.fill(100);
  resists[resist_index::ELECTRIC] = 0;
}

MONSTER* ROBOT::duplikuj() {
  // A robot definition without a shell gives a prototype no robot can be
  // made from.
  if (powloka == nullptr) {
    fatal_error(exit_code::robot_without_shell,
                strprintf("Blad - Robot %s nie ma powloki\n", name.c_str()));
  }
  // Owned here until it is whole: a stop halfway leaves nothing behind.
  auto owned = std::make_unique<ROBOT>();
  ROBOT* copy = owned.get();
  copy->WROGI::operator=(*this);
  copy->tracked_x = tracked_x;
  copy->tracked_y = tracked_y;
  copy->tracked_in_sight = tracked_in_sight;
  copy->tracked_number = tracked_number;
  copy->bind_attributes();
  // The embedded weapon and skin came over carried by the source.
  copy->natural_weapon.wlasciciel = copy;
  copy->natural_armor.wlasciciel = copy;

  // The new shell is the robot's body, not an item lying on the level.
  auto* shell = as_powloka_robota(powloka->duplikuj());
  level.remove_last_item();
  if (shell->robot_name != name) shell->robot_name = name;
  shell->wlasciciel = copy;
  copy->powloka = shell;
  copy->set_name(shell->robot_name);

  if (const PROCESOR* cpu = shell->cpu) {
    copy->group = cpu->group;
    for (ATRYBUT* attribute : {&copy->strength, &copy->dexterity, &copy->endurance}) {
      attribute->value = cpu->quality / 4;
      attribute->maximum = cpu->quality / 4;
    }
    for (ATRYBUT* attribute : {&copy->intelligence, &copy->speed}) {
      attribute->value = 1;
      attribute->maximum = 1;
    }
    copy->metabolism.value = 0;
    copy->metabolism.maximum = 0;
    copy->skills.fill(cpu->quality);
  }
  copy->enemy_x = copy->x;
  copy->enemy_y = copy->y;
  // A copy is not on the map yet; the source's cell keeps its own flag.
  copy->x = -1;
  copy->y = -1;
  return owned.release();
}

bool ROBOT::fire_at_target() { unbuilt_operation("ROBOT::fire_at_target", class_name); }

bool ROBOT::shoot_at(int32_t, int32_t) { unbuilt_operation("ROBOT::shoot_at", class_name); }
