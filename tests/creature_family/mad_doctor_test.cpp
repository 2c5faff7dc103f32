// The mad doctor on small maps: his decision with its draws, what each of
// his actions does and costs, the flight of a grabbed victim, and his death.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/geometry.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/random.h"
#include "creature_family/firing.h"
#include "creature_family/movement.h"
#include "hero_player/hero.h"
#include "tests/creature_family/creature_fixture.h"

namespace {

namespace st = intelligent_state;

// The names the factory was asked for, and where.
struct MADE {
  std::string name;
  int32_t x;
  int32_t y;
};
// Filled by recording_create_item and emptied in SetUp, so an entry's index is its order of
// creation within one test.
std::vector<MADE> made;

// Stands in for the item factory. Whatever name is asked for, it builds a BRON_RECZNA carrying
// that name and a weight of 10, puts it on the requested cell and enters it in the level's item
// list. The last argument is ignored. Because the item is real, the throwing code can go on to use
// it.
ITEM* recording_create_item(LEVEL& on, int32_t x, int32_t y, const std::string& name, int32_t) {
  made.push_back({name, x, y});
  auto* item = new BRON_RECZNA;
  item->set_name(name);
  item->base_weight = 10;
  item->set_position(x, y);
  on.add_item(item);
  on.all_items.push_back(item);
  return item;
}

class MadDoctorTest : public CreatureTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, so the replacements made after it are the ones in force during
    // the test.
    CreatureTest::SetUp();
    ignore_hero_rules();
    creature_services.create_item = recording_create_item;
    made.clear();
    script.clear();
    asked.clear();
  }
  void TearDown() override {
    // The scripted draws are unhooked before the base tears down, so nothing drawn there or in a
    // later test comes from this test's script.
    random_script = nullptr;
    CreatureTest::TearDown();
  }

  // The speed of 10 is behind the costs expected below: 100 / 10 is 10, to which each action adds
  // its own 1 or 5. Hit points start at their maximum of 12, so tests that need him hurt lower the
  // value afterwards.
  MADDOCTOR* doctor_at(POINT at) {
    auto* doctor = place<MADDOCTOR>(at.x, at.y);
    doctor->set_name("Doctor");
    doctor->speed.value = doctor->speed.maximum = 10;
    doctor->strength.value = doctor->strength.maximum = 20;
    doctor->hit_points.value = doctor->hit_points.maximum = 12;
    doctor->sight.value = doctor->sight.maximum = 12;
    doctor->doctor_weapon.set_name("Scorpion Tail");
    return doctor;
  }

  // A guard of 70 kg and 30 hit points, clumsy enough to be thrown.
  INTELIGENTNY* victim_at(POINT at) {
    auto* victim = place<INTELIGENTNY>(at.x, at.y);
    victim->set_name("Guard");
    victim->weight = 70000;
    victim->hit_points.value = victim->hit_points.maximum = 30;
    return victim;
  }

  // The angle of the grab's draw that throws from `from` straight along its
  // row, east (dx 1) or west (dx -1), for the first `cells` cells.
  static int32_t angle_along_row(POINT from, int32_t dx, int32_t cells = 6) {
    for (int32_t angle = 0; angle < 360; ++angle) {
      int32_t aim_x = 0;
      int32_t aim_y = 0;
      deviate_aim(from.x, from.y, aim_x, aim_y, angle);
      std::vector<POINT> path;
      // The path begins with the starting cell at index 0, so one point more than `cells` is
      // requested for the loop to read indices 1 to `cells`.
      bresenham_line(from.x, from.y, aim_x, aim_y, path, cells + 1);
      bool straight = true;
      for (int32_t i = 1; i <= cells; ++i) {
        straight = straight && path[i].x == from.x + i * dx && path[i].y == from.y;
      }
      if (straight) return angle;
    }
    // This marks the test as failed but does not stop it, so a value still has to be returned.
    ADD_FAILURE() << "no angle runs along the row";
    return 0;
  }

  // Whether the panel got the message in that colour.
  static bool said(const std::string& text, int colour) {
    // A pending message is a space, an at sign, one character for the colour, then the text. The
    // search is for a substring, so other messages may stand around it.
    const std::string entry = std::string(" @") + static_cast<char>(colour) + text;
    return message_buffer.pending.find(entry) != std::string::npos;
  }
};

