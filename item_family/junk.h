// Junk, corpses and the invisible mechanisms that drive doors, weak
// ceilings and smoke generators.
#pragma once

#include <string>

#include "item_family/item.h"

// Junk: destroying it widens the hero's bomb range.
class SMIEC : public ITEM {
 public:
  SMIEC();
  static constexpr bool holds(ITEM_CLASS c) { return c == ITEM_CLASS::SMIEC; }
  uint32_t save() override;
  bool load() override;

  void draw() override;
  void upkeep() override;
  void destroy() override;
  ITEM* duplikuj() override;
};

class CIALO : public ITEM {
 public:
  CIALO();
  static constexpr bool holds(ITEM_CLASS c) { return c == ITEM_CLASS::CIALO; }
  uint32_t save() override;
  bool load() override;

  int32_t worth() override;
  void upkeep() override;
  ITEM* duplikuj() override;

  std::string creature_name;
  int32_t age = 0;  // turns since death; the corpse rots with it
};

// Never picked up and never shown: the letter '!' marks it.
class PRZEDMIOT_STERUJACY : public ITEM {
 public:
  PRZEDMIOT_STERUJACY();
  static constexpr bool holds(ITEM_CLASS c) { return c == ITEM_CLASS::PRZEDMIOT_STERUJACY; }
  uint32_t save() override;
  bool load() override;

  void draw() override;
  void upkeep() override;
  // Keeps its colour: a mechanism has no appearance to take.
  ITEM* duplikuj() override;

  int32_t control_value = 0;  // copied by clones; not saved, read by nothing
};

inline SMIEC* as_smiec(ITEM* item) { return item_cast<SMIEC>(item); }
inline const SMIEC* as_smiec(const ITEM* item) { return item_cast<SMIEC>(item); }
inline CIALO* as_cialo(ITEM* item) { return item_cast<CIALO>(item); }
inline const CIALO* as_cialo(const ITEM* item) { return item_cast<CIALO>(item); }
