// The hero's item menu, its keys and questions, and his own pick-up, drop,
// throw and shot with the question how many of a stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data_defs/definitions.h"
#include "tests/hero_player/inventory_fixture.h"

namespace {

// Something the hero can use, counting its uses.
class Gadget : public ITEM {
 public:
  Gadget() { action_letters += "gu"; }
  int32_t uzyj_na(MONSTER* user) override {
    used_by.push_back(user);
    return 1;
  }
  std::vector<MONSTER*> used_by;
};

class ItemMenuTest : public InventoryTest {
 protected:
  // The words of the menu now on screen, top down, with the key letters
  // as they show.
  std::vector<std::string> menu_words() const {
    const std::string title_row = shadow_row(10);
    const size_t bracket = title_row.find("[ ");
    if (bracket == std::string::npos) return {};
    const size_t column = bracket + 1;
    std::vector<std::string> words;
    for (int row = 12; row < 40; ++row) {
      std::string word = shadow_row(row).substr(column, 12);
      word = word.substr(0, word.find("  "));
      word = word.substr(0, word.find_last_not_of(' ') + 1);
      if (word.empty() || word[0] == '.' || word[0] == ' ') break;
      words.push_back(word);
    }
    return words;
  }

  std::vector<std::string> menu_of(ITEM* item) {
    draw_item_action_menu(*hero, item);
    return menu_words();
  }

