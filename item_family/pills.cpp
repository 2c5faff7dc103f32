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

// Kinds, worth, panel and the per-turn hook come with the pill rules;
// eating one needs the hero (hero_player/item_pills.cpp).
