// Intelligent creatures on small maps: what they see and mark, how they
// judge danger, the order of their decision with its draws, fleeing,
// pursuing, wandering, alerting friends, and their item tactics.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/globals.h"
#include "core/messages.h"
#include "core/random.h"
#include "creature_family/movement.h"
#include "hero_player/hero.h"
#include "item_family/gas.h"
#include "tests/creature_family/intelligent_fixture.h"

namespace {

// ---- looking ----

TEST_F(IntelligentTest, SeesFriendsEnemiesAndItemsAndTakesTheFirstEnemyAsTarget) {
  // The digits in a picture name cells: map.at('1') gives the position where that digit stands, so
  // creatures and items are placed without counting columns. The digits themselves only mark
  // spots; what stands there is decided by the calls below.
  const MapPicture map = picture({
      "############",
      "#1.2..3....#",
      "#.......5..#",
      "#....4.....#",
      "############",
  });
  INTELIGENTNY* soldier = soldier_at(map.at('1'));
  INTELIGENTNY* mate = soldier_at(map.at('2'));
  BOHATER* hero = hero_at(map.at('3'));
  INTELIGENTNY* bystander = soldier_at(map.at('4'));
  // A neutral creature in plain view must land in neither list. The exact comparisons below check
  // this, since friends hold only the mate and enemies only the hero.
  bystander->group = creature_group::NEUTRAL;
  auto* pill = lay<PIGULKA>(map.at('5'));
  // Two items share one cell and only one can be seen, so the invisible flag alone explains why
  // the item list holds just the pill.
  auto* hidden = lay<ITEM>(map.at('5'));
  hidden->invisible = true;

  // One look does all of the work checked below: it fills the three lists, picks the target,
  // switches the state to FIGHTING, stores where the enemy stands and marks the map around it.
  EXPECT_TRUE(soldier->look_around());

  EXPECT_EQ(soldier->visible_friends, (CREATURE_LIST{mate}));
  EXPECT_EQ(soldier->visible_enemies, (CREATURE_LIST{hero}));
  EXPECT_EQ(soldier->visible_items, (ITEM_LIST{pill}));
  EXPECT_EQ(soldier->target, hero);
  EXPECT_EQ(soldier->ai_state, st::FIGHTING);
  EXPECT_EQ(soldier->enemy_x, hero->x);
  EXPECT_FALSE(soldier->enemy_position_stale);
  // The mark covers the block around the enemy and no more: a diagonal neighbour carries it, a
  // cell two columns away does not.
  EXPECT_EQ(level.map.get_ai_marks(hero->x + 1, hero->y + 1), ai_mark::NEAR_ENEMY);
  EXPECT_EQ(level.map.get_ai_marks(hero->x + 2, hero->y), 0);

  // Out of sight again: the target is gone and the fighter searches.
  hero->set_position(-1, -1);
  // The hero now stands off the map at (-1, -1), so this second look finds no enemy. The state
  // goes from FIGHTING to SEARCHING rather than back to IDLE.
  soldier->look_around();
  EXPECT_EQ(soldier->target, nullptr);
  EXPECT_EQ(soldier->ai_state, st::SEARCHING);
}

TEST_F(IntelligentTest, ArmedBombsMarkTheirCellAndTheAreaTheirPropertiesHarm) {
  // Each row gives the exact mark bits expected at three distances from a bomb at (10, 10).
  // Equality is checked, not a bit test, so an extra mark fails the case as well as a missing one.
  struct Case {
    int32_t properties;
    int32_t at_bomb;
    int32_t two_away;   // (bomb.x + 2, bomb.y)
    int32_t five_away;  // (bomb.x + 5, bomb.y)
  };
  const Case cases[] = {
      {property::EXPLOSIVE, ai_mark::ARMED_BOMB, 0, 0},
      {property::RADIOACTIVE, ai_mark::ARMED_BOMB | ai_mark::RADIATION_BOMB,
       ai_mark::RADIATION_BOMB, ai_mark::RADIATION_BOMB},
      {property::INCENDIARY, ai_mark::ARMED_BOMB | ai_mark::FIRE_BOMB, ai_mark::FIRE_BOMB,
       ai_mark::FIRE_BOMB},
      {property::STUN | property::CHEM_POISON,
       ai_mark::ARMED_BOMB | ai_mark::STUN_BOMB | ai_mark::POISON_BOMB,
       ai_mark::STUN_BOMB | ai_mark::POISON_BOMB, ai_mark::STUN_BOMB | ai_mark::POISON_BOMB},
      // A sensor covers only the block around it.
      {property::SENSOR | property::PARALYZE,
       ai_mark::ARMED_BOMB | ai_mark::SENSOR_BOMB | ai_mark::PARALYSIS_BOMB, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.properties);
    picture(open_room());
    // The soldier stands five columns west of the bomb with nothing between them, because the
    // marks are set by a creature that looks and sees the bomb, not by laying the bomb.
    INTELIGENTNY* soldier = soldier_at({5, 10});
    lay_armed_bomb({10, 10}, c.properties);
    soldier->look_around();
    EXPECT_EQ(level.map.get_ai_marks(10, 10), c.at_bomb);
    EXPECT_EQ(level.map.get_ai_marks(12, 10), c.two_away);
    EXPECT_EQ(level.map.get_ai_marks(15, 10), c.five_away);
    // The harmful area ends after five cells: x = 15 is five away and may be marked, x = 16 is six
    // away and must stay bare in each case.
    EXPECT_EQ(level.map.get_ai_marks(16, 10), 0);
    if (c.properties & property::SENSOR) {
      // The sensor row expects 0 two cells away, so this diagonal neighbour is what proves that
      // the block around the bomb is marked. The ARMED_BOMB bit belongs to the bomb's own cell and
      // is absent here.
      EXPECT_EQ(level.map.get_ai_marks(11, 11), ai_mark::SENSOR_BOMB | ai_mark::PARALYSIS_BOMB);
    }
    // A plain bomb is no danger to an intelligent creature.
    EXPECT_EQ(soldier->cell_danger(10, 10) > 0, (c.properties & property::INCENDIARY) != 0);
    // Clearing the level takes away this row's bomb, marks and soldier, so the next row's exact
    // comparisons start from an empty map.
    level.clear_level();
  }
}

TEST_F(IntelligentTest, CellDangerWeighsMarksAndGasesAgainstResistancesAndArmour) {
  // One row sets up either a map mark or a gas on a single cell, plus one resistance, the armour
  // bits and the state of the creature, and gives the danger that must result.
  struct Case {
    const char* what;
    int32_t marks;
    int32_t gas_kind;
    int32_t density;
    int32_t resist_index;
    int32_t resist;
    int32_t armour_bits;
    int32_t state;
    int32_t expected;
  };
  // Full danger is 10 and a resistance takes a percentage off: fire at resistance 40 leaves 6,
  // poison at resistance 20 leaves 8. It is not purely a percentage, since radiation at resistance
  // 60 gives 0 and not 4. Density counts too: fire of density 4 gives 0 while density 10 gives the
  // full 10.
  const Case cases[] = {
      {"danger mark", ai_mark::DANGER, 0, 0, 0, 0, 0, st::IDLE, 10},
      {"fire bomb area", ai_mark::FIRE_BOMB, 0, 0, resist_index::FIRE, 40, 0, st::IDLE, 6},
      {"near an enemy, not fleeing", ai_mark::NEAR_ENEMY, 0, 0, 0, 0, 0, st::FIGHTING, 0},
      {"near an enemy, fleeing", ai_mark::NEAR_ENEMY, 0, 0, 0, 0, 0, st::FLEEING, 10},
      {"fire", 0, property::INCENDIARY, 10, resist_index::FIRE, 0, 0, st::IDLE, 10},
      {"fire, fireproof armour", 0, property::INCENDIARY, 10, 0, 0, property::INCENDIARY,
       st::IDLE, 0},
      {"thin fire", 0, property::INCENDIARY, 4, 0, 0, 0, st::IDLE, 0},
      {"radiation", 0, property::RADIOACTIVE, 30, resist_index::RADIATION, 0, 0, st::IDLE, 10},
      {"radiation, resisted", 0, property::RADIOACTIVE, 30, resist_index::RADIATION, 60, 0,
       st::IDLE, 0},
      {"poison, half resisted", 0, property::CHEM_POISON, 30, resist_index::POISON, 20, 0,
       st::IDLE, 8},
      {"stun, armour keeps it out", 0, property::STUN, 30, 0, 0, property::STUN, st::IDLE, 0},
      {"smoke", 0, property::SMOKE, 50, 0, 0, 0, st::IDLE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    picture(open_room());
    INTELIGENTNY* soldier = soldier_at({5, 5});
    // Looking comes first for two reasons: a cell that is not in view has danger 0 whatever lies
    // on it, and a look can change the state, which would overwrite the one the row asks for.
    soldier->look_around();
    soldier->ai_state = c.state;
    soldier->resists[c.resist_index] = c.resist;
    // Armour protection is tested through the natural armour, so no item has to be worn. A
    // matching property bit brings the danger down to 0, as the fireproof row shows.
    soldier->natural_armor.properties = c.armour_bits;
    level.map.add_ai_marks(7, 5, c.marks);
    // The assertion stops the test if the gas was not placed. Otherwise the rows that expect 0
    // would pass on an empty cell. Rows with density 0 test marks alone and lay no gas.
    if (c.density > 0) { ASSERT_TRUE(level.add_gas(7, 5, c.gas_kind, c.density)); }
    EXPECT_EQ(soldier->cell_danger(7, 5), c.expected);
    level.clear_level();
  }
  // A cell out of view is never dangerous.
  picture({"#####", "#1#.#", "#####"});
  // The wall at x = 2 hides the cell at x = 3. The DANGER mark that was worth 10 in the table
  // counts for nothing there.
  INTELIGENTNY* soldier = soldier_at({1, 1});
  soldier->look_around();
  level.map.add_ai_marks(3, 1, ai_mark::DANGER);
  EXPECT_EQ(soldier->cell_danger(3, 1), 0);
}

// ---- the order of the decision ----

TEST_F(IntelligentTest, AStunnedCreatureNeitherLooksNorDrawsAndLosesOneTurn) {
  picture(open_room());
  INTELIGENTNY* soldier = soldier_at({5, 5});
  hero_at({8, 5});
  soldier->status[status_index::STUN] = 3;
  // An empty script means that no draw is expected. The limits of the draws made are collected in
  // asked, which is why it can be compared afterwards.
  use_script({});
  EXPECT_EQ(soldier->pobierz_akcje(), ACT_STUNNED);
  EXPECT_TRUE(asked.empty());
  // The hero stands three cells away in an open room, so an empty list can only mean that the
  // stunned decision ended before looking around.
  EXPECT_TRUE(soldier->visible_enemies.empty());
  EXPECT_EQ(soldier->wykonaj_akcje(ACT_STUNNED), 1);
}

TEST_F(IntelligentTest, AnIdleCreatureDrawsItsThresholdsThenWandersThenMayResetItsCounter) {
  picture(open_room());
  INTELIGENTNY* soldier = soldier_at({10, 10});
  soldier->direction = facing::EAST;
  // The counter starts at 30 so that it passes the first threshold but not the second within this
  // one decision, whatever part of it adds the turns.
  soldier->idle_turns = 30;
  // 31 > 0 + 20: time to move; the cell ahead is free, so wander shuffles
  // its eight directions; 33 > 0 + 40 fails; nothing resets.
  use_script({{20, 0}, {8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 6}, {8, 7},
              {20, 0}});
  EXPECT_EQ(soldier->pobierz_akcje(), ACT_MOVE);
  // Comparing the limits pins the order of the steps: the threshold to move, eight draws for the
  // shuffle, then the threshold to reset. Swapping steps or adding a draw would change every
  // seeded outcome after it.
  EXPECT_EQ(asked, (std::vector<int32_t>{20, 8, 8, 8, 8, 8, 8, 8, 8, 20}));
  EXPECT_EQ(soldier->idle_turns, 33u);

  // Once past 40 the counter may start over: one draw of 5 more.
  soldier->idle_turns = 60;
  // Here 61 beats even the highest threshold, 19 + 20 = 39, and 63 beats 0 + 40, so the extra draw
  // of 5 is made. Its 0 resets the counter. That is 1 + 8 + 1 + 1 = 11 draws.
  use_script({{20, 19}, {8, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 0}, {8, 0},
              {20, 0}, {5, 0}});
  soldier->pobierz_akcje();
  EXPECT_EQ(asked.size(), 11u);
  EXPECT_EQ(soldier->idle_turns, 0u);
}

TEST_F(IntelligentTest, AnOutmatchedFighterDrawsForABoosterThenPrimesAGrenadeAndThrowsItNextTurn) {
  picture(open_room());
  INTELIGENTNY* soldier = soldier_at({5, 10});
  soldier->seen_by_hero = true;
  // The hero's 30 hit points are what make the soldier feel outmatched; without that the draws for
  // a booster and a grenade would not be made.
  hero_at({13, 10}, 30);
  PIGULKA* booster = give_pill(*soldier, purpose::INCRASE_SPEED, "Speed Pill");
  GRANAT* grenade = give_grenade(*soldier, false);
  // The hero has more hit points: a booster one time in six (not now),
  // then a grenade one time in six (now), the first one on its 0 in 3.
  use_script({{6, 1}, {6, 0}, {3, 0}});
  EXPECT_EQ(soldier->pobierz_akcje(), ACT_INVENTORY);
  // This must be a fatal assertion, because the next line forms asked.begin() + 3, which is
  // undefined for a shorter vector. Only the first three draws are compared, so later ones may
  // follow freely.
  ASSERT_GE(asked.size(), 3u);
  EXPECT_EQ(std::vector<int32_t>(asked.begin(), asked.begin() + 3),
            (std::vector<int32_t>{6, 6, 3}));
  // The booster's draw gave 1 and not 0, so the pill must still be there. A failed chance moves on
  // to the grenade in the same decision instead of ending it.
  EXPECT_EQ(booster->count, 1);
  EXPECT_TRUE(grenade->activated);
  EXPECT_NE(message_buffer.pending.find("Soldier activates something!"), std::string::npos);
  // The armed grenade goes before anything else in the next decision.
  random_script = nullptr;
  soldier->seen_by_hero = false;
  // Priming and throwing take two decisions. Once thrown, the grenade has no carrier, which the
  // null owner shows.
  EXPECT_EQ(soldier->pobierz_akcje(), ACT_THROW);
  EXPECT_EQ(grenade->wlasciciel, nullptr);
}

TEST_F(IntelligentTest, RestrictionsSwitchOffTheirPartOfTheDecision) {
  picture(open_room());
  // Searching but never moving: it waits where it is.
  INTELIGENTNY* sentry = soldier_at({5, 5});
  sentry->ai_restrictions = ai_restriction::NO_MOVING;
  sentry->ai_state = st::SEARCHING;
  sentry->enemy_x = 20;
  sentry->enemy_y = 5;
  // The soldier has a fresh enemy position fifteen cells to the east and clear ground to it, so
  // only the restriction can explain that it waits.
  sentry->enemy_position_stale = false;
  EXPECT_EQ(act(*sentry), ACT_WAIT);
  EXPECT_EQ(POINT(sentry->x, sentry->y), POINT(5, 5));

  // Fighting with a loaded gun it may not fire: nothing in the fight step.
  INTELIGENTNY* pacifist = soldier_at({5, 15});
  BRON_STRZELAJACA* gun = arm_with_gun(*pacifist, 12);
  // The gun is loaded and the hero in sight, so each other way to act in a fight has to be closed
  // as well: firing, changing weapons and grenades. What remains is ACT_WAIT, with the state still
  // FIGHTING.
  pacifist->ai_restrictions = ai_restriction::NO_GUNS | ai_restriction::NO_WEAPON_CHANGES |
                              ai_restriction::NO_GRENADES;
  hero_at({12, 15});
  EXPECT_EQ(pacifist->pobierz_akcje(), ACT_WAIT);
  EXPECT_EQ(pacifist->ai_state, st::FIGHTING);
  EXPECT_EQ(gun->magazine.count, 12);

  // Never fleeing: near death it keeps fighting, and draws nothing for it.
  pacifist->ai_restrictions |= ai_restriction::NO_FLEEING | ai_restriction::NO_BOOSTERS;
  // One hit point would normally lead to a draw for fleeing. The booster bit was added above
  // because being weaker than the hero causes a draw of its own, which would spoil the check that
  // nothing was asked.
  pacifist->hit_points.value = 1;
  use_script({});
  pacifist->pobierz_akcje();
  EXPECT_NE(pacifist->ai_state, st::FLEEING);
  EXPECT_TRUE(asked.empty());
}

TEST_F(IntelligentTest, ALongSearchEndsIdleButStillTakesItsStep) {
  picture(open_room());
  INTELIGENTNY* soldier = soldier_at({5, 5});
  soldier->ai_state = st::SEARCHING;
  soldier->search_turns = 200;
  soldier->idle_turns = 9;
  soldier->enemy_x = 10;
  soldier->enemy_y = 5;
  soldier->enemy_position_stale = false;
  // The draw gives 49, the highest value a limit of 50 allows, so a search of 200 turns ends
  // whatever the draw would have been.
  use_script({{50, 49}});
  // Ending the search changes the state and clears both counters, but the step towards the last
  // known cell (10, 5) is still chosen in the same decision, hence the move and the turn to the
  // east.
  EXPECT_EQ(soldier->pobierz_akcje(), ACT_MOVE);
  EXPECT_EQ(soldier->ai_state, st::IDLE);
  EXPECT_EQ(soldier->search_turns, 0);
  EXPECT_EQ(soldier->idle_turns, 0u);
  EXPECT_EQ(soldier->direction, facing::EAST);
}

TEST_F(IntelligentTest, AWoundedCreatureEatsItsHealingPillBeforeAnythingElse) {
  picture(open_room());
  INTELIGENTNY* soldier = soldier_at({5, 5});
  // With an enemy four cells away there is also a fight to attend to. The healing pill must win
  // over it.
  hero_at({9, 5});
  soldier->seen_by_hero = true;
  soldier->hit_points.value = 8;
  // A harmful pill is handed over first, so a creature that took the first pill it carries would
  // fail. The choice has to go by purpose.
  give_pill(*soldier, purpose::DECRASE_HP, "Wounding Pill");
  PIGULKA* pill = give_pill(*soldier, purpose::INCRASE_HP, "Healing Pill");
  // With two in the stack one remains after eating, so the pill can still be inspected below.
  pill->count = 2;
  EXPECT_EQ(soldier->pobierz_akcje(), ACT_INVENTORY);
  EXPECT_GT(soldier->hit_points.value, 8);
  EXPECT_EQ(pill->count, 1);
  EXPECT_NE(message_buffer.pending.find("Soldier ate something."), std::string::npos);
}

TEST_F(IntelligentTest, PillsAreEatenByPurposeCounterAndRestriction) {
  // Each row describes one pill and the creature's condition, then says which of the three eating
  // methods may use it. At most one of them is true in a row.
  struct Case {
    const char* what;
    int32_t purpose_code;
    int32_t status_at;  // -1: none raised
    int32_t restriction;
    bool healing;
    bool cure;
    bool booster;
  };
  // A cure needs the matching status: the anti-radiation pill is eaten when radiation is raised,
  // but not when only poison is. Boosters need no status, and pills that lower a value are refused
  // by all three methods.
  const Case cases[] = {
      {"healing", purpose::INCRASE_HP, -1, 0, true, false, false},
      {"healing, forbidden", purpose::INCRASE_HP, -1, ai_restriction::NO_HEALING, false, false,
       false},
      {"anti-radiation, irradiated", purpose::DECRASE_RADIOACTIVE, status_index::RADIATION, 0,
       false, true, false},
      {"anti-radiation, poisoned only", purpose::DECRASE_RADIOACTIVE, status_index::POISON, 0,
       false, false, false},
      {"antidote, poisoned", purpose::DECRASE_CHEM_POISON, status_index::POISON, 0, false, true,
       false},
      {"speed", purpose::INCRASE_SPEED, -1, 0, false, false, true},
      {"strength", purpose::INCRASE_STRENGTH, -1, 0, false, false, true},
      {"endurance", purpose::INCRASE_ENDURANCE, -1, 0, false, false, true},
      {"metabolism", purpose::INCRASE_METABOLISM, -1, 0, false, false, true},
      {"weakness", purpose::DECRASE_STRENGTH, -1, 0, false, false, false},
      {"speed, forbidden", purpose::INCRASE_SPEED, -1, ai_restriction::NO_BOOSTERS, false, false,
       false},
      {"slowing", purpose::DECRASE_SPEED, -1, 0, false, false, false},
  };
  picture(open_room());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every pair must have the same type for this braced list to compile, so the three methods
    // need identical signatures. A method with another return type or a parameter would have to be
    // tested apart.
    for (const auto& [test, expected] :
         {std::pair{&INTELIGENTNY::eat_healing_pill, c.healing},
          std::pair{&INTELIGENTNY::eat_cure_pill, c.cure},
          std::pair{&INTELIGENTNY::eat_booster_pill, c.booster}}) {
      // Each method gets a new soldier, so a status, a restriction or a pill left from the
      // previous check cannot affect this one.
      INTELIGENTNY* soldier = soldier_at({5, 5});
      soldier->ai_restrictions = c.restriction;
      // The value -1 means no status, and it must be filtered out here because it would index
      // before the start of the array.
      if (c.status_at >= 0) soldier->status[c.status_at] = 5;
      PIGULKA* pill = give_pill(*soldier, c.purpose_code, "Pill");
      pill->count = 2;
      EXPECT_EQ((soldier->*test)(), expected);
      // The return value and the stack must agree: a true result uses up exactly one pill, a false
      // one leaves both.
      EXPECT_EQ(pill->count, expected ? 1 : 2);
    }
  }
}

TEST_F(IntelligentTest, ANearDeathCreatureFleesOnItsDrawAndStepsOutOfSight) {
  const MapPicture map = picture({
      "##############",
      "#............#",
      "#.1......3...#",
      "#............#",
      "######.#######",
      "#............#",
      "#............#",
      "#............#",
      "##############",
  });
  INTELIGENTNY* soldier = soldier_at(map.at('1'));
  hero_at(map.at('3'));
  // Grenades and weapon changes are switched off so that the scripted draw of 6 belongs to the
  // decision to flee.
  soldier->ai_restrictions = ai_restriction::NO_GRENADES | ai_restriction::NO_WEAPON_CHANGES;
  soldier->hit_points.value = 5;
  // A healthy enemy: one chance in six, and it comes.
  use_script({{6, 0}});
  EXPECT_EQ(soldier->pobierz_akcje(), ACT_MOVE);
  EXPECT_EQ(asked.front(), 6);
  EXPECT_EQ(soldier->ai_state, st::FLEEING);
  // The flee point lies out of its sight, on free ground.
  EXPECT_FALSE(level.map.in_view(soldier->flee_x, soldier->flee_y));
  EXPECT_FALSE(level.map.blocks_move(soldier->flee_x, soldier->flee_y));
  // The way out may need draws that this test does not pin, so the script is detached before the
  // creature runs.
  random_script = nullptr;
  // The gap in the wall is at (6, 4) and the hidden room starts at row 5. The loop stops as soon
  // as the creature is inside, and the limit of twelve turns makes a creature that dithers fail
  // instead of hang.
  for (int turn = 0; turn < 12 && soldier->y < 5; ++turn) act(*soldier);
  EXPECT_GE(soldier->y, 5) << "it ran through the gap out of sight";
}

// A long corridor: the fire of a bomb at its west end reaches five cells.
const std::vector<std::string> fire_corridor = {
    "########################################",
    "#.1....................................#",
    "#......................................#",
    "########################################",
};

TEST_F(IntelligentTest, ACreatureStepsOffTheFireOfABomb) {
  picture(fire_corridor);
  INTELIGENTNY* soldier = soldier_at({2, 1});
  GRANAT* bomb = lay_armed_bomb({1, 1}, property::INCENDIARY);
  soldier->look_around();
  // This makes sure that the soldier starts in danger. Without it the loop below could end at once
  // and the test would prove nothing.
  ASSERT_EQ(soldier->cell_danger(soldier->x, soldier->y), 10);
  for (int turn = 0; turn < 15 && soldier->cell_danger(soldier->x, soldier->y) > 0; ++turn) {
    EXPECT_EQ(act(*soldier), ACT_MOVE);
    // Danger is judged from what the last look saw and marked, so the creature has to look again
    // after each step before the loop condition is evaluated.
    soldier->look_around();
  }
  EXPECT_EQ(soldier->cell_danger(soldier->x, soldier->y), 0);
  // The bomb lies at x = 1 and its fire reaches five cells, up to x = 6 in that row. The first
  // cell out of reach there is x = 7, at distance 6.
  EXPECT_GT(distance(soldier->x, soldier->y, bomb->x, bomb->y), 5);
}

TEST_F(IntelligentTest, APowerShieldIsRaisedWhenTheFirstStepOutIsNoSafer) {
  picture(fire_corridor);
  // The soldier stands one cell from the bomb. A step to x = 3 is still well inside the five cells
  // of fire, so moving gains nothing at first and the shield becomes the better answer.
  INTELIGENTNY* soldier = soldier_at({2, 1});
  lay_armed_bomb({1, 1}, property::INCENDIARY);
  GRANAT* slow = give_grenade(*soldier, false);
  slow->properties = property::POWER_SHIELD;
  // The two shields differ only in dly. The one with 2 is carried first, so picking the one with 1
  // shows that the value decides and not the order in the pack.
  slow->dly = 2;
  GRANAT* shield = give_grenade(*soldier, false);
  shield->properties = property::POWER_SHIELD;
  shield->dly = 1;
  EXPECT_EQ(soldier->pobierz_akcje(), ACT_INVENTORY);
  EXPECT_FALSE(slow->activated);
  EXPECT_TRUE(shield->activated);
}

// ---- moving ----

TEST_F(IntelligentTest, APursuerGoesAroundTheWallToWhereItLastSawTheHero) {
  const MapPicture map = picture({
      "###########",
      "#1...#...3#",
      "#....#....#",
      "#.........#",
      "###########",
  });
  INTELIGENTNY* soldier = soldier_at(map.at('1'));
  BOHATER* hero = hero_at(map.at('3'));
  // The wall hides the hero from the start cell, so the pursuer is told the position by hand. It
  // needs a stored position because it has no target in view.
  soldier->note_enemy_position(hero);
  soldier->ai_state = st::PURSUING;
  int turns = 0;
  // The loop ends when the hero, who starts with 10 hit points, loses the first one. The limit of
  // 40 turns keeps a pursuer that gets stuck from looping for ever.
  while (hero->hit_points.value == 10 && turns < 40) {
    act(*soldier);
    // The check that it never stands in a blocking cell is made only while it lives. The braces
    // keep the assertion macro, which expands to an if and else, from confusing the outer if.
    if (!soldier->dead) { ASSERT_FALSE(level.map.blocks_move(soldier->x, soldier->y)); }
    ++turns;
  }
  // It stepped onto him: he lost a hit point and it died.
  EXPECT_EQ(hero->hit_points.value, 9);
  EXPECT_TRUE(soldier->dead);
}

TEST_F(IntelligentTest, ReachingTheLastKnownCellTurnsAPursuerIntoASearcher) {
  picture(open_room());
  INTELIGENTNY* soldier = soldier_at({5, 5});
  // The stored cell is the soldier's own, so there is nowhere left to go. The result 0 means that
  // no step was chosen, and the creature turns to where the enemy was heading, which is south.
  soldier->enemy_x = 5;
  soldier->enemy_y = 5;
  soldier->enemy_direction = facing::SOUTH;
  soldier->enemy_position_stale = false;
  soldier->ai_state = st::PURSUING;
  EXPECT_EQ(soldier->pursue_enemy(), 0);
  EXPECT_EQ(soldier->ai_state, st::SEARCHING);
  EXPECT_TRUE(soldier->enemy_position_stale);
  EXPECT_EQ(soldier->direction, facing::SOUTH);

  // An unreachable cell is forgotten: it wanders and remembers its own cell.
  picture({"#######", "#1.#.2#", "#######"});
  soldier->set_position(1, 1);
  soldier->enemy_x = 5;
  soldier->enemy_y = 1;
  // Any non-null pointer will do here. The soldier points at itself only so that the target being
  // cleared can be noticed.
  soldier->target = soldier;
  // The result is 1 although no path exists, because wandering has supplied a step. Storing its
  // own cell as the enemy position keeps it from trying the unreachable one again.
  EXPECT_EQ(soldier->pursue_enemy(), 1);
  EXPECT_EQ(POINT(soldier->enemy_x, soldier->enemy_y), POINT(1, 1));
  EXPECT_EQ(soldier->target, nullptr);

  // Restricted from moving, it never pursues.
  soldier->ai_restrictions = ai_restriction::NO_MOVING;
  // The cell right next to it is free and reachable, so the restriction alone accounts for the 0.
  soldier->enemy_x = 2;
  EXPECT_EQ(soldier->pursue_enemy(), 0);
}

TEST_F(IntelligentTest, AWandererAvoidsTurningBackUnlessItMust) {
  // A corridor running east to west: facing east, it never turns round.
  picture({"##########", "#........#", "##########"});
  INTELIGENTNY* soldier = soldier_at({4, 1});
  // Calling wander only chooses a direction and the next action; it does not move the creature. It
  // therefore stands at (4, 1) for all thirty seeds, with both ways open, and only the random
  // choices differ.
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    init_genrand(seed);
    soldier->direction = facing::EAST;
    soldier->look_around();
    EXPECT_EQ(soldier->wander(), 1);
    EXPECT_EQ(soldier->direction, facing::EAST) << "seed " << seed;
  }
  // A dead end: back is the only way.
  picture({"#####", "##.##", "##.##", "#####"});
  // From (2, 1) the only free neighbour is (2, 2) to the south. Avoiding a turn back is thus a
  // preference that gives way when nothing else is open.
  soldier->set_position(2, 1);
  soldier->direction = facing::NORTH;
  soldier->look_around();
  EXPECT_EQ(soldier->wander(), 1);
  EXPECT_EQ(soldier->direction, facing::SOUTH);
  EXPECT_EQ(soldier->next_action, ACT_MOVE);
}