// ---- the decision ----

TEST_F(MadDoctorTest, AwayFromTheHeroHeHealsAndWithNobodyInSightRedrawsHisTauntChance) {
  picture(open_room());
  MADDOCTOR* doctor = doctor_at({5, 5});
  level.hero_present = false;
  doctor->hit_points.value = 3;
  doctor->taunt_chance = 90;
  // No enemy: a new taunt chance, then the idle state's draw to roam.
  use_script({{200, 150}, {30, 0}});
  EXPECT_EQ(doctor->pobierz_akcje(), ACT_WAIT);
  EXPECT_EQ(asked.size(), 2u);
  // With the hero away, one decision brings him from 3 back to his maximum of 12.
  EXPECT_EQ(doctor->hit_points.value, 12);
  EXPECT_EQ(doctor->taunt_chance, 150);
  // The state has already changed although this turn's action is still a wait; the roaming shows
  // from the next decision on.
  EXPECT_EQ(doctor->ai_state, st::SEARCHING);
}

TEST_F(MadDoctorTest, SeeingAnEnemyHeTauntsOnHisChanceButNeverWhileFleeing) {
  picture(open_room());
  MADDOCTOR* doctor = doctor_at({5, 5});
  hero_at({9, 5});
  doctor->taunt_chance = 30;
  // The draw must fall below the chance: 29 is under 30, so he taunts, and the chance is spent to
  // 0.
  use_script({{100, 29}});
  EXPECT_EQ(doctor->pobierz_akcje(), ACT_TAUNT);
  EXPECT_EQ(doctor->taunt_chance, 0);
  EXPECT_EQ(doctor->target, level.hero);

  doctor->seen_by_hero = true;
  // The draw of 7 picks the taunt at index 7, which is the text expected in the message.
  use_script({{taunt_count, 7}});
  EXPECT_EQ(doctor->wykonaj_akcje(ACT_TAUNT), 10);
  EXPECT_TRUE(said("Doctor yells: \"" + doctor->taunts[7] + "\"", 15));

  // Fleeing, no taunt is even drawn for.
  doctor->ai_state = st::FLEEING;
  doctor->hit_points.value = 2;
  // A chance of 100 would beat each value a draw out of 100 can give. If the taunt were still
  // considered he would surely yell, so the absence of one comes from the fleeing state.
  doctor->taunt_chance = 100;
  use_script({});
  EXPECT_NE(doctor->pobierz_akcje(), ACT_TAUNT);
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.front(), 2) << "straight to the coin of fleeing";
}

TEST_F(MadDoctorTest, NearDeathAgainstAHealthyEnemyHeFleesOnACoinAndStopsFleeingWhenHealed) {
  picture(open_room());
  MADDOCTOR* doctor = doctor_at({5, 5});
  BOHATER* hero = hero_at({9, 5});
  doctor->target = hero;
  doctor->hit_points.value = 3;
  // No taunt, then the flight's coin.
  use_script({{100, 99}, {2, 0}});
  EXPECT_EQ(doctor->pobierz_akcje(), ACT_MOVE);
  EXPECT_EQ(doctor->ai_state, st::FLEEING);
  // Running, a step costs 100 / (speed + 10) + 1.
  EXPECT_EQ(doctor->wykonaj_akcje(ACT_MOVE), 100 / 20 + 1);

  // A target as near death as he is does not scare him.
  doctor->ai_state = st::PURSUING;
  hero->hit_points.value = 2;
  // No coin is scripted here: with the hero down to 2 the flight is not considered, and the second
  // draw is the hunter's choice of action.
  use_script({{100, 99}, {100, 50}});
  doctor->pobierz_akcje();
  EXPECT_EQ(doctor->ai_state, st::PURSUING);

  // Healed, he roams again on one draw in ten.
  doctor->ai_state = st::FLEEING;
  doctor->hit_points.value = 12;
  // Puts him back where he began, since the running step above moved him.
  doctor->set_position(5, 5);
  // One decision makes two changes of state: the 0 out of 10 ends the flight, then the visible
  // hero turns the roaming into pursuit. That is why PURSUING is expected and not SEARCHING.
  use_script({{10, 0}});
  doctor->pobierz_akcje();
  EXPECT_EQ(doctor->ai_state, st::PURSUING) << "roaming, then hunting the enemy in sight";
}

