// The decision of an intelligent creature step by step, with its draws
// scripted: what it sees, when it changes state, each threshold of its
// tactics on both sides, and how it flees and wanders.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/globals.h"
#include "core/messages.h"
#include "core/random.h"
#include "creature_family/movement.h"
#include "hero_player/hero.h"
#include "tests/creature_family/intelligent_fixture.h"

namespace {

std::string message(const std::string& text, char colour) {
  return std::string(" @") + colour + text;
}

// ---- looking ----

// Seen nearer than the sight (12), or anywhere on a searchlit cell.
TEST_F(IntelligentTest, CreaturesAreSeenNearerThanTheSightOrUnderASearchlight) {
  picture(open_room());
  INTELIGENTNY* soldier = soldier_at({5, 5});
  BOHATER* hero = hero_at({17, 5});
  soldier->look_around();
  EXPECT_TRUE(soldier->visible_enemies.empty());
  hero->set_position(16, 5);
  soldier->look_around();
  EXPECT_EQ(soldier->visible_enemies, (CREATURE_LIST{hero}));

  // On the level whose searchlights light their beams at every look, one
  // aimed at (20, 10) shows the hero standing there.
  level.id = "ben";
  auto* lamp = place<REFLEKTOR>(20, 1);
  lamp->enemy_x = lamp->beam_target_x = 20;
  lamp->enemy_y = lamp->beam_target_y = 10;
  hero->set_position(20, 10);
  soldier->set_position(2, 20);
  soldier->look_around();
  EXPECT_FALSE(level.map.in_view(20, 10));
  EXPECT_EQ(soldier->visible_enemies, (CREATURE_LIST{hero}));
}

// A blast hides what lies under it, a bomb included; hidden mechanisms are
// never seen.
TEST_F(IntelligentTest, ItemsUnderABlastAndMechanismsAreNotSeen) {
  picture(open_room());
  INTELIGENTNY* soldier = soldier_at({5, 5});
  auto* covered = lay<PIGULKA>({8, 5});
  GRANAT* bomb = lay_armed_bomb({8, 5}, property::INCENDIARY);
  level.map.add_blast(8, 5, 3);
  lay<PRZEDMIOT_STERUJACY>({9, 5});
  auto* pill = lay<PIGULKA>({10, 5});
  soldier->look_around();
  EXPECT_EQ(soldier->visible_items, (ITEM_LIST{pill}));
  EXPECT_EQ(level.map.get_ai_marks(8, 5), 0);
  level.map.clear_blast(8, 5);
  soldier->look_around();
  EXPECT_EQ(soldier->visible_items, (ITEM_LIST{covered, bomb, pill}));
}

TEST_F(IntelligentTest, LookingAroundSettlesTheTargetAndTheState) {
  enum class Target { NONE, THE_HERO, ANOTHER };
  struct Case {
    const char* what;
    int32_t state;
    Target target;
    bool hero_in_sight;
    int32_t state_after;
  };
  const Case cases[] = {
      {"idle, sees him", st::IDLE, Target::NONE, true, st::FIGHTING},
      {"searching, sees its target", st::SEARCHING, Target::THE_HERO, true, st::FIGHTING},
      {"pursuing, sees its target", st::PURSUING, Target::THE_HERO, true, st::PURSUING},
      {"pursuing, sees another", st::PURSUING, Target::ANOTHER, true, st::FIGHTING},
      {"fleeing, sees its target", st::FLEEING, Target::THE_HERO, true, st::FLEEING},
      {"fleeing, sees another", st::FLEEING, Target::ANOTHER, true, st::FIGHTING},
      {"pursuing, nobody", st::PURSUING, Target::THE_HERO, false, st::SEARCHING},
      {"fighting, nobody", st::FIGHTING, Target::THE_HERO, false, st::SEARCHING},
      {"fleeing, nobody", st::FLEEING, Target::THE_HERO, false, st::FLEEING},
      {"idle, nobody", st::IDLE, Target::NONE, false, st::IDLE},
  };
  picture(open_room());
  BOHATER* hero = hero_at({10, 5});
  INTELIGENTNY* other = soldier_at({-1, -1});
  other->group = creature_group::BOHATER;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    INTELIGENTNY* soldier = soldier_at({5, 5});
    hero->set_position(c.hero_in_sight ? 10 : 30, c.hero_in_sight ? 5 : 18);
    soldier->ai_state = c.state;
    soldier->target = c.target == Target::NONE       ? nullptr
                      : c.target == Target::THE_HERO ? static_cast<MONSTER*>(hero)
                                                     : other;
    soldier->look_around();
    EXPECT_EQ(soldier->ai_state, c.state_after);
    EXPECT_EQ(soldier->target, c.hero_in_sight ? hero : nullptr);
    if (c.hero_in_sight) {
      EXPECT_EQ(POINT(soldier->enemy_x, soldier->enemy_y), POINT(10, 5));
    }
    soldier->set_position(-1, -1);
  }
}