TEST_F(IntelligentTest, AWandererFacingAWallChoosesAtRandomAndAsksToOpenADoor) {
  const MapPicture map = picture({"#######", "#.1+..#", "#######"});
  INTELIGENTNY* soldier = soldier_at(map.at('1'));
  soldier->look_around();
  // North is a wall and its left and right are diagonals: the shuffled
  // list 3, 2, 1, ... offers east, the closed door, first.
  soldier->direction = facing::NORTH;
  // Each draw names the entry to swap with. The first, 2, swaps the first and third entries, and
  // the others swap an entry with itself, so 1, 2, 3, 4 becomes 3, 2, 1, 4 and so on. Direction 3
  // is east.
  use_script({{8, 2}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 6}, {8, 7}});
  EXPECT_EQ(soldier->wander(), 1);
  EXPECT_EQ(soldier->direction, facing::EAST);
  EXPECT_EQ(soldier->next_action, ACT_MOVE);
  // An empty script proves that all eight draws were made. The shuffle runs to its end even though
  // the first entry is the one used.
  EXPECT_TRUE(script.empty());

  // Facing north-east it turns right to the door: no door look on 2, and
  // the obstacle rule asks to open it.
  soldier->direction = facing::NORTH_EAST;
  use_script({{3, 2}});
  EXPECT_EQ(soldier->wander(), 1);
  EXPECT_EQ(soldier->direction, facing::EAST);
  // Compare this with the shuffled choice above: the same door in the same direction gave ACT_MOVE
  // there and gives ACT_OPEN_DOOR here, because the way the direction was found decides which
  // action follows.
  EXPECT_EQ(soldier->next_action, ACT_OPEN_DOOR);
}