TEST_F(MadDoctorTest, HuntingHeChoosesByHisDrawTheTargetsResistancesWeightAndDistance) {
  // The rows probe both sides of each limit. Next to the hero, draw 49 is a blow, 50 to 69 a
  // sting, 70 to 79 a grab and 80 a step. From afar, 9 spits, 19 throws a needle and 20 walks
  // closer. Poison resistance stops the sting at 20 but not at 19, paralysis resistance stops the
  // spit at 40 but not at 39, and a weight of 200000 rules out the grab that 199999 allows.
  struct Case {
    const char* what;
    int32_t hero_x;  // 6 stands next to him
    int32_t draw;
    int32_t poison_resist;
    int32_t paralysis_resist;
    int32_t hero_weight;
    int32_t expected;
  };
  const Case cases[] = {
      {"a blow", 6, 49, 0, 0, 70000, ACT_ATTACK},
      {"a sting", 6, 50, 0, 0, 70000, ACT_STING},
      {"the last sting", 6, 69, 19, 0, 70000, ACT_STING},
      {"poison-proof: a grab instead", 6, 50, 20, 0, 70000, ACT_GRAB_AND_THROW},
      {"a grab", 6, 70, 0, 0, 70000, ACT_GRAB_AND_THROW},
      {"the heaviest still grabbed", 6, 79, 0, 0, 199999, ACT_GRAB_AND_THROW},
      {"too heavy to grab", 6, 79, 0, 0, 200000, ACT_MOVE},
      {"a step", 6, 80, 0, 0, 70000, ACT_MOVE},
      {"spit from afar", 9, 9, 0, 39, 70000, ACT_SPIT},
      {"paralysis-proof: a needle", 9, 9, 0, 40, 70000, ACT_NEEDLE},
      {"the last needle", 9, 19, 0, 0, 70000, ACT_NEEDLE},
      {"closing in", 9, 20, 0, 0, 70000, ACT_MOVE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    picture(open_room());
    MADDOCTOR* doctor = doctor_at({5, 5});
    BOHATER* hero = hero_at({c.hero_x, 5});
    hero->weight = c.hero_weight;
    hero->resists[resist_index::POISON] = c.poison_resist;
    hero->resists[resist_index::PARALYSIS] = c.paralysis_resist;
    // The first draw refuses the taunt, the second makes the choice. The count of two checked
    // below shows that no further draw is spent on the fallbacks.
    use_script({{100, 99}, {100, c.draw}});
    EXPECT_EQ(doctor->pobierz_akcje(), c.expected);
    EXPECT_EQ(doctor->ai_state, st::PURSUING);
    EXPECT_EQ(doctor->direction, facing::EAST);
    EXPECT_EQ(asked.size(), 2u);
    random_script = nullptr;
    // The creatures of this case are deleted, so the next one starts with just its own doctor and
    // hero.
    level.clear_level();
  }
}

TEST_F(MadDoctorTest, ARoamerStuckInPlaceTriesTwiceMoreThenTakesAFreeDirection) {
  picture({"#####", "#...#", "#####"});
  MADDOCTOR* doctor = doctor_at({2, 1});
  doctor->ai_state = st::SEARCHING;
  // The previous position equals the present one, which is how he can tell that his last step got
  // him nowhere.
  doctor->prev_x = 2;
  doctor->prev_y = 1;
  doctor->direction = facing::NORTH;
  for (int32_t tries = 1; tries <= 2; ++tries) {
    // The 0 out of 200 is his new taunt chance, and 1 out of 30 keeps him roaming, since only 0
    // ends it. No direction is drawn on these two tries: he goes on facing the wall and only the
    // count of blocked turns rises.
    use_script({{200, 0}, {30, 1}});
    EXPECT_EQ(doctor->pobierz_akcje(), ACT_MOVE);
    EXPECT_EQ(doctor->blocked_turns, tries);
    EXPECT_EQ(doctor->direction, facing::NORTH);
  }
  // North is a wall, east is free.
  use_script({{200, 0}, {30, 1}, {8, 0}, {8, 2}});
  EXPECT_EQ(doctor->pobierz_akcje(), ACT_MOVE);
  EXPECT_EQ(doctor->direction, facing::EAST);
  EXPECT_EQ(doctor->enemy_direction, facing::EAST);
  EXPECT_EQ(doctor->wykonaj_akcje(ACT_MOVE), 100 / 10 + 1);
  EXPECT_EQ(doctor->x, 3);
  // One draw in thirty ends the roaming.
  use_script({{200, 0}, {30, 0}, {3, 1}, {5, 0}});
  doctor->pobierz_akcje();
  EXPECT_EQ(doctor->ai_state, st::IDLE);
  // Leaving the roaming state also resets the count, so his next roaming starts with fresh tries.
  EXPECT_EQ(doctor->blocked_turns, 0);
}

TEST_F(MadDoctorTest, OnABurningCellHeForgetsTauntingAndTakesTheFirstSafeDirection) {
  picture(open_room());
  MADDOCTOR* doctor = doctor_at({5, 5});
  // Three values tell the steps apart: 60 is replaced by the drawn 10, and the fire then brings it
  // to 0. The final 0 therefore cannot come from the draw.
  doctor->taunt_chance = 60;
  ASSERT_TRUE(level.add_gas(5, 5, property::INCENDIARY, 20));
  ASSERT_TRUE(level.add_gas(5, 4, property::INCENDIARY, 20));
  // From the drawn 0 the turns go north (burning), then north-east, which
  // has no cell ahead and so no danger.
  use_script({{200, 10}, {8, 0}, {3, 1}, {5, 0}});
  // The danger is read from what he last saw, not from the level, so the gas just added counts for
  // nothing until pobierz_akcje has made him look.
  EXPECT_EQ(doctor->cell_danger(5, 5), 0) << "before a look nothing is in view";
  EXPECT_EQ(doctor->pobierz_akcje(), ACT_MOVE);
  EXPECT_EQ(doctor->taunt_chance, 0);
  EXPECT_EQ(doctor->direction, facing::NORTH_EAST);
  EXPECT_EQ(doctor->cell_danger(5, 5), 20);
  // Resisted in part it hurts less; resisted enough, not at all.
  doctor->resists[resist_index::FIRE] = 30;
  // A resistance of 30 takes 30 percent off the 20, leaving 14. At 40 the same reckoning would
  // leave 12, but the answer is 0, so a cut-off lies between the two.
  EXPECT_EQ(doctor->cell_danger(5, 5), 14);
  doctor->resists[resist_index::FIRE] = 40;
  EXPECT_EQ(doctor->cell_danger(5, 5), 0);
  random_script = nullptr;
}

TEST_F(MadDoctorTest, HisLookIgnoresHisOwnSideAndNeutralsAndMarksAroundEnemies) {
  picture(open_room());
  MADDOCTOR* doctor = doctor_at({5, 5});
  auto* aide = place<INTELIGENTNY>(7, 5);
  auto* cat = place<ZWIERZAK>(5, 7);
  cat->group = creature_group::NEUTRAL;
  BOHATER* hero = hero_at({9, 5});
  doctor->ai_state = st::IDLE;
  EXPECT_TRUE(doctor->look_around());
  ASSERT_EQ(doctor->visible_enemies.size(), 1u);
  EXPECT_EQ(doctor->visible_enemies.front(), hero);
  // The aide is in view but is not listed as a friend either: his look leaves it out entirely.
  EXPECT_TRUE(doctor->visible_friends.empty());
  EXPECT_EQ(doctor->target, hero);
  EXPECT_EQ(doctor->ai_state, st::FIGHTING);
  EXPECT_EQ(doctor->enemy_x, 9);
  // (10, 6) touches the hero's cell (9, 5) diagonally, while (7, 7) is two columns and two rows
  // away from it and stays unmarked.
  EXPECT_NE(level.map.get_ai_marks(10, 6) & ai_mark::NEAR_ENEMY, 0);
  EXPECT_EQ(level.map.get_ai_marks(7, 7) & ai_mark::NEAR_ENEMY, 0);
  (void)aide;
}

// ---- the actions ----

TEST_F(MadDoctorTest, TheStingIsTheTailOnlyForTheBlowAndRaisesTheTauntChance) {
  picture(open_room());
  MADDOCTOR* doctor = doctor_at({5, 5});
  doctor->direction = facing::EAST;
  doctor->taunt_chance = 5;
  use_script({{20, 4}});
  EXPECT_EQ(doctor->wykonaj_akcje(ACT_STING), 100 / 10 + 5);
  // The sting adds a fixed 10 and a draw out of 20 to the chance: 5 + 10 + 4 = 19.
  EXPECT_EQ(doctor->taunt_chance, 5 + 10 + 4);
  // The tail is wielded only while the blow is struck. The pointer must be back on the natural
  // weapon afterwards, or his plain attacks would go on using the tail.
  EXPECT_EQ(doctor->weapon, &doctor->natural_weapon);
  EXPECT_EQ(doctor->x, 6) << "nothing ahead: the blow is a step";
  EXPECT_EQ(doctor->prev_x, 5);

  doctor->status[status_index::STUN] = 7;
  // A stunned turn costs as much time as the stun status holds, here 7, whatever his speed.
  EXPECT_EQ(doctor->wykonaj_akcje(ACT_STUNNED), 7);
  EXPECT_EQ(doctor->wykonaj_akcje(ACT_WAIT), 1);
  EXPECT_EQ(doctor->wykonaj_akcje(ACT_ATTACK), 100 / 10 + 1);
}

TEST_F(MadDoctorTest, SpitAndNeedleAreMadeOnHisCellAndThrownAtTheTarget) {
  picture(open_room());
  MADDOCTOR* doctor = doctor_at({5, 5});
  // Without a target nothing is made, but the time is spent.
  EXPECT_EQ(doctor->spit_at_target(), 0);
  // The action costs its 11 even though the throw had no target; the result of
  // throw_needle_at_target does not change the time charged.
  EXPECT_EQ(doctor->wykonaj_akcje(ACT_NEEDLE), 100 / 10 + 1);
  EXPECT_TRUE(made.empty());

  BOHATER* hero = hero_at({9, 5});
  doctor->target = hero;
  EXPECT_EQ(doctor->spit_at_target(), 1);
  EXPECT_EQ(doctor->throw_needle_at_target(), 1);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].name, "Sticky Spittle");
  EXPECT_EQ(made[1].name, "Needle");
  for (const MADE& m : made) {
    // The missiles start on the doctor's own cell (5, 5), not on the hero's at (9, 5); the throw
    // carries them from there.
    EXPECT_EQ(m.x, 5);
    EXPECT_EQ(m.y, 5);
  }
}

