// A robot: a creature whose body is a robot shell with its CPU, legs and
// the items in its action slots.
#pragma once

#include <cstdint>
#include <string>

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
  void draw() override;
  // The robot screen: its description, shell, slots and speed.
  void describe() override;
  void attack(MONSTER* victim) override;
  bool is_badly_wounded() override;
  bool is_near_death() override;
  int32_t take_wounds(int32_t n) override;
  int32_t receive_hit(int32_t n, ITEM* item) override;
  int32_t take_damage_through_armor(int32_t n) override;
  int32_t apply_effect(int32_t kind, int32_t strength) override;
  bool attack_forward() override;
  bool look_around() override;
  int32_t total_weight() override;
  bool dodge(MONSTER* attacker) override;
  int32_t attack_rating() override;
  int32_t defense_rating() override;
  bool die() override;
  int32_t pobierz_akcje() override;
  int32_t wykonaj_akcje(int32_t code) override;
  // Only a robot with a shell can be copied, and the copy gets its own
  // shell; a robot without one gives null.
  MONSTER* duplikuj() override;

  int32_t cell_danger(int32_t at_x, int32_t at_y) override;

  // The operations ROBOT adds, in slot order.
  virtual bool fire_at_target();
  virtual bool shoot_at(int32_t at_x, int32_t at_y);

  int32_t tracked_x = -1;  // where the tracked creature was last seen
  int32_t tracked_y = -1;
  bool tracked_in_sight = false;
  POWLOKA_ROBOTA* powloka = nullptr;  // the body; the level's list of all items owns it
  int32_t tracked_number = 0;         // UniqueNumber of the creature that turned it on
};

// A part's name and its hit points in hundredths, as "Leg <50%>".
std::string part_with_condition(ITEM& part);
// Speed from the legs' powers less the load, at least 1.
int32_t robot_speed(ROBOT& robot);
// Runs the CPU's program once: the letter of the action taken, or the last
// character read (0 for an empty program).
char run_robot_program(ROBOT& robot);
bool has_loaded_gun(ROBOT& robot);
bool reload_guns(ROBOT& robot);
bool detonate_grenades(ROBOT& robot);
// 1 when the operator turned the robot off, 0 when he failed.
int32_t turn_robot_off(ROBOT& robot, MONSTER& operator_);

inline ROBOT* as_robot(MONSTER* creature) { return creature_cast<ROBOT>(creature); }
inline const ROBOT* as_robot(const MONSTER* creature) { return creature_cast<ROBOT>(creature); }
