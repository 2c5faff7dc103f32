// The decision of an intelligent creature that is not the hero: what it
// sees, which tactic it tries in which order, and how it moves: escaping
// danger, fleeing, pursuing, wandering and passing news on to friends.
// The order of the tests and of the random draws decides the behaviour.
#include <cmath>
#include <cstdint>

#include "core/geometry.h"
#include "core/random.h"
#include "creature_family/conditions.h"
#include "creature_family/ai_marks.h"
#include "creature_family/intelligent.h"
#include "creature_family/movement.h"
#include "creature_family/path_finding.h"
#include "creature_family/upward_services.h"
#include "item_family/items.h"
#include "world/fov.h"
#include "world/level.h"
#include "world/map.h"

namespace state = intelligent_state;
namespace restrict_bit = ai_restriction;

namespace {

// A bomb without a sensor marks every cell this close to it.
constexpr int32_t bomb_mark_reach = 5;
// Flee points are drawn this many times per round, farthest first, for
// this many rounds.
constexpr int32_t flee_draws = 2000;
// With flee_draws this caps one call of flee at 20 x 2000 = 40000 draws, so a map with no hidden
// free cell cannot hold the turn up forever.
constexpr int32_t flee_rounds = 20;
// Friends are told only news this many turns newer than their own.
constexpr uint32_t news_age = 10;

// Gas clouds on a cell, summed by the harm they carry.
struct GAS_SUMS {
  // 64-bit sums leave room for many 32-bit densities on one cell; the products in the harm
  // formulas need that room too.
  int64_t fire = 0;
  int64_t radiation = 0;
  int64_t poison = 0;
  int64_t slowing = 0;
  int64_t stun = 0;
};

GAS_SUMS _gases_at(int32_t x, int32_t y) {
  GAS_SUMS sums;
  // The map's count for the cell ends the walk as soon as all its clouds are found, so the whole
  // gas list is rarely needed. The count must agree with the list: one too low would drop clouds
  // from the sums.
  int32_t left = level.map.get_gas_count(x, y);
  for (auto it = level.gases.begin(); left > 0 && it != level.gases.end(); ++it) {
    const auto* cloud = static_cast<const GAZ*>(*it);
    if (cloud->x != x || cloud->y != y) continue;
    --left;
    const int64_t d = cloud->density;
    // The kinds are separate bits, so a cloud that both burns and poisons adds its full density to
    // both sums.
    if (cloud->kind & property::INCENDIARY) sums.fire += d;
    if (cloud->kind & property::RADIOACTIVE) sums.radiation += d;
    if (cloud->kind & property::CHEM_POISON) sums.poison += d;
    if (cloud->kind & property::PARALYZE) sums.slowing += d;
    if (cloud->kind & property::STUN) sums.stun += d;
  }
  return sums;
}

// A lingering gas hurts once it is thicker than half the resistance plus
// four, unless the armour keeps that kind out.
int64_t _gas_harm(int64_t sum, int32_t resist, bool armour_protects) {
  // With resist 20 a sum of 14 does nothing, since 10 >= 10, while a sum of 40 gives 40 * 80 / 300
  // = 10.
  if (armour_protects || resist / 2 >= sum - 4) return 0;
  return sum * (100 - int64_t{resist}) / 300;
}

// The turns wrap round at the ends of the range, so a facing from NORTH to NORTH_WEST stays within
// it.
int32_t _turned_left(int32_t d) { return d <= facing::NORTH ? facing::NORTH_WEST : d - 1; }
int32_t _turned_right(int32_t d) { return d >= facing::NORTH_WEST ? facing::NORTH : d + 1; }
// Half a turn is four facings. On the scale 1 to 8 that wander shuffles, 3 becomes 7, and 6
// becomes 2 because 10 would pass the end.
int32_t _turned_back(int32_t d) { return d + 4 > facing::NORTH_WEST ? d - 4 : d + 4; }

// The eight neighbours in the order a wanderer looks for doors, each with
// the facing whose back it lies at.
struct DOOR_LOOK {
  int32_t dx;
  int32_t dy;
  int32_t skipped_when_facing;
};
// Straight neighbours stand before the diagonal ones. As wander stops at the first door it finds,
// a door straight beside the creature wins over one at a corner.
constexpr DOOR_LOOK door_looks[] = {
    {1, 0, facing::WEST},        {-1, 0, facing::EAST},       {0, 1, facing::NORTH},
    {0, -1, facing::SOUTH},      {1, 1, facing::NORTH_WEST},  {-1, 1, facing::NORTH_EAST},
    {1, -1, facing::SOUTH_WEST}, {-1, -1, facing::SOUTH_EAST},
};

}  // namespace