// ---- danger ----

TEST_F(IntelligentTest, CellDangerThresholdsLieWhereTheResistanceSaysOnBothSides) {
  struct Case {
    const char* what;
    int32_t marks;
    int32_t gas_kind;
    int32_t density;
    int32_t resist_index;
    int32_t resist;
    int32_t armour_bits;
    int32_t expected;
  };
  const Case cases[] = {
      {"fire bomb, fire resist 90", ai_mark::FIRE_BOMB, 0, 0, resist_index::FIRE, 90, 0, 1},
      {"fire 9 against resist 10", 0, property::INCENDIARY, 9, resist_index::FIRE, 10, 0, 0},
      {"fire 10 against resist 10", 0, property::INCENDIARY, 10, resist_index::FIRE, 10, 0, 9},
      {"fire 5 against resist -10", 0, property::INCENDIARY, 5, resist_index::FIRE, -10, 0, 5},
      {"radiation 14 against 20", 0, property::RADIOACTIVE, 14, resist_index::RADIATION, 20, 0, 0},
      {"radiation 15 against 20", 0, property::RADIOACTIVE, 15, resist_index::RADIATION, 20, 0, 4},
      {"radiation, armour", 0, property::RADIOACTIVE, 30, 0, 0, property::RADIOACTIVE, 0},
      {"poison, armour", 0, property::CHEM_POISON, 30, 0, 0, property::CHEM_POISON, 0},
      {"slowing", 0, property::PARALYZE, 30, resist_index::PARALYSIS, 0, 0, 10},
      {"slowing, resisted", 0, property::PARALYZE, 30, resist_index::PARALYSIS, 60, 0, 0},
      {"slowing, stun resisted", 0, property::PARALYZE, 30, resist_index::STUN, 60, 0, 10},
      {"slowing, armour", 0, property::PARALYZE, 30, 0, 0, property::PARALYZE, 0},
      {"stun", 0, property::STUN, 30, resist_index::PARALYSIS, 60, 0, 10},
      {"stun, resisted", 0, property::STUN, 30, resist_index::STUN, 60, 0, 0},
      {"two kinds in one cloud", 0, property::STUN | property::CHEM_POISON, 30, 0, 0, 0, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    picture(open_room());
    INTELIGENTNY* soldier = soldier_at({5, 5});
    soldier->look_around();
    soldier->resists[c.resist_index] = c.resist;
    soldier->natural_armor.properties = c.armour_bits;
    level.map.add_ai_marks(7, 5, c.marks);
    if (c.density > 0) { ASSERT_TRUE(level.add_gas(7, 5, c.gas_kind, c.density)); }
    EXPECT_EQ(soldier->cell_danger(7, 5), c.expected);
    level.clear_level();
  }
}

// ---- the decision, step by step ----

class DecisionTest : public IntelligentTest {
 protected:
  // A soldier fighting the hero four cells east of it, with none of the
  // tactics that draw unless a test allows them.
  void SetUp() override {
    IntelligentTest::SetUp();
    picture(open_room());
    soldier = soldier_at({5, 5});
    soldier->seen_by_hero = true;
    soldier->ai_restrictions = ai_restriction::NO_GRENADES | ai_restriction::NO_BOOSTERS |
                               ai_restriction::NO_WEAPON_CHANGES;
    hero = hero_at({9, 5}, 20);
    // Items are named as the hero would see them.
    item_services.unidentified_appearance = [](const std::string&) -> std::optional<std::string> {
      return std::nullopt;
    };
  }

  void allow(int32_t restriction) { soldier->ai_restrictions &= ~restriction; }

  INTELIGENTNY* soldier = nullptr;
  BOHATER* hero = nullptr;
};

TEST_F(DecisionTest, HealingWaitsForBadWoundsAndCuresForEitherCounter) {
  struct Case {
    const char* what;
    int32_t purpose_code;
    int32_t hit_points;
    int32_t radiation;
    int32_t poison;
    bool eaten;
  };
  const Case cases[] = {
      {"healing, unhurt", purpose::INCRASE_HP, 20, 0, 0, false},
      {"healing, badly wounded", purpose::INCRASE_HP, 10, 0, 0, true},
      {"antidote, poisoned", purpose::DECRASE_CHEM_POISON, 20, 0, 5, true},
      {"anti-radiation, irradiated", purpose::DECRASE_RADIOACTIVE, 20, 5, 0, true},
      {"antidote, neither", purpose::DECRASE_CHEM_POISON, 20, 0, 0, false},
  };
  soldier->ai_restrictions |= ai_restriction::NO_FLEEING;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    soldier->hit_points.value = c.hit_points;
    soldier->status[status_index::RADIATION] = c.radiation;
    soldier->status[status_index::POISON] = c.poison;
    PIGULKA* pill = give_pill(*soldier, c.purpose_code, "Pill");
    pill->count = 2;
    const int32_t code = soldier->pobierz_akcje();
    EXPECT_EQ(pill->count, c.eaten ? 1 : 2);
    EXPECT_EQ(code == ACT_INVENTORY, c.eaten);
    soldier->drop_item(pill, false);
  }
}

