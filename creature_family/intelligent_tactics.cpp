// What an intelligent creature does with its items while it decides:
// loading and firing guns, eating pills, priming and throwing grenades,
// choosing the best weapon and armour, switching equipment and going for
// items in sight. Each routine acts at once and says whether it did.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/geometry.h"
#include "core/random.h"
#include "creature_family/conditions.h"
#include "creature_family/intelligent.h"
#include "creature_family/movement.h"
#include "creature_family/path_finding.h"
#include "item_family/items.h"
#include "world/level.h"
#include "world/map.h"

namespace restrict_bit = ai_restriction;

namespace {

// Chooses and carries out a creature's item actions; the choices that can be forbidden first ask
// allowed() about the restriction that bars them. find_best_weapons scores what is carried by
// skill and rating, and both wield_best_weapon and find_wanted_item rely on it, so carried and
// seen weapons are compared on one scale. Grenades take two steps: prime_grenade arms one, and
// throw_grenade considers only armed ones; both aim through choose_grenade_target. ai_state is
// shared too: it sways the weapon choice and is changed by it.
constexpr int item_message_colour = 3;

// The longest line a shot is checked along, and a grenade's line to what
// it should hit.
constexpr int32_t fire_line_points = 100;
constexpr int32_t blast_line_points = 6;
// Grenades land at least this far from the thrower, its friends and the
// enemy's cell is within this of the landing.
constexpr int32_t blast_reach = 6;
// With fewer good cells in sight, a grenade goes anywhere this far off.
constexpr int32_t few_cells = 10;
constexpr int32_t blind_throw_distance = 12;
// Caps the square that is scanned, however keen the sight: at 15 it is 30 by 30, or 900 cells.
constexpr int32_t farthest_grenade_look = 15;

constexpr int32_t attack_grenade_bits = property::EXPLOSIVE | property::RADIOACTIVE |
                                        property::CHEM_POISON | property::PARALYZE |
                                        property::STUN | property::INCENDIARY;

// One harmful bit is enough, but a SENSOR bit rules the grenade out whatever else it has:
// EXPLOSIVE with SENSOR fails.
bool _fit_for_attack(const GRANAT& grenade) {
  return !(grenade.properties & property::SENSOR) && (grenade.properties & attack_grenade_bits);
}

// Clear when no point after the first of the line's `count` blocks movement.
bool _line_is_free(const std::vector<POINT>& line, int32_t count) {
  // Starting at 1 means the starting cell may itself block movement without spoiling the line. A
  // count of 0 or 1 leaves nothing to test, and the line is free.
  for (int32_t i = 1; i < count; ++i) {
    if (level.map.blocks_move(line[i].x, line[i].y)) return false;
  }
  return true;
}

bool _free_line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t most) {
  // One buffer serves every call, so its points last only until the next one.
  static std::vector<POINT> line;
  // The cap means a longer line is judged by its first part alone: with 6, points 1 to 5 are
  // tested.
  const int32_t count = std::min(bresenham_line(x0, y0, x1, y1, line, most), most);
  return _line_is_free(line, count);
}

// The skill is halved in whole numbers first, so 45 with a rating of 7 gives 22 * 7 = 154, and a
// skill of 1 gives 0. The product is made in 64 bits and then clamped, so large values cannot wrap
// round to a bad score.
int32_t _skill_score(const MONSTER& creature, int32_t skill, int32_t rating) {
  return saturate_int32(int64_t{skill_of(creature, skill) / 2} * rating);
}

bool _is_healing(const INTELIGENTNY&, int32_t purpose_code) {
  return purpose_code == purpose::INCRASE_HP;
}
// A cure counts only while its own ailment is present, so a radiation pill is not spent on a
// creature that is merely poisoned.
bool _is_cure(const INTELIGENTNY& creature, int32_t purpose_code) {
  return (purpose_code == purpose::DECRASE_RADIOACTIVE &&
          creature.status[status_index::RADIATION] > 0) ||
         (purpose_code == purpose::DECRASE_CHEM_POISON &&
          creature.status[status_index::POISON] > 0);
}
// The creature's present state plays no part, so the right moment for a booster is up to the
// caller.
bool _is_booster(const INTELIGENTNY&, int32_t purpose_code) {
  return purpose_code == purpose::INCRASE_SPEED || purpose_code == purpose::INCRASE_STRENGTH ||
         purpose_code == purpose::INCRASE_ENDURANCE || purpose_code == purpose::INCRASE_METABOLISM;
}

using PILL_TEST = bool (*)(const INTELIGENTNY&, int32_t);

