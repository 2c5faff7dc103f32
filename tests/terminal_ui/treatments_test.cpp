// Bio rebuilding and DNA integration: the screens and keys, the sleep off
// the turn order and the way back, and what integration does to the hero.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/random.h"
#include "hero_player/services.h"
#include "hero_player/turn_loop.h"
#include "terminal_ui/services.h"
#include "terminal_ui/treatments.h"
#include "tests/terminal_ui/terminal_fixture.h"

namespace {

using TreatmentTest = TerminalTest;

// The pending messages in these colours, in order, each as "<colour>:<text>".
std::vector<std::string> pending_in(std::set<int> colours) {
  // A pending message is stored as " @", one byte holding the colour number, and then its text up
  // to the next " @". Text that held " @" itself would be split in two here.
  std::vector<std::string> found;
  const std::string& all = message_buffer.pending;
  for (size_t at = all.find(" @"); at != std::string::npos;) {
    // The search starts behind the mark and the colour byte. With marks at 0 and 5 the text starts
    // at 3 and is 5 - 0 - 3 = 2 characters long; the last message runs to the end of the buffer.
    const size_t next = all.find(" @", at + 3);
    const int colour = all[at + 2];
    const std::string text = all.substr(at + 3, next == std::string::npos ? std::string::npos : next - at - 3);
    if (colours.count(colour)) found.push_back(std::to_string(colour) + ":" + text);
    // After the last message this is npos, which ends the loop.
    at = next;
  }
  return found;
}

// The dna program's screen, without a sample or with one taken from `sample`.
std::vector<TERMINAL_LINE> dna_screen(const std::string& sample) {
  // The two screens differ in row 3 and in the mark of row 6: without a sample a blank stands
  // where the '>' would be, so the second program reads as not on offer.
  if (sample.empty()) {
    return {{0, "Experiment DI 227BS"},
            {1, "DNA Integration"},
            {3, "No DNA sample for experiment."},
            {5, ">1.Choose a sample to extract DNA."},
            {6, " 2.Integrate living creature with taken DNA."}};
  }
  return {{0, "Experiment DI 227BS"},
          {1, "DNA Integration"},
          {3, "DNA taken from " + sample},
          {5, ">1.Choose a sample to extract DNA."},
          {6, ">2.Integrate living creature with taken DNA."}};
}

TEST_F(TreatmentTest, BioRebuildingHealsEverythingAndPutsTheHeroToSleep) {
  hero->hit_points.value = 1;
  hero->hit_points.maximum = 10;
  // Every counter gets a value other than zero, so one that the treatment passed over would show
  // in the loop below.
  for (size_t i = 0; i < hero->status.size(); ++i) hero->status[i] = static_cast<int32_t>(i) + 1;
  // A change to strength can be negative, so the treatment has to clear counters below zero as
  // well.
  hero->status[status_index::STRENGTH_CHANGE] = -2;
  // One draw is expected, below 200, and it answers 57.
  use_script({{200, 57}});
  // 'x' and '2' are no choices on this screen and must be passed over before '1' starts the
  // treatment.
  type({'x', '2', '1'});
  EXPECT_TRUE(run_bio_rebuilding());
  expect_all_keys_read();
  EXPECT_TRUE(script.empty());
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(hero->hit_points.value, 10);
  for (int32_t counter : hero->status) EXPECT_EQ(counter, 0);
  EXPECT_EQ(pending_in({7}),
            (std::vector<std::string>{
                "7:You lay down on table. Mechanic arm with sharp needle gave you long dream...",
                "7:You have nightmares... After unknown period of time you wake up. You feel very refreshed."}));
  // The sleep lasts 100 turns plus the draw, here 100 + 57, counted from turn 300.
  EXPECT_EQ(hero->next_action_time, 300 + 157);
  EXPECT_TRUE(hero_sleeps());
}

TEST_F(TreatmentTest, BioRebuildingShowsItsTestsAndLeavesUntouched) {
  // One hit point is left so that a rebuild started by mistake would be seen in the value.
  hero->hit_points.value = 1;
  type({'2', escape()});
  EXPECT_FALSE(run_bio_rebuilding());
  expect_terminal_lines({{0, "-= Bio Rebuilding Program =- ver. 7.12.24"},
                         {2, "Last modified: 2081-02-05"},
                         {4, "Self test... CRC OK."},
                         {6, "Testing hardware:"},
                         {8, "Testing bio generator... OK."},
                         {9, "Testing DNA taker... OK."},
                         {10, "Hardware test completed."},
                         {13, "User options:"},
                         {14, ">1.Rebuild creature using its DNA."}});
  EXPECT_TRUE(shows(0, 0, "-= Bio Rebuilding Program =- ver. 7.12.24"));
  EXPECT_TRUE(shows(0, 9, "Testing DNA taker... OK."));
  EXPECT_TRUE(shows(0, 14, ">1.Rebuild creature using its DNA."));
  EXPECT_EQ(hero->hit_points.value, 1);
  EXPECT_TRUE(level.hero_present);
}

TEST_F(TreatmentTest, TheSleepingHeroComesBackWhenDueEvenPastHisTime) {
  auto* monster = place<MONSTER>(9, 9);
  // Far enough ahead that the monster's turn does not come up during this test.
  monster->next_action_time = 1'000'000;
  // The hero is due back at turn 300 + 20.
  take_hero_off_level(20);
  // While he sleeps the one monster left does not make the level cleared.
  for (int turn = 0; turn < 10; ++turn) run_turn_loop_once(level);
  EXPECT_TRUE(hero_sleeps());
  EXPECT_TRUE(level.map.stairs.empty());

  level.turn = 300 + 20 + 50;  // his time lies below the level's turn
  // Once he is back the loop asks for his next key and finds none, which is where this run stops.
  run_until_waiting([this] { run_turn_loop_once(level); });
  EXPECT_TRUE(level.hero_present);
  // He returns at the end of the creature list, and the cell he blocked while asleep is free
  // again.
  EXPECT_EQ(level.creatures.back(), hero);
  EXPECT_FALSE(level.map.blocks_move(hero->x, hero->y));
}

TEST_F(TreatmentTest, TheDnaScreenOffersIntegrationOnlyWithASample) {
  // '2' must do nothing while there is no sample, just like the unknown 'x'.
  type({'2', 'x'});
  run_until_waiting([] { run_dna_integration(); });
  EXPECT_TRUE(shows(0, 0, "Experiment DI 227BS"));
  EXPECT_TRUE(shows(0, 1, "DNA Integration"));
  EXPECT_TRUE(shows(0, 3, "No DNA sample for experiment."));
  EXPECT_TRUE(shows(0, 5, ">1.Choose a sample to extract DNA."));
  // Reading starts one column to the left of the text, so the two blanks stand for the field's dot
  // and for the empty place of the '>'.
  EXPECT_TRUE(shows(-1, 6, "  2.Integrate living creature with taken DNA."));
  expect_all_keys_read();
  expect_terminal_lines(dna_screen(""));

  // The sample is set directly and the screen drawn without the key loop, so this half tests the
  // drawing alone.
  holo_terminal.dna_source = "Rat";
  draw_dna_integration_screen();
  EXPECT_TRUE(shows(0, 3, "DNA taken from Rat"));
  EXPECT_TRUE(shows(0, 6, ">2.Integrate living creature with taken DNA."));
  expect_terminal_lines(dna_screen("Rat"));
}

TEST_F(TreatmentTest, ASampleIsTakenFromACarriedCorpseOnly) {
  ITEM* rock = carry<ITEM>("Rock");
  CIALO* corpse = carry_corpse("Rat");
  // The points start at 0 so that the 6 found afterwards must come from the dna program.
  hero->adaptation_points = 0;
  const int corpse_letter = corpse->inventory_letter;
  // '1' opens the chooser; a letter without a corpse and a digit wait.
  type({'1', rock->inventory_letter, '7', corpse_letter, 'q'});
  run_until_waiting([] { run_dna_integration(); });
  EXPECT_EQ(holo_terminal.dna_source, "Rat");
  EXPECT_EQ(hero->adaptation_points, 6);
  EXPECT_EQ(find_item_by_letter(*hero, corpse_letter), nullptr);
  EXPECT_EQ(find_item_by_letter(*hero, rock->inventory_letter), rock);
  // The used corpse leaves the pack but goes to the level's dead items, so it still exists at this
  // point.
  EXPECT_EQ(level.dead_items.size(), 1u);
  EXPECT_TRUE(shows(0, 3, "DNA taken from Rat"));

  // The letter of what is no corpse takes nothing; a new sample replaces
  // the one held.
  CIALO* mouse = carry_corpse("Mouse");
  // The rock's letter leaves the chooser open, so the escape closes just the chooser and the run
  // goes on waiting at the dna screen with the old sample.
  type({'1', rock->inventory_letter, escape()});
  run_until_waiting([] { run_dna_integration(); });
  EXPECT_EQ(holo_terminal.dna_source, "Rat");
  // The rock and the mouse corpse; the rat corpse went with the first sample.
  EXPECT_EQ(hero->carried_count, 2);
  type({'1', mouse->inventory_letter});
  run_until_waiting([] { run_dna_integration(); });
  EXPECT_EQ(holo_terminal.dna_source, "Mouse");
  EXPECT_EQ(hero->carried_count, 1);
}

TEST_F(TreatmentTest, TheChooserAsksItsQuestionAndEscapeGoesBackToTheDnaScreen) {
  carry_corpse("Rat");
  carry<ITEM>("Rock");
  hero->adaptation_points = 2;
  type({'1'});
  run_until_waiting([] { run_dna_integration(); });
  // The points already stand at 6 while the chooser waits, before a corpse has been picked.
  EXPECT_EQ(hero->adaptation_points, 6);
  const std::string question = " From which corpse DNA shall be extracted? ";
  // The question is centred on column 40. It has 43 characters, and 43 / 2 rounds down to 21, so
  // it starts at column 19 and ends at 61. The blanks at its ends carry the bright colour too.
  const int left = 40 - static_cast<int>(question.size()) / 2;
  EXPECT_EQ(shadow_row(0).substr(left, question.size()), question);
  for (int x = left; x < left + static_cast<int>(question.size()); ++x) {
    EXPECT_EQ(shadow_color_at(x, 0), 10) << x;
  }
  // The corpses stand out of the list.
  int corpse_row = -1, rock_row = -1;
  for (int row = 1; row < 25; ++row) {
    if (shadow_row(row).find("Rat corpse") != std::string::npos) corpse_row = row;
    if (shadow_row(row).find("Rock") != std::string::npos) rock_row = row;
  }
  ASSERT_GT(corpse_row, 0);
  ASSERT_GT(rock_row, 0);
  const int corpse_x = static_cast<int>(shadow_row(corpse_row).find("Rat corpse"));
  const int rock_x = static_cast<int>(shadow_row(rock_row).find("Rock"));
  // A corpse, which can be chosen, is drawn in 7 and the other items in 8.
  EXPECT_EQ(shadow_color_at(corpse_x, corpse_row), 7);
  EXPECT_EQ(shadow_color_at(rock_x, rock_row), 8);

  // Back on the panel, nothing of the list is left around it.
  type({'1', escape()});
  run_until_waiting([] { run_dna_integration(); });
  expect_terminal_lines(dna_screen(""));
  EXPECT_EQ(hero->carried_count, 2);

  // The first letter of all.
  type({'1', 'a'});
  run_until_waiting([] { run_dna_integration(); });
  EXPECT_EQ(holo_terminal.dna_source, "Rat");
  EXPECT_EQ(hero->carried_count, 1);
}

// The question before an integration, the answer typed in after "(y/n)"
// and what follows it at row 7, cell by cell.
TEST_F(TreatmentTest, TheQuestionScreenShowsTheAnswerAndWhatFollows) {
  define_donor("Rat");
  holo_terminal.dna_source = "Rat";
  const std::vector<TEXT_AT> question = {{0, 0, "Profesor!"},
                                         {0, 1, "The only living creature here is you!"},
                                         {0, 2, "Do you really want to integrate yourself?"},
                                         {0, 4, "(y/n)"},
                                         {0, 6, "(I hope you remember how dangerous it is?)"}};
  // The run stops at the question without an answer. The runs below start afresh at the dna screen
  // and have to ask it again.
  type({'2'});
  run_until_waiting([] { run_dna_integration(); });
  expect_terminal_screen(question);

  struct Case {
    int32_t points;
    const char* row_7;
  };
  // The refusal comes first because it leaves the hero awake with his sample, which the second
  // case needs; that one ends with him asleep.
  for (const Case c : {Case{0, "Your organism can't adaptate this DNA."}, Case{6, "Let's start..."}}) {
    SCOPED_TRACE(c.row_7);
    hero->adaptation_points = c.points;
    type({'2', 'Y'});
    // A refusal waits for a key, so the run is stopped there. An integration returns by itself
    // with true.
    if (c.points == 0) {
      run_until_waiting([] { run_dna_integration(); });
    } else {
      EXPECT_TRUE(run_dna_integration());
    }
    std::vector<TEXT_AT> shown = question;
    // "(y/n)" takes columns 0 to 4 and a blank follows, so the answer stands at column 6, in the
    // case it was typed in.
    shown.push_back({6, 4, "Y"});
    shown.push_back({0, 7, c.row_7});
    expect_terminal_screen(shown);
  }
}

TEST_F(TreatmentTest, TheIntegrationIsAskedForAndCanBeRefused) {
  define_donor("Rat");
  struct Case {
    const char* name;
    int32_t points;
    std::deque<int> keys;
    const char* shown;  // at terminal row 7 while it waits, or null
  };
  // The -1 makes sure that the program refuses at zero or below and not at exactly zero. The blank
  // in the second and third case is the key that the refusal waits for.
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
      // A refusal ends the run with false without a leaving key, and the dna screen is the last
      // one drawn.
      EXPECT_FALSE(run_dna_integration());
      expect_all_keys_read();
      expect_terminal_lines(dna_screen("Rat"));
    }
    // Neither a no nor a refusal costs a point or uses up the sample.
    EXPECT_EQ(hero->adaptation_points, c.points);
    EXPECT_EQ(holo_terminal.dna_source, "Rat");
    EXPECT_TRUE(level.hero_present);
  }
}