// Near death it flees on a draw below 2, or 6 while its target is not
// badly wounded; not near death, a fleer gives up on a draw of 0 in 20.
TEST_F(DecisionTest, FleeingStartsAndEndsOnItsDraws) {
  struct Case {
    const char* what;
    int32_t hit_points;
    int32_t target_hit_points;
    int32_t state;
    DRAWS draws;
    int32_t state_after;
  };
  const Case cases[] = {
      {"near death, a healthy target, 0", 5, 20, st::FIGHTING, {{6, 0}}, st::FLEEING},
      {"near death, a healthy target, 1", 5, 20, st::FIGHTING, {{6, 1}}, st::FIGHTING},
      {"near death, a wounded target, 0", 5, 10, st::FIGHTING, {{2, 0}}, st::FLEEING},
      {"near death, a wounded target, 1", 5, 10, st::FIGHTING, {{2, 1}}, st::FIGHTING},
      {"recovered, 0", 6, 20, st::FLEEING, {{20, 0}}, st::SEARCHING},
      {"recovered, 1", 6, 20, st::FLEEING, {{20, 1}}, st::FLEEING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    soldier->set_position(5, 5);
    soldier->hit_points.value = c.hit_points;
    hero->hit_points.value = c.target_hit_points;
    soldier->ai_state = c.state;
    soldier->target = hero;
    use_script(c.draws);
    soldier->pobierz_akcje();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), c.draws.front().first);
    EXPECT_EQ(soldier->ai_state, c.state_after);
    random_script = nullptr;
  }
}

// Each decision starts from no action: with nothing to do it waits, even
// after a decision that moved. A fleer that may not flee does not.
TEST_F(DecisionTest, WithNothingToDoItWaits) {
  soldier->next_action = ACT_MOVE;
  EXPECT_EQ(soldier->pobierz_akcje(), ACT_WAIT);

  hero->set_position(30, 18);
  soldier->ai_restrictions |= ai_restriction::NO_FLEEING;
  soldier->ai_state = st::FLEEING;
  soldier->flee_x = soldier->x;
  soldier->flee_y = soldier->y;
  EXPECT_EQ(soldier->pobierz_akcje(), ACT_WAIT);
  EXPECT_EQ(POINT(soldier->flee_x, soldier->flee_y), POINT(5, 5));
}

// The decision passes its news on to an idle friend before anything else.
TEST_F(DecisionTest, AFighterTellsItsIdleFriendsWhereTheEnemyIs) {
  INTELIGENTNY* mate = soldier_at({3, 5});
  mate->enemy_seen_turn = 50;
  soldier->pobierz_akcje();
  EXPECT_EQ(mate->ai_state, st::SEARCHING);
  EXPECT_EQ(POINT(mate->enemy_x, mate->enemy_y), POINT(9, 5));
  EXPECT_EQ(mate->enemy_seen_turn, 100);
}

// Any danger at all on its own cell makes it step away first.
TEST_F(DecisionTest, TheLeastDangerOnItsCellMakesItEscape) {
  hero->set_position(30, 18);
  soldier->resists[resist_index::FIRE] = 90;
  lay_armed_bomb({3, 5}, property::INCENDIARY);
  soldier->look_around();
  ASSERT_EQ(soldier->cell_danger(5, 5), 1);
  EXPECT_EQ(soldier->pobierz_akcje(), ACT_MOVE);
  EXPECT_NE(POINT(soldier->flee_x, soldier->flee_y), POINT(5, 5));
}

