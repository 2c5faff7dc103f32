/*
 * Keeps the state creatures have in common: it fills in their defaults, copies them, reads their
 * attributes with all bonuses applied, and sets when they act next. A copy takes two steps:
 * assignment brings over the fields, then finish_copy cuts the copy loose from its source.
 * Attributes reach their creature through the owner pointer, which is how worn armour and carried
 * load enter effective_value. Speed read that way gives ordinary_action_cost, and a cost passed to
 * schedule_next_action becomes next_action_time, an absolute turn. The creature flag on the
 * level's map follows set_position and is cleared by the destructor.
 */
#include "creature_family/creature_record.h"

#include "core/descriptions.h"
#include "core/globals.h"
#include "core/messages.h"
#include "creature_family/intelligent.h"
#include "creature_family/upward_services.h"
#include "world/level.h"
#include "world/map.h"

namespace {

// The worn armour's bonus to one attribute; the skin gives none.
int64_t _armor_bonus(const ATRYBUT& attribute) {
  const MONSTER* owner = attribute.owner;
  // wears_armor is also false for a null armour, so the cases below can follow the pointer.
  if (owner == nullptr || !owner->wears_armor()) return 0;
  switch (attribute.kind) {
    case ATTRIBUTE_KIND::STRENGTH:
      return owner->armor->mod_str;
    case ATTRIBUTE_KIND::DEXTERITY:
      return owner->armor->mod_dex;
    case ATTRIBUTE_KIND::SPEED:
      return owner->armor->mod_spd;
    default:
      return 0;
  }
}

bool _on_map(int32_t x, int32_t y) { return x >= 0 && x < map_width && y >= 0 && y < map_height; }

// Base operations with nothing to do report through this, and those with a result then return
// ACT_NONE, 0 or null, so a caller of duplikuj on a plain MONSTER gets no creature.
void _report_unsupported(const char* operation) {
  message_buffer.report_unimplemented_virtual(std::string("Monster: ") + operation);
}

}  // namespace

// ---- attributes ----

ATRYBUT::ATRYBUT(ATTRIBUTE_KIND attribute_kind, int32_t start_value, int32_t start_maximum,
                 MONSTER* holder)
    : value(start_value), maximum(start_maximum), owner(holder), kind(attribute_kind) {
  class_name = "ATRYBUT";
}

// The owner is left out on purpose: the attribute must go on reading the armour and load of the
// creature that holds it.
void ATRYBUT::copy_values_from(const ATRYBUT& other) {
  value = other.value;
  maximum = other.maximum;
  modifier = other.modifier;
  kind = other.kind;
}

int32_t effective_value(const ATRYBUT& attribute) {
  int64_t b = int64_t{attribute.value} + attribute.modifier + _armor_bonus(attribute);
  if (attribute.kind == ATTRIBUTE_KIND::SPEED) {
    // A laden intelligent creature slows down: half speed overloaded, two
    // thirds burdened.
    INTELIGENTNY* carrier = as_inteligentny(attribute.owner);
    if (carrier != nullptr) {
      // The load scales the whole sum, modifier and armour included. With value 10, modifier 2 and
      // armour -3 the sum is 9, which reads 4 when overloaded and 6 when burdened.
      if (carrier->is_overloaded()) {
        b = b / 2;
      } else if (carrier->is_burdened()) {
        b = 2 * b / 3;
      }
    }
  }
  const bool may_fall_below_one =
      attribute.kind == ATTRIBUTE_KIND::HIT_POINTS || attribute.kind == ATTRIBUTE_KIND::ENERGY;
  // Callers divide by the result, as ordinary_action_cost does with speed, so a value of 3 with a
  // modifier of -5 must read 1 and not -2. Hit points and energy may show 0 or less.
  if (b <= 0 && !may_fall_below_one) return 1;
  return saturate_int32(b);
}

// ---- MONSTER ----

MONSTER::MONSTER() : MONSTER(CREATURE_CLASS::MONSTER) {}

