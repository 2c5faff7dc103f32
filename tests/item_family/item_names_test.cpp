// What the player reads about an item by name: display names with counts,
// tags and appearances, the articles before them, and inventory lines.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/exit_codes.h"
#include "core/screen.h"
#include "data_defs/definitions.h"
#include "hero_player/hero.h"
#include "hero_player/services.h"
#include "tests/item_family/item_fixture.h"

namespace {

// Checks the text a player reads for an item: its display name, the article in front and its
// inventory line. Two tables, item name to appearance and the set of names the hero knows, answer
// the look-ups that SetUp installs in item_services. Tests build items with named() and, where
// identification matters, call enter_hero() first, because without a hero an item shows its own
// name. Expected strings are then compared with the naming methods or with the screen's shadow
// rows.
class ItemNamesTest : public ItemTest {
 protected:
  // Both tables are function-local statics that outlive a single test, so they are emptied here;
  // otherwise a name learned in one test would still be known in the next. The look-ups are
  // installed after the base set-up, so they are the ones in force when a test body starts.
  void SetUp() override {
    ItemTest::SetUp();
    appearances().clear();
    known().clear();
    item_services.unidentified_appearance = _fake_appearance;
    item_services.hero_knows_item_name = _fake_knows;
  }

 public:
  // The hero exists from here on (he is on no cell).
  BOHATER* enter_hero() {
    auto* hero = new BOHATER;
    level.creatures.push_back(hero);
    level.hero = hero;
    return hero;
  }

  // Goes through own(), so the item is in level.all_items but on no cell. It must be public: the
  // case lambdas call it through an ItemNamesTest&, and a derived test class has no protected
  // access through a base reference.
  template <typename T = ITEM>
  T* named(const std::string& name) {
    T* item = own<T>();
    item->set_name(name);
    return item;
  }

  // item name -> appearance name
  static std::map<std::string, std::string>& appearances() {
    static std::map<std::string, std::string> table;
    return table;
  }
  static std::set<std::string>& known() {
    static std::set<std::string> names;
    return names;
  }

