// The common item record: every thing that can lie on the map, be carried,
// wielded, worn, eaten, thrown, loaded or built into a robot is an ITEM.
// The class families live in their own headers; item_family/items.h
// gathers them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "core/znaczek.h"

class MONSTER;
class AMUNICJA;
class POWLOKA_ROBOTA;

// Property bits: one set shared by items (`properties`), gas clouds (their
// kind) and the effects applied to creatures. A bit may carry two keywords.
namespace property {
inline constexpr int32_t NORMAL = 0x1;
inline constexpr int32_t ARMOR_PERCING = 0x2;
inline constexpr int32_t CONVERT_CPU = 0x2;
inline constexpr int32_t EXPLOSIVE = 0x4;
inline constexpr int32_t WRITE_PROGRAM = 0x4;
inline constexpr int32_t SMOKE = 0x8;
inline constexpr int32_t RADIOACTIVE = 0x10;
inline constexpr int32_t CHEM_POISON = 0x20;
inline constexpr int32_t PARALYZE = 0x40;
inline constexpr int32_t STUN = 0x80;
inline constexpr int32_t POWER_SHIELD = 0x100;
inline constexpr int32_t INCENDIARY = 0x200;
inline constexpr int32_t SENSOR = 0x400;
inline constexpr int32_t INVISIBLE = 0x800;
inline constexpr int32_t VAMPIRIC = 0x1000;
inline constexpr int32_t ELECTRIC = 0x2000;
}  // namespace property

// Purpose codes (`purpose`). 108 and 109 have no keyword; values reach the
// save files, so they never change.
namespace purpose {
inline constexpr int32_t AUTO_DOOR_OPEN = 10;
inline constexpr int32_t WEAK_CORRIDOR_IN_MINES = 11;
inline constexpr int32_t SMOKE_GENERATOR = 12;
inline constexpr int32_t INCRASE_HP = 100;
inline constexpr int32_t DECRASE_HP = 101;
inline constexpr int32_t INCRASE_SPEED = 102;
inline constexpr int32_t DECRASE_SPEED = 103;
inline constexpr int32_t INCRASE_STRENGTH = 104;
inline constexpr int32_t DECRASE_STRENGTH = 105;
inline constexpr int32_t INCRASE_ENDURANCE = 106;
inline constexpr int32_t DECRASE_ENDURANCE = 107;
inline constexpr int32_t INCRASE_METABOLISM = 110;
inline constexpr int32_t DECRASE_METABOLISM = 111;
inline constexpr int32_t INCRASE_FOV = 112;
inline constexpr int32_t DECRASE_FOV = 113;
inline constexpr int32_t INCRASE_RADIOACTIVE = 150;
inline constexpr int32_t DECRASE_RADIOACTIVE = 151;
inline constexpr int32_t INCRASE_CHEM_POISON = 152;
inline constexpr int32_t DECRASE_CHEM_POISON = 153;
inline constexpr int32_t REPAIR_HP = 1000;
inline constexpr int32_t REPAIR_FIX_ARMOR = 1001;
inline constexpr int32_t MACHINE_CARD = 2000;
inline constexpr int32_t TEMP_MISSILE = 3000;
}  // namespace purpose

// Power states (`power_state`).
inline constexpr int32_t power_not_powerable = -1;
inline constexpr int32_t power_off = 0;
inline constexpr int32_t power_on = 1;

// The concrete class of an item, fixed by its constructor. The casts test
// it; families sit together so that a base covers its subclasses.
enum class ITEM_CLASS : uint8_t {
  ITEM,
  LICZEBNY,
  AMUNICJA,
  PIGULKA,
  ARMOR,
  PANCERZ,
  NO_ARMOR,
  BRON_RECZNA,
  BRON_STRZELAJACA,
  GRANAT,
  CIALO,
  BATERIA,
  PROGRAMATOR,
  ZESTAW_NAPRAWCZY,
  SMIEC,
  POWLOKA_ROBOTA,
  PROCESOR,
  NOGA_ROBOTA,
  PRZEDMIOT_STERUJACY,
};

class ITEM : public ZNACZEK {
 public:
  ITEM();
  // Items are made by constructors and duplikuj only.
  ITEM(const ITEM&) = delete;
  // Copies the map and item fields, not the persistent identity (class
  // name, unique number, saved flag) nor the class: fills an embedded
  // magazine and the creatures' own weapon and skin.
  ITEM& operator=(const ITEM& other);
  // Lowers the cell's item count while the item lies on the level.
  ~ITEM() override;

  ITEM_CLASS item_class() const { return item_class_; }
  static constexpr bool holds(ITEM_CLASS) { return true; }
  uint32_t save() override;
  bool load() override;

  // Keeps the cells' item counts right while the item lies on the level.
  bool set_position(int32_t new_x, int32_t new_y) override;