MONSTER::MONSTER(CREATURE_CLASS creature_class)
    : sight(ATTRIBUTE_KIND::SIGHT, 12, 12, this),
      hit_points(ATTRIBUTE_KIND::HIT_POINTS, 1, 1, this),
      energy(ATTRIBUTE_KIND::ENERGY, 0, 0, this),
      strength(ATTRIBUTE_KIND::STRENGTH, 1, 1, this),
      dexterity(ATTRIBUTE_KIND::DEXTERITY, 1, 1, this),
      endurance(ATTRIBUTE_KIND::ENDURANCE, 1, 1, this),
      intelligence(ATTRIBUTE_KIND::INTELLIGENCE, 1, 1, this),
      speed(ATTRIBUTE_KIND::SPEED, 1, 1, this),
      metabolism(ATTRIBUTE_KIND::METABOLISM, 1, 1, this),
      creature_class_(creature_class) {
  class_name = "MONSTER";
  natural_weapon.colour = 6;
  natural_weapon.glyph = '*';
  natural_weapon.skill_to_use = skill_index::UNARMED;
  natural_armor.wlasciciel = this;
  weapon = &natural_weapon;
  armor = &natural_armor;
  // Level 2 without progress. The three arrays have no initialisers of their own, so a constructor
  // that skipped these fills would leave them indeterminate.
  skills.fill(20);
  resists.fill(0);
  status.fill(0);
}

MONSTER& MONSTER::operator=(const MONSTER& other) {
  if (this == &other) return *this;
  copy_marker_fields(other);
  regeneration_counter = other.regeneration_counter;
  dead = other.dead;
  weight = other.weight;
  prev_x = other.prev_x;
  prev_y = other.prev_y;
  category = other.category;
  features = other.features;
  sight.copy_values_from(other.sight);
  size = other.size;
  hit_points.copy_values_from(other.hit_points);
  energy.copy_values_from(other.energy);
  strength.copy_values_from(other.strength);
  dexterity.copy_values_from(other.dexterity);
  endurance.copy_values_from(other.endurance);
  intelligence.copy_values_from(other.intelligence);
  speed.copy_values_from(other.speed);
  metabolism.copy_values_from(other.metabolism);
  group = other.group;
  direction = other.direction;
  natural_weapon = other.natural_weapon;
  natural_armor = other.natural_armor;
  // If the source wields its embedded weapon, this pointer now leads into the source and
  // wields_natural_weapon is false here until finish_copy resets it. The armour pointer behaves
  // the same way.
  weapon = other.weapon;
  armor = other.armor;
  next_action_time = other.next_action_time;
  seen_by_hero = other.seen_by_hero;
  last_seen_turn = other.last_seen_turn;
  experience_value = other.experience_value;
  target = other.target;
  visible_enemies = other.visible_enemies;
  visible_friends = other.visible_friends;
  skills = other.skills;
  resists = other.resists;
  status = other.status;
  return *this;
}

MONSTER::~MONSTER() {
  // Prototypes and dead creatures stand nowhere: they touch no map.
  if (_on_map(x, y)) level.map.clear_monster_flag(x, y);
}

bool MONSTER::set_position(int32_t new_x, int32_t new_y) {
  // Returning here leaves the map flags untouched, so setting the stored position again does not
  // restore a flag that was cleared.
  if (new_x == x && new_y == y) return false;
  // The old cell has to be cleared while x and y still name it.
  level.map.clear_monster_flag(x, y);
  level.map.set_monster_flag(new_x, new_y);
  return ZNACZEK::set_position(new_x, new_y);
}

void MONSTER::describe() { description_store.show_description(name); }

void MONSTER::bind_attributes() {
  for (ATRYBUT* attribute : {&sight, &hit_points, &energy, &strength, &dexterity, &endurance,
                             &intelligence, &speed, &metabolism}) {
    attribute->owner = this;
  }
}

bool MONSTER::is_intelligent() { return false; }

