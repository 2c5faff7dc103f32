// Weapons: hand weapons (also a creature's own "Bare Hands") and shooting
// weapons with their embedded magazine.
#pragma once

#include "item_family/ammunition.h"
#include "item_family/item.h"

// Fire modes (`fire_mode` is one bit, `fire_modes` the set offered).
inline constexpr int32_t fire_single = 0x1;
inline constexpr int32_t fire_double = 0x2;
inline constexpr int32_t fire_triple = 0x4;
inline constexpr int32_t fire_burst = 0x8;

class BRON_RECZNA : public ITEM {
 public:
  BRON_RECZNA();
  static constexpr bool holds(ITEM_CLASS c) { return c == ITEM_CLASS::BRON_RECZNA; }
  uint32_t save() override;
  bool load() override;

  bool wlacz_energie() override;
  bool wylacz_energie() override;
  bool Aktywuj() override;
  int32_t worth() override;
  void draw_stats(int32_t at_x, int32_t at_y, int32_t& width, int32_t& height) override;
  void destroy() override;
  std::string display_name() override;
  ITEM* duplikuj() override;

  int32_t dmg_energy = 0;  // the energy bonuses count while powered
  int32_t hit_energy = 0;
  int32_t def_energy = 0;
  int32_t properties_energy = 0;
  int32_t base_properties = property::NORMAL;
};

class BRON_STRZELAJACA : public ITEM {
 public:
  BRON_STRZELAJACA();
  // The magazine points back at its weapon.
  BRON_STRZELAJACA& operator=(const BRON_STRZELAJACA&) = delete;
  static constexpr bool holds(ITEM_CLASS c) { return c == ITEM_CLASS::BRON_STRZELAJACA; }
  uint32_t save() override;
  bool load() override;

  bool wlacz_energie() override;
  bool wylacz_energie() override;
  bool Aktywuj() override;
  // 0 loaded, 1 refused (another ammunition type, or no room at all),
  // 2 the magazine still holds rounds.
  int32_t zaladuj_amunicje(AMUNICJA* ammo) override;
  // Into the creature's inventory (onto its cell when it carries nothing);
  // false when the magazine is empty.
  bool wyladuj_amunicje(MONSTER* creature) override;
  void draw_list_line(int32_t at_x, int32_t at_y, const std::string& suffix) override;
  int32_t worth() override;
  int32_t ranged_rating() override;
  void draw_stats(int32_t at_x, int32_t at_y, int32_t& width, int32_t& height) override;
  int32_t weight() override;
  ITEM* duplikuj() override;

  // Step to the next higher (lower) mode the weapon offers; an unknown
  // current mode, or nothing further that way, leaves it as it is.
  void next_fire_mode();
  void previous_fire_mode();
  // One round along the line towards (to_x, to_y), reaching `range` points
  // of it: true when it hit the creature it was aimed at (or, without a
  // target, the first one that failed to dodge). An empty magazine fires
  // nothing.
  bool fire_shot(int32_t from_x, int32_t from_y, int32_t to_x, int32_t to_y, MONSTER* target,
                 int32_t range);

  int32_t ammo_type = 0;  // the ammunition type it loads
  int32_t pwr = 0;
  int32_t acc = 0;
  int32_t pwr_energy = 0;
  int32_t acc_energy = 0;
  int32_t magazine_capacity = 0;
  int32_t magazine_category = 0;  // where a new weapon draws its first load
  int32_t fire_mode = fire_single;
  int32_t fire_modes = 0;
  AMUNICJA magazine;  // owned by value; on no level list
};

inline BRON_RECZNA* as_bron_reczna(ITEM* item) { return item_cast<BRON_RECZNA>(item); }
inline const BRON_RECZNA* as_bron_reczna(const ITEM* item) { return item_cast<BRON_RECZNA>(item); }
inline BRON_STRZELAJACA* as_bron_strzelajaca(ITEM* item) {
  return item_cast<BRON_STRZELAJACA>(item);
}
inline const BRON_STRZELAJACA* as_bron_strzelajaca(const ITEM* item) {
  return item_cast<BRON_STRZELAJACA>(item);
}