TEST_F(IntelligentTest, TheExecutorStepsOpensDoorsAndPricesEveryCode) {
  const MapPicture map = picture({"######", "#1+..#", "######"});
  INTELIGENTNY* soldier = soldier_at(map.at('1'));
  soldier->speed.value = 20;
  for (int32_t code : {ACT_WAIT, ACT_PICK_UP, ACT_INVENTORY, ACT_FIRE}) {
    // The counter is set again for each code, since all of these except waiting clear it. Waiting
    // keeps the 3, so a blocked creature that waits does not lose its count.
    soldier->blocked_turns = 3;
    EXPECT_EQ(soldier->wykonaj_akcje(code), 6) << code;
    EXPECT_EQ(soldier->blocked_turns, code == ACT_WAIT ? 3 : 0);
  }
  // These codes cost a flat 1, while the group above costs 6 at a speed of 20.
  for (int32_t code : {ACT_NONE, ACT_HELP, ACT_THROW, ACT_STUNNED, ACT_TAUNT}) {
    EXPECT_EQ(soldier->wykonaj_akcje(code), 1) << code;
  }
  // A step into a wall turns it a little at random instead: +1 (a draw of
  // 2 in 3), not doubled (0 in 5), from north to north-east.
  soldier->direction = facing::NORTH;
  use_script({{3, 2}, {5, 0}});
  // A step that fails costs the same 6 as one that succeeds. The position stays (1, 1) and only
  // the direction changes.
  EXPECT_EQ(soldier->wykonaj_akcje(ACT_MOVE), 6);
  EXPECT_TRUE(script.empty());
  EXPECT_EQ(soldier->direction, facing::NORTH_EAST);
  EXPECT_EQ(POINT(soldier->x, soldier->y), POINT(1, 1));
  random_script = nullptr;
  soldier->direction = facing::EAST;
  // Opening the door and walking through it are two actions of 6 each. The creature is still at
  // (1, 1) after the first, and the second records that cell as its previous position.
  EXPECT_EQ(soldier->wykonaj_akcje(ACT_OPEN_DOOR), 6);
  EXPECT_TRUE(level.map.is_door_open(2, 1));
  EXPECT_EQ(soldier->wykonaj_akcje(ACT_MOVE), 6);
  EXPECT_EQ(POINT(soldier->x, soldier->y), POINT(2, 1));
  EXPECT_EQ(POINT(soldier->prev_x, soldier->prev_y), POINT(1, 1));
}