TEST_F(TreatmentTest, AnIntegrationPutsTheHeroToSleepAndASampleWithoutKindDoesNot) {
  // The donor's 30 and the hero's 10 average to 20, which shows below that the integration took
  // place.
  define_donor("Rat")->strength.maximum = 30;
  hero->strength.maximum = 10;
  holo_terminal.dna_source = "Rat";
  hero->adaptation_points = 6;
  // The sleep is 500 turns plus a draw below 500, here 500 + 123 = 623.
  use_script({{500, 123}});
  type({'2', 'y'});
  const uint32_t started = clock->mono;
  EXPECT_TRUE(run_dna_integration());
  EXPECT_TRUE(script.empty());
  EXPECT_EQ(asked.size(), 1u);
  random_script = nullptr;
  EXPECT_EQ(hero->strength.maximum, 20);
  EXPECT_EQ(hero->adaptation_points, 5);
  EXPECT_EQ(hero->next_action_time, 300 + 623);
  EXPECT_TRUE(hero_sleeps());
  // Reading the fake clock moves it on as well, so the pause is checked as a lower bound.
  EXPECT_GE(clock->mono - started, 150u);  // the pause before the integration

  // The hero is woken by hand. The second run needs him on the level to show that he stays there.
  level.creatures.push_back(hero);
  level.hero_present = true;
  // No prototype has this name, so the integration fails after the yes, and the point is kept.
  holo_terminal.dna_source = "Ghost";
  type({'2', 'y'});
  EXPECT_FALSE(run_dna_integration());
  EXPECT_EQ(hero->adaptation_points, 5);
  EXPECT_TRUE(level.hero_present);
}

