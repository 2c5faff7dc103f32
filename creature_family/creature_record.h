// The shared creature record: the nine attributes, sides, facings, status
// counters and action codes every creature uses, and the two base classes
// MONSTER and WROGI with the virtual operations in their fixed slot order.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <list>
#include <string>
#include <type_traits>

#include "core/saturate.h"
#include "core/tosave.h"
#include "core/znaczek.h"
#include "item_family/items.h"

class MONSTER;
class WROGI;
class INTELIGENTNY;
class ZWIERZAK;
class REFLEKTOR;
class ROBOT;
class MADDOCTOR;
class BRON_STRZELAJACA;

// ---- attributes ----

// Values reach the save files: never renumber.
enum class ATTRIBUTE_KIND : int32_t {
  HIT_POINTS = 0,
  ENERGY = 1,
  STRENGTH = 2,
  DEXTERITY = 3,
  ENDURANCE = 4,
  INTELLIGENCE = 5,
  SPEED = 6,
  METABOLISM = 7,
  SIGHT = 8,
};

// One attribute of a creature. A persistent object of its own, so every
// creature spends nine unique numbers on its attributes.
class ATRYBUT : public TOSAVE {
 public:
  ATRYBUT(ATTRIBUTE_KIND kind, int32_t value, int32_t maximum, MONSTER* owner);
  // An attribute belongs to one creature; copies go through copy_values_from.
  ATRYBUT(const ATRYBUT&) = delete;
  ATRYBUT& operator=(const ATRYBUT&) = delete;

  // Value, maximum, modifier and kind; the identity and the owner stay.
  void copy_values_from(const ATRYBUT& other);
  uint32_t save() override;
  bool load() override;

  int32_t value = 0;  // current hit points, base strength ...
  int32_t maximum = 0;
  int32_t modifier = 0;  // temporary, from the per-turn conditions
  MONSTER* owner = nullptr;
  ATTRIBUTE_KIND kind = ATTRIBUTE_KIND::HIT_POINTS;
};

// What every rule reads: value + modifier + the worn armour's bonus, slowed
// by a heavy load, and never below 1 except for hit points and energy.
int32_t effective_value(const ATRYBUT& attribute);

// ---- sides, facings, counters ----

// `group`: the side a creature is on.
namespace creature_group {
inline constexpr int32_t BOHATER = 0;  // the hero's
inline constexpr int32_t WROG = 1;     // enemy
inline constexpr int32_t NEUTRAL = 2;
inline constexpr int32_t NIENAWIDZ = 3;
}  // namespace creature_group

// `features`: what a death leaves behind.
namespace creature_feature {
inline constexpr int32_t SPLITTER = 1;
inline constexpr int32_t EXPLODE = 2;
}  // namespace creature_feature

// `direction`, clockwise from north. Only the four odd ones have a cell
// ahead; 0 and the diagonals leave a creature standing.
namespace facing {
inline constexpr int32_t NONE = 0;
inline constexpr int32_t NORTH = 1;
inline constexpr int32_t NORTH_EAST = 2;
inline constexpr int32_t EAST = 3;
inline constexpr int32_t SOUTH_EAST = 4;
inline constexpr int32_t SOUTH = 5;
inline constexpr int32_t SOUTH_WEST = 6;
inline constexpr int32_t WEST = 7;
inline constexpr int32_t NORTH_WEST = 8;
}  // namespace facing

inline constexpr int skill_count = 12;
inline constexpr int resist_count = 7;
inline constexpr int status_count = 9;

// Index of `skills`.
namespace skill_index {
inline constexpr int SMALL_GUNS = 0;
inline constexpr int BIG_GUNS = 1;
inline constexpr int ENERGY_WEAPONS = 2;
inline constexpr int UNARMED = 3;
inline constexpr int MELEE_WEAPONS = 4;
inline constexpr int THROWING = 5;
inline constexpr int MEDICINE = 6;
inline constexpr int WEAPON_KNOWLEDGE = 7;
inline constexpr int ALIEN_SCIENCE = 8;
inline constexpr int DODGING = 9;
inline constexpr int MECHANIC = 10;
inline constexpr int PROGRAMMING = 11;
}  // namespace skill_index

