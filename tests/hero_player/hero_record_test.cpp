// The hero's record: the status panel, experience, the (uncalled) level-up,
// repeated commands and what his look-around sees.
#include "hero_player/hero.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/globals.h"
#include "core/messages.h"
#include "core/screen.h"
#include "creature_family/monster.h"
#include "data_defs/definitions.h"
#include "hero_player/hero_factory.h"
#include "hero_player/services.h"
#include "tests/creature_family/creature_fixture.h"
#include "world/level.h"

namespace {

// A text of spaces alone comes out empty: the search then returns `npos`, adding 1 wraps it to 0,
// and everything from index 0 is erased.
std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Marks the hero as present but places none. Some tests work on a bare `BOHATER` outside the
// level, and the others place one through `resting_hero_at`.
class HeroRecordTest : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    level.hero_present = true;
  }

  // The level's hero at `at`, resting.
  BOHATER* resting_hero_at(POINT at) {
    BOHATER* hero = place<BOHATER>(at.x, at.y);
    level.hero = hero;
    // Mode 1 with a count of 100 is a rest that has just begun. A test can then tell an untouched
    // rest (1 and 100) from an ended one (0 and 0).
    hero->repeat_mode = 1;
    hero->repeat_count = 100;
    return hero;
  }

  template <typename T = INTELIGENTNY>
  T* creature_at(POINT at, int32_t group) {
    T* creature = place<T>(at.x, at.y);
    creature->group = group;
    return creature;
  }
};

TEST_F(HeroRecordTest, ANewGameShowsLivesScoreAndPower) {
  register_game_services();
  // The definition has to be in the list before `create_player` asks for it by name. Its 17 hit
  // points are what the panel later shows as lives.
  auto* body = new INTELIGENTNY;
  body->set_name("Player Combat");
  body->hit_points.value = body->hit_points.maximum = 17;
  definitions.monster_definitions.push_back(body);
  BOHATER* hero = create_player(level, 2, 2, "Player Combat");
  hero->bomb_range = 3;  // what a new game gives him

  hero->draw_status_panel();
  // The panel begins at column 40, so the cut drops the map to its left, and trimming removes the
  // blanks up to the screen edge.
  EXPECT_EQ(trimmed(shadow_row(1).substr(40)), "LIVES: 17");
  EXPECT_EQ(trimmed(shadow_row(3).substr(40)), "SCORE: 0");
  // The panel shows one less than the stored range: a `bomb_range` of 3 reads as power 2.
  EXPECT_EQ(trimmed(shadow_row(5).substr(40)), "POWER: 2");
  for (int row : {1, 3, 5}) EXPECT_EQ(shadow_color_at(40, row), 15) << row;
}