void mark_block(MAP& map, int32_t cx, int32_t cy, int32_t bits) {
  for (int32_t x = cx - 1; x <= cx + 1; ++x) {
    for (int32_t y = cy - 1; y <= cy + 1; ++y) map.add_ai_marks(x, y, bits);
  }
}

// The bomb's own cell gets ARMED_BOMB whatever its properties are; the wider marks depend on its
// kinds. Marks are only added, so several bombs may overlap on a cell.
void mark_armed_bomb(MAP& map, const GRANAT& bomb) {
  map.add_ai_marks(bomb.x, bomb.y, ai_mark::ARMED_BOMB);
  const int32_t p = bomb.properties;
  int32_t bits = 0;
  if (p & property::SENSOR) bits |= ai_mark::SENSOR_BOMB;
  if (p & property::INCENDIARY) bits |= ai_mark::FIRE_BOMB;
  if (p & property::RADIOACTIVE) bits |= ai_mark::RADIATION_BOMB;
  if (p & property::CHEM_POISON) bits |= ai_mark::POISON_BOMB;
  if (p & property::STUN) bits |= ai_mark::STUN_BOMB;
  if (p & property::PARALYZE) bits |= ai_mark::PARALYSIS_BOMB;
  // A sensor bomb marks just the 3 x 3 block around it and returns before the wide area is
  // reached.
  if (p & property::SENSOR) {
    mark_block(map, bomb.x, bomb.y, bits | ai_mark::SENSOR_BOMB);
    return;
  }
  // A bomb with none of the listed kinds leaves only the ARMED_BOMB mark on its own cell.
  if (bits == 0) return;
  for (int32_t x = bomb.x - bomb_mark_reach; x <= bomb.x + bomb_mark_reach; ++x) {
    for (int32_t y = bomb.y - bomb_mark_reach; y <= bomb.y + bomb_mark_reach; ++y) {
      // The loops cover an 11 x 11 square; the distance test rounds it off, and the inside test
      // keeps bombs near the edge from marking cells off the map.
      if (map.is_inside(x, y) && distance(bomb.x, bomb.y, x, y) <= bomb_mark_reach) {
        map.add_ai_marks(x, y, bits);
      }
    }
  }
}

// Reads the current field of view, so that must be calculated first. With a null list the bombs
// are still marked, but no items are collected.
void mark_seen_armed_bombs(MAP& map, ITEM_LIST* seen_items) {
  for (TOSAVE* entry : level.items) {
    ITEM* item = static_cast<ITEM*>(entry);
    // Items under a blast are passed over as well as those out of view, so neither their marks nor
    // their list entries appear this look.
    if (!map.in_view(item->x, item->y) || map.has_blast(item->x, item->y)) continue;
    if (is_mechanism(item) || item->invisible) continue;
    if (seen_items != nullptr) seen_items->push_back(item);
    const GRANAT* bomb = as_granat(item);
    if (bomb != nullptr && bomb->activated) mark_armed_bomb(map, *bomb);
  }
}

// Only DANGER, FIRE_BOMB and NEAR_ENEMY weigh here. A fire bomb counts less the better fire is
// resisted: resistance 30 gives (100 - 30) / 10 = 7.
int64_t mark_danger(const INTELIGENTNY& creature, int32_t marks) {
  const int32_t fire_resist = creature.resists[resist_index::FIRE];
  int64_t danger = 0;
  if (marks & ai_mark::DANGER) danger = 10;
  if (marks & ai_mark::FIRE_BOMB) danger += (100 - int64_t{fire_resist}) / 10;
  // Cells next to an enemy count only in flight; otherwise a creature closing in to fight would
  // shy away from its own target.
  if (creature.ai_state == state::FLEEING && (marks & ai_mark::NEAR_ENEMY)) danger += 10;
  return danger;
}

int64_t fire_danger(const INTELIGENTNY& creature, int32_t at_x, int32_t at_y) {
  return fire_danger(creature, _gases_at(at_x, at_y).fire);
}

