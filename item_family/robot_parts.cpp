// Robot parts: the shell, its CPU and legs, and the programmer. A shell's
// slots take parts from the map or from their carrier's hands and give
// them back to where the shell is, or to its carrier.
#include "item_family/robot_parts.h"

#include <algorithm>

#include "world/level.h"
#include "creature_family/intelligent.h"
#include "creature_family/robot.h"

// ---- POWLOKA_ROBOTA ----

POWLOKA_ROBOTA::POWLOKA_ROBOTA() : ITEM(ITEM_CLASS::POWLOKA_ROBOTA) {
  class_name = "POWLOKA_ROBOTA";
  action_letters += "gbm";
  glyph = 'R';
  colour = 12;
}

namespace {

// A part's copy, taken off the level again so that it lies nowhere and is
// counted in no cell before it goes into the new shell's slot.
ITEM* _cloned_part(ITEM* part) {
  ITEM* copy = part->duplikuj();
  if (copy) level.remove_last_item();
  return copy;
}

}  // namespace

ITEM* POWLOKA_ROBOTA::duplikuj() {
  auto* copy = new POWLOKA_ROBOTA;
  copy->ITEM::operator=(*this);
  copy->move_slots = move_slots;
  copy->action_slots = action_slots;
  copy->arm = arm;
  copy->robot_name = robot_name;
  for (ITEM* part : move_items) copy->install_move_item(_cloned_part(part));
  for (ITEM* part : action_items) copy->install_action_item(_cloned_part(part));
  if (cpu) copy->install_cpu(_cloned_part(cpu));
  return register_clone(copy);
}

// The shell's slots and its destruction: below, after the other parts.

// ---- PROCESOR ----

PROCESOR::PROCESOR() : ITEM(ITEM_CLASS::PROCESOR) {
  class_name = "PROCESOR";
  action_letters += "gm";
  glyph = '-';
  colour = 3;
}

ITEM* PROCESOR::duplikuj() {
  return assigned_clone<PROCESOR>();
}

// ---- NOGA_ROBOTA ----

NOGA_ROBOTA::NOGA_ROBOTA() : ITEM(ITEM_CLASS::NOGA_ROBOTA) {
  class_name = "NOGA_ROBOTA";
  action_letters += "gm";
  glyph = '-';
  colour = 11;
}

ITEM* NOGA_ROBOTA::duplikuj() {
  return assigned_clone<NOGA_ROBOTA>();
}

// ---- PROGRAMATOR ----

PROGRAMATOR::PROGRAMATOR() : ITEM(ITEM_CLASS::PROGRAMATOR) {
  class_name = "PROGRAMATOR";
  action_letters += "gp";
  glyph = '=';
}

ITEM* PROGRAMATOR::duplikuj() {
  return assigned_clone<PROGRAMATOR>();
}

// ---- POWLOKA_ROBOTA: the slots ----

namespace {

// The robot whose body this shell is, if any.
ROBOT* _robot_of(POWLOKA_ROBOTA& shell) {
  ROBOT* robot = as_robot(shell.wlasciciel);
  return robot != nullptr && robot->powloka == &shell ? robot : nullptr;
}

// A carried part leaves its carrier's hands (a stack goes whole, nobody is
// asked how many) and the map before it goes into a slot.
void _take_in(POWLOKA_ROBOTA& shell, ITEM* item) {
  if (INTELIGENTNY* carrier = as_inteligentny(item->wlasciciel)) carrier->drop_item(item, false);
  level.remove_item(item);
  item->wlasciciel = nullptr;
  item->installed_in = &shell;
}

bool _erase(std::list<ITEM*>& slots, ITEM* item) {
  const auto found = std::find(slots.begin(), slots.end(), item);
  if (found == slots.end()) return false;
  slots.erase(found);
  return true;
}

}  // namespace

bool POWLOKA_ROBOTA::install_cpu(ITEM* item) {
  PROCESOR* processor = as_procesor(item);
  // One CPU to a shell: a second would be lost from every list.
  if (processor == nullptr || cpu != nullptr) return false;
  _take_in(*this, item);
  cpu = processor;
  return true;
}

bool POWLOKA_ROBOTA::install_action_item(ITEM* item) {
  if (item == nullptr || item == this) return false;
  if (static_cast<int64_t>(action_items.size()) >= action_slots) return false;
  _take_in(*this, item);
  action_items.push_back(item);
  return true;
}

bool POWLOKA_ROBOTA::install_move_item(ITEM* item) {
  if (as_noga_robota(item) == nullptr) return false;
  if (static_cast<int64_t>(move_items.size()) >= move_slots) return false;
  _take_in(*this, item);
  move_items.push_back(item);
  return true;
}

bool POWLOKA_ROBOTA::release_part(ITEM* item) {
  item->installed_in = nullptr;
  if (wlasciciel != nullptr && _robot_of(*this) == nullptr) {
    item->set_position(wlasciciel->x, wlasciciel->y);
    level.add_item(item);
    if (INTELIGENTNY* carrier = as_inteligentny(wlasciciel)) carrier->pick_up_item(item, false);
  } else {
    // A working robot's parts fall where the robot stands.
    const int32_t at_x = wlasciciel != nullptr ? wlasciciel->x : x;
    const int32_t at_y = wlasciciel != nullptr ? wlasciciel->y : y;
    item->set_position(at_x, at_y);
    level.add_item(item);
  }
  return true;
}

bool POWLOKA_ROBOTA::remove_cpu() {
  if (cpu == nullptr) return false;
  PROCESOR* removed = cpu;
  cpu = nullptr;
  release_part(removed);
  if (ROBOT* robot = _robot_of(*this)) robot->die();
  return true;
}

bool POWLOKA_ROBOTA::remove_action_item(ITEM* item) {
  // A part that is in no slot here stays where it is.
  if (item == nullptr || !_erase(action_items, item)) return false;
  release_part(item);
  return true;
}

bool POWLOKA_ROBOTA::remove_move_item(ITEM* item) {
  if (item == nullptr || !_erase(move_items, item)) return false;
  release_part(item);
  return true;
}

void POWLOKA_ROBOTA::destroy() {
  if (destroyed) return;
  if (ROBOT* robot = _robot_of(*this)) robot->die();
  // A carried shell leaves its carrier's inventory before it goes.
  if (INTELIGENTNY* carrier = as_inteligentny(wlasciciel)) carrier->remove_from_inventory(this);
  wlasciciel = nullptr;
  remove_cpu();
  while (!action_items.empty()) remove_action_item(action_items.front());
  while (!move_items.empty()) remove_move_item(move_items.front());
  ITEM::destroy();
}