// Eats the first usable carried pill the test accepts.
bool _eat_pill(INTELIGENTNY& creature, PILL_TEST wanted) {
  for (ITEM* item : creature.inventory) {
    PIGULKA* pill = as_pigulka(item);
    if (pill == nullptr || !can_use(pill) || !wanted(creature, pill->purpose)) continue;
    tell_about(creature, " ate something.", 2);
    // Eating may use the stack up: the walk ends here.
    pill->uzyj_na(&creature);
    return true;
  }
  return false;
}

}  // namespace

// Takes the first carried stack whose ammo_type matches the wielded gun, in inventory order,
// without looking for a better one. False means there was nothing to try: no gun, one already
// loaded, or no fitting rounds.
bool INTELIGENTNY::load_weapon() {
  if (!allowed(restrict_bit::NO_GUNS)) return false;
  BRON_STRZELAJACA* gun = as_bron_strzelajaca(weapon);
  if (gun == nullptr || !can_load_ammo(gun) || is_loaded(gun)) return false;
  for (ITEM* item : inventory) {
    AMUNICJA* ammo = as_amunicja(item);
    if (ammo == nullptr || ammo->ammo_type != gun->ammo_type) continue;
    // A refused load still counts as the attempt.
    if (gun->zaladuj_amunicje(ammo) == 0) {
      tell_about(*this, " has loaded weapon.", item_message_colour);
    }
    return true;
  }
  return false;
}

bool INTELIGENTNY::unload_weapon() {
  if (!allowed(restrict_bit::NO_GUNS)) return false;
  BRON_STRZELAJACA* gun = as_bron_strzelajaca(weapon);
  // The unloading itself happens in the last part of this condition, so it runs only for a gun
  // that allows it, and a failure ends here without a message.
  if (gun == nullptr || !can_unload_ammo(gun) || !gun->wyladuj_amunicje(this)) return false;
  tell_about(*this, " has unloaded the " + gun->display_name() + ".\n", item_message_colour);
  return true;
}

// Adds the rounds in the magazine to every carried stack of the gun's type: 5 loaded with stacks
// of 20 and 12 make 37. The gun need not be the wielded one.
int32_t INTELIGENTNY::count_ammo_for(BRON_STRZELAJACA* gun) {
  if (gun == nullptr) return 0;
  int64_t rounds = gun->magazine.count;
  for (ITEM* item : inventory) {
    const AMUNICJA* ammo = as_amunicja(item);
    if (ammo != nullptr && ammo->ammo_type == gun->ammo_type) rounds += ammo->count;
  }
  return saturate_int32(rounds);
}

bool INTELIGENTNY::fire_at_enemy() {
  // Only a gun fires, whatever letters a data file gave another weapon.
  BRON_STRZELAJACA* gun = as_bron_strzelajaca(weapon);
  if (!allowed(restrict_bit::NO_GUNS) || gun == nullptr || !can_load_ammo(gun)) return false;
  if (target == nullptr) return false;
  const int32_t tx = target->x;
  const int32_t ty = target->y;
  // A coordinate of -1 means the target has no place to shoot at.
  if (tx == -1 || ty == -1) return false;
  if (!_free_line(x, y, tx, ty, fire_line_points)) {
    // False here means that no shot was fired, not that nothing happened: the creature has already
    // been set to pursue.
    pursue_enemy();
    return false;
  }
  tell_about(*this, " fires!", item_message_colour, true);
  if (fire_at(tx, ty)) {
    missed_shots = 0;
  } else {
    // Counts shots in a row that fire_at reported as failed; one success sets it back to 0.
    ++missed_shots;
  }
  return true;
}

bool INTELIGENTNY::eat_healing_pill() {
  return allowed(restrict_bit::NO_HEALING) && _eat_pill(*this, _is_healing);
}

bool INTELIGENTNY::eat_cure_pill() {
  // Cures fall under the same restriction as healing pills, while boosters have their own, so a
  // creature may be barred from one kind and still take the other.
  return allowed(restrict_bit::NO_HEALING) && _eat_pill(*this, _is_cure);
}

bool INTELIGENTNY::eat_booster_pill() {
  return allowed(restrict_bit::NO_BOOSTERS) && _eat_pill(*this, _is_booster);
}