 private:
  // nullopt means the name has no separate appearance, so the item is shown under its own name, as
  // "Rock" is below.
  static std::optional<std::string> _fake_appearance(const std::string& name) {
    const auto found = appearances().find(name);
    if (found == appearances().end()) return std::nullopt;
    return found->second;
  }
  static bool _fake_knows(const std::string& name) { return known().count(name) > 0; }
};

struct NameCase {
  const char* label;
  // Takes the fixture so that each item is built only when its case runs. The lambdas return
  // different item classes, and std::function converts each pointer to ITEM*.
  std::function<ITEM*(ItemNamesTest&)> make;
  const char* shown;
  const char* article;
  const char* the;
};

// No hero is entered, so every case starts from the item's own name. A count above one puts "3 x "
// in front and empties both articles; a count of one behaves like a plain item. The article looks
// at the first letter in either case, counts y as a vowel and falls back to "a " for an empty
// name.
TEST_F(ItemNamesTest, DisplayNamesAndTheirArticles) {
  const std::vector<NameCase> cases = {
      {"plain item", [](auto& t) { return t.named("Rock"); }, "Rock", "a ", "the "},
      {"lower-case vowel", [](auto& t) { return t.named("apple"); }, "apple", "an ", "the "},
      {"y is a vowel", [](auto& t) { return t.named("Yellow Key"); }, "Yellow Key", "an ", "the "},
      {"upper-case U", [](auto& t) { return t.named("Uzi"); }, "Uzi", "an ", "the "},
      {"no name", [](auto& t) { return t.named(""); }, "", "a ", "the "},
      {"stack of one", [](auto& t) { return t.template named<LICZEBNY>("Rock"); }, "Rock", "a ", "the "},
      {"stack of three",
       [](auto& t) {
         // t is a generic lambda's parameter, so its type is dependent and the word template is
         // needed for the compiler to read the < as opening template arguments.
         auto* stack = t.template named<LICZEBNY>("Rock");
         stack->count = 3;
         return stack;
       },
       "3 x Rock", "", ""},
      {"pills count too",
       [](auto& t) {
         auto* pills = t.template named<PIGULKA>("Red Pill");
         pills->count = 12;
         return pills;
       },
       "12 x Red Pill", "", ""},
      {"ammunition tags",
       [](auto& t) {
         auto* rounds = t.template named<AMUNICJA>("9mm");
         rounds->count = 30;
         rounds->properties = property::ARMOR_PERCING | property::CHEM_POISON;
         return rounds;
       },
       "30 x 9mm (AP/CP)", "", ""},
      {"ammunition without tag bits",
       [](auto& t) {
         auto* rounds = t.template named<AMUNICJA>("Shells");
         // Neither of these bits has a tag, so the brackets are left out altogether instead of
         // being shown empty.
         rounds->properties = property::NORMAL | property::POWER_SHIELD;
         return rounds;
       },
       "Shells", "a ", "the "},
      {"armed grenade",
       [](auto& t) {
         auto* bomb = t.template named<GRANAT>("Small Bomb");
         bomb->activated = true;
         return bomb;
       },
       "Small Bomb (ACTIVATED)", "a ", "the "},
      {"unarmed grenade", [](auto& t) { return t.template named<GRANAT>("Small Bomb"); }, "Small Bomb",
       "a ", "the "},
      {"powered hand weapon",
       [](auto& t) {
         auto* blade = t.template named<BRON_RECZNA>("Energy Blade");
         blade->power_state = power_on;
         return blade;
       },
       "Energy Blade (ACTIVATED)", "an ", "the "},
      {"hand weapon switched off",
       [](auto& t) {
         auto* blade = t.template named<BRON_RECZNA>("Energy Blade");
         blade->power_state = power_off;
         return blade;
       },
       "Energy Blade", "an ", "the "},
      {"powered armour",
       [](auto& t) {
         auto* suit = t.template named<PANCERZ>("Power Suit");
         suit->power_state = power_on;
         return suit;
       },
       "Power Suit (ACTIVATED)", "a ", "the "},
      {"armour that has no power",
       [](auto& t) { return t.template named<PANCERZ>("Leather Jacket"); }, "Leather Jacket", "a ",
       "the "},
      {"friendly CPU",
       [](auto& t) {
         auto* cpu = t.template named<PROCESOR>("CPU");
         cpu->group = 0;
         return cpu;
       },
       "Friendly CPU", "a ", "the "},
      {"enemy CPU",
       [](auto& t) {
         auto* cpu = t.template named<PROCESOR>("CPU");
         // The group word becomes part of the shown name, so the article follows it: "Enemy CPU"
         // takes "an " where a plain "CPU" takes "a ".
         cpu->group = 1;
         return cpu;
       },
       "Enemy CPU", "an ", "the "},
      {"neutral CPU", [](auto& t) { return t.template named<PROCESOR>("CPU"); }, "CPU", "a ", "the "},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.label);
    ITEM* item = c.make(*this);
    EXPECT_EQ(item->display_name(), c.shown);
    EXPECT_EQ(item->name_with_article(), c.article);
    EXPECT_EQ(item->name_with_the(), c.the);
  }
}

TEST_F(ItemNamesTest, BeforeAnyHeroExistsTheOwnNameIsUsedWithoutAsking) {
  appearances()["Orange Pill"] = "Small Pill";
  // With no hero the look-ups are not even needed.
  item_services.unidentified_appearance = nullptr;
  // With a hero present a missing look-up is a fatal error, so a correct name here shows that
  // neither was called.
  item_services.hero_knows_item_name = nullptr;
  EXPECT_EQ(named<PIGULKA>("Orange Pill")->display_name(), "Orange Pill");
}

TEST_F(ItemNamesTest, UnidentifiedItemShowsItsAppearanceUntilTheHeroLearnsItsName) {
  enter_hero();
  appearances()["Orange Pill"] = "Small Pill";
  appearances()["Frag Grenade"] = "Black Sphere";
  auto* pills = named<PIGULKA>("Orange Pill");
  pills->count = 2;
  auto* pill = named<PIGULKA>("Orange Pill");
  auto* grenade = named<GRANAT>("Frag Grenade");
  grenade->activated = true;

  EXPECT_EQ(pills->display_name(), "2 x Small Pill");
  EXPECT_EQ(pill->display_name(), "Small Pill");
  EXPECT_EQ(pill->name_with_article(), "a ") << "the article follows what is shown";
  EXPECT_EQ(grenade->display_name(), "Black Sphere (ACTIVATED)");
  EXPECT_EQ(named("Rock")->display_name(), "Rock");

  // Knowledge is kept per name: the pills switch to their own name and their article to "an ",
  // while the grenade keeps its appearance. Count and "(ACTIVATED)" wrap whichever name is shown.
  known().insert("Orange Pill");
  EXPECT_EQ(pills->display_name(), "2 x Orange Pill");
  EXPECT_EQ(pill->name_with_article(), "an ");
  EXPECT_EQ(grenade->display_name(), "Black Sphere (ACTIVATED)");
}

