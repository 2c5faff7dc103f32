// Melee and the hero: the bomb game's contact rule, blows at the cell ahead,
// and what the hero's own rules hear of a fight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals.h"
#include "core/messages.h"
#include "creature_family/movement.h"
#include "hero_player/hero.h"
#include "tests/creature_family/creature_fixture.h"

namespace {

// Builds a pending message in full: a space, an at sign, the colour character and the text. The
// tests compare it for equality, so an extra message fails them too.
std::string shown(int colour, const std::string& text) {
  return std::string(" @") + static_cast<char>(colour) + text;
}

// What the hero's rules were told: "experience 7", "practice 9", "stop".
std::vector<std::string>& hero_calls() {
  // The static vector is one record for all tests, reached by the lambdas in SetUp without a
  // capture. SetUp has to empty it, or calls from an earlier test would be counted.
  static std::vector<std::string> calls;
  return calls;
}

class MeleeTest : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    hero_calls().clear();
    creature_services.add_experience = [](MONSTER& who, int32_t n) {
      hero_calls().push_back(who.name + " experience " + std::to_string(n));
    };
    creature_services.practice_skill = [](MONSTER& who, int32_t skill) {
      hero_calls().push_back(who.name + " practice " + std::to_string(skill));
    };
    creature_services.stop_repeated_action = [](MONSTER& who) {
      hero_calls().push_back(who.name + " stop");
    };
  }

  BOHATER* hero_at(int32_t x, int32_t y, int32_t lives = 3) {
    auto* hero = place<BOHATER>(x, y);
    // In the bomb game's contact rule a hit point is a life, so `lives` sets both the value and
    // the maximum.
    hero->hit_points.value = hero->hit_points.maximum = lives;
    return hero;
  }

  ZWIERZAK* animal(const char* name, int32_t x, int32_t y, int32_t direction) {
    auto* creature = place<ZWIERZAK>(x, y);
    creature->set_name(name);
    creature->direction = direction;
    // This is the number to look for in "experience 7" when the creature's death is credited to
    // the hero.
    creature->experience_value = 7;
    creature->hit_points.value = creature->hit_points.maximum = 2;
    return creature;
  }
};

TEST_F(MeleeTest, ACreatureThatWalksIntoTheHeroCostsHimOneLifeAndDies) {
  struct Case {
    const char* name;
    int32_t group;
    bool seen;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"an unseen enemy", creature_group::WROG, false, {"Player experience 7"}},
      {"a seen enemy", creature_group::WROG, true, {"Player experience 7"}},
      {"a neutral one gives no experience", creature_group::NEUTRAL, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero_calls().clear();
    message_buffer.clear_pending_messages();
    BOHATER* hero = hero_at(5, 5);
    ZWIERZAK* rat = animal("Rat", 6, 5, facing::WEST);
    rat->group = c.group;
    rat->seen_by_hero = c.seen;

    // The hero's cell is occupied, so the step turns into an attack and is reported as ATTACKED
    // instead of a move.
    EXPECT_EQ(rat->move_forward(), move_result::ATTACKED);
    EXPECT_EQ(hero->hit_points.value, 2);
    // The same message is expected in all three cases, so it does not depend on the rat being
    // seen.
    EXPECT_EQ(message_buffer.pending, shown(14, "Rat takes one your life and disappears!"));
    EXPECT_TRUE(rat->dead);
    // A dead creature leaves the map: its position becomes -1, its cell's flag goes down and it
    // joins the list of the dead.
    EXPECT_EQ(rat->x, -1);
    EXPECT_FALSE(level.map.has_monster(6, 5));
    EXPECT_EQ(level.dead_creatures.back(), rat);
    EXPECT_EQ(hero_calls(), c.calls);

    // The old hero leaves the cell, so the next case's hero is the one the rat meets at (5, 5).
    hero->set_position(-1, -1);
    level.dead_creatures.clear();
  }
}

TEST_F(MeleeTest, TheLastLifeTakenEndsTheHero) {
  BOHATER* hero = hero_at(5, 5, 1);
  ZWIERZAK* rat = animal("Rat", 5, 6, facing::NORTH);
  // Calling attack directly shows that the contact rule belongs to the blow itself and needs no
  // step forward.
  rat->attack(hero);
  EXPECT_TRUE(hero->dead);
  EXPECT_EQ(hero->glyph, '%');
  EXPECT_TRUE(rat->dead);
  // The order matters in this comparison: the hero's death is recorded before that of the rat that
  // caused it.
  EXPECT_EQ(level.dead_creatures, (OBJECT_LIST{hero, rat}));
}

TEST_F(MeleeTest, CreaturesNeverHurtOneAnother) {
  ZWIERZAK* rat = animal("Rat", 6, 5, facing::WEST);
  ZWIERZAK* bat = animal("Bat", 5, 5, facing::EAST);
  bat->group = creature_group::NEUTRAL;
  // Both are made visible, so the empty message buffer below cannot be explained by the hero not
  // seeing them.
  rat->seen_by_hero = bat->seen_by_hero = true;
  // The blow still counts as made, since the cell ahead holds a creature; true says nothing about
  // damage.
  EXPECT_TRUE(rat->attack_forward());
  EXPECT_EQ(rat->move_forward(), move_result::ATTACKED);
  EXPECT_EQ(bat->hit_points.value, 2);
  EXPECT_FALSE(bat->dead);
  EXPECT_FALSE(rat->dead);
  EXPECT_EQ(message_buffer.pending, "");
}