bool INTELIGENTNY::throw_grenade() {
  if (!allowed(restrict_bit::NO_GRENADES)) return false;
  // A copy: a thrown grenade leaves the inventory.
  const ITEM_LIST carried = inventory;
  for (ITEM* item : carried) {
    GRANAT* grenade = as_granat(item);
    // The copied list does not follow changes made during the walk, so ownership is checked again
    // before each throw.
    if (grenade == nullptr || grenade->wlasciciel != this) continue;
    if (!grenade->activated || !_fit_for_attack(*grenade)) continue;
    // choose_grenade_target leaves both at -1 when it finds no cell whatever, which is how the
    // check below tells a poor target from none.
    int32_t tx = -1;
    int32_t ty = -1;
    const bool good = choose_grenade_target(tx, ty);
    // Near death it throws anywhere it can, but never at no cell at all.
    if (!good && (!is_near_death() || tx == -1 || ty == -1)) continue;
    // A throw that fails is not the end: the next armed grenade gets its turn, with a target
    // chosen afresh.
    if (throw_item(tx, ty, grenade)) return true;
  }
  return false;
}

bool INTELIGENTNY::prime_grenade() {
  if (!allowed(restrict_bit::NO_GRENADES)) return false;
  if (visible_enemies.empty() || target == nullptr) return false;
  // The last known enemy cell must be in view and at least 6 away, the same bound as blast_reach.
  if (!level.map.in_view(enemy_x, enemy_y) || distance(x, y, enemy_x, enemy_y) <= 5) return false;
  GRANAT* chosen = nullptr;
  for (ITEM* item : inventory) {
    GRANAT* grenade = as_granat(item);
    if (grenade == nullptr) continue;
    // One armed grenade at a time.
    if (grenade->activated) break;
    // Each fit grenade has one chance in three, so with two of them one is primed about 5 times in
    // 9.
    if (random_below(3) == 0 && _fit_for_attack(*grenade)) {
      chosen = grenade;
      break;
    }
  }
  int32_t tx = -1;
  int32_t ty = -1;
  // The cell found is dropped. The call only makes sure there is a target before the grenade is
  // armed; throw_grenade chooses again.
  if (chosen == nullptr || !choose_grenade_target(tx, ty)) return false;
  chosen->Aktywuj();
  return true;
}

// Gathers open cells in view, drops those too near the thrower or its friends, then looks for one
// whose blast would reach an enemy. True means a throw is worth making, and that includes the
// blind one. False may still leave a cell in the arguments for a desperate throw, or leave them
// untouched.
bool INTELIGENTNY::choose_grenade_target(int32_t& target_x, int32_t& target_y) {
  MAP& map = level.map;
  const int32_t r = std::min(farthest_grenade_look, effective_value(sight));
  std::vector<POINT> cells;
  for (int32_t cx = x - r; cx <= x + r - 1; ++cx) {
    for (int32_t cy = y - r; cy <= y + r - 1; ++cy) {
      if (map.in_view(cx, cy) && !map.blocks_move(cx, cy) && distance(x, y, cx, cy) > 5) {
        cells.push_back({cx, cy});
      }
    }
  }
  // The searches for the nearest and the farthest cell keep the first of equals, so the shuffle
  // makes ties fall at random.
  shuffle_list(cells);

  if (cells.size() < few_cells) {
    // Too little in sight: anywhere far enough, seen or not.
    POINT at{x, y};
    // The point starts on the thrower at distance 0, so at least one draw is made. The loop ends
    // only on a cell 12 or more away, so the map must have one from wherever the thrower stands.
    while (distance(at.x, at.y, x, y) < blind_throw_distance) {
      at.x = random_below(map_width);
      at.y = random_below(map_height);
    }
    target_x = at.x;
    target_y = at.y;
    return true;
  }

  // The weaker the thrower, the farther off it wants the blast: the least distance is 6, 8 with
  // one of these conditions and 10 with both.
  int32_t margin = 0;
  if (is_badly_wounded()) margin += 2;
  if (is_near_death()) margin += 2;
  std::erase_if(cells, [&](const POINT& c) {
    if (distance(c.x, c.y, x, y) < margin + blast_reach) return true;
    for (const MONSTER* mate : visible_friends) {
      if (distance(c.x, c.y, mate->x, mate->y) < blast_reach) return true;
    }
    return false;
  });

  // Accepted distances are below blast_reach, so 1000 can only mean that nothing has been found
  // yet.
  int32_t best = 1000;
  POINT chosen{-1, -1};
  if (map.in_view(enemy_x, enemy_y)) {
    for (const POINT& c : cells) {
      const int32_t d = distance(c.x, c.y, enemy_x, enemy_y);
      if (d < blast_reach && d < best &&
          _free_line(c.x, c.y, enemy_x, enemy_y, blast_line_points)) {
        chosen = c;
        best = d;
      }
    }
  }
  // The other visible enemies are tried only when the last known enemy cell gave no landing place.
  if (best == 1000) {
    for (const MONSTER* enemy : visible_enemies) {
      for (const POINT& c : cells) {
        const int32_t d = distance(c.x, c.y, enemy->x, enemy->y);
        if (d < blast_reach && _free_line(c.x, c.y, enemy->x, enemy->y, blast_line_points)) {
          chosen = c;
          best = d;
        }
      }
    }
  }
  if (best != 1000) {
    target_x = chosen.x;
    target_y = chosen.y;
    return true;
  }

  // No cell reaches an enemy: the farthest one, for a throw in despair.
  int32_t farthest = -1;
  for (const POINT& c : cells) {
    const int32_t d = distance(c.x, c.y, x, y);
    if (d > farthest) {
      farthest = d;
      target_x = c.x;
      target_y = c.y;
    }
  }
  // If any cell survived, the farthest is already in the arguments. Otherwise the margins removed
  // them all, and the search widens to everything in view, blocked cells and those near friends
  // included.
  if (!cells.empty()) return false;
  // Starting from 0 keeps the thrower's own cell from being chosen.
  farthest = 0;
  for (int32_t cx = x - r; cx <= x + r - 1; ++cx) {
    for (int32_t cy = y - r; cy <= y + r - 1; ++cy) {
      if (!map.in_view(cx, cy)) continue;
      const int32_t d = distance(x, y, cx, cy);
      if (d > farthest) {
        farthest = d;
        target_x = cx;
        target_y = cy;
      }
    }
  }
  return false;
}

