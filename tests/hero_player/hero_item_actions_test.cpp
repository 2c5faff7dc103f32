// The hero's item menu, its keys and questions, and his own pick-up, drop,
// throw and shot with the question how many of a stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data_defs/definitions.h"
#include "tests/hero_player/inventory_fixture.h"

namespace {

// Something the hero can use, counting its uses.
class Gadget : public ITEM {
 public:
  // The letters are appended, so what ITEM itself allows stays allowed; 'u' is the one that lets
  // the menu's key reach uzyj_na.
  Gadget() { action_letters += "gu"; }
  // Returns 1, which the menu takes for an action done, and notes the user, so a test can tell
  // that the hero himself was handed over.
  int32_t uzyj_na(MONSTER* user) override {
    used_by.push_back(user);
    return 1;
  }
  std::vector<MONSTER*> used_by;
};

// A hero whose workshop answers what it is told to, noting each call.
class WorkshopHero : public BOHATER {
 public:
  // These three overrides take the place of the real workshop: each only notes its call and hands
  // back result, so a test can set any answer and see what the menu makes of it.
  int32_t assemble_robot(ITEM* item) override { return answer("build", item); }
  int32_t program_cpu(ITEM* item) override { return answer("program", item); }
  int32_t turn_on_robot(ITEM* item) override { return answer("turn on", item); }
  int32_t result = 1;
  std::vector<std::string> calls;

 private:
  int32_t answer(const std::string& what, ITEM* item) {
    calls.push_back(what + " " + item->name);
    return result;
  }
};

// An item with no statistics panel to show.
class Unmeasured : public ITEM {
 public:
  // Width and height are results, not requests: 0 by 0 leaves the menu with the title alone to
  // size its box.
  void draw_stats(int32_t, int32_t, int32_t& width, int32_t& height) override {
    width = 0;
    height = 0;
  }
};

class ItemMenuTest : public InventoryTest {
 protected:
  // The words of the menu now on screen, top down, with the key letters
  // as they show.
  std::vector<std::string> menu_words() const {
    // The title is looked for on row 10, but its column moves with the box's width, so the words'
    // column is found from the bracket: with '[' at column 27 they start at 28. Without a title
    // there is no menu and the list is empty.
    const std::string title_row = shadow_row(10);
    const size_t bracket = title_row.find("[ ");
    if (bracket == std::string::npos) return {};
    const size_t column = bracket + 1;
    std::vector<std::string> words;
    for (int row = 12; row < 40; ++row) {
      // Twelve cells hold the longest words, such as "Program CPU" with 11, and end before the
      // stats panel: with the words at column 28 the panel begins at 41.
      std::string word = shadow_row(row).substr(column, 12);
      // Two blanks in a row end a word, so the single blank inside "Put on" or "UNload ammo" is
      // kept. The next line then takes off a blank left at the end.
      word = word.substr(0, word.find("  "));
      word = word.substr(0, word.find_last_not_of(' ') + 1);
      // The first row without a word ends the menu, whether it is blank or part of the frame,
      // since the words stand on rows without gaps.
      if (word.empty() || word[0] == '.' || word[0] == ' ') break;
      words.push_back(word);
    }
    return words;
  }

  // The menu's lines as "word:colours": the key letter in 14 ('e') over the
  // word in 6.
  std::vector<std::string> menu_lines() const {
    const size_t column = shadow_row(10).find("[ ") + 1;
    std::vector<std::string> lines;
    for (const std::string& word : menu_words()) {
      const int row = 12 + static_cast<int>(lines.size());
      lines.push_back(word + ":" + colours_of(row).substr(column, word.size()));
    }
    return lines;
  }

  std::vector<std::string> menu_of(ITEM* item) {
    draw_item_action_menu(*hero, item);
    return menu_words();
  }

