/*
 * Runs robots: a ROBOT is a creature whose body is a shell item with a CPU and with parts in
 * action and move slots, and whose behaviour is a short text run letter by letter. A turn starts
 * in pobierz_akcje, which looks around, runs the program and maps its result to an action code;
 * shots, reloads and detonations already happen there, while wykonaj_akcje takes the step and
 * returns the turn's cost. Senses and program share the target, the target cell in enemy_x and
 * enemy_y, and the tracked creature's last known cell. Damage lands on single parts, and death
 * gives the shell back to the level as an item, which turn_on_robot can build a new robot around.
 */
#include "creature_family/robot.h"

#include <memory>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/check.h"
#include "core/clock.h"
#include "core/messages.h"
#include "core/descriptions.h"
#include "core/geometry.h"
#include "core/globals.h"
#include "core/random.h"
#include "core/screen.h"
#include "creature_family/ai_marks.h"
#include "creature_family/conditions.h"
#include "creature_family/firing.h"
#include "creature_family/intelligent.h"
#include "creature_family/movement.h"
#include "creature_family/path_finding.h"
#include "creature_family/upward_services.h"
#include "item_family/ammunition.h"
#include "item_family/bombs.h"
#include "item_family/junk.h"
#include "item_family/robot_parts.h"
#include "item_family/stacks.h"
#include "item_family/weapons.h"
#include "world/fov.h"
#include "world/map.h"
#include "world/level.h"

namespace {

// The CPU's quality makes the robot's body and all its skills.
void _take_cpu_qualities(ROBOT& robot, const PROCESOR& cpu) {
  // The side comes with the CPU, so friend or foe depends on the part installed and not on who
  // switches the robot on.
  robot.group = cpu.group;
  for (ATRYBUT* attribute : {&robot.strength, &robot.dexterity, &robot.endurance}) {
    // Whole division: a CPU of quality 50 gives strength, dexterity and endurance of 12, while
    // each skill below gets the full 50.
    attribute->value = cpu.quality / 4;
    attribute->maximum = cpu.quality / 4;
  }
  // Speed stays at 1 because a robot's pace does not come from this attribute: wykonaj_akcje works
  // out the cost of a turn from robot_speed and the CPU's frequency.
  for (ATRYBUT* attribute : {&robot.intelligence, &robot.speed}) {
    attribute->value = 1;
    attribute->maximum = 1;
  }
  robot.metabolism.value = 0;
  robot.metabolism.maximum = 0;
  robot.skills.fill(cpu.quality);
}

}  // namespace

ROBOT::ROBOT() : WROGI(CREATURE_CLASS::ROBOT) {
  class_name = "ROBOT";
  weapon = nullptr;
  armor = nullptr;
  resists.fill(100);
  // Electricity is the one effect apply_effect answers to, so it is the one left without
  // resistance.
  resists[resist_index::ELECTRIC] = 0;
}

MONSTER* ROBOT::duplikuj() {
  // A robot definition without a shell gives a prototype no robot can be
  // made from: the copy is refused, and the caller places nothing.
  if (powloka == nullptr) return nullptr;
  // Owned here until it is whole: a stop halfway leaves nothing behind.
  auto owned = std::make_unique<ROBOT>();
  ROBOT* copy = owned.get();
  copy->WROGI::operator=(*this);
  // The assignment above copies the WROGI part and cannot reach a field declared in ROBOT itself.
  // Such a field needs its own line here, or copies lose it.
  copy->tracked_x = tracked_x;
  copy->tracked_y = tracked_y;
  copy->tracked_in_sight = tracked_in_sight;
  copy->tracked_number = tracked_number;
  copy->bind_attributes();
  // The embedded weapon and skin came over carried by the source.
  copy->natural_weapon.wlasciciel = copy;
  copy->natural_armor.wlasciciel = copy;

  // The new shell is the robot's body, not an item lying on the level.
  auto* shell = as_powloka_robota(powloka->duplikuj());
  level.remove_last_item();
  if (shell->robot_name != name) shell->robot_name = name;
  shell->wlasciciel = copy;
  copy->powloka = shell;
  copy->set_name(shell->robot_name);

  if (const PROCESOR* cpu = shell->cpu) _take_cpu_qualities(*copy, *cpu);
  // Must come before x and y are reset: here they still hold the source's cell. Taken afterwards,
  // enemy_x would be -1, and the program's 'c' refuses to walk to that.
  copy->enemy_x = copy->x;
  copy->enemy_y = copy->y;
  // A copy is not on the map yet; the source's cell keeps its own flag.
  copy->x = -1;
  copy->y = -1;
  return owned.release();
}



// ---- the parts and the program ----

