// Robot parts: the shell that is a robot's body, its CPU and legs, and the
// programmer with which CPUs are written.
#pragma once

#include <list>
#include <string>

#include "item_family/item.h"

class PROCESOR;

// The most slots of each kind a shell has: the assembly screen shows every
// slot of both kinds within its rows, and the definitions and the saves
// refuse more.
inline constexpr int32_t shell_slot_limit = 16;

class POWLOKA_ROBOTA : public ITEM {
 public:
  POWLOKA_ROBOTA();
  // The slots reference parts the level owns; a shell is copied by duplikuj.
  POWLOKA_ROBOTA& operator=(const POWLOKA_ROBOTA&) = delete;
  static constexpr bool holds(ITEM_CLASS c) { return c == ITEM_CLASS::POWLOKA_ROBOTA; }
  uint32_t save() override;
  bool load() override;

  void draw_stats(int32_t at_x, int32_t at_y, int32_t& width, int32_t& height) override;
  int32_t weight() override;
  void destroy() override;
  // Clones every part too and installs the copies in the new shell.
  ITEM* duplikuj() override;

  // The shell's own operations, in slot order after the item operations.
  virtual bool install_cpu(ITEM* item);
  virtual bool install_action_item(ITEM* item);
  virtual bool install_move_item(ITEM* item);
  virtual bool release_part(ITEM* item);
  virtual bool remove_cpu();
  virtual bool remove_action_item(ITEM* item);
  virtual bool remove_move_item(ITEM* item);

  // Each from 0 to shell_slot_limit.
  int32_t move_slots = 0;
  int32_t action_slots = 0;
  int32_t arm = 0;
  std::list<ITEM*> move_items;    // not owned: the level's list of all items owns them
  std::list<ITEM*> action_items;  // not owned
  PROCESOR* cpu = nullptr;        // not owned
  std::string robot_name = "Unnamed Robot";
};

class PROCESOR : public ITEM {
 public:
  PROCESOR();
  static constexpr bool holds(ITEM_CLASS c) { return c == ITEM_CLASS::PROCESOR; }
  uint32_t save() override;
  bool load() override;

  void draw_stats(int32_t at_x, int32_t at_y, int32_t& width, int32_t& height) override;
  void upkeep() override;
  std::string display_name() override;
  ITEM* duplikuj() override;

  std::string program;
  int32_t frequency = 20;
  int32_t quality = 0;
  int32_t group = 2;                  // neutral
  TOSAVE* reserved_ref = nullptr;     // saved as a reference; never set
};

class NOGA_ROBOTA : public ITEM {
 public:
  NOGA_ROBOTA();
  static constexpr bool holds(ITEM_CLASS c) { return c == ITEM_CLASS::NOGA_ROBOTA; }
  uint32_t save() override;
  bool load() override;

  void draw_stats(int32_t at_x, int32_t at_y, int32_t& width, int32_t& height) override;
  void upkeep() override;
  ITEM* duplikuj() override;

  int32_t move_power = 10;
};

class PROGRAMATOR : public ITEM {
 public:
  PROGRAMATOR();
  static constexpr bool holds(ITEM_CLASS c) { return c == ITEM_CLASS::PROGRAMATOR; }
  uint32_t save() override;
  bool load() override;

  ITEM* duplikuj() override;
};

inline POWLOKA_ROBOTA* as_powloka_robota(ITEM* item) { return item_cast<POWLOKA_ROBOTA>(item); }
inline const POWLOKA_ROBOTA* as_powloka_robota(const ITEM* item) {
  return item_cast<POWLOKA_ROBOTA>(item);
}
inline PROCESOR* as_procesor(ITEM* item) { return item_cast<PROCESOR>(item); }
inline const PROCESOR* as_procesor(const ITEM* item) { return item_cast<PROCESOR>(item); }
inline NOGA_ROBOTA* as_noga_robota(ITEM* item) { return item_cast<NOGA_ROBOTA>(item); }
inline const NOGA_ROBOTA* as_noga_robota(const ITEM* item) { return item_cast<NOGA_ROBOTA>(item); }
inline PROGRAMATOR* as_programator(ITEM* item) { return item_cast<PROGRAMATOR>(item); }
inline const PROGRAMATOR* as_programator(const ITEM* item) { return item_cast<PROGRAMATOR>(item); }
