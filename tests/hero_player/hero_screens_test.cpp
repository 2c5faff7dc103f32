// The character sheet, help, the direction question, and the look and
// target cursors, read off the shadow screen and the message history.
#include "hero_player/hero_screens.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/display_headless.h"
#include "core/globals.h"
#include "core/keys.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/screen.h"
#include "creature_family/monster.h"
#include "hero_player/hero.h"
#include "item_family/items.h"
#include "tests/creature_family/creature_fixture.h"
#include "world/level.h"

namespace {

constexpr int escape = 27;

// Takes the place of the lookup for unidentified items. Returning no value leaves each item shown
// under the name the test gave it.
std::optional<std::string> no_appearance(const std::string&) { return std::nullopt; }

// A creature that counts the calls of its description screen.
class DescribedCreature : public WROGI {
 public:
  // Counts instead of drawing, so the look cursor can open the description without a screen that
  // needs keys of its own.
  void describe() override { ++descriptions; }
  int descriptions = 0;
};

// Feeds key scripts to the screens and reads the result from the shadow screen or the history. A
// script that ends while a screen still waits throws `KeyScriptExhausted`. Several tests use this
// to stop inside a screen and inspect what is drawn at that moment, before leaving would wipe it.
class ScreensTest : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    item_services.unidentified_appearance = no_appearance;
    // Without effects the cursor mark doesn't depend on the clock. The blink test turns them on
    // itself.
    options.special_fx = false;
    hero = place<BOHATER>(5, 5);
    hero->set_name("Tester");
    level.hero = hero;
    level.hero_present = true;
    see(5, 5);
  }

  // Sets the flag directly and runs no look, so a test decides cell by cell what the hero can see.
  void see(int32_t x, int32_t y) { level.map.cells[x][y].visible = true; }

  void type(const std::string& keys) {
    // Going through `unsigned char` keeps a character above 127 from becoming a negative key code
    // where `char` is signed.
    for (char c : keys) backend->keys.push_back(static_cast<unsigned char>(c));
  }
  // For keys given by their code, such as escape.
  void type_key(int key) { backend->keys.push_back(key); }

  template <typename T>
  T* item_at(int32_t x, int32_t y, const std::string& name, int32_t colour) {
    auto* item = own_item<T>();
    item->set_name(name);
    item->colour = colour;
    // The position is set before the item is handed to the level, so it is added on the cell the
    // test asked for.
    item->set_position(x, y);
    level.add_item(item);
    return item;
  }

  // The history lines added since `mark`, each as "<colour>:<text>".
  std::vector<std::string> history_since(size_t mark) const {
    std::vector<std::string> lines;
    for (size_t i = mark; i < message_buffer.history.size(); ++i) {
      const std::string& entry = message_buffer.history[i];
      // The colour byte is turned into its number, so a line in colour 7 reads "7:Floor" and one
      // comparison covers both colour and text.
      lines.push_back(std::to_string(static_cast<int>(entry[0])) + ":" + entry.substr(1));
    }
    return lines;
  }

  // What the look cursor says about the cell east of the hero.
  std::vector<std::string> look_east() {
    const size_t mark = message_buffer.history.size();
    // With no target set the cursor starts on the hero, so one step puts it on (6, 5). Escape then
    // ends the command, and the description is left in the history.
    type("6");
    type_key(escape);
    look_command(*hero);
    return history_since(mark);
  }

  std::string text_at(int col, int row, int length) const { return shadow_row(row).substr(col, length); }

  BOHATER* hero = nullptr;
};

// ---- the character sheet ----