namespace {

constexpr char hit_report[] = "TRAFIENIE";
constexpr char robot_speech[] = "ROBOTSAYS";
constexpr int32_t report_colour = 15;
constexpr int32_t quiet_colour = 7;
constexpr int32_t fire_colour = 3;
constexpr int32_t shock_colour = 5;
constexpr int32_t flash_colour = 14;
constexpr int32_t killing_hit_colour = 4;
constexpr int32_t hit_colour = 6;
constexpr int32_t colour_pairs = 16;
constexpr int32_t targeted_background = 16;
constexpr int32_t friendly_background = 32;
constexpr int32_t shot_points = 100;

// A copy of a slot list: what a shot, a blast or a death does to the slots
// never pulls the list from under the loop.
std::list<ITEM*> _action_items(const ROBOT& robot) {
  // Without a shell the list is empty, so callers can loop without a null check even after die()
  // has taken the shell away.
  return robot.powloka != nullptr ? robot.powloka->action_items : std::list<ITEM*>{};
}

// Compares addresses and never reads the item, so it can be asked about an entry of a copied list
// that has since left the slots.
bool _in_slots(const ROBOT& robot, const ITEM* item) {
  if (robot.powloka == nullptr) return false;
  const auto& slots = robot.powloka->action_items;
  return std::find(slots.begin(), slots.end(), item) != slots.end();
}

// A robot without a shell or CPU has quality 0, which makes its weapon ratings 0 and drops its
// firing accuracy to the floor of 1.
int32_t _quality(const ROBOT& robot) {
  return robot.powloka != nullptr && robot.powloka->cpu != nullptr ? robot.powloka->cpu->quality
                                                                   : 0;
}

bool _has_action_items(const ROBOT& robot) {
  return robot.powloka != nullptr && !robot.powloka->action_items.empty();
}

bool _is_rubbish(const ITEM* item) { return as_cialo(item) != nullptr || as_smiec(item) != nullptr; }

// Seen by the robot: lit, or in view and nearer than its sight.
bool _sees_cell(const ROBOT& robot, int32_t at_x, int32_t at_y, int32_t radius) {
  if (!level.map.is_inside(at_x, at_y)) return false;
  if (level.map.is_lit(at_x, at_y)) return true;
  return level.map.in_view(at_x, at_y) && distance(robot.x, robot.y, at_x, at_y) < radius;
}

bool _on_target_cell(const ROBOT& robot) {
  return robot.x == robot.enemy_x && robot.y == robot.enemy_y;
}

// The distance tests measure to the target cell, which may be a remembered or a randomly picked
// place, and not to the target creature. Each axis counts on its own: a cell 5 columns away on the
// same row satisfies '3' (more than 4) but neither '4' (more than 8) nor '2' (at most 1).
bool _condition(ROBOT& robot, char c) {
  switch (c) {
    case '0': return robot.target != nullptr;
    case '1': return _on_target_cell(robot);
    case '2':
      return std::abs(robot.enemy_x - robot.x) <= 1 && std::abs(robot.enemy_y - robot.y) <= 1;
    case '3':
      return std::abs(robot.enemy_x - robot.x) > 4 || std::abs(robot.enemy_y - robot.y) > 4;
    case '4':
      return std::abs(robot.enemy_x - robot.x) > 8 || std::abs(robot.enemy_y - robot.y) > 8;
    case '5': return has_loaded_gun(robot);
    case '6': return robot.tracked_in_sight;
    case '7': return coin_flip();
    case '8': return robot.powloka != nullptr && !robot.powloka->move_items.empty();
    default: return false;
  }
}

bool _is_condition(char c) { return c == '!' || (c >= '0' && c <= '8'); }

bool _pick_new_target_cell(ROBOT& robot) {
  // The limit keeps a crowded map from holding the turn up for ever. A draw counts when the cell
  // is free and a way to it exists; choose_step_towards has then already turned the robot, so the
  // ACT_MOVE that 'd' leads to can step at once.
  for (int32_t draw = 0; draw < 100; ++draw) {
    robot.enemy_x = random_below(map_width);
    robot.enemy_y = random_below(map_height);
    if (level.is_cell_free(robot.enemy_x, robot.enemy_y) &&
        choose_step_towards(robot, robot.enemy_x, robot.enemy_y, false)) {
      return true;
    }
  }
  return true;
}

// 'e': a robot with a garbage cleaner walks to its target cell and
// utilises the first corpse or junk lying there.
char _clean_garbage(ROBOT& robot) {
  if (!_on_target_cell(robot)) {
    choose_step_towards(robot, robot.enemy_x, robot.enemy_y, false);
    // The letter returned stands in for 'e' as the program's result: 'c' becomes ACT_MOVE, so the
    // robot walks on, while the 'n' after a cleaning falls to ACT_WAIT.
    return 'c';
  }
  std::list<ITEM*> here;
  level.items_at(here, robot.x, robot.y);
  for (ITEM* item : here) {
    if (!_is_rubbish(item)) continue;
    tell_about(robot, " has utilized " + item->name_with_article() + item->display_name(),
               quiet_colour);
    item->destroy();
    return 'n';
  }
  _pick_new_target_cell(robot);
  choose_step_towards(robot, robot.enemy_x, robot.enemy_y, false);
  return 'c';
}

// Returns true when the action took the turn, which ends the program; false lets the program go on
// to its next rule. result starts as the letter itself, and 'e' is the one action that replaces
// it.
bool _action(ROBOT& robot, char c, char& result) {
  result = c;
  switch (c) {
    case 'a':
      // Nothing has been tracked yet while a coordinate is -1. Otherwise this is the last cell the
      // tracked creature was seen on, so the robot still walks there after losing sight of it.
      if (robot.tracked_x == -1 || robot.tracked_y == -1) return false;
      if (robot.x == robot.tracked_x && robot.y == robot.tracked_y) return false;
      choose_step_towards(robot, robot.tracked_x, robot.tracked_y, _has_action_items(robot));
      return true;
    // fire_at_target reports a hit, not a shot, so a volley that misses also lets the program go
    // on.
    case 'b': return robot.target != nullptr && robot.fire_at_target();
    case 'c':
      if (robot.enemy_x == -1 || _on_target_cell(robot)) return false;
      choose_step_towards(robot, robot.enemy_x, robot.enemy_y, _has_action_items(robot));
      return true;
    case 'd': return _pick_new_target_cell(robot);
    case 'e': {
      bool cleaner = false;
      for (ITEM* item : _action_items(robot)) cleaner = cleaner || item->name == "Garbage Cleaner";
      if (!cleaner) return false;
      result = _clean_garbage(robot);
      return true;
    }
    case 'f': return detonate_grenades(robot);
    case 'm': return reload_guns(robot);
    default: return true;  // an unknown letter ends the program
  }
}

}  // namespace