// Outmatched means two enemies in sight, or a target with more hit points:
// then a booster one time in six.
TEST_F(DecisionTest, ABoosterIsDrawnForOnlyWhenOutmatched) {
  struct Case {
    const char* what;
    int32_t hero_hit_points;
    bool second_enemy;
    bool draws;
  };
  const Case cases[] = {
      {"a stronger target", 21, false, true},
      {"an equal target", 20, false, false},
      {"two enemies, both weaker", 10, true, true},
  };
  allow(ai_restriction::NO_BOOSTERS);
  soldier->ai_restrictions |= ai_restriction::NO_FLEEING;
  INTELIGENTNY* second = soldier_at({-1, -1});
  second->group = creature_group::BOHATER;
  second->hit_points.value = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hero->hit_points.value = hero->hit_points.maximum = c.hero_hit_points;
    second->set_position(c.second_enemy ? 9 : -1, c.second_enemy ? 7 : -1);
    PIGULKA* booster = give_pill(*soldier, purpose::INCRASE_STRENGTH, "Booster");
    booster->count = 2;
    use_script(c.draws ? DRAWS{{6, 0}} : DRAWS{});
    const int32_t code = soldier->pobierz_akcje();
    EXPECT_EQ(code == ACT_INVENTORY, c.draws);
    EXPECT_EQ(booster->count, c.draws ? 1 : 2);
    EXPECT_EQ(!asked.empty() && asked.front() == 6, c.draws);
    random_script = nullptr;
    soldier->drop_item(booster, false);
  }
}

TEST_F(DecisionTest, APrimedGrenadeIsAnnouncedInRed) {
  allow(ai_restriction::NO_GRENADES);
  hero->set_position(15, 5);
  give_grenade(*soldier, false);
  use_script({{6, 0}, {3, 0}});
  EXPECT_EQ(soldier->pobierz_akcje(), ACT_INVENTORY);
  EXPECT_NE(message_buffer.pending.find(message("Soldier activates something!", '\x0c')),
            std::string::npos);
}

// Powered equipment is switched in the fight and in pursuit.
TEST_F(DecisionTest, FightersAndPursuersSwitchTheirEquipmentOn) {
  soldier->energy.value = soldier->energy.maximum = 100;
  for (int32_t state : {st::FIGHTING, st::PURSUING}) {
    SCOPED_TRACE(state);
    soldier->ai_state = state;
    soldier->target = hero;
    auto* suit = own_item<PANCERZ>(1000);
    suit->power_state = power_off;
    ASSERT_TRUE(soldier->pick_up_item(suit, false));
    EXPECT_EQ(soldier->pobierz_akcje(), ACT_INVENTORY);
    EXPECT_EQ(suit->power_state, power_on);
    soldier->drop_item(suit, false);
  }
}

// Fighting, pursuing and idling each start the count of searching over.
TEST_F(DecisionTest, OnlyASearcherKeepsCountingItsSearch) {
  struct Case {
    int32_t state;
    bool hero_in_sight;
    int32_t search_turns_after;
  };
  soldier->ai_restrictions |= ai_restriction::NO_MOVING;
  for (const Case& c : {Case{st::FIGHTING, true, 0}, Case{st::PURSUING, true, 0},
                        Case{st::IDLE, false, 0}, Case{st::SEARCHING, false, 9}}) {
    SCOPED_TRACE(c.state);
    hero->set_position(c.hero_in_sight ? 9 : 30, c.hero_in_sight ? 5 : 18);
    soldier->ai_state = c.state;
    soldier->target = c.hero_in_sight ? hero : nullptr;
    soldier->search_turns = 9;
    soldier->pobierz_akcje();
    EXPECT_EQ(soldier->search_turns, c.search_turns_after);
  }
}

// A fighter whose empty gun cannot be loaded pursues in the same decision.
TEST_F(DecisionTest, AFighterThatCannotLoadPursuesAtOnce) {
  hero->set_position(15, 5);
  arm_with_gun(*soldier, 0);
  EXPECT_EQ(soldier->pobierz_akcje(), ACT_MOVE);
  EXPECT_EQ(soldier->ai_state, st::PURSUING);
  EXPECT_EQ(soldier->direction, facing::EAST);
}

