/*
 * Runs the mad doctor's turn in two halves: pobierz_akcje looks around and picks an action code,
 * and wykonaj_akcje carries the code out and returns its time cost. Between the two, the decision
 * travels in shared fields: direction says where to step or strike, target whom to hit, enemy_x
 * and enemy_y where to walk. The deciding half therefore has to run first, on a fresh look_around.
 * Special attacks feed taunt_chance, which a later decision spends on a yell. Copying, dying and
 * the flight of a thrown victim are handled here too.
 */
#include "creature_family/mad_doctor.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/globals.h"
#include "core/geometry.h"
#include "core/messages.h"
#include "core/random.h"
#include "core/saturate.h"
#include "core/screen.h"
#include "creature_family/ai_marks.h"
#include "creature_family/conditions.h"
#include "creature_family/firing.h"
#include "creature_family/movement.h"
#include "creature_family/path_finding.h"
#include "creature_family/upward_services.h"
#include "world/fov.h"
#include "world/level.h"
#include "world/map.h"

namespace {

namespace state = intelligent_state;

// A target this heavy (grams) is too much to lift.
constexpr int32_t heaviest_to_grab = 199999;
// Resistances at which the sting and the spit are not worth it.
constexpr int32_t sting_useless_at = 20;
constexpr int32_t spit_useless_at = 40;
// Points of a throw's flight, the doctor's own cell the first of them.
constexpr int32_t flight_points = 100;
constexpr char card_name[] = "Genetic Machine Card";

// Keep the number of lines equal to taunt_count: a missing one would leave a null pointer here,
// which the constructor would assign to a std::string.
constexpr const char* _taunt_lines[taunt_count] = {
    "Another patient! How delightful!",
    "Hee hee hee! Come to the doctor!",
    "Your bones will fill my cabinet!",
    "Stand still, I only need a small sample.",
    "I will rewrite your every gene!",
    "Mad? I am merely ahead of my time!",
    "Every maze ends in my laboratory!",
    "My tail has not stung anyone all day!",
    "Ha! Your blood type is mine now!",
    "I will stitch you into something new!",
    "Bwahaha! Run while you still have legs!",
    "The operation begins now!",
    "You will not leave this level in one piece!",
    "My needles are sharp and I am bored!",
    "Such fine tissue! I must have it!",
    "Scream louder, it helps me think!",
    "My machine hungers for fresh cells!",
    "Lie down, this will not take long!",
    "I shall grow a second head on you!",
    "Nobody escapes the good doctor!",
    "Bah! You are barely worth a test tube!",
    "Your dust will feed my cultures!",
    "Come closer, the treatment is free!",
    "Ahahaha! Progress needs subjects!",
    "I will be famous and you will be in a jar!",
};

}  // namespace

MADDOCTOR::MADDOCTOR() : INTELIGENTNY(CREATURE_CLASS::MADDOCTOR) {
  class_name = "MADDOCTOR";
  glyph = 'D';
  doctor_weapon.wlasciciel = this;
  for (int i = 0; i < taunt_count; ++i) taunts[i] = _taunt_lines[i];
}

// The base assignment brings over the shared creature state; the doctor's own members follow one
// by one, so a new member has to be added here as well.
MONSTER* MADDOCTOR::duplikuj() {
  // Owned here until it is whole: a stop halfway leaves nothing behind.
  auto owned = std::make_unique<MADDOCTOR>();
  MADDOCTOR* copy = owned.get();
  copy->INTELIGENTNY::operator=(*this);
  copy->taunts = taunts;
  copy->taunt_chance = taunt_chance;
  copy->doctor_weapon = doctor_weapon;
  copy->finish_copy();
  // Set after the weapon is assigned, so that the copy's sting belongs to the copy whatever owner
  // came over with it.
  copy->doctor_weapon.wlasciciel = copy;
  // Two creatures must never carry the same items: the copy gets its own
  // duplicates.
  copy->fill_copied_inventory(*this, wears_armor() ? armor : nullptr);
  return owned.release();
}

