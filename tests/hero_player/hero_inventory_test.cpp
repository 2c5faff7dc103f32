// The inventory screen for each question, its letters and weight footer,
// and the paged chooser, read off the shadow screen.
#include "hero_player/hero_inventory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/hero_player/inventory_fixture.h"

namespace {

// Draws the inventory screen and the paged chooser for a hero with known items, then reads text
// and colours back from the shadow screen. The screen tests set up items and equipment, call
// show_inventory with a question and compare rows. The chooser tests queue keys first and check
// either the page left waiting or the item returned. Row and column numbers are part of what is
// checked, so a change of layout shows up here.
class InventoryScreenTest : public InventoryTest {
 protected:
  // The list line of row r from column 1, up to the end of its text.
  std::string line(int row) const {
    // Column 0 is skipped, then trailing blanks are cut. On a blank row find_last_not_of gives
    // npos, and npos + 1 wraps to 0, so the result is an empty string.
    std::string text = shadow_row(row).substr(1);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  static int colour(int col, int row) { return shadow_color_at(col, row); }
};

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

  // Drawing the screen also hands out new letters: weapon, armour and ready weapon take a to c,
  // then the rest follow in the order carried, so Rock goes from a to d.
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
  // The lookup uses the letters the last drawing gave, so 'a' now means the sword and no longer
  // the rock.
  EXPECT_EQ(find_item_by_letter(*hero, 'a'), sword);
  EXPECT_EQ(find_item_by_letter(*hero, 'd'), rock);