// With at most one miss it fires; after two it pursues and forgives a miss
// on a coin flip.
TEST_F(DecisionTest, MissedShotsDecideBetweenFiringAndClosingIn) {
  struct Case {
    int32_t missed;
    DRAWS draws;
    int32_t code;
    int32_t missed_after;
  };
  hero->set_position(15, 5);
  BRON_STRZELAJACA* gun = arm_with_gun(*soldier, 12);
  for (const Case& c : {Case{1, {}, ACT_FIRE, -1}, Case{2, {{2, 0}}, ACT_MOVE, 1},
                        Case{2, {{2, 1}}, ACT_MOVE, 2}}) {
    SCOPED_TRACE(testing::Message() << c.missed << " " << c.draws.size());
    soldier->set_position(5, 5);
    soldier->missed_shots = c.missed;
    gun->magazine.count = 12;
    use_script(c.draws);
    EXPECT_EQ(soldier->pobierz_akcje(), c.code);
    if (c.missed_after >= 0) { EXPECT_EQ(soldier->missed_shots, c.missed_after); }
    EXPECT_EQ(gun->magazine.count, c.code == ACT_FIRE ? 11 : 12);
    random_script = nullptr;
  }
}

// ---- idle ----

class IdleTest : public IntelligentTest {
 protected:
  void SetUp() override {
    IntelligentTest::SetUp();
    picture(open_room());
    soldier = soldier_at({10, 10});
    soldier->direction = facing::EAST;
  }
  INTELIGENTNY* soldier = nullptr;
};

// The counter grows before the test: re-equipping happens while it is at
// most 4 once raised.
TEST_F(IdleTest, ReequippingEndsAfterTheFourthIdleTurn) {
  auto* knife = own_item<BRON_RECZNA>(300);
  knife->dmg = 20;
  knife->hit = 10;
  ASSERT_TRUE(soldier->pick_up_item(knife, false));
  soldier->idle_turns = 4;
  soldier->pobierz_akcje();
  EXPECT_EQ(soldier->weapon, &soldier->natural_weapon);
  soldier->idle_turns = 3;
  EXPECT_EQ(soldier->pobierz_akcje(), ACT_INVENTORY);
  EXPECT_EQ(soldier->weapon, knife);
}

// A magazine one round short of full is unloaded when the carried rounds
// and the loaded ones fill more than a magazine.
TEST_F(IdleTest, AMagazineOneShortOfFullIsUnloadedForAFullOne) {
  soldier->ai_restrictions = ai_restriction::NO_WEAPON_CHANGES;
  BRON_STRZELAJACA* gun = arm_with_gun(*soldier, 11);
  give_rounds(*soldier, 2);
  EXPECT_EQ(soldier->pobierz_akcje(), ACT_INVENTORY);
  EXPECT_EQ(gun->magazine.count, 0);
  EXPECT_EQ(soldier->count_ammo_for(gun), 13);
}

// v > draw + 20 to move at all; w > draw + 40 before the draw of 1 in 5
// that starts the count over. v is the counter once raised, w one more.
TEST_F(IdleTest, TheIdleThresholdsLieAboveTheirDraws) {
  struct Case {
    uint32_t idle_turns;
    std::vector<int32_t> bounds;
  };
  const std::vector<int32_t> shuffle(8, 8);
  std::vector<int32_t> moves = {20};
  moves.insert(moves.end(), shuffle.begin(), shuffle.end());
  std::vector<int32_t> resets = moves;
  moves.push_back(20);
  resets.push_back(20);
  resets.push_back(5);
  for (const Case& c : {Case{19, {20}}, Case{20, moves}, Case{38, moves}, Case{39, resets}}) {
    SCOPED_TRACE(c.idle_turns);
    soldier->set_position(10, 10);
    soldier->direction = facing::EAST;
    soldier->idle_turns = c.idle_turns;
    use_script({{20, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 0},
                {20, 0}, {5, 1}});
    soldier->pobierz_akcje();
    EXPECT_EQ(asked, c.bounds);
  }
}

// ---- searching ----