TEST_F(ScreensTest, TheSheetShowsItsBoxesLabelsAndNumbers) {
  hero->skills[skill_index::SMALL_GUNS] = 37;
  // A value above 100 checks that the tens may take two digits: 120 is shown as 12.
  hero->skills[skill_index::PROGRAMMING] = 120;
  hero->resists[resist_index::FIRE] = 25;
  hero->bomb_range = 3;
  hero->experience = 42;
  show_character_info(*hero);

  // 33 dashes, the 16 characters of the title with its spaces, and 31 dashes fill the 80 columns.
  EXPECT_EQ(shadow_row(0), std::string(33, '-') + " Character info " + std::string(31, '-'));
  EXPECT_EQ(shadow_color_at(0, 0), 2);
  EXPECT_EQ(shadow_color_at(33, 0), 10);
  // The last column of the last row, so the frame reaches the corner of the 80 by 50 screen.
  EXPECT_EQ(shadow_char_at(79, 49), '-');
  EXPECT_EQ(text_at(2, 3, 19), "..BASIC INFO.......");
  EXPECT_EQ(shadow_color_at(2, 3), 2);
  EXPECT_EQ(shadow_color_at(4, 3), 10);
  EXPECT_EQ(text_at(4, 5, 12), "Name: Tester");
  // Label, dots in dark grey, the effective value right-aligned at 17.
  EXPECT_EQ(text_at(4, 7, 15), "Strength.....12");
  // The fields are 15 wide from column 4, so they end at column 18. The dots fill what is left: 5
  // letters, 8 dots and 2 digits.
  EXPECT_EQ(text_at(4, 9, 15), "Speed" + std::string(8, '.') + "30");
  EXPECT_EQ(shadow_color_at(12, 7), 8);
  EXPECT_EQ(shadow_color_at(4, 7), 7);
  EXPECT_EQ(text_at(4, 11, 15), "Intelligence.10");
  // Skill levels are the tens.
  EXPECT_EQ(text_at(32, 5, 20), "Small Guns.........3");
  EXPECT_EQ(text_at(32, 16, 20), "Programming.......12");
  EXPECT_EQ(text_at(32, 12, 20), "Weapon Knowledge...2");
  EXPECT_EQ(text_at(32, 3, 6), "SKILLS");
  EXPECT_EQ(text_at(32, 22, 24), "Number of items" + std::string(8, '.') + "0");
  EXPECT_EQ(text_at(32, 24, 24), "Max. capacity......60000");
  // Resistances are shown as they are stored, unlike the skills, which are cut to their tens.
  EXPECT_EQ(text_at(4, 30, 17), "Fire...........25");
  EXPECT_EQ(text_at(4, 32, 17), "Blind...........0");
  // The number after "Level" is the `bomb_range` set above, without the subtraction that the
  // status panel makes for its power line.
  EXPECT_EQ(text_at(32, 30, 24), "Level" + std::string(18, '.') + "3");
  EXPECT_EQ(text_at(32, 31, 24), "Exp. for level....100000");
  EXPECT_EQ(text_at(32, 32, 24), "Experience" + std::string(12, '.') + "42");
  EXPECT_EQ(text_at(32, 34, 24), "Adaptation points......0");
  EXPECT_EQ(text_at(30, 35, 28), std::string(28, '.'));
}

TEST_F(ScreensTest, AModifiedAttributeShowsInBrightRedWhicheverWayItGoes) {
  // The sheet shows base plus modifier: dexterity 8 - 2 = 6 and endurance 10 + 3 = 13. One
  // modifier lowers and the other raises, yet both rows are expected in the same colour.
  hero->dexterity.modifier = -2;
  hero->endurance.modifier = 3;
  show_character_info(*hero);
  EXPECT_EQ(text_at(4, 8, 15), "Dexterity.....6");
  EXPECT_EQ(text_at(4, 10, 15), "Endurance....13");
  // Column 4 is in the label, 18 is the last digit and 14 lies in the dots. Only the label and the
  // number change colour, while the dots stay dark grey.
  for (int row : {8, 10}) {
    EXPECT_EQ(shadow_color_at(4, row), 12) << row;
    EXPECT_EQ(shadow_color_at(18, row), 12) << row;
    EXPECT_EQ(shadow_color_at(14, row), 8) << row;
  }
  // Strength has no modifier, so its row keeps the normal colour on the same sheet.
  EXPECT_EQ(shadow_color_at(4, 7), 7);
  EXPECT_EQ(shadow_color_at(18, 7), 7);
}