// Index of `resists`; the first seven status counters share it.
namespace resist_index {
inline constexpr int RADIATION = 0;
inline constexpr int POISON = 1;
inline constexpr int STUN = 2;
inline constexpr int PARALYSIS = 3;
inline constexpr int FIRE = 4;
inline constexpr int ELECTRIC = 5;
inline constexpr int BLINDNESS = 6;
}  // namespace resist_index

// The cells where a creature's cell_danger can be above 0 (bits of
// WROGI::danger_reach); a bit set names every cell of its kind.
namespace danger_where {
inline constexpr int32_t NOWHERE = 0;
inline constexpr int32_t IN_VIEW = 0x1;   // in the latest field of view
inline constexpr int32_t MARKED = 0x2;    // holding AI marks
inline constexpr int32_t GASSED = 0x4;    // where a cloud of the level's gas list stands
inline constexpr int32_t ANYWHERE = 0x8;  // any cell: it must be asked everywhere
}  // namespace danger_where

// Index of `status`.
namespace status_index {
inline constexpr int RADIATION = 0;
inline constexpr int POISON = 1;
inline constexpr int STUN = 2;
inline constexpr int PARALYSIS_HASTE = 3;  // below 0 paralysed, above 0 hasted
inline constexpr int TEMPERATURE = 4;      // above 0 burning, below 0 freezing
inline constexpr int ELECTRIC = 5;
inline constexpr int BLINDNESS = 6;
inline constexpr int AIM_SPOILED = 7;  // throwing and firing lose dexterity
inline constexpr int STRENGTH_CHANGE = 8;
}  // namespace status_index

// ---- action codes ----

// One numbering for every creature: pobierz_akcje returns a code,
// wykonaj_akcje performs or prices it. 0x15 is not used. Codes reach no file
// but the executors of every class read them: never renumber.
enum ACTION_CODE : int32_t {
  ACT_NONE = 0,
  ACT_WAIT = 1,
  ACT_MOVE = 2,
  ACT_PICK_UP = 3,
  ACT_INVENTORY = 4,
  ACT_FIRE = 5,
  ACT_HELP = 6,
  ACT_NEXT_FIRE_MODE = 7,
  ACT_PREVIOUS_FIRE_MODE = 8,
  ACT_OPTIONS = 9,
  ACT_RELOAD = 0xa,
  ACT_CHARACTER = 0xb,
  ACT_LOOK = 0xc,
  ACT_OPEN_DOOR = 0xd,
  ACT_CLOSE_DOOR = 0xe,
  ACT_THROW = 0xf,
  ACT_STUNNED = 0x10,
  ACT_STAIRS_UP = 0x11,
  ACT_STAIRS_DOWN = 0x12,
  ACT_REST = 0x13,
  ACT_ATTACK = 0x14,
  ACT_MESSAGE_HISTORY = 0x16,
  ACT_ACTIVATE_ARMOR = 0x17,
  ACT_ACTIVATE_WEAPON = 0x18,
  ACT_TAUNT = 0x19,
  ACT_STING = 0x1a,
  ACT_GRAB_AND_THROW = 0x1b,
  ACT_SPIT = 0x1c,
  ACT_NEEDLE = 0x1d,
  ACT_SAVE_AND_QUIT = 0xfe,
  ACT_QUIT = 0xff,
};

// ---- the class tree ----

// The concrete class of a creature, fixed by its constructor. The casts
// test it; a family sits together so that a base covers its subclasses.
enum class CREATURE_CLASS : uint8_t {
  MONSTER,
  WROGI,
  INTELIGENTNY,
  BOHATER,
  MADDOCTOR,
  REFLEKTOR,
  ROBOT,
  ZWIERZAK,
};