// Sets all four results afresh, whatever they held. Bare hands are the melee score to beat, so
// best_hand is never null, while best_gun stays null unless some gun scores above 0.
int32_t INTELIGENTNY::find_best_weapons(ITEM*& best_hand, int32_t& hand_score,
                                        BRON_STRZELAJACA*& best_gun, int32_t& gun_score) {
  best_hand = &natural_weapon;
  hand_score = _skill_score(*this, natural_weapon.skill_to_use, natural_weapon.melee_rating());
  best_gun = nullptr;
  gun_score = 0;
  for (ITEM* item : inventory) {
    BRON_STRZELAJACA* gun = as_bron_strzelajaca(item);
    // Only weapons are candidates, even when every weapon scores below 0.
    if (gun == nullptr && as_bron_reczna(item) == nullptr) continue;
    // A gun enters both contests, as something to hit with and as something to shoot. Ties keep
    // the earlier choice, bare hands first of all.
    const int32_t hand = _skill_score(*this, skill_index::MELEE_WEAPONS, item->melee_rating());
    if (hand > hand_score) {
      best_hand = item;
      hand_score = hand;
    }
    if (gun == nullptr) continue;
    // A gun without a single round, loaded or carried, scores 0 and so cannot be chosen for
    // shooting.
    const int32_t shooting =
        count_ammo_for(gun) == 0 ? 0 : _skill_score(*this, gun->skill_to_use, gun->ranged_rating());
    if (shooting > gun_score) {
      best_gun = gun;
      gun_score = shooting;
    }
  }
  return 1;
}

bool INTELIGENTNY::wield_best_weapon() {
  if (!allowed(restrict_bit::NO_WEAPON_CHANGES)) return false;
  ITEM* best_hand = nullptr;
  BRON_STRZELAJACA* best_gun = nullptr;
  int32_t hand_score = 0;
  int32_t gun_score = 0;
  find_best_weapons(best_hand, hand_score, best_gun, gun_score);
  // The fivefold weight favours the way of fighting already under way, so small differences do not
  // make it swap back and forth. When pursuing, a hand score of 40 counts as 200 and beats a gun's
  // 150.
  if (ai_state == intelligent_state::PURSUING) hand_score = saturate_int32(int64_t{hand_score} * 5);
  if (ai_state == intelligent_state::FIGHTING) gun_score = saturate_int32(int64_t{gun_score} * 5);

  // Equal scores leave the held weapon as the choice.
  ITEM* choice = weapon;
  if (hand_score > gun_score) choice = best_hand;
  if (hand_score < gun_score) choice = best_gun;
  // No weapon better than what it holds: it keeps that.
  if (choice == nullptr) choice = weapon;
  const bool closing_in = ai_state == intelligent_state::FIGHTING && choice == best_hand;
  if (choice == weapon) {
    // The right weapon is already in hand, but the state must still turn to closing in; false says
    // only that nothing was wielded.
    if (closing_in) ai_state = intelligent_state::PURSUING;
    return false;
  }
  if (closing_in) {
    ai_state = intelligent_state::PURSUING;
  } else if (ai_state == intelligent_state::PURSUING && choice == best_gun) {
    ai_state = intelligent_state::FIGHTING;
  }
  wield_weapon(choice);
  return true;
}