bool MADDOCTOR::look_around() {
  visible_enemies.clear();
  const int32_t radius = effective_value(sight);
  calculate_fov(level.fov_calculator, &level.map, x, y, radius);
  MAP& map = level.map;
  bool target_seen = false;
  for (TOSAVE* entry : level.creatures) {
    MONSTER* other = as_creature_entry(entry);
    // Creatures of his own side are skipped before the sight test, so they are neither listed nor
    // marked.
    if (other == this || is_same_group(other, this) || !is_hostile_to(this, other)) continue;
    if (!sees_creature(*this, *other, radius)) continue;
    visible_enemies.push_back(other);
    mark_block(map, other->x, other->y, ai_mark::NEAR_ENEMY);
    if (other == target) target_seen = true;
  }
  mark_seen_armed_bombs(map, nullptr);
  // Waits for the end of the walk: target_seen is true just when the present target is among the
  // enemies listed in this look.
  settle_target(target_seen);
  return true;
}

// Serves two callers: the decision, which leaves a cell with danger above 0, and the path finder,
// which adds the danger to the cell's price. The sum is kept in 64 bits and saturated at the end.
int32_t MADDOCTOR::cell_danger(int32_t at_x, int32_t at_y) {
  if (!level.map.in_view(at_x, at_y)) return 0;
  int64_t danger = mark_danger(*this, level.map.get_ai_marks(at_x, at_y));
  if (level.map.get_gas_count(at_x, at_y) > 0) danger += fire_danger(*this, at_x, at_y);
  return saturate_int32(danger);
}

bool MADDOCTOR::die() {
  // A dead doctor poisoned again leaves no second card.
  if (dead) return false;
  last_seen_turn = static_cast<int32_t>(level.turn);
  // Walks a copy of the list, because remove_from_inventory takes entries out of the inventory
  // itself.
  const ITEM_LIST carried = inventory;
  for (ITEM* item : carried) remove_from_inventory(item);
  factory_create_item(x, y, card_name);
  return MONSTER::die();
}

int32_t MADDOCTOR::pobierz_akcje() {
  // 1. Away from the hero he has all the time in the world to heal.
  if (!level.hero_present) hit_points.value = hit_points.maximum;
  // 2. and 3.
  look_around();
  if (visible_enemies.empty()) {
    // Redrawn from 0 to 199 on each decision without an enemy in sight. Half of the draws are 100
    // or more, so about every second meeting opens with a certain taunt.
    taunt_chance = random_below(200);
  } else if (ai_state != state::FLEEING && chance(taunt_chance, 100)) {
    taunt_chance = 0;
    return ACT_TAUNT;
  }
  // 4.
  if (!is_badly_wounded()) {
    // Once he is no longer badly wounded he stops fleeing with one chance in ten per decision, so
    // flight outlasts the recovery for a while.
    if (ai_state == state::FLEEING && random_below(10) == 0) ai_state = state::SEARCHING;
  } else if (target != nullptr && is_near_death() && !target->is_near_death() &&
             random_below(2) == 0) {
    // Reached near death with a target that is not, on one draw in two; against a target as badly
    // off he fights on.
    start_fleeing();
  }
  // 5. Off a dangerous cell, by the first safe direction after a random one.
  if (cell_danger(x, y) > 0) {
    taunt_chance = 0;
    // The loop turns before it looks, so a draw of 0 to 7 starts the search at 1 to 8. A draw of 7
    // looks at 8 first, then wraps to 1.
    direction = random_below(8);
    for (int32_t i = 0; i < 8; ++i) {
      direction = direction >= facing::NORTH_WEST ? facing::NORTH : direction + 1;
      const POINT ahead = facing_cell(*this);
      if (cell_danger(ahead.x, ahead.y) == 0) break;
    }
    const POINT ahead = facing_cell(*this);
    handle_obstacle(ahead.x, ahead.y, false);
    return ACT_MOVE;
  }
  // 6.
  if (ai_state != state::FLEEING && !visible_enemies.empty()) ai_state = state::PURSUING;
  switch (ai_state) {
    case state::PURSUING:
      return hunt();
    case state::IDLE:
      if (random_below(30) == 0) {
        ai_state = state::SEARCHING;
        // Roaming counts its blocked turns from zero again.
        blocked_turns = 0;
      }
      return ACT_WAIT;
    case state::SEARCHING:
      return roam();
    case state::FLEEING:
      return flee() ? ACT_MOVE : ACT_WAIT;
    default:
      return ACT_WAIT;
  }
}