using CREATURE_LIST = std::list<MONSTER*>;

class MONSTER : public ZNACZEK {
 public:
  MONSTER();
  // Creatures are made by constructors and duplikuj only.
  MONSTER(const MONSTER&) = delete;
  // The copy assignment of the creature part: every field, the attribute
  // values and the embedded weapon's and skin's item fields, the weapon and
  // armour pointers as they stand, but not the persistent identities nor
  // the class. The position is copied as stored; no map flag changes.
  MONSTER& operator=(const MONSTER& other);
  uint32_t save() override;
  bool load() override;
  // Clears the creature flag of its cell; carried items belong to the level.
  ~MONSTER() override;

  CREATURE_CLASS creature_class() const { return creature_class_; }
  static constexpr bool holds(CREATURE_CLASS) { return true; }

  // Moves the creature flag of the map along: false when (x, y) is where
  // the creature already stands. (-1, -1) takes it off the map.
  bool set_position(int32_t new_x, int32_t new_y) override;

  // The creature operations, in slot order.
  virtual void regenerate();
  virtual void update_conditions();
  virtual void describe();
  // Points the owner of all nine attributes at this creature; after every copy.
  virtual void bind_attributes();
  virtual int32_t move_forward();
  virtual void attack(MONSTER* victim);
  virtual bool is_badly_wounded();
  virtual bool is_near_death();
  virtual bool is_intelligent();
  virtual int32_t take_wounds(int32_t n);
  virtual bool use_energy(int32_t n);
  virtual bool add_energy(int32_t n);
  virtual int32_t receive_hit(int32_t n, ITEM* item);
  virtual int32_t take_damage_through_armor(int32_t n);
  virtual int32_t apply_effect(int32_t kind, int32_t strength);
  virtual bool attack_forward();
  virtual bool look_around();
  virtual int32_t total_weight();
  virtual bool mutate(int32_t kind);
  virtual void note_enemy_position(MONSTER* enemy);
  virtual bool dodge(MONSTER* attacker);
  virtual int32_t attack_rating();
  virtual int32_t defense_rating();
  virtual void forget_target();
  virtual bool die();
  virtual int32_t pobierz_akcje();
  virtual int32_t wykonaj_akcje(int32_t code);
  virtual void wybierz_najblizszego_wroga();
  // A new creature of the same class built from this one, not on the map.
  virtual MONSTER* duplikuj();
  virtual void upkeep();

  bool wields_natural_weapon() const { return weapon == &natural_weapon; }
  // Robots wear nothing at all: a null armour is not worn either.
  bool wears_armor() const { return armor != nullptr && armor != &natural_armor; }

  int32_t regeneration_counter = 0;
  bool dead = false;
  int32_t weight = 0;  // grams
  int32_t prev_x = -1;
  int32_t prev_y = -1;
  int32_t category = 0;
  int32_t features = 0;
  ATRYBUT sight;
  int32_t size = 0;
  ATRYBUT hit_points;
  ATRYBUT energy;
  ATRYBUT strength;
  ATRYBUT dexterity;
  ATRYBUT endurance;
  ATRYBUT intelligence;
  ATRYBUT speed;
  ATRYBUT metabolism;
  int32_t group = creature_group::WROG;
  int32_t direction = facing::NONE;
  BRON_RECZNA natural_weapon;
  NO_ARMOR natural_armor;
  ITEM* weapon = nullptr;  // natural_weapon when nothing else is wielded
  ARMOR* armor = nullptr;  // natural_armor when nothing is worn
  int32_t next_action_time = 0;
  bool seen_by_hero = false;  // not saved
  int32_t last_seen_turn = 0;
  int32_t experience_value = 0;
  MONSTER* target = nullptr;
  CREATURE_LIST visible_enemies;            // rebuilt by each look; not saved
  CREATURE_LIST visible_friends;            // rebuilt by each look; not saved
  std::array<int32_t, skill_count> skills;  // level x 10 + progress
  std::array<int32_t, resist_count> resists;
  std::array<int32_t, status_count> status;