TEST_F(TreatmentTest, IntegrationMovesTheHeroTowardsTheDonor) {
  using DRAWS = std::deque<std::pair<int32_t, int32_t>>;
  // A row of the table: `set` changes the hero and a donor that starts out as his copy, so what it
  // leaves alone is equal on both sides and causes neither a draw nor a message. `draws` and
  // `messages` are complete lists; an extra entry on either side fails.
  struct Case {
    const char* name;
    void (*set)(BOHATER& hero, MONSTER& donor);
    DRAWS draws;  // each bound asked, in order, and its answer: all of them
    void (*check)(const BOHATER& hero);
    std::vector<const char*> messages;  // colour 7, between the sleep and the end
  };
  const std::vector<Case> cases = {
      {"stronger donor",
       [](BOHATER& h, MONSTER& d) {
         // The new maximum is the average, (10 + 20) / 2 = 15, and the value follows it. The
         // message comes from comparing the two current values, 16 against 10.
         h.strength.value = h.strength.maximum = 10;
         d.strength.value = 16;
         d.strength.maximum = 20;
       },
       {},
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
       {},
       [](const BOHATER& h) {
         EXPECT_EQ(h.strength.maximum, 8);
         EXPECT_EQ(h.strength.value, 8);
       },
       {"You feel not as strong as before..."}},
      {"equal values say nothing, an odd sum rounds down and the value keeps its distance",
       [](BOHATER& h, MONSTER& d) {
         // (10 + 15) / 2 rounds down to 12, and the hero stays 3 below his maximum, so his value
         // becomes 9. No message comes although the maximum rose, because both current values are
         // 7.
         h.strength.value = 7;
         h.strength.maximum = 10;
         d.strength.value = 7;
         d.strength.maximum = 15;
       },
       {},
       [](const BOHATER& h) {
         EXPECT_EQ(h.strength.maximum, 12);
         EXPECT_EQ(h.strength.value, 9);
       },
       {}},
      {"every attribute by its own pair, gains and losses",
       [](BOHATER& h, MONSTER& d) {
         for (auto a : {&MONSTER::dexterity, &MONSTER::endurance, &MONSTER::intelligence, &MONSTER::speed}) {
           (h.*a).value = (h.*a).maximum = 10;
         }
         // Values and maxima point in opposite directions for three of the four. Endurance rises
         // to (10 + 20) / 2 = 15, yet the message says weaker because 9 is below 10; intelligence
         // falls to 8 with a cheerful message.
         d.dexterity.value = 11;
         d.dexterity.maximum = 14;
         d.endurance.value = 9;
         d.endurance.maximum = 20;
         d.intelligence.value = 12;
         d.intelligence.maximum = 6;
         d.speed.value = 9;
         d.speed.maximum = 13;
       },
       {},
       [](const BOHATER& h) {
         EXPECT_EQ(h.dexterity.maximum, 12);
         EXPECT_EQ(h.dexterity.value, 12);
         EXPECT_EQ(h.endurance.maximum, 15);
         EXPECT_EQ(h.intelligence.maximum, 8);
         EXPECT_EQ(h.speed.maximum, 11);
         EXPECT_EQ(h.speed.value, 11);
       },
       {"You feel more flexible...", "Your feel weaker...", "Your thoughts are bright and clear...",
        "Your moves are slower..."}},
      {"every attribute, the other way",
       [](BOHATER& h, MONSTER& d) {
         for (auto a : {&MONSTER::dexterity, &MONSTER::endurance, &MONSTER::intelligence, &MONSTER::speed}) {
           (h.*a).value = (h.*a).maximum = 10;
         }
         // This case is about the four opposite messages, so the numbers are left unchecked.
         d.dexterity.value = d.dexterity.maximum = 9;
         d.endurance.value = d.endurance.maximum = 11;
         d.intelligence.value = d.intelligence.maximum = 9;
         d.speed.value = d.speed.maximum = 11;
       },
       {}, [](const BOHATER&) {},
       {"Your moves are less coordinated...", "You feel tougher...", "You can't concentrate as before...",
        "Your moves are faster..."}},
      {"hit points by the maxima, the value raised to 1",
       [](BOHATER& h, MONSTER& d) {
         // The maximum becomes (20 + 4) / 2 = 12. Keeping 17 below it would give -5, so the value
         // is raised to 1 and the hero survives. Unlike the other attributes, the message compares
         // the maxima, so the donor's 400 has no effect.
         h.hit_points.value = 3;
         h.hit_points.maximum = 20;
         d.hit_points.value = 400;
         d.hit_points.maximum = 4;
       },
       {},
       [](const BOHATER& h) {
         EXPECT_EQ(h.hit_points.value, 1);
         EXPECT_EQ(h.hit_points.maximum, 12);
       },
       {"You feel less health."}},
      {"hit points gained",
       [](BOHATER& h, MONSTER& d) {
         // (10 + 31) / 2 rounds down to 20, and 5 below that is 15.
         h.hit_points.value = 5;
         h.hit_points.maximum = 10;
         d.hit_points.value = 1;
         d.hit_points.maximum = 31;
       },
       {},
       [](const BOHATER& h) {
         EXPECT_EQ(h.hit_points.value, 15);
         EXPECT_EQ(h.hit_points.maximum, 20);
       },
       {"You feel more health..."}},
      {"metabolism two below: k 2, s 1",
       [](BOHATER& h, MONSTER& d) {
         // In these metabolism cases the step is twice the draw plus one: an answer of 0 moves 10
         // by 2 to 12. The maximum stays at 10 whatever the donor's is.
         h.metabolism.value = h.metabolism.maximum = 10;
         d.metabolism.value = 12;
         d.metabolism.maximum = 40;
       },
       {{1, 0}},
       [](const BOHATER& h) {
         EXPECT_EQ(h.metabolism.value, 12);
         EXPECT_EQ(h.metabolism.maximum, 10);
       },
       {}},
      {"metabolism three below passes it",
       [](BOHATER& h, MONSTER& d) {
         // The answer 1 gives a step of 2 * (1 + 1) = 4, so the hero lands on 14, beyond the
         // donor's 13. The step is not cut short at the target.
         h.metabolism.value = 10;
         d.metabolism.value = 13;
       },
       {{2, 1}}, [](const BOHATER& h) { EXPECT_EQ(h.metabolism.value, 14); }, {}},
      {"metabolism far above: k 4",
       [](BOHATER& h, MONSTER& d) {
         // The bound is 3 for a distance of 10, and the answer 2 gives a step of 6 downwards, from
         // 20 to 14.
         h.metabolism.value = 20;
         d.metabolism.value = 10;
       },
       {{3, 2}}, [](const BOHATER& h) { EXPECT_EQ(h.metabolism.value, 14); }, {}},
      {"metabolism one apart passes it without a draw",
       [](BOHATER& h, MONSTER& d) {
         // There is nothing to draw at this distance; the fixed step of 2 takes him from 10 past 9
         // to 8.
         h.metabolism.value = 10;
         d.metabolism.value = 9;
       },
       {}, [](const BOHATER& h) { EXPECT_EQ(h.metabolism.value, 8); }, {}},
      {"skin already alike",
       [](BOHATER&, MONSTER& d) {
         // Armour and properties are equal from the start, so the change is complete at once and
         // the name and colour are taken over.
         d.natural_armor.name = "Scales";
         d.natural_armor.colour = 6;
       },
       {},
       [](const BOHATER& h) {
         EXPECT_EQ(h.natural_armor.name, "Scales");
         EXPECT_EQ(h.natural_armor.colour, 6);
       },
       {"Your Skin transformed into Scales!."}},
      {"skin of the same name stays",
       [](BOHATER&, MONSTER& d) {
         // The name decides whether the skin changes. With "Skin" on both sides, differences in
         // armour and properties are not looked at.
         d.natural_armor.arm = 3;
         d.natural_armor.properties = property::ELECTRIC;
       },
       {},
       [](const BOHATER& h) {
         EXPECT_EQ(h.natural_armor.arm, 0);
         EXPECT_EQ(h.natural_armor.properties, 0);
       },
       {}},
      {"skin thickening",
       [](BOHATER& h, MONSTER& d) {
         // Armour moves one point per integration, from 0 to 1 here, and the old name stays until
         // nothing is left to change.
         d.natural_armor.name = "Scales";
         d.natural_armor.arm = h.natural_armor.arm + 3;
       },
       {},
       [](const BOHATER& h) {
         EXPECT_EQ(h.natural_armor.name, "Skin");
         EXPECT_EQ(h.natural_armor.arm, 1);
       },
       {"Your Skin is transforming into Scales."}},
      {"skin thinning",
       [](BOHATER& h, MONSTER& d) {
         h.natural_armor.arm = 2;
         d.natural_armor.name = "Scales";
         d.natural_armor.arm = 0;
       },
       {}, [](const BOHATER& h) { EXPECT_EQ(h.natural_armor.arm, 1); }, {"Your Skin is transforming into Scales."}},
      {"skin reaching the donor's armour, its properties still apart",
       [](BOHATER&, MONSTER& d) {
         // The armour arrives at the donor's 1 in this pass, but no draw is made for the missing
         // property: a pass that moves the armour leaves the properties for a later one.
         d.natural_armor.name = "Scales";
         d.natural_armor.arm = 1;
         d.natural_armor.properties = property::ELECTRIC;
       },
       {},
       [](const BOHATER& h) {
         EXPECT_EQ(h.natural_armor.arm, 1);
         EXPECT_EQ(h.natural_armor.properties, 0);
         EXPECT_EQ(h.natural_armor.name, "Skin");
       },
       {"Your Skin is transforming into Scales."}},
      {"skin gains its last bit and is complete",
       [](BOHATER&, MONSTER& d) {
         // A differing bit changes when a draw below 3 gives 0. As this was the last difference,
         // the skin is complete in the same pass.
         d.natural_armor.name = "Scales";
         d.natural_armor.properties = property::ELECTRIC;
       },
       {{3, 0}},
       [](const BOHATER& h) {
         EXPECT_EQ(h.natural_armor.properties, property::ELECTRIC);
         EXPECT_EQ(h.natural_armor.name, "Scales");
       },
       {"Your Skin transformed into Scales!."}},
      {"skin loses a bit",
       [](BOHATER& h, MONSTER& d) {
         // A bit that the donor lacks is removed by the same draw that would add one.
         h.natural_armor.properties = property::NORMAL;
         d.natural_armor.name = "Scales";
       },
       {{3, 0}}, [](const BOHATER& h) { EXPECT_EQ(h.natural_armor.properties, 0); },
       {"Your Skin transformed into Scales!."}},
      {"skin misses the draw",
       [](BOHATER&, MONSTER& d) {
         // After a miss nothing has changed, and the skin says nothing at all.
         d.natural_armor.name = "Scales";
         d.natural_armor.properties = property::ELECTRIC;
       },
       {{3, 1}}, [](const BOHATER& h) { EXPECT_EQ(h.natural_armor.properties, 0); }, {}},
      {"skin: one bit at most, the next one tried after a miss",
       [](BOHATER&, MONSTER& d) {
         // The first bit misses, the second is gained and ends the search, so the third is not
         // drawn for.
         d.natural_armor.name = "Scales";
         d.natural_armor.properties = property::ARMOR_PERCING | property::SMOKE | property::STUN;
       },
       {{3, 2}, {3, 0}},
       [](const BOHATER& h) { EXPECT_EQ(h.natural_armor.properties, property::SMOKE); },
       {"Your Skin is transforming into Scales."}},
      {"skin: no bit above 0x2000",
       [](BOHATER&, MONSTER& d) {
         // This bit lies outside the range the skin is drawn for, so it costs no draw. It still
         // counts as a difference: the skin does not become "Scales".
         d.natural_armor.name = "Scales";
         d.natural_armor.properties = 0x4000;
       },
       {},
       [](const BOHATER& h) {
         EXPECT_EQ(h.natural_armor.properties, 0);
         EXPECT_EQ(h.natural_armor.name, "Skin");
       },
       {}},
      {"weapon sharpening",
       [](BOHATER& h, MONSTER& d) {
         // Damage, defence and hit each take one step towards the donor in the same pass: 2 to 3,
         // 3 to 2 and 1 to 2.
         h.natural_weapon.dmg = 2;
         h.natural_weapon.def = 3;
         h.natural_weapon.hit = 1;
         d.natural_weapon.name = "Claws";
         d.natural_weapon.dmg = 7;
         d.natural_weapon.def = 1;
         d.natural_weapon.hit = 4;
       },
       {},
       [](const BOHATER& h) {
         EXPECT_EQ(h.natural_weapon.name, "Bare Hands");
         EXPECT_EQ(h.natural_weapon.dmg, 3);
         EXPECT_EQ(h.natural_weapon.def, 2);
         EXPECT_EQ(h.natural_weapon.hit, 2);
       },
       {"Your Bare Hands is transforming..."}},
      {"weapon: one step of hit alone is a change",
       [](BOHATER& h, MONSTER& d) {
         // The single step makes the two weapons equal, yet the name stays. Taking over the name
         // needs a pass that finds no difference at its start.
         d.natural_weapon.name = "Claws";
         d.natural_weapon.hit = h.natural_weapon.hit - 1;
       },
       {}, [](const BOHATER& h) { EXPECT_EQ(h.natural_weapon.name, "Bare Hands"); },
       {"Your Bare Hands is transforming..."}},
      {"weapon: one step of def alone is a change",
       [](BOHATER& h, MONSTER& d) {
         d.natural_weapon.name = "Claws";
         d.natural_weapon.def = h.natural_weapon.def + 1;
       },
       {}, [](const BOHATER& h) { EXPECT_EQ(h.natural_weapon.name, "Bare Hands"); },
       {"Your Bare Hands is transforming..."}},
      {"weapon gains a property after a miss",
       [](BOHATER&, MONSTER& d) {
         // The weapon draws below 5 where the skin draws below 3. The normal bit is on both sides
         // and is not asked about; the second bit misses and the third is gained.
         d.natural_weapon.name = "Claws";
         d.natural_weapon.properties = property::NORMAL | property::VAMPIRIC | property::ELECTRIC;
       },
       {{5, 1}, {5, 0}},
       [](const BOHATER& h) {
         EXPECT_EQ(h.natural_weapon.properties, property::NORMAL | property::ELECTRIC);
         EXPECT_EQ(h.natural_weapon.name, "Bare Hands");
       },
       {"Your Bare Hands is transforming..."}},
      {"weapon: the first bit gained ends the search",
       [](BOHATER&, MONSTER& d) {
         d.natural_weapon.name = "Claws";
         d.natural_weapon.properties = property::NORMAL | property::VAMPIRIC | property::ELECTRIC;
       },
       {{5, 0}},
       [](const BOHATER& h) { EXPECT_EQ(h.natural_weapon.properties, property::NORMAL | property::VAMPIRIC); },
       {"Your Bare Hands is transforming..."}},
      {"weapon: the last bit is 0x4000",
       [](BOHATER&, MONSTER& d) {
         // One draw for two missing bits: the upper one is beyond the weapon's range.
         d.natural_weapon.name = "Claws";
         d.natural_weapon.properties = property::NORMAL | 0x4000 | 0x8000;
       },
       {{5, 0}}, [](const BOHATER& h) { EXPECT_EQ(h.natural_weapon.properties, property::NORMAL | 0x4000); },
       {"Your Bare Hands is transforming..."}},
      {"weapon: nothing above 0x4000, so it is alike",
       [](BOHATER&, MONSTER& d) {
         // Unlike the skin's bit above its range, this one does not count as a difference, so the
         // weapon completes its change.
         d.natural_weapon.name = "Claws";
         d.natural_weapon.properties = property::NORMAL | 0x8000;
       },
       {}, [](const BOHATER& h) { EXPECT_EQ(h.natural_weapon.name, "Claws"); },
       {"Your Bare Hands transformed into Claws!"}},
      {"weapon alike",
       [](BOHATER&, MONSTER& d) {
         // A donor without properties is treated as one with the normal bit, so the hero's own
         // normal bit matches and is not removed.
         d.natural_weapon.name = "Claws";
         d.natural_weapon.colour = 4;
         d.natural_weapon.properties = 0;  // hits as a normal weapon
       },
       {},
       [](const BOHATER& h) {
         EXPECT_EQ(h.natural_weapon.name, "Claws");
         EXPECT_EQ(h.natural_weapon.colour, 4);
         EXPECT_EQ(h.natural_weapon.properties, property::NORMAL);
       },
       {"Your Bare Hands transformed into Claws!"}},
      {"weapon without properties against a donor's without: the normal bit is wanted",
       [](BOHATER& h, MONSTER& d) {
         // Both sides are 0, but the donor's counts as normal, so a draw is made for that bit. It
         // misses, and still the weapon reports a change, where the skin stays silent after a
         // miss.
         h.natural_weapon.properties = 0;
         d.natural_weapon.name = "Claws";
         d.natural_weapon.properties = 0;
       },
       {{5, 3}},
       [](const BOHATER& h) {
         EXPECT_EQ(h.natural_weapon.properties, 0);
         EXPECT_EQ(h.natural_weapon.name, "Bare Hands");
       },
       {"Your Bare Hands is transforming..."}},
      {"weapon of the same name stays",
       [](BOHATER& h, MONSTER& d) {
         h.natural_weapon.dmg = 4;
         d.natural_weapon.dmg = 9;
         d.natural_weapon.properties = property::VAMPIRIC;
       },
       {},
       [](const BOHATER& h) {
         EXPECT_EQ(h.natural_weapon.dmg, 4);
         EXPECT_EQ(h.natural_weapon.properties, property::NORMAL);
       },
       {}},
      {"every draw in its turn: metabolism, skin, weapon, resistances",
       [](BOHATER& h, MONSTER& d) {
         // Something is left to draw in each of the four parts, so the order of the bounds 2, 3,
         // 5, 3 shows the order of the parts. Changing that order in the code would give the same
         // seed another outcome.
         h.metabolism.value = 10;
         d.metabolism.value = 13;
         d.natural_armor.name = "Scales";
         d.natural_armor.properties = property::ELECTRIC;
         d.natural_weapon.name = "Claws";
         d.natural_weapon.properties = property::NORMAL | property::VAMPIRIC;
         // Resistances are zeroed on both sides so that index 1 is the single one that draws.
         h.resists = {};
         d.resists = {};
         d.resists[1] = 10;
       },
       {{2, 0}, {3, 0}, {5, 1}, {3, 2}},
       [](const BOHATER& h) {
         EXPECT_EQ(h.metabolism.value, 12);
         EXPECT_EQ(h.natural_armor.properties, property::ELECTRIC);
         EXPECT_EQ(h.natural_weapon.properties, property::NORMAL);
         EXPECT_EQ(h.resists[1], 2);
       },
       {"Your Skin transformed into Scales!.", "Your Bare Hands is transforming..."}},
      {"resistances",
       [](BOHATER& h, MONSTER& d) {
         h.resists = {};
         d.resists = {};
         // The draw itself is the step. Its bound follows the distance, 1 for 1 and 2 for 2, and
         // is 3 for a distance of 10. A distance of 1 can therefore draw nothing but 0, which
         // leaves index 2 as it was; index 6 goes down from 5 to 4.
         d.resists[0] = 10;
         d.resists[2] = -1;
         d.resists[3] = 2;
         h.resists[6] = 5;
         d.resists[6] = 3;
       },
       {{3, 2}, {1, 0}, {2, 1}, {2, 1}},
       [](const BOHATER& h) {
         EXPECT_EQ(h.resists[0], 2);
         EXPECT_EQ(h.resists[2], 0);
         EXPECT_EQ(h.resists[3], 1);
         EXPECT_EQ(h.resists[6], 4);
       },
       {}},
  };
  // The hero's weapon as the fixture made it, kept because cases change these numbers and later
  // ones rely on the starting values.
  struct {
    int32_t dmg, def, hit;
    int8_t colour;
  } const weapon = {hero->natural_weapon.dmg, hero->natural_weapon.def, hero->natural_weapon.hit,
                    hero->natural_weapon.colour};
  auto* knife = carry<BRON_RECZNA>("Knife");
  auto* vest = carry<PANCERZ>("Vest");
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
    // He comes armed and dressed: he wakes in his own skin and claws.
    hero->weapon = knife;
    hero->armor = vest;
    // The donor copies the hero as he stands, so it has to be made after the reset and before
    // `set`. Attributes that the reset leaves out, such as strength, may carry over from earlier
    // cases without harm, since both sides then agree.
    MONSTER* donor = define_donor("Donor");
    c.set(*hero, *donor);
    message_buffer.clear_pending_messages();
    use_script(c.draws);
    // The donor is handed over directly, so it does not matter that the registry collects one of
    // the same name per case.
    EXPECT_TRUE(integrate_dna(donor));
    // The two checks work together: the first catches draws that were not made, the second catches
    // draws beyond the script.
    EXPECT_TRUE(script.empty()) << "draws left";
    EXPECT_EQ(asked.size(), c.draws.size()) << "draws made";
    random_script = nullptr;
    c.check(*hero);
    // An integration costs one point even when it changed nothing about the hero.
    EXPECT_EQ(hero->adaptation_points, 2);
    EXPECT_EQ(hero->weapon, &hero->natural_weapon);
    EXPECT_EQ(hero->armor, &hero->natural_armor);
    // The texts are compared to the letter, line breaks and spelling included, and the case's own
    // messages must stand between the waking and the closing line.
    std::vector<std::string> expected = {"11:You hear \"Experiment: DNA integration started.\".\n",
                                         "7:You've been putted asleep...\n", "7:... ... ... ...\n",
                                         "7:After unknown period of time you wake up.\n"};
    for (const char* text : c.messages) expected.push_back(std::string("7:") + text);
    expected.push_back("11:\n You hear: \"DNA integration with this sample is completed.\".");
    EXPECT_EQ(pending_in({7, 11}), expected);
  }
  // Without a donor the call reports failure, which is how a sample of unknown kind leaves the
  // hero awake.
  EXPECT_FALSE(integrate_dna(nullptr));
}

TEST_F(TreatmentTest, TheGeneticMachineStairsOpenTheTerminalAndLeaveToTheLevel) {
  register_terminal_services();
  lay_stairs(5, 5, "Genetic Machine");
  level.creatures.remove(hero);
  level.creatures.push_back(hero);
  // The first key takes the stairs, the second leaves the menu they open.
  type({key_table.key_down, escape()});
  run_turn_loop_once(level);  // the terminal, left at once: the loop starts over
  expect_all_keys_read();
  EXPECT_TRUE(shows(0, 0, "Simple Holo Terminal ver.0.7a"));
  // A visit to the terminal without a treatment costs the hero no time.
  EXPECT_EQ(hero->next_action_time, 300);

  run_until_waiting([this] { run_turn_loop_once(level); });  // the hero's next key
  // The menu was still on the shadow screen after the first pass; by the time the hero's next key
  // is awaited the level has been drawn over it.
  EXPECT_FALSE(shows_anywhere("Simple Holo Terminal"));
  EXPECT_EQ(shadow_char_at(5, 5), '@');
  EXPECT_TRUE(level.hero_present);
  // The services outlive the test object, so they go back to their defaults and later tests do not
  // meet the terminal's.
  hero_services = HERO_SERVICES();
}

}  // namespace
