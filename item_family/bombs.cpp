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

// Arming, the fuse, the blast, damage, worth, panel and the name come with
// the bomb rules.
bool GRANAT::Aktywuj() { unbuilt_operation("GRANAT::Aktywuj", class_name); }
int32_t GRANAT::take_damage(int32_t) { unbuilt_operation("GRANAT::take_damage", class_name); }
void GRANAT::upkeep() { unbuilt_operation("GRANAT::upkeep", class_name); }
