/*
 * Gives the item classes their shared base: field copying, upkeep of the per-cell item counts, the
 * closing steps of cloning, and fallback operations that post a notice and answer 0, false or
 * null. A clone is built by its own class, filled by assignment, then handed to register_clone,
 * which detaches it and enters it in the level's lists. The letter tests at the end read the
 * action letters that constructors append to the default "dt".
 */
#include "item_family/item.h"

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text.h"
#include "item_family/weapons.h"
#include "world/level.h"

// Constant initialisation happens before any dynamic start-up code, so a look-up registered there
// is not overwritten later.
constinit ITEM_SERVICES item_services;

namespace {

// Case matters: 'l' marks ammunition and 'L' a weapon that takes it, just as 'a' activates and 'A'
// puts on.
bool _has_letter(const ITEM* item, char letter) {
  return item && item->action_letters.find(letter) != std::string::npos;
}

std::optional<int32_t> _unidentified_colour(const std::string& name) {
  return required_service(item_services.unidentified_colour, "przedmioty nie maja", "unidentified_colour")(name);
}

// The base of an operation a class does not support: the notice, then the
// caller answers 0. Callers test the action letters first, so only a data
// error shows it.
void report_unsupported_item_operation(const char* operation) {
  message_buffer.report_unimplemented_virtual(std::string("Item: ") + operation);
}

}  // namespace

// ---- record ----

ITEM::ITEM() : ITEM(ITEM_CLASS::ITEM) {}

ITEM::ITEM(ITEM_CLASS item_class) : item_class_(item_class) {
  class_name = "ITEM";
  colour = 7;
  glyph = '?';
  destroyed = false;
}

// Fields are copied by hand, so a new ITEM field left out here would keep its default in clones.
ITEM& ITEM::operator=(const ITEM& other) {
  if (this == &other) return *this;
  copy_marker_fields(other);
  category = other.category;
  // Carrier and shell are copied as bare pointers; register_clone clears both for a clone.
  wlasciciel = other.wlasciciel;
  installed_in = other.installed_in;
  purpose = other.purpose;
  on_level = other.on_level;
  dmg = other.dmg;
  hit = other.hit;
  def = other.def;
  power_state = other.power_state;
  properties = other.properties;
  hit_points = other.hit_points;
  max_hit_points = other.max_hit_points;
  required_strength = other.required_strength;
  base_weight = other.base_weight;
  price = other.price;
  skill_to_use = other.skill_to_use;
  action_letters = other.action_letters;
  inventory_letter = other.inventory_letter;
  return *this;
}

ITEM::~ITEM() {
  if (on_level) level.map.decrease_item_count(x, y);
}

bool ITEM::set_position(int32_t new_x, int32_t new_y) {
  if (new_x == x && new_y == y) return false;
  // The counts move while x and y still name the old cell, so this comes before the base call.
  if (on_level) {
    level.map.decrease_item_count(x, y);
    level.map.increase_item_count(new_x, new_y);
  }
  return ZNACZEK::set_position(new_x, new_y);
}

ITEM* ITEM::register_clone(ITEM* copy, bool take_appearance_colour) const {
  if (take_appearance_colour) {
    // Tests whether a colour was found, not its value, so colour 0 is applied too.
    if (const auto appearance = _unidentified_colour(name)) {
      copy->colour = static_cast<int8_t>(*appearance);
    }
  }
  // Assignment copied the source's carrier. Left in place, it would, for example, stop a cloned
  // bomb's fuse, which without POWER SHIELD counts down only when uncarried.
  copy->wlasciciel = nullptr;
  copy->installed_in = nullptr;
  copy->set_name(name);
  level.add_item(copy);
  level.all_items.push_back(copy);
  return copy;
}

// ---- operations: bases ----

bool ITEM::wlacz_energie() {
  report_unsupported_item_operation("wlacz_energie");
  return false;
}

bool ITEM::wylacz_energie() {
  report_unsupported_item_operation("wylacz_energie");
  return false;
}

bool ITEM::Aktywuj() {
  report_unsupported_item_operation("Aktywuj");
  return false;
}

int32_t ITEM::uzyj_na(MONSTER*) {
  report_unsupported_item_operation("uzyj_na");
  return 0;
}

int32_t ITEM::zaladuj_amunicje(AMUNICJA*) {
  report_unsupported_item_operation("zaladuj_amunicje");
  return 0;
}

bool ITEM::wyladuj_amunicje(MONSTER*) {
  report_unsupported_item_operation("wyladuj_amunicje");
  return false;
}

bool ITEM::dodaj_do_i_unicestw(ITEM*) {
  report_unsupported_item_operation("dodaj_do_i_unicestw");
  return false;
}

// Compares the whole strings, order included: "dtg" matches "dtg" but not "dgt", and items of
// different classes with equal letters match. Null gives false.
bool ITEM::same_kind_as(ITEM* other) { return other && action_letters == other->action_letters; }

int32_t ITEM::worth() { return 0; }

int32_t ITEM::ranged_rating() { return 0; }

int32_t ITEM::weight() { return base_weight; }

// Answers null, so a caller must check the result before using the copy.
ITEM* ITEM::duplikuj() {
  report_unsupported_item_operation("duplikuj");
  return nullptr;
}

// ---- action-letter tests ----

bool can_drop(const ITEM* item) { return _has_letter(item, 'd'); }
bool can_throw(const ITEM* item) { return _has_letter(item, 't'); }
bool can_pick_up(const ITEM* item) { return _has_letter(item, 'g'); }
bool can_activate(const ITEM* item) { return _has_letter(item, 'a'); }
bool can_program(const ITEM* item) { return _has_letter(item, 'p'); }
bool can_build_robot(const ITEM* item) { return _has_letter(item, 'b'); }
bool can_wield(const ITEM* item) { return _has_letter(item, 'w'); }
bool can_ready(const ITEM* item) { return _has_letter(item, 'r'); }
bool can_use(const ITEM* item) { return _has_letter(item, 'u'); }
bool can_load_ammo(const ITEM* item) { return _has_letter(item, 'L'); }
bool can_unload_ammo(const ITEM* item) { return _has_letter(item, 'N'); }
bool can_put_on(const ITEM* item) { return _has_letter(item, 'A'); }
bool is_loadable_ammo(const ITEM* item) { return _has_letter(item, 'l'); }
bool is_stackable(const ITEM* item) { return _has_letter(item, 'i'); }
bool can_mend(const ITEM* item) { return _has_letter(item, 'm'); }
bool is_mechanism(const ITEM* item) { return _has_letter(item, '!'); }

// Null gives false, so false alone does not prove there is an item.
bool is_destroyed(const ITEM* item) { return item && item->destroyed; }

bool is_loaded(const ITEM* item) {
  if (!item) return false;
  // Items that take no ammunition count as loaded, while null does not.
  if (!can_load_ammo(item)) return true;
  const BRON_STRZELAJACA* gun = as_bron_strzelajaca(item);
  // An item with letter L outside the shooting weapon class has no magazine to look at and counts
  // as loaded.
  return !gun || gun->magazine.count != 0;
}