TEST_F(HeroRecordTest, ExperienceFillsScoreAndPoolAndNothingElse) {
  BOHATER hero;
  hero.add_experience(250000);
  hero.add_experience(7);
  EXPECT_EQ(hero.experience, 250007);
  // Both totals grow by the same amounts: 250000 + 7 = 250007.
  EXPECT_EQ(hero.practice_pool, 250007);
  // Far past the next level, and still no level-up.
  EXPECT_EQ(hero.experience_needed, 100000);
  EXPECT_EQ(hero.hit_points.maximum, 23);
  EXPECT_EQ(hero.adaptation_points, 0);
  EXPECT_TRUE(message_buffer.pending.empty());

  // A definition's huge experience value stops at the bound.
  hero.add_experience(std::numeric_limits<int32_t>::max());
  // The plain sum, 250007 plus the largest `int32_t`, would not fit in 32 bits. Both totals have
  // to stop at the largest value instead of wrapping to a negative one.
  EXPECT_EQ(hero.experience, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(hero.practice_pool, std::numeric_limits<int32_t>::max());
}

TEST_F(HeroRecordTest, ALevelUpRaisesHitPointsMetabolismAndMaybeAdaptation) {
  struct Case {
    const char* name;
    int32_t bomb_range;
    // Points are granted only when the bomb range divides by 3. A range of 6 gives endurance / 3,
    // which is 10 / 3 = 3 in whole numbers, while a range of 4 gives 0.
    int32_t expected_adaptation;
  } cases[] = {
      {"bomb range divisible by 3", 6, 3},
      {"other bomb range", 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pending text is compared as a whole at the end of each case, so the message of the case
    // before must be gone.
    message_buffer.reset();
    BOHATER hero;
    hero.bomb_range = c.bomb_range;
    hero.hit_points.value = 8;
    hero.hit_points.maximum = 10;
    hero.metabolism.value = 5;
    hero.metabolism.maximum = 9;
    hero.level_up();

    // The gain varies between 1 and 3, so it is read back from the result and the other
    // expectations are built on it. With a gain of 2, hit points go from 8 of 10 to 10 of 12. The
    // metabolism maximum becomes (9 + 1) x 12 / 10 = 12, which is 3 more, and its value goes from
    // 5 to 8.
    const int32_t gain = hero.hit_points.maximum - 10;
    ASSERT_GE(gain, 1);
    ASSERT_LE(gain, 3);
    EXPECT_EQ(hero.hit_points.value, 8 + gain);
    // The threshold moves from the starting 100000 to 200000.
    EXPECT_EQ(hero.experience_needed, 200000);
    // (9 + 1) x (10 + gain) / 10, and the value rises with the maximum.
    EXPECT_EQ(hero.metabolism.maximum, 10 + gain);
    EXPECT_EQ(hero.metabolism.value, 5 + 1 + gain);
    EXPECT_EQ(hero.adaptation_points, c.expected_adaptation);  // endurance 10 / 3
    EXPECT_EQ(message_buffer.pending, std::string(" @\n") + "*You've just reached a new level!*");
  }
}

TEST_F(HeroRecordTest, ALevelUpFromNoHitPointsLeavesTheMetabolism) {
  BOHATER hero;
  // The metabolism is scaled by new maximum over old maximum, and here the old one is 0. The
  // scaling has to be left out, and with it the extra point, so 9 stays 9 while the hit points
  // still rise.
  hero.hit_points.value = hero.hit_points.maximum = 0;
  hero.metabolism.value = hero.metabolism.maximum = 9;
  hero.level_up();
  EXPECT_GE(hero.hit_points.maximum, 1);
  EXPECT_EQ(hero.metabolism.maximum, 9);
  EXPECT_EQ(hero.metabolism.value, 9);
}

TEST_F(HeroRecordTest, StoppingARepeatedCommandMarksItInterrupted) {
  BOHATER hero;
  hero.set_repeat_mode(2);
  EXPECT_EQ(hero.repeat_mode, 2);
  // A count above 0 stands for a command that is still under way, so the zero checked below comes
  // from the stop.
  hero.repeat_count = 40;
  hero.stop_repeated_action();
  EXPECT_EQ(hero.repeat_count, 0);
  EXPECT_EQ(hero.repeat_mode, 0);
  EXPECT_TRUE(hero.interrupted);
}

// Cell 1 is in the hero's view, cell 2 behind a wall.
const std::vector<std::string> two_rooms = {
    "################",
    "#@....1.#......#",
    "#.......#...2..#",
    "################",
};

// Each case puts one creature on a marked cell, looks once and checks both sides of the look: what
// it records on the creature and what it does to the rest.
TEST_F(HeroRecordTest, OnlyAHostileCreatureInViewEndsTheRest) {
  struct Case {
    const char* name;
    char cell;
    int32_t group;
    bool seen;
    bool rest_ends;
  } cases[] = {
      {"hostile in view", '1', creature_group::WROG, true, true},
      {"hating everyone, in view", '1', creature_group::NIENAWIDZ, true, true},
      {"his own side in view", '1', creature_group::BOHATER, true, false},
      {"neutral in view", '1', creature_group::NEUTRAL, true, false},
      {"hostile behind the wall", '2', creature_group::WROG, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MapPicture map = picture(two_rooms);
    level.clear_level();
    // The turn and the old stamp below differ, so the stamp shows whether the look wrote it: 321
    // for a creature in view, still 7 for one behind the wall.
    level.turn = 321;
    BOHATER* hero = resting_hero_at(map.at('@'));
    INTELIGENTNY* other = creature_at(map.at(c.cell), c.group);
    other->last_seen_turn = 7;

    EXPECT_TRUE(hero->look_around());
    EXPECT_EQ(other->seen_by_hero, c.seen);
    EXPECT_EQ(other->last_seen_turn, c.seen ? 321 : 7);
    // The look marks the hero himself as seen too, whatever the other creature is.
    EXPECT_TRUE(hero->seen_by_hero);
    EXPECT_EQ(hero->repeat_mode, c.rest_ends ? 0 : 1);
    EXPECT_EQ(hero->repeat_count, c.rest_ends ? 0 : 100);
    // The flag goes together with the ended rest. A rest that goes on must not be marked as
    // interrupted.
    EXPECT_EQ(hero->interrupted, c.rest_ends);
  }
}

TEST_F(HeroRecordTest, CreaturesSteppingIntoViewDuringARest) {
  const MapPicture map = picture(two_rooms);
  BOHATER* hero = resting_hero_at(map.at('@'));
  INTELIGENTNY* friend_ = creature_at(map.at('2'), creature_group::BOHATER);
  // Column 8 is the wall between the rooms, so the enemy at x = 13 starts out of view, as does the
  // friend at x = 12.
  INTELIGENTNY* enemy = creature_at({13, 2}, creature_group::WROG);
  hero->look_around();
  EXPECT_EQ(hero->repeat_mode, 1);

  // The friend comes round the wall: the rest goes on.
  friend_->set_position(map.at('1').x, map.at('1').y);
  hero->look_around();
  EXPECT_TRUE(friend_->seen_by_hero);
  EXPECT_EQ(hero->repeat_mode, 1);
  EXPECT_EQ(hero->repeat_count, 100);

  // Then the enemy does: the rest ends before the next turn.
  enemy->set_position(5, 2);
  // The enemy now stands on the hero's side of the wall. The end of the rest comes from the look
  // itself, as no action is asked for in between.
  hero->look_around();
  EXPECT_TRUE(enemy->seen_by_hero);
  EXPECT_EQ(hero->repeat_mode, 0);
  EXPECT_EQ(hero->repeat_count, 0);
}

TEST_F(HeroRecordTest, ATargetLeavingTheViewIsForgotten) {
  const MapPicture map = picture(two_rooms);
  BOHATER* hero = resting_hero_at(map.at('@'));
  INTELIGENTNY* target = creature_at(map.at('1'), creature_group::WROG);
  // A second enemy that leaves first. It shows that the target is dropped when the target itself
  // goes out of view, not when just any enemy does.
  INTELIGENTNY* bystander = creature_at({6, 2}, creature_group::WROG);
  hero->target = target;
  hero->look_around();
  EXPECT_EQ(hero->target, target);
  EXPECT_TRUE(target->seen_by_hero);

  bystander->set_position(map.at('2').x, map.at('2').y);
  hero->look_around();
  EXPECT_FALSE(bystander->seen_by_hero);
  EXPECT_EQ(hero->target, target);

  // This cell is behind the wall. The creature is alive and still on the level, so losing sight of
  // it is enough to clear the pointer.
  target->set_position(13, 1);
  hero->look_around();
  EXPECT_FALSE(target->seen_by_hero);
  EXPECT_EQ(hero->target, nullptr);
}

TEST_F(HeroRecordTest, TheLookMarksSeenCellsAfresh) {
  const MapPicture map = picture(two_rooms);
  BOHATER* hero = resting_hero_at(map.at('@'));
  // The mark lies on a cell the hero can't see from his place. Unless the look cleared old marks
  // before setting new ones, it would still be there.
  level.map.set_seen(map.at('2').x, map.at('2').y);  // seen by an earlier look
  hero->look_around();
  EXPECT_TRUE(level.map.is_visible(map.at('1').x, map.at('1').y));
  EXPECT_TRUE(level.map.is_visible(8, 1));  // the wall itself
  EXPECT_FALSE(level.map.is_visible(map.at('2').x, map.at('2').y));
  EXPECT_FALSE(level.map.is_visible(9, 1));

  // Without the hero on the level nothing counts as seen.
  level.hero_present = false;
  hero->look_around();
  // With the hero absent even his own flag goes off, although he was marked by the look before.
  EXPECT_FALSE(hero->seen_by_hero);
}

TEST_F(HeroRecordTest, OnTheSearchlightLevelABeamShowsCreaturesBehindWalls) {
  std::vector<std::string> rows = walled_floor();
  // The wall fills column 10 from the row below the top border to the row above the bottom one.
  // With the hero at x = 3 and the creature at x = 20, no line of sight is left between them.
  for (int y = 1; y < map_height - 1; ++y) rows[y][10] = '#';
  picture(rows);
  auto* lamp = place<REFLEKTOR>(20, 1);
  // The beam rests on (20, 10), the cell where the creature is placed below. The lamp takes no
  // turn here, so these fields alone decide what is lit.
  lamp->enemy_x = lamp->beam_target_x = 20;
  lamp->enemy_y = lamp->beam_target_y = 10;
  BOHATER* hero = resting_hero_at({3, 10});
  INTELIGENTNY* lit = creature_at({20, 10}, creature_group::WROG);

  // The same lamp and beam are in place under both level names, and only the second makes the look
  // count lit creatures as seen. The first look is the control.
  level.id = "s01";
  hero->look_around();
  EXPECT_FALSE(lit->seen_by_hero);
  EXPECT_EQ(hero->repeat_mode, 1);

  level.id = "ben";
  hero->look_around();
  EXPECT_TRUE(lit->seen_by_hero);
  // Being seen by the beam has the full effect of being seen: a hostile creature behind the wall
  // ends the rest.
  EXPECT_EQ(hero->repeat_mode, 0);
}

TEST_F(HeroRecordTest, TheCreatureRulesReachTheHeroThroughTheirHooks) {
  register_game_services();
  BOHATER* hero = resting_hero_at({2, 2});
  // `register_game_services` filled these function slots, through which the creature code can act
  // on the hero. Calling them directly checks that they lead to his own experience and repeat
  // handling.
  creature_services.add_experience(*hero, 40);
  EXPECT_EQ(hero->experience, 40);
  EXPECT_EQ(hero->practice_pool, 40);
  creature_services.stop_repeated_action(*hero);
  EXPECT_EQ(hero->repeat_mode, 0);
  EXPECT_TRUE(hero->interrupted);
  EXPECT_TRUE(creature_services.practice_skill != nullptr);

  // A hostile creature's death pays its experience to the hero.
  INTELIGENTNY* enemy = creature_at({5, 5}, creature_group::WROG);
  enemy->experience_value = 60;
  enemy->die();
  // The 40 from the direct call plus the 60 of the dead enemy.
  EXPECT_EQ(hero->experience, 100);
}

}  // namespace