  // The item operations, in slot order.
  virtual int32_t hit_when_thrown(MONSTER* thrower, MONSTER* target, int32_t n);
  virtual bool drain_power();
  virtual bool wlacz_energie();
  virtual bool wylacz_energie();
  virtual bool Aktywuj();
  virtual int32_t uzyj_na(MONSTER* creature);
  virtual int32_t zaladuj_amunicje(AMUNICJA* ammo);
  virtual bool wyladuj_amunicje(MONSTER* creature);
  virtual bool dodaj_do_i_unicestw(ITEM* other);
  virtual bool same_kind_as(ITEM* other);
  virtual void draw_list_line(int32_t at_x, int32_t at_y, const std::string& suffix);
  virtual int32_t worth();
  virtual int32_t melee_rating();
  virtual int32_t ranged_rating();
  virtual void draw_stats(int32_t at_x, int32_t at_y, int32_t& width, int32_t& height);
  virtual int32_t weight();
  virtual int32_t take_damage(int32_t n);
  virtual int32_t repair(int32_t n);
  virtual bool repair_with(ITEM* kit, MONSTER* user);
  virtual void upkeep();
  virtual void destroy();
  virtual std::string display_name();
  virtual std::string name_with_article();
  virtual std::string name_with_the();
  virtual ITEM* duplikuj();

  int32_t category = 0;
  MONSTER* wlasciciel = nullptr;          // carrier; not owned
  POWLOKA_ROBOTA* installed_in = nullptr; // shell holding it; not owned
  int32_t purpose = 0;
  bool on_level = false;  // on the level's item list, counted in its cell
  int32_t dmg = 0;
  int32_t hit = 0;
  int32_t def = 0;
  int32_t power_state = power_not_powerable;
  int32_t properties = property::NORMAL;
  int32_t hit_points = 1;
  int32_t max_hit_points = 1;
  int32_t required_strength = 1;
  int32_t base_weight = 1;  // grams, one item
  int32_t price = 0;
  int32_t skill_to_use = 4;  // melee
  std::string action_letters = "dt";
  int32_t inventory_letter = '*';

 protected:
  explicit ITEM(ITEM_CLASS item_class);

  // The end every clone shares: the appearance colour of an unidentified
  // name (unless told not to), no carrier or shell, the name set again, and
  // the copy laid on the level at the copied position and owned by it.
  ITEM* register_clone(ITEM* copy, bool take_appearance_colour = true) const;

  // The clone of a class whose own fields all copy by assignment.
  template <typename T>
  ITEM* assigned_clone(bool take_appearance_colour = true) const {
    auto* copy = new T;
    *copy = static_cast<const T&>(*this);
    return register_clone(copy, take_appearance_colour);
  }

 private:
  ITEM_CLASS item_class_;
};

// The checked cast behind the as_... helpers: the item as class T, or null
// when the item is null or of a class outside T's family.
template <typename T, typename From>
auto* item_cast(From* item) {
  using To = std::conditional_t<std::is_const_v<From>, const T, T>;
  return item && T::holds(item->item_class()) ? static_cast<To*>(item) : nullptr;
}

// What the items need from the layers above them, registered at start-up.
// A clone made while the look-up is missing stops the program.
struct ITEM_SERVICES {
  // The colour of the appearance under which an item of that name is shown
  // until identified; none when the name is not an unidentified one.
  std::optional<int32_t> (*unidentified_colour)(const std::string& name) = nullptr;
  // The appearance name of the same table entry. Naming an item while a
  // hero exists and this or the next look-up is missing stops the program.
  std::optional<std::string> (*unidentified_appearance)(const std::string& name) = nullptr;
  // Whether the hero knows the item name (asked only while a hero exists).
  bool (*hero_knows_item_name)(const std::string& name) = nullptr;
};

extern ITEM_SERVICES item_services;

// Action-letter tests: whether the item's action_letters hold the letter.
// A null item allows nothing.
bool can_drop(const ITEM* item);          // d
bool can_throw(const ITEM* item);         // t
bool can_pick_up(const ITEM* item);       // g
bool can_activate(const ITEM* item);      // a
bool can_program(const ITEM* item);       // p
bool can_build_robot(const ITEM* item);   // b
bool can_wield(const ITEM* item);         // w
bool can_ready(const ITEM* item);         // r
bool can_use(const ITEM* item);           // u
bool can_load_ammo(const ITEM* item);     // L
bool can_unload_ammo(const ITEM* item);   // N
bool can_put_on(const ITEM* item);        // A
bool is_loadable_ammo(const ITEM* item);  // l
bool is_stackable(const ITEM* item);      // i
bool can_mend(const ITEM* item);          // m
bool is_mechanism(const ITEM* item);      // !

bool is_destroyed(const ITEM* item);
// False only for a shooting weapon (letter L) with an empty magazine.
bool is_loaded(const ITEM* item);
