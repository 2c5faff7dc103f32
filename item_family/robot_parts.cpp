#include "item_family/robot_parts.h"

#include "world/level.h"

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

// Destruction and the slots need the creatures: item_robot_shell.cpp.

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