int64_t fire_danger(const INTELIGENTNY& creature, int64_t fire) {
  const int32_t fire_resist = creature.resists[resist_index::FIRE];
  const int32_t worn = creature.armor != nullptr ? creature.armor->properties : 0;
  // The separate test for more than 4 matters when the resistance is negative: at -20 the first
  // test alone, -10 < fire - 4, would pass even with no fire.
  if (fire_resist / 2 < fire - 4 && fire > 4 && !(worn & property::INCENDIARY)) {
    // Fire is divided by 100 where the other gases are divided by 300, so it weighs three times as
    // much: fire 40 at resistance 20 gives 32, against 10 for poison.
    return fire * (100 - int64_t{fire_resist}) / 100;
  }
  return 0;
}

// A creature on a lit cell passes without any test of view or distance. On other cells the limit
// is strict: one exactly at the radius is not seen.
bool sees_creature(const MONSTER& looker, const MONSTER& other, int32_t radius) {
  const MAP& map = level.map;
  return map.is_lit(other.x, other.y) ||
         (map.in_view(other.x, other.y) && distance(other.x, other.y, looker.x, looker.y) < radius);
}

// The order matters: the field of view comes first because the sight tests and marks rest on it,
// and settle_target comes last because it needs the finished list of enemies.
bool INTELIGENTNY::look_around() {
  visible_items.clear();
  visible_enemies.clear();
  visible_friends.clear();
  const int32_t radius = effective_value(sight);
  calculate_fov(level.fov_calculator, &level.map, x, y, radius);
  MONSTER::look_around();
  MAP& map = level.map;

  bool target_seen = false;
  for (TOSAVE* entry : level.creatures) {
    MONSTER* other = as_creature_entry(entry);
    if (other == this) continue;
    if (!sees_creature(*this, *other, radius)) continue;
    // The group is tested before hostility, so a member of the same group is never listed as an
    // enemy. A creature that is neither friend nor hostile goes into no list.
    if (is_same_group(other, this)) {
      visible_friends.push_back(other);
    } else if (is_hostile_to(this, other)) {
      visible_enemies.push_back(other);
      mark_block(map, other->x, other->y, ai_mark::NEAR_ENEMY);
      if (other == target) target_seen = true;
    }
  }

  mark_seen_armed_bombs(map, &visible_items);
  settle_target(target_seen);
  return true;
}

// target_seen can be true only if the target was put into visible_enemies during this look, so the
// target is not null when its position is noted.
void INTELIGENTNY::settle_target(bool target_seen) {
  if (visible_enemies.empty()) target = nullptr;
  if (!visible_enemies.empty() && (ai_state == state::IDLE || ai_state == state::SEARCHING)) {
    ai_state = state::FIGHTING;
  }
  if (target_seen) {
    note_enemy_position(target);
  } else {
    // The old target is out of sight but others are in view: the first one listed takes its place,
    // and the state becomes FIGHTING whatever it was before, fleeing included.
    if (!visible_enemies.empty()) {
      ai_state = state::FIGHTING;
      target = visible_enemies.front();
      note_enemy_position(target);
    }
    // With no enemy in view the target has been cleared above, so a pursuit or fight turns into a
    // search. A fleeing or idle creature keeps its state.
    if (target == nullptr && (ai_state == state::PURSUING || ai_state == state::FIGHTING)) {
      ai_state = state::SEARCHING;
    }
  }
}

int32_t INTELIGENTNY::cell_danger(int32_t at_x, int32_t at_y) {
  // Cells out of view count as harmless. flee relies on this: a hidden flee point stays valid
  // until it comes into view and proves dangerous.
  if (!level.map.in_view(at_x, at_y)) return 0;
  int64_t danger = mark_danger(*this, level.map.get_ai_marks(at_x, at_y));
  // The gas list is walked only for cells that hold gas, which keeps the many calls from wander
  // and flee cheap.
  if (level.map.get_gas_count(at_x, at_y) > 0) {
    const GAS_SUMS gas = _gases_at(at_x, at_y);
    const int32_t worn = armor != nullptr ? armor->properties : 0;
    danger += fire_danger(*this, gas.fire);
    danger += _gas_harm(gas.radiation, resists[resist_index::RADIATION],
                        worn & property::RADIOACTIVE);
    danger += _gas_harm(gas.poison, resists[resist_index::POISON], worn & property::CHEM_POISON);
    danger += _gas_harm(gas.slowing, resists[resist_index::PARALYSIS], worn & property::PARALYZE);
    danger += _gas_harm(gas.stun, resists[resist_index::STUN], worn & property::STUN);
  }
  return saturate_int32(danger);
}