  // Returns whether the hero did something. A key that is passed over leaves the menu waiting, so
  // such a list of keys needs another one to leave; a key left unread fails the test.
  bool act_on(ITEM* item, std::deque<int> keys) {
    type(std::move(keys));
    const bool acted = perform_item_action(*hero, item);
    expect_all_keys_read();
    return acted;
  }
};

TEST_F(ItemMenuTest, TheMenuOffersWhatTheItemAllows) {
  BRON_STRZELAJACA* gun = carry_gun(5);
  // With rounds in the magazine the gun offers to unload. Once the count is set to 0 below, the
  // line to load takes its place.
  EXPECT_EQ(menu_of(gun), (std::vector<std::string>{"Wield", "Drop", "Throw", "UNload ammo", "Ready", "Examine"}));
  EXPECT_EQ(shadow_row(10).find("[ \\ Rifle ]") != std::string::npos, true);
  gun->magazine.count = 0;
  hero->weapon = gun;
  gun->hit_points = 0;
  EXPECT_EQ(menu_of(gun), (std::vector<std::string>{"UnWield", "Drop", "Throw", "Load ammo", "Mend", "Examine"}));

  auto* pills = carry<PIGULKA>("Pill");
  pills->count = 3;
  EXPECT_EQ(menu_of(pills), (std::vector<std::string>{"Drop", "Throw", "Use", "Examine"}));
  EXPECT_NE(shadow_row(10).find("[ , 3 x Pill ]"), std::string::npos);

  auto* suit = carry<PANCERZ>("Suit");
  suit->hit_points = 3;
  suit->max_hit_points = 5;
  EXPECT_EQ(menu_of(suit), (std::vector<std::string>{"Put on", "Drop", "Throw", "Mend", "Examine"}));

  auto* blade = carry<BRON_RECZNA>("Blade");
  blade->action_letters += "a";
  // The letter 'a' alone does not bring the line: the power state has a say too, and
  // power_not_powerable takes the line away again below.
  blade->power_state = power_on;
  EXPECT_EQ(menu_of(blade),
            (std::vector<std::string>{"Wield", "Drop", "Throw", "DeActivate", "Ready", "Examine"}));
  blade->power_state = power_not_powerable;
  EXPECT_EQ(menu_of(blade), (std::vector<std::string>{"Wield", "Drop", "Throw", "Ready", "Examine"}));

  auto* kit = carry<ZESTAW_NAPRAWCZY>("Kit");
  EXPECT_EQ(menu_of(kit), (std::vector<std::string>{"Drop", "Throw", "Mend", "Examine"}));
  // A kit regenerated to 0 of 10 cannot mend, and being whole it needs no mending, so both reasons
  // for Mend are gone.
  kit->regeneration_time = 10;  // not ready, and whole
  kit->regeneration = 0;
  EXPECT_EQ(menu_of(kit), (std::vector<std::string>{"Drop", "Throw", "Examine"}));
}

// The key letter is coloured 14 wherever it stands in the word: 'N' is the second cell of "UNload
// ammo", which gives 6e6666, and 'C' the ninth of "Program CPU".
TEST_F(ItemMenuTest, EachLineShowsItsKeyLetter) {
  BRON_STRZELAJACA* gun = carry_gun(5);
  auto* knife = carry<BRON_RECZNA>("Knife");
  auto* blade = carry<BRON_RECZNA>("Blade");
  blade->action_letters += "a";
  auto* suit = carry<PANCERZ>("Suit");
  suit->hit_points = 1;
  suit->max_hit_points = 2;
  auto* pills = carry<PIGULKA>("Pill");
  auto* bomb = carry<GRANAT>("Bomb");
  bomb->power_state = power_on;  // not a switch: always "Activate"
  auto* programmer = carry<PROGRAMATOR>("Programmer");
  auto* shell = carry<POWLOKA_ROBOTA>("Shell");
  auto* bare_shell = carry<POWLOKA_ROBOTA>("Bare Shell");
  // The shell with a processor is offered Turn On, the bare one is not. The installation is set on
  // both sides, cpu in the shell and installed_in in the processor.
  auto* cpu = own_item<PROCESOR>();
  shell->cpu = cpu;
  cpu->installed_in = shell;
  hero->ready_weapon = knife;

  const std::string drop_throw[] = {"Drop:e666", "Throw:e6666"};
  struct Case {
    ITEM* item;
    // In this table power_not_powerable means that the item's own state is left alone; only on and
    // off are written to it. The blade is thus run twice, once in each state.
    int32_t power;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {gun, power_not_powerable,
       {"Wield:e6666", drop_throw[0], drop_throw[1], "UNload ammo:6e6666 6666", "Ready:e6666", "Examine:6e66666"}},
      {knife, power_not_powerable, {"Wield:e6666", drop_throw[0], drop_throw[1], "Examine:6e66666"}},
      {blade, power_on, {"Wield:e6666", drop_throw[0], drop_throw[1], "DeActivate:66e6666666", "Ready:e6666",
                         "Examine:6e66666"}},
      {blade, power_off, {"Wield:e6666", drop_throw[0], drop_throw[1], "Activate:e6666666", "Ready:e6666",
                          "Examine:6e66666"}},
      {suit, power_not_powerable, {"Put on:e66 66", drop_throw[0], drop_throw[1], "Mend:e666", "Examine:6e66666"}},
      {pills, power_not_powerable, {drop_throw[0], drop_throw[1], "Use:e66", "Examine:6e66666"}},
      {bomb, power_on, {drop_throw[0], drop_throw[1], "Activate:e6666666", "Examine:6e66666"}},
      {programmer, power_not_powerable, {drop_throw[0], drop_throw[1], "Program CPU:6666666 e66", "Examine:6e66666"}},
      {shell, power_not_powerable,
       {drop_throw[0], drop_throw[1], "Build Robot:e6666 66666", "Turn On:6666 e6", "Examine:6e66666"}},
      {bare_shell, power_not_powerable, {drop_throw[0], drop_throw[1], "Build Robot:e6666 66666", "Examine:6e66666"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item->name);
    if (c.power != power_not_powerable) c.item->power_state = c.power;
    // The boxes differ in size and place, so the last one is wiped first; menu_words could
    // otherwise read what a larger box left behind.
    clear_display();
    draw_item_action_menu(*hero, c.item);
    EXPECT_EQ(menu_lines(), c.lines);
  }

  // The weapon in hand is put away, never readied.
  hero->weapon = gun;
  clear_display();
  draw_item_action_menu(*hero, gun);
  EXPECT_EQ(menu_lines(), (std::vector<std::string>{"UnWield:66e6666", drop_throw[0], drop_throw[1],
                                                    "UNload ammo:6e6666 6666", "Examine:6e66666"}));
}

TEST_F(ItemMenuTest, TheBoxHoldsTheTitleAndTheStatsPanel) {
  auto* sword = carry<BRON_RECZNA>("Sword");
  sword->hit = 2;
  sword->colour = 11;
  clear_display();
  draw_item_action_menu(*hero, sword);
  // Title "[ x Sword ]" is 11 wide; the panel of 12 widens the box to 28,
  // from column 26, and its 7 rows reach down to row 19.
  const auto at_26 = [](int row, const std::string& text, const std::string& colours) {
    // The same margin goes before the text and the colours, so each digit stays under its cell.
    // Column 26 is (80 - 28) / 2.
    const std::string margin(26, ' ');
    return SHOWN_ROW{row, margin + text, margin + colours};
  };
  expect_shown_rows({
      at_26(10, ".[ ( Sword ].................", "22 b fffff 222222222222222222"),
      at_26(11, ".                           .", "2                           2"),
      at_26(12, ". Wield        1 grams      .", "2 e6666        7 77777      2"),
      at_26(13, ". Drop                      .", "2 e666                      2"),
      at_26(14, ". Throw        HP: 1/1      .", "2 e6666        777 777      2"),
      at_26(15, ". Ready                     .", "2 e6666                     2"),
      at_26(16, ". Examine      h2h HIT: +2  .", "2 6e66666      777 7777 77  2"),
      at_26(17, ".              h2h DEF: +0  .", "2              777 7777 77  2"),
      at_26(18, ".              h2h DMG: +0  .", "2              777 7777 77  2"),
      at_26(19, std::string(29, '.'), std::string(29, '2')),
  });

  // Without a stats panel the box is the title's width and reaches row 12,
  // where the lines begin: "[ x Blank ]" is 11 wide, the box 12.
  auto* blank = carry<Unmeasured>("Blank");
  clear_display();
  draw_item_action_menu(*hero, blank);
  EXPECT_EQ(shadow_row(10).substr(33, 14), " .[ ? Blank ].");
  EXPECT_EQ(shadow_row(11).substr(33, 14), " .           .");
  // The frame's lower edge falls on row 12 as well, and "Drop" is written over it, so dots remain
  // to its right. The other words stand below the box.
  EXPECT_EQ(shadow_row(12).substr(33, 14), " ..Drop.......");
  EXPECT_EQ(shadow_row(14).substr(33, 14), "   Examine    ");
}

TEST_F(ItemMenuTest, EachKeyCarriesOutItsAction) {
  auto* sword = carry<BRON_RECZNA>("Sword");
  auto* knife = carry<BRON_RECZNA>("Knife");
  auto* suit = carry<PANCERZ>("Suit");
  auto* gadget = carry<Gadget>("Gadget");
  const size_t mark = message_buffer.history.size();

  // The keys 'w' and 'p' work as switches: the first press takes the item into use, the second
  // puts natural_weapon or natural_armor back. These are objects of the hero, so his weapon and
  // armour do not become null when he puts something away.
  EXPECT_TRUE(act_on(sword, {'w'}));
  EXPECT_EQ(hero->weapon, sword);
  EXPECT_TRUE(act_on(sword, {'w'}));  // the wielded one is put away
  EXPECT_EQ(hero->weapon, &hero->natural_weapon);
  EXPECT_TRUE(act_on(suit, {'p'}));
  EXPECT_EQ(hero->armor, suit);
  EXPECT_TRUE(act_on(suit, {'p'}));
  EXPECT_EQ(hero->armor, &hero->natural_armor);
  EXPECT_TRUE(act_on(knife, {'r'}));
  EXPECT_EQ(hero->ready_weapon, knife);
  // Readying it again fails and the menu waits on; keys it does not allow too.
  EXPECT_FALSE(act_on(knife, {'r', 'u', 'l', 'q', escape_key}));
  EXPECT_TRUE(act_on(gadget, {'u'}));
  EXPECT_EQ(gadget->used_by, std::vector<MONSTER*>{hero});
  EXPECT_FALSE(act_on(gadget, {'x', 'z', ' '}));  // the description, then leave
  EXPECT_TRUE(act_on(sword, {'m', 'd'}));  // a whole sword has nothing to mend
  EXPECT_EQ(items_at(5, 5), std::vector<ITEM*>{sword});

  hero->energy.value = hero->energy.maximum = 50;
  knife->action_letters += "a";
  knife->power_state = power_off;
  EXPECT_TRUE(act_on(knife, {'a'}));
  EXPECT_EQ(knife->power_state, power_on);

  // Readying the knife, using the gadget and examining it leave no message, so six lines stand for
  // the whole run, in the order of the keys.
  EXPECT_EQ(history_since(mark),
            (std::vector<std::string>{"3:Player is using Sword as weapon now.",
                                      "3:Player is using Bare Hands as weapon now.", "3:Player puts on Suit.",
                                      "3:Player is without armor now.", "3:Player has dropped the Sword.",
                                      "3:Player has activated the Knife."}));

  // What an item does not allow, its key does not do: every key but the
  // examination and the leaving ones is passed over.
  ITEM* relic = carry<ITEM>("Relic");
  // The letters are assigned and not appended, so the relic loses those that ITEM gave it. The one
  // letter left allows none of the keys tried below.
  relic->action_letters = "g";
  const size_t quiet = message_buffer.history.size();
  EXPECT_FALSE(act_on(relic, {'u', 'd', 't', 'p', 'w', 'a', 'n', 'r', 'b', 'c', 'o', 'l', 'm', 'W', 'D', escape_key}));
  EXPECT_EQ(relic->wlasciciel, hero);
  EXPECT_EQ(hero->weapon, &hero->natural_weapon);
  EXPECT_EQ(hero->armor, &hero->natural_armor);
  EXPECT_EQ(hero->ready_weapon, knife);
  EXPECT_EQ(message_buffer.history.size(), quiet);
}

TEST_F(ItemMenuTest, TheWorkshopKeysActOnlyWhenTheWorkshopDid) {
  auto* workshop = place<WorkshopHero>(5, 5);
  workshop->name = "Player";
  // Both pointers have to change: level.hero is the level's, while hero is the fixture's own,
  // which act_on passes to the menu.
  level.hero = hero = workshop;
  auto* shell = make<POWLOKA_ROBOTA>("Shell");
  auto* programmer = make<PROGRAMATOR>("Programmer");
  // Only the answer 1 counts as an action: 2, 0 and -2 all make the menu return false. An empty
  // list of calls means that the key never reached the workshop, as with 'c' on a shell.
  struct Case {
    ITEM* item;
    std::deque<int> keys;
    int32_t result;
    bool acted;
    std::vector<std::string> calls;
  };
  // The workshop's other answers (a robot mended or switched off, a refusal)
  // end the menu without an action.
  const Case cases[] = {
      {shell, {'b'}, 1, true, {"build Shell"}},
      {shell, {'b'}, 2, false, {"build Shell"}},
      {shell, {'b'}, 0, false, {"build Shell"}},
      {shell, {'o'}, 1, true, {"turn on Shell"}},
      {shell, {'o'}, -2, false, {"turn on Shell"}},
      {shell, {'c', escape_key}, 1, false, {}},
      {programmer, {'c'}, 1, true, {"program Programmer"}},
      {programmer, {'c'}, 0, false, {"program Programmer"}},
      {programmer, {'b', 'o', escape_key}, 1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.keys.front())) + " " + std::to_string(c.result));
    workshop->calls.clear();
    workshop->result = c.result;
    EXPECT_EQ(act_on(c.item, c.keys), c.acted);
    EXPECT_EQ(workshop->calls, c.calls);
  }
}

