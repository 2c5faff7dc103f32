#include "item_family/pills.h"

PIGULKA::PIGULKA() : LICZEBNY(ITEM_CLASS::PIGULKA) {
  class_name = "PIGULKA";
  glyph = ',';
  dmg = -10;
  hit = -10;
  def = -10;
  hit_points = 3;
  max_hit_points = 3;
  base_weight = 10;
  price = 100;
  action_letters += "gu";
}

ITEM* PIGULKA::duplikuj() {
  return assigned_clone<PIGULKA>();
}

// Eating, kinds, worth, panel and the per-turn hook come with the pill rules.
int32_t PIGULKA::uzyj_na(MONSTER*) { unbuilt_operation("PIGULKA::uzyj_na", class_name); }
bool PIGULKA::same_kind_as(ITEM*) { unbuilt_operation("PIGULKA::same_kind_as", class_name); }
int32_t PIGULKA::worth() { unbuilt_operation("PIGULKA::worth", class_name); }
void PIGULKA::draw_stats(int32_t, int32_t, int32_t&, int32_t&) {
  unbuilt_operation("PIGULKA::draw_stats", class_name);
}
void PIGULKA::upkeep() { unbuilt_operation("PIGULKA::upkeep", class_name); }