TEST_F(MadDoctorTest, AGrabbedVictimFliesUntilTheWallLosingPowerAndHitsIt) {
  // Digits in the picture mark cells that map.at returns: here '0' is (1, 1) for the doctor and
  // '1' is (2, 1) for the victim.
  const MapPicture map = picture({"#########", "#01.....#", "#########"});
  MADDOCTOR* doctor = doctor_at(map.at('0'));
  INTELIGENTNY* victim = victim_at(map.at('1'));
  victim->seen_by_hero = true;
  doctor->seen_by_hero = true;
  doctor->target = victim;
  // f = 70000 / 7000 - 1 / 2 = 10, p = 4 + 5 = 9; six cells flown, one
  // of them loses a point.
  use_script({{360, angle_along_row(map.at('0'), 1)},
              {10, 4},
              {3, 1},
              {3, 0},
              {3, 1},
              {3, 1},
              {3, 1},
              {3, 1}});
  EXPECT_EQ(doctor->wykonaj_akcje(ACT_GRAB_AND_THROW), 100 / 10 + 5);
  EXPECT_EQ(victim->x, 7);
  EXPECT_EQ(victim->y, 1);
  // The creature flag must travel with the victim: raised where it landed and cleared where it was
  // grabbed.
  EXPECT_TRUE(level.map.has_monster(7, 1));
  EXPECT_FALSE(level.map.has_monster(2, 1));
  // The doctor's note of where his enemy stands follows the throw, so his next decision starts
  // from the landing cell.
  EXPECT_EQ(doctor->enemy_x, 7);
  EXPECT_EQ(victim->hit_points.value, 30 - 8);
  EXPECT_GT(victim->status[status_index::STUN], 0);
  EXPECT_TRUE(said("Doctor grabs Guard and throws.", 3));
  EXPECT_TRUE(said("Guard hits the wall for 8 damage.", 6));
}