TEST_F(IntelligentTest, ASearchEndsOnlyPastItsDrawAndEachPursuitStepClearsTheBlock) {
  picture(open_room());
  INTELIGENTNY* soldier = soldier_at({5, 5});
  for (const auto& [turns, state_after] :
       {std::pair{70, st::SEARCHING}, std::pair{71, st::IDLE}}) {
    SCOPED_TRACE(turns);
    soldier->set_position(5, 5);
    soldier->ai_state = st::SEARCHING;
    soldier->search_turns = turns;
    soldier->idle_turns = 9;
    soldier->blocked_turns = 3;
    soldier->enemy_x = 10;
    soldier->enemy_y = 5;
    soldier->enemy_position_stale = false;
    use_script({{50, 0}});
    EXPECT_EQ(soldier->pobierz_akcje(), ACT_MOVE);
    EXPECT_EQ(soldier->ai_state, state_after);
    EXPECT_EQ(soldier->search_turns, state_after == st::IDLE ? 0 : turns + 1);
    EXPECT_EQ(soldier->idle_turns, state_after == st::IDLE ? 0u : 9u);
    EXPECT_EQ(soldier->blocked_turns, 0);
  }
}

// ---- moving ----

TEST_F(IntelligentTest, APursuerOpensTheDoorOnItsWayAndKeepsItsNewsFresh) {
  const MapPicture map = picture({"##########", "#1..+..2.#", "##########"});
  INTELIGENTNY* soldier = soldier_at(map.at('1'));
  soldier->enemy_x = map.at('2').x;
  soldier->enemy_y = map.at('2').y;
  soldier->enemy_position_stale = true;
  soldier->set_position(3, 1);
  soldier->look_around();
  EXPECT_EQ(soldier->pursue_enemy(), 1);
  EXPECT_FALSE(soldier->enemy_position_stale);
  EXPECT_EQ(soldier->direction, facing::EAST);
  EXPECT_EQ(soldier->next_action, ACT_OPEN_DOOR);
  soldier->blocked_turns = 4;
  EXPECT_EQ(soldier->wykonaj_akcje(ACT_OPEN_DOOR), 11);
  EXPECT_TRUE(level.map.is_door_open(4, 1));
  EXPECT_EQ(soldier->blocked_turns, 0);
}

TEST_F(IntelligentTest, APowerShieldIsNotRaisedOnTheBombItself) {
  // A corridor long enough to flee along: the first step out is no safer.
  std::vector<std::string> corridor(4, "#" + std::string(38, '.') + "#");
  corridor.front() = corridor.back() = std::string(40, '#');
  picture(corridor);
  INTELIGENTNY* soldier = soldier_at({1, 1});
  lay_armed_bomb({1, 1}, property::INCENDIARY);
  GRANAT* shield = give_grenade(*soldier, false);
  shield->properties = property::POWER_SHIELD;
  shield->dly = 1;
  EXPECT_EQ(soldier->pobierz_akcje(), ACT_MOVE);
  EXPECT_FALSE(shield->activated);
  // One step off the bomb it is raised.
  soldier->set_position(2, 1);
  EXPECT_EQ(soldier->pobierz_akcje(), ACT_INVENTORY);
  EXPECT_TRUE(shield->activated);
}

// Standing in fire with fire all round and a stun bomb three cells off, it
// raises its shield against the bomb: the fire alone would not call for it.
TEST_F(IntelligentTest, APowerShieldIsRaisedInTheAreaOfAStunBomb) {
  std::vector<std::string> corridor(4, "#" + std::string(38, '.') + "#");
  corridor.front() = corridor.back() = std::string(40, '#');
  for (int32_t stun : {0, 1}) {
    SCOPED_TRACE(stun);
    picture(corridor);
    INTELIGENTNY* soldier = soldier_at({5, 1});
    if (stun == 1) lay_armed_bomb({8, 1}, property::STUN);
    for (int32_t x = 4; x <= 6; ++x) {
      for (int32_t y = 1; y <= 2; ++y) { ASSERT_TRUE(level.add_gas(x, y, property::INCENDIARY, 10)); }
    }
    GRANAT* shield = give_grenade(*soldier, false);
    shield->properties = property::POWER_SHIELD;
    shield->dly = 1;
    EXPECT_EQ(soldier->pobierz_akcje(), stun == 1 ? ACT_INVENTORY : ACT_MOVE);
    EXPECT_EQ(shield->activated, stun == 1);
    level.clear_level();
  }
}

