// A robot: a creature whose body is a robot shell with its CPU, legs and
// the items in its action slots.
#pragma once

#include <cstdint>

#include "creature_family/creature_record.h"

class ROBOT : public WROGI {
 public:
  // No shell, and neither a weapon nor an armour: a robot fights with the
  // parts in its slots. Immune to everything but electricity.
  ROBOT();
  static constexpr bool holds(CREATURE_CLASS c) { return c == CREATURE_CLASS::ROBOT; }
  uint32_t save() override;
  bool load() override;

  // A machine neither heals nor sickens: both do nothing.
  void regenerate() override;
  void update_conditions() override;
  // Only a robot with a shell can be copied; the copy gets its own shell.
  MONSTER* duplikuj() override;

  // The operations ROBOT adds, in slot order.
  virtual bool fire_at_target();
  virtual bool shoot_at(int32_t at_x, int32_t at_y);

  int32_t tracked_x = -1;  // where the tracked creature was last seen
  int32_t tracked_y = -1;
  bool tracked_in_sight = false;
  POWLOKA_ROBOTA* powloka = nullptr;  // the body; the level's list of all items owns it
  int32_t tracked_number = 0;         // UniqueNumber of the creature that turned it on
};

inline ROBOT* as_robot(MONSTER* creature) { return creature_cast<ROBOT>(creature); }
inline const ROBOT* as_robot(const MONSTER* creature) { return creature_cast<ROBOT>(creature); }