int32_t INTELIGENTNY::danger_reach() const { return danger_where::IN_VIEW; }

int32_t INTELIGENTNY::pobierz_akcje() {
  // 1. Stunned: not even a look.
  if (status[status_index::STUN] > 0) return ACT_STUNNED;
  // 2.
  next_action = ACT_NONE;
  // Everything below reads what this look rebuilds: the lists, the target, the state and the
  // marks. It may already move the state, for example from IDLE to FIGHTING.
  look_around();
  // 3. to 5. Grenades and pills come before anything else.
  if (allowed(restrict_bit::NO_GRENADES) && throw_grenade()) return ACT_THROW;
  if (allowed(restrict_bit::NO_HEALING)) {
    // The tactics act inside the condition itself, so a true result means the pill is already
    // eaten and the returned code only sets the price.
    if (is_badly_wounded() && eat_healing_pill()) return ACT_INVENTORY;
    if ((status[status_index::RADIATION] > 0 || status[status_index::POISON] > 0) &&
        eat_cure_pill()) {
      return ACT_INVENTORY;
    }
  }
  // 6. A creature near death flees more readily from a weak enemy.
  if (allowed(restrict_bit::NO_FLEEING)) {
    if (is_near_death()) {
      const bool strong_enemy = target != nullptr && !target->is_badly_wounded();
      // The chance to flee is one in six against an enemy that is not badly wounded, and one in
      // two against a weak one or with no target at all.
      if (random_below(strong_enemy ? 6 : 2) == 0) start_fleeing();
    } else if (ai_state == state::FLEEING && random_below(20) == 0) {
      // A creature no longer near death stops fleeing with a chance of one in twenty each turn;
      // while near death it does not reach this draw.
      ai_state = state::SEARCHING;
    }
  }
  // 7. and 8.
  if (allowed(restrict_bit::NO_COOPERATION)) alert_friends();
  // In this class escape_danger returns true in every case, so a creature standing in danger ends
  // its decision here and neither fights nor pursues this turn.
  if (cell_danger(x, y) > 0 && escape_danger()) return next_action;

  // 9. Preparing for a fight.
  if (ai_state == state::PURSUING || ai_state == state::FIGHTING) {
    // Used as one chance in this many: a badly wounded creature takes boosters and primes grenades
    // twice as readily.
    const int32_t odds = is_badly_wounded() ? 3 : 6;
    if (allowed(restrict_bit::NO_BOOSTERS)) {
      const bool outmatched =
          visible_enemies.size() >= 2 ||
          (target != nullptr && effective_value(target->hit_points) > effective_value(hit_points));
      // The draw is made only when outmatched, and the pill is tried only when the draw succeeds.
      // Reordering these tests would change the sequence of random numbers.
      if (outmatched && random_below(odds) == 0 && eat_booster_pill()) return ACT_INVENTORY;
    }
    if (allowed(restrict_bit::NO_WEAPON_CHANGES) && wield_best_weapon()) return ACT_INVENTORY;
    if (allowed(restrict_bit::NO_GRENADES) && random_below(odds) == 0 && prime_grenade()) {
      tell_about(*this, " activates something!", 12);
      return ACT_INVENTORY;
    }
    if (activate_equipment()) return ACT_INVENTORY;
  }

  // 10. Fighting: load, fire, or close in after missing.
  if (ai_state == state::FIGHTING) {
    search_turns = 0;
    if (allowed(restrict_bit::NO_GUNS)) {
      BRON_STRZELAJACA* gun = as_bron_strzelajaca(weapon);
      if (gun != nullptr && can_load_ammo(gun) && gun->magazine.count <= 0) {
        if (load_weapon()) return ACT_INVENTORY;
        // No rounds to load: the state change skips the firing below and lets step 11 close in
        // within the same turn.
        ai_state = state::PURSUING;
      }
      if (ai_state == state::FIGHTING) {
        // After two misses the creature closes in instead of firing. Each such turn lowers the
        // count with a chance of one half, so from 2 it fires again after two turns on average.
        if (missed_shots <= 1) {
          if (fire_at_enemy()) return ACT_FIRE;
        } else if (pursue_enemy() == 1) {
          if (coin_flip()) --missed_shots;
          return next_action;
        }
      }
    }
  }

  // 11.
  if (ai_state == state::PURSUING) {
    search_turns = 0;
    if (pursue_enemy() == 1) return next_action;
  }

  // 12. Idle: re-equip at first, then go for items or wander now and then.
  if (ai_state == state::IDLE) {
    // The counter rises up to three times in one turn. Starting from 0 with nothing to re-equip,
    // it is 1, 3 and then 5 at the test below, so re-equipping is tried in two turns.
    ++idle_turns;
    search_turns = 0;
    if (idle_turns <= 4) {
      BRON_STRZELAJACA* gun = as_bron_strzelajaca(weapon);
      if (allowed(restrict_bit::NO_GUNS) && gun != nullptr && can_load_ammo(gun) &&
          gun->magazine.count != gun->magazine_capacity) {
        if (gun->magazine.count <= 0) {
          if (load_weapon()) return ACT_INVENTORY;
        } else if (count_ammo_for(gun) > gun->magazine_capacity && unload_weapon()) {
          // The rounds join the carried ones: a full magazine loads next.
          return ACT_INVENTORY;
        }
      }
      if (allowed(restrict_bit::NO_WEAPON_CHANGES) && wield_best_weapon()) return ACT_INVENTORY;
      if (allowed(restrict_bit::NO_ARMOUR_CHANGES) && wear_best_armor()) return ACT_INVENTORY;
    }
    const uint32_t v = idle_turns++;
    // The threshold is drawn anew each turn, between 20 and 39, so idle creatures do not all start
    // moving at the same moment.
    if (v > static_cast<uint32_t>(random_below(20) + 20)) {
      if (allowed(restrict_bit::NO_PICKING_UP)) {
        const int32_t went = go_for_items();
        if (went == 1) return ACT_PICK_UP;
        if (went == 2) return ACT_MOVE;
      }
      if (allowed(restrict_bit::NO_MOVING)) wander();
      const uint32_t w = idle_turns++;
      // Past a threshold of 40 to 59, one chance in five starts the idle cycle over, which also
      // opens the re-equipping turns again.
      if (w > static_cast<uint32_t>(random_below(20) + 40) && random_below(5) == 0) {
        idle_turns = 0;
      }
    }
  }

  // 13.
  if (allowed(restrict_bit::NO_FLEEING) && ai_state == state::FLEEING) {
    // A hook for derived classes that runs before the flight; its result is not used here.
    before_flee();
    if (flee()) return ACT_MOVE;
  }

  // 14. Searching: after a while it gives up and goes idle.
  if (allowed(restrict_bit::NO_MOVING) && ai_state == state::SEARCHING) {
    // Counting in unsigned arithmetic makes an overflow wrap round instead of being undefined.
    const auto v = static_cast<uint32_t>(search_turns);
    search_turns = static_cast<int32_t>(v + 1);
    if (v > static_cast<uint32_t>(random_below(50) + 70)) {
      ai_state = state::IDLE;
      idle_turns = 0;
      search_turns = 0;
    }
    // A known position is walked to first. Once pursue_enemy reaches it and finds nobody, it marks
    // the position stale and returns 0, and wandering takes over.
    if (!enemy_position_stale && pursue_enemy() == 1) {
      blocked_turns = 0;
    } else {
      wander();
    }
    return next_action;
  }

  // 15.
  return next_action != ACT_NONE ? next_action : ACT_WAIT;
}