TEST_F(IntelligentTest, NewsOfTheEnemyCarriesItsFacing) {
  picture(open_room());
  INTELIGENTNY* caller = soldier_at({5, 5});
  INTELIGENTNY* mate = soldier_at({7, 5});
  caller->ai_state = st::FIGHTING;
  caller->enemy_x = 20;
  caller->enemy_y = 8;
  caller->enemy_direction = facing::SOUTH_WEST;
  caller->enemy_seen_turn = 200;
  caller->visible_friends = {mate};
  mate->enemy_seen_turn = 100;
  caller->alert_friends();
  EXPECT_EQ(mate->enemy_direction, facing::SOUTH_WEST);
  EXPECT_EQ(POINT(mate->enemy_x, mate->enemy_y), POINT(20, 8));
}

// ---- fleeing ----

// Every angle drawn is 64 degrees and every coin the same: the first
// candidate, 2000 / 50 = 40 cells out, lies 1797 / 50 = 35 east and
// 876 / 50 = 17 south (or north).
int32_t coin_answer = 1;
int32_t always_64_degrees(int32_t n) {
  asked.push_back(n);
  return n == 360 ? 64 : coin_answer;
}

TEST_F(IntelligentTest, TheFleePointIsTheFarthestCandidateOutOfSight) {
  struct Case {
    POINT from;
    int32_t coin;
    POINT flee_point;
  };
  // From the bottom row the coin's 0 turns the offset of y upwards.
  for (const Case& c : {Case{{1, 1}, 1, {36, 18}}, Case{{1, 20}, 0, {36, 3}}}) {
    SCOPED_TRACE(c.coin);
    picture(open_room());
    INTELIGENTNY* soldier = soldier_at(c.from);
    soldier->look_around();
    soldier->flee_x = c.from.x;
    soldier->flee_y = c.from.y;
    coin_answer = c.coin;
    asked.clear();
    random_script = always_64_degrees;
    EXPECT_TRUE(soldier->flee());
    EXPECT_EQ(POINT(soldier->flee_x, soldier->flee_y), c.flee_point);
    EXPECT_EQ(asked, (std::vector<int32_t>{360, 2}));
    random_script = nullptr;
    soldier->set_position(-1, -1);
  }
}

// A flee point elsewhere that is no danger holds: nothing is drawn.
TEST_F(IntelligentTest, ASafeFleePointElsewhereHolds) {
  picture(open_room());
  INTELIGENTNY* soldier = soldier_at({5, 5});
  soldier->look_around();
  soldier->flee_x = 8;
  soldier->flee_y = 5;
  use_script({});
  EXPECT_TRUE(soldier->flee());
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(POINT(soldier->flee_x, soldier->flee_y), POINT(8, 5));
  EXPECT_EQ(soldier->direction, facing::EAST);
}

// In a room it sees whole no candidate qualifies: after 20 rounds of 2000
// draws of an angle and a sign it stays on its flee point, going nowhere.
TEST_F(IntelligentTest, WithNowhereOutOfSightTheFleePointStays) {
  picture({"#######", "#.....#", "#..1..#", "#.....#", "#######"});
  INTELIGENTNY* soldier = soldier_at({3, 2});
  soldier->sight.value = soldier->sight.maximum = 30;
  soldier->look_around();
  soldier->enemy_x = 5;
  soldier->enemy_y = 2;
  soldier->flee_x = 3;
  soldier->flee_y = 2;
  use_script({});
  EXPECT_TRUE(soldier->flee());
  EXPECT_EQ(asked.size(), 20u * 2000u * 2u);
  EXPECT_EQ(POINT(soldier->flee_x, soldier->flee_y), POINT(3, 2));
  EXPECT_EQ(soldier->direction, facing::NONE);
}

// No way to a safe flee point: it forgets the point and turns its back on
// the enemy's last known cell.
// An enemy's cell off its row and column leaves the facing as it was
// before it turns round.
TEST_F(IntelligentTest, WithNoWayToItsFleePointItTurnsItsBackOnTheEnemy) {
  struct Case {
    POINT enemy;
    int32_t facing;
    int32_t direction;
  };
  picture({"##########", "#...1..#.#", "##########"});
  INTELIGENTNY* soldier = soldier_at({4, 1});
  soldier->look_around();
  for (const Case& c : {Case{{6, 1}, facing::NORTH, facing::WEST},
                        Case{{6, 3}, facing::SOUTH_EAST, facing::NORTH_WEST}}) {
    SCOPED_TRACE(c.direction);
    soldier->enemy_x = c.enemy.x;
    soldier->enemy_y = c.enemy.y;
    soldier->direction = c.facing;
    soldier->flee_x = 8;
    soldier->flee_y = 1;
    use_script({});
    EXPECT_TRUE(soldier->flee());
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(POINT(soldier->flee_x, soldier->flee_y), POINT(4, 1));
    EXPECT_EQ(soldier->direction, c.direction);
  }
}

