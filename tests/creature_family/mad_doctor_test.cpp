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
#include "core/screen.h"
#include "creature_family/firing.h"
#include "creature_family/movement.h"
#include "hero_player/hero.h"
#include "hero_player/services.h"
#include "tests/creature_family/creature_fixture.h"

namespace {

namespace st = intelligent_state;

// The names the factory was asked for, and where.
struct MADE {
  std::string name;
  int32_t x;
  int32_t y;
};
// Filled by recording_create_item and emptied in SetUp. It stands at namespace scope because the
// factory is a plain function without access to the fixture. Entries keep the order of creation,
// and the tests below read them by index.
std::vector<MADE> made;

// Whatever name is asked for, the item made is a BRON_RECZNA of base weight 10, so what a test
// learns about the request lies in the record: the name and the cell. The item is entered with the
// level twice, through add_item and in all_items, just as the bombs of a later test are. The last
// argument is ignored.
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
  // The base SetUp runs first, so the recording factory set here is the one in force when the test
  // body starts. The record of made items and the draw lists outlive a single test. Without the
  // clearing, leftovers would spoil the checks on made.size(), asked.size() and script.empty().
  void SetUp() override {
    CreatureTest::SetUp();
    ignore_hero_rules();
    creature_services.create_item = recording_create_item;
    made.clear();
    script.clear();
    asked.clear();
  }
  // Several tests end with their script still attached, and so does one stopped by a failed
  // ASSERT. Detaching it first keeps the base teardown, and whatever runs next, from drawing out
  // of it.
  void TearDown() override {
    random_script = nullptr;
    CreatureTest::TearDown();
  }

  // The expected times and thresholds below are worked from these numbers. Speed 10 makes a step
  // cost 100 / 10 + 1 = 11, and of 12 hit points he is near death at 3 and no longer at 4. The
  // tail gets its name here because the sting's messages are searched for it.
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

  // A guard of 70 kg, dexterity 6 and 30 hit points: a throw's power
  // f = 70000 / 7000 - 6 / 2 = 7.
  INTELIGENTNY* victim_at(POINT at) {
    auto* victim = place<INTELIGENTNY>(at.x, at.y);
    victim->set_name("Guard");
    victim->weight = 70000;
    victim->dexterity.value = victim->dexterity.maximum = 6;
    victim->hit_points.value = victim->hit_points.maximum = 30;
    return victim;
  }

  // The stun that an effect of that strength gives a creature like him.
  static int32_t stun_of(int32_t strength, const MONSTER& like) {
    // The expectation comes from the game's own apply_effect, run on a fresh creature given the
    // same endurance and resistances, so no stun formula is copied here. The fresh creature has to
    // start without stun, since the status is read back as the whole result.
    INTELIGENTNY other;
    other.endurance.copy_values_from(like.endurance);
    other.resists = like.resists;
    other.apply_effect(property::STUN, strength);
    return other.status[status_index::STUN];
  }

  // The angle of the grab's draw that throws from `from` straight along its
  // row, east (dx 1) or west (dx -1), for the first `cells` cells.
  static int32_t angle_along_row(POINT from, int32_t dx, int32_t cells = 6) {
    // The grab draws its angle with bound 360, so a test that wants a straight throw must know
    // which value to script. Each angle goes through deviate_aim and bresenham_line in turn, and
    // the first whose line stays on the row is returned. A failure is recorded when none fits, and
    // the 0 returned then is just a filler.
    for (int32_t angle = 0; angle < 360; ++angle) {
      int32_t aim_x = 0;
      int32_t aim_y = 0;
      deviate_aim(from.x, from.y, aim_x, aim_y, angle);
      std::vector<POINT> path;
      bresenham_line(from.x, from.y, aim_x, aim_y, path, cells + 1);
      bool straight = true;
      // Point 0 of the path is the thrower's own cell, so the comparison starts at 1. That is also
      // why the line is asked for cells + 1 points: index `cells` is still read.
      for (int32_t i = 1; i <= cells; ++i) {
        straight = straight && path[i].x == from.x + i * dx && path[i].y == from.y;
      }
      if (straight) return angle;
    }
    ADD_FAILURE() << "no angle runs along the row";
    return 0;
  }

  // Runs `body` under exactly these draws: each asked with its bound, in
  // order, and no other.
  template <typename Body>
  static auto under_draws(std::deque<std::pair<int32_t, int32_t>> draws, Body&& body) {
    // The count is taken before the deque is moved into the script, because afterwards draws can
    // no longer be relied on to hold it.
    const size_t count = draws.size();
    use_script(std::move(draws));
    const auto result = body();
    // The two checks guard opposite errors. A script that is not empty means the body drew less
    // often than expected. A longer asked list means it drew more often, since draws are recorded
    // even when no scripted value is left for them.
    EXPECT_TRUE(script.empty()) << script.size() << " scripted draws not asked";
    EXPECT_EQ(asked.size(), count) << "draws asked";
    random_script = nullptr;
    return result;
  }
  // His decision under exactly these draws.
  static int32_t decide(MADDOCTOR* doctor, std::deque<std::pair<int32_t, int32_t>> draws) {
    return under_draws(std::move(draws), [doctor] { return doctor->pobierz_akcje(); });
  }

  // Whether the panel got the message in that colour.
  static bool said(const std::string& text, int colour) {
    // An entry in the panel's buffer is a space, an at sign, one character whose code is the
    // colour, and then the text. Colour 15 is thus a single byte and not the digits 1 and 5. The
    // search covers the whole buffer, so a loop over cases has to reset it or an earlier message
    // would still match.
    const std::string entry = std::string(" @") + static_cast<char>(colour) + text;
    return message_buffer.pending.find(entry) != std::string::npos;
  }
};

// ---- the decision ----

TEST_F(MadDoctorTest, AwayFromTheHeroHeHealsAndWithNobodyInSightRedrawsHisTauntChance) {
  picture(open_room());
  MADDOCTOR* doctor = doctor_at({5, 5});
  // The missing hero is what heals him: one decision lifts the 3 hit points to the full 12. Tests
  // that need a wounded doctor therefore put a hero on the map or set this flag to true.
  level.hero_present = false;
  doctor->hit_points.value = 3;
  doctor->taunt_chance = 90;
  // No enemy: a new taunt chance, then the idle state's draw to roam.
  use_script({{200, 150}, {30, 0}});
  EXPECT_EQ(doctor->pobierz_akcje(), ACT_WAIT);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(doctor->hit_points.value, 12);
  // The value drawn below 200 is stored as it is, so a chance may exceed 100, and a later draw
  // below 100 is then sure to bring a taunt.
  EXPECT_EQ(doctor->taunt_chance, 150);
  EXPECT_EQ(doctor->ai_state, st::SEARCHING);
}

TEST_F(MadDoctorTest, SeeingAnEnemyHeTauntsOnHisChanceButNeverWhileFleeing) {
  picture(open_room());
  MADDOCTOR* doctor = doctor_at({5, 5});
  hero_at({9, 5});
  doctor->taunt_chance = 30;
  // A draw as high as the chance is no taunt: he hunts on.
  EXPECT_EQ(decide(doctor, {{100, 30}, {100, 99}}), ACT_MOVE);
  // A draw that fails leaves the chance as it was, so he may try again at the next decision. A
  // taunt uses it up, as the 0 after the draw of 29 shows.
  EXPECT_EQ(doctor->taunt_chance, 30);
  doctor->set_position(5, 5);
  use_script({{100, 29}});
  EXPECT_EQ(doctor->pobierz_akcje(), ACT_TAUNT);
  EXPECT_EQ(doctor->taunt_chance, 0);
  EXPECT_EQ(doctor->target, level.hero);

  // Unseen, his yells reach nobody.
  use_script({{taunt_count, 7}});
  EXPECT_EQ(doctor->wykonaj_akcje(ACT_TAUNT), 10);
  // The draw that picks a yell is made even when the hero does not see him, and the time of 10 is
  // spent too. Just the message depends on seen_by_hero.
  EXPECT_EQ(message_buffer.pending, "");
  doctor->seen_by_hero = true;
  use_script({{taunt_count, 24}});
  EXPECT_EQ(doctor->wykonaj_akcje(ACT_TAUNT), 10);
  EXPECT_TRUE(said("Doctor yells: \"" + doctor->taunts[24] + "\"", 15));

  // Fleeing, no taunt is even drawn for.
  doctor->ai_state = st::FLEEING;
  doctor->hit_points.value = 2;
  // With a chance of 100 every draw below 100 would be a taunt, so the missing taunt can come from
  // nothing but his fleeing. The empty script that follows leaves later draws open, because the
  // first bound asked is what matters here.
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
  // Three of his twelve hit points count as near death. With the taunt draw refused at 99, the
  // next question is the coin with bound 2, and its 0 sends him running.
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
  // The second bound is 100 and not 2: with the hero at 2 hit points no coin is thrown, and the
  // hunt's own draw follows at once.
  use_script({{100, 99}, {100, 50}});
  doctor->pobierz_akcje();
  EXPECT_EQ(doctor->ai_state, st::PURSUING);

  // Healed, he roams again on one draw in ten.
  doctor->ai_state = st::FLEEING;
  doctor->hit_points.value = 12;
  doctor->set_position(5, 5);
  use_script({{10, 0}});
  doctor->pobierz_akcje();
  EXPECT_EQ(doctor->ai_state, st::PURSUING) << "roaming, then hunting the enemy in sight";
}