TEST_F(ItemNamesTest, NamingWithAHeroButNoLookUpIsAnInternalError) {
  enter_hero();
  item_services.unidentified_appearance = nullptr;
  const FatalReport report = expect_fatal([&] { named("Rock")->display_name(); });
  EXPECT_EQ(report.code, exit_code::internal_error);
  EXPECT_NE(report.message.find("unidentified_appearance"), std::string::npos);

  // Supplies an appearance for any name, which leaves hero_knows_item_name as the one missing
  // look-up for the second report to name.
  item_services.unidentified_appearance = [](const std::string&) -> std::optional<std::string> {
    return "Small Pill";
  };
  item_services.hero_knows_item_name = nullptr;
  const FatalReport second = expect_fatal([&] { named("Rock")->display_name(); });
  EXPECT_NE(second.message.find("hero_knows_item_name"), std::string::npos);
}

// The start-up wiring: the registry's table and the hero's known names.
TEST_F(ItemNamesTest, GameServicesAnswerFromTheRegistryAndTheHero) {
  // Replaces the look-ups installed by SetUp. The fixture's own tables stay empty, so both answers
  // below must come from definitions and hero->known_items.
  register_game_services();
  definitions.unidentified_names["Red Pill"] = {"Small Pill", 12};
  BOHATER* hero = enter_hero();
  auto* pill = named<PIGULKA>("Red Pill");
  EXPECT_EQ(pill->display_name(), "Small Pill");
  hero->known_items.insert("Red Pill");
  EXPECT_EQ(pill->display_name(), "Red Pill");
}

// ---- inventory list lines ----

TEST_F(ItemNamesTest, ListLineShowsLetterGlyphNameAndSuffix) {
  auto* sword = named<BRON_RECZNA>("Sword");
  sword->inventory_letter = 'c';
  sword->colour = 4;
  set_color(10);

  sword->draw_list_line(2, 5, " (wielded)");

  // Drawing starts at column 2, so the brackets fall on 2 and 4, the letter on 3, the glyph on 6
  // and the name on 8. The letter has its own colour 14, the glyph takes the item's colour 4, and
  // the rest keeps the colour 10 set beforehand.
  EXPECT_EQ(shadow_row(5).substr(0, 23), "  [c] ( Sword (wielded)");
  EXPECT_EQ(shadow_color_at(2, 5), 10);
  EXPECT_EQ(shadow_color_at(3, 5), 14);
  EXPECT_EQ(shadow_color_at(4, 5), 10);
  EXPECT_EQ(shadow_color_at(6, 5), 4);
  EXPECT_EQ(shadow_color_at(8, 5), 10);
}

TEST_F(ItemNamesTest, ListLineUsesTheDisplayName) {
  enter_hero();
  appearances()["Orange Pill"] = "Small Pill";
  auto* pills = named<PIGULKA>("Orange Pill");
  pills->count = 3;
  pills->inventory_letter = 'a';
  pills->draw_list_line(0, 0, "");
  EXPECT_EQ(shadow_row(0).substr(0, 22), "[a] , 3 x Small Pill  ");
}

TEST_F(ItemNamesTest, LoadedGunShowsItsRoundsBetweenAngleBrackets) {
  auto* gun = named<BRON_STRZELAJACA>("Pistol");
  gun->inventory_letter = 'b';
  gun->magazine.set_name("9mm");
  gun->magazine.count = 12;
  gun->magazine.properties = property::ARMOR_PERCING;

  gun->draw_list_line(0, 1, "(wielded)");
  // The magazine is an item itself and appears under its display name, count and tags included.
  // This suffix has no leading space, so the gap before it comes with the rounds and disappears
  // once the magazine is empty.
  EXPECT_EQ(shadow_row(1).substr(0, 40), "[b] \\ Pistol <12 x 9mm (AP)> (wielded)  ");

  gun->magazine.count = 0;
  // The loaded line fills 38 columns and the empty one 21, so without clearing, the old tail could
  // remain and spoil the comparison of 40 columns.
  clear_display();
  gun->draw_list_line(0, 1, "(wielded)");
  EXPECT_EQ(shadow_row(1).substr(0, 40), "[b] \\ Pistol(wielded)" + std::string(19, ' '));
}

}  // namespace