int32_t robot_speed(ROBOT& robot) {
  if (robot.powloka == nullptr) return 1;
  int64_t speed = 0;
  for (ITEM* item : robot.powloka->move_items) {
    if (const NOGA_ROBOTA* leg = as_noga_robota(item)) speed += leg->move_power;
  }
  // Weight slows the robot before the legs are averaged. Three legs of power 30 with a weight of
  // 20000 give 90 - 5 = 85, then 85 / 2 = 42.
  speed -= robot.powloka->weight() / 4000;
  const int64_t legs = static_cast<int64_t>(robot.powloka->move_items.size());
  // One move item must skip this: 1 * 2 / 3 is 0 and would divide by zero. Two divide by 1, three
  // or four by 2, six by 4. The count takes in each move item, while the sum above takes legs
  // alone.
  if (legs >= 2) speed /= (legs * 2) / 3;
  // At least 1, because wykonaj_akcje divides by the speed.
  return static_cast<int32_t>(std::clamp<int64_t>(speed, 1, INT32_MAX));
}

// Conditions in a row must all hold for the action after them, and '!' turns round the next
// condition. Take "0b!1cd": with a target the robot fires; with none, 'b' is passed over, and '!1'
// lets 'c' walk while it is off its target cell. Once it stands there, 'c' is passed over and 'd'
// picks a new cell. A result of 0, for a robot without a shell or CPU, becomes ACT_WAIT.
char run_robot_program(ROBOT& robot) {
  robot.look_around();
  if (robot.powloka == nullptr || robot.powloka->cpu == nullptr) return 0;
  // A copy: an action may destroy the CPU that holds the text.
  const std::string program = robot.powloka->cpu->program;
  char last = 0;
  bool negate = false;
  size_t i = 0;
  while (i < program.size()) {
    const char c = program[i++];
    last = c;
    if (c == '!') {
      negate = !negate;
      continue;
    }
    if (_is_condition(c)) {
      // Negation is an inequality: with negate set, a condition that is false holds. The flag is
      // cleared at once, so one '!' reaches a single condition.
      const bool holds = _condition(robot, c) != negate;
      negate = false;
      if (holds) continue;
      // The rest of the rule is passed over, its action too; a text that
      // ends inside the rule ends the program.
      while (i < program.size() && _is_condition(program[i])) last = program[i++];
      if (i < program.size()) last = program[i++];
      continue;
    }
    char result = c;
    if (_action(robot, c, result)) return result;
    // An action can kill the robot and still report false; the rest of the program must not run
    // for a dead one.
    if (robot.dead) return c;
  }
  return last;
}

bool has_loaded_gun(ROBOT& robot) {
  for (ITEM* item : _action_items(robot)) {
    const BRON_STRZELAJACA* gun = as_bron_strzelajaca(item);
    if (gun != nullptr && gun->magazine.count > 0) return true;
  }
  return false;
}