TEST_F(MeleeTest, TheHerosOwnBlowsHurtNobody) {
  BOHATER* hero = hero_at(5, 5);
  hero->direction = facing::EAST;
  hero->seen_by_hero = true;
  ZWIERZAK* rat = animal("Rat", 6, 5, facing::WEST);
  rat->seen_by_hero = true;
  // The hero's own attack also returns true, yet costs neither side a hit point and, unlike
  // contact from a creature, kills nobody.
  EXPECT_TRUE(hero->attack_forward());
  EXPECT_EQ(rat->hit_points.value, 2);
  EXPECT_FALSE(rat->dead);
  EXPECT_EQ(hero->hit_points.value, 3);
  EXPECT_EQ(message_buffer.pending, "");
  EXPECT_TRUE(hero_calls().empty());
}

TEST_F(MeleeTest, ABlowAtTheCellAheadStrikesTheTerrain) {
  struct Case {
    const char* name;
    int32_t strength;
    bool seen;
  };
  const Case cases[] = {
      {"too weak to do anything", 1, true},
      {"strong", 60, true},
      {"strong and unseen", 60, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    message_buffer.clear_pending_messages();
    level.map.cells[6][5] = test_terrain("Weak Wall");
    // Far more than one blow can take, so the wall still stands and the loss can be read from its
    // hit points.
    level.map.cells[6][5].hp = 1000;
    ZWIERZAK* rat = animal("Rat", 5, 5, facing::EAST);
    rat->strength.value = c.strength;
    rat->seen_by_hero = c.seen;

    EXPECT_TRUE(rat->attack_forward());
    // The natural weapon adds its damage of 0.
    const int32_t d = 1000 - level.map.cells[6][5].hp;
    EXPECT_GE(d, 0);
    EXPECT_LT(d, c.strength);
    std::string expected;
    // The text is chosen by the measured damage and not by the case, because even a strong blow
    // may draw 0 and be reported as without result.
    if (c.seen)
      expected =
          shown(7, d > 0 ? "Rat attacks Weak Wall." : "Rat attacks Weak Wall without any result.");
    EXPECT_EQ(message_buffer.pending, expected);
    // Frees the cell for the next case's rat, which is placed on the same spot.
    rat->set_position(-1, -1);
  }
}

TEST_F(MeleeTest, ABlowIntoNothingIsNoBlow) {
  // From row 0 the cell to the north would be row -1, outside the map, so there is nothing to
  // strike and the blow returns false.
  ZWIERZAK* rat = animal("Rat", 5, 0, facing::NORTH);
  EXPECT_FALSE(rat->attack_forward());
  rat->set_position(5, 5);
  rat->direction = facing::NORTH_EAST;  // no cell ahead
  EXPECT_FALSE(rat->attack_forward());
}

TEST_F(MeleeTest, TheHeroPractisesDodging) {
  BOHATER* hero = hero_at(5, 5);
  hero->seen_by_hero = true;
  hero->dexterity.value = 10;
  hero->skills[skill_index::DODGING] = 1000;
  // Dodging works without an attacker being given. The skill of 1000 is set so high that the test
  // scripts no draw for it.
  EXPECT_TRUE(hero->dodge(nullptr));
  EXPECT_EQ(message_buffer.pending, shown(7, "Player dodged."));
  // The number recorded is the skill index handed to practice_skill, so a successful dodge trains
  // dodging.
  EXPECT_EQ(hero_calls(), std::vector<std::string>{"Player practice 9"});
}

TEST_F(MeleeTest, TheHeroSeesAWoundedCreatureDropItsGrenade) {
  hero_at(2, 2);
  INTELIGENTNY* guard = place<INTELIGENTNY>(4, 4);
  guard->set_name("Guard");
  guard->seen_by_hero = true;
  guard->hit_points.value = 1;
  // The wound to come is as large as the value of 1, with the modifier of 10 standing on top of
  // it.
  guard->hit_points.modifier = 10;
  GRANAT* grenade = own_item<GRANAT>();
  grenade->set_name("Grenade");
  grenade->activated = true;
  // The grenade is handed over by hand, so its owner, the inventory list and the carried count
  // must all be set to agree.
  grenade->wlasciciel = guard;
  guard->inventory.push_back(grenade);
  guard->carried_count = 1;

  guard->take_wounds(1);
  EXPECT_TRUE(guard->inventory.empty());
  // The only call expected is the one that interrupts what the hero was repeating; the wound
  // brings him no experience.
  EXPECT_EQ(hero_calls(), std::vector<std::string>{"Player stop"});
  EXPECT_EQ(message_buffer.pending,
            shown(12, "Guard couldn't hold a Grenade (ACTIVATED) and drop it."));
}

}  // namespace
