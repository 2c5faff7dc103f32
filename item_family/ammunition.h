// Ammunition: a stack of rounds of one ammunition type. A shooting weapon's
// magazine is an AMUNICJA held inside the weapon.
#pragma once

#include "item_family/stacks.h"

class BRON_STRZELAJACA;

class AMUNICJA : public LICZEBNY {
 public:
  AMUNICJA();
  static constexpr bool holds(ITEM_CLASS c) { return c == ITEM_CLASS::AMUNICJA; }
  uint32_t save() override;
  bool load() override;

  bool same_kind_as(ITEM* other) override;
  int32_t worth() override;
  void draw_stats(int32_t at_x, int32_t at_y, int32_t& width, int32_t& height) override;
  std::string display_name() override;
  ITEM* duplikuj() override;

  int32_t pwr = 0;
  int32_t acc = 0;
  int32_t ammo_type = 0;                   // position in the ammunition-type list
  BRON_STRZELAJACA* loaded_in = nullptr;  // the weapon whose magazine this is
};

inline AMUNICJA* as_amunicja(ITEM* item) { return item_cast<AMUNICJA>(item); }
inline const AMUNICJA* as_amunicja(const ITEM* item) { return item_cast<AMUNICJA>(item); }