bool reload_guns(ROBOT& robot) {
  bool loaded = false;
  // Each successful load starts the scan again on fresh copies of the slots, since loading may
  // change what they hold. The loop ends with a scan in which no empty gun could be loaded. A
  // result of 0 from zaladuj_amunicje counts as success.
  for (bool again = true; again;) {
    again = false;
    for (ITEM* item : _action_items(robot)) {
      BRON_STRZELAJACA* gun = as_bron_strzelajaca(item);
      if (gun == nullptr || gun->magazine.count > 0) continue;
      for (ITEM* other : _action_items(robot)) {
        AMUNICJA* ammo = as_amunicja(other);
        if (ammo == nullptr || !_in_slots(robot, ammo)) continue;
        if (gun->zaladuj_amunicje(ammo) == 0) {
          again = loaded = true;
          break;
        }
      }
      if (again) break;
    }
  }
  return loaded;
}

bool detonate_grenades(ROBOT& robot) {
  bool any = false;
  for (ITEM* item : _action_items(robot)) {
    GRANAT* grenade = as_granat(item);
    // The shell is tested for each grenade because an earlier blast may have killed the robot, and
    // die() clears powloka.
    if (grenade == nullptr || robot.powloka == nullptr || !_in_slots(robot, item)) continue;
    any = true;
    robot.powloka->remove_action_item(grenade);
    grenade->Aktywuj();
    if (!grenade->destroyed) {
      // Activation alone may not finish the grenade; with one hit point left, a single point of
      // damage is enough to do it.
      grenade->hit_points = 1;
      grenade->take_damage(1);
    }
  }
  return any;
}

int32_t turn_robot_off(ROBOT& robot, MONSTER& operator_) {
  const bool hero_operator = is_hero(&operator_);
  // A robot that is not hostile to the operator lets itself be switched off without a roll.
  if (!is_hostile_to(&robot, &operator_)) {
    robot.die();
    if (hero_operator) hero_practice_skill(operator_, skill_index::MECHANIC);
    return 1;
  }
  const int32_t arm = robot.powloka != nullptr ? robot.powloka->arm : 0;
  // For example, dexterity 10 and MECHANIC 40 give 70; a robot slower than 5 adds 50, making 120;
  // strength 12 against arm 5 (12 < 20) takes 30, leaving 90; a defence rating of 200 takes 20
  // more. The result is 70 chances in 100.
  int64_t odds = int64_t{3} * effective_value(operator_.dexterity) + operator_.skills[skill_index::MECHANIC];
  if (robot_speed(robot) < 5) odds += 50;
  if (effective_value(operator_.strength) < int64_t{4} * arm) odds -= 30;
  odds -= robot.defense_rating() / 10;
  // Odds below nothing never succeed.
  if (odds <= 0 || !chance(static_cast<int32_t>(std::min<int64_t>(odds, 100)), 100)) {
    tell_about(operator_, " has failed to turn " + robot.name + " off.", quiet_colour);
    return 0;
  }
  tell_about(operator_, " has turned " + robot.name + " off.", quiet_colour);
  robot.die();
  if (hero_operator) {
    for (int32_t i = 0; i < 5; ++i) hero_practice_skill(operator_, skill_index::MECHANIC);
  }
  return 1;
}

// ---- ROBOT operations ----

void ROBOT::draw() {
  if (powloka != nullptr) {
    glyph = powloka->glyph;
    // Reduced to the base colours on each draw, so the offsets added below do not pile up from
    // frame to frame. A shell of colour 20 shows as 4, as 20 when the hero targets the robot and
    // as 36 when it is on the hero's side.
    colour = powloka->colour % colour_pairs;
  }
  const MONSTER* hero = level_hero();
  if (hero != nullptr && hero->target == this) {
    colour += targeted_background;
  } else if (hero != nullptr && group == hero->group) {
    colour += friendly_background;
  }
  ZNACZEK::draw();
}

void ROBOT::attack(MONSTER* victim) {
  bool struck = false;
  for (ITEM* item : _action_items(*this)) {
    ENGINE_CHECK(item != nullptr, "item!=NULL");
    // Hand weapons strike one after another, each taking its turn as `weapon`. Guns serve for
    // melee when no hand weapon struck. The slots are checked again before each blow because
    // MONSTER::attack can kill the attacker, and its shell is then gone.
    if (as_bron_reczna(item) == nullptr || !_in_slots(*this, item)) continue;
    if (dead || victim->dead) break;
    struck = true;
    weapon = item;
    MONSTER::attack(victim);
  }
  if (!struck) {
    for (ITEM* item : _action_items(*this)) {
      if (as_bron_strzelajaca(item) == nullptr || !_in_slots(*this, item)) continue;
      if (dead || victim->dead) break;
      weapon = item;
      MONSTER::attack(victim);
    }
  }
  // The field names a weapon just for the length of the attack; attack_rating reads null as having
  // none and returns 0.
  weapon = nullptr;
}

std::string part_with_condition(ITEM& part) {
  // At least 1, so that a part with no maximum does not divide by zero; the product below is
  // 64-bit so that it cannot overflow. 7 points of 20 show as 35%.
  const int64_t most = std::max(part.max_hit_points, 1);
  return part.display_name() + " <" + std::to_string(int64_t{part.hit_points} * 100 / most) + "%>";
}