  // Kept letters stay as the pick-up gave them.
  options.constant_letters = true;
  rock->inventory_letter = 'q';
  show_inventory(*hero, nullptr, inventory_purpose::PLAIN);
  EXPECT_EQ(line(2), "[a] ( Sword  (your weapon)");
  EXPECT_EQ(line(8), "[q] ? Rock");
}

TEST_F(InventoryScreenTest, WithoutEquipmentTheInventoryTitleIsOnTop) {
  carry<ITEM>("Rock");
  show_inventory(*hero, nullptr, inventory_purpose::PLAIN);
  EXPECT_EQ(shadow_row(0), std::string(35, '-') + " Inventory " + std::string(34, '-'));
  EXPECT_EQ(line(2), "[a] ? Rock");

  hero->drop_item(hero->inventory.front(), false);
  show_inventory(*hero, nullptr, inventory_purpose::PLAIN);
  EXPECT_EQ(line(2), "You have no items.");
  EXPECT_EQ(shadow_row(0), std::string(80, ' '));
}

TEST_F(InventoryScreenTest, TheWeightTurnsYellowWhenBurdenedAndRedWhenOverloaded) {
  // Strength 12 carries 60000 grams: burdened above 30000, overloaded above 45000.
  ITEM* load = carry<ITEM>("Load", 30000);
  // The limit itself belongs to the lower band: 30000 still shows colour 10, and one gram more
  // turns it to 14.
  const struct {
    int32_t weight;
    const char* footer;
    int colour;
  } cases[] = {{30000, "[ 30000/60000 ]", 10}, {30001, "[ 30001/60000 ]", 14}, {45001, "[ 45001/60000 ]", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weight);
    load->base_weight = c.weight;
    show_inventory(*hero, nullptr, inventory_purpose::PLAIN);
    // The footer is 15 characters from column 33, so the weight starts at 35 and the capacity at
    // 41.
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
  // 5 of 10 regenerated means not ready, so this kit is greyed where the HP Kit fits.
  slow_kit->regeneration_time = 10;
  slow_kit->regeneration = 5;
  carry<ZESTAW_NAPRAWCZY>("Fix Kit")->purpose = purpose::REPAIR_FIX_ARMOR;
  auto* sword = carry<BRON_RECZNA>("Sword");
  sword->hit_points = 5;
  sword->max_hit_points = 10;
  auto* heavy = carry<PANCERZ>("Heavy Suit");
  heavy->mod_spd = -5;
  auto* fine = carry<PANCERZ>("Fine Suit");
  // All three modifiers stand at 1, which leaves nothing to improve; the Heavy Suit with -5 still
  // fits TO_IMPROVE.
  fine->mod_str = fine->mod_dex = fine->mod_spd = 1;
  ITEM* broken = carry<ITEM>("Broken");
  broken->hit_points = broken->max_hit_points = 0;
  carry<PIGULKA>("Pills")->hit_points = 1;  // a stack, however damaged

  const std::vector<std::string> names{"Gun",   "Ammo2",      "Ammo3",     "Body",  "HP Kit", "Slow Kit",
                                       "Fix Kit", "Sword", "Heavy Suit", "Fine Suit", "Broken", "Pills"};
  struct Case {
    int32_t purpose;
    ITEM* context;
    std::vector<std::string> fitting;
  };
  // A case gives the question, the item it is asked about and the names expected to stay lit. For
  // the Heavy Suit the two ready kits and the other suit will do, but not the suit itself.
  const Case cases[] = {
      {inventory_purpose::PLAIN, nullptr, names},
      {inventory_purpose::AMMO_FOR, gun, {"Ammo2"}},
      {inventory_purpose::CORPSE, nullptr, {"Body"}},
      {inventory_purpose::REPAIR_WITH, heavy, {"HP Kit", "Fix Kit", "Fine Suit"}},
      {inventory_purpose::FOR_HP_KIT, nullptr, {"Sword"}},
      {inventory_purpose::HP_KIT, nullptr, {"HP Kit"}},
      {inventory_purpose::TO_IMPROVE, nullptr, {"Heavy Suit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.purpose);
    show_inventory(*hero, c.context, c.purpose);
    std::vector<std::string> fitting;
    // Nothing is equipped, so item i stands on row 2 + i in carrying order, with its name from
    // column 7; a name in colour 7 fits, and another colour means greyed.
    for (int row = 2; row < 2 + static_cast<int>(names.size()); ++row) {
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

TEST_F(InventoryScreenTest, MendingQuestionsGreyOutWholeEquipment) {
  auto* sword = carry<BRON_RECZNA>("Sword");
  sword->hit_points = 3;
  sword->max_hit_points = 4;
  auto* suit = carry<PANCERZ>("Suit");
  hero->weapon = sword;
  hero->armor = suit;
  show_inventory(*hero, nullptr, inventory_purpose::REPAIR_WITH);
  EXPECT_EQ(line(2), "[a] ( Sword  (your weapon) <75%>");
  EXPECT_EQ(line(3), "[b] [ Suit  (your armor) <100%>");
  // 3 of 4 hit points is 75% and stays lit; the whole suit is greyed at 8, even though it is worn.
  EXPECT_EQ(colour(7, 2), 7);
  EXPECT_EQ(colour(7, 3), 8);
}

class ChooserTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    // 37 is one more than a page of 36 holds, so the second page has a single entry.
    for (int i = 0; i < 37; ++i) {
      things.push_back(own_item<ITEM>());
      things.back()->set_name("Thing " + std::to_string(i));
    }
    // Text under the chooser lets a test see that the screen is put back when it closes.
    print_text(0, 45, "the map");
  }
  // Queues the keys, runs the chooser to its end and fails if a key is left over, so a chooser
  // that returned too early would show.
  ITEM* choose(std::deque<int> keys) {
    type(std::move(keys));
    ITEM* chosen = choose_item_from_list(*hero, things, "Pick one");
    expect_all_keys_read();
    return chosen;
  }
  ITEM_LIST things;
};

// The page takes a to z and then 0 to 9, 26 + 10 = 36 entries on rows 4 to 39; index 26 therefore
// stands under 0 and index 35 under 9.
TEST_F(ChooserTest, ThirtySixEntriesAPageAndMoreBelow) {
  run_until_waiting([&] { choose_item_from_list(*hero, things, "Pick one"); });
  EXPECT_EQ(shadow_row(0).substr(34, 12), "- Pick one -");
  EXPECT_EQ(shadow_row(4).substr(0, 13), " a) ? Thing 0");
  EXPECT_EQ(shadow_row(39).substr(0, 14), " 9) ? Thing 35");
  EXPECT_EQ(shadow_row(40), std::string(80, ' '));
  EXPECT_EQ(shadow_row(42).substr(6, 11), "[ MORE >> ]");
  EXPECT_EQ(shadow_color_at(1, 4), 14);

  // The second page holds the one entry left, and no sign of more.
  type({escape_key});
  // Escape on a page with more below turns to the next page instead of leaving.
  run_until_waiting([&] { choose_item_from_list(*hero, things, "Pick one"); });
  EXPECT_EQ(shadow_row(4).substr(0, 14), " a) ? Thing 36");
  EXPECT_EQ(shadow_row(5), std::string(80, ' '));
  EXPECT_EQ(shadow_row(42), std::string(80, ' '));
}

TEST_F(ChooserTest, OnlyAnEntryOfTheListOrNothingComesBack) {
  const std::vector<ITEM*> all(things.begin(), things.end());
  EXPECT_EQ(choose({'0'}), all[26]);
  EXPECT_EQ(shadow_row(45).substr(0, 7), "the map");  // the screen is back
  // A letter past the last page's entries is ignored; a key of no page too.
  EXPECT_EQ(choose({escape_key, 'b', '9', '!', 'a'}), all[36]);
  // The blank turns to the second page; Enter on that last page leaves with nothing chosen.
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
