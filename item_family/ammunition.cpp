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

// Kinds, worth, panel and name come with the stack rules.
bool AMUNICJA::same_kind_as(ITEM*) { unbuilt_operation("AMUNICJA::same_kind_as", class_name); }
int32_t AMUNICJA::worth() { unbuilt_operation("AMUNICJA::worth", class_name); }
void AMUNICJA::draw_stats(int32_t, int32_t, int32_t&, int32_t&) {
  unbuilt_operation("AMUNICJA::draw_stats", class_name);
}
std::string AMUNICJA::display_name() { unbuilt_operation("AMUNICJA::display_name", class_name); }
