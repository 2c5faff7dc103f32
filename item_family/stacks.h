// Stacks: one object standing for `count` like items.
#pragma once

#include "item_family/item.h"

class LICZEBNY : public ITEM {
 public:
  LICZEBNY();
  static constexpr bool holds(ITEM_CLASS c) {
    // Derived stack classes are listed too, since their objects are also LICZEBNY.
    return c == ITEM_CLASS::LICZEBNY || c == ITEM_CLASS::AMUNICJA || c == ITEM_CLASS::PIGULKA;
  }
  uint32_t save() override;
  bool load() override;

  // Kinds are not compared: 5 poured into 3 makes 8.
  bool dodaj_do_i_unicestw(ITEM* other) override;
  int32_t weight() override;
  // Each point costs one item: 5 hit for 2 leaves 3 and returns 2; losing the last returns -1.
  int32_t take_damage(int32_t n) override;
  int32_t repair(int32_t n) override;
  std::string display_name() override;

  int32_t count = 1;

 protected:
  explicit LICZEBNY(ITEM_CLASS item_class);
};

inline LICZEBNY* as_liczebny(ITEM* item) { return item_cast<LICZEBNY>(item); }
inline const LICZEBNY* as_liczebny(const ITEM* item) { return item_cast<LICZEBNY>(item); }