TEST_F(ItemMenuTest, ExamineDescribesTheKindAsTheHeroKnowsIt) {
  // The table outlives this test, so it is emptied at the end; otherwise a later test with a Red
  // Pill would see it as a Small Pill.
  definitions.unidentified_names["Red Pill"] = {"Small Pill", 12};
  auto* pills = carry<PIGULKA>("Red Pill");
  pills->count = 2;
  type({'x'});
  // After 'x' the description waits for a key and none is left, so it is still on the shadow
  // screen when the checks read it.
  run_until_waiting([&] { perform_item_action(*hero, pills); });
  // The appearance, without the count the stack adds.
  EXPECT_EQ(shadow_row(1).substr(34, 10), "Small Pill");
  EXPECT_EQ(shadow_row(4).substr(2, 31), "There is no description for it.");
  definitions.unidentified_names.clear();
}

TEST_F(ItemMenuTest, LoadingAsksForAmmunitionAndUnloadingTakesItOut) {
  BRON_STRZELAJACA* gun = carry_gun(0);
  auto* other = carry<AMUNICJA>("Shells");
  other->ammo_type = 2;
  auto* bullets = carry<AMUNICJA>("Bullets");
  bullets->ammo_type = 1;
  bullets->count = 25;
  const size_t mark = message_buffer.history.size();

  // The question lists the inventory; shells do not fit the rifle.
  type({});
  // This run has no keys and only puts the menu on screen; the next one presses 'l' and stops at
  // the question, which is what the checks read.
  run_until_waiting([&] { perform_item_action(*hero, gun); });
  type({'l'});
  run_until_waiting([&] { perform_item_action(*hero, gun); });
  // The list follows the pick-up order from row 2: rifle, shells, bullets, lettered 'a', 'b' and
  // 'c'.
  EXPECT_NE(shadow_row(0).find(" Select an ammo for Rifle "), std::string::npos);
  EXPECT_EQ(shadow_color_at(7, 3), 8);  // Shells
  EXPECT_EQ(shadow_color_at(7, 4), 7);  // Bullets
  // Giving up the question ends the menu too: each run needs only one key after 'l'.
  for (int key : {escape_key, int{' '}, enter_key}) EXPECT_FALSE(act_on(gun, {'l', key})) << key;
  EXPECT_EQ(gun->magazine.count, 0);

  EXPECT_TRUE(act_on(gun, {'l', 'b', 'c'}));
  // The 'b' before the 'c' named the shells and was passed over. Ten rounds go into the gun, and
  // 25 - 10 = 15 stay in the stack.
  EXPECT_EQ(gun->magazine.count, 10);
  EXPECT_EQ(bullets->count, 15);
  EXPECT_FALSE(act_on(gun, {'l', escape_key}));  // loaded: no question, then leave

  EXPECT_TRUE(act_on(gun, {'n'}));
  EXPECT_EQ(gun->magazine.count, 0);
  // The 10 rounds go back into the carried stack and make 15 + 10 = 25, not a second stack.
  EXPECT_EQ(bullets->count, 25);
  EXPECT_FALSE(act_on(gun, {'n', escape_key}));  // nothing left to unload
  EXPECT_EQ(history_since(mark), (std::vector<std::string>{"3:Player has loaded the Rifle.",
                                                           "3:Player has unloaded the Rifle."}));
}