 protected:
  explicit MONSTER(CREATURE_CLASS creature_class);

  // What every copy but the robot's ends with, run on the copy: the
  // attributes bound to it, its own weapon and skin wielded, worn and
  // carried by it, and the copy off the map.
  void finish_copy();

 private:
  CREATURE_CLASS creature_class_;
};

class WROGI : public MONSTER {
 public:
  WROGI();
  static constexpr bool holds(CREATURE_CLASS c) { return c != CREATURE_CLASS::MONSTER; }
  // The copy assignment of the creature and WROGI parts.
  WROGI& operator=(const WROGI& other);
  uint32_t save() override;
  bool load() override;

  // Remembers where the enemy stands and faces, and when it was seen.
  void note_enemy_position(MONSTER* enemy) override;
  // Also points the remembered enemy position at its own cell.
  void forget_target() override;

  // The operations WROGI adds, in slot order.
  virtual int32_t cell_danger(int32_t at_x, int32_t at_y);
  virtual bool handle_obstacle(int32_t at_x, int32_t at_y, bool doors_allowed);
  // Where cell_danger can be above 0 now (danger_where bits): the path
  // finder asks it nowhere else. A class that overrides cell_danger
  // overrides this with it.
  virtual int32_t danger_reach() const;

  int32_t next_action = ACT_NONE;  // chosen by an AI operation while deciding
  int32_t ai_state = 0;
  int32_t blocked_turns = 0;
  int32_t enemy_x = -1;
  int32_t enemy_y = -1;
  int32_t enemy_direction = facing::NONE;
  bool enemy_position_stale = true;
  int32_t enemy_seen_turn = 0;

 protected:
  explicit WROGI(CREATURE_CLASS creature_class);
};

// The checked cast behind the as_... helpers: the creature as class T, or
// null when it is null or of a class outside T's family (a subclass passes
// the test of its base). Each class header defines its own as_... helper.
template <typename T, typename From>
auto* creature_cast(From* creature) {
  using To = std::conditional_t<std::is_const_v<From>, const T, T>;
  return creature && T::holds(creature->creature_class()) ? static_cast<To*>(creature) : nullptr;
}

inline WROGI* as_wrogi(MONSTER* creature) { return creature_cast<WROGI>(creature); }
inline const WROGI* as_wrogi(const MONSTER* creature) { return creature_cast<WROGI>(creature); }

// Hostile when neither is neutral and their sides differ; a missing
// creature is on no side.
bool is_hostile_to(const MONSTER* a, const MONSTER* b);
bool is_same_group(const MONSTER* a, const MONSTER* b);

// Within one cell in both axes; widened so far-off positions cannot overflow.
inline bool is_adjacent(const MONSTER& a, const MONSTER& b) {
  return std::abs(int64_t{a.x} - b.x) <= 1 && std::abs(int64_t{a.y} - b.y) <= 1;
}

// The creature's skill of that index. An index comes from data or a save
// file: outside the table it counts 0.
inline int32_t skill_of(const MONSTER& creature, int32_t index) {
  if (index < 0 || index >= skill_count) return 0;
  return creature.skills[static_cast<size_t>(index)];
}

// The creature acts again at the level's turn + cost; a cost of 0 lets it
// act again in the same turn.
void schedule_next_action(MONSTER& creature, int32_t cost);

// An ordinary action costs 100 / speed + 1 turns: a fast creature acts more
// often, and even the fastest pays a turn.
int32_t ordinary_action_cost(const MONSTER& creature);

// Times are absolute turn numbers and compare unsigned, as they may wrap.
inline bool is_due(const MONSTER& creature, uint32_t turn) {
  return static_cast<uint32_t>(creature.next_action_time) <= turn;
}

// The creature list of the level and the lists of creatures hold nothing
// but creatures.
inline MONSTER* as_creature_entry(TOSAVE* entry) { return static_cast<MONSTER*>(entry); }
