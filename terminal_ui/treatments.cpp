/*
 * Runs the two programs that change the hero and then puts him to sleep. Bio rebuilding restores
 * him fully; DNA integration first takes a sample from a carried corpse, then moves his
 * attributes, skin, weapon and resistances towards that creature's definition. The sample's name
 * passes from choose_sample to integrate_sample through holo_terminal.dna_source. A true result
 * travels up to the menu and closes the terminal, so it must go together with take_hero_off_level.
 */
#include "terminal_ui/treatments.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/check.h"
#include "core/clock.h"
#include "core/globals.h"
#include "core/keys.h"
#include "core/messages.h"
#include "core/random.h"
#include "core/saturate.h"
#include "core/screen.h"
#include "creature_family/monster.h"
#include "data_defs/definitions.h"
#include "hero_player/hero.h"
#include "hero_player/hero_inventory.h"
#include "item_family/items.h"
#include "terminal_ui/holo_terminal.h"
#include "world/level.h"

namespace {

constexpr int story_colour = 7;
constexpr int voice_colour = 11;
constexpr int prompt_colour = 10;
constexpr int32_t sample_adaptation_points = 6;
// The last bits the loops visit, themselves included: 14 bits for the skin, 15 for the weapon. A
// skin bit above the limit is never toggled, so skins that differ there never become equal.
constexpr int32_t last_skin_bit = 0x2000;
constexpr int32_t last_weapon_bit = 0x4000;

// The terminal is reached only through the hero's own stairs.
BOHATER& terminal_hero() {
  ENGINE_CHECK(level.hero != nullptr, "level.hero!=NULL");
  return *level.hero;
}

void say(const std::string& text, int colour = story_colour) { message_buffer.add_message(text, colour); }

// One step of at most 1 towards the target; true when it moved.
bool step_towards(int32_t& value, int32_t target) {
  if (value == target) return false;
  value += value < target ? 1 : -1;
  return true;
}

// The hero's maximum becomes the mean of both; his value keeps its
// distance below the maximum.
void average_with(ATRYBUT& own, const ATRYBUT& donor) {
  // The sum is taken in 64 bits so that it cannot overflow, and the division drops the half:
  // maxima 10 and 11 give 10, but 10 and 9 give 9.
  const int32_t mean = saturate_int32((int64_t{own.maximum} + donor.maximum) / 2);
  // Needs the old maximum, so it comes before the assignment below. With 8 of 10 and a donor
  // maximum of 15 the mean is 12 and the value becomes 10. A low value can fall below 0.
  own.value = saturate_int32(int64_t{own.value} + mean - own.maximum);
  own.maximum = mean;
}

struct ATTRIBUTE_TEXTS {
  // A pointer to member lets one loop read the same attribute from the hero and from the donor.
  ATRYBUT MONSTER::*attribute;
  const char* gain;
  const char* loss;
};

constexpr ATTRIBUTE_TEXTS averaged_attributes[] = {
    {&MONSTER::strength, "You feel stronger...", "You feel not as strong as before..."},
    {&MONSTER::dexterity, "You feel more flexible...", "Your moves are less coordinated..."},
    {&MONSTER::endurance, "You feel tougher...", "Your feel weaker..."},
    {&MONSTER::intelligence, "Your thoughts are bright and clear...", "You can't concentrate as before..."},
    {&MONSTER::speed, "Your moves are faster...", "Your moves are slower..."},
};

void compare_and_say(int32_t own, int32_t donor, const char* gain, const char* loss) {
  if (own < donor) say(gain);
  if (own > donor) say(loss);
}

// Twice a step of s towards the donor's metabolism, so it may pass it.
void move_metabolism(ATRYBUT& own, int32_t donor) {
  const int64_t difference = int64_t{own.value} - donor;
  if (difference == 0) return;
  const int32_t k = static_cast<int32_t>(std::min<int64_t>(std::llabs(difference), 4));
  // The step s is 1 for a distance of 1 or 2, 1 to 2 for 3, and 1 to 3 from 4 on. Going from 100
  // towards 90 thus ends at 98, 96 or 94, while 91 passes 90 and ends at 89. The case k == 1 keeps
  // random_below from being called with 0.
  const int32_t s = k == 1 ? 1 : random_below(k - 1) + 1;
  const int64_t direction = difference > 0 ? -1 : 1;
  own.value = saturate_int32(own.value + direction * 2 * s);
}

// At most one differing property bit of the skin toggles, each with 1/3.
bool step_skin_properties(int32_t& own, int32_t donor) {
  for (int32_t bit = 0x1; bit <= last_skin_bit; bit <<= 1) {
    if (((own ^ donor) & bit) == 0) continue;
    if (random_below(3) != 0) continue;
    own ^= bit;
    return true;
  }
  return false;
}

// The armour value goes first; properties change only in a run that starts with equal values.
// Equal names mean that the change is complete. From 3 towards 5 the first run gives 4 and the
// second 5, and if the properties already match, that second run also takes over the name and
// colour.
void change_skin(ARMOR& own, const ARMOR& donor) {
  if (own.name == donor.name) return;
  bool changed = own.arm != donor.arm;
  if (changed) {
    step_towards(own.arm, donor.arm);
  } else {
    changed = step_skin_properties(own.properties, donor.properties);
  }
  if (own.arm == donor.arm && own.properties == donor.properties) {
    say("Your " + own.name + " transformed into " + donor.name + "!.");
    own.name = donor.name;
    own.colour = donor.colour;
  } else if (changed) {
    // Nothing is said when the properties still differ but no bit toggled this time.
    say("Your " + own.name + " is transforming into " + donor.name + ".");
  }
}

void change_weapon(ITEM& own, const ITEM& donor) {
  if (own.name == donor.name) return;
  bool changed = false;
  // All three values step in the same run. The |= matters: a short-circuit || would skip the later
  // steps once one had moved.
  changed |= step_towards(own.def, donor.def);
  changed |= step_towards(own.hit, donor.hit);
  changed |= step_towards(own.dmg, donor.dmg);
  // A donor weapon without properties hits as a normal one.
  const int32_t donor_bits = donor.properties == 0 ? property::NORMAL : donor.properties;
  // Bits are only added, at most one in a run, and those the donor lacks stay. A missing bit
  // counts as a change even when its 1/5 draw fails, so the weapon cannot take the donor's name
  // while one is missing.
  for (int32_t bit = 0x1; bit <= last_weapon_bit; bit <<= 1) {
    if ((own.properties & bit) != 0 || (donor_bits & bit) == 0) continue;
    changed = true;
    if (random_below(5) == 0) {
      own.properties |= bit;
      break;
    }
  }
  // The new name needs a run in which nothing was left to change. With only def 2 away from the
  // donor's, two runs move it and the third renames the weapon.
  if (!changed) {
    say("Your " + own.name + " transformed into " + donor.name + "!");
    own.name = donor.name;
    own.colour = donor.colour;
  } else {
    say("Your " + own.name + " is transforming...");
  }
}

void change_resistances(MONSTER& hero, const MONSTER& donor) {
  for (size_t i = 0; i < hero.resists.size(); ++i) {
    const int64_t difference = int64_t{donor.resists[i]} - hero.resists[i];
    if (difference == 0) continue;
    // The step is 0 to 2, and less than the distance, so a resistance never reaches or passes the
    // donor's: a distance of 2 moves by 0 or 1, and a distance of 1 stays.
    const int32_t step = random_below(static_cast<int32_t>(std::min<int64_t>(3, std::llabs(difference))));
    hero.resists[i] = saturate_int32(hero.resists[i] + (difference > 0 ? step : -int64_t{step}));
  }
}

// The first carried corpse holding the letter.
CIALO* carried_corpse(BOHATER& hero, int key) {
  for (ITEM* item : hero.inventory) {
    CIALO* corpse = as_cialo(item);
    if (corpse && corpse->inventory_letter == key) return corpse;
  }
  return nullptr;
}

bool is_letter(int key) { return (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z'); }

// Opening the list sets the adaptation points, even when the player leaves without choosing. In
// that case an earlier sample is kept.
void choose_sample(BOHATER& hero) {
  show_inventory(hero, nullptr, inventory_purpose::CORPSE);
  hero.adaptation_points = sample_adaptation_points;
  const std::string question = " From which corpse DNA shall be extracted? ";
  set_color(prompt_colour);
  // Centred on column 40: the 43 characters start at column 19.
  print_text(40 - static_cast<int>(question.size()) / 2, 0, question);
  screen_transition_fire();
  for (;;) {
    const int key = key_table.wait_key();
    if (is_leaving_key(key)) return;
    CIALO* corpse = is_letter(key) ? carried_corpse(hero, key) : nullptr;
    if (!corpse) continue;
    // The name is stored before destroy uses up the corpse.
    holo_terminal.dna_source = corpse->creature_name;
    corpse->destroy();
    return;
  }
}

// The confirmation, then the integration; true when the hero sleeps.
bool integrate_sample(BOHATER& hero) {
  // A null donor is not tested here; integrate_dna returns false for it and the hero stays awake.
  const MONSTER* donor = find_monster_definition(holo_terminal.dna_source);
  draw_terminal_screen({{0, "Profesor!"},
                        {1, "The only living creature here is you!"},
                        {2, "Do you really want to integrate yourself?"},
                        {4, "(y/n)"},
                        {6, "(I hope you remember how dangerous it is?)"}});
  const int answer = key_table.wait_key();
  // Every key but y and Y is a no, leaving keys included.
  if (answer != 'y' && answer != 'Y') {
    draw_dna_integration_screen();
    return false;
  }
  // Column 6 puts the answer one cell behind "(y/n)", which fills columns 0 to 4.
  print_terminal_line(6, 4, "Y");
  screen_transition_blue();
  // A count below 0 (from a save file) adapts no better than none.
  if (hero.adaptation_points <= 0) {
    print_terminal_line(0, 7, "Your organism can't adaptate this DNA.");
    screen_transition_blue();
    key_table.wait_key();
    draw_dna_integration_screen();
    return false;
  }
  print_terminal_line(0, 7, "Let's start...");
  delay_ms(150);
  screen_transition_blue();
  if (!integrate_dna(donor)) return false;
  // 500 to 999 turns, and only after a completed integration.
  take_hero_off_level(500 + random_below(500));
  return true;
}

}  // namespace

// level.hero is left set and his coordinates stay, so he can still be found while he is missing
// from the creature list.
void take_hero_off_level(int32_t turns) {
  BOHATER& hero = terminal_hero();
  schedule_next_action(hero, turns);
  level.hero_present = false;
  level.creatures.remove(&hero);
  // Nothing steps onto his cell while he sleeps.
  level.map.set_blocks_move(hero.x, hero.y);
}

void draw_bio_rebuilding_screen() {
  draw_terminal_screen({{0, "-= Bio Rebuilding Program =- ver. 7.12.24"},
                        {2, "Last modified: 2081-02-05"},
                        {4, "Self test... CRC OK."},
                        {6, "Testing hardware:"},
                        {8, "Testing bio generator... OK."},
                        {9, "Testing DNA taker... OK."},
                        {10, "Hardware test completed."},
                        {13, "User options:"},
                        {14, ">1.Rebuild creature using its DNA."}});
}

bool run_bio_rebuilding() {
  draw_bio_rebuilding_screen();
  for (;;) {
    const int key = key_table.wait_key();
    if (is_leaving_key(key)) return false;
    if (key == '1') break;
  }
  BOHATER& hero = terminal_hero();
  // The healing takes effect at once, before the sleep of 100 to 299 turns. Every status entry is
  // cleared, whatever it stands for.
  hero.hit_points.value = hero.hit_points.maximum;
  hero.status.fill(0);
  say("You lay down on table. Mechanic arm with sharp needle gave you long dream...");
  say("You have nightmares... After unknown period of time you wake up. You feel very refreshed.");
  take_hero_off_level(100 + random_below(200));
  return true;
}

// Without a sample the second option loses its ">" mark, matching run_dna_integration, which
// ignores key 2 then.
void draw_dna_integration_screen() {
  const bool sample = !holo_terminal.dna_source.empty();
  draw_terminal_screen({{0, "Experiment DI 227BS"},
                        {1, "DNA Integration"},
                        {3, sample ? "DNA taken from " + holo_terminal.dna_source : "No DNA sample for experiment."},
                        {5, ">1.Choose a sample to extract DNA."},
                        {6, std::string(sample ? ">" : " ") + "2.Integrate living creature with taken DNA."}});
}

bool run_dna_integration() {
  BOHATER& hero = terminal_hero();
  draw_dna_integration_screen();
  for (;;) {
    const int key = key_table.wait_key();
    if (is_leaving_key(key)) return false;
    if (key == '1') {
      // Choosing does not end the program: the screen is drawn again with the new sample, ready
      // for key 2.
      choose_sample(hero);
      draw_dna_integration_screen();
    } else if (key == '2' && !holo_terminal.dna_source.empty()) {
      // Either result ends this program: true closes the terminal, false leads back to the main
      // menu.
      return integrate_sample(hero);
    }
  }
}

bool integrate_dna(const MONSTER* donor) {
  if (!donor) return false;
  BOHATER& hero = terminal_hero();
  // A point is spent on every integration, even when hero and donor hardly differ.
  --hero.adaptation_points;
  say("You hear \"Experiment: DNA integration started.\".\n", voice_colour);
  say("You've been putted asleep...\n");
  say("... ... ... ...\n");
  say("After unknown period of time you wake up.\n");

  for (const ATTRIBUTE_TEXTS& texts : averaged_attributes) {
    ATRYBUT& own = hero.*texts.attribute;
    const ATRYBUT& theirs = donor->*texts.attribute;
    // Must come before average_with, which alters own. The text follows the current values, while
    // the change itself follows the maxima.
    compare_and_say(own.value, theirs.value, texts.gain, texts.loss);
    average_with(own, theirs);
  }
  compare_and_say(hero.hit_points.maximum, donor->hit_points.maximum, "You feel more health...",
                  "You feel less health.");
  average_with(hero.hit_points, donor->hit_points);
  // Averaging can push the value below 1: 2 of 20 with a donor maximum of 4 gives a mean of 12 and
  // a value of -6. The hero wakes with at least 1.
  hero.hit_points.value = std::max(hero.hit_points.value, 1);

  move_metabolism(hero.metabolism, donor->metabolism.value);
  change_skin(hero.natural_armor, donor->natural_armor);
  change_weapon(hero.natural_weapon, donor->natural_weapon);
  change_resistances(hero, *donor);

  // His own claws and skin, even when his hands are no hands any more.
  hero.INTELIGENTNY::wield_weapon(&hero.natural_weapon);
  // Weapon and skin are members of the hero that were changed in place above, so what he now wears
  // has the new values.
  hero.put_on_armor(&hero.natural_armor);
  say("\n You hear: \"DNA integration with this sample is completed.\".", voice_colour);
  return true;
}