// Mostly prices what pobierz_akcje has already done; only the step and the opening of a door are
// carried out here. The old position is saved first, before step_ahead can change it.
int32_t INTELIGENTNY::wykonaj_akcje(int32_t code) {
  prev_x = x;
  prev_y = y;
  switch (code) {
    case ACT_MOVE:
      step_ahead(*this);
      return ordinary_action_cost(*this);
    case ACT_PICK_UP:
    case ACT_INVENTORY:
    case ACT_FIRE:
      blocked_turns = 0;
      return ordinary_action_cost(*this);
    case ACT_OPEN_DOOR:
      blocked_turns = 0;
      open_door();
      return ordinary_action_cost(*this);
    case ACT_WAIT:
      return ordinary_action_cost(*this);
    default:
      // A throw and a stun are priced at one turn, as is anything else.
      return 1;
  }
}

bool INTELIGENTNY::escape_danger() {
  const int32_t marks = level.map.get_ai_marks(x, y);
  // Putting the flee point on the creature's own cell forces flee to draw a new one instead of
  // keeping an earlier goal.
  flee_x = x;
  flee_y = y;
  flee();
  const POINT ahead = facing_cell(*this);
  // flee has only set the direction so far, so the cell ahead is where the move would lead. If it
  // is less dangerous, no shield is spent.
  if (cell_danger(ahead.x, ahead.y) < cell_danger(x, y)) return true;

  // A power shield raised at once keeps a blast off, but not on the bomb.
  const bool shield_helps =
      !(marks & ai_mark::ARMED_BOMB) &&
      (marks & (ai_mark::DANGER | ai_mark::STUN_BOMB | ai_mark::FIRE_BOMB)) != 0;
  if (shield_helps) {
    // Walking a copy keeps the loop valid if activating an item changes the inventory.
    const ITEM_LIST carried = inventory;
    for (ITEM* item : carried) {
      GRANAT* shield = as_granat(item);
      if (shield == nullptr || shield->wlasciciel != this) continue;
      // Aktywuj stands last because it has an effect: it must run only on a shield with a delay
      // below 2. On success the code replaces the ACT_MOVE that flee chose.
      if ((shield->properties & property::POWER_SHIELD) && shield->dly < 2 && shield->Aktywuj()) {
        next_action = ACT_INVENTORY;
        return true;
      }
    }
  }
  // The move flee chose stands, safer or not.
  return true;
}