int32_t MADDOCTOR::hunt() {
  // He stands where the enemy was last noted, so the trail ends and the next decisions roam.
  if (x == enemy_x && y == enemy_y) {
    blocked_turns = 0;
    ai_state = state::SEARCHING;
    return ACT_MOVE;
  }
  // Sets direction. When no way is found the old facing stands and the turn goes on with it;
  // closed doors count as blocked.
  choose_step_towards(*this, enemy_x, enemy_y, false);
  const POINT ahead = facing_cell(*this);
  if (target == nullptr) {
    handle_obstacle(ahead.x, ahead.y, false);
    return ACT_MOVE;
  }
  // One draw is shared by all the choices below. With the target ahead, 0 to 49 strikes, 50 to 69
  // stings, 70 to 79 grabs and 80 up moves. If poison resistance is 20 or more, 50 to 69 falls
  // through to the grab, and a target too heavy for that turns the grab into a move.
  const int32_t r = random_below(100);
  if (ahead.x == target->x && ahead.y == target->y) {
    if (r < 50) return ACT_ATTACK;
    if (r < 70 && target->resists[resist_index::POISON] < sting_useless_at) return ACT_STING;
    if (r >= 80) return ACT_MOVE;
    return target->total_weight() <= heaviest_to_grab ? ACT_GRAB_AND_THROW : ACT_MOVE;
  }
  // From a distance 0 to 9 spits, 10 to 19 throws a needle and the rest walks. Against paralysis
  // resistance of 40 or more, the spit's share goes to the needle.
  if (r < 10 && target->resists[resist_index::PARALYSIS] < spit_useless_at) return ACT_SPIT;
  return r < 20 ? ACT_NEEDLE : ACT_MOVE;
}

int32_t MADDOCTOR::roam() {
  if (random_below(30) == 0) ai_state = state::IDLE;
  // wykonaj_akcje stores the position before acting, so an unchanged one means the last action did
  // not move him.
  if (prev_x == x && prev_y == y) {
    ++blocked_turns;
    if (blocked_turns < 3) return ACT_MOVE;
    // From the third blocked turn he draws up to 100 facings and keeps the first with a free cell
    // ahead. The count is cleared once he has moved.
    for (int32_t i = 0; i < 100; ++i) {
      direction = random_below(8) + 1;
      const POINT ahead = facing_cell(*this);
      if (level.is_cell_free(ahead.x, ahead.y)) {
        enemy_direction = direction;
        break;
      }
    }
    return ACT_MOVE;
  }
  // enemy_direction doubles as the roaming course. note_enemy_position writes the enemy's facing
  // there, so after a lost chase he first heads the way the enemy was facing.
  direction = enemy_direction;
  blocked_turns = 0;
  const POINT ahead = facing_cell(*this);
  handle_obstacle(ahead.x, ahead.y, false);
  return ACT_MOVE;
}

int32_t MADDOCTOR::wykonaj_akcje(int32_t code) {
  prev_x = x;
  prev_y = y;
  const int32_t speed_now = effective_value(speed);
  const auto raise_taunt_chance = [this] {
    // Adds 10 to 29 points, so two special attacks in a row bring a taunt chance of 20 to 58
    // percent.
    taunt_chance = saturate_int32(int64_t{taunt_chance} + 10 + random_below(20));
  };
  switch (code) {
    case ACT_MOVE: {
      step_ahead(*this);
      // Running for his life he is faster.
      const int64_t s = ai_state == state::FLEEING ? int64_t{speed_now} + 10 : speed_now;
      // At speed 20 a step costs 100 / 20 + 1 = 6; fleeing, 100 / 30 + 1 = 4.
      return saturate_int32(100 / s + 1);
    }
    case ACT_STUNNED:
      // One action uses up the whole remaining stun as its cost.
      return status[status_index::STUN];
    case ACT_ATTACK:
      move_forward();
      return ordinary_action_cost(*this);
    case ACT_TAUNT: {
      const std::string& line = taunts[static_cast<size_t>(random_below(taunt_count))];
      tell_about(*this, " yells: \"" + line + "\"", 15);
      return 10;
    }
    case ACT_STING:
      // The sting is an ordinary forward blow with the tail wielded just for its length;
      // natural_weapon is in hand afterwards.
      wield_weapon(&doctor_weapon);
      move_forward();
      wield_weapon(&natural_weapon);
      raise_taunt_chance();
      return 100 / speed_now + 5;
    case ACT_GRAB_AND_THROW:
      grab_and_throw();
      raise_taunt_chance();
      return 100 / speed_now + 5;
    case ACT_SPIT:
      spit_at_target();
      return ordinary_action_cost(*this);
    case ACT_NEEDLE:
      throw_needle_at_target();
      return ordinary_action_cost(*this);
    default:
      return 1;
  }
}