TEST_F(MadDoctorTest, HuntingHeChoosesByHisDrawTheTargetsResistancesWeightAndDistance) {
  struct Case {
    const char* what;
    int32_t hero_x;  // 6 stands next to him; 5 stands three below him
    int32_t draw;
    int32_t poison_resist;
    int32_t paralysis_resist;
    int32_t hero_weight;
    int32_t expected;
  };
  // Next to the target, draws 0 to 49 are a blow, 50 to 69 a sting, 70 to 79 a grab and the rest a
  // step. Poison resistance of 20 turns the sting into a grab, and a weight of 200000 turns the
  // grab into a step. From afar, 0 to 9 is spit, 10 to 19 a needle and the rest a step; paralysis
  // resistance of 40 turns the spit into a needle. The cases sit on both sides of each limit.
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
      {"the first blow", 6, 0, 100, 100, 900000, ACT_ATTACK},
      {"the first sting", 6, 50, 19, 0, 900000, ACT_STING},
      {"poison-proof to the last sting: a grab", 6, 69, 20, 0, 70000, ACT_GRAB_AND_THROW},
      {"too heavy for the first grab", 6, 70, 0, 0, 200000, ACT_MOVE},
      {"the last draw steps", 6, 99, 0, 0, 70000, ACT_MOVE},
      {"the first spit", 9, 0, 0, 39, 70000, ACT_SPIT},
      {"the first needle", 9, 10, 0, 0, 70000, ACT_NEEDLE},
      {"the last step", 9, 99, 100, 100, 70000, ACT_MOVE},
      {"below him, not next to him", 5, 0, 0, 0, 70000, ACT_SPIT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    picture(open_room());
    MADDOCTOR* doctor = doctor_at({5, 5});
    BOHATER* hero = hero_at({c.hero_x, c.hero_x == 5 ? 8 : 5});
    // A kilogram of what he weighs he carries.
    hero->weight = c.hero_weight - 1000;
    // The load decides the heavy cases. For a total of 200000 the body weighs 199000, which by
    // itself would still be light enough for a grab. ACT_MOVE therefore comes out just when the
    // decision uses the total weight and not the body alone.
    ASSERT_TRUE(hero->pick_up_item(own_item<SMIEC>(1000), false));
    ASSERT_EQ(hero->total_weight(), c.hero_weight);
    hero->resists[resist_index::POISON] = c.poison_resist;
    hero->resists[resist_index::PARALYSIS] = c.paralysis_resist;
    // The first draw of 99 refuses the taunt, so the second is the one that picks the action. Two
    // draws are the whole decision, which the size of asked confirms below.
    use_script({{100, 99}, {100, c.draw}});
    EXPECT_EQ(doctor->pobierz_akcje(), c.expected);
    EXPECT_EQ(doctor->ai_state, st::PURSUING);
    EXPECT_EQ(doctor->direction, c.hero_x == 5 ? facing::SOUTH : facing::EAST);
    EXPECT_EQ(asked.size(), 2u);
    random_script = nullptr;
    // The next case builds its own map, doctor and hero, so the level is emptied first. The script
    // is detached before that, so that clearing the level cannot draw from it.
    level.clear_level();
  }
}

TEST_F(MadDoctorTest, HuntingHeFindsNoWayThroughAClosedDoor) {
  // His aide blocks the corridor; the only way round leads through the door.
  const MapPicture map = picture({"#######", "#0.2.1#", "##+#.##", "##...##", "#######"});
  MADDOCTOR* doctor = doctor_at(map.at('0'));
  place<INTELIGENTNY>(map.at('2').x, map.at('2').y);
  hero_at(map.at('1'));
  // North is a direction his way would never start with, since it has to begin to the east. If it
  // is unchanged after the decision, the search for a way came back with nothing. He still answers
  // with a move in both halves of the test.
  doctor->direction = facing::NORTH;
  EXPECT_EQ(decide(doctor, {{100, 99}, {100, 99}}), ACT_MOVE);
  EXPECT_EQ(doctor->ai_state, st::PURSUING);
  EXPECT_EQ(doctor->direction, facing::NORTH) << "no way, no turn";

  // Opened, the door is his way.
  level.map.cells[2][2] = test_terrain("Door (opened)");
  EXPECT_EQ(decide(doctor, {{100, 99}, {100, 99}}), ACT_MOVE);
  // The way now runs east to the cell above the door, down through it, along the bottom row and up
  // to the hero. Its first step is east, and that is where he turns.
  EXPECT_EQ(doctor->direction, facing::EAST);
}

TEST_F(MadDoctorTest, HuntingOnTheEnemysLastCellHeGivesUpAndRoams) {
  // Only an enemy sharing his cell leaves him standing where it was seen.
  picture(open_room());
  MADDOCTOR* doctor = doctor_at({5, 5});
  hero_at({5, 5});
  // Giving up sets the counter back to 0, so the roaming that starts does not inherit old failed
  // tries. The single scripted draw also shows that he leaves the hunt before its draw of 100 is
  // asked.
  doctor->blocked_turns = 2;
  doctor->direction = facing::WEST;
  EXPECT_EQ(decide(doctor, {{100, 99}}), ACT_MOVE);
  EXPECT_EQ(doctor->ai_state, st::SEARCHING);
  EXPECT_EQ(doctor->blocked_turns, 0);
  EXPECT_EQ(doctor->direction, facing::WEST);
}