// Returns 1 when next_action holds a choice, and 0 when movement is forbidden or the last known
// position is reached, so that the caller tries something else.
int32_t INTELIGENTNY::pursue_enemy() {
  if (!allowed(restrict_bit::NO_MOVING)) return 0;
  if (x == enemy_x && y == enemy_y) {
    // Nobody where the enemy was last seen: look for it.
    direction = enemy_direction;
    ai_state = state::SEARCHING;
    enemy_position_stale = true;
    return 0;
  }
  enemy_position_stale = false;
  next_action = ACT_MOVE;
  if (choose_step_towards(*this, enemy_x, enemy_y, true)) {
    const POINT ahead = facing_cell(*this);
    handle_obstacle(ahead.x, ahead.y, true);
  } else {
    // No way there: forget it.
    wander();
    // With its own cell as the enemy's position, the next pursuit takes the branch above and turns
    // into a search.
    enemy_x = x;
    enemy_y = y;
    target = nullptr;
  }
  return 1;
}

int32_t INTELIGENTNY::alert_friends() {
  if (!allowed(restrict_bit::NO_COOPERATION) || ai_state == state::IDLE) return 0;
  for (MONSTER* other : visible_friends) {
    // The hero is known by his class: looking him up walks the whole list.
    if (is_hero(other) || !other->is_intelligent()) continue;
    INTELIGENTNY* mate = as_inteligentny(other);
    // Both sides must permit cooperation: the sender was tested at the top, the receiver here.
    if (mate == nullptr || !mate->allowed(restrict_bit::NO_COOPERATION)) continue;
    const bool waiting = mate->ai_state == state::IDLE ||
                         (mate->ai_state == state::SEARCHING && mate->target == nullptr);
    // Sent only if strictly more than ten turns newer: a sighting from turn 110 does not replace
    // one from turn 100, but one from turn 111 does.
    const bool news = static_cast<uint32_t>(mate->enemy_seen_turn) + news_age <
                      static_cast<uint32_t>(enemy_seen_turn);
    if (!waiting || !news) continue;
    mate->enemy_x = enemy_x;
    mate->enemy_y = enemy_y;
    mate->enemy_direction = enemy_direction;
    mate->enemy_seen_turn = enemy_seen_turn;
    // The mate starts a full new search with a position that is not stale, so its next decision
    // can walk straight to the reported cell.
    mate->search_turns = 0;
    mate->ai_state = state::SEARCHING;
    mate->enemy_position_stale = false;
  }
  return 1;
}

void INTELIGENTNY::start_fleeing() {
  if (ai_state == state::FLEEING) return;
  // Standing on its flee point makes the next flight draw a new one.
  flee_x = x;
  flee_y = y;
  ai_state = state::FLEEING;
}

int32_t INTELIGENTNY::before_flee() { return 0; }