TEST_F(MadDoctorTest, ACreatureInTheFlightIsHitUnlessItDodgesAndTheVictimLandsBeforeIt) {
  for (const bool dodges : {false, true}) {
    SCOPED_TRACE(dodges ? "dodges" : "is hit");
    const MapPicture map = picture({"#########", "#01..2..#", "#########"});
    MADDOCTOR* doctor = doctor_at(map.at('0'));
    BOHATER* hero = hero_at(map.at('1'));
    hero->weight = 70000;
    hero->seen_by_hero = true;
    hero->sight.value = hero->sight.maximum = 12;
    hero->dexterity.value = 1;  // f = 70000 / 7000 - 1 / 2 = 10
    auto* bystander = place<ZWIERZAK>(map.at('2').x, map.at('2').y);
    bystander->set_name("Rat");
    bystander->hit_points.value = bystander->hit_points.maximum = 20;
    bystander->seen_by_hero = true;
    bystander->dexterity.value = 10;
    bystander->skills[skill_index::DODGING] = 50;  // 5 against 5: the draw decides
    doctor->target = hero;
    doctor->skills[skill_index::THROWING] = 50;  // 1 against the rat's 5
    // Three flight draws cover columns 2, 3 and 4, none of them 0, so the power is still 9 at the
    // rat in column 5. The last draw, out of 6, is the dodge: 0 gets the rat clear, 5 does not.
    std::deque<std::pair<int32_t, int32_t>> draws = {
        {360, angle_along_row(map.at('0'), 1)}, {10, 4}, {3, 1}, {3, 1}, {3, 1},
        {6, dodges ? 0 : 5}};
    use_script(draws);
    doctor->grab_and_throw();
    // The hero flew with the throw and looked around on the way.
    EXPECT_EQ(hero->x, 4);
    EXPECT_TRUE(level.map.has_monster(4, 1));
    EXPECT_EQ(bystander->hit_points.value, dodges ? 20 : 20 - 9);
    EXPECT_EQ(hero->hit_points.value, 1) << "then he hit the wall";
    EXPECT_EQ(said("Hero hits Rat for 9 damage.", 6), !dodges);
    random_script = nullptr;
    level.clear_level();
    // The first pass leaves its "Hero hits Rat" message pending. Without this reset, said() would
    // find it again in the pass where the rat dodges.
    message_buffer.reset();
  }
}