// ---- friends ----

TEST_F(IntelligentTest, NewsOfTheEnemyReachesOnlyWaitingIntelligentFriends) {
  // The mate's state, target, age of news and restrictions each decide whether it is told. The
  // caller is the same in every row, so a difference in outcome comes from the mate.
  struct Case {
    const char* what;
    int32_t state;
    bool has_target;
    int32_t seen_turn;
    int32_t restriction;
    bool told;
  };
  // The caller saw the enemy on turn 200. News from turn 100 is 100 turns older and gets replaced;
  // news from turn 190 is exactly 10 older, which is not more than 10, so it stays.
  const Case cases[] = {
      {"idle", st::IDLE, false, 100, 0, true},
      {"searching without target", st::SEARCHING, false, 100, 0, true},
      {"searching with target", st::SEARCHING, true, 100, 0, false},
      {"fighting", st::FIGHTING, false, 100, 0, false},
      {"news not newer by more than 10", st::IDLE, false, 190, 0, false},
      {"not cooperating", st::IDLE, false, 100, ai_restriction::NO_COOPERATION, false},
  };
  picture(open_room());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    INTELIGENTNY* caller = soldier_at({5, 5});
    INTELIGENTNY* mate = soldier_at({7, 5});
    caller->ai_state = st::FIGHTING;
    caller->enemy_x = 20;
    caller->enemy_y = 8;
    caller->enemy_seen_turn = 200;
    // The list is filled by hand and no look is taken, so it holds just this mate and not the
    // soldiers left in the room by earlier rows.
    caller->visible_friends = {mate};
    mate->ai_state = c.state;
    mate->target = c.has_target ? caller : nullptr;
    mate->enemy_seen_turn = c.seen_turn;
    mate->ai_restrictions = c.restriction;
    // A count of 9 lets the reset to 0 be seen. A told friend starts a fresh search instead of one
    // that is about to run out.
    mate->search_turns = 9;
    // The result is 1 even in the rows where the mate is not told: it says that the caller tried
    // to alert, not that anyone listened.
    EXPECT_EQ(caller->alert_friends(), 1);
    EXPECT_EQ(mate->enemy_x == 20, c.told);
    if (c.told) {
      EXPECT_EQ(mate->ai_state, st::SEARCHING);
      EXPECT_EQ(mate->search_turns, 0);
      EXPECT_FALSE(mate->enemy_position_stale);
      EXPECT_EQ(mate->enemy_seen_turn, 200);
    }
  }
  // The hero is never told, and an idle caller tells nobody.
  INTELIGENTNY* caller = soldier_at({5, 7});
  BOHATER* hero = hero_at({6, 7});
  caller->ai_state = st::FIGHTING;
  caller->enemy_x = 30;
  caller->enemy_seen_turn = 500;
  caller->visible_friends = {hero};
  // The hero is put in the caller's own group, so being in another group cannot be the reason why
  // he is passed over.
  hero->group = caller->group;
  caller->alert_friends();
  EXPECT_NE(hero->enemy_x, 30);
  caller->ai_state = st::IDLE;
  EXPECT_EQ(caller->alert_friends(), 0);
}