TEST_F(ItemMenuTest, EachQuestionTitlesTheInventory) {
  BRON_STRZELAJACA* gun = carry_gun(0);
  auto* kit = carry<ZESTAW_NAPRAWCZY>("Kit");
  kit->purpose = purpose::REPAIR_HP;
  auto* fix_kit = carry<ZESTAW_NAPRAWCZY>("Fix Kit");
  fix_kit->purpose = purpose::REPAIR_FIX_ARMOR;
  auto* sword = carry<BRON_RECZNA>("Sword");
  sword->hit_points = 1;
  sword->max_hit_points = 4;
  auto* spent_kit = carry<ZESTAW_NAPRAWCZY>("Spent Kit");
  spent_kit->purpose = purpose::REPAIR_HP;
  spent_kit->regeneration_time = 10;
  spent_kit->regeneration = 3;
  carry<PANCERZ>("Suit");  // modifiers at 0: room to improve
  carry<ITEM>("Rock");
  struct Case {
    ITEM* item;
    int key;
    int32_t column;
    std::string title;
  };
  const Case cases[] = {
      {gun, 'l', 30, " Select an ammo for Rifle "},
      {sword, 'm', 23, " Choose an item to use to repair Sword "},
      {kit, 'm', 25, " Choose an item to repair with Kit "},
      {fix_kit, 'm', 23, " Choose an armor to improve with Fix Kit "},
  };
  // Each run stops at its question and leaves it on screen. The checks after the loop read the
  // last one, so the fix kit has to stay the last case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    type({c.key});
    run_until_waiting([&] { perform_item_action(*hero, c.item); });
    const SHOWN_ROW expected = titled_rule(0, c.column, c.title);
    EXPECT_EQ(shadow_row(0), expected.text);
    EXPECT_EQ(colours_of(0), expected.colours);
  }
  // The armour kit offers the armour to improve, not the damaged sword.
  EXPECT_EQ(shadow_row(7).substr(7, 4), "Suit");
  EXPECT_EQ(shadow_color_at(7, 7), 7);
  EXPECT_EQ(shadow_row(5).substr(7, 5), "Sword");
  EXPECT_EQ(shadow_color_at(7, 5), 8);

  // A kit still recharging asks nothing: the screen stays as it was, and the
  // sword's letter 'd' (the menu's key to drop) mends nothing.
  clear_display();
  type({'m', 'd'});
  run_until_waiting([&] { perform_item_action(*hero, spent_kit); });
  EXPECT_EQ(shadow_row(0), std::string(80, ' '));
  EXPECT_FALSE(act_on(spent_kit, {'m', 'd', escape_key}));
  // The 'd' was read but taken neither as the sword nor as the menu's drop: the sword keeps its 1
  // hit point and the kit its owner.
  EXPECT_EQ(sword->hit_points, 1);
  EXPECT_EQ(spent_kit->wlasciciel, hero);
}