bool INTELIGENTNY::wear_best_armor() {
  if (!allowed(restrict_bit::NO_ARMOUR_CHANGES)) return false;
  // Without armour the skin is the measure, so a piece must be worth more than the skin to be put
  // on; equal worth changes nothing.
  ARMOR* worn = armor != nullptr ? armor : &natural_armor;
  ARMOR* best = worn;
  int32_t best_worth = worn->worth();
  for (ITEM* item : inventory) {
    ARMOR* armour = as_armor(item);
    if (armour == nullptr) continue;
    const int32_t worth = armour->worth();
    if (worth > best_worth) {
      best = armour;
      best_worth = worth;
    }
  }
  if (best == worn) return false;
  // Armour too heavy to bear still cost the worn one: a change all the same.
  put_on_armor(best);
  return true;
}

// Switches at most one item per call, the first in inventory order that needs it, so several items
// take several calls.
bool INTELIGENTNY::activate_equipment() {
  const bool enemies = !visible_enemies.empty();
  for (ITEM* item : inventory) {
    bool switched = false;
    if (as_bron_reczna(item) != nullptr || as_bron_strzelajaca(item) != nullptr) {
      switched = item->power_state == power_off && item->Aktywuj();
    } else if (as_armor(item) != nullptr) {
      // Powered armour is worn switched on while enemies are in sight only.
      const bool wanted = enemies ? item->power_state == power_off : item->power_state == power_on;
      switched = wanted && item->Aktywuj();
    }
    if (switched) {
      tell_about(*this, " has activated his " + item->display_name(), 12);
      return true;
    }
  }
  return false;
}

// Returns the first visible item that is wanted, can be carried and can be reached, not the best
// of them. Success also sets next_action to a move, so the call does more than look.
ITEM* INTELIGENTNY::find_wanted_item() {
  if (!allowed(restrict_bit::NO_PICKING_UP) || !allowed(restrict_bit::NO_MOVING)) return nullptr;
  ITEM* best_hand = nullptr;
  BRON_STRZELAJACA* best_gun = nullptr;
  int32_t hand_score = 0;
  int32_t gun_score = 0;
  find_best_weapons(best_hand, hand_score, best_gun, gun_score);
  const int32_t worn_worth = armor != nullptr ? armor->worth() : 0;
  const bool guns = allowed(restrict_bit::NO_GUNS);

  for (ITEM* item : visible_items) {
    bool wanted = false;
    if (as_bron_reczna(item) != nullptr) {
      wanted = _skill_score(*this, skill_index::MELEE_WEAPONS, item->melee_rating()) > hand_score;
    } else if (as_bron_strzelajaca(item) != nullptr) {
      // A gun in sight is rated without regard to ammunition, whereas a carried one without rounds
      // has counted as 0.
      wanted = guns && _skill_score(*this, item->skill_to_use, item->ranged_rating()) > gun_score;
    } else if (as_pigulka(item) != nullptr) {
      wanted = allowed(restrict_bit::NO_HEALING) && item->worth() > 0;
    } else if (as_armor(item) != nullptr) {
      wanted = allowed(restrict_bit::NO_ARMOUR_CHANGES) && item->worth() > worn_worth;
    } else if (as_amunicja(item) != nullptr) {
      wanted = guns && item->worth() > 0;
    } else if (as_granat(item) != nullptr) {
      wanted = allowed(restrict_bit::NO_GRENADES) && item->worth() > 0;
    } else if (as_bateria(item) != nullptr) {
      wanted = item->worth() > 0;
    }
    if (!wanted || can_carry(item) != 0) continue;
    // The path is tried last, and an item with no way to it is passed over for the next one.
    if (choose_step_towards(*this, item->x, item->y, true)) {
      next_action = ACT_MOVE;
      return item;
    }
  }
  return nullptr;
}

// Returns 0 when nothing is wanted, 1 when the item was picked up, and 2 while still on the way or
// when picking it up failed.
int32_t INTELIGENTNY::go_for_items() {
  ITEM* wanted = find_wanted_item();
  if (wanted == nullptr) return 0;
  // The idle decision comes back here every turn until it is picked up.
  idle_turns = 51;
  if (wanted->x == x && wanted->y == y && pick_up_item(wanted, true)) {
    idle_turns = 0;
    return 1;
  }
  const POINT ahead = facing_cell(*this);
  handle_obstacle(ahead.x, ahead.y, true);
  return 2;
}