TEST_F(MadDoctorTest, HeFleesOnlyNearDeathFromATargetThatIsNotOnACoin) {
  struct Case {
    const char* what;
    int32_t doctor_hit_points;  // of 12: near death at 3, badly wounded at 6
    int32_t hero_hit_points;    // of 12
    // With 0 he runs and with 1 he hunts on. With -1 the case also claims that the coin is not
    // thrown, which holds because decide accepts no draw beyond the listed ones.
    int32_t coin;               // -1: not drawn
  };
  // Both sides have 12 hit points at most, and the limit is tested from both sides for each. He
  // flees with 3 but not with 4, and a target with 4 scares him while one with 3 does not.
  const Case cases[] = {
      {"near death against a healthy target, heads", 3, 12, 0},
      {"tails", 3, 12, 1},
      {"against a target badly wounded but not near death", 3, 4, 0},
      {"against a target as near death", 3, 3, -1},
      {"only badly wounded", 4, 12, -1},
      {"healthy", 7, 12, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    picture(open_room());
    MADDOCTOR* doctor = doctor_at({5, 5});
    BOHATER* hero = hero_at({9, 5}, 12);
    hero->hit_points.value = c.hero_hit_points;
    doctor->hit_points.value = c.doctor_hit_points;
    if (c.coin == 0) {
      // No taunt, the coin; then he runs.
      use_script({{100, 99}, {2, 0}});
      EXPECT_EQ(doctor->pobierz_akcje(), ACT_MOVE);
      EXPECT_EQ(doctor->ai_state, st::FLEEING);
      // Running may ask for further draws of its own, so this branch scripts and checks the first
      // two and leaves the count open.
      ASSERT_GE(asked.size(), 2u);
      EXPECT_EQ(asked[1], 2);
    } else {
      // No taunt, maybe the coin, then the hunt's draw.
      std::deque<std::pair<int32_t, int32_t>> draws = {{100, 99}};
      // The coin comes between the taunt and the hunt. The order in the deque matters because the
      // draws are handed out from the front.
      if (c.coin > 0) draws.push_back({2, c.coin});
      draws.push_back({100, 99});
      EXPECT_EQ(decide(doctor, draws), ACT_MOVE);
      EXPECT_EQ(doctor->ai_state, st::PURSUING);
    }
    random_script = nullptr;
    level.clear_level();
  }
}

TEST_F(MadDoctorTest, HealedHeStopsFleeingOnOneDrawInTenAndOnlyThen) {
  picture({"#######", "#.....#", "#######"});
  MADDOCTOR* doctor = doctor_at({2, 1});
  // He is at x 2 and was last at x 1, so he counts as having moved. If both were equal, the
  // roaming below would treat him as stuck and count a blocked turn.
  doctor->prev_x = 1;
  doctor->prev_y = 1;
  doctor->direction = facing::NORTH;
  // While he roams, this field holds the direction he keeps to. The return from flight to roaming
  // copies it into direction, which turns him from the wall in the north to the east.
  doctor->enemy_direction = facing::EAST;
  // Nobody in sight: the taunt chance, the draw of ten, then roaming on.
  doctor->ai_state = st::FLEEING;
  EXPECT_EQ(decide(doctor, {{200, 50}, {10, 0}, {30, 1}}), ACT_MOVE);
  EXPECT_EQ(doctor->ai_state, st::SEARCHING);
  EXPECT_EQ(doctor->direction, facing::EAST) << "the roaming direction";

  doctor->ai_state = st::FLEEING;
  // A 1 leaves him fleeing, so just the 0 of ten ends the flight. The script is attached directly
  // and not through decide, because running on may draw more than is listed.
  use_script({{200, 50}, {10, 1}});
  EXPECT_EQ(doctor->pobierz_akcje(), ACT_MOVE);
  EXPECT_EQ(doctor->ai_state, st::FLEEING);
  random_script = nullptr;

  // Badly wounded still, he flees on without the draw of ten.
  level.hero_present = true;
  doctor->ai_state = st::FLEEING;
  // The flag set just before keeps these 5 hit points. With no hero present the decision would
  // first heal him to 12, and the draw of ten would be asked again.
  doctor->hit_points.value = 5;
  use_script({{200, 50}});
  EXPECT_EQ(doctor->pobierz_akcje(), ACT_MOVE);
  ASSERT_GE(asked.size(), 2u);
  EXPECT_NE(asked[1], 10);
  EXPECT_EQ(doctor->ai_state, st::FLEEING);
  random_script = nullptr;
  doctor->hit_points.value = 12;

  // Not fleeing, he draws no ten.
  doctor->ai_state = st::IDLE;
  EXPECT_EQ(decide(doctor, {{200, 50}, {30, 1}}), ACT_WAIT);
  EXPECT_EQ(doctor->ai_state, st::IDLE);
}

TEST_F(MadDoctorTest, IdleHeWaitsAndStartsRoamingOnOneDrawInThirtyAndOtherStatesWait) {
  picture(open_room());
  MADDOCTOR* doctor = doctor_at({5, 5});
  doctor->ai_state = st::IDLE;
  doctor->blocked_turns = 2;
  EXPECT_EQ(decide(doctor, {{200, 0}, {30, 1}}), ACT_WAIT);
  EXPECT_EQ(doctor->ai_state, st::IDLE);
  // Staying idle leaves the counter alone, while the draw of 0 that starts the roaming clears it.
  // He still waits during that decision, so the new state first shows in his actions at the next
  // one.
  EXPECT_EQ(doctor->blocked_turns, 2);
  EXPECT_EQ(decide(doctor, {{200, 0}, {30, 0}}), ACT_WAIT);
  EXPECT_EQ(doctor->ai_state, st::SEARCHING);
  EXPECT_EQ(doctor->blocked_turns, 0);

  // A state of no meaning to him (from a save file) only waits.
  doctor->ai_state = 7;
  EXPECT_EQ(decide(doctor, {{200, 0}}), ACT_WAIT);
  // The single draw is the taunt chance, taken because nobody is in sight. The unknown state is
  // kept as it is and not set back to idle.
  EXPECT_EQ(doctor->ai_state, 7);
}

TEST_F(MadDoctorTest, AStuckRoamerPassesOverACellHeldByACreature) {
  picture({"#####", "#...#", "#####"});
  MADDOCTOR* doctor = doctor_at({2, 1});
  place<INTELIGENTNY>(3, 1);
  doctor->ai_state = st::SEARCHING;
  doctor->prev_x = 2;
  doctor->prev_y = 1;
  // Two things make him look for a new direction: the last position equals the present one, and
  // two blocked turns are already counted. With a lower count he would just count another try.
  doctor->blocked_turns = 2;
  // East is his aide's cell, west is free.
  EXPECT_EQ(decide(doctor, {{200, 0}, {30, 1}, {8, 2}, {8, 6}}), ACT_MOVE);
  // Drawn values follow the compass clockwise from north: 0 is north, 2 east and 6 west. The 2
  // points at the aide on x 3 and is passed over, and the 6 points at the free cell on x 1.
  EXPECT_EQ(doctor->direction, facing::WEST);
  EXPECT_EQ(doctor->enemy_direction, facing::WEST);
}

TEST_F(MadDoctorTest, AStuckRoamerDrawsAtMostAHundredDirectionsForAFreeOne) {
  // Only east is free.
  picture({"#####", "#...#", "#####"});
  for (const bool found : {true, false}) {
    SCOPED_TRACE(found ? "the hundredth is free" : "none of a hundred");
    MADDOCTOR* doctor = doctor_at({1, 1});
    doctor->ai_state = st::SEARCHING;
    doctor->prev_x = 1;
    doctor->prev_y = 1;
    doctor->blocked_turns = 2;
    doctor->enemy_direction = facing::SOUTH;
    std::deque<std::pair<int32_t, int32_t>> draws = {{200, 0}, {30, 1}};
    // The first 99 values all point north into the wall. The hundredth is either east, which is
    // free, or north once more, and decide fails if a draw number 101 is asked.
    for (int i = 0; i < 99; ++i) draws.push_back({8, 0});
    draws.push_back({8, found ? 2 : 0});
    EXPECT_EQ(decide(doctor, draws), ACT_MOVE);
    EXPECT_EQ(doctor->direction, found ? facing::EAST : facing::NORTH);
    // When nothing was free, direction keeps the last value drawn, here north, but the roaming
    // direction stays south. A failed search therefore does not overwrite the way he meant to go.
    // The blocked count goes from 2 to 3 in both cases.
    EXPECT_EQ(doctor->enemy_direction, found ? facing::EAST : facing::SOUTH);
    EXPECT_EQ(doctor->blocked_turns, 3);
    level.clear_level();
  }
}

// He steps off danger, roams and hunts with doors not allowed: a closed door
// ahead is not opened but turns him a little (-1, 0 or 1, doubled one
// time in five, odd directions raised to the next even one).
TEST_F(MadDoctorTest, ADoorAheadIsNeverOpenedButTurnsHim) {
  struct Case {
    const char* what;
    int32_t state;
    bool burning;
    std::deque<std::pair<int32_t, int32_t>> draws;
  };
  // He faces the door to the north. A 1 out of 3 is a turn of 0, and 0 stays 0 whether it is
  // doubled or not. North is one of the odd directions, so it is raised to the next one,
  // north-east, which each of the three cases expects.
  const Case cases[] = {
      {"stepping off a fire", st::IDLE, true, {{200, 10}, {8, 0}, {3, 1}, {5, 0}}},
      {"roaming on", st::SEARCHING, false, {{200, 10}, {30, 1}, {3, 1}, {5, 0}}},
      {"stepping on", -1, false, {{3, 1}, {5, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MapPicture map = picture({"#####", "#+..#", "#0..#", "#####"});
    MADDOCTOR* doctor = doctor_at(map.at('0'));
    doctor->direction = facing::NORTH;
    doctor->enemy_direction = facing::NORTH;
    // He came up from below last time.
    doctor->prev_x = 1;
    doctor->prev_y = 3;
    if (c.burning) {
      ASSERT_TRUE(level.add_gas(1, 2, property::INCENDIARY, 20));
    }
    // A negative state marks the case that skips the decision and carries out the move. The same
    // draws then come from the step itself, which deals with the obstacle before he walks.
    if (c.state < 0) {
      // The step itself: an obstacle ahead is handled, then he steps.
      EXPECT_EQ(under_draws(c.draws, [doctor] { return doctor->wykonaj_akcje(ACT_MOVE); }), 100 / 10 + 1);
    } else {
      doctor->ai_state = c.state;
      EXPECT_EQ(decide(doctor, c.draws), ACT_MOVE);
    }
    EXPECT_NE(doctor->next_action, ACT_OPEN_DOOR);
    EXPECT_EQ(doctor->direction, facing::NORTH_EAST);
    // Checking the map as well as next_action covers both ways the door could open: at once during
    // this call, or as an action planned for the next turn.
    EXPECT_TRUE(level.map.is_door_closed(1, 1));
    level.clear_level();
  }
}

// A diagonal direction has no cell ahead, so no danger: the search stops
// there, and the way ahead is an obstacle he turns from a little.
TEST_F(MadDoctorTest, OffADangerousCellHeTurnsOnFromTheDrawnDirectionToTheFirstSafeOne) {
  using DRAWS = std::deque<std::pair<int32_t, int32_t>>;
  struct Case {
    const char* what;
    int32_t own_fire;
    int32_t burning;  // the direction of a neighbour on fire, or 0
    int32_t neighbour_fire;
    DRAWS draws;  // after the taunt chance
    int32_t expected;
  };
  // These are the draws of the small turn from an obstacle, with a turn of 0 as the result. Cases
  // ending on a diagonal need them, and diagonals are even directions, so the turn leaves them
  // where the search stopped.
  const DRAWS no_turn = {{3, 1}, {5, 0}};
  const auto then_no_turn = [&](DRAWS draws) {
    draws.insert(draws.end(), no_turn.begin(), no_turn.end());
    return draws;
  };
  // A drawn 6 first tries west. With fire of 20 there the search goes on to north-west, which has
  // no cell ahead and is taken. Danger 5 is the limit in both uses: it drives him off his own
  // cell, and a neighbour with 5 is passed over just like one with 20.
  const Case cases[] = {
      {"the turn after the drawn 0 is north", 20, 0, 0, {{8, 0}}, facing::NORTH},
      {"north burns: north-east", 20, facing::NORTH, 20, then_no_turn({{8, 0}}), facing::NORTH_EAST},
      {"the drawn 2 turns east", 20, 0, 0, {{8, 2}}, facing::EAST},
      {"the drawn 7 turns north-west", 20, 0, 0, then_no_turn({{8, 7}}), facing::NORTH_WEST},
      {"west burns: north-west", 20, facing::WEST, 20, then_no_turn({{8, 6}}), facing::NORTH_WEST},
      {"a danger of 5 is no refuge", 20, facing::SOUTH, 5, then_no_turn({{8, 4}}), facing::SOUTH_WEST},
      {"a danger of 5 is enough to leave", 5, 0, 0, {{8, 4}}, facing::SOUTH},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    picture(open_room());
    MADDOCTOR* doctor = doctor_at({5, 5});
    // The direction he faced before has no part in the search. Although he starts facing west, a
    // drawn 0 leads north.
    doctor->direction = facing::WEST;
    ASSERT_TRUE(level.add_gas(5, 5, property::INCENDIARY, c.own_fire));
    if (c.burning != 0) {
      const POINT at = facing_cell(5, 5, c.burning);
      ASSERT_TRUE(level.add_gas(at.x, at.y, property::INCENDIARY, c.neighbour_fire));
    }
    DRAWS draws = {{200, 10}};
    draws.insert(draws.end(), c.draws.begin(), c.draws.end());
    EXPECT_EQ(decide(doctor, draws), ACT_MOVE);
    EXPECT_EQ(doctor->direction, c.expected);
    // The decision has just drawn 10 as the new chance, and the danger under him wipes it out
    // again. That is why the expected value is 0 and not the scripted 10.
    EXPECT_EQ(doctor->taunt_chance, 0);
    level.clear_level();
  }
}

TEST_F(MadDoctorTest, HisDangerIsHisMarksAndOfTheGasesOnlyFire) {
  struct Case {
    const char* what;
    // The danger mark and the fire bomb's mark count 10 each, and the mark near an enemy counts 10
    // while he flees. With all three set, the fleeing doctor gets 30.
    int32_t marks;
    std::vector<std::pair<int32_t, int32_t>> gases;  // kind, density
    // Resistance first lowers the danger in proportion: 20 * (100 - 31) / 100 is 13, rounded down.
    // At 32 the proportion alone would again give 13, but the result is 0, so there is a cut-off
    // between 31 and 32. The bomb's mark is lowered too: 10 at resistance 30 becomes 7.
    int32_t fire_resist;
    bool fleeing;
    bool fireproof_armour;
    int32_t expected;
  };
  // Fires are added up before the lower limit applies. A single fire of 4 counts as 0, yet two of
  // 3 each count as 6. In the last case the mark gives 10 and the fire 10, while the denser poison
  // adds nothing.
  const Case cases[] = {
      {"nothing", 0, {}, 0, false, false, 0},
      {"the danger mark", ai_mark::DANGER, {}, 0, false, false, 10},
      {"a fire bomb's mark", ai_mark::FIRE_BOMB, {}, 30, false, false, 7},
      {"near an enemy, not fleeing", ai_mark::NEAR_ENEMY, {}, 0, false, false, 0},
      {"near an enemy, fleeing", ai_mark::NEAR_ENEMY, {}, 0, true, false, 10},
      {"all three marks", ai_mark::DANGER | ai_mark::FIRE_BOMB | ai_mark::NEAR_ENEMY, {}, 0, true, false, 30},
      {"fire", 0, {{property::INCENDIARY, 20}}, 0, false, false, 20},
      {"fire, resisted in part", 0, {{property::INCENDIARY, 20}}, 31, false, false, 13},
      {"fire, resisted enough", 0, {{property::INCENDIARY, 20}}, 32, false, false, 0},
      {"thin fire", 0, {{property::INCENDIARY, 5}}, 0, false, false, 5},
      {"too thin a fire", 0, {{property::INCENDIARY, 4}}, 0, false, false, 0},
      {"two fires add up", 0, {{property::INCENDIARY, 3}, {property::INCENDIARY, 3}}, 0, false, false, 6},
      {"fire kept out by the armour", 0, {{property::INCENDIARY, 20}}, 0, false, true, 0},
      {"poison, radiation, stun and slowing gas",
       0,
       {{property::CHEM_POISON, 50}, {property::RADIOACTIVE, 50}, {property::STUN, 50}, {property::PARALYZE, 50}},
       0,
       false,
       false,
       0},
      {"fire among poison", ai_mark::DANGER, {{property::CHEM_POISON, 50}, {property::INCENDIARY, 10}}, 0, false,
       false, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    picture(open_room());
    MADDOCTOR* doctor = doctor_at({5, 5});
    // The look has to come first because cell_danger answers 0 for a cell that is not in view.
    // Without it every expected value above 0 would fail.
    doctor->look_around();
    level.map.add_ai_marks(7, 5, c.marks);
    for (const auto& [kind, density] : c.gases) ASSERT_TRUE(level.add_gas(7, 5, kind, density));
    doctor->resists[resist_index::FIRE] = c.fire_resist;
    if (c.fleeing) doctor->ai_state = st::FLEEING;
    if (c.fireproof_armour) doctor->natural_armor.properties = property::INCENDIARY;
    EXPECT_EQ(doctor->cell_danger(7, 5), c.expected);
    level.clear_level();
  }
  // Out of his view nothing is a danger.
  const MapPicture map = picture({"#####", "#0#1#", "#####"});
  MADDOCTOR* doctor = doctor_at(map.at('0'));
  doctor->look_around();
  level.map.add_ai_marks(3, 1, ai_mark::DANGER);
  ASSERT_TRUE(level.add_gas(3, 1, property::INCENDIARY, 20));
  // The cell holds both a mark worth 10 and a fire of 20, but the wall at x 2 hides it from him.
  EXPECT_EQ(doctor->cell_danger(3, 1), 0);
}

TEST_F(MadDoctorTest, ARoamerStuckInPlaceTriesTwiceMoreThenTakesAFreeDirection) {
  picture({"#####", "#...#", "#####"});
  MADDOCTOR* doctor = doctor_at({2, 1});
  doctor->ai_state = st::SEARCHING;
  doctor->prev_x = 2;
  doctor->prev_y = 1;
  doctor->direction = facing::NORTH;
  // The first two decisions raise the counter and keep him facing the wall, without any draw for a
  // direction. The third, scripted after the loop, starts drawing.
  for (int32_t tries = 1; tries <= 2; ++tries) {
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
  // His step brought him to x 3, still facing east, with the wall ahead. Even the decision that
  // ends the roaming therefore asks for the two draws of the small turn.
  doctor->pobierz_akcje();
  EXPECT_EQ(doctor->ai_state, st::IDLE);
  EXPECT_EQ(doctor->blocked_turns, 0);
}

TEST_F(MadDoctorTest, OnABurningCellHeForgetsTauntingAndTakesTheFirstSafeDirection) {
  picture(open_room());
  MADDOCTOR* doctor = doctor_at({5, 5});
  doctor->taunt_chance = 60;
  ASSERT_TRUE(level.add_gas(5, 5, property::INCENDIARY, 20));
  ASSERT_TRUE(level.add_gas(5, 4, property::INCENDIARY, 20));
  // From the drawn 0 the turns go north (burning), then north-east, which
  // has no cell ahead and so no danger.
  use_script({{200, 10}, {8, 0}, {3, 1}, {5, 0}});
  EXPECT_EQ(doctor->cell_danger(5, 5), 0) << "before a look nothing is in view";
  EXPECT_EQ(doctor->pobierz_akcje(), ACT_MOVE);
  EXPECT_EQ(doctor->taunt_chance, 0);
  EXPECT_EQ(doctor->direction, facing::NORTH_EAST);
  // The decision looked around, so the same call that gave 0 before it now finds the fire of 20.
  EXPECT_EQ(doctor->cell_danger(5, 5), 20);
  // Resisted in part it hurts less; resisted enough, not at all.
  doctor->resists[resist_index::FIRE] = 30;
  // 20 * (100 - 30) / 100 = 14.
  EXPECT_EQ(doctor->cell_danger(5, 5), 14);
  doctor->resists[resist_index::FIRE] = 40;
  EXPECT_EQ(doctor->cell_danger(5, 5), 0);
  random_script = nullptr;
}

TEST_F(MadDoctorTest, HisLookSettlesHisTargetAndState) {
  struct Case {
    const char* what;
    int32_t before;
    bool in_sight;
    bool was_target;
    int32_t after;
  };
  // An enemy who was not yet his target brings on fighting, even out of flight. A target still in
  // sight leaves the state alone. With nobody in sight, hunting and fighting turn into roaming,
  // while fleeing and idling go on.
  const Case cases[] = {
      {"idle, an enemy comes into sight", st::IDLE, true, false, st::FIGHTING},
      {"roaming, an enemy comes into sight", st::SEARCHING, true, false, st::FIGHTING},
      {"hunting his target in sight", st::PURSUING, true, true, st::PURSUING},
      {"fleeing from his target in sight", st::FLEEING, true, true, st::FLEEING},
      {"fleeing, a new enemy in sight", st::FLEEING, true, false, st::FIGHTING},
      {"hunting, nobody in sight", st::PURSUING, false, true, st::SEARCHING},
      {"fighting, nobody in sight", st::FIGHTING, false, true, st::SEARCHING},
      {"fleeing, nobody in sight", st::FLEEING, false, true, st::FLEEING},
      {"idle, nobody in sight", st::IDLE, false, false, st::IDLE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    picture(open_room());
    MADDOCTOR* doctor = doctor_at({2, 2});
    BOHATER* hero = hero_at({c.in_sight ? 9 : 30, 3});
    doctor->ai_state = c.before;
    doctor->target = c.was_target ? hero : nullptr;
    // The cell (1, 1) is nobody's position. Finding it again after a look without an enemy shows
    // that the last known place is kept even though the target is dropped.
    doctor->enemy_x = doctor->enemy_y = 1;
    EXPECT_EQ(doctor->look_around(), true);
    EXPECT_EQ(doctor->ai_state, c.after);
    EXPECT_EQ(doctor->target, c.in_sight ? hero : nullptr);
    EXPECT_EQ(doctor->enemy_x, c.in_sight ? 9 : 1);
    EXPECT_EQ(doctor->enemy_y, c.in_sight ? 3 : 1);
    level.clear_level();
  }
}

// An enemy is seen nearer than his sight, which counts with its modifier.
TEST_F(MadDoctorTest, HeSeesAsFarAsHisSightWithItsModifier) {
  struct Case {
    int32_t distance;
    int32_t modifier;
    bool seen;
  };
  // The limit itself is not included: with sight 6 an enemy at 5 cells is seen and one at 6 is
  // not. The modifier of 6 makes the sight 12, which brings the enemy at 8 cells into view.
  for (const Case c : {Case{8, 0, false}, Case{8, 6, true}, Case{5, 0, true}, Case{6, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.distance << " cells, modifier " << c.modifier);
    picture(open_room());
    MADDOCTOR* doctor = doctor_at({5, 5});
    BOHATER* hero = hero_at({5 + c.distance, 5});
    doctor->sight.value = doctor->sight.maximum = 6;
    doctor->sight.modifier = c.modifier;
    doctor->look_around();
    EXPECT_EQ(doctor->target, c.seen ? hero : nullptr);
    level.clear_level();
  }
}

TEST_F(MadDoctorTest, HisLookKeepsATargetInSightAmongOtherEnemies) {
  picture(open_room());
  MADDOCTOR* doctor = doctor_at({5, 5});
  auto* hater = place<ZWIERZAK>(7, 5);
  hater->group = creature_group::NIENAWIDZ;
  BOHATER* hero = hero_at({9, 6});
  // The other enemy stands two cells away and the hero about four, so the known target is kept
  // although a nearer one is in view. The remembered position and the hunting state stay with the
  // hero too.
  doctor->target = hero;
  doctor->ai_state = st::PURSUING;
  doctor->look_around();
  EXPECT_EQ(doctor->visible_enemies.size(), 2u);
  EXPECT_EQ(doctor->target, hero);
  EXPECT_EQ(doctor->enemy_x, 9);
  EXPECT_EQ(doctor->enemy_y, 6);
  EXPECT_EQ(doctor->ai_state, st::PURSUING);
}

TEST_F(MadDoctorTest, HisLookMarksTheArmedBombsHeSees) {
  picture(open_room());
  MADDOCTOR* doctor = doctor_at({5, 5});
  const auto lay_bomb = [](int32_t x, int32_t y, int32_t properties, bool armed) {
    auto* bomb = new GRANAT;
    bomb->properties = properties;
    bomb->activated = armed;
    bomb->set_position(x, y);
    level.add_item(bomb);
    // As with the items of the recording factory, a bomb is entered in all_items in addition to
    // add_item.
    level.all_items.push_back(bomb);
  };
  lay_bomb(10, 5, property::INCENDIARY, true);
  lay_bomb(12, 9, property::SENSOR, true);
  lay_bomb(10, 15, property::INCENDIARY, false);
  doctor->look_around();
  const MAP& map = level.map;
  EXPECT_NE(map.get_ai_marks(10, 5) & ai_mark::ARMED_BOMB, 0);
  EXPECT_NE(map.get_ai_marks(15, 5) & ai_mark::FIRE_BOMB, 0) << "within 5 of it";
  EXPECT_EQ(map.get_ai_marks(16, 5) & ai_mark::FIRE_BOMB, 0);
  // A sensor bomb marks its surroundings more narrowly than a fire bomb. From (12, 9) the diagonal
  // neighbour (13, 10) is marked, but (14, 9), two cells off, is not. The fire bomb at x 10
  // reaches x 15 and stops before x 16.
  EXPECT_NE(map.get_ai_marks(12, 9) & ai_mark::ARMED_BOMB, 0);
  EXPECT_NE(map.get_ai_marks(13, 10) & ai_mark::SENSOR_BOMB, 0) << "in the block around it";
  EXPECT_EQ(map.get_ai_marks(14, 9) & ai_mark::SENSOR_BOMB, 0);
  EXPECT_EQ(map.get_ai_marks(10, 15) & ai_mark::ARMED_BOMB, 0) << "not armed";
  EXPECT_NE(doctor->cell_danger(12, 5), 0) << "a fire bomb's area is a danger";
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
  // The guard of his own side stands in plain view and is still not listed as a friend, so nothing
  // may rely on this list being filled after his look.
  EXPECT_TRUE(doctor->visible_friends.empty());
  EXPECT_EQ(doctor->target, hero);
  EXPECT_EQ(doctor->ai_state, st::FIGHTING);
  EXPECT_EQ(doctor->enemy_x, 9);
  EXPECT_NE(level.map.get_ai_marks(10, 6) & ai_mark::NEAR_ENEMY, 0);
  // This cell lies two away from both the guard and the cat. The mark at (10, 6), by contrast,
  // touches the hero diagonally.
  EXPECT_EQ(level.map.get_ai_marks(7, 7) & ai_mark::NEAR_ENEMY, 0);
  (void)aide;
}

// ---- the actions ----

TEST_F(MadDoctorTest, TheStingIsTheTailOnlyForTheBlowAndRaisesTheTauntChance) {
  picture(open_room());
  MADDOCTOR* doctor = doctor_at({5, 5});
  doctor->direction = facing::EAST;
  doctor->taunt_chance = 5;
  doctor->seen_by_hero = true;
  // The one draw, below 20, is the extra for the taunt chance: 5 + 10 + 4 = 19. It is made
  // although the sting met nobody.
  use_script({{20, 4}});
  EXPECT_EQ(doctor->wykonaj_akcje(ACT_STING), 100 / 10 + 5);
  const size_t tail = message_buffer.pending.find("Doctor is using Scorpion Tail as weapon now.");
  EXPECT_NE(tail, std::string::npos);
  EXPECT_NE(message_buffer.pending.find("Doctor is using", tail + 1), std::string::npos) << "and his own again";
  EXPECT_EQ(doctor->taunt_chance, 5 + 10 + 4);
  // The tail is held just for the length of the blow. Later blows would be struck with it if the
  // natural weapon were not put back.
  EXPECT_EQ(doctor->weapon, &doctor->natural_weapon);
  EXPECT_EQ(doctor->x, 6) << "nothing ahead: the blow is a step";
  EXPECT_EQ(doctor->prev_x, 5);

  doctor->status[status_index::STUN] = 7;
  // Being stunned costs as much time as there is stun left, whatever his speed.
  EXPECT_EQ(doctor->wykonaj_akcje(ACT_STUNNED), 7);
  EXPECT_EQ(doctor->wykonaj_akcje(ACT_WAIT), 1);
  EXPECT_EQ(doctor->wykonaj_akcje(ACT_ATTACK), 100 / 10 + 1);
  EXPECT_EQ(doctor->x, 7) << "the blow is a step";
}

// Every action's time, from his speed with its modifier (12 + 8 = 20).
TEST_F(MadDoctorTest, EachActionCostsItsTimeByHisSpeed) {
  struct Case {
    const char* what;
    int32_t action;
    bool fleeing;
    int32_t cost;
  };
  // Divisions drop the remainder, so a step in flight costs 100 / 30 + 1 = 3 + 1 = 4 and an
  // ordinary one 5 + 1 = 6. The taunt and the wait have fixed times, and stun is paid at its own
  // value of 4. He has no target and nobody ahead here, and the time is spent all the same.
  const Case cases[] = {
      {"a step", ACT_MOVE, false, 100 / 20 + 1},      {"a step in flight", ACT_MOVE, true, 100 / 30 + 1},
      {"a blow", ACT_ATTACK, false, 100 / 20 + 1},    {"a taunt", ACT_TAUNT, false, 10},
      {"a sting", ACT_STING, false, 100 / 20 + 5},    {"a grab", ACT_GRAB_AND_THROW, false, 100 / 20 + 5},
      {"a spit", ACT_SPIT, false, 100 / 20 + 1},      {"a needle", ACT_NEEDLE, false, 100 / 20 + 1},
      {"a wait", ACT_WAIT, false, 1},                 {"stunned", ACT_STUNNED, false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    picture(open_room());
    MADDOCTOR* doctor = doctor_at({5, 5});
    doctor->speed.value = 12;
    doctor->speed.modifier = 8;
    doctor->status[status_index::STUN] = 4;
    doctor->direction = facing::EAST;
    if (c.fleeing) doctor->ai_state = st::FLEEING;
    EXPECT_EQ(doctor->wykonaj_akcje(c.action), c.cost);
    level.clear_level();
  }
}

// The blow of a sting lands with the tail in hand, the natural weapon back
// only after it; both blows cost the hero a life.
TEST_F(MadDoctorTest, HisBlowsReachTheHeroAhead) {
  // A hero's wound names what he holds.
  register_game_services();
  // Registering the game's services puts the real ones in place, so the replacements made in SetUp
  // have to be set again after it and not before.
  ignore_hero_rules();
  creature_services.create_item = recording_create_item;
  for (const int32_t action : {ACT_STING, ACT_ATTACK}) {
    SCOPED_TRACE(action);
    picture(open_room());
    MADDOCTOR* doctor = doctor_at({5, 5});
    BOHATER* hero = hero_at({6, 5});
    doctor->direction = facing::EAST;
    doctor->seen_by_hero = true;
    doctor->wykonaj_akcje(action);
    EXPECT_EQ(hero->hit_points.value, 10 - 1);
    const std::string& told = message_buffer.pending;
    const size_t blow = told.find("Doctor takes one your life and disappears!");
    EXPECT_NE(blow, std::string::npos);
    if (action == ACT_STING) {
      const size_t tail = told.find("Doctor is using Scorpion Tail as weapon now.");
      // The order within the one buffer proves the order of events: the tail is named before the
      // wound. The search for his own weapon starts at the wound, so the first message about the
      // tail cannot satisfy it.
      EXPECT_LT(tail, blow);
      EXPECT_NE(told.find("Doctor is using", blow), std::string::npos) << "his own weapon after the blow";
    }
    level.clear_level();
    message_buffer.reset();
  }
}

TEST_F(MadDoctorTest, SpitAndNeedleAreMadeOnHisCellAndThrownAtTheTarget) {
  picture(open_room());
  MADDOCTOR* doctor = doctor_at({5, 5});
  // Without a target nothing is made, but the time is spent.
  EXPECT_EQ(doctor->spit_at_target(), 0);
  EXPECT_EQ(doctor->wykonaj_akcje(ACT_NEEDLE), 100 / 10 + 1);
  EXPECT_TRUE(made.empty());

  BOHATER* hero = hero_at({9, 5});
  doctor->target = hero;
  doctor->dexterity.value = doctor->dexterity.maximum = 10;
  doctor->skills[skill_index::THROWING] = 100;
  // With dexterity 0 the hero has nothing to set against the doctor's skill, so both throws hit
  // whatever is drawn. That lets this test run without a script.
  hero->dexterity.value = 0;
  EXPECT_EQ(doctor->spit_at_target(), 1);
  EXPECT_EQ(doctor->throw_needle_at_target(), 1);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].name, "Sticky Spittle");
  EXPECT_EQ(made[1].name, "Needle");
  for (const MADE& m : made) {
    EXPECT_EQ(m.x, 5);
    EXPECT_EQ(m.y, 5);
  }
  // A sure thrower against a target who cannot dodge: both hit him.
  ASSERT_EQ(level.items.size(), 2u);
  for (TOSAVE* entry : level.items) {
    const ITEM* thrown = static_cast<ITEM*>(entry);
    EXPECT_EQ(thrown->x, 9) << thrown->name;
    EXPECT_EQ(thrown->y, 5) << thrown->name;
  }
  // Each of the two hits takes one life from the hero's ten, and the things thrown remain on the
  // level at his cell.
  EXPECT_EQ(hero->hit_points.value, 10 - 2);
  // Spitting with a target costs a step's time, as does the needle.
  EXPECT_EQ(doctor->wykonaj_akcje(ACT_SPIT), 100 / 10 + 1);
  EXPECT_EQ(doctor->wykonaj_akcje(ACT_NEEDLE), 100 / 10 + 1);
  ASSERT_EQ(made.size(), 4u);
  EXPECT_EQ(made[2].name, "Sticky Spittle");
  EXPECT_EQ(made[3].name, "Needle");
}

TEST_F(MadDoctorTest, AGrabbedVictimFliesUntilTheWallLosingPowerAndHitsIt) {
  const MapPicture map = picture({"#########", "#01.....#", "#########"});
  MADDOCTOR* doctor = doctor_at(map.at('0'));
  INTELIGENTNY* victim = victim_at(map.at('1'));
  victim->seen_by_hero = true;
  doctor->seen_by_hero = true;
  doctor->target = victim;
  doctor->taunt_chance = 3;
  // f = 7, p = 4 + 7 / 2 = 7; six cells flown, one of them loses a point;
  // then the taunt chance rises.
  use_script({{360, angle_along_row(map.at('0'), 1)},
              {7, 4},
              {3, 1},
              {3, 0},
              {3, 1},
              {3, 1},
              {3, 1},
              {3, 1},
              {20, 6}});
  // Clock and frame count are noted before the throw. An unseen flight may neither present a frame
  // nor wait the 20 ms of one, so the time spent has to stay below that.
  const uint32_t started = clock->mono;
  const int presents = backend->presents;
  EXPECT_EQ(doctor->wykonaj_akcje(ACT_GRAB_AND_THROW), 100 / 10 + 5);
  EXPECT_TRUE(script.empty());
  // The nine draws are the angle, the power, one for each of the six cells from x 2 to x 7, and
  // the taunt chance. The victim's own first cell counts as flown.
  EXPECT_EQ(asked.size(), 9u);
  // No cell of the flight lies in the hero's sight: nothing is shown.
  EXPECT_EQ(backend->presents, presents);
  EXPECT_LT(clock->mono - started, 20u);
  EXPECT_EQ(doctor->taunt_chance, 3 + 10 + 6);
  EXPECT_EQ(victim->x, 7);
  EXPECT_EQ(victim->y, 1);
  EXPECT_TRUE(level.map.has_monster(7, 1));
  EXPECT_FALSE(level.map.has_monster(2, 1));
  // His remembered enemy position follows the victim to its landing cell, so the hunt can go on
  // from there.
  EXPECT_EQ(doctor->enemy_x, 7);
  EXPECT_EQ(doctor->enemy_y, 1);
  EXPECT_EQ(victim->hit_points.value, 30 - 6);
  // The stun is taken from the power left at the end, 7 - 1 = 6, the same number as the damage and
  // not the power drawn at the start.
  EXPECT_EQ(victim->status[status_index::STUN], stun_of(6, *victim));
  EXPECT_TRUE(said("Doctor grabs Guard and throws.", 3));
  EXPECT_TRUE(said("Guard hits the wall for 6 damage.", 6));
}

// p = random_below(f) + f / 2 with f = total weight / 7000 - dexterity / 2;
// no power at all unless f is above 0.
TEST_F(MadDoctorTest, TheThrowsPowerComesFromTheVictimsWeightAndDexterity) {
  struct Case {
    int32_t weight;
    int32_t dexterity;
    std::deque<std::pair<int32_t, int32_t>> power_draw;
    int32_t power;
  };
  // For 77000 and dexterity 1, f is 11 - 0 = 11, and the draw 10 gives 10 + 5 = 15. For 14000 and
  // 2, f is 2 - 1 = 1, so a draw is made but can give just 0. For 7000 and 2, f is 1 - 1 = 0, and
  // for dexterity 20 it is negative; neither draws.
  const Case cases[] = {
      {70000, 6, {{7, 2}}, 5},  {77000, 1, {{11, 10}}, 15}, {14000, 2, {{1, 0}}, 0},
      {13999, 0, {{1, 0}}, 0},  {7000, 2, {}, 0},           {7000, 20, {}, 0},
  };
  // What he carries weighs with him, and his dexterity counts with its
  // modifier: 10 - 6 / 2 = 7.
  {
    const MapPicture map = picture({"####", "#01#", "####"});
    MADDOCTOR* doctor = doctor_at(map.at('0'));
    INTELIGENTNY* victim = victim_at(map.at('1'));
    victim->weight = 56000;
    // Without the 14000 carried, f would be 8 - 3 = 5 and the draw's bound 5. The scripted bound
    // of 7 thus checks that the load counts, and the draw of 2 gives 2 + 3 = 5 damage.
    ASSERT_TRUE(victim->pick_up_item(own_item<SMIEC>(14000), false));
    victim->dexterity.value = 2;
    victim->dexterity.modifier = 4;
    doctor->target = victim;
    use_script({{360, angle_along_row(map.at('0'), 1, 1)}, {7, 2}, {3, 1}});
    doctor->grab_and_throw();
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(victim->hit_points.value, 30 - 5);
    random_script = nullptr;
    level.clear_level();
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.weight << " g, dexterity " << c.dexterity);
    // Thrown against the wall behind him: one cell, its own, flown.
    const MapPicture map = picture({"####", "#01#", "####"});
    MADDOCTOR* doctor = doctor_at(map.at('0'));
    INTELIGENTNY* victim = victim_at(map.at('1'));
    victim->weight = c.weight;
    victim->dexterity.value = c.dexterity;
    victim->seen_by_hero = true;
    doctor->target = victim;
    std::deque<std::pair<int32_t, int32_t>> draws = {{360, angle_along_row(map.at('0'), 1, 1)}};
    draws.insert(draws.end(), c.power_draw.begin(), c.power_draw.end());
    // The draw for losing power is made for the flown cell even when there is no power to lose.
    // Value 1 loses nothing, as just a 0 costs a point.
    draws.push_back({3, 1});
    EXPECT_EQ(under_draws(draws, [doctor] { return doctor->grab_and_throw(); }), 1);
    EXPECT_EQ(victim->x, 2);
    EXPECT_EQ(victim->hit_points.value, 30 - c.power);
    EXPECT_EQ(victim->status[status_index::STUN], c.power > 0 ? stun_of(c.power, *victim) : 0);
    // A throw without power moves the victim as usual but leaves no wound, no stun and no message.
    EXPECT_EQ(said("Guard hits the wall for " + std::to_string(c.power) + " damage.", 6), c.power > 0);
    random_script = nullptr;
    level.clear_level();
    message_buffer.reset();
  }
}

TEST_F(MadDoctorTest, TheGrabIsToldAsTheHeroSeesIt) {
  struct Case {
    bool doctor_seen, victim_seen;
    std::vector<std::pair<int, std::string>> told;  // colour, text
  };
  // The grab is told when the doctor is seen, and an unseen victim is then called something. The
  // stun and the wall depend on seeing the victim alone. The damage is 4 + 3 = 7, as the one cell
  // flown costs no power.
  const Case cases[] = {
      {true,
       true,
       {{3, "Doctor grabs Guard and throws."}, {8, "Guard has been stunned."}, {6, "Guard hits the wall for 7 damage."}}},
      {true, false, {{3, "Doctor grabs something and throws."}}},
      {false, true, {{8, "Guard has been stunned."}, {6, "Guard hits the wall for 7 damage."}}},
      {false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.doctor_seen << c.victim_seen);
    const MapPicture map = picture({"####", "#01#", "####"});
    MADDOCTOR* doctor = doctor_at(map.at('0'));
    INTELIGENTNY* victim = victim_at(map.at('1'));
    doctor->seen_by_hero = c.doctor_seen;
    victim->seen_by_hero = c.victim_seen;
    doctor->target = victim;
    use_script({{360, angle_along_row(map.at('0'), 1, 1)}, {7, 4}, {3, 1}});
    doctor->grab_and_throw();
    std::string expected;
    for (const auto& [colour, text] : c.told) expected += std::string(" @") + static_cast<char>(colour) + text;
    // The whole buffer is compared and not searched, so an extra message or a different order
    // fails the case as well.
    EXPECT_EQ(message_buffer.pending, expected);
    random_script = nullptr;
    level.clear_level();
    message_buffer.reset();
  }
}

TEST_F(MadDoctorTest, AThrowCanCrossTheWholeMap) {
  // The row is 40 cells wide with walls at 0 and 39. From x 2 to x 38 the victim flies 37 cells,
  // which is the number used for the angle and for the power draws.
  std::vector<std::string> rows = {std::string(40, '#'), "#01" + std::string(36, '.') + "#", std::string(40, '#')};
  const MapPicture map = picture(rows);
  MADDOCTOR* doctor = doctor_at(map.at('0'));
  INTELIGENTNY* victim = victim_at(map.at('1'));
  doctor->target = victim;
  std::deque<std::pair<int32_t, int32_t>> draws = {{360, angle_along_row(map.at('0'), 1, 37)}, {7, 4}};
  for (int i = 0; i < 37; ++i) draws.push_back({3, 1});
  use_script(draws);
  doctor->grab_and_throw();
  EXPECT_TRUE(script.empty());
  EXPECT_EQ(victim->x, 38);
  EXPECT_EQ(doctor->enemy_x, 38);
  // Distance itself costs nothing: with no 0 among the 37 draws, the full power of 7 arrives.
  EXPECT_EQ(victim->hit_points.value, 30 - 7);
}

// Each cell of the flight in the hero's sight shows the victim there alone,
// for 20 ms; a thrown hero is moved along and looks around from each cell.
TEST_F(MadDoctorTest, TheFlightIsShownWhereTheHeroSeesItAndAThrownHeroLooksAround) {
  // A nook below his first cell that the far end of the flight cannot see.
  const MapPicture map = picture({"##########", "#01......#", "##.#######", "##.#######", "##########"});
  MADDOCTOR* doctor = doctor_at(map.at('0'));
  BOHATER* hero = hero_at(map.at('1'), 30);
  hero->weight = 70000;
  hero->dexterity.value = hero->dexterity.maximum = 6;
  doctor->target = hero;
  std::deque<std::pair<int32_t, int32_t>> draws = {{360, angle_along_row(map.at('0'), 1, 7)}, {7, 4}};
  for (int i = 0; i < 7; ++i) draws.push_back({3, 1});
  use_script(draws);
  set_color(5);
  // A character outside the map serves as a probe. If it has kept its shape and colour after the
  // flight, the frames have left the rest of the screen alone.
  print_char(0, 20, 'x');
  const uint32_t started = clock->mono;
  const int presents = backend->presents;
  doctor->grab_and_throw();
  EXPECT_TRUE(script.empty());
  EXPECT_EQ(hero->x, 8);
  EXPECT_EQ(shadow_char_at(0, 20), 'x') << "the screen as it was before the flight";
  EXPECT_EQ(shadow_color_at(0, 20), 5);
  // His last look was from the end of the flight.
  EXPECT_TRUE(level.map.in_view(8, 1));
  // The nook at x 2 is in line with his first cell but not with x 8. Its being out of view proves
  // that the view was worked out again after he had moved.
  EXPECT_FALSE(level.map.in_view(2, 3));
  // He saw every cell he flew through, each one shown in turn.
  EXPECT_EQ(backend->presents - presents, 7);
  // Seven cells at 20 ms each make at least 140 ms. The upper bound of 160 leaves no room for an
  // eighth frame.
  EXPECT_GE(clock->mono - started, 7u * 20u);
  EXPECT_LT(clock->mono - started, 8u * 20u);
  EXPECT_EQ(shadow_char_at(8, 1), '@');
  // Each frame removes the figure from the cell before, so just the landing cell still shows him.
  for (int x = 2; x < 8; ++x) EXPECT_NE(shadow_char_at(x, 1), '@') << x;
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
    // Three draws belong to the cells x 2 to 4, and the last to the rat on x 5. Its bound of 6 is
    // the thrower's 1 plus the rat's 5: a 0 lets it dodge and a 5 gets it hit. The power is 4 + 10
    // / 2 = 9.
    std::deque<std::pair<int32_t, int32_t>> draws = {
        {360, angle_along_row(map.at('0'), 1)}, {10, 4}, {3, 1}, {3, 1}, {3, 1},
        {6, dodges ? 0 : 5}};
    use_script(draws);
    doctor->grab_and_throw();
    // The hero flew with the throw and looked around on the way.
    EXPECT_EQ(hero->x, 4);
    EXPECT_TRUE(level.map.has_monster(4, 1));
    EXPECT_EQ(bystander->hit_points.value, dodges ? 20 : 20 - 9);
    // The victim stops in front of the creature and takes the full 9 whether or not that creature
    // dodged, so 10 hit points leave 1.
    EXPECT_EQ(hero->hit_points.value, 1) << "then he hit the wall";
    EXPECT_EQ(said("Hero hits Rat for 9 damage.", 6), !dodges);
    random_script = nullptr;
    level.clear_level();
    message_buffer.reset();
  }
}

TEST_F(MadDoctorTest, ACreatureHitInTheFlightIsToldOfOnlyWhenSeenAndOnlyWithPower) {
  struct Case {
    const char* what;
    bool seen;
    int32_t weight;  // of the guard, whose dexterity is 6
    std::deque<std::pair<int32_t, int32_t>> power_draw;
    int32_t dodge_draw;  // 0 dodges
    int32_t wounds;
    bool told;
  };
  // In the last case f is 28000 / 7000 - 3 = 1, so the power is 0 + 0. The rat fails to dodge but
  // is neither wounded nor mentioned. The unseen rat is wounded like the seen one, and just the
  // message is left out.
  const Case cases[] = {
      {"seen and hit", true, 70000, {{7, 4}}, 5, 7, true},
      {"hit unseen", false, 70000, {{7, 4}}, 5, 7, false},
      {"dodged", true, 70000, {{7, 4}}, 0, 0, false},
      {"hit without power", true, 28000, {{1, 0}}, 5, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MapPicture map = picture({"#########", "#01..2..#", "#########"});
    MADDOCTOR* doctor = doctor_at(map.at('0'));
    INTELIGENTNY* victim = victim_at(map.at('1'));
    victim->weight = c.weight;
    auto* bystander = place<ZWIERZAK>(map.at('2').x, map.at('2').y);
    bystander->set_name("Rat");
    bystander->hit_points.value = bystander->hit_points.maximum = 20;
    bystander->seen_by_hero = c.seen;
    bystander->dexterity.value = 10;
    bystander->skills[skill_index::DODGING] = 50;  // 5 against 5: the draw decides
    doctor->target = victim;
    doctor->skills[skill_index::THROWING] = 50;  // 1 against the rat's 5
    std::deque<std::pair<int32_t, int32_t>> draws = {{360, angle_along_row(map.at('0'), 1)}};
    draws.insert(draws.end(), c.power_draw.begin(), c.power_draw.end());
    for (int i = 0; i < 3; ++i) draws.push_back({3, 1});
    draws.push_back({6, c.dodge_draw});
    under_draws(draws, [doctor] { return doctor->grab_and_throw(); });
    EXPECT_EQ(victim->x, 4);
    EXPECT_EQ(bystander->hit_points.value, 20 - c.wounds);
    // The search leaves out the thrower's name and the damage, so a message worded with another
    // name or a damage of 0 would be noticed too.
    EXPECT_EQ(message_buffer.pending.find(" hits Rat for ") != std::string::npos, c.told);
    if (c.told) {
      EXPECT_TRUE(said("Guard hits Rat for 7 damage.", 6));
    }
    random_script = nullptr;
    level.clear_level();
    message_buffer.reset();
  }
}

TEST_F(MadDoctorTest, AVictimWithNoRoomToFlyStaysOffTheDoctorsCellAndALightOneIsUnhurt) {
  // The wall right behind the doctor: the victim keeps its own cell.
  const MapPicture map = picture({"######", "#01..#", "######"});
  MADDOCTOR* doctor = doctor_at(map.at('0'));
  INTELIGENTNY* victim = victim_at(map.at('1'));
  doctor->target = victim;
  use_script({{360, angle_along_row(map.at('0'), -1, 1)}, {7, 4}});
  doctor->grab_and_throw();
  // The first cell of the line is already the wall, so no cell is flown and no power draw follows
  // the first two. The landing cell must not become the doctor's own, the point from which the
  // line starts.
  EXPECT_EQ(victim->x, 2);
  EXPECT_EQ(doctor->x, 1);
  EXPECT_TRUE(level.map.has_monster(1, 1));
  EXPECT_TRUE(level.map.has_monster(2, 1));
  EXPECT_EQ(victim->hit_points.value, 30 - 7);

  // Light and nimble: no power is drawn and nothing hurts.
  victim->weight = 7000;
  // Now f is 7000 / 7000 - 10 / 2 = -4, so the power stays 0. The three draws of 0 try to take
  // points from it, and neither harm nor healing comes of that.
  victim->dexterity.value = 10;
  victim->status[status_index::STUN] = 0;
  use_script({{360, angle_along_row(map.at('0'), 1, 3)}, {3, 0}, {3, 0}, {3, 0}});
  doctor->grab_and_throw();
  EXPECT_EQ(victim->x, 4);
  EXPECT_EQ(victim->hit_points.value, 30 - 7);
  EXPECT_EQ(victim->status[status_index::STUN], 0);
  // One angle and three flown cells, x 2 to 4, make four draws. A power draw would have been the
  // fifth.
  EXPECT_EQ(asked.size(), 4u);
}

TEST_F(MadDoctorTest, ADoctorOnTheCornerCellThrowsNowhere) {
  // The aim turns about the corner itself: the line never leaves him.
  const MapPicture map = picture({"01.", "...", "..."});
  MADDOCTOR* doctor = doctor_at(map.at('0'));
  INTELIGENTNY* victim = victim_at(map.at('1'));
  doctor->target = victim;
  use_script({{360, 90}, {7, 4}});
  doctor->grab_and_throw();
  EXPECT_EQ(victim->x, 1);
  EXPECT_EQ(doctor->x, 0);
  EXPECT_TRUE(level.map.has_monster(0, 0));
  // Going nowhere does not spare the victim: the full power of 4 + 3 = 7 still lands, although it
  // keeps its cell and the doctor keeps his.
  EXPECT_EQ(victim->hit_points.value, 30 - 7);
}

// ---- death ----

TEST_F(MadDoctorTest, HisDeathDropsWhatHeCarriesAndLeavesOneCardOnlyOnce) {
  picture(open_room());
  MADDOCTOR* doctor = doctor_at({5, 5});
  auto* rock = own_item<SMIEC>(100);
  auto* vial = own_item<PIGULKA>(10);
  rock->set_name("Rock");
  vial->set_name("Vial");
  ASSERT_TRUE(doctor->pick_up_item(rock, false));
  ASSERT_TRUE(doctor->pick_up_item(vial, false));
  // An odd turn number, so that finding it in last_seen_turn shows that his death wrote it there.
  level.turn = 777;
  EXPECT_TRUE(doctor->die());
  EXPECT_EQ(doctor->last_seen_turn, 777);
  EXPECT_TRUE(doctor->inventory.empty());
  EXPECT_EQ(rock->x, 5);
  EXPECT_EQ(vial->y, 5);
  // The rock and the vial are put down as they are, so the card is the one thing his death asks
  // the factory for.
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].name, "Genetic Machine Card");
  EXPECT_EQ(made[0].x, 5);
  EXPECT_EQ(made[0].y, 5);
  EXPECT_EQ(level.map.get_item_count(5, 5), 3);
  std::vector<std::string> laid;
  for (TOSAVE* entry : level.items) laid.push_back(static_cast<ITEM*>(entry)->name);
  // The order on the level shows that the inventory is emptied before the card is made.
  EXPECT_EQ(laid, (std::vector<std::string>{"Rock", "Vial", "Genetic Machine Card"})) << "the card last";

  // Poison in the next upkeep wounds the dead doctor again: no second card.
  EXPECT_FALSE(doctor->die());
  // Five wounds against one hit point bring him to death a second time, now through take_wounds
  // and not by a direct call. The card has to be left out on that path as well.
  doctor->hit_points.value = 1;
  doctor->take_wounds(5);
  EXPECT_EQ(made.size(), 1u);
}

}  // namespace
