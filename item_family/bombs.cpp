/*
 * Sets a bomb's starting values and clones it whole, so an armed bomb's copy is armed too.
 */
#include "item_family/bombs.h"

GRANAT::GRANAT() : ITEM(ITEM_CLASS::GRANAT) {
  class_name = "GRANAT";
  glyph = '`';
  colour = 5;
  action_letters += "gam";
  properties = property::NORMAL;
  base_weight = 400;
  hit_points = 20;
  max_hit_points = 20;
  price = 1;
}

ITEM* GRANAT::duplikuj() {
  return assigned_clone<GRANAT>();
}
