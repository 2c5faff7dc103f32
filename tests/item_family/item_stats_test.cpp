// The statistics panel beside an item in the item menu: its rows, their
// exact texts, and the size the menu frames it with.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/screen.h"
#include "tests/item_family/item_fixture.h"

namespace {

// The panel's top left corner. rows() reads from the same point the tests draw at, so both must
// use these constants.
constexpr int panel_x = 41;
constexpr int panel_y = 3;

// Its members are public because the makers in PanelCase reach them through a plain ItemStatsTest
// reference, from outside the class.
class ItemStatsTest : public ItemTest {
 public:
  // Gives the item one gram and 1/1 hit points unless told otherwise, so a case names just the
  // values its rows depend on.
  template <typename T>
  T* make(int32_t weight = 1, int32_t hp = 1, int32_t max_hp = 1) {
    T* item = own<T>();
    item->base_weight = weight;
    item->hit_points = hp;
    item->max_hit_points = max_hp;
    return item;
  }

  // The panel's rows as drawn, each cut at the screen's edge and trimmed.
  std::vector<std::string> rows(int count) const {
    std::vector<std::string> out;
    for (int row = 0; row < count; ++row) {
      std::string text = shadow_row(panel_y + row).substr(panel_x);
      // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole text
      // is erased and the row compares equal to "".
      text.erase(text.find_last_not_of(' ') + 1);
      out.push_back(text);
    }
    return out;
  }
};

// One item and the panel it must give. The rows include the blank ones, since the height counts
// them too; a panel that draws nothing has height 0 and is still given one empty row to compare.
struct PanelCase {
  const char* label;
  // Takes the fixture as an argument, so the table can be built first and each item made when its
  // case runs. The makers are generic lambdas, which is why they must write t.template make.
  std::function<ITEM*(ItemStatsTest&)> make;
  std::vector<std::string> rows;  // every row of the panel's height
  int32_t width;
  int32_t height;
};

TEST_F(ItemStatsTest, PanelsOfEveryClass) {
  // The width is not simply that of the longest text: "REGEN: 1/2147483648" has 19 characters, yet
  // its panel reports 12.
  const std::vector<PanelCase> cases = {
      {"item body", [](auto& t) { return t.template make<ITEM>(500, 3, 5); },
       {"500 grams", "", "HP: 3/5", ""}, 12, 4},
      {"stack, weighed whole",
       [](auto& t) {
         // The weight row is for the whole stack: 5 pieces of 12 grams give 60.
         auto* stack = t.template make<LICZEBNY>(12);
         stack->count = 5;
         return stack;
       },
       {"60 grams", "", "HP: 1/1", ""}, 12, 4},
      {"mechanism", [](auto& t) { return t.template make<PRZEDMIOT_STERUJACY>(0); },
       {"0 grams", "", "HP: 1/1", ""}, 12, 4},
      {"junk", [](auto& t) { return t.template make<SMIEC>(7, 1, 1); }, {"7 grams", "", "HP: 1/1", ""}, 12, 4},
      {"programmer", [](auto& t) { return t.template make<PROGRAMATOR>(300, 2, 4); },
       {"300 grams", "", "HP: 2/4", ""}, 12, 4},
      {"pills",
       [](auto& t) {
         // Pills are weighed as a stack as well: 2 of 10 grams give 20.
         auto* pills = t.template make<PIGULKA>(10, 3, 3);
         pills->count = 2;
         return pills;
       },
       {"20 grams", "", "HP: 3/3", ""}, 12, 4},
      {"corpse", [](auto& t) { return t.template make<CIALO>(30000, -2, 5); },
       {"30000 grams", "", "HP: -2/5", ""}, 12, 4},
      {"armour draws nothing", [](auto& t) { return t.template make<ARMOR>(9); }, {""}, 0, 0},
      {"skin draws nothing", [](auto& t) { return t.template make<NO_ARMOR>(9); }, {""}, 0, 0},
      {"hand weapon, signs on 0 and below",
       [](auto& t) {
         // Zero takes a plus sign here, so the three values cover zero, negative and positive.
         auto* blade = t.template make<BRON_RECZNA>(1200, 10, 10);
         blade->hit = 0;
         blade->def = -2;
         blade->dmg = 7;
         return blade;
       },
       {"1200 grams", "", "HP: 10/10", "", "h2h HIT: +0", "h2h DEF: -2", "h2h DMG: +7"}, 12, 7},
      {"grenade, armed",
       [](auto& t) {
         // PWR and RNG carry no plus sign on a grenade, unlike the modifiers of weapons. The last
         // row tells the armed state, and the height is 8 either way.
         auto* bomb = t.template make<GRANAT>(400, 1, 20);
         bomb->pwr = 3;
         bomb->rng = -2;
         bomb->activated = true;
         return bomb;
       },
       {"400 grams", "", "HP: 1/20", "", "PWR: 3", "RNG: -2", "", "ACTIVATED!"}, 12, 8},
      {"grenade, unarmed", [](auto& t) { return t.template make<GRANAT>(400, 20, 20); },
       {"400 grams", "", "HP: 20/20", "", "PWR: 0", "RNG: 0", "", "inactive"}, 12, 8},
      {"armour with two modifiers",
       [](auto& t) {
         // ARM is printed without a plus sign and the modifiers with one. A modifier of 0 gets no
         // row, so two modifiers give height 8 and one gives 7.
         auto* suit = t.template make<PANCERZ>(8000, 40, 50);
         suit->arm = 5;
         suit->mod_dex = -1;
         suit->mod_spd = 2;
         return suit;
       },
       {"8000 grams", "", "HP: 40/50", "", "ARM: 5", "DEX: -1", "SPD: +2", ""}, 12, 8},
      {"armour with one modifier",
       [](auto& t) {
         auto* suit = t.template make<PANCERZ>(8000, 40, 50);
         suit->arm = -3;
         suit->mod_str = 1;
         return suit;
       },
       {"8000 grams", "", "HP: 40/50", "", "ARM: -3", "STR: +1", ""}, 12, 7},
      {"battery losing charge slowly",
       [](auto& t) {
         // A negative rate is shown as one point per that many: -4 becomes 1/4. A positive rate is
         // shown the other way round, so 3 becomes 3/1.
         auto* battery = t.template make<BATERIA>(200);
         battery->capacity = 50;
         battery->recharge_rate = -4;
         return battery;
       },
       {"200 grams", "", "HP: 1/1", "CAP: 50 EP", "REGEN: 1/4", ""}, 12, 6},
      {"battery recharging",
       [](auto& t) {
         auto* battery = t.template make<BATERIA>(200);
         battery->capacity = 50;
         battery->recharge_rate = 3;
         return battery;
       },
       {"200 grams", "", "HP: 1/1", "CAP: 50 EP", "REGEN: 3/1", ""}, 12, 6},
      {"battery without recharge",
       [](auto& t) {
         // With the rate left alone the REGEN row stays blank but is still counted, so the height
         // is 6 as for the other batteries.
         auto* battery = t.template make<BATERIA>(200);
         battery->capacity = -5;
         return battery;
       },
       {"200 grams", "", "HP: 1/1", "CAP: -5 EP", "", ""}, 12, 6},
      {"battery at the lowest rate",
       [](auto& t) {
         // The magnitude of INT_MIN, 2147483648, does not fit in 32 bits. Negating the rate as an
         // int32_t would overflow, so the text has to come from a wider value.
         auto* battery = t.template make<BATERIA>(200);
         battery->recharge_rate = INT_MIN;
         return battery;
       },
       {"200 grams", "", "HP: 1/1", "CAP: 0 EP", "REGEN: 1/2147483648", ""}, 12, 6},
      {"reusable repair kit",
       [](auto& t) {
         // LOAD is the charge as a percentage of the full time: 5 of 10 gives 50%. The single-use
         // kit further down sets neither value and gets no LOAD row, which makes its panel one row
         // shorter.
         auto* kit = t.template make<ZESTAW_NAPRAWCZY>(100);
         kit->regeneration_time = 10;
         kit->regeneration = 5;
         return kit;
       },
       {"100 grams", "", "HP: 1/1", "", "LOAD: 50%", "", ""}, 12, 7},
      {"kit charge too large to multiply",
       [](auto& t) {
         // The true percentage, INT_MAX times 100, is far beyond 32 bits; the row shows it held at
         // 2147483647 instead of wrapped round.
         auto* kit = t.template make<ZESTAW_NAPRAWCZY>(100);
         kit->regeneration_time = 1;
         kit->regeneration = INT_MAX;
         return kit;
       },
       {"100 grams", "", "HP: 1/1", "", "LOAD: 2147483647%", "", ""}, 12, 7},
      {"single-use repair kit", [](auto& t) { return t.template make<ZESTAW_NAPRAWCZY>(100); },
       {"100 grams", "", "HP: 1/1", "", "", ""}, 12, 6},
      {"CPU",
       [](auto& t) {
         // PROG.SIZE is the length of the program text, and "MOVE 5" has 6 characters. FREQ is not
         // set here, so 20 is what a new CPU starts with.
         auto* cpu = t.template make<PROCESOR>(50);
         cpu->quality = 3;
         cpu->program = "MOVE 5";
         return cpu;
       },
       {"50 grams", "", "HP: 1/1", "", "QUAL: 3", "FREQ: 20", "PROG.SIZE: 6", ""}, 12, 8},
      {"robot leg", [](auto& t) { return t.template make<NOGA_ROBOTA>(2000); },
       {"2000 grams", "", "HP: 1/1", "", "MOVE PWR: 10", "", ""}, 15, 7},
      {"ammunition with power only",
       [](auto& t) {
         // Rounds show no hit points, and an accuracy of 0 gets no row. The weight is 3 rounds of
         // 2 grams.
         auto* rounds = t.template make<AMUNICJA>(2);
         rounds->count = 3;
         rounds->pwr = 3;
         return rounds;
       },
       {"6 grams", "rng PWR: +3", ""}, 12, 3},
      {"ammunition with accuracy only",
       [](auto& t) {
         // A panel with accuracy is 4 rows high whether or not power follows it; with power alone
         // it is 3.
         auto* rounds = t.template make<AMUNICJA>(2);
         rounds->acc = -2;
         return rounds;
       },
       {"2 grams", "rng ACC: -2", "", ""}, 12, 4},
      {"ammunition with both",
       [](auto& t) {
         auto* rounds = t.template make<AMUNICJA>(2);
         rounds->acc = 1;
         rounds->pwr = -1;
         return rounds;
       },
       {"2 grams", "rng ACC: +1", "rng PWR: -1", ""}, 12, 4},
      {"gun with an empty magazine",
       [](auto& t) {
         // A gun prints its zero values as +0, where loose rounds leave them out. An empty
         // magazine ends the panel with the count against the capacity, 0/15.
         auto* gun = t.template make<BRON_STRZELAJACA>(900, 4, 5);
         gun->pwr = -1;
         gun->hit = 1;
         gun->dmg = 2;
         gun->magazine_capacity = 15;
         return gun;
       },
       {"900 grams", "", "HP: 4/5", "", "rng ACC: +0", "rng PWR: -1", "", "h2h HIT: +1", "h2h DEF: +0",
        "h2h DMG: +2", "", "Ammo: 0/15"},
       12, 12},
      {"loaded gun, as wide as its rounds' name",
       [](auto& t) {
         // Loaded rounds replace the Ammo row with their name and their own panel: 11 rows of the
         // gun, 1 for the name and 3 for the rounds make 15. The weight is 900 + 12 x 5 = 960, and
         // the width 20 is the length of "12 x 9mm Rounds (AP)".
         auto* gun = t.template make<BRON_STRZELAJACA>(900, 5, 5);
         gun->acc = 2;
         gun->magazine_capacity = 15;
         gun->magazine.set_name("9mm Rounds");
         gun->magazine.count = 12;
         gun->magazine.base_weight = 5;
         gun->magazine.pwr = 3;
         gun->magazine.properties = property::ARMOR_PERCING;
         return gun;
       },
       {"960 grams", "", "HP: 5/5", "", "rng ACC: +2", "rng PWR: +0", "", "h2h HIT: +0", "h2h DEF: +0",
        "h2h DMG: +0", "", "12 x 9mm Rounds (AP)", "60 grams", "rng PWR: +3", ""},
       20, 15},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Without this, rows left by a taller panel of an earlier case would show up under a shorter
    // one.
    clear_display();
    ITEM* item = c.make(*this);
    // Starting at -1 shows that a class which draws nothing still sets both sizes to 0.
    int32_t width = -1;
    int32_t height = -1;
    item->draw_stats(panel_x, panel_y, width, height);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    EXPECT_EQ(rows(static_cast<int>(c.rows.size())), c.rows);
    // Nothing is drawn below the panel.
    EXPECT_EQ(rows(static_cast<int>(c.rows.size()) + 3).back(), "");
  }
}

TEST_F(ItemStatsTest, PanelIsDrawnInTheCallersColourMagazineIncluded) {
  auto* gun = make<BRON_STRZELAJACA>(900, 5, 5);
  gun->magazine.set_name("Shells");
  gun->magazine.count = 2;
  gun->magazine.acc = 1;
  // The colour is set once, before the call, so a colour change inside the panel or its magazine
  // part would show in the rows checked below.
  set_color(11);
  int32_t width = 0;
  int32_t height = 0;
  gun->draw_stats(panel_x, panel_y, width, height);
  EXPECT_EQ(shadow_color_at(panel_x, panel_y), 11);
  // Row 11 holds the rounds' name, right after the gun's 11 rows, and row 13 their accuracy, after
  // the weight in row 12.
  EXPECT_EQ(shadow_color_at(panel_x, panel_y + 11), 11);
  EXPECT_EQ(shadow_color_at(panel_x, panel_y + 13), 11);
  // "2 x Shells" has 10 characters, so the width stays at 12. The height is 11 + 1 + 4, as rounds
  // with accuracy take 4 rows.
  EXPECT_EQ(width, 12);
  EXPECT_EQ(height, 16);
}

// The parts count towards the weight: 5000 + 2000 + 50 + 900 = 7950. Three parts add three rows to
// the 8 of an empty shell, and the gun's long name is cut at 23 characters, the panel's width.
TEST_F(ItemStatsTest, ShellListsItsPartsByDisplayNameCutToTheWidth) {
  auto* shell = make<POWLOKA_ROBOTA>(5000, 30, 30);
  shell->move_slots = 2;
  shell->action_slots = 1;
  auto* leg = make<NOGA_ROBOTA>(2000);
  leg->set_name("Robot Leg");
  auto* cpu = make<PROCESOR>(50);
  cpu->set_name("CPU");
  // Group 0 is what turns the plain name "CPU" into "Friendly CPU" in the list, which shows that
  // the row uses the display name and not the name field.
  cpu->group = 0;
  auto* gun = make<BRON_STRZELAJACA>(900);
  gun->set_name("Heavy Automatic Plasmagun Repeater");
  shell->move_items = {leg, cpu};
  shell->action_items = {gun};

  int32_t width = 0;
  int32_t height = 0;
  shell->draw_stats(panel_x, panel_y, width, height);

  EXPECT_EQ(width, 23);
  EXPECT_EQ(height, 11);
  EXPECT_EQ(rows(11), (std::vector<std::string>{"7950 grams", "", "HP: 30/30", "", "MOVE SLOTS: 2",
                                                 "Robot Leg", "Friendly CPU", "", "ACTION SLOTS: 1",
                                                 "Heavy Automatic Plasmag", ""}));
  // The shell lets go of its parts before the fixture is torn down, because they were made through
  // own() in their own right and must not be reached through the shell's lists any more.
  shell->move_items.clear();
  shell->action_items.clear();
}

// Both slot headings are drawn even with no slots and no parts, and each is followed by a blank
// row.
TEST_F(ItemStatsTest, EmptyShell) {
  auto* shell = make<POWLOKA_ROBOTA>(5000, 30, 30);
  int32_t width = 0;
  int32_t height = 0;
  shell->draw_stats(panel_x, panel_y, width, height);
  EXPECT_EQ(width, 23);
  EXPECT_EQ(height, 8);
  EXPECT_EQ(rows(8), (std::vector<std::string>{"5000 grams", "", "HP: 30/30", "", "MOVE SLOTS: 0", "",
                                                "ACTION SLOTS: 0", ""}));
}

}  // namespace
