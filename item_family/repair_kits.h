// Repair kits: mend an item, then recharge or are used up.
#pragma once

#include "item_family/item.h"

class ZESTAW_NAPRAWCZY : public ITEM {
 public:
  ZESTAW_NAPRAWCZY();
  static constexpr bool holds(ITEM_CLASS c) { return c == ITEM_CLASS::ZESTAW_NAPRAWCZY; }
  uint32_t save() override;
  bool load() override;

  void draw_stats(int32_t at_x, int32_t at_y, int32_t& width, int32_t& height) override;
  void upkeep() override;
  ITEM* duplikuj() override;

  int32_t regeneration_time = -1;  // turns to recharge; below 0: used once
  int32_t regeneration = -1;       // turns since last use
};

inline ZESTAW_NAPRAWCZY* as_zestaw_naprawczy(ITEM* item) {
  return item_cast<ZESTAW_NAPRAWCZY>(item);
}
inline const ZESTAW_NAPRAWCZY* as_zestaw_naprawczy(const ITEM* item) {
  return item_cast<ZESTAW_NAPRAWCZY>(item);
}
