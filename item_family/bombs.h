// Grenades and bombs: a fuse, a blast range and a power.
#pragma once

#include "item_family/item.h"

class GRANAT : public ITEM {
 public:
  GRANAT();
  static constexpr bool holds(ITEM_CLASS c) { return c == ITEM_CLASS::GRANAT; }

  bool Aktywuj() override;
  int32_t worth() override;
  void draw_stats(int32_t at_x, int32_t at_y, int32_t& width, int32_t& height) override;
  int32_t take_damage(int32_t n) override;
  void upkeep() override;
  std::string display_name() override;
  ITEM* duplikuj() override;

  int32_t timer = -1;  // turns left on the fuse; -1 while not armed
  bool exploded = false;
  bool activated = false;
  int32_t pwr = 0;
  int32_t rng = 0;
  int32_t dly = 0;  // the fuse set when armed
};

inline GRANAT* as_granat(ITEM* item) { return item_cast<GRANAT>(item); }
inline const GRANAT* as_granat(const ITEM* item) { return item_cast<GRANAT>(item); }
