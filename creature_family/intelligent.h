// Intelligent creatures: they carry, wield, wear and use items. The hero and
// the mad doctor are intelligent creatures too.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "creature_family/creature_record.h"

class LEVEL;

using ITEM_LIST = std::list<ITEM*>;

// `ai_restrictions`: each bit switches off part of the decision.
namespace ai_restriction {
inline constexpr int32_t NO_GRENADES = 0x1;
inline constexpr int32_t NO_HEALING = 0x2;
inline constexpr int32_t NO_BOOSTERS = 0x4;
inline constexpr int32_t NO_GUNS = 0x8;
inline constexpr int32_t NO_MOVING = 0x10;
inline constexpr int32_t NO_COOPERATION = 0x20;
inline constexpr int32_t NO_FLEEING = 0x40;
inline constexpr int32_t NO_PICKING_UP = 0x80;
inline constexpr int32_t NO_WEAPON_CHANGES = 0x100;
inline constexpr int32_t NO_ARMOUR_CHANGES = 0x200;
}  // namespace ai_restriction

// The AI marks a look lays on cells; the next field of view clears them.
namespace ai_mark {
inline constexpr int32_t DANGER = 0x1;  // laid by nothing yet; still feared
inline constexpr int32_t RADIATION_BOMB = 0x4;
inline constexpr int32_t POISON_BOMB = 0x8;
inline constexpr int32_t NEAR_ENEMY = 0x40;
inline constexpr int32_t STUN_BOMB = 0x80;
inline constexpr int32_t PARALYSIS_BOMB = 0x100;
inline constexpr int32_t SENSOR_BOMB = 0x200;
inline constexpr int32_t FIRE_BOMB = 0x400;
inline constexpr int32_t ARMED_BOMB = 0x800;
}  // namespace ai_mark

// `ai_state` of an intelligent creature.
namespace intelligent_state {
inline constexpr int32_t IDLE = 0;
inline constexpr int32_t PURSUING = 1;
inline constexpr int32_t FIGHTING = 2;
inline constexpr int32_t FLEEING = 3;
inline constexpr int32_t SEARCHING = 4;
}  // namespace intelligent_state

class INTELIGENTNY : public WROGI {
 public:
  INTELIGENTNY();
  static constexpr bool holds(CREATURE_CLASS c) {
    return c == CREATURE_CLASS::INTELIGENTNY || c == CREATURE_CLASS::BOHATER ||
           c == CREATURE_CLASS::MADDOCTOR;
  }
  // The copy assignment of the creature, WROGI and INTELIGENTNY parts, both
  // item lists element by element.
  INTELIGENTNY& operator=(const INTELIGENTNY& other);
  uint32_t save() override;
  bool load() override;

  bool is_intelligent() override;
  // Its own field of view: enemies, friends and items in sight, and the
  // AI marks around enemies and armed bombs.
  bool look_around() override;
  // The decision: the item tactics act at once, the code prices them.
  int32_t pobierz_akcje() override;
  int32_t wykonaj_akcje(int32_t code) override;
  // Marks and gases on a cell in view, weighed against resistances and the
  // worn armour.
  int32_t cell_danger(int32_t at_x, int32_t at_y) override;
  // Only cells in view are dangerous.
  int32_t danger_reach() const override;
  // A wound alerts an idle creature and may make it drop an armed grenade.
  int32_t take_wounds(int32_t n) override;
  // Own weight and everything carried.
  int32_t total_weight() override;
  // Everything carried falls on its cell first.
  bool die() override;
  // An INTELIGENTNY; so is the copy of a hero. Carries duplicates of the
  // source's items, wielding and wearing the matching ones.
  MONSTER* duplikuj() override;