// Keeps a flee point between turns while it is harmless and not yet reached. After a successful
// draw the next round usually ends the loop, since the new point is out of view and so counts as
// harmless.
bool INTELIGENTNY::flee() {
  MAP& map = level.map;
  for (int32_t round = 0; round < flee_rounds; ++round) {
    const bool on_point = x == flee_x && y == flee_y;
    if (!on_point && cell_danger(flee_x, flee_y) <= 0) break;
    next_action = ACT_MOVE;
    // Out of sight and free, as far off as can be found.
    for (int32_t k = flee_draws; k >= 1; --k) {
      const double a = degrees_to_radians(random_below(360));
      const bool flip = coin_flip();
      // The division by 50 turns k into cells: 2000 reaches up to 40 cells, 1000 up to 20, and
      // below 50 the offset is zero. Counting k down therefore tries far cells first.
      const auto dx = static_cast<int32_t>(std::trunc(std::sin(a) * k)) / 50;
      const auto dy = static_cast<int32_t>(std::trunc(std::cos(a) * k)) / 50;
      const int32_t cx = x + dx;
      const int32_t cy = flip ? y - dy : y + dy;
      if (map.is_inside(cx, cy) && !map.in_view(cx, cy) && !map.blocks_move(cx, cy)) {
        flee_x = cx;
        flee_y = cy;
        break;
      }
    }
  }
  if (choose_step_towards(*this, flee_x, flee_y, true)) return true;
  // No way to the flee point: turn the back on the enemy and run.
  flee_x = x;
  flee_y = y;
  face_towards(*this, enemy_x, enemy_y);
  direction = _turned_back(direction);
  return true;
}

int32_t INTELIGENTNY::wander() {
  const int32_t d0 = direction;
  next_action = ACT_MOVE;
  const auto fits = [this](int32_t d) {
    const POINT ahead = facing_cell(x, y, d);
    // A closed door counts as passable, so a wanderer can leave a closed room.
    const bool passable =
        level.is_cell_free(ahead.x, ahead.y) || level.map.is_door_closed(ahead.x, ahead.y);
    return passable && cell_danger(ahead.x, ahead.y) <= 0;
  };

  // A free way ahead leads to the random choice. With the way blocked, a harmless turn left is
  // preferred, then right, and the random choice serves again if neither fits.
  bool random_choice = fits(d0);
  if (!random_choice) {
    direction = _turned_left(d0);
    if (!fits(direction)) {
      direction = _turned_right(d0);
      random_choice = !fits(direction);
    }
  }

  if (random_choice) {
    direction = d0;
    int32_t order[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Makes eight draws whatever the surroundings, so the number of random values used here does
    // not depend on the map.
    for (int32_t i = 0; i < 8; ++i) std::swap(order[i], order[random_below(8)]);
    const int32_t back = _turned_back(d0);
    for (int32_t d : order) {
      // The first pass leaves out the way back, so the creature does not pace to and fro; the
      // second pass allows it when nothing else fits.
      if (d != back && fits(d)) {
        direction = d;
        return 1;
      }
    }
    for (int32_t d : order) {
      if (fits(d)) {
        direction = d;
        return 1;
      }
    }
    // No neighbour fits: the last of the shuffled facings is taken, and next_action stays
    // ACT_MOVE.
    direction = order[7];
    return 1;
  }

  // Reached only after a turn left or right past a blocked cell. One time in three the creature
  // faces a nearby door, open or closed, but not one right behind it.
  if (random_below(3) == 0) {
    for (const DOOR_LOOK& look : door_looks) {
      if (direction == look.skipped_when_facing) continue;
      const int32_t dx = x + look.dx;
      const int32_t dy = y + look.dy;
      if (level.map.is_door_closed(dx, dy) || level.map.is_door_open(dx, dy)) {
        face_towards(*this, dx, dy);
        break;
      }
    }
  }
  POINT ahead = facing_cell(*this);
  handle_obstacle(ahead.x, ahead.y, true);
  // The cell is worked out again in case handle_obstacle has changed the direction; the danger
  // test must look at the cell finally faced.
  ahead = facing_cell(*this);
  if (cell_danger(ahead.x, ahead.y) > 0) {
    // Waiting replaces the ACT_MOVE set at the top, so the creature does not walk into danger
    // while it merely wanders.
    next_action = ACT_WAIT;
    return 0;
  }
  return 1;
}