TEST_F(ItemMenuTest, MendingWithAKitEitherWay) {
  auto* sword = carry<BRON_RECZNA>("Sword");
  sword->hit_points = 1;
  sword->max_hit_points = 10;
  auto* kit = carry<ZESTAW_NAPRAWCZY>("Kit");
  kit->purpose = purpose::REPAIR_HP;
  // The kit is ready once regeneration has reached regeneration_time, here 5 of 5. A repair sets
  // it back to 0, so the test restores it before the second half.
  kit->regeneration_time = 5;
  kit->regeneration = 5;
  hero->skills[skill_index::MECHANIC] = 40;
  const size_t mark = message_buffer.history.size();

  type({'m'});
  run_until_waiting([&] { perform_item_action(*hero, sword); });
  EXPECT_NE(shadow_row(0).find(" Choose an item to use to repair Sword "), std::string::npos);
  for (int key : {escape_key, int{' '}, enter_key}) EXPECT_FALSE(act_on(sword, {'m', key})) << key;
  // The sword itself is no answer; the kit is.
  EXPECT_TRUE(act_on(sword, {'m', 'a', 'b'}));
  EXPECT_GT(sword->hit_points, 1);
  EXPECT_EQ(kit->regeneration, 0);

  // From the kit's side, once it is ready again.
  kit->regeneration = 5;
  sword->hit_points = 1;
  const int32_t before = sword->hit_points;
  message_buffer.clear_pending_messages();
  type({'m'});
  run_until_waiting([&] { perform_item_action(*hero, kit); });
  EXPECT_NE(shadow_row(0).find(" Choose an item to repair with Kit "), std::string::npos);
  // Nor is the kit its own answer.
  EXPECT_FALSE(act_on(kit, {'m', 'b', escape_key}));
  EXPECT_EQ(kit->regeneration, 5);
  EXPECT_TRUE(act_on(kit, {'m', 'a'}));
  EXPECT_GT(sword->hit_points, before);
  // A kit still recharging is refused and the question waits on.
  EXPECT_FALSE(act_on(kit, {'m', 'a', escape_key}));
  EXPECT_EQ(history_since(mark), (std::vector<std::string>{"3:Player has repaired the Sword.",
                                                           "3:Player has repaired the Sword."}));
}

TEST_F(ItemMenuTest, TheInventoryCommandOpensTheMenuOfALetter) {
  auto* sword = carry<BRON_RECZNA>("Sword");
  carry<ITEM>("Rock");
  // No item has the letter 'z', so that key is passed over. 'b' opens the rock's menu, escape goes
  // back to the inventory, and 'a' with 'w' then wields the sword, which ends the command.
  type({'z', 'b', escape_key, 'a', 'w'});
  EXPECT_EQ(inventory_command(*hero), 1);
  expect_all_keys_read();
  EXPECT_EQ(hero->weapon, sword);

  type({'b', escape_key, enter_key});
  EXPECT_EQ(inventory_command(*hero), 0);
  expect_all_keys_read();
  EXPECT_EQ(shadow_row(2).substr(1, 26), "[a] ( Sword  (your weapon)");
  // The menu left, the inventory is drawn again in its place.
  EXPECT_EQ(shadow_row(10), std::string(80, ' '));
  for (int key : {escape_key, int{' '}, enter_key}) {
    type({key});
    EXPECT_EQ(inventory_command(*hero), 0) << key;
  }
}

