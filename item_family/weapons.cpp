// Hand weapons and guns: power, loading, a gun unloading into a carrier's
// hands, the flight of one shot with its hit report, and an item thrown at
// a creature.
#include "item_family/weapons.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <list>
#include <string>
#include <vector>

#include "core/descriptions.h"
#include "core/geometry.h"
#include "core/globals.h"
#include "core/random.h"
#include "core/saturate.h"
#include "core/screen.h"
#include "world/level.h"
#include "world/map.h"
#include "item_family/items.h"
#include "creature_family/intelligent.h"

// ---- BRON_RECZNA ----

BRON_RECZNA::BRON_RECZNA() : ITEM(ITEM_CLASS::BRON_RECZNA) {
  class_name = "BRON_RECZNA";
  glyph = '(';
  colour = 7;
  action_letters += "gwrm";
  skill_to_use = 4;  // melee
}

ITEM* BRON_RECZNA::duplikuj() {
  return assigned_clone<BRON_RECZNA>();
}

// ---- BRON_STRZELAJACA ----

BRON_STRZELAJACA::BRON_STRZELAJACA() : ITEM(ITEM_CLASS::BRON_STRZELAJACA) {
  class_name = "BRON_STRZELAJACA";
  glyph = '\\';
  colour = 3;
  action_letters += "gwLNrm";
  magazine.count = 0;
  magazine.base_weight = 0;
  hit_points = 1;
  max_hit_points = 1;
}

ITEM* BRON_STRZELAJACA::duplikuj() {
  auto* copy = new BRON_STRZELAJACA;
  copy->ITEM::operator=(*this);
  copy->ammo_type = ammo_type;
  copy->pwr = pwr;
  copy->acc = acc;
  copy->pwr_energy = pwr_energy;
  copy->acc_energy = acc_energy;
  copy->magazine_capacity = magazine_capacity;
  copy->magazine_category = magazine_category;
  copy->fire_mode = fire_mode;
  copy->fire_modes = fire_modes;
  copy->magazine = magazine;
  copy->magazine.loaded_in = copy;
  return register_clone(copy);
}

// Power, the list line, worth, rating, panel, weight and damage come with
// the weapon rules; unloading and the shot are below.
int32_t BRON_STRZELAJACA::zaladuj_amunicje(AMUNICJA* ammo) {
  // Another gun's magazine is never a loose stack to load from.
  if (ammo == nullptr || ammo->loaded_in != nullptr) return 1;
  if (ammo_type != ammo->ammo_type) return 1;
  if (magazine.count >= 1) return 2;
  if (magazine_capacity <= 0) return 1;
  magazine.ITEM::operator=(*ammo);
  magazine.pwr = ammo->pwr;
  magazine.acc = ammo->acc;
  magazine.ammo_type = ammo->ammo_type;
  // The rounds belong to the gun alone now: no carrier, shell, level list
  // or deletion of the stack they came from reaches them.
  magazine.loaded_in = this;
  magazine.wlasciciel = nullptr;
  magazine.installed_in = nullptr;
  magazine.on_level = false;
  magazine.destroyed = false;
  if (magazine_capacity < ammo->count) {
    magazine.count = magazine_capacity;
    ammo->count -= magazine_capacity;
  } else {
    magazine.count = ammo->count;
    ammo->count = 0;
    ammo->destroy();
  }
  return 0;
}

namespace {

bool _is_fire_mode_bit(int32_t mode) {
  return mode == fire_single || mode == fire_double || mode == fire_triple || mode == fire_burst;
}

}  // namespace

void BRON_STRZELAJACA::next_fire_mode() {
  if (!_is_fire_mode_bit(fire_mode)) return;
  for (int32_t bit : {fire_double, fire_triple, fire_burst}) {
    if (bit > fire_mode && (fire_modes & bit) != 0) {
      fire_mode = bit;
      return;
    }
  }
}

void BRON_STRZELAJACA::previous_fire_mode() {
  if (!_is_fire_mode_bit(fire_mode)) return;
  for (int32_t bit : {fire_triple, fire_double, fire_single}) {
    if (bit < fire_mode && (fire_modes & bit) != 0) {
      fire_mode = bit;
      return;
    }
  }
}

// ---- BRON_STRZELAJACA: unloading and the shot ----