// ---- guns ----

TEST_F(IntelligentTest, AFighterLoadsItsEmptyGunThenShootsTheHero) {
  const MapPicture map = picture({
      "############",
      "#1.......3.#",
      "############",
  });
  INTELIGENTNY* soldier = soldier_at(map.at('1'));
  BOHATER* hero = hero_at(map.at('3'), 40);
  soldier->seen_by_hero = true;
  soldier->skills.fill(200);
  soldier->dexterity.value = 20;
  soldier->ai_restrictions = ai_restriction::NO_GRENADES;
  BRON_STRZELAJACA* gun = arm_with_gun(*soldier, 0);
  gun->pwr = 40;
  // These five rounds do not fit the gun and are carried first. Loading has to skip them and take
  // 12 from the matching thirty, which leaves 30 - 12 = 18.
  give_rounds(*soldier, 5, 2);
  AMUNICJA* rounds = give_rounds(*soldier, 30);

  EXPECT_EQ(soldier->pobierz_akcje(), ACT_INVENTORY);
  EXPECT_EQ(gun->magazine.count, 12);
  EXPECT_EQ(rounds->count, 18);
  EXPECT_NE(message_buffer.pending.find("Soldier has loaded weapon."), std::string::npos);

  int shots = 0;
  // A single shot may miss, so firing goes on until the hero is hurt, with ten shots as the limit.
  // Every decision on the way must be to fire.
  while (hero->hit_points.value == 40 && shots < 10) {
    ASSERT_EQ(soldier->pobierz_akcje(), ACT_FIRE);
    ++shots;
  }
  EXPECT_LT(hero->hit_points.value, 40);
  // The last shot hit, and a hit sets the count of misses back to 0 whatever came before it.
  EXPECT_EQ(soldier->missed_shots, 0);
  EXPECT_NE(message_buffer.pending.find("Soldier fires!"), std::string::npos);
}