int32_t MADDOCTOR::throw_new_item_at_target(const char* item_name) {
  if (target == nullptr) return 0;
  ITEM* missile = factory_create_item(x, y, item_name);
  throw_item(target->x, target->y, missile);
  return 1;
}

int32_t MADDOCTOR::spit_at_target() { return throw_new_item_at_target("Sticky Spittle"); }

int32_t MADDOCTOR::throw_needle_at_target() { return throw_new_item_at_target("Needle"); }

int32_t MADDOCTOR::grab_and_throw() {
  MONSTER* victim = target;
  if (victim == nullptr) return 1;
  if (seen_by_hero) {
    const std::string what = victim->seen_by_hero ? victim->name : "something";
    message_buffer.add_message(name + " grabs " + what + " and throws.", 3);
  }
  SCREEN_IMAGE before_flight{};
  save_screen(before_flight);
  int32_t aim_x = 0;
  int32_t aim_y = 0;
  deviate_aim(x, y, aim_x, aim_y, random_below(360));
  std::vector<POINT> path;
  bresenham_line(x, y, aim_x, aim_y, path, flight_points);

  // Light and nimble victims are hard to throw; no power, no harm.
  const int64_t f =
      int64_t{victim->total_weight()} / 7000 - int64_t{effective_value(victim->dexterity)} / 2;
  // A victim of 70000 grams and dexterity 8 gives f = 10 - 4 = 6, so power is 0 to 5 plus 3. At
  // 35000 grams and dexterity 12, f is -1 and power stays 0.
  int32_t power = 0;
  if (f > 0) power = saturate_int32(random_below(saturate_int32(f)) + f / 2);

  // The victim stays on its own cell when nothing lets it fly a step:
  // it never lands on the doctor.
  POINT landing{victim->x, victim->y};
  for (size_t i = 1; i < path.size(); ++i) {
    const POINT at = path[i];
    // A doctor standing on the aim point draws a line that never leaves him.
    if (at.x == x && at.y == y) break;
    if (!level.is_cell_free(at.x, at.y)) {
      MONSTER* in_way = level.monster_at(at.x, at.y);
      // A wall has no creature, so in_way is null and the flight stops. The victim's old cell and
      // the doctor's own are flown over, though they are not free.
      if (in_way != victim && in_way != this) {
        if (in_way != nullptr && !in_way->dodge(this) && power > 0) {
          if (in_way->seen_by_hero) {
            message_buffer.add_message(victim->name + " hits " + in_way->name + " for " +
                                           std::to_string(power) + " damage.",
                                       6);
          }
          in_way->take_wounds(power);
        }
        break;
      }
    }
    // The hero is moved cell by cell and looks around before the visibility test below; other
    // victims keep their old position until they land.
    if (is_hero(victim)) {
      victim->set_position(at.x, at.y);
      victim->look_around();
    }
    if (level.map.is_visible(at.x, at.y)) {
      // Restoring the saved screen wipes the previous frame, so the victim leaves no trail.
      restore_screen(before_flight);
      victim->draw_at(at.x, at.y);
      refresh_display();
      delay_ms(20);
    }
    landing = at;
    // About one step in three costs a point, so a long flight hurts less and may end harmless.
    if (random_below(3) == 0) power = std::max(power - 1, 0);
  }

  victim->set_position(landing.x, landing.y);
  // The chase goes on from the landing cell, not from where the victim was grabbed.
  enemy_x = landing.x;
  enemy_y = landing.y;
  if (power > 0) {
    victim->apply_effect(property::STUN, power);
    tell_about(*victim, " hits the wall for " + std::to_string(power) + " damage.", 6);
    victim->take_wounds(power);
  }
  return 1;
}