TEST_F(MadDoctorTest, AVictimWithNoRoomToFlyStaysOffTheDoctorsCellAndALightOneIsUnhurt) {
  // The wall right behind the doctor: the victim keeps its own cell.
  const MapPicture map = picture({"######", "#01..#", "######"});
  MADDOCTOR* doctor = doctor_at(map.at('0'));
  INTELIGENTNY* victim = victim_at(map.at('1'));
  doctor->target = victim;
  // West of the doctor in column 1 is the wall, so the throw crosses no cell and no flight draw is
  // scripted. The power stays at the full 4 + 5 = 9, which is the damage expected below.
  use_script({{360, angle_along_row(map.at('0'), -1, 1)}, {10, 4}});
  doctor->grab_and_throw();
  EXPECT_EQ(victim->x, 2);
  EXPECT_EQ(doctor->x, 1);
  // Both flags are checked because a victim dropped on the doctor's cell would leave one of these
  // cells without its creature.
  EXPECT_TRUE(level.map.has_monster(1, 1));
  EXPECT_TRUE(level.map.has_monster(2, 1));
  EXPECT_EQ(victim->hit_points.value, 30 - 9);

  // Light and nimble: no power is drawn and nothing hurts.
  victim->weight = 7000;
  victim->dexterity.value = 10;
  // The first throw may have left a stun, so it is cleared to let the check below speak for the
  // second throw alone.
  victim->status[status_index::STUN] = 0;
  use_script({{360, angle_along_row(map.at('0'), 1, 3)}, {3, 0}, {3, 0}, {3, 0}});
  doctor->grab_and_throw();
  EXPECT_EQ(victim->x, 4);
  // Still the 21 left by the first throw: reaching the wall a second time takes nothing off.
  EXPECT_EQ(victim->hit_points.value, 30 - 9);
  EXPECT_EQ(victim->status[status_index::STUN], 0);
  // One angle and three flight draws, for columns 2, 3 and 4, make four; a power draw would have
  // made five.
  EXPECT_EQ(asked.size(), 4u);
}

