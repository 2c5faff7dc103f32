/*
 * Gives new ammunition its default values, adding its action letters to the inherited ones, and
 * clones stacks.
 */
#include "item_family/ammunition.h"

AMUNICJA::AMUNICJA() : LICZEBNY(ITEM_CLASS::AMUNICJA) {
  class_name = "AMUNICJA";
  glyph = '|';
  colour = 3;
  action_letters += "gl";
  base_weight = 1;
  hit_points = 1;
  dmg = -10;
  properties = 0;
  price = 1;
}

ITEM* AMUNICJA::duplikuj() {
  return assigned_clone<AMUNICJA>();
}
