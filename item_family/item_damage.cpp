// Items losing and regaining hit points, and the repair kit's readiness.
#include <cstdio>
#include <cstdlib>

#include "core/screen.h"
#include "item_family/item_rules.h"
#include "item_family/weapons.h"

// ---- damage ----

int32_t ITEM::take_damage(int32_t n) {
  if (n < 1) return 0;
  hit_points = saturate_int32(int64_t{hit_points} - n);
  if (hit_points > 0) return n;
  destroy();
  return -1;
}

// ---- repair ----

// 1 for any amount of 1 or more, even at full health; 0 for none.
int32_t ITEM::repair(int32_t n) {
  if (n < 1) return 0;
  hit_points = saturate_int32(std::min<int64_t>(int64_t{hit_points} + n, max_hit_points));
  return 1;
}

bool kit_is_ready(const ZESTAW_NAPRAWCZY& kit) {
  return kit.regeneration_time <= 0 || kit.regeneration == kit.regeneration_time;
}
