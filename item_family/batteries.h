// Batteries: energy for the creature that carries them.
#pragma once

#include "item_family/item.h"

class BATERIA : public ITEM {
 public:
  BATERIA();
  static constexpr bool holds(ITEM_CLASS c) { return c == ITEM_CLASS::BATERIA; }
  uint32_t save() override;
  bool load() override;

  int32_t worth() override;
  void draw_stats(int32_t at_x, int32_t at_y, int32_t& width, int32_t& height) override;
  void upkeep() override;
  // A copy draws a fresh charge from the upper half of the capacity.
  ITEM* duplikuj() override;

  int32_t capacity = 0;       // added to the carrier's maximum energy
  int32_t charge = 0;         // stored while not carried
  int32_t recharge_rate = 0;  // per turn; below 0: one point, 1 in -rate
};

inline BATERIA* as_bateria(ITEM* item) { return item_cast<BATERIA>(item); }
inline const BATERIA* as_bateria(const ITEM* item) { return item_cast<BATERIA>(item); }
