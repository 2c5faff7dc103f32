/*
 * Sets up animals and searchlights and clones them: a new object takes the source's fields, then
 * finish_copy detaches it from the source.
 */
#include "creature_family/animals.h"

ZWIERZAK::ZWIERZAK() : WROGI(CREATURE_CLASS::ZWIERZAK) { class_name = "ZWIERZAK"; }

MONSTER* ZWIERZAK::duplikuj() {
  auto* copy = new ZWIERZAK;
  copy->WROGI::operator=(*this);
  copy->finish_copy();
  return copy;
}

REFLEKTOR::REFLEKTOR() : WROGI(CREATURE_CLASS::REFLEKTOR) {
  class_name = "REFLEKTOR";
  skills.fill(0);
  resists.fill(0);
  resists[resist_index::ELECTRIC] = -30;
  // Its effective speed is then 1.
  speed.value = 0;
  speed.maximum = 0;
}

MONSTER* REFLEKTOR::duplikuj() {
  auto* copy = new REFLEKTOR;
  copy->WROGI::operator=(*this);
  // The beam fields belong to this class, so WROGI::operator= does not bring them.
  copy->beam_target_x = beam_target_x;
  copy->beam_target_y = beam_target_y;
  copy->finish_copy();
  copy->target = nullptr;
  return copy;
}