TEST_F(IntelligentTest, AFighterWithoutALineOfFireClosesInAndAfterTwoMissesPursues) {
  const MapPicture map = picture({
      "############",
      "#1...#...3.#",
      "#..........#",
      "############",
  });
  INTELIGENTNY* soldier = soldier_at(map.at('1'));
  BOHATER* hero = hero_at(map.at('3'));
  soldier->ai_restrictions = ai_restriction::NO_GRENADES | ai_restriction::NO_WEAPON_CHANGES;
  BRON_STRZELAJACA* gun = arm_with_gun(*soldier, 12);
  soldier->look_around();
  // The wall hides the hero, so the look just taken gives no target. Target and position are set
  // by hand to bring the soldier to the firing step without a clear line.
  soldier->target = hero;
  soldier->note_enemy_position(hero);
  EXPECT_FALSE(soldier->fire_at_enemy());
  // Refusing to fire still leaves an instruction behind: the next action becomes a move, and the
  // full magazine shows that no round was spent.
  EXPECT_EQ(soldier->next_action, ACT_MOVE);
  EXPECT_EQ(gun->magazine.count, 12);

  // A hand weapon that a data file gave the load letter fires nothing.
  auto* club = own_item<BRON_RECZNA>(500);
  // The load letter alone makes this club resemble a gun. The firing step must go by what the
  // weapon really is, or it would use a magazine that a hand weapon does not have.
  club->action_letters += "L";
  ASSERT_TRUE(soldier->pick_up_item(club, false));
  soldier->weapon = club;
  EXPECT_FALSE(soldier->fire_at_enemy());
  soldier->weapon = gun;

  // Two misses in a row: it pursues and forgives a miss on a coin flip.
  picture(open_room());
  soldier->set_position(5, 5);
  // The hero is now seven cells away in the open, so a shot is possible. Only the two misses
  // explain the move and the untouched magazine.
  hero->set_position(12, 5);
  soldier->missed_shots = 2;
  // The draw of 0 from 2 forgives one miss and takes the count from 2 to 1, so the creature can
  // come to shoot again later.
  use_script({{2, 0}});
  soldier->ai_state = st::FIGHTING;
  EXPECT_EQ(soldier->pobierz_akcje(), ACT_MOVE);
  EXPECT_EQ(soldier->missed_shots, 1);
  EXPECT_EQ(gun->magazine.count, 12);
}

TEST_F(IntelligentTest, LoadingReportsTheAttemptAndUnloadingOnlyHelpsAFullerMagazine) {
  picture(open_room());
  INTELIGENTNY* soldier = soldier_at({5, 5});
  // The magazine of this gun has room for nothing, unlike the usual twelve rounds. It allows a
  // load that is tried and yet moves no round.
  BRON_STRZELAJACA* gun = arm_with_gun(*soldier, 0, 0);
  // No matching rounds: nothing tried.
  give_rounds(*soldier, 5, 2);
  EXPECT_FALSE(soldier->load_weapon());
  // A magazine that takes nothing refuses, yet the attempt counts.
  give_rounds(*soldier, 5);
  // The attempt returns true while the five rounds stay in the pack, so a true result does not
  // promise that the gun is loaded.
  EXPECT_TRUE(soldier->load_weapon());
  EXPECT_EQ(soldier->count_ammo_for(gun), 5);
  // A null gun is accepted and counts as having no rounds.
  EXPECT_EQ(soldier->count_ammo_for(nullptr), 0);
  soldier->ai_restrictions = ai_restriction::NO_GUNS;
  EXPECT_FALSE(soldier->load_weapon());
  soldier->ai_restrictions = 0;

  // Idle with a part-filled magazine: unloads only when the rounds carried
  // and loaded fill more than a magazine.
  INTELIGENTNY* other = soldier_at({10, 10});
  BRON_STRZELAJACA* pistol = arm_with_gun(*other, 4);
  AMUNICJA* spare = give_rounds(*other, 8);
  // Changing weapons also reports ACT_INVENTORY. Forbidding it means that the code can only come
  // from handling the magazine.
  other->ai_restrictions = ai_restriction::NO_WEAPON_CHANGES;
  // Four loaded and eight carried make 12, exactly one full magazine, so unloading would gain
  // nothing and is not done.
  EXPECT_NE(other->pobierz_akcje(), ACT_INVENTORY);
  EXPECT_EQ(pistol->magazine.count, 4);
  // One more round makes 4 + 9 = 13, which is over a magazine of 12. The idle counter is set back
  // as well, so the previous decision does not affect this one.
  spare->count = 9;
  other->idle_turns = 0;
  EXPECT_EQ(other->pobierz_akcje(), ACT_INVENTORY);
  EXPECT_EQ(pistol->magazine.count, 0);
  EXPECT_EQ(other->count_ammo_for(pistol), 13);
  // Then it loads a full magazine.
  EXPECT_EQ(other->pobierz_akcje(), ACT_INVENTORY);
  // Of the 13 rounds 12 go into the gun. Unloading and loading took a decision each.
  EXPECT_EQ(pistol->magazine.count, 12);
}

// ---- weapons and armour ----