int32_t MONSTER::total_weight() { return weight; }

void MONSTER::note_enemy_position(MONSTER*) {}

void MONSTER::forget_target() { target = nullptr; }

int32_t MONSTER::pobierz_akcje() {
  _report_unsupported("pobierz_akcje");
  return ACT_NONE;
}

int32_t MONSTER::wykonaj_akcje(int32_t) {
  _report_unsupported("wykonaj_akcje");
  return 0;
}

// The notice's text has a space where the operation's name has '_'.
void MONSTER::wybierz_najblizszego_wroga() { _report_unsupported("wybierz_najblizszego wroga"); }

MONSTER* MONSTER::duplikuj() {
  _report_unsupported("duplikuj");
  return nullptr;
}

// Must run before the copy can be destroyed or moved: assignment left it with the source's
// position, and both the destructor and set_position would clear the flag under the source.
void MONSTER::finish_copy() {
  bind_attributes();
  // Whatever the source wields or wears, the copy goes back to its own embedded pair, so the two
  // creatures share no item through these pointers.
  weapon = &natural_weapon;
  armor = &natural_armor;
  natural_weapon.wlasciciel = this;
  natural_armor.wlasciciel = this;
  // A copy is not on the map yet; the source's cell keeps its own flag.
  x = -1;
  y = -1;
}

// ---- WROGI ----

WROGI::WROGI() : WROGI(CREATURE_CLASS::WROGI) {}

WROGI::WROGI(CREATURE_CLASS creature_class) : MONSTER(creature_class) {
  class_name = "WROGI";
  target = nullptr;
}

WROGI& WROGI::operator=(const WROGI& other) {
  if (this == &other) return *this;
  MONSTER::operator=(other);
  // The pending action and the remembered enemy come along, so a copy carries on with the source's
  // pursuit.
  next_action = other.next_action;
  ai_state = other.ai_state;
  blocked_turns = other.blocked_turns;
  enemy_x = other.enemy_x;
  enemy_y = other.enemy_y;
  enemy_direction = other.enemy_direction;
  enemy_position_stale = other.enemy_position_stale;
  enemy_seen_turn = other.enemy_seen_turn;
  return *this;
}

int32_t WROGI::cell_danger(int32_t, int32_t) { return 0; }

int32_t WROGI::danger_reach() const { return danger_where::NOWHERE; }

// ---- sides, timing ----

bool is_hostile_to(const MONSTER* a, const MONSTER* b) {
  if (a == nullptr || b == nullptr) return false;
  // Any two different sides except NEUTRAL are enemies, so WROG and NIENAWIDZ fight each other as
  // well as the hero's side.
  if (a->group == creature_group::NEUTRAL || b->group == creature_group::NEUTRAL) return false;
  return a->group != b->group;
}

// Not the opposite of is_hostile_to: a neutral and an enemy are neither hostile nor of one group,
// while two neutrals are of one group.
bool is_same_group(const MONSTER* a, const MONSTER* b) {
  return a != nullptr && b != nullptr && a->group == b->group;
}

// For example, turn 2147483647 with cost 1 gives 2147483648, stored as -2147483648; is_due casts
// it back to unsigned before comparing.
void schedule_next_action(MONSTER& creature, int32_t cost) {
  // Only the hero may act again in the same turn: a free action for anyone
  // else would keep the turn loop's passes going for ever.
  if (cost == 0 && !is_hero(&creature)) cost = 1;
  // Turn times compare unsigned and may wrap: add as unsigned and keep the
  // bit pattern, so a huge cost cannot overflow a signed sum.
  creature.next_action_time = static_cast<int32_t>(level.turn + static_cast<uint32_t>(cost));
}

// Speed reads at least 1.
int32_t ordinary_action_cost(const MONSTER& creature) {
  // The division drops the remainder: speed 1 costs 101 turns, speed 30 costs 4, speed 100 costs 2
  // and anything above 100 costs 1.
  return 100 / effective_value(creature.speed) + 1;
}