  bool act_on(ITEM* item, std::deque<int> keys) {
    type(std::move(keys));
    const bool acted = perform_item_action(*hero, item);
    expect_all_keys_read();
    return acted;
  }
};

TEST_F(ItemMenuTest, TheMenuOffersWhatTheItemAllows) {
  BRON_STRZELAJACA* gun = carry_gun(5);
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
  blade->power_state = power_on;
  EXPECT_EQ(menu_of(blade),
            (std::vector<std::string>{"Wield", "Drop", "Throw", "DeActivate", "Ready", "Examine"}));
  blade->power_state = power_not_powerable;
  EXPECT_EQ(menu_of(blade), (std::vector<std::string>{"Wield", "Drop", "Throw", "Ready", "Examine"}));

  auto* kit = carry<ZESTAW_NAPRAWCZY>("Kit");
  EXPECT_EQ(menu_of(kit), (std::vector<std::string>{"Drop", "Throw", "Mend", "Examine"}));
  kit->regeneration_time = 10;  // not ready, and whole
  kit->regeneration = 0;
  EXPECT_EQ(menu_of(kit), (std::vector<std::string>{"Drop", "Throw", "Examine"}));
}

TEST_F(ItemMenuTest, TheBoxHoldsTheTitleAndTheStatsPanel) {
  auto* sword = carry<BRON_RECZNA>("Sword");
  sword->hit = 2;
  draw_item_action_menu(*hero, sword);
  // Title "[ x Sword ]" is 11 wide; the panel of 12 widens the box to 28.
  EXPECT_EQ(shadow_row(10).substr(26, 13), ".[ ( Sword ].");
  EXPECT_EQ(shadow_row(12).substr(28, 5), "Wield");
  EXPECT_EQ(shadow_row(12).substr(41, 7), "1 grams");
  EXPECT_EQ(shadow_row(16).substr(41, 11), "h2h HIT: +2");
  EXPECT_EQ(shadow_row(19).substr(26, 29), std::string(29, '.'));
  EXPECT_EQ(shadow_color_at(28, 12), 14);  // the key letter
  EXPECT_EQ(shadow_color_at(29, 12), 6);
  EXPECT_EQ(shadow_color_at(27, 10), 2);  // the brackets
  EXPECT_EQ(shadow_color_at(31, 10), 15);
}

TEST_F(ItemMenuTest, EachKeyCarriesOutItsAction) {
  auto* sword = carry<BRON_RECZNA>("Sword");
  auto* knife = carry<BRON_RECZNA>("Knife");
  auto* suit = carry<PANCERZ>("Suit");
  auto* gadget = carry<Gadget>("Gadget");
  const size_t mark = message_buffer.history.size();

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
  EXPECT_TRUE(act_on(sword, {'d'}));
  EXPECT_EQ(items_at(5, 5), std::vector<ITEM*>{sword});

  hero->energy.value = hero->energy.maximum = 50;
  knife->action_letters += "a";
  knife->power_state = power_off;
  EXPECT_TRUE(act_on(knife, {'a'}));
  EXPECT_EQ(knife->power_state, power_on);

  EXPECT_EQ(history_since(mark),
            (std::vector<std::string>{"3:Player is using Sword as weapon now.",
                                      "3:Player is using Bare Hands as weapon now.", "3:Player puts on Suit.",
                                      "3:Player is without armor now.", "3:Player has dropped the Sword.",
                                      "3:Player has activated the Knife."}));
}

TEST_F(ItemMenuTest, ExamineDescribesTheKindAsTheHeroKnowsIt) {
  definitions.unidentified_names["Red Pill"] = {"Small Pill", 12};
  auto* pills = carry<PIGULKA>("Red Pill");
  pills->count = 2;
  type({'x'});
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
  run_until_waiting([&] { perform_item_action(*hero, gun); });
  type({'l'});
  run_until_waiting([&] { perform_item_action(*hero, gun); });
  EXPECT_NE(shadow_row(0).find(" Select an ammo for Rifle "), std::string::npos);
  EXPECT_EQ(shadow_color_at(7, 3), 8);  // Shells
  EXPECT_EQ(shadow_color_at(7, 4), 7);  // Bullets

  EXPECT_TRUE(act_on(gun, {'l', 'b', 'c'}));
  EXPECT_EQ(gun->magazine.count, 10);
  EXPECT_EQ(bullets->count, 15);
  EXPECT_FALSE(act_on(gun, {'l', escape_key}));  // loaded: no question, then leave

  EXPECT_TRUE(act_on(gun, {'n'}));
  EXPECT_EQ(gun->magazine.count, 0);
  EXPECT_EQ(bullets->count, 25);
  EXPECT_FALSE(act_on(gun, {'n', escape_key}));  // nothing left to unload
  EXPECT_EQ(history_since(mark), (std::vector<std::string>{"3:Player has loaded the Rifle.",
                                                           "3:Player has unloaded the Rifle."}));
}

TEST_F(ItemMenuTest, MendingWithAKitEitherWay) {
  auto* sword = carry<BRON_RECZNA>("Sword");
  sword->hit_points = 1;
  sword->max_hit_points = 10;
  auto* kit = carry<ZESTAW_NAPRAWCZY>("Kit");
  kit->purpose = purpose::REPAIR_HP;
  kit->regeneration_time = 5;
  kit->regeneration = 5;
  hero->skills[skill_index::MECHANIC] = 40;
  const size_t mark = message_buffer.history.size();

  type({'m'});
  run_until_waiting([&] { perform_item_action(*hero, sword); });
  EXPECT_NE(shadow_row(0).find(" Choose an item to use to repair Sword "), std::string::npos);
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
  type({'z', 'b', escape_key, 'a', 'w'});
  EXPECT_EQ(inventory_command(*hero), 1);
  expect_all_keys_read();
  EXPECT_EQ(hero->weapon, sword);

  type({'b', escape_key, enter_key});
  EXPECT_EQ(inventory_command(*hero), 0);
  expect_all_keys_read();
  EXPECT_EQ(shadow_row(2).substr(1, 26), "[a] ( Sword  (your weapon)");
}

TEST_F(ItemMenuTest, ThrowingFromTheMenuAsksForATarget) {
  ITEM* rock = carry<ITEM>("Rock");
  level.map.cells[8][5].visible = true;
  // Escaping the target cursor comes back to the menu, which waits on.
  draw_item_action_menu(*hero, rock);
  type({'t', escape_key});
  run_until_waiting([&] { perform_item_action(*hero, rock); });
  EXPECT_EQ(menu_words(), (std::vector<std::string>{"Drop", "Throw", "Examine"}));
  EXPECT_FALSE(act_on(rock, {'t', escape_key, escape_key}));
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
    int32_t n = 0;
    for (TOSAVE* entry : level.items) {
      auto* item = static_cast<ITEM*>(entry);
      if (item != pills) n += as_liczebny(item)->count;
    }
    return n;
  };
  const int32_t turn = ordinary_action_cost(*hero);
  ASSERT_GT(turn, 0);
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
  options.take_whole_stack = false;
  struct Case {
    const char* answer;
    bool taken;
    std::vector<int32_t> carried, left;
  };
  const Case cases[] = {
      {"0", false, {}, {10}}, {"3", true, {3}, {7}}, {"", true, {10}, {}}, {"12", true, {10}, {}}, {"10", true, {10}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    for (ITEM* item : std::vector<ITEM*>(hero->inventory.begin(), hero->inventory.end())) item->destroy();
    for (ITEM* item : items_at(5, 5)) item->destroy();
    auto* bullets = lay<AMUNICJA>(5, 5, "Bullets");
    bullets->count = 10;
    type(answer(c.answer));
    EXPECT_EQ(hero->pick_up_item(bullets, true), c.taken);
    expect_all_keys_read();
    EXPECT_EQ(carried_counts(), c.carried);
    EXPECT_EQ(counts(items_at(5, 5)), c.left);
  }

  // The question as it stands on the screen.
  auto* pile = lay<AMUNICJA>(5, 5, "Darts");
  pile->count = 4;
  type({});
  run_until_waiting([&] { hero->pick_up_item(pile, true); });
  const std::string question = " How many of 4 x Darts to get? ";
  const int left = 40 - static_cast<int>(question.size()) / 2;
  // An odd length puts the closing bracket over the question's last blank.
  EXPECT_EQ(shadow_row(12).substr(static_cast<size_t>(left - 2), question.size() + 3),
            ".[ How many of 4 x Darts to get?].");
  EXPECT_EQ(shadow_color_at(left, 12), 15);
  EXPECT_EQ(shadow_color_at(left - 1, 12), 2);
  EXPECT_EQ(shadow_row(14).substr(static_cast<size_t>(left - 2), 3), "...");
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
  EXPECT_EQ(pills->count, 7);
  EXPECT_EQ(pills->wlasciciel, hero);
  EXPECT_EQ(find_item_by_letter(*hero, 'a'), pills);
  EXPECT_EQ(counts(items_at(5, 5)), std::vector<int32_t>{3});
  EXPECT_EQ(history_since(mark), std::vector<std::string>{"3:Player has dropped 3 x Pills."});

  type(answer(""));
  EXPECT_TRUE(hero->drop_item(pills, true));
  EXPECT_EQ(counts(items_at(5, 5)), (std::vector<int32_t>{3, 7}));
  EXPECT_EQ(hero->carried_count, 1);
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
  for (TOSAVE* entry : level.items) {
    auto* item = static_cast<ITEM*>(entry);
    if (item != pills && item->name == "Pills") thrown.push_back(as_liczebny(item)->count);
  }
  EXPECT_EQ(thrown, std::vector<int32_t>{4});
}

TEST_F(CountQuestionTest, WhatTheHeroCannotCarryHeLeaves) {
  const size_t mark = message_buffer.history.size();
  auto* anvil = lay<ITEM>(5, 5, "Anvil");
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
  for (int i = 3; i < 50; ++i) carry<ITEM>("Pebble");
  EXPECT_EQ(carry<ITEM>("Last")->inventory_letter, 'Y');
  EXPECT_EQ(carry<ITEM>("Later")->inventory_letter, 'Y');
}

TEST_F(CountQuestionTest, TheHeroSaysHeFiresAndWhenTheGunIsEmpty) {
  BRON_STRZELAJACA* gun = carry_gun(0);
  hero->weapon = gun;
  const struct {
    int32_t rounds;
    bool result;
    std::vector<std::string> said;
  } cases[] = {{2, true, {"3:You fire."}}, {1, false, {"3:You fire.", "12:Your Rifle is out of ammo."}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rounds);
    gun->magazine.count = c.rounds;
    message_buffer.clear_pending_messages();  // as the next key read does
    const size_t mark = message_buffer.history.size();
    EXPECT_EQ(hero->fire_at(9, 5), c.result);
    std::vector<std::string> said = history_since(mark);
    said.erase(std::remove_if(said.begin(), said.end(),
                              [](const std::string& line) { return line.find("fire") == std::string::npos &&
                                                                   line.find("ammo") == std::string::npos; }),
               said.end());
    EXPECT_EQ(said, c.said);
    EXPECT_EQ(gun->magazine.count, c.rounds - 1);
  }
}

}  // namespace