TEST_F(IntelligentTest, AnIdleCreatureWieldsItsBestWeaponAndWearsItsBestArmour) {
  picture(open_room());
  INTELIGENTNY* soldier = soldier_at({5, 5});
  auto* knife = own_item<BRON_RECZNA>(300);
  knife->set_name("Knife");
  knife->dmg = 20;
  knife->hit = 10;
  ASSERT_TRUE(soldier->pick_up_item(knife, false));
  auto* vest = own_item<PANCERZ>(2000);
  vest->set_name("Vest");
  vest->arm = 5;
  ASSERT_TRUE(soldier->pick_up_item(vest, false));

  // Each decision makes one change of equipment: the weapon comes first, the armour in the next
  // turn.
  EXPECT_EQ(soldier->pobierz_akcje(), ACT_INVENTORY);
  EXPECT_EQ(soldier->weapon, knife);
  EXPECT_EQ(soldier->pobierz_akcje(), ACT_INVENTORY);
  EXPECT_EQ(soldier->armor, vest);
  // Nothing better left: the idle decision goes on.
  EXPECT_FALSE(soldier->wield_best_weapon());
  EXPECT_FALSE(soldier->wear_best_armor());
}

TEST_F(IntelligentTest, AFighterWhoseHandWeaponIsBetterClosesInEvenKeepingItsGun) {
  picture(open_room());
  INTELIGENTNY* soldier = soldier_at({5, 5});
  BRON_STRZELAJACA* gun = arm_with_gun(*soldier, 12);
  // The gun is made good to strike with and worthless to shoot with: no power, no accuracy and no
  // skill in small guns. It is therefore itself the best hand weapon, and there is nothing to
  // switch to.
  gun->hit = 50;
  gun->dmg = 50;
  gun->pwr = 0;
  gun->acc = 0;
  gun->magazine.pwr = 0;
  soldier->skills.fill(20);
  soldier->skills[skill_index::SMALL_GUNS] = 0;
  soldier->ai_state = st::FIGHTING;
  // The result false says only that the wielded item did not change. The state still moves from
  // FIGHTING to PURSUING, so callers must not take false to mean that nothing happened.
  EXPECT_FALSE(soldier->wield_best_weapon());
  EXPECT_EQ(soldier->weapon, gun);
  EXPECT_EQ(soldier->ai_state, st::PURSUING);

  // A pursuer switches to a gun that scores higher and fights.
  INTELIGENTNY* gunner = soldier_at({9, 9});
  BRON_STRZELAJACA* pistol = arm_with_gun(*gunner, 12);
  // The pistol stays in the pack while the hand goes back to the natural weapon, so that there is
  // a switch to make.
  gunner->weapon = &gunner->natural_weapon;
  gunner->skills.fill(100);
  gunner->ai_state = st::PURSUING;
  EXPECT_TRUE(gunner->wield_best_weapon());
  EXPECT_EQ(gunner->weapon, pistol);
  EXPECT_EQ(gunner->ai_state, st::FIGHTING);
}

TEST_F(IntelligentTest, WithNoWeaponBetterTheCreatureKeepsWhatItWields) {
  picture(open_room());
  INTELIGENTNY* soldier = soldier_at({5, 5});
  // Natural weapons worse than nothing, and no gun at all.
  soldier->natural_weapon.dmg = -30;
  soldier->natural_weapon.hit = -30;
  soldier->natural_weapon.def = -30;
  soldier->natural_weapon.skill_to_use = skill_index::UNARMED;
  give_pill(*soldier, purpose::INCRASE_HP, "Pill");
  // The case depends on a rating below zero, so it is checked before the loop. No weapon scoring
  // above nothing must not end in a null weapon.
  ASSERT_LT(soldier->natural_weapon.melee_rating(), 0);
  // The three states choose between hand weapons and guns in different ways, so each has to cope
  // with having no good candidate.
  for (int32_t state : {st::IDLE, st::PURSUING, st::FIGHTING}) {
    soldier->ai_state = state;
    EXPECT_FALSE(soldier->wield_best_weapon()) << state;
    EXPECT_EQ(soldier->weapon, &soldier->natural_weapon);
  }
  // A skill index from a save outside the table counts as skill 0.
  soldier->natural_weapon.dmg = 30;
  // The index 400 lies outside the skill table. It has to be caught before the lookup, which would
  // otherwise read past the array.
  soldier->natural_weapon.skill_to_use = 400;
  ITEM* hand = nullptr;
  BRON_STRZELAJACA* gun = nullptr;
  // The scores start below any that count, so a hand score of 0 shows that the method really wrote
  // a result. The gun stays null because none is carried.
  int32_t hand_score = -1;
  int32_t gun_score = -1;
  EXPECT_EQ(soldier->find_best_weapons(hand, hand_score, gun, gun_score), 1);
  EXPECT_EQ(hand, &soldier->natural_weapon);
  EXPECT_EQ(hand_score, 0);
  EXPECT_EQ(gun, nullptr);
}

TEST_F(IntelligentTest, PoweredArmourIsOnWhileEnemiesAreInSightOnly) {
  picture(open_room());
  INTELIGENTNY* soldier = soldier_at({5, 5});
  soldier->seen_by_hero = true;
  soldier->energy.value = soldier->energy.maximum = 1000;
  auto* suit = own_item<PANCERZ>(1000);
  suit->set_name("Shield Suit");
  suit->power_state = power_off;
  ASSERT_TRUE(soldier->pick_up_item(suit, false));
  // The suit is off and no enemy is in sight, so there is nothing to change. The result is true
  // only when a switch was made, and the repeated call further down gives false for the same
  // reason.
  EXPECT_FALSE(soldier->activate_equipment());
  // Only an empty or non-empty list matters here, so the soldier itself fills it and no enemy has
  // to be placed.
  soldier->visible_enemies = {soldier};
  EXPECT_TRUE(soldier->activate_equipment());
  EXPECT_EQ(suit->power_state, power_on);
  EXPECT_NE(message_buffer.pending.find("Soldier has activated his Shield Suit"),
            std::string::npos);
  EXPECT_FALSE(soldier->activate_equipment());
  soldier->visible_enemies.clear();
  EXPECT_TRUE(soldier->activate_equipment());
  EXPECT_EQ(suit->power_state, power_off);
}

// ---- grenades ----

TEST_F(IntelligentTest, AnArmedGrenadeIsThrownAtTheClusterOfEnemies) {
  picture(open_room());
  INTELIGENTNY* soldier = soldier_at({5, 10});
  soldier->skills.fill(200);
  soldier->dexterity.value = 30;
  BOHATER* hero = hero_at({15, 10});
  INTELIGENTNY* ally = soldier_at({16, 11});
  // A soldier put in the hero's group counts as an enemy of the thrower. Standing diagonally next
  // to the hero, it forms the cluster with him.
  ally->group = creature_group::BOHATER;
  GRANAT* grenade = give_grenade(*soldier, true);
  EXPECT_EQ(soldier->pobierz_akcje(), ACT_THROW);
  EXPECT_EQ(grenade->wlasciciel, nullptr);
  EXPECT_TRUE(grenade->on_level);
  // A throw need not land on the chosen cell, so the check uses wide bounds: within 8 of the hero
  // and at least 5 from the thrower, who stands ten cells from him.
  EXPECT_LE(distance(grenade->x, grenade->y, hero->x, hero->y), 8);
  EXPECT_GE(distance(grenade->x, grenade->y, soldier->x, soldier->y), 5);
}