// ---- wandering ----

// Facing a diagonal (no cell ahead) it tries left, then right.
TEST_F(IntelligentTest, AWandererTurnsLeftBeforeRight) {
  struct Case {
    const char* what;
    int32_t facing;
    std::vector<std::string> rows;
    int32_t direction;
  };
  const Case cases[] = {
      {"north-east, both open: left", facing::NORTH_EAST, {"#####", "#...#", "#.1.#", "#####"},
       facing::NORTH},
      {"north-east, north closed: right", facing::NORTH_EAST,
       {"#####", "#.#.#", "#.1.#", "#####"}, facing::EAST},
      {"north-west, west closed: right to north", facing::NORTH_WEST,
       {"#####", "#...#", "##1.#", "#####"}, facing::NORTH},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MapPicture map = picture(c.rows);
    INTELIGENTNY* soldier = soldier_at(map.at('1'));
    soldier->look_around();
    soldier->direction = c.facing;
    use_script({{3, 1}});
    EXPECT_EQ(soldier->wander(), 1);
    EXPECT_EQ(soldier->direction, c.direction);
    EXPECT_TRUE(script.empty());
    soldier->set_position(-1, -1);
  }
}

// Shut in, it keeps the last direction of the shuffled list and tries it.
TEST_F(IntelligentTest, AWandererShutInKeepsTheLastDirectionOfItsList) {
  picture({"###", "#1#", "###"});
  INTELIGENTNY* soldier = soldier_at({1, 1});
  soldier->look_around();
  soldier->direction = facing::EAST;
  // Each entry swapped with itself: the list stays 1, 2, ..., 8.
  use_script({{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 6}, {8, 7}});
  EXPECT_EQ(soldier->wander(), 1);
  EXPECT_EQ(soldier->direction, facing::NORTH_WEST);
  EXPECT_EQ(soldier->next_action, ACT_MOVE);
}

// A cell ahead that is dangerous is no way to go, even straight on.
TEST_F(IntelligentTest, AWandererTurnsBackRatherThanIntoDanger) {
  picture({"#######", "#..1..#", "#######"});
  INTELIGENTNY* soldier = soldier_at({3, 1});
  soldier->look_around();
  level.map.add_ai_marks(4, 1, ai_mark::DANGER);
  soldier->direction = facing::EAST;
  EXPECT_EQ(soldier->wander(), 1);
  EXPECT_EQ(soldier->direction, facing::WEST);
}

// After turning left to the north from north-east, a draw of 0 in 3 makes
// it look for a door: east first, then west, never the one behind it. A
// door that is dangerous makes it wait.
TEST_F(IntelligentTest, AWandererLooksForADoorBesideIt) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int32_t draw;
    bool dangerous_door;
    int32_t direction;
    int32_t next_action;
    int32_t result;
  };
  const Case cases[] = {
      {"doors east and west", {"#####", "#...#", "#+1+#", "#####"}, 0, false, facing::EAST,
       ACT_OPEN_DOOR, 1},
      {"no look without its draw", {"#####", "#...#", "#+1+#", "#####"}, 1, false, facing::NORTH,
       ACT_MOVE, 1},
      {"a door west only", {"#####", "#...#", "#+1##", "#####"}, 0, false, facing::WEST,
       ACT_OPEN_DOOR, 1},
      {"a door behind", {"#####", "#...#", "#.1.#", "##+##"}, 0, false, facing::NORTH, ACT_MOVE,
       1},
      {"an open door", {"#####", "#...#", "##1'#", "#####"}, 0, false, facing::EAST, ACT_MOVE,
       1},
      {"a dangerous door", {"#####", "#...#", "##1+#", "#####"}, 0, true, facing::EAST, ACT_WAIT,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MapPicture map = picture(c.rows);
    INTELIGENTNY* soldier = soldier_at(map.at('1'));
    soldier->look_around();
    if (c.dangerous_door) level.map.add_ai_marks(map.at('1').x + 1, map.at('1').y, ai_mark::DANGER);
    soldier->direction = facing::NORTH_EAST;
    use_script({{3, c.draw}});
    EXPECT_EQ(soldier->wander(), c.result);
    EXPECT_EQ(soldier->direction, c.direction);
    EXPECT_EQ(soldier->next_action, c.next_action);
    soldier->set_position(-1, -1);
  }
}

}  // namespace