  // The operations INTELIGENTNY adds, in slot order.
  virtual bool escape_danger();
  virtual int32_t use_item(ITEM* item);
  virtual bool wield_weapon(ITEM* item);
  virtual bool put_on_armor(ITEM* item);
  virtual bool take_off_armor();
  virtual bool remove_from_inventory(ITEM* item);
  virtual bool drop_item(ITEM* item, bool announce);
  virtual bool pick_up_item(ITEM* item, bool announce);
  virtual bool fire_at(int32_t at_x, int32_t at_y);
  virtual bool reload_weapon();
  virtual int32_t can_carry(ITEM* item);
  virtual bool open_door();
  virtual bool close_door();
  // Carried weight above three quarters of the capacity.
  virtual bool is_overloaded();
  // Carried weight above half the capacity.
  virtual bool is_burdened();
  virtual bool throw_item(int32_t at_x, int32_t at_y, ITEM* item);
  virtual int32_t wander();
  virtual bool load_weapon();
  virtual bool unload_weapon();
  virtual bool fire_at_enemy();
  virtual bool eat_healing_pill();
  virtual bool eat_cure_pill();
  virtual bool throw_grenade();
  virtual int32_t alert_friends();
  virtual bool eat_booster_pill();
  virtual bool wield_best_weapon();
  virtual bool wear_best_armor();
  virtual bool prime_grenade();
  virtual bool activate_equipment();
  virtual int32_t count_ammo_for(BRON_STRZELAJACA* gun);
  virtual bool choose_grenade_target(int32_t& target_x, int32_t& target_y);
  virtual int32_t pursue_enemy();
  // The best hand weapon is the natural weapon or a carried weapon of
  // either kind; the best gun is null when none has rounds.
  virtual int32_t find_best_weapons(ITEM*& best_hand, int32_t& hand_score,
                                    BRON_STRZELAJACA*& best_gun, int32_t& gun_score);
  virtual int32_t go_for_items();
  virtual ITEM* find_wanted_item();
  virtual bool flee();
  virtual int32_t before_flee();
  virtual int32_t turn_on_robot(ITEM* shell);
  virtual bool set_ready_weapon(ITEM* item);
  virtual bool swap_to_ready_weapon();
  virtual void start_fleeing();

  // Whether none of the bits is set in ai_restrictions.
  bool allowed(int32_t restriction) const { return (ai_restrictions & restriction) == 0; }

  // The sum of the carried items' weights.
  int32_t carried_weight();
  // Effective strength x 5000 grams.
  int32_t carry_capacity();

  int32_t missed_shots = 0;
  int32_t flee_x = 20;
  int32_t flee_y = 12;
  int32_t ai_restrictions = 0;
  int32_t search_turns = 0;
  uint32_t idle_turns = 0;
  ITEM_LIST inventory;      // owned by the level's list of all items
  ITEM_LIST visible_items;  // rebuilt by each look
  ITEM* ready_weapon = nullptr;
  int32_t max_items = 40;
  int32_t carried_count = 0;

 protected:
  explicit INTELIGENTNY(CREATURE_CLASS creature_class);

  // The end of a look: the target kept, dropped or chosen from the enemies
  // in sight, and the state moved along with it.
  void settle_target(bool target_seen);

  // Run on a fresh copy of `source` whose inventory came over with the
  // copy assignment: zeroes its energy, empties the inventory, then fills
  // it with duplicates of the source's items (wielding, wearing and
  // readying the matching ones; the source's worn armour is `worn_armor`)
  // and gives it the starting items listed for the source's name.
  void fill_copied_inventory(const INTELIGENTNY& source, const ITEM* worn_armor);
};

inline INTELIGENTNY* as_inteligentny(MONSTER* creature) {
  return creature_cast<INTELIGENTNY>(creature);
}
inline const INTELIGENTNY* as_inteligentny(const MONSTER* creature) {
  return creature_cast<INTELIGENTNY>(creature);
}

// What the creatures need from the definitions registry, the factories and
// the hero above this library, registered at start-up.
struct CREATURE_SERVICES {
  // The starting-item categories listed for a creature definition name, in
  // order; empty when none are listed.
  std::list<int32_t> (*starting_item_categories)(const std::string& name) = nullptr;
  // One random item of the category, made off the map and owned by the
  // level; null when the category has no item.
  ITEM* (*create_random_item)(int32_t category) = nullptr;
  // The item and creature factories by definition name: what a death
  // leaves behind. The item may lie nowhere (-1, -1); extra_count adds to
  // an ammunition stack. The creature is null when the cell cannot take it.
  ITEM* (*create_item)(LEVEL& level, int32_t x, int32_t y, const std::string& name,
                       int32_t extra_count) = nullptr;
  MONSTER* (*create_monster)(LEVEL& level, int32_t x, int32_t y, const std::string& name) = nullptr;
  // The hero's own rules: the experience of a kill, the end of his repeated
  // command, the practice of a skill.
  void (*add_experience)(MONSTER& hero, int32_t n) = nullptr;
  void (*stop_repeated_action)(MONSTER& hero) = nullptr;
  // Whether he is resting (repeat mode 1): healing to the full wakes him.
  bool (*hero_is_resting)(const MONSTER& hero) = nullptr;
  void (*practice_skill)(MONSTER& hero, int32_t skill) = nullptr;
};

extern CREATURE_SERVICES creature_services;