TEST_F(IntelligentTest, TheGrenadeTargetAvoidsFriendsAndPrefersACellThatReachesTheEnemy) {
  picture(open_room());
  INTELIGENTNY* soldier = soldier_at({5, 10});
  BOHATER* hero = hero_at({15, 10});
  INTELIGENTNY* mate = soldier_at({13, 6});
  soldier->look_around();
  ASSERT_EQ(soldier->visible_friends, (CREATURE_LIST{mate}));
  // The choice of a cell may depend on draws, so the three distance rules are checked for ten
  // seeds instead of one lucky result.
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    init_genrand(seed);
    int32_t tx = -1;
    int32_t ty = -1;
    ASSERT_TRUE(soldier->choose_grenade_target(tx, ty));
    // The distance 6 splits both ways: the enemy must be nearer than that to the target cell,
    // while the friend and the thrower must be at least that far from it.
    EXPECT_LT(distance(tx, ty, hero->x, hero->y), 6);
    EXPECT_GE(distance(tx, ty, mate->x, mate->y), 6);
    EXPECT_GE(distance(tx, ty, soldier->x, soldier->y), 6);
  }
  // Too few cells in sight: any cell of the map at least 12 away.
  picture({"#####", "#1..#", "#####"});
  soldier->set_position(1, 1);
  // With the hero and the mate off the map, the soldier sees nobody and just a few cells, so no
  // cell in view can meet the distance rules.
  hero->set_position(-1, -1);
  mate->set_position(-1, -1);
  soldier->look_around();
  int32_t tx = -1;
  int32_t ty = -1;
  EXPECT_TRUE(soldier->choose_grenade_target(tx, ty));
  EXPECT_GE(distance(tx, ty, 1, 1), 12);
}

// A thrower whose target search fails, with or without a fallback cell.
struct BlindThrower : INTELIGENTNY {
  // Decides whether a failed search leaves a cell in the output parameters. The search returns
  // false in both cases, so a caller can tell them apart only by the coordinates.
  bool gives_fallback = false;
  bool choose_grenade_target(int32_t& tx, int32_t& ty) override {
    if (gives_fallback) {
      tx = 8;
      ty = 5;
    }
    return false;
  }
};

TEST_F(IntelligentTest, ANearDeathThrowGoesToTheFallbackCellButNeverToNoCellAtAll) {
  picture(open_room());
  auto* thrower = place<BlindThrower>(5, 5);
  thrower->set_name("Thrower");
  // Full health at 20 of 20 is the starting point; lowering the value to 2 later is what makes the
  // creature near death.
  thrower->hit_points.value = thrower->hit_points.maximum = 20;
  thrower->strength.value = 20;
  GRANAT* grenade = give_grenade(*thrower, true);
  // Not near death: a failed search throws nothing.
  thrower->gives_fallback = true;
  // A fallback cell is on offer here and still not used, which shows that it is meant for the
  // near-death case alone.
  EXPECT_FALSE(thrower->throw_grenade());
  // Near death without any cell: still nothing, the grenade stays carried.
  thrower->hit_points.value = 2;
  thrower->gives_fallback = false;
  EXPECT_FALSE(thrower->throw_grenade());
  // The grenade must still belong to the thrower. Letting go of it before a cell is known would
  // lose it without a throw.
  EXPECT_EQ(grenade->wlasciciel, thrower);
  // Near death with a fallback cell: thrown there.
  thrower->gives_fallback = true;
  EXPECT_TRUE(thrower->throw_grenade());
  EXPECT_EQ(grenade->wlasciciel, nullptr);
}

TEST_F(IntelligentTest, PrimingStopsAtAnAlreadyArmedGrenade) {
  picture(open_room());
  INTELIGENTNY* soldier = soldier_at({5, 10});
  hero_at({14, 10});
  // The look has to come before priming is asked for, because it is what finds the hero as an
  // enemy.
  soldier->look_around();
  GRANAT* armed = give_grenade(*soldier, true);
  GRANAT* spare = give_grenade(*soldier, false);
  use_script({});
  // The armed grenade stops the search before any draw, so the spare behind it stays unarmed and
  // there is never a second live one in the pack.
  EXPECT_FALSE(soldier->prime_grenade());
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(spare->activated);
  // Without the armed one the spare is armed on its draw of 0.
  soldier->drop_item(armed, false);
  use_script({{3, 0}});
  EXPECT_TRUE(soldier->prime_grenade());
  EXPECT_TRUE(spare->activated);
  // Too close to the enemy: never.
  INTELIGENTNY* near = soldier_at({17, 10});
  give_grenade(*near, false);
  near->look_around();
  EXPECT_FALSE(near->prime_grenade());
}

// ---- items in sight ----

TEST_F(IntelligentTest, AnIdleCreatureWalksToAWantedItemAndPicksItUp) {
  const MapPicture map = picture({
      "##########",
      "#1....2..#",
      "##########",
  });
  INTELIGENTNY* soldier = soldier_at(map.at('1'));
  auto* pill = lay<PIGULKA>(map.at('2'));
  pill->set_name("Healing Pill");
  pill->purpose = purpose::INCRASE_HP;
  pill->price = 10;
  // At 60 the counter is past the highest threshold for moving, 19 + 20 = 39, so the soldier does
  // not stand still waiting for a lucky draw.
  soldier->idle_turns = 60;
  int32_t code = ACT_NONE;
  // The pill lies five cells away, so twelve turns leave some slack. The loop keeps the last code,
  // which is checked below to tell a pick-up from running out of turns.
  for (int turn = 0; turn < 12 && code != ACT_PICK_UP; ++turn) code = act(*soldier);
  EXPECT_EQ(code, ACT_PICK_UP);
  EXPECT_EQ(pill->wlasciciel, soldier);
  EXPECT_EQ(soldier->idle_turns, 0u);
}

TEST_F(IntelligentTest, WhatIsWantedDependsOnClassWorthAndRestrictions) {
  picture(open_room());
  struct Case {
    const char* what;
    int32_t restriction;
    bool wanted;
  };
  // One and the same pill is offered in each row. A creature that may not move does not want it
  // either, since it could not reach it, and forbidding healing rules it out by its purpose.
  const Case cases[] = {
      {"allowed", 0, true},
      {"no picking up", ai_restriction::NO_PICKING_UP, false},
      {"no moving", ai_restriction::NO_MOVING, false},
      {"no healing", ai_restriction::NO_HEALING, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    INTELIGENTNY* soldier = soldier_at({5, 5});
    auto* pill = lay<PIGULKA>({8, 5});
    pill->price = 10;
    pill->purpose = purpose::INCRASE_HP;
    soldier->ai_restrictions = c.restriction;
    soldier->look_around();
    // Comparing with the pill covers the refusals as well: a null result or any other item counts
    // as not wanted.
    EXPECT_EQ(soldier->find_wanted_item() == pill, c.wanted);
    level.clear_level();
  }
  // A worthless item and one too heavy to carry are passed over.
  INTELIGENTNY* soldier = soldier_at({5, 5});
  auto* junk = lay<SMIEC>({7, 5});
  junk->price = 100;
  auto* anvil = lay<BATERIA>({8, 5}, 1'000'000);
  anvil->capacity = 100;
  // The battery is the farthest of the three, four cells away against two and three. It is chosen
  // although nearer items are in sight, so refusal of the others and not distance decides. The
  // junk's price of 100 does not help it.
  auto* battery = lay<BATERIA>({9, 5});
  battery->capacity = 100;
  soldier->look_around();
  EXPECT_EQ(soldier->find_wanted_item(), battery);
}

}  // namespace