void ROBOT::describe() {
  description_store.show_description(name, [this] {
    ENGINE_CHECK(powloka != nullptr, "powloka!=NULL");
    print_text(2, 20, "Shell: " + part_with_condition(*powloka));
    int32_t row = 22;
    if (!powloka->action_items.empty()) {
      print_text(2, row, "Action Slots: " + std::to_string(powloka->action_items.size()) + "/" +
                             std::to_string(powloka->action_slots));
      row += 2;
      for (ITEM* item : powloka->action_items) print_text(5, row++, part_with_condition(*item));
      ++row;
    }
    if (powloka->move_items.empty()) {
      print_text(2, row, "- Stationary -");
      return;
    }
    print_text(2, row, "Move Slots: " + std::to_string(powloka->move_items.size()) + "/" +
                           std::to_string(powloka->move_slots));
    row += 2;
    for (ITEM* item : powloka->move_items) print_text(5, row++, part_with_condition(*item));
    ++row;
    print_text(5, row, "(Speed: " + std::to_string(robot_speed(*this)) + ")");
  });
}

// The shell alone decides how wounded the robot is, here and in is_near_death; damaged legs or
// guns do not count. With a maximum of 50 the limits are 25 and 12.
bool ROBOT::is_badly_wounded() {
  return powloka != nullptr && powloka->hit_points <= powloka->max_hit_points / 2;
}

bool ROBOT::is_near_death() {
  return powloka != nullptr && powloka->hit_points <= powloka->max_hit_points / 4;
}

