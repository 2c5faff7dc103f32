// Bio rebuilding and DNA integration: the screens and keys, the sleep off
// the turn order and the way back, and what integration does to the hero.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/random.h"
#include "hero_player/services.h"
#include "hero_player/turn_loop.h"
#include "terminal_ui/services.h"
#include "terminal_ui/treatments.h"
#include "tests/support/seeded_draws.h"
#include "tests/terminal_ui/terminal_fixture.h"

namespace {

using TreatmentTest = TerminalTest;

// The colour goes into the buffer as a raw character code straight before the text, so colour 7 is
// searched for as the byte 7, not as the digit '7'. The match may lie anywhere in the pending
// text, but `text` has to begin right where its colour mark ends.
bool pending_has(const std::string& text, int colour) {
  return message_buffer.pending.find(std::string(" @") + static_cast<char>(colour) + text) != std::string::npos;
}

TEST_F(TreatmentTest, BioRebuildingHealsEverythingAndPutsTheHeroToSleep) {
  hero->hit_points.value = 1;
  hero->hit_points.maximum = 10;
  hero->status[status_index::POISON] = 12;
  hero->status[status_index::STUN] = 3;
  // A negative counter has to come back up to 0 too, just as the positive ones above go down to
  // it.
  hero->status[status_index::STRENGTH_CHANGE] = -2;
  // The generator is left where the next draw below 200 gives 57. Another draw between here and
  // the treatment would shift the wake time checked below.
  seed_where([] { return random_below(200) == 57; });
  // The program waits through 'x' and '2', which it does not take, and '1' starts the rebuilding.
  type({'x', '2', '1'});
  EXPECT_TRUE(run_bio_rebuilding());
  expect_all_keys_read();
  EXPECT_EQ(hero->hit_points.value, 10);
  for (int32_t counter : hero->status) EXPECT_EQ(counter, 0);
  EXPECT_TRUE(pending_has("You lay down on table. Mechanic arm with sharp needle gave you long dream...", 7));
  EXPECT_TRUE(pending_has(
      "You have nightmares... After unknown period of time you wake up. You feel very refreshed.", 7));
  // The sleep is 100 plus the drawn 57, counted from the hero's own time of 300, so he is due at
  // 457.
  EXPECT_EQ(hero->next_action_time, 300 + 157);
  EXPECT_TRUE(hero_sleeps());
}

TEST_F(TreatmentTest, BioRebuildingShowsItsTestsAndLeavesUntouched) {
  hero->hit_points.value = 1;
  // '2' is passed over here as well. Escape then leaves with false, the result for a visit without
  // treatment, and the hero keeps his single hit point.
  type({'2', escape()});
  EXPECT_FALSE(run_bio_rebuilding());
  EXPECT_TRUE(shows(0, 0, "-= Bio Rebuilding Program =- ver. 7.12.24"));
  EXPECT_TRUE(shows(0, 9, "Testing DNA taker... OK."));
  EXPECT_TRUE(shows(0, 14, ">1.Rebuild creature using its DNA."));
  EXPECT_EQ(hero->hit_points.value, 1);
  EXPECT_TRUE(level.hero_present);
}

TEST_F(TreatmentTest, TheSleepingHeroComesBackWhenDueEvenPastHisTime) {
  auto* monster = place<MONSTER>(9, 9);
  // The monster's time is far beyond the turns run here, so it does not act and the loop has just
  // the hero's return to deal with.
  monster->next_action_time = 1'000'000;
  // The hero's time is 300, so he is due at 320.
  take_hero_off_level(20);
  // While he sleeps the one monster left does not make the level cleared.
  for (int turn = 0; turn < 10; ++turn) run_turn_loop_once(level);
  EXPECT_TRUE(hero_sleeps());
  EXPECT_TRUE(level.map.stairs.empty());

  level.turn = 300 + 20 + 50;  // his time lies below the level's turn
  // Once back, the hero gets his turn and the loop asks for a key that was not typed. That wait is
  // where the run stops.
  run_until_waiting([this] { run_turn_loop_once(level); });
  EXPECT_TRUE(level.hero_present);
  // Sleep took him off the creature list, and waking appends him at its end. The cell he lay on
  // was kept blocked for him meanwhile and is released again.
  EXPECT_EQ(level.creatures.back(), hero);
  EXPECT_FALSE(level.map.blocks_move(hero->x, hero->y));
}

TEST_F(TreatmentTest, TheDnaScreenOffersIntegrationOnlyWithASample) {
  // Without a sample '2' does nothing, and 'x' is no choice at all, so both are read and the
  // screen goes on waiting.
  type({'2', 'x'});
  run_until_waiting([] { run_dna_integration(); });
  EXPECT_TRUE(shows(0, 0, "Experiment DI 227BS"));
  EXPECT_TRUE(shows(0, 1, "DNA Integration"));
  EXPECT_TRUE(shows(0, 3, "No DNA sample for experiment."));
  EXPECT_TRUE(shows(0, 5, ">1.Choose a sample to extract DNA."));
  // Starting one column to the left checks that the '>' place in column 0 is blank while the '2'
  // keeps its column, so the choice is shown unmarked and not shifted.
  EXPECT_TRUE(shows(-1, 6, "  2.Integrate living creature with taken DNA."));
  expect_all_keys_read();

  holo_terminal.dna_source = "Rat";
  draw_dna_integration_screen();
  EXPECT_TRUE(shows(0, 3, "DNA taken from Rat"));
  EXPECT_TRUE(shows(0, 6, ">2.Integrate living creature with taken DNA."));
}

TEST_F(TreatmentTest, ASampleIsTakenFromACarriedCorpseOnly) {
  ITEM* rock = carry<ITEM>("Rock");
  CIALO* corpse = carry_corpse("Rat");
  hero->adaptation_points = 0;
  // The letter is copied first because the lookups below come after the corpse has left the pack
  // for the level's dead items.
  const int corpse_letter = corpse->inventory_letter;
  // '1' opens the chooser; a letter without a corpse and a digit wait.
  type({'1', rock->inventory_letter, '7', corpse_letter, 'q'});
  // The 'q' typed last is read back on the DNA screen, which ignores it and waits. That leaves the
  // screen with the new sample to be checked.
  run_until_waiting([] { run_dna_integration(); });
  EXPECT_EQ(holo_terminal.dna_source, "Rat");
  EXPECT_EQ(hero->adaptation_points, 6);
  EXPECT_EQ(find_item_by_letter(*hero, corpse_letter), nullptr);
  EXPECT_EQ(find_item_by_letter(*hero, rock->inventory_letter), rock);
  EXPECT_EQ(level.dead_items.size(), 1u);
  EXPECT_TRUE(shows(0, 3, "DNA taken from Rat"));
}

TEST_F(TreatmentTest, TheChooserAsksItsQuestionAndEscapeGoesBackToTheDnaScreen) {
  carry_corpse("Rat");
  type({'1'});
  run_until_waiting([] { run_dna_integration(); });
  const std::string question = " From which corpse DNA shall be extracted? ";
  // The question stands in screen row 0, above the terminal's own area, so the row is read
  // directly and not through shows(). It is centred on column 40: 43 characters, halved to 21 by
  // integer division, start at column 19.
  EXPECT_EQ(shadow_row(0).substr(40 - question.size() / 2, question.size()), question);
  EXPECT_EQ(shadow_color_at(40, 0), 10);

  // Escape closes the chooser but not the program, so the run ends in the DNA screen's wait with
  // no sample taken and the corpse still carried.
  type({'1', escape()});
  run_until_waiting([] { run_dna_integration(); });
  EXPECT_TRUE(shows(0, 3, "No DNA sample for experiment."));
  EXPECT_EQ(hero->carried_count, 1);
}

TEST_F(TreatmentTest, TheIntegrationIsAskedForAndCanBeRefused) {
  define_donor("Rat");
  struct Case {
    const char* name;
    int32_t points;
    std::deque<int> keys;
    const char* shown;  // at terminal row 7 while it waits, or null
  };
  // A refusal for lack of points stays up until a key is pressed, so two cases type a space to
  // dismiss it. The last case leaves that key out and stops with the message on screen. Its
  // capital 'Y' counts as a yes and is echoed as typed.
  for (const Case& c : {Case{"answered no", 6, {'2', 'n'}, nullptr},
                        Case{"no points left", 0, {'2', 'y', ' '}, nullptr},
                        Case{"points below none, from a save", -1, {'2', 'y', ' '}, nullptr},
                        Case{"no points, waiting", 0, {'2', 'Y'}, "Your organism can't adaptate this DNA."}}) {
    SCOPED_TRACE(c.name);
    holo_terminal.dna_source = "Rat";
    hero->adaptation_points = c.points;
    hero->strength.maximum = 10;
    type(c.keys);
    if (c.shown) {
      run_until_waiting([] { run_dna_integration(); });
      EXPECT_TRUE(shows(0, 0, "Profesor!"));
      EXPECT_TRUE(shows(0, 4, "(y/n) Y"));
      EXPECT_TRUE(shows(0, 7, c.shown));
    } else {
      EXPECT_FALSE(run_dna_integration());
      expect_all_keys_read();
      EXPECT_TRUE(shows(0, 3, "DNA taken from Rat"));
    }
    // Neither a "no" nor a refusal may cost a point, use up the sample or send the hero to sleep.
    EXPECT_EQ(hero->adaptation_points, c.points);
    EXPECT_EQ(holo_terminal.dna_source, "Rat");
    EXPECT_TRUE(level.hero_present);
  }
}

TEST_F(TreatmentTest, AnIntegrationPutsTheHeroToSleepAndASampleWithoutKindDoesNot) {
  // The new maximum is halfway between the two: (10 + 30) / 2 = 20.
  define_donor("Rat")->strength.maximum = 30;
  hero->strength.maximum = 10;
  holo_terminal.dna_source = "Rat";
  hero->adaptation_points = 6;
  seed_where([] { return random_below(500) == 123; });
  type({'2', 'y'});
  const uint32_t started = clock->mono;
  EXPECT_TRUE(run_dna_integration());
  EXPECT_EQ(hero->strength.maximum, 20);
  EXPECT_EQ(hero->adaptation_points, 5);
  // The sleep here is 500 plus the drawn 123.
  EXPECT_EQ(hero->next_action_time, 300 + 623);
  EXPECT_TRUE(hero_sleeps());
  EXPECT_GE(clock->mono - started, 150u);  // the pause before the integration

  // The first integration took the hero off the level, so he is put back by hand before the second
  // attempt.
  level.creatures.push_back(hero);
  level.hero_present = true;
  // No prototype has this name, so a "yes" ends in false at once, with no message to dismiss and
  // no point spent.
  holo_terminal.dna_source = "Ghost";
  type({'2', 'y'});
  EXPECT_FALSE(run_dna_integration());
  EXPECT_EQ(hero->adaptation_points, 5);
  EXPECT_TRUE(level.hero_present);
}

TEST_F(TreatmentTest, IntegrationMovesTheHeroTowardsTheDonor) {
  struct Case {
    const char* name;
    void (*set)(BOHATER& hero, MONSTER& donor);
    // seed_where tries this on the generator, so the calls must stand in the order and with the
    // bounds the integration uses. A plain `true` accepts whatever is drawn.
    std::function<bool()> draws;  // the scripted draws, in order
    void (*check)(const BOHATER& hero);
    std::vector<const char*> messages;  // colour 7
  };
  const std::vector<Case> cases = {
      {"stronger donor",
       [](BOHATER& h, MONSTER& d) {
         // The maximum becomes (10 + 20) / 2 = 15, and the value is set to that new maximum.
         // Averaging the values 10 and 16 would give 13.
         h.strength.value = h.strength.maximum = 10;
         d.strength.value = 16;
         d.strength.maximum = 20;
       },
       [] { return true; },
       [](const BOHATER& h) {
         EXPECT_EQ(h.strength.value, 15);
         EXPECT_EQ(h.strength.maximum, 15);
       },
       {"You feel stronger..."}},
      {"weaker donor",
       [](BOHATER& h, MONSTER& d) {
         h.strength.value = h.strength.maximum = 10;
         d.strength.value = 4;
         d.strength.maximum = 6;
       },
       [] { return true; },
       [](const BOHATER& h) { EXPECT_EQ(h.strength.maximum, 8); EXPECT_EQ(h.strength.value, 8); },
       {"You feel not as strong as before..."}},
      {"every attribute speaks",
       [](BOHATER& h, MONSTER& d) {
         // The maxima are equal here, so a difference of one in the value is enough to bring out
         // each message.
         d.dexterity.value = h.dexterity.value + 1;
         d.endurance.value = h.endurance.value - 1;
         d.intelligence.value = h.intelligence.value + 1;
         d.speed.value = h.speed.value - 1;
       },
       [] { return true; }, [](const BOHATER&) {},
       {"You feel more flexible...", "Your feel weaker...", "Your thoughts are bright and clear...",
        "Your moves are slower..."}},
      {"hit points by the maxima",
       [](BOHATER& h, MONSTER& d) {
         // The donor's value of 400 is far above the hero's 3, yet the message is the one for less
         // health, since the maxima decide: (20 + 4) / 2 = 12.
         h.hit_points.value = 3;
         h.hit_points.maximum = 20;
         d.hit_points.value = 400;
         d.hit_points.maximum = 4;
       },
       [] { return true; },
       [](const BOHATER& h) {
         EXPECT_EQ(h.hit_points.value, 1);
         EXPECT_EQ(h.hit_points.maximum, 12);
       },
       {"You feel less health."}},
      {"metabolism a little below",
       [](BOHATER& h, MONSTER& d) {
         h.metabolism.value = 10;
         d.metabolism.value = 12;
       },
       [] { return true; }, [](const BOHATER& h) { EXPECT_EQ(h.metabolism.value, 12); }, {}},
      {"metabolism far above",
       [](BOHATER& h, MONSTER& d) {
         // With the draw of 2 the hero drops by 6 to 14 and stops short of the donor's 10.
         h.metabolism.value = 20;
         d.metabolism.value = 10;
       },
       [] { return random_below(3) == 2; }, [](const BOHATER& h) { EXPECT_EQ(h.metabolism.value, 14); }, {}},
      {"metabolism one apart passes it",
       [](BOHATER& h, MONSTER& d) {
         // The change is 2 even for a gap of 1, so 10 goes past the donor's 9 and ends at 8.
         h.metabolism.value = 10;
         d.metabolism.value = 9;
       },
       [] { return true; }, [](const BOHATER& h) { EXPECT_EQ(h.metabolism.value, 8); }, {}},
      {"skin already alike",
       [](BOHATER&, MONSTER& d) {
         // Armour value and properties were copied from the hero, so nothing is left to adapt and
         // the skin takes the donor's name and colour at once.
         d.natural_armor.name = "Scales";
         d.natural_armor.colour = 6;
       },
       [] { return true; },
       [](const BOHATER& h) {
         EXPECT_EQ(h.natural_armor.name, "Scales");
         EXPECT_EQ(h.natural_armor.colour, 6);
       },
       {"Your Skin transformed into Scales!."}},
      {"skin thickening",
       [](BOHATER& h, MONSTER& d) {
         d.natural_armor.name = "Scales";
         d.natural_armor.arm = h.natural_armor.arm + 3;
       },
       [] { return true; },
       [](const BOHATER& h) {
         // The armour reaches 1 of the donor's 3, so the skin keeps its old name until the rest is
         // made up.
         EXPECT_EQ(h.natural_armor.name, "Skin");
         EXPECT_EQ(h.natural_armor.arm, 1);
       },
       {"Your Skin is transforming into Scales."}},
      {"skin gains a property and is complete",
       [](BOHATER&, MONSTER& d) {
         d.natural_armor.name = "Scales";
         d.natural_armor.properties = property::ELECTRIC;
       },
       [] { return random_below(3) == 0; },
       [](const BOHATER& h) {
         // Gaining the one missing property makes the skins alike, so the new name comes in the
         // same integration.
         EXPECT_EQ(h.natural_armor.properties, property::ELECTRIC);
         EXPECT_EQ(h.natural_armor.name, "Scales");
       },
       {"Your Skin transformed into Scales!."}},
      {"skin misses the draw",
       [](BOHATER&, MONSTER& d) {
         d.natural_armor.name = "Scales";
         d.natural_armor.properties = property::ELECTRIC;
       },
       [] { return random_below(3) != 0; },
       [](const BOHATER& h) { EXPECT_EQ(h.natural_armor.properties, 0); }, {}},
      {"weapon sharpening",
       [](BOHATER& h, MONSTER& d) {
         h.natural_weapon.dmg = 2;
         h.natural_weapon.def = 3;
         h.natural_weapon.hit = 1;
         d.natural_weapon.name = "Claws";
         d.natural_weapon.dmg = 7;
         d.natural_weapon.def = 1;
         d.natural_weapon.hit = 1;
       },
       [] { return true; },
       [](const BOHATER& h) {
         // Damage rises from 2 to 3 towards 7 and defence falls from 3 to 2 towards 1, while the
         // equal hit value stays. The name waits until the weapons are alike.
         EXPECT_EQ(h.natural_weapon.name, "Bare Hands");
         EXPECT_EQ(h.natural_weapon.dmg, 3);
         EXPECT_EQ(h.natural_weapon.def, 2);
         EXPECT_EQ(h.natural_weapon.hit, 1);
       },
       {"Your Bare Hands is transforming..."}},
      {"weapon gains a property",
       [](BOHATER&, MONSTER& d) {
         d.natural_weapon.name = "Claws";
         d.natural_weapon.properties = property::NORMAL | property::VAMPIRIC | property::ELECTRIC;
       },
       [] { return random_below(5) != 0 && random_below(5) == 0; },
       [](const BOHATER& h) {
         // NORMAL is already held and takes no draw. The first draw misses VAMPIRIC and the second
         // grants ELECTRIC, so one property is still lacking and the name stays.
         EXPECT_EQ(h.natural_weapon.properties, property::NORMAL | property::ELECTRIC);
         EXPECT_EQ(h.natural_weapon.name, "Bare Hands");
       },
       {"Your Bare Hands is transforming..."}},
      {"weapon alike",
       [](BOHATER&, MONSTER& d) {
         d.natural_weapon.name = "Claws";
         d.natural_weapon.colour = 4;
         d.natural_weapon.properties = 0;  // hits as a normal weapon
       },
       [] { return true; },
       [](const BOHATER& h) {
         EXPECT_EQ(h.natural_weapon.name, "Claws");
         EXPECT_EQ(h.natural_weapon.colour, 4);
         EXPECT_EQ(h.weapon, &h.natural_weapon);
       },
       {"Your Bare Hands transformed into Claws!"}},
      {"resistances",
       [](BOHATER& h, MONSTER& d) {
         // Both sides are cleared so that just three entries differ, drawn for in index order.
         // Entry 0 rises by the drawn 2, entry 2 can draw nothing but 0 and stays, and entry 6
         // falls by 1 from 5 to 4.
         h.resists = {};
         d.resists = {};
         d.resists[0] = 10;
         d.resists[2] = -1;
         h.resists[6] = 5;
         d.resists[6] = 3;
       },
       [] { return random_below(3) == 2 && random_below(1) == 0 && random_below(2) == 1; },
       [](const BOHATER& h) {
         EXPECT_EQ(h.resists[0], 2);
         EXPECT_EQ(h.resists[2], 0);
         EXPECT_EQ(h.resists[6], 4);
       },
       {}},
  };
  // Cases overwrite the natural weapon, so its starting numbers are saved here and put back before
  // each one.
  struct {
    int32_t dmg, def, hit;
    int8_t colour;
  } const weapon = {hero->natural_weapon.dmg, hero->natural_weapon.def, hero->natural_weapon.hit,
                    hero->natural_weapon.colour};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero->hit_points.value = hero->hit_points.maximum = 10;
    hero->natural_armor.arm = 0;
    hero->natural_armor.name = "Skin";
    hero->natural_armor.properties = 0;
    hero->natural_weapon.name = "Bare Hands";
    hero->natural_weapon.dmg = weapon.dmg;
    hero->natural_weapon.def = weapon.def;
    hero->natural_weapon.hit = weapon.hit;
    hero->natural_weapon.colour = weapon.colour;
    hero->natural_weapon.properties = property::NORMAL;
    hero->adaptation_points = 3;
    // The donor copies the hero as he is now, so it has to be made after the resets and before
    // `set`. Then the two differ just in what the case changes.
    MONSTER* donor = define_donor("Donor");
    c.set(*hero, *donor);
    // Messages of the case before would otherwise satisfy the searches below.
    message_buffer.clear_pending_messages();
    seed_where(c.draws);
    EXPECT_TRUE(integrate_dna(donor));
    c.check(*hero);
    // The point is spent even when the draws change nothing, as in the case where the skin misses.
    EXPECT_EQ(hero->adaptation_points, 2);
    for (const char* text : c.messages) EXPECT_TRUE(pending_has(text, 7)) << text;
    EXPECT_TRUE(pending_has("You hear \"Experiment: DNA integration started.\".\n", 11));
    EXPECT_TRUE(pending_has("You've been putted asleep...\n", 7));
    EXPECT_TRUE(pending_has("\n You hear: \"DNA integration with this sample is completed.\".", 11));
  }
  EXPECT_FALSE(integrate_dna(nullptr));
}

TEST_F(TreatmentTest, TheGeneticMachineStairsOpenTheTerminalAndLeaveToTheLevel) {
  register_terminal_services();
  lay_stairs(5, 5, "Genetic Machine");
  // The hero is removed before he is appended, so he stands in the list once, now at its end.
  level.creatures.remove(hero);
  level.creatures.push_back(hero);
  type({key_table.key_down, escape()});
  run_turn_loop_once(level);  // the terminal, left at once: the loop starts over
  expect_all_keys_read();
  EXPECT_TRUE(shows(0, 0, "Simple Holo Terminal ver.0.7a"));
  // A visit without treatment takes none of the hero's time.
  EXPECT_EQ(hero->next_action_time, 300);

  run_until_waiting([this] { run_turn_loop_once(level); });  // the hero's next key
  EXPECT_FALSE(shows_anywhere("Simple Holo Terminal"));
  EXPECT_EQ(shadow_char_at(5, 5), '@');
  EXPECT_TRUE(level.hero_present);
  // The services registered above are dropped again so that they do not carry over into other
  // tests.
  hero_services = HERO_SERVICES();
}

}  // namespace
