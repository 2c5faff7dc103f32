// Pills: stacks of edible items whose purpose picks the effect.
#pragma once

#include "item_family/stacks.h"

class PIGULKA : public LICZEBNY {
 public:
  PIGULKA();
  static constexpr bool holds(ITEM_CLASS c) { return c == ITEM_CLASS::PIGULKA; }
  uint32_t save() override;
  bool load() override;

  int32_t uzyj_na(MONSTER* creature) override;
  bool same_kind_as(ITEM* other) override;
  int32_t worth() override;
  ITEM* duplikuj() override;

  int32_t pwr = 0;  // effect strength
};

inline PIGULKA* as_pigulka(ITEM* item) { return item_cast<PIGULKA>(item); }
inline const PIGULKA* as_pigulka(const ITEM* item) { return item_cast<PIGULKA>(item); }