int32_t ROBOT::take_wounds(int32_t n) {
  if (n < 1) {
    tell_about(*this, " gains no wounds.", quiet_colour);
    return 0;
  }
  if (powloka == nullptr) return 0;
  std::vector<ITEM*> parts{powloka};
  for (ITEM* item : powloka->action_items) parts.push_back(item);
  for (ITEM* item : powloka->move_items) parts.push_back(item);
  int64_t total = 0;
  // The part hit is drawn by base weight, so heavy parts shield light ones. With a shell of 300
  // and a leg of 100, a draw of 250 hits the shell and one of 350 the leg. Negative weights count
  // as 0, which keeps the running sum from falling.
  for (ITEM* part : parts) total += std::max(part->base_weight, 0);
  const int64_t r = random_below(static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
  ITEM* hit = parts.back();
  int64_t running = 0;
  for (ITEM* part : parts) {
    running += std::max(part->base_weight, 0);
    if (running >= r) {
      hit = part;
      break;
    }
  }
  const bool is_shell = hit == powloka;
  // The shell's armour softens the blow by half its value here, on top of what receive_hit took
  // off. The part's own dmg is then a threshold: a weaker blow does nothing to it.
  if (is_shell) n -= powloka->arm / 2;
  if (n < hit->dmg) return 0;
  // Points, maximum and name are read before the damage, so that the reports below describe the
  // part as it was when hit.
  const int32_t before = hit->hit_points;
  const int32_t most = hit->max_hit_points;
  const std::string part_name = hit->display_name();
  const bool stack = as_liczebny(hit) != nullptr;
  const bool speaks = !stack && tracked_in_sight && group == creature_group::BOHATER;
  if (is_shell && powloka->hit_points <= n && powloka->cpu != nullptr) {
    // Damage beyond what the shell has left goes through to the CPU: a blow of 20 on a shell with
    // 12 points gives the CPU 8. It must be worked out before the shell's own points change.
    powloka->cpu->take_damage(n - powloka->hit_points);
  }
  const int32_t result = hit->take_damage(n);
  const std::string says = name + " says: 'My " + part_name;
  if (result == -1) {
    if (is_shell) return -1;
    description_store.append_named_text(hit_report, ", destroing " + part_name);
    if (speaks) description_store.append_named_text(robot_speech, says + " is destroyed!'");
  } else if (result > 0) {
    if (!is_shell) description_store.append_named_text(hit_report, ", damaging " + part_name);
    if (speaks) {
      // Told once, by the blow that crosses the limit. With a maximum of 40, falling from 12 to 5
      // passes 10 and is reported; a later fall from 5 to 3 is not.
      if (before - result < most / 4 && most / 4 <= before) {
        description_store.append_named_text(robot_speech, says + " is almost destroyed!'");
      } else if (before - result < most / 2 && most / 2 <= before) {
        description_store.append_named_text(robot_speech, says + " is heavily damaged!'");
      }
    }
  }
  return n;
}

int32_t ROBOT::receive_hit(int32_t n, ITEM* item) {
  if (item == nullptr || powloka == nullptr) return 0;
  // With arm 8, an ordinary blow of 20 becomes 12. If the item also has ARMOR_PERCING, the 8 is
  // given back, unless the shell has that property too.
  if (item->properties & property::NORMAL) n -= powloka->arm;
  if (item->properties & property::ARMOR_PERCING) {
    if (!(powloka->properties & property::ARMOR_PERCING)) n += powloka->arm;
    description_store.append_named_text(hit_report, " through its armor");
  }
  if (n <= 0) return 0;
  // The shock reaches the CPU first. Wounds to the parts need NORMAL, so a purely electric item
  // returns 0 even when it has damaged the CPU.
  if (item->properties & property::ELECTRIC) apply_effect(property::ELECTRIC, n);
  if (item->properties & property::NORMAL) return take_wounds(n);
  return 0;
}

int32_t ROBOT::take_damage_through_armor(int32_t) { return 0; }

int32_t ROBOT::apply_effect(int32_t kind, int32_t strength) {
  if (kind != property::ELECTRIC || powloka == nullptr || powloka->cpu == nullptr) return 0;
  // A quarter of the strength gets through, rounded down: a shock of 3 does nothing and one of 20
  // costs the CPU 5 points.
  const int32_t s = strength / 4;
  // Told whether the hero sees the robot or not.
  if (s > 0) {
    message_buffer.add_message(name + " has been shocked.", shock_colour);
    powloka->cpu->take_damage(s);
  }
  return 0;
}

bool ROBOT::attack_forward() {
  const POINT ahead = facing_cell(*this);
  if (!level.map.is_inside(ahead.x, ahead.y)) return false;
  MONSTER* victim = level.monster_at(ahead.x, ahead.y);
  if (victim == nullptr || victim == this) return false;
  attack(victim);
  return true;
}

bool ROBOT::look_around() {
  tracked_in_sight = false;
  visible_enemies.clear();
  visible_friends.clear();
  const int32_t radius = effective_value(sight);
  calculate_fov(level.fov_calculator, &level.map, x, y, radius);
  MONSTER::look_around();
  if (powloka != nullptr && powloka->cpu != nullptr && powloka->cpu->name == "Utility Bot CPU") {
    for (TOSAVE* entry : level.items) {
      const ITEM* item = static_cast<const ITEM*>(entry);
      if (!_is_rubbish(item) || !_sees_cell(*this, item->x, item->y, radius)) continue;
      // The target cell becomes the first rubbish in the level's item list that the robot can see,
      // not the nearest. This CPU takes no notice of creatures: the return below skips tracking
      // and targeting.
      enemy_x = item->x;
      enemy_y = item->y;
      break;
    }
    return true;
  }
  bool target_seen = false;
  for (TOSAVE* entry : level.creatures) {
    MONSTER* other = as_creature_entry(entry);
    ENGINE_CHECK(other != nullptr, "temp2!=NULL");
    if (other == this || other->dead || !sees_creature(*this, *other, radius)) continue;
    if (static_cast<int64_t>(other->UniqueNumber) == tracked_number) {
      // Left unchanged while the creature is out of sight, so 'a' can head for the place where it
      // was last seen.
      tracked_x = other->x;
      tracked_y = other->y;
      tracked_in_sight = true;
    }
    if (other->group == group) {
      visible_friends.push_back(other);
    } else if (is_hostile_to(this, other)) {
      visible_enemies.push_back(other);
      if (other == target) target_seen = true;
    }
  }
  // The target is dropped but enemy_x and enemy_y stay, so 'c' goes on to where the enemy was last
  // noted. While enemies are in view, a target still seen is kept; otherwise the first one seen in
  // the level's list replaces it.
  if (visible_enemies.empty()) target = nullptr;
  if (target_seen) {
    note_enemy_position(target);
  } else if (!visible_enemies.empty()) {
    target = visible_enemies.front();
    note_enemy_position(target);
  }
  return true;
}

int32_t ROBOT::total_weight() { return powloka != nullptr ? powloka->weight() : 0; }

bool ROBOT::dodge(MONSTER*) { return false; }

namespace {

// Asking for a rating has a price: each weapon counted may draw a point of energy and switch off,
// after its value has been added. With quality 40 and one weapon of hit 5, the sum is 10 + 5 and
// the factor 60, giving 900.
int64_t _weapon_sum(ROBOT& robot, bool attack) {
  int64_t sum = _quality(robot) / 4;
  for (ITEM* item : _action_items(robot)) {
    if (as_bron_reczna(item) == nullptr && as_bron_strzelajaca(item) == nullptr) continue;
    sum += attack ? item->hit : item->def;
    item->drain_power();
  }
  return sum * ((int64_t{_quality(robot)} * 3) / 2);
}

}  // namespace

int32_t ROBOT::attack_rating() {
  if (weapon == nullptr) return 0;
  return saturate_int32(_weapon_sum(*this, true));
}

int32_t ROBOT::defense_rating() {
  int64_t rating = _weapon_sum(*this, false);
  if (robot_speed(*this) < 5) rating /= 10;
  return saturate_int32(rating);
}

bool ROBOT::die() {
  if (powloka != nullptr) {
    POWLOKA_ROBOTA* shell = powloka;
    // Cleared before the shell is handed over, so the level alone holds it and another call of
    // die() cannot add it twice. The shell keeps its CPU and parts.
    powloka = nullptr;
    shell->wlasciciel = nullptr;
    shell->set_position(x, y);
    level.add_item(shell);
  }
  return MONSTER::die();
}

int32_t ROBOT::pobierz_akcje() {
  // For the moving letters the program has merely turned the robot, and the step follows in
  // wykonaj_akcje. For the other codes the work is already done, and that method just charges the
  // time.
  switch (run_robot_program(*this)) {
    case 'a':
    case 'c':
    case 'd': return ACT_MOVE;
    case 'b': return ACT_FIRE;
    case 'f':
    case 'm': return ACT_INVENTORY;
    default: return ACT_WAIT;
  }
}

int32_t ROBOT::wykonaj_akcje(int32_t code) {
  prev_x = x;
  prev_y = y;
  if (tracked_in_sight && powloka != nullptr) {
    const std::string says = name + " reports: 'My " + powloka->display_name();
    if (is_near_death() && random_below(3) == 0) {
      message_buffer.add_message(says + " is almost destroyed!'", report_colour);
    } else if (is_badly_wounded() && random_below(6) == 0) {
      message_buffer.add_message(says + " is heavily damaged!'", report_colour);
    }
  }
  if (code == ACT_MOVE && powloka != nullptr) {
    const POINT ahead = facing_cell(*this);
    // A robot without move items cannot step, but it still strikes a creature on the cell it
    // faces. The turn then costs what the CPU's frequency says.
    if (powloka->move_items.empty()) {
      if (level.map.is_inside(ahead.x, ahead.y) && level.map.has_monster(ahead.x, ahead.y)) {
        attack_forward();
      }
    } else {
      if (level.map.is_inside(ahead.x, ahead.y) && level.map.blocks_move(ahead.x, ahead.y)) {
        // May turn the robot at random, in which case move_forward below steps in the new
        // direction rather than towards `ahead`.
        handle_obstacle(ahead.x, ahead.y, false);
      }
      // Walking into the hero ends the robot: one turn spent, nothing more.
      if (move_forward() == 1 && !dead) return 100 / robot_speed(*this) + 1;
      if (dead) return 1;
    }
  }
  const int32_t frequency =
      powloka != nullptr && powloka->cpu != nullptr ? std::max(powloka->cpu->frequency, 1) : 1;
  return 100 / frequency + 1;
}

int32_t ROBOT::cell_danger(int32_t, int32_t) { return 0; }

bool ROBOT::fire_at_target() {
  if (target == nullptr || target->x == -1 || target->y == -1) return false;
  std::vector<POINT> points;
  const int32_t n = bresenham_line(x, y, target->x, target->y, points, shot_points);
  // Starts past the robot's own cell and includes the target's. Walls, closed doors and live
  // blasts stop the shot before any ammunition is spent; creatures in the way are not looked at.
  for (int32_t k = 1; k < n && k < static_cast<int32_t>(points.size()); ++k) {
    if (level.map.blocks_move(points[static_cast<size_t>(k)].x, points[static_cast<size_t>(k)].y)) {
      return false;
    }
  }
  if (has_loaded_gun(*this) && seen_by_hero) {
    if (MONSTER* hero = level_hero()) hero_stop_repeated_action(*hero);
    tell_about(*this, " fires!", fire_colour);
  }
  return shoot_at(target->x, target->y);
}

bool ROBOT::shoot_at(int32_t at_x, int32_t at_y) {
  description_store.erase_named_text(hit_report);
  bool hit = false;
  const int32_t q = _quality(*this);
  for (ITEM* item : _action_items(*this)) {
    BRON_STRZELAJACA* gun = as_bron_strzelajaca(item);
    if (gun == nullptr || dead || !_in_slots(*this, item)) continue;
    int32_t shots = 1;
    switch (gun->fire_mode) {
      case 2: shots = 2; break;
      case 4: shots = 3; break;
      case 8: shots = 6 + random_below(6); break;
      default: shots = 1; break;
    }
    // Quality 20 with no bonuses gives 30 * 20 * 5 / 100 = 30; quality 40 with bonuses of 15 gives
    // 60 * 55 * 5 / 100 = 165. It must not be 0, since the angle below is divided by it.
    int64_t accuracy =
        ((int64_t{q} * 3) / 2 * (int64_t{q} + gun->acc + gun->magazine.acc) * 5) / 100;
    if (accuracy == 0) accuracy = 1;
    double offset = 0.0;
    for (int32_t shot = 0; shot < shots && gun->magazine.count > 0 && !dead; ++shot) {
      int32_t range = 1000;
      if (target == nullptr) {
        const int32_t d = distance(x, y, at_x, at_y);
        // Without a target the range is guessed around the aimed cell. At distance 10 with
        // accuracy 30, the spread is at most 10 * 69 / 100 = 6, and the range then falls between 4
        // and 15.
        const int32_t spread =
            static_cast<int32_t>(int64_t{d} * random_below(static_cast<int32_t>(
                                                  std::clamp<int64_t>(100 - accuracy, 0, 100))) /
                                 100);
        range = d + random_below(2 * spread) - spread;
      }
      double angle = static_cast<double>(random_below(360)) / static_cast<double>(accuracy);
      if (coin_flip()) angle = -angle;
      // The error adds up over the burst, so later shots of one gun can drift farther from the
      // line; the next gun starts from 0 again. Accuracy 30 allows almost 12 degrees a shot, 165
      // little more than 2.
      offset += angle;
      int32_t aim_x = at_x;
      int32_t aim_y = at_y;
      deviate_aim(x, y, aim_x, aim_y, offset);
      if (seen_by_hero) {
        const int32_t own_colour = colour;
        colour = flash_colour;
        // Calls the base draw directly: ROBOT::draw would set the colour from the shell again and
        // the flash would not show.
        ZNACZEK::draw();
        colour = own_colour;
      }
      // A killing shot leaves the robot without a target: the report is
      // still the shot's own.
      MONSTER* aimed_at = target;
      if (gun->fire_shot(x, y, aim_x, aim_y, target, range)) hit = true;
      if (aimed_at != nullptr && hit && aimed_at->seen_by_hero) {
        if (MONSTER* hero = level_hero()) hero_stop_repeated_action(*hero);
        delay_ms(10);
        std::string text = description_store.get_named_text(hit_report);
        if (!text.empty()) {
          if (text.back() == ',') text.pop_back();
          text += '.';
          message_buffer.add_message(
              text, text.find("killing it") != std::string::npos ? killing_hit_colour : hit_colour);
        }
        // Erased once shown, so the next shot's report does not repeat this one.
        description_store.erase_named_text(hit_report);
      }
    }
  }
  if (seen_by_hero) delay_ms(200);
  return hit;
}

// ---- turning a shell on ----

namespace {

// The cells a new robot may take, around where its shell is.
constexpr POINT robot_places[] = {{0, 0}, {1, 0},  {-1, 0}, {0, 1},  {1, 1},
                                  {-1, 1}, {0, -1}, {1, -1}, {-1, -1}};

}  // namespace

int32_t INTELIGENTNY::turn_on_robot(ITEM* item) {
  POWLOKA_ROBOTA* shell = as_powloka_robota(item);
  if (shell == nullptr) return 0;
  // Each part adds 10 to a base of 10, so a shell with two action items and four move items asks
  // for a MECHANIC skill of 70. The refusals (0 no shell, -1 skill, -2 no CPU, -3 no room) all
  // come before the first change, leaving the shell where it was.
  const int64_t needed =
      static_cast<int64_t>(shell->action_items.size() + shell->move_items.size()) * 10 + 10;
  if (needed > skills[skill_index::MECHANIC]) return -1;
  if (shell->cpu == nullptr) return -2;
  const int32_t from_x = shell->wlasciciel != nullptr ? shell->wlasciciel->x : shell->x;
  const int32_t from_y = shell->wlasciciel != nullptr ? shell->wlasciciel->y : shell->y;
  const POINT* place = nullptr;
  for (const POINT& step : robot_places) {
    if (level.is_cell_free(from_x + step.x, from_y + step.y)) {
      place = &step;
      break;
    }
  }
  if (place == nullptr) return -3;
  if (shell->wlasciciel != nullptr) {
    INTELIGENTNY* carrier = as_inteligentny(shell->wlasciciel);
    ENGINE_CHECK(carrier != nullptr, "intel!=NULL");
    carrier->drop_item(shell, false);
  }
  auto robot = std::make_unique<ROBOT>();
  robot->bind_attributes();
  // The robot tracks whoever turned it on: look_around searches for this number, and 'a' follows
  // it.
  robot->tracked_number = static_cast<int32_t>(UniqueNumber);
  shell->wlasciciel = robot.get();
  robot->powloka = shell;
  robot->set_name(shell->robot_name);
  _take_cpu_qualities(*robot, *shell->cpu);
  robot->set_position(from_x + place->x, from_y + place->y);
  // Its own cell is the first target cell, so '1' holds and 'c' declines until something else is
  // chosen. This has to follow set_position.
  robot->enemy_x = robot->x;
  robot->enemy_y = robot->y;
  // The shell is now the robot's body and must leave the level's items, where it lay or where
  // drop_item has just put it.
  level.remove_item(shell);
  // Ownership passes to the level without moving the object, so the pointer stored in
  // shell->wlasciciel stays valid.
  level.creatures.push_back(robot.release());
  return 1;
}