TEST_F(MadDoctorTest, ADoctorOnTheCornerCellThrowsNowhere) {
  // The aim turns about the corner itself: the line never leaves him.
  const MapPicture map = picture({"01.", "...", "..."});
  MADDOCTOR* doctor = doctor_at(map.at('0'));
  INTELIGENTNY* victim = victim_at(map.at('1'));
  doctor->target = victim;
  // An angle is given outright, since from this corner the aim coincides with the doctor himself.
  // The power of 9 still strikes the victim in full, as no cell was crossed to lose any of it.
  use_script({{360, 90}, {10, 4}});
  doctor->grab_and_throw();
  EXPECT_EQ(victim->x, 1);
  EXPECT_EQ(doctor->x, 0);
  EXPECT_TRUE(level.map.has_monster(0, 0));
  EXPECT_EQ(victim->hit_points.value, 30 - 9);
}

// ---- death ----

TEST_F(MadDoctorTest, HisDeathDropsWhatHeCarriesAndLeavesOneCardOnlyOnce) {
  picture(open_room());
  MADDOCTOR* doctor = doctor_at({5, 5});
  auto* rock = own_item<SMIEC>(100);
  auto* vial = own_item<PIGULKA>(10);
  ASSERT_TRUE(doctor->pick_up_item(rock, false));
  ASSERT_TRUE(doctor->pick_up_item(vial, false));
  // A value set just before the death, so that last_seen_turn can be seen to come from the level's
  // turn counter.
  level.turn = 777;
  EXPECT_TRUE(doctor->die());
  EXPECT_EQ(doctor->last_seen_turn, 777);
  EXPECT_TRUE(doctor->inventory.empty());
  EXPECT_EQ(rock->x, 5);
  EXPECT_EQ(vial->y, 5);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].name, "Genetic Machine Card");
  EXPECT_EQ(made[0].x, 5);
  EXPECT_EQ(made[0].y, 5);
  // The rock, the vial and the card all lie on the cell where he died.
  EXPECT_EQ(level.map.get_item_count(5, 5), 3);

  // Poison in the next upkeep wounds the dead doctor again: no second card.
  EXPECT_FALSE(doctor->die());
  doctor->hit_points.value = 1;
  // Five wounds against a single hit point take the other road to death, through take_wounds,
  // which must not leave another card either.
  doctor->take_wounds(5);
  EXPECT_EQ(made.size(), 1u);
}

}  // namespace
