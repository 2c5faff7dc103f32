// Armour: worn armour (PANCERZ) and a creature's own skin (NO_ARMOR).
#pragma once

#include "item_family/item.h"

class ARMOR : public ITEM {
 public:
  ARMOR();
  static constexpr bool holds(ITEM_CLASS c) {
    return c == ITEM_CLASS::ARMOR || c == ITEM_CLASS::PANCERZ || c == ITEM_CLASS::NO_ARMOR;
  }
  uint32_t save() override;
  bool load() override;

  bool wlacz_energie() override;
  bool wylacz_energie() override;
  bool Aktywuj() override;
  int32_t worth() override;
  // Armour shows no panel at all: nothing is drawn and the size is 0 by 0.
  void draw_stats(int32_t at_x, int32_t at_y, int32_t& width, int32_t& height) override;
  bool repair_with(ITEM* kit, MONSTER* user) override;
  void destroy() override;
  std::string display_name() override;
  ITEM* duplikuj() override;

  int32_t arm = 0;
  int32_t mod_str = 0;
  int32_t mod_dex = 0;
  int32_t mod_spd = 0;
  int32_t arm_energy = 0;  // the energy bonuses count while powered
  int32_t str_energy = 0;
  int32_t dex_energy = 0;
  int32_t spd_energy = 0;
  int32_t properties_energy = 0;
  int32_t base_properties = property::NORMAL;

 protected:
  explicit ARMOR(ITEM_CLASS item_class);
};

class PANCERZ : public ARMOR {
 public:
  PANCERZ();
  static constexpr bool holds(ITEM_CLASS c) { return c == ITEM_CLASS::PANCERZ; }
  uint32_t save() override;
  bool load() override;

  void draw_stats(int32_t at_x, int32_t at_y, int32_t& width, int32_t& height) override;
  void upkeep() override;
  ITEM* duplikuj() override;
};

// A creature's own "Skin", held by value by the creature.
class NO_ARMOR : public ARMOR {
 public:
  NO_ARMOR();
  static constexpr bool holds(ITEM_CLASS c) { return c == ITEM_CLASS::NO_ARMOR; }
  uint32_t save() override;
  bool load() override;

  int32_t take_damage(int32_t n) override;
  ITEM* duplikuj() override;
};

inline ARMOR* as_armor(ITEM* item) { return item_cast<ARMOR>(item); }
inline const ARMOR* as_armor(const ITEM* item) { return item_cast<ARMOR>(item); }