namespace {

constexpr char hit_report[] = "TRAFIENIE";
// The line of a shot: point 0 is the shooter's own cell.
constexpr int32_t shot_line_points = 100;
constexpr int32_t last_shot_point = 98;

bool _shown(int32_t x, int32_t y) { return level.map.is_visible(x, y) || level.map.is_lit(x, y); }

// Half of a fresh draw below d, plus half of d.
int32_t _spread_damage(int32_t d) { return random_below(d) / 2 + d / 2; }

// A shot that did not hit a creature stops on P: it may damage one of the
// items lying there and the terrain itself.
void _land_shot(POINT at, int32_t d) {
  set_color(14);
  std::list<ITEM*> here;
  level.items_at(here, at.x, at.y);
  const int32_t k = random_below(static_cast<int32_t>(here.size()) + 1);
  if (k != 0) (*std::next(here.begin(), k - 1))->take_damage(_spread_damage(d));
  const char shown = level.map.blocks_move(at.x, at.y) ? level.map.glyph_at(at.x, at.y) : '*';
  level.map.damage_terrain(at.x, at.y, _spread_damage(d));
  if (!_shown(at.x, at.y)) return;
  set_color(14);
  print_char(at.x, at.y, shown);
  refresh_display();
}

void _hit_by_shot(AMUNICJA& round, MONSTER& victim, POINT at, int32_t d, bool aimed) {
  description_store.append_named_text(hit_report, round.name + " hits " + victim.name);
  const int32_t r = victim.receive_hit(d, &round);
  if (r > 0) {
    description_store.append_named_text(hit_report, " for " + std::to_string(r) + " damage");
  } else if (r == 0) {
    // Armour that took the blow has said so already.
    if (description_store.get_named_text(hit_report).find("damaging") == std::string::npos) {
      description_store.append_named_text(hit_report, " without damage");
    }
  } else {
    description_store.append_named_text(hit_report, aimed ? " killing it" : " killing");
  }
  if (!_shown(at.x, at.y)) return;
  set_color(4);
  print_char(at.x, at.y, '*');
  refresh_display();
}

}  // namespace

bool BRON_STRZELAJACA::wyladuj_amunicje(MONSTER* creature) {
  if (creature == nullptr || magazine.count < 1) return false;
  INTELIGENTNY* carrier = as_inteligentny(creature);
  if (carrier != nullptr) {
    for (ITEM* carried : carrier->inventory) {
      AMUNICJA* stack = as_amunicja(carried);
      if (stack == nullptr || stack->name != magazine.name) continue;
      stack->count = saturate_int32(int64_t{stack->count} + magazine.count);
      magazine.count = 0;
      return true;
    }
  }
  // A clone of the magazine, owned by the level, with the colour of its
  // unidentified look; it lies on the unloading creature's cell, wherever
  // the rounds were loaded.
  AMUNICJA* rounds = as_amunicja(magazine.duplikuj());
  rounds->loaded_in = nullptr;
  rounds->set_position(creature->x, creature->y);
  if (carrier != nullptr) carrier->pick_up_item(rounds, false);
  magazine.count = 0;
  return true;
}

bool BRON_STRZELAJACA::fire_shot(int32_t from_x, int32_t from_y, int32_t to_x, int32_t to_y,
                                 MONSTER* target, int32_t range) {
  if (magazine.count < 1) return false;
  drain_power();
  --magazine.count;
  std::vector<POINT> line;
  bresenham_line(from_x, from_y, to_x, to_y, line, shot_line_points);

  const int64_t m = magazine.pwr;
  const int64_t w = pwr;
  // A negative power from data does no harm rather than heal what it hits.
  int32_t d = std::max(random_below(saturate_int32(m / 2 + w)) + saturate_int32(m * 2 / 3), 0);
  int32_t decay = saturate_int32((m + w) / 3);

  MONSTER* shooter = wlasciciel;
  for (int32_t p = 1; p <= last_shot_point; ++p) {
    const POINT at = line[static_cast<size_t>(p)];
    if (p >= range || level.map.blocks_move(at.x, at.y)) {
      _land_shot(at, d);
      return false;
    }
    if (MONSTER* victim = level.monster_at(at.x, at.y)) {
      const bool aimed_at = victim == target || target == nullptr || target == shooter;
      if (aimed_at && (target == shooter || !victim->dodge(shooter))) {
        _hit_by_shot(magazine, *victim, at, d, true);
        return true;
      }
      if (victim != target) {
        const bool in_the_way =
            target == nullptr ||
            chance(victim->size, saturate_int32(int64_t{victim->size} + 2 * int64_t{target->size}));
        if (in_the_way && !victim->dodge(nullptr)) {
          _hit_by_shot(magazine, *victim, at, d, false);
          return false;
        }
      }
    }
    if (d > 0 && decay > 0) {
      --d;
      --decay;
    }
  }
  return false;
}

int32_t ITEM::hit_when_thrown(MONSTER*, MONSTER* target, int32_t) {
  if (target != nullptr) target->take_wounds(1);
  return 0;
}