TEST_F(ScreensTest, StatusLinesTakeTheirColourFromTheStrengthOfTheCondition) {
  struct Case {
    const char* name;
    int status;
    int32_t counter;
    int resist;
    int32_t resistance;
    int row;
    int colour;
  };
  // The colours fit a level from 1 to 3: the size of the counter divided by the resistance, held
  // inside that range. Poison 4 over resistance 2 gives level 2, colour 10. Poison 1 over 5 comes
  // to 0 and is raised to level 1, colour 2. Paralysis 50 without resistance is cut to level 3,
  // colour 11. Freezing at -2 stays level 2 in spite of a fire resistance of 100.
  const Case cases[] = {
      {"paralysis capped at 3", status_index::PARALYSIS_HASTE, -50, resist_index::PARALYSIS, 0, 16, 11},
      {"paralysis over its resistance", status_index::PARALYSIS_HASTE, -4, resist_index::PARALYSIS, 4, 16, 1},
      {"weak poison still shows", status_index::POISON, 1, resist_index::POISON, 5, 17, 2},
      {"poison level 2", status_index::POISON, 4, resist_index::POISON, 2, 17, 10},
      {"radiation without resistance", status_index::RADIATION, 9, resist_index::RADIATION, 0, 18, 14},
      {"blindness level 3", status_index::BLINDNESS, 3, resist_index::BLINDNESS, 1, 19, 11},
      {"burning over fire resistance", status_index::TEMPERATURE, 6, resist_index::FIRE, 3, 20, 12},
      {"freezing ignores fire resistance", status_index::TEMPERATURE, -2, resist_index::FIRE, 100, 20, 12},
      {"a negative counter shows nothing", status_index::POISON, -3, resist_index::POISON, 0, 17, 8},
      {"a negative resistance stays on the ramp", status_index::POISON, 5, resist_index::POISON, -1, 17, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both tables are cleared for each case, so only the one counter and the one resistance named
    // by the case can have an effect.
    hero->status.fill(0);
    hero->resists.fill(0);
    hero->status[c.status] = c.counter;
    hero->resists[c.resist] = c.resistance;
    show_character_info(*hero);
    // All five status rows are checked, not just the expected one, so a condition that coloured a
    // neighbour's row would be caught.
    for (int row = 16; row <= 20; ++row) {
      EXPECT_EQ(shadow_color_at(4, row), row == c.row ? c.colour : 8) << "row " << row;
    }
  }
}

TEST_F(ScreensTest, AHeroInNoStateShowsEveryStatusInDarkGrey) {
  show_character_info(*hero);
  EXPECT_EQ(text_at(4, 14, 6), "STATUS");
  const char* texts[] = {"Paralyzed", "Poisoned", "Radiated", "Blinded", "Freezed"};
  for (int i = 0; i < 5; ++i) {
    // The read is 9 characters long, enough for "Paralyzed", and is cut to the length of the word.
    // What follows a shorter word is not compared.
    EXPECT_EQ(text_at(4, 16 + i, 9).substr(0, std::string(texts[i]).size()), texts[i]);
    EXPECT_EQ(shadow_color_at(4, 16 + i), 8);
  }
  // Burning and freezing share one counter and one row. A positive value changes the word to
  // "Burning", while zero shows "Freezed" in dark grey, as checked above.
  hero->status[status_index::TEMPERATURE] = 1;
  show_character_info(*hero);
  EXPECT_EQ(text_at(4, 20, 7), "Burning");
  EXPECT_EQ(shadow_color_at(4, 20), 4);
}

// ---- help and the direction question ----

TEST_F(ScreensTest, HelpShowsTheFixedKeysUntilAKeyThenTheLevelAgain) {
  // With no key to read, the page stays on the shadow for us to read.
  EXPECT_THROW(show_help(), KeyScriptExhausted);
  EXPECT_EQ(text_at(1, 0, 54), "Blastdelve: Pyrelord Roguelike on Korvexis's Engine :)");
  EXPECT_EQ(shadow_color_at(1, 0), 11);
  const std::vector<std::pair<int, std::string>> lines = {{2, "DEFAULT KEYBOARD CONTROL:"},
                                                          {4, "2,4,6,8 - move"},
                                                          {5, "5 - wait"},
                                                          {6, "f, space, enter - drop bomb"},
                                                          {7, "Shift+M - Show message buffer"},
                                                          {8, "F11 - Take HTML screenshot."}};
  for (const auto& [row, text] : lines) {
    EXPECT_EQ(text_at(1, row, static_cast<int>(text.size())), text);
    EXPECT_EQ(shadow_color_at(1, row), 9) << row;
  }

  type("x");
  // One key of any kind closes the page. The empty queue shows that it was consumed, so it can't
  // reach the game as a command.
  show_help();
  EXPECT_TRUE(backend->keys.empty());
  EXPECT_EQ(shadow_row(2).find("DEFAULT"), std::string::npos);
  EXPECT_EQ(shadow_char_at(40, 1), 'L');  // the status panel is back
}

TEST_F(ScreensTest, TheDirectionQuestionWaitsForADirectionEscapeOrSpace) {
  struct Case {
    const char* name;
    std::deque<int> keys;
    bool answered;
    int32_t direction;
  };
  // This question takes the diagonals '1', '7' and '9', although the diagonal keys don't move the
  // hero in play. Escape and space give it up: the answer is false and the direction stays `NONE`.
  const Case cases[] = {
      {"north", {'8'}, true, facing::NORTH},
      {"wait and other keys are skipped", {'5', 'x', 'f', '9'}, true, facing::NORTH_EAST},
      {"south-west", {'1'}, true, facing::SOUTH_WEST},
      {"north-west", {'7'}, true, facing::NORTH_WEST},
      {"escape", {'q', escape}, false, facing::NONE},
      {"space", {' '}, false, facing::NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so a refused question can't pass with the direction of the case
    // before.
    hero->direction = facing::NONE;
    backend->keys = c.keys;
    EXPECT_EQ(ask_direction(*hero), c.answered);
    EXPECT_EQ(hero->direction, c.direction);
    EXPECT_TRUE(backend->keys.empty());
  }
}

// ---- the look cursor ----

TEST_F(ScreensTest, LookingAtAnUnseenCellNamesNothingThere) {
  // The creature and the can both lie on the cell, but it was never marked visible. The single
  // line of the answer must give neither of them away.
  auto* rat = place<WROGI>(6, 5);
  rat->set_name("Rat");
  item_at<SMIEC>(6, 5, "Can", 6);
  EXPECT_EQ(look_east(), (std::vector<std::string>{"7:You don't see this place."}));
}

TEST_F(ScreensTest, LookingAtBareGroundNamesItAndItsDamage) {
  see(6, 5);
  EXPECT_EQ(look_east(), (std::vector<std::string>{"7:Floor", "7:| 0% of damage."}));

  // The sixth row puts the door at x = 6, which is the cell the cursor steps on.
  picture({"#######", "#.....#", "#.....#", "#.....#", "#.....#", "#.....+#"});
  // 4 of 10 points are left, so 6 are lost, and the damage reads 60%.
  level.map.cells[6][5].hp = 4;  // a door of 10 hit points
  // `picture` laid out a new map, so the cell has to be marked visible again.
  see(6, 5);
  EXPECT_EQ(look_east(), (std::vector<std::string>{"7:Door (closed)", "7:| 60% of damage."}));
}

TEST_F(ScreensTest, LookingAtItemsListsThemInTheirOwnColours) {
  see(6, 5);
  item_at<SMIEC>(6, 5, "Can", 6);
  EXPECT_EQ(look_east(), (std::vector<std::string>{"7:There is:", "6:Can."}));
  // A second item on the same cell switches the heading to the plural. Every item but the last now
  // ends with a comma, and each line keeps its own item's colour.
  item_at<SMIEC>(6, 5, "Spring", 11);
  EXPECT_EQ(look_east(), (std::vector<std::string>{"7:There are:", "6:Can,", "11:Spring."}));
}

TEST_F(ScreensTest, LookingAtACreatureGivesItsGearAndHealth) {
  see(6, 5);
  auto* rat = place<WROGI>(6, 5);
  rat->set_name("Rat");
  rat->natural_weapon.set_name("Teeth");
  rat->natural_armor.set_name("Fur");
  // 3 of 4 hit points make the 75% expected below.
  rat->hit_points.value = 3;
  rat->hit_points.maximum = 4;
  const std::vector<std::string> expected = {"7: Rat",       "7: / Weapon: Teeth", "7: / ARMOR: Fur",
                                             "7:Health: 75% ", "7:",                 "7:-- Hit 'M' for monster description. --"};
  EXPECT_EQ(look_east(), expected);

  // A maximum of 0 shows 0% instead of dividing by it.
  rat->hit_points.value = 2;
  rat->hit_points.maximum = 0;
  EXPECT_EQ(look_east()[3], "7:Health: 0% ");
}

TEST_F(ScreensTest, LookingAtARobotGivesTheDamageOfItsShell) {
  see(6, 5);
  auto* robot = place<ROBOT>(6, 5);
  robot->set_name("Guard");
  auto* shell = own_item<POWLOKA_ROBOTA>();
  shell->hit_points = 30;
  shell->max_hit_points = 40;
  // A robot is described by the shell attached here and not by its own hit points. The line gives
  // damage instead of health: 30 of 40 left means 25% lost.
  robot->powloka = shell;
  EXPECT_EQ(look_east(),
            (std::vector<std::string>{"7: Guard", "7:", "7:Damage: 25% ", "7:", "7:-- Hit 'M' for monster description. --"}));
  // As with a creature's health, a maximum of 0 has to give 0% and not a division by zero.
  shell->max_hit_points = 0;
  EXPECT_EQ(look_east()[2], "7:Damage: 0% ");
}

TEST_F(ScreensTest, TheLookCursorMarksItsCellAndStartsOnTheTarget) {
  auto* rat = place<WROGI>(9, 5);
  // Starting on the target at (9, 5), one step east reaches (10, 5). From the hero it would have
  // been (6, 5), which is not marked visible here.
  hero->target = rat;
  see(10, 5);
  const size_t mark = message_buffer.history.size();
  type("6");
  // The key script runs dry while the cursor waits on the described cell.
  EXPECT_THROW(look_command(*hero), KeyScriptExhausted);
  EXPECT_EQ(history_since(mark), (std::vector<std::string>{"7:Floor", "7:| 0% of damage."}));
  EXPECT_EQ(shadow_char_at(10, 5), '?');
  // The description is printed from column 40 of row 11, so this is the first letter of "Floor".
  EXPECT_EQ(shadow_char_at(40, 11), 'F');
}

TEST_F(ScreensTest, AShorterDescriptionLeavesNothingOfTheLongerOneBefore) {
  picture({"########", "#......#", "#......#", "#......#", "#......#", "#.....W#"});
  see(6, 5);
  see(7, 5);
  // Two steps: first onto the 'W' cell at x = 6, then onto the border wall at x = 7. The second
  // description is drawn over the first.
  type("66");
  EXPECT_THROW(look_command(*hero), KeyScriptExhausted);
  // The wall's text is 20 characters long, and the 20 spaces after it must be real blanks up to
  // the screen edge, with no tail of the longer text.
  EXPECT_EQ(shadow_row(11).substr(40), "Wall | 0% of damage." + std::string(20, ' '));
}

TEST_F(ScreensTest, TheLookCursorBlinksOnlyWhileTheKeysArePolled) {
  struct Case {
    const char* name;
    bool special_fx;
    uint32_t clock_ms;  // 300 ms to a blink: its first half shows the mark
  };
  for (const Case c : {Case{"no effects", false, 1'000'200}, Case{"shown half", true, 1'000'100},
                       Case{"hidden half, but the read blocks", true, 1'000'200}}) {
    SCOPED_TRACE(c.name);
    options.special_fx = c.special_fx;
    clock->wall = c.clock_ms;
    // Wipes the mark drawn in the case before, so a '?' found at the end belongs to this case.
    clear_display();
    see(6, 5);
    type("6");
    // The script ends after the step, so the cursor goes into a waiting read. The mark has to be
    // on the screen at that point, whatever the clock says.
    EXPECT_THROW(look_command(*hero), KeyScriptExhausted);
    EXPECT_EQ(shadow_char_at(6, 5), '?');
  }
}

TEST_F(ScreensTest, MShowsTheDescriptionOfTheCreatureLastDescribed) {
  see(6, 5);
  see(7, 5);
  auto* rat = place<DescribedCreature>(6, 5);
  // Presses m three times, twice over the creature and once over the empty cell to its east, and
  // two descriptions are expected. The lower-case letter works although the prompt names 'M'.
  type("6mm6m");
  type_key(escape);
  look_command(*hero);
  EXPECT_EQ(rat->descriptions, 2);
}

TEST_F(ScreensTest, TheLookCursorLeavesWithTheScreenAsItWasAndNoMessagesPending) {
  see(6, 5);
  // Each of these keys leaves the look cursor. `int{'l'}` and `int{' '}` give all four the same
  // type, which the braced list needs to be looped over.
  for (int key : {escape, int{'l'}, int{' '}, 10}) {
    SCOPED_TRACE(key);
    // A message is left pending before the command, so the empty text afterwards proves that the
    // command deals with older messages too and not just its own.
    message_buffer.add_message("waiting", 7);
    clear_screen();
    type("6");
    type_key(key);
    look_command(*hero);
    EXPECT_TRUE(backend->keys.empty());
    EXPECT_EQ(message_buffer.pending, "");
    EXPECT_NE(shadow_char_at(6, 5), '?');
    // The panel's rows start out blank and have to be blank again, with no description left
    // behind.
    EXPECT_EQ(shadow_row(12), std::string(80, ' '));
  }
}

// ---- the target cursor ----

class TargetTest : public ScreensTest {
 protected:
  WROGI* enemy_at(int32_t x, int32_t y) {
    auto* enemy = place<WROGI>(x, y);
    // Set by hand, as no look runs in these tests. The choice of a target goes by this flag.
    enemy->seen_by_hero = true;
    return enemy;
  }
  MONSTER* choose(const std::string& keys) {
    type(keys);
    return choose_target(*hero, x, y, "Throwing the stone.\n");
  }
  // A position that no case expects, so a check on x or y can pass only if `choose_target` wrote
  // to it.
  int32_t x = 99;
  int32_t y = 99;
};

TEST_F(TargetTest, TheCursorStartsOnTheNearestVisibleEnemy) {
  // The farther enemy is placed first, so starting on the first in the list would give the wrong
  // one.
  enemy_at(12, 5);
  auto* near = enemy_at(8, 5);
  EXPECT_EQ(choose("t"), near);
  EXPECT_EQ(x, 8);
  EXPECT_EQ(y, 5);
  // Confirming also makes the chosen creature the hero's target, beside returning it.
  EXPECT_EQ(hero->target, near);
}

TEST_F(TargetTest, EscapeCancelsAndRestoresTheScreen) {
  enemy_at(8, 5);
  // The view has to be drawn before it is saved, so the comparison runs over a real screen with
  // its map and panel.
  draw_level_view();
  SCREEN_IMAGE before;
  save_screen(before);
  // The cursor moves once before the escape, so marks at more than one place have to be undone.
  backend->keys = {'6', escape};
  EXPECT_EQ(choose_target(*hero, x, y, "Throwing the stone.\n"), nullptr);
  // Cancelling gives -1 for both. A chosen empty cell also returns null, so the caller has to tell
  // the two apart by the position.
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
  SCREEN_IMAGE after;
  save_screen(after);
  EXPECT_EQ(before, after);
}

TEST_F(TargetTest, DirectionKeysMoveTheCursorWithinTheScreen) {
  struct Case {
    const char* name;
    int32_t hero_x, hero_y;
    std::string keys;
    int32_t x, y;
    bool on_hero;  // the cursor could not leave him
  };
  // With no enemy about, the cursor starts on the hero. In the first case '6' and '9' lead from
  // (5, 5) over (6, 5) to (7, 4). In the last, 16 steps go from row 23 to row 39 and the
  // seventeenth has no effect. The cases also confirm with each accepted key: t, T, f, space and
  // enter.
  const Case cases[] = {
      {"east then north-east", 5, 5, "69t", 7, 4, false},
      {"south-west", 5, 5, "1T", 4, 6, false},
      {"left edge", 0, 5, "4f", 0, 5, true},
      {"top edge", 5, 0, "8 ", 5, 0, true},
      {"row 39 is the last", 5, 23, std::string(16, '2') + "2\n", 5, 39, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero->set_position(c.hero_x, c.hero_y);
    // A cursor that couldn't leave the hero's cell returns the hero himself, as he is the creature
    // standing there. On an empty cell the result is null, but the position is still filled in.
    EXPECT_EQ(choose(c.keys), c.on_hero ? hero : nullptr);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_TRUE(backend->keys.empty());
  }
}

TEST_F(TargetTest, TheAimKeyWalksTheVisibleEnemiesInTurn) {
  auto* first = enemy_at(8, 5);
  auto* unseen = place<WROGI>(9, 5);
  auto* second = enemy_at(10, 6);
  auto* friendly = enemy_at(11, 5);
  // Visible but on the hero's side, so the walk has to pass over it just as it passes over the
  // unseen creature.
  friendly->group = creature_group::BOHATER;
  (void)unseen;
  // The cursor starts on the nearest enemy at (8, 5), so a single n moves on to the next one that
  // qualifies.
  EXPECT_EQ(choose("nt"), second);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 6);
  // The second call starts from the nearest enemy again, although the first call left another as
  // the target. One n leads to the second enemy, and the next wraps round to the first.
  EXPECT_EQ(choose("nnt"), first);
}

TEST_F(TargetTest, ThePromptShowsWithTheAimLine) {
  enemy_at(8, 5);
  // With no keys at all the command stops at its first read, so the screen still shows the prompt
  // and the opening aim.
  EXPECT_THROW(choose(""), KeyScriptExhausted);
  EXPECT_EQ(text_at(40, 11, 19), "Throwing the stone.");
  EXPECT_EQ(shadow_char_at(8, 5), '+');
  // The aim line is drawn on the cells between the hero at x = 5 and the cursor at x = 8.
  EXPECT_EQ(shadow_char_at(6, 5), '*');
}

}  // namespace