TEST_F(ItemMenuTest, ThrowingFromTheMenuAsksForATarget) {
  ITEM* rock = carry<ITEM>("Rock");
  // The hero stands at (5, 5), and three presses of '6' are to take the target cursor to (8, 5),
  // the cell made visible here.
  level.map.cells[8][5].visible = true;
  // Escaping the target cursor comes back to the menu, which waits on.
  draw_item_action_menu(*hero, rock);
  type({'t', escape_key});
  run_until_waiting([&] { perform_item_action(*hero, rock); });
  EXPECT_EQ(menu_words(), (std::vector<std::string>{"Drop", "Throw", "Examine"}));
  EXPECT_FALSE(act_on(rock, {'t', escape_key, escape_key}));
  // Escaping leaves item_to_throw pointing at the rock while the hero still owns it; the completed
  // throw below sets it back to null.
  EXPECT_EQ(hero->item_to_throw, rock);
  EXPECT_EQ(rock->wlasciciel, hero);

  EXPECT_TRUE(act_on(rock, {'t', '6', '6', '6', 't'}));
  EXPECT_EQ(rock->wlasciciel, nullptr);
  EXPECT_EQ(hero->item_to_throw, nullptr);
  EXPECT_TRUE(rock->on_level);
}

TEST_F(ItemMenuTest, ACountOfZeroDropsOrThrowsNothingAndCostsNothing) {
  auto* pills = carry<PIGULKA>("Pills");
  pills->count = 10;
  level.map.cells[8][5].visible = true;
  // The pills off the hero: dropped or thrown.
  const auto elsewhere = [&] {
    // Adding up the counts makes the result the same whether the dropped and thrown pills lie in
    // one stack or in two.
    int32_t n = 0;
    for (TOSAVE* entry : level.items) {
      auto* item = static_cast<ITEM*>(entry);
      if (item != pills) n += as_liczebny(item)->count;
    }
    return n;
  };
  const int32_t turn = ordinary_action_cost(*hero);
  ASSERT_GT(turn, 0);
  // The cases build on each other: one stack goes through them in order, from 10 to 7 after the
  // drop and to 5 after the throw, so they cannot be reordered or run alone. The field elsewhere
  // counts both, 3 + 2 = 5.
  struct Case {
    const char* what;
    std::deque<int> keys;
    int32_t cost, carried, elsewhere;
  };
  // After a 0 the menu waits on: the first escape leaves it, the second the
  // inventory.
  const Case cases[] = {
      {"drop 0", {'a', 'd', '0', enter_key, escape_key, escape_key}, 0, 10, 0},
      {"throw 0", {'a', 't', '6', '6', '6', 't', '0', enter_key, escape_key, escape_key}, 0, 10, 0},
      {"drop 3", {'a', 'd', '3', enter_key}, turn, 7, 3},
      {"throw 2", {'a', 't', '6', '6', '6', 't', '2', enter_key}, turn, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    type(c.keys);
    EXPECT_EQ(hero->wykonaj_akcje(ACT_INVENTORY), c.cost);
    expect_all_keys_read();
    EXPECT_EQ(pills->count, c.carried);
    EXPECT_EQ(elsewhere(), c.elsewhere);
  }

  // The target cursor has gone and the menu is back on the screen.
  draw_item_action_menu(*hero, pills);
  const std::vector<std::string> menu = menu_words();
  type({'t', '6', '6', '6', 't', '0', enter_key});
  run_until_waiting([&] { perform_item_action(*hero, pills); });
  EXPECT_EQ(menu_words(), menu);
}

class CountQuestionTest : public InventoryTest {
 protected:
  std::deque<int> answer(const std::string& digits) {
    std::deque<int> keys = keys_of(digits);
    keys.push_back(enter_key);
    return keys;
  }
  static std::vector<int32_t> counts(const std::vector<ITEM*>& items) {
    std::vector<int32_t> result;
    for (ITEM* item : items) result.push_back(as_liczebny(item)->count);
    return result;
  }
  std::vector<int32_t> carried_counts() const {
    return counts(std::vector<ITEM*>(hero->inventory.begin(), hero->inventory.end()));
  }
};

TEST_F(CountQuestionTest, PickingUpPartOfAStack) {
  // With this option on there would be no question, and the typed answers would stay unread.
  options.take_whole_stack = false;
  // More than there is means all: 12 of 10 takes 10. On 0 the pick-up fails and the stack stays
  // whole. The field taken is the return value, left is what remains on the floor.
  struct Case {
    const char* answer;
    int32_t stack;
    bool taken;
    std::vector<int32_t> carried, left;
  };
  const Case cases[] = {
      {"0", 10, false, {}, {10}},     {"3", 10, true, {3}, {7}},          {"", 10, true, {10}, {}},
      {"12", 10, true, {10}, {}},     {"10", 10, true, {10}, {}},         {"9", 10, true, {9}, {1}},
      {"1", 10, true, {1}, {9}},      {"1500", 2000, true, {1500}, {500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Each case starts with an empty inventory and an empty cell. The loop runs over a copy,
    // because destroying an item takes it out of the inventory being walked.
    for (ITEM* item : std::vector<ITEM*>(hero->inventory.begin(), hero->inventory.end())) item->destroy();
    for (ITEM* item : items_at(5, 5)) item->destroy();
    auto* bullets = lay<AMUNICJA>(5, 5, "Bullets");
    bullets->count = c.stack;
    type(answer(c.answer));
    EXPECT_EQ(hero->pick_up_item(bullets, true), c.taken);
    expect_all_keys_read();
    EXPECT_EQ(carried_counts(), c.carried);
    EXPECT_EQ(counts(items_at(5, 5)), c.left);
  }

  // One is no stack to ask about.
  auto* last = lay<AMUNICJA>(5, 5, "Dart");
  type({});
  EXPECT_TRUE(hero->pick_up_item(last, true));
  EXPECT_EQ(last->wlasciciel, hero);
}

TEST_F(CountQuestionTest, TheQuestionCellByCell) {
  options.take_whole_stack = false;
  auto* pile = lay<AMUNICJA>(5, 5, "Darts");
  pile->count = 4;
  clear_display();
  // Enter is not typed, so the question stays open. The field shows 12 though the pile has only 4:
  // the limit is applied to the answer, not to the typing.
  type(keys_of("12"));
  run_until_waiting([&] { hero->pick_up_item(pile, true); });
  // " How many of 4 x Darts to get? " is 31 wide: the box runs from column
  // 23 to 56, and the closing bracket covers the question's last blank.
  expect_shown_rows({
      {12, std::string(23, ' ') + ".[ How many of 4 x Darts to get?].",
       std::string(23, ' ') + "22 fff ffff ff f f fffff ff ffff22"},
      {13, std::string(23, ' ') + ".              12                .",
       std::string(23, ' ') + "2              77                2"},
      {14, std::string(23, ' ') + std::string(34, '.'), std::string(23, ' ') + std::string(34, '2')},
  });
  // Answered, the question leaves the screen as it found it.
  clear_display();
  type(answer("2"));
  EXPECT_TRUE(hero->pick_up_item(pile, true));
  expect_shown_rows({});

  // The other two questions, as wide as their words.
  auto* carried = carry<AMUNICJA>("Nails");
  carried->count = 4;
  struct Case {
    const char* what;
    std::function<void()> ask;
    std::string row;  // from column 22
  };
  // With its blanks drop's question is 32 wide and throw's 33, yet both boxes run from column 22
  // to 57. In throw's, the closing bracket covers the last blank.
  const Case cases[] = {
      {"drop", [&] { hero->drop_item(carried, true); }, ".[ How many of 4 x Nails to drop? ]."},
      {"throw", [&] { hero->throw_item(8, 5, carried); }, ".[ How many of 4 x Nails to throw?]."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_display();
    type({});
    // The question is left open, so nothing is dropped or thrown and the next case again finds 4
    // nails.
    run_until_waiting(c.ask);
    EXPECT_EQ(shadow_row(12).substr(0, 22 + c.row.size()), std::string(22, ' ') + c.row);
    EXPECT_EQ(shadow_row(13).substr(22, 36), "." + std::string(34, ' ') + ".");
  }
}

TEST_F(CountQuestionTest, TheWholeStackWithoutAQuestion) {
  // By option, and whenever the player is not the one asking.
  auto* bullets = lay<AMUNICJA>(5, 5, "Bullets");
  bullets->count = 10;
  EXPECT_TRUE(hero->pick_up_item(bullets, true));
  EXPECT_EQ(carried_counts(), std::vector<int32_t>{10});
  options.take_whole_stack = false;
  auto* more = lay<AMUNICJA>(5, 5, "Bullets");
  more->count = 5;
  // The second argument tells whether to ask; false takes the whole stack even with the option
  // off. The 5 join the stack already carried: 10 + 5 = 15.
  EXPECT_TRUE(hero->pick_up_item(more, false));
  EXPECT_EQ(carried_counts(), std::vector<int32_t>{15});
  EXPECT_TRUE(hero->drop_item(bullets, false));
  EXPECT_EQ(counts(items_at(5, 5)), std::vector<int32_t>{15});
  expect_all_keys_read();
}

TEST_F(CountQuestionTest, DroppingPartOfAStackKeepsTheRestUnderItsLetter) {
  auto* pills = carry<PIGULKA>("Pills");
  carry<ITEM>("Rock");
  pills->count = 10;
  const size_t mark = message_buffer.history.size();
  type(answer("0"));
  EXPECT_FALSE(hero->drop_item(pills, true));
  EXPECT_EQ(pills->count, 10);
  EXPECT_TRUE(items_at(5, 5).empty());

  type(answer("3"));
  EXPECT_TRUE(hero->drop_item(pills, true));
  expect_all_keys_read();
  // The stack is split, not replaced: pills remains the hero's object with 7 and its letter, and a
  // separate stack of 3 lies on the floor.
  EXPECT_EQ(pills->count, 7);
  EXPECT_EQ(pills->wlasciciel, hero);
  EXPECT_EQ(find_item_by_letter(*hero, 'a'), pills);
  EXPECT_EQ(counts(items_at(5, 5)), std::vector<int32_t>{3});
  EXPECT_EQ(history_since(mark), std::vector<std::string>{"3:Player has dropped 3 x Pills."});

  type(answer(""));
  EXPECT_TRUE(hero->drop_item(pills, true));
  // On the floor the 7 stay beside the 3, whereas a stack picked up joins its like in the
  // inventory. Only the rock is left with the hero.
  EXPECT_EQ(counts(items_at(5, 5)), (std::vector<int32_t>{3, 7}));
  EXPECT_EQ(hero->carried_count, 1);

  // A pair is asked about too; one item takes its article. Unseen, the hero
  // drops without a word.
  auto* pair = carry<PIGULKA>("Pill");
  pair->count = 2;
  type(answer("1"));
  EXPECT_TRUE(hero->drop_item(pair, true));
  EXPECT_EQ(pair->count, 1);
  pair->count = 3;
  hero->seen_by_hero = false;
  type(answer("2"));
  EXPECT_TRUE(hero->drop_item(pair, true));
  EXPECT_EQ(pair->count, 1);
  EXPECT_EQ(history_since(mark),
            (std::vector<std::string>{"3:Player has dropped 3 x Pills.", "3:Player has dropped 7 x Pills.",
                                      "3:Player has dropped a Pill."}));
}

TEST_F(CountQuestionTest, ThrowingPartOfAStack) {
  auto* pills = carry<PIGULKA>("Pills");
  pills->count = 10;
  type(answer("0"));
  EXPECT_FALSE(hero->throw_item(8, 5, pills));
  EXPECT_EQ(pills->count, 10);

  type(answer("4"));
  EXPECT_TRUE(hero->throw_item(8, 5, pills));
  expect_all_keys_read();
  EXPECT_EQ(pills->count, 6);
  EXPECT_EQ(pills->wlasciciel, hero);
  std::vector<int32_t> thrown;
  // The thrown pills are looked for by name over the whole level, so the check does not depend on
  // where they landed.
  for (TOSAVE* entry : level.items) {
    auto* item = static_cast<ITEM*>(entry);
    if (item != pills && item->name == "Pills") thrown.push_back(as_liczebny(item)->count);
  }
  EXPECT_EQ(thrown, std::vector<int32_t>{4});

  // A pair is asked about too.
  pills->count = 2;
  type(answer("1"));
  EXPECT_TRUE(hero->throw_item(8, 5, pills));
  EXPECT_EQ(pills->count, 1);
}

TEST_F(CountQuestionTest, WhatTheHeroCannotCarryHeLeaves) {
  const size_t mark = message_buffer.history.size();
  auto* anvil = lay<ITEM>(5, 5, "Anvil");
  // This is one gram over the 60000 that the hero can carry. Later the weight drops to 1, so that
  // only the full inventory can refuse the anvil.
  anvil->base_weight = 60001;
  EXPECT_FALSE(hero->pick_up_item(anvil, true));
  hero->max_items = 1;
  carry<ITEM>("Rock");
  anvil->base_weight = 1;
  EXPECT_FALSE(hero->pick_up_item(anvil, true));
  EXPECT_EQ(anvil->wlasciciel, nullptr);
  EXPECT_EQ(history_since(mark), (std::vector<std::string>{"7:This is too heavy for you.",
                                                           "7:You have no place to carry it."}));
}

TEST_F(CountQuestionTest, APickedUpItemTakesTheFirstFreeLetter) {
  hero->max_items = 60;
  std::vector<ITEM*> carried;
  for (int i = 0; i < 3; ++i) carried.push_back(carry<ITEM>("Rock"));
  hero->drop_item(carried[1], false);
  EXPECT_EQ(carry<ITEM>("Stone")->inventory_letter, 'b');
  ITEM* fiftieth = nullptr;
  for (int i = 3; i < 50; ++i) fiftieth = carry<ITEM>("Pebble");
  // Items 0 to 25 take the small letters and those from 26 on the capitals, so the fiftieth, index
  // 49, gets 'X', 23 after 'A'.
  EXPECT_EQ(fiftieth->inventory_letter, 'X');
  ITEM* last = carry<ITEM>("Last");
  EXPECT_EQ(last->inventory_letter, 'Y');
  // At pick-up 'Y' is the last letter given out here; the item after it shares the letter instead
  // of going without.
  EXPECT_EQ(carry<ITEM>("Later")->inventory_letter, 'Y');
  // Of two items with one letter, the letter names the earlier.
  EXPECT_EQ(find_item_by_letter(*hero, 'Y'), last);
}

TEST_F(CountQuestionTest, TheHeroSaysHeFiresAndWhenTheGunIsEmpty) {
  BRON_STRZELAJACA* gun = carry_gun(0);
  hero->weapon = gun;
  // With 1 round the shot is still fired and the count falls to 0, but fire_at returns false and
  // the empty gun is announced.
  const struct {
    int32_t rounds;
    bool result;
    std::vector<std::string> said;
  } cases[] = {{2, true, {"3:You fire."}}, {1, false, {"3:You fire.", "12:Your Rifle is out of ammo."}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rounds);
    gun->magazine.count = c.rounds;
    message_buffer.clear_pending_messages();  // as the next key read does
    print_text(40, 14, "older words");
    const size_t mark = message_buffer.history.size();
    EXPECT_EQ(hero->fire_at(9, 5), c.result);
    EXPECT_EQ(shadow_row(14).substr(40, 11), std::string(11, ' '));  // the panel was cleared first
    std::vector<std::string> said = history_since(mark);
    // The shot may bring other messages as well, so only lines with "fire" or "ammo" are compared.
    said.erase(std::remove_if(said.begin(), said.end(),
                              [](const std::string& line) { return line.find("fire") == std::string::npos &&
                                                                   line.find("ammo") == std::string::npos; }),
               said.end());
    EXPECT_EQ(said, c.said);
    EXPECT_EQ(gun->magazine.count, c.rounds - 1);
  }
}

}  // namespace
