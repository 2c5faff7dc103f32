// The inventory screen for each question, its letters and weight footer,
// and the paged chooser, read off the shadow screen.
#include "hero_player/hero_inventory.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "tests/hero_player/inventory_fixture.h"

namespace {

// Both helpers read the shadow screen as the last show_inventory left it, so a change to an item
// or to the hero counts only after another call. Rows and columns start at 0, and colour takes the
// column first.
class InventoryScreenTest : public InventoryTest {
 protected:
  // The list line of row r from column 1, up to the end of its text.
  std::string line(int row) const {
    // Column 0 is cut off, so positions in this text are one less than screen columns: the name in
    // "[a] ( Sword" starts at index 6 of the line but at column 7 for colour.
    std::string text = shadow_row(row).substr(1);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the line comes back
    // empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  static int colour(int col, int row) { return shadow_color_at(col, row); }
};

// Picked up in this order the five get 'a' to 'e', so Rock starts as 'a' and Sword as 'b'. Drawing
// puts weapon, armour and ready weapon first and hands the letters out again down the screen,
// which makes Sword 'a' and Rock 'd'.
TEST_F(InventoryScreenTest, EquipmentComesFirstAndTheListIsLetteredAfresh) {
  ITEM* rock = carry<ITEM>("Rock");
  auto* sword = carry<BRON_RECZNA>("Sword");
  auto* suit = carry<PANCERZ>("Suit");
  auto* knife = carry<BRON_RECZNA>("Knife");
  ITEM* apple = carry<ITEM>("Apple");
  EXPECT_EQ(rock->inventory_letter, 'a');  // the pick-up letters
  EXPECT_EQ(apple->inventory_letter, 'e');
  hero->weapon = sword;
  hero->armor = suit;
  hero->ready_weapon = knife;

  show_inventory(*hero, nullptr, inventory_purpose::PLAIN);
  EXPECT_EQ(line(2), "[a] ( Sword  (your weapon)");
  EXPECT_EQ(line(3), "[b] [ Suit  (your armor)");
  EXPECT_EQ(line(4), "[c] ( Knife  (ready)");
  EXPECT_EQ(shadow_row(6), std::string(35, '-') + " Inventory " + std::string(34, '-'));
  EXPECT_EQ(line(8), "[d] ? Rock");
  EXPECT_EQ(line(9), "[e] ? Apple");
  EXPECT_EQ(shadow_row(0).substr(28, 24), "-- Personal equipment --");
  EXPECT_EQ(colour(7, 2), 15);
  EXPECT_EQ(colour(7, 3), 15);
  EXPECT_EQ(colour(7, 4), 7);
  EXPECT_EQ(colour(2, 2), 14);  // the letter
  EXPECT_EQ(find_item_by_letter(*hero, 'a'), sword);
  EXPECT_EQ(find_item_by_letter(*hero, 'd'), rock);

  // Kept letters stay as the pick-up gave them.
  options.constant_letters = true;
  // The drawing would not hand out 'q' here: with constant_letters off the rock would become 'd'
  // again. The sword shows the 'a' of the first drawing, not the 'b' of its pick-up.
  rock->inventory_letter = 'q';
  show_inventory(*hero, nullptr, inventory_purpose::PLAIN);
  EXPECT_EQ(line(2), "[a] ( Sword  (your weapon)");
  EXPECT_EQ(line(8), "[q] ? Rock");
}

TEST_F(InventoryScreenTest, TheScreenCellByCell) {
  // Strength 12 carries 60000 grams; 34001 of them make the hero burdened.
  ITEM* rock = carry<ITEM>("Rock", 16001);
  auto* sword = carry<BRON_RECZNA>("Sword", 2500);
  auto* suit = carry<PANCERZ>("Suit", 12000);
  auto* knife = carry<BRON_RECZNA>("Knife", 500);
  auto* body = carry<CIALO>("Body", 3000);
  // Each item gets a colour of its own, so its symbol can be told apart in the rows below. There a
  // cell's colour is one hex digit, 11 being 'b' and 14 'e', with blanks under blank cells.
  rock->colour = 5;
  sword->colour = 11;
  suit->colour = 3;
  knife->colour = 6;
  body->colour = 4;
  hero->weapon = sword;
  hero->armor = suit;
  hero->ready_weapon = knife;

  // Asked for a corpse: the rock is greyed out, the equipment is not.
  show_inventory(*hero, nullptr, inventory_purpose::CORPSE);
  // The title is 17 wide and starts at column 32, so the weight's five digits fill columns 35 to
  // 39, the cells recoloured next.
  SHOWN_ROW footer = titled_rule(49, 32, " [ 34001/60000 ] ");
  footer.colours.replace(35, 5, "eeeee");  // only the weight turns yellow
  expect_shown_rows({
      titled_rule(0, 30, " Personal equipment "),
      {2, " [a] ( Sword  (your weapon)", " fef b fffff  fffff fffffff"},
      {3, " [b] [ Suit  (your armor)", " fef 3 ffff  fffff ffffff"},
      {4, " [c] ( Knife  (ready)", " 7e7 6 77777  7777777"},
      titled_rule(6, 35, " Inventory "),
      {8, " [d] ? Rock", " 8e8 5 8888"},
      {9, " [e] % Body", " 7e7 4 7777"},
      footer,
  });

  // Without a weapon in hand the armour is the first entry, lettered 'a'.
  hero->weapon = &hero->natural_weapon;
  // With natural_weapon in use nothing counts as wielded, and the sword returns to its pick-up
  // place in the list, after the rock.
  show_inventory(*hero, nullptr, inventory_purpose::PLAIN);
  EXPECT_EQ(line(2), "[a] [ Suit  (your armor)");
  EXPECT_EQ(line(3), "[b] ( Knife  (ready)");
  // With n pieces of equipment on rows 2 to n + 1, the title stands on row n + 3 and the list
  // starts on row n + 5: rows 6 and 8 for three pieces, 5 and 7 for two, 4 and 6 for one.
  EXPECT_EQ(shadow_row(5), titled_rule(5, 35, " Inventory ").text);
  EXPECT_EQ(line(7), "[c] ? Rock");
  EXPECT_EQ(line(8), "[d] ( Sword");

  // One piece of equipment has its own block too.
  hero->ready_weapon = nullptr;
  show_inventory(*hero, nullptr, inventory_purpose::PLAIN);
  EXPECT_EQ(shadow_row(0).substr(30, 20), " Personal equipment ");
  EXPECT_EQ(shadow_row(4), titled_rule(4, 35, " Inventory ").text);
  EXPECT_EQ(line(6), "[b] ? Rock");
}

TEST_F(InventoryScreenTest, WithNothingCarriedTheScreenSaysSo) {
  show_inventory(*hero, nullptr, inventory_purpose::PLAIN);
  expect_shown_rows({{2, " You have no items.", " 777 7777 77 777777"}});
}

// The letters 'a' to 'z' go to items 0 to 25 and 'A' to 'Z' to items 26 to 51, so item 52 is the
// first without one. The test asks only that its mark is no letter, not for a particular value.
TEST_F(InventoryScreenTest, FiftyTwoItemsAreLetteredAndTheRestAreNot) {
  hero->max_items = 60;
  std::vector<ITEM*> carried;
  for (int i = 0; i < 53; ++i) carried.push_back(carry<ITEM>("Pebble " + std::to_string(i)));
  show_inventory(*hero, nullptr, inventory_purpose::PLAIN);
  EXPECT_EQ(carried[26]->inventory_letter, 'A');
  EXPECT_EQ(carried[51]->inventory_letter, 'Z');
  EXPECT_FALSE(std::isalpha(carried[52]->inventory_letter));

  // 'Z' is a letter of the command; the unlettered item is never chosen.
  type({carried[52]->inventory_letter, 'Z', 'd'});
  // Three keys make one action: the unlettered item's mark is read and passed over, 'Z' opens the
  // menu of item 51 and 'd' drops it. The answer 1 tells that the hero acted.
  EXPECT_EQ(inventory_command(*hero), 1);
  expect_all_keys_read();
  EXPECT_EQ(carried[51]->wlasciciel, nullptr);
  EXPECT_EQ(carried[52]->wlasciciel, hero);
}

TEST_F(InventoryScreenTest, WithoutEquipmentTheInventoryTitleIsOnTop) {
  carry<ITEM>("Rock");
  show_inventory(*hero, nullptr, inventory_purpose::PLAIN);
  EXPECT_EQ(shadow_row(0), std::string(35, '-') + " Inventory " + std::string(34, '-'));
  EXPECT_EQ(colours_of(0), titled_rule(0, 35, " Inventory ").colours);
  EXPECT_EQ(line(2), "[a] ? Rock");

  hero->drop_item(hero->inventory.front(), false);
  show_inventory(*hero, nullptr, inventory_purpose::PLAIN);
  EXPECT_EQ(line(2), "You have no items.");
  EXPECT_EQ(shadow_row(0), std::string(80, ' '));
}

TEST_F(InventoryScreenTest, TheWeightTurnsYellowWhenBurdenedAndRedWhenOverloaded) {
  // Strength 12 carries 60000 grams: burdened above 30000, overloaded above 45000.
  ITEM* load = carry<ITEM>("Load", 30000);
  const struct {
    int32_t weight;
    const char* footer;
    int colour;
  } cases[] = {{30000, "[ 30000/60000 ]", 10}, {30001, "[ 30001/60000 ]", 14}, {45001, "[ 45001/60000 ]", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weight);
    load->base_weight = c.weight;
    show_inventory(*hero, nullptr, inventory_purpose::PLAIN);
    EXPECT_EQ(shadow_row(49).substr(33, 15), c.footer);
    EXPECT_EQ(colour(35, 49), c.colour);  // the weight
    EXPECT_EQ(colour(41, 49), 10);        // the capacity
    EXPECT_EQ(colour(33, 49), 10);
  }
}

TEST_F(InventoryScreenTest, EachQuestionGreysOutWhatDoesNotFit) {
  auto* gun = carry<BRON_STRZELAJACA>("Gun");
  gun->ammo_type = 2;
  carry<AMUNICJA>("Ammo2")->ammo_type = 2;
  carry<AMUNICJA>("Ammo3")->ammo_type = 3;
  carry<CIALO>("Body");
  carry<ZESTAW_NAPRAWCZY>("HP Kit")->purpose = purpose::REPAIR_HP;
  auto* slow_kit = carry<ZESTAW_NAPRAWCZY>("Slow Kit");
  slow_kit->purpose = purpose::REPAIR_HP;
  slow_kit->regeneration_time = 10;
  // Regenerated to 5 of 10 the kit is not ready, which alone keeps it out of the lists that hold
  // "HP Kit".
  slow_kit->regeneration = 5;
  carry<ZESTAW_NAPRAWCZY>("Fix Kit")->purpose = purpose::REPAIR_FIX_ARMOR;
  auto* sword = carry<BRON_RECZNA>("Sword");
  sword->hit_points = 5;
  sword->max_hit_points = 10;
  auto* heavy = carry<PANCERZ>("Heavy Suit");
  heavy->mod_spd = -5;
  auto* fine = carry<PANCERZ>("Fine Suit");
  // With every modifier at 1 this suit has nothing left to improve, but it still serves to patch
  // another suit.
  fine->mod_str = fine->mod_dex = fine->mod_spd = 1;
  ITEM* broken = carry<ITEM>("Broken");
  broken->hit_points = broken->max_hit_points = 0;
  carry<PIGULKA>("Pills")->hit_points = 1;  // a stack, however damaged
  // One modifier at 0 and the others at 1: each alone leaves room to improve.
  const struct {
    const char* name;
    int32_t str, dex, spd;
  } modded[] = {{"Str Zero", 0, 1, 1}, {"Dex Zero", 1, 0, 1}, {"Spd Zero", 1, 1, 0}};
  for (const auto& m : modded) {
    auto* suit = carry<PANCERZ>(m.name);
    suit->mod_str = m.str;
    suit->mod_dex = m.dex;
    suit->mod_spd = m.spd;
  }

  // The names stand in pick-up order and nothing is worn, so names[i] is on row i + 2 with the
  // i-th letter counted from 'a': Sword is index 7, on row 9, with the letter 'h'.
  const std::vector<std::string> names{"Gun",       "Ammo2",  "Ammo3",  "Body",     "HP Kit",   "Slow Kit",
                                       "Fix Kit",   "Sword",  "Heavy Suit", "Fine Suit", "Broken", "Pills",
                                       "Str Zero", "Dex Zero", "Spd Zero"};
  struct Case {
    int32_t purpose;
    ITEM* context;
    std::vector<std::string> fitting;
  };
  const Case cases[] = {
      {inventory_purpose::PLAIN, nullptr, names},
      {inventory_purpose::AMMO_FOR, gun, {"Ammo2"}},
      {inventory_purpose::CORPSE, nullptr, {"Body"}},
      {inventory_purpose::REPAIR_WITH, heavy, {"HP Kit", "Fix Kit", "Fine Suit", "Str Zero", "Dex Zero", "Spd Zero"}},
      // Only armour patches armour.
      {inventory_purpose::REPAIR_WITH, sword, {"HP Kit", "Fix Kit"}},
      {inventory_purpose::FOR_HP_KIT, nullptr, {"Sword"}},
      {inventory_purpose::HP_KIT, nullptr, {"HP Kit"}},
      {inventory_purpose::TO_IMPROVE, nullptr, {"Heavy Suit", "Str Zero", "Dex Zero", "Spd Zero"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.purpose);
    show_inventory(*hero, c.context, c.purpose);
    std::vector<std::string> fitting;
    for (int row = 2; row < 2 + static_cast<int>(names.size()); ++row) {
      // A name drawn in 7 counts as fitting; the greyed ones are 8. The name's first cell is read
      // and not the symbol, because the symbol keeps the item's own colour even in a greyed row.
      if (colour(7, row) == 7) fitting.push_back(names[static_cast<size_t>(row - 2)]);
      EXPECT_EQ(shadow_row(row).substr(7, names[static_cast<size_t>(row - 2)].size()),
                names[static_cast<size_t>(row - 2)]);
    }
    EXPECT_EQ(fitting, c.fitting);
  }

  // The mending questions show how whole each item is; no maximum shows 0.
  show_inventory(*hero, nullptr, inventory_purpose::FOR_HP_KIT);
  EXPECT_EQ(line(9), "[h] ( Sword <50%>");
  EXPECT_EQ(line(12), "[k] ? Broken <0%>");
  EXPECT_EQ(line(2), "[a] \\ Gun <100%>");
}

// Worn equipment is not exempt here, unlike in the corpse question: the whole suit turns 8, and
// the damaged sword shows the plain 7, not the 15 of a weapon in hand. Its 3 of 4 hit points give
// 75%.
TEST_F(InventoryScreenTest, MendingQuestionsGreyOutWholeEquipment) {
  auto* sword = carry<BRON_RECZNA>("Sword");
  sword->hit_points = 3;
  sword->max_hit_points = 4;
  auto* suit = carry<PANCERZ>("Suit");
  hero->weapon = sword;
  hero->armor = suit;
  ITEM* rock = carry<ITEM>("Rock", 2);
  sword->colour = 11;
  suit->colour = 3;
  rock->colour = 5;
  show_inventory(*hero, nullptr, inventory_purpose::REPAIR_WITH);
  EXPECT_EQ(line(2), "[a] ( Sword  (your weapon) <75%>");
  EXPECT_EQ(line(3), "[b] [ Suit  (your armor) <100%>");
  EXPECT_EQ(colour(7, 2), 7);
  EXPECT_EQ(colour(7, 3), 8);
  expect_shown_rows({
      titled_rule(0, 30, " Personal equipment "),
      {2, " [a] ( Sword  (your weapon) <75%>", " 7e7 b 77777  77777 7777777 77777"},
      {3, " [b] [ Suit  (your armor) <100%>", " 8e8 3 8888  88888 888888 888888"},
      titled_rule(5, 35, " Inventory "),
      {7, " [c] ? Rock <100%>", " 8e8 5 8888 888888"},
      titled_rule(49, 34, " [ 4/60000 ] "),
  });
}

class ChooserTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    // A page has 36 keys, 'a' to 'z' and '0' to '9', so 37 things are the smallest number that
    // needs a second page.
    for (int i = 0; i < 37; ++i) {
      things.push_back(own_item<ITEM>());
      things.back()->set_name("Thing " + std::to_string(i));
    }
    // This text is drawn before the chooser opens: finding it again afterwards shows that the
    // chooser put the screen back.
    print_text(0, 45, "the map");
  }
  // The keys must end with the one that closes the chooser, since a key left unread fails the
  // test.
  ITEM* choose(std::deque<int> keys) {
    type(std::move(keys));
    ITEM* chosen = choose_item_from_list(*hero, things, "Pick one");
    expect_all_keys_read();
    return chosen;
  }
  ITEM_LIST things;
};

TEST_F(ChooserTest, ThirtySixEntriesAPageAndMoreBelow) {
  run_until_waiting([&] { choose_item_from_list(*hero, things, "Pick one"); });
  EXPECT_EQ(shadow_row(0).substr(34, 12), "- Pick one -");
  EXPECT_EQ(shadow_row(4).substr(0, 13), " a) ? Thing 0");
  // Entry i of a page is on row i + 4. Letters cover entries 0 to 25 and digits 26 to 35, so the
  // last one is '9' on row 39.
  EXPECT_EQ(shadow_row(39).substr(0, 14), " 9) ? Thing 35");
  EXPECT_EQ(shadow_row(40), std::string(80, ' '));
  EXPECT_EQ(shadow_row(42).substr(6, 11), "[ MORE >> ]");
  EXPECT_EQ(shadow_color_at(1, 4), 14);

  // The second page holds the one entry left, and no sign of more.
  type({escape_key});
  // While more entries follow, escape turns the page instead of leaving. The keys start afresh
  // there, so Thing 36 is 'a' again.
  run_until_waiting([&] { choose_item_from_list(*hero, things, "Pick one"); });
  EXPECT_EQ(shadow_row(4).substr(0, 14), " a) ? Thing 36");
  EXPECT_EQ(shadow_row(5), std::string(80, ' '));
  EXPECT_EQ(shadow_row(42), std::string(80, ' '));
}

TEST_F(ChooserTest, ThirtySixEntriesFitOnePage) {
  things.pop_back();
  run_until_waiting([&] { choose_item_from_list(*hero, things, "Pick one"); });
  EXPECT_EQ(shadow_row(39).substr(0, 14), " 9) ? Thing 35");
  EXPECT_EQ(shadow_row(42), std::string(80, ' '));
  EXPECT_EQ(choose({escape_key}), nullptr);
}

TEST_F(ChooserTest, APageCellByCell) {
  auto* sword = carry<BRON_RECZNA>("Sword");
  auto* suit = carry<PANCERZ>("Suit");
  ITEM* rock = make<ITEM>("Rock");
  sword->colour = 11;
  suit->colour = 3;
  rock->colour = 5;
  hero->weapon = sword;
  hero->armor = suit;
  // The entries keep the caller's order, with no equipment block: the rock comes first although
  // the sword and the suit are in use. The mark follows one blank here, two on the inventory
  // screen.
  run_until_waiting([&] { choose_item_from_list(*hero, {rock, sword, suit}, "Select an item"); });
  expect_shown_rows({
      titled_rule(0, 32, " Select an item "),
      {4, " a) ? Rock", " e7 5 7777"},
      {5, " b) ( Sword (your weapon)", " e7 b 77777 77777 7777777"},
      {6, " c) [ Suit (your armor)", " e7 3 7777 77777 777777"},
      titled_rule(49, 0, ""),
  });
}

TEST_F(ChooserTest, OnlyAnEntryOfTheListOrNothingComesBack) {
  const std::vector<ITEM*> all(things.begin(), things.end());
  // '0' is the key after 'z', hence entry 26.
  EXPECT_EQ(choose({'0'}), all[26]);
  EXPECT_EQ(shadow_row(45).substr(0, 7), "the map");  // the screen is back
  // A letter past the last page's entries is ignored; a key of no page too.
  EXPECT_EQ(choose({escape_key, 'b', '9', '!', 'a'}), all[36]);
  EXPECT_EQ(choose({' ', enter_key}), nullptr);
  EXPECT_EQ(shadow_row(45).substr(0, 7), "the map");
  EXPECT_EQ(choose_item_from_list(*hero, {}, "Pick one"), nullptr);
}

TEST_F(ChooserTest, TheHerosOwnWeaponAndArmourAreMarked) {
  auto* sword = carry<BRON_RECZNA>("Sword");
  auto* suit = carry<PANCERZ>("Suit");
  hero->weapon = sword;
  hero->armor = suit;
  run_until_waiting([&] { choose_item_from_list(*hero, {sword, suit}, "Yours"); });
  EXPECT_EQ(shadow_row(4).substr(0, 25), " a) ( Sword (your weapon)");
  EXPECT_EQ(shadow_row(5).substr(0, 23), " b) [ Suit (your armor)");
}

}  // namespace
