// The robot workshop on the shadow screen: parts fitted from the items
// around the hero, a name, a mend, turning on, and programming CPUs.
#include <gtest/gtest.h>

#include <string>

#include "creature_family/robot.h"
#include "tests/hero_player/inventory_fixture.h"

namespace {

class RobotWorkshopTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    picture(open_room());
    hero->skills.fill(0);
    shell = lay<POWLOKA_ROBOTA>(5, 5, "Robot Shell");
    shell->action_slots = 1;
    shell->move_slots = 1;
    shell->hit_points = shell->max_hit_points = 10;
    brain = lay<PROCESOR>(6, 5, "Brain");
    brain->quality = 30;
    brain->group = creature_group::WROG;
    leg = lay<NOGA_ROBOTA>(5, 5, "Leg");
  }

  std::string row(int y) { return shadow_row(y); }

  POWLOKA_ROBOTA* shell = nullptr;
  PROCESOR* brain = nullptr;
  NOGA_ROBOTA* leg = nullptr;
};

TEST_F(RobotWorkshopTest, PartsGoInAndTheRobotIsNamedAndTurnedOn) {
  // CPU slot 'a', the action slot 'b', the move slot 'c'; each chooser
  // offers the items around, the first under 'a'.
  std::deque<int> keys = {'a', 'a', 'c', 'a', 'r'};
  for (char c : std::string("Bob")) keys.push_back(c);
  keys.push_back(enter_key);
  type(keys);
  run_until_waiting([&] { hero->assemble_robot(shell); });
  EXPECT_EQ(shell->cpu, brain);
  EXPECT_EQ(shell->move_items.front(), leg);
  EXPECT_EQ(shell->robot_name, "Bob");
  EXPECT_EQ(row(0).substr(32, 16), " Robot Assembly ");
  EXPECT_EQ(row(2).substr(1, 9), "Name: Bob");
  EXPECT_EQ(row(9).substr(1, 20), "CPU: a) - Enemy Brai");
  EXPECT_EQ(row(11).substr(1, 14), "[ACTION SLOTS]");
  EXPECT_EQ(row(13).substr(6, 24), "b)   -------------------");
  EXPECT_EQ(row(15).substr(1, 12), "[MOVE SLOTS]");
  EXPECT_EQ(row(17).substr(6, 15), "c) - Leg <100%>");
  // The key letter is written over the command.
  EXPECT_EQ(row(6).substr(60, 13), "Turn robot On");

  // Not skilled enough: told so, one practice, the screen stays.
  type({'o', ' ', escape_key});
  EXPECT_EQ(hero->assemble_robot(shell), 0);

  hero->skills[skill_index::MECHANIC] = 20;
  type({'o'});
  EXPECT_EQ(hero->assemble_robot(shell), 1);
  ROBOT* robot = as_robot(as_creature_entry(level.creatures.back()));
  ASSERT_NE(robot, nullptr);
  EXPECT_EQ(robot->name, "Bob");

  // A working robot's screen offers turning it off and ignores slot keys.
  type({'a'});
  run_until_waiting([&] { hero->assemble_robot(shell); });
  EXPECT_EQ(shell->cpu, brain);
  EXPECT_EQ(row(6).substr(60, 14), "Turn robot Off");
  EXPECT_EQ(row(9).substr(1, 5), "CPU: ");
}

TEST_F(RobotWorkshopTest, ARefusalIsShownOnTheTopRow) {
  hero->skills[skill_index::MECHANIC] = 50;
  type({'o'});
  run_until_waiting([&] { hero->assemble_robot(shell); });
  EXPECT_NE(row(0).find(" Robot needs CPU to work! "), std::string::npos);
}

TEST_F(RobotWorkshopTest, ACpuIsProgrammedOnlyBySkillAndOnlyOnce) {
  auto* programmer = carry<PROGRAMATOR>("Programmer");
  const size_t mark = message_buffer.history.size();
  // Too little skill: told on the top row, and the CPU stays hostile.
  type({'a', ' '});
  EXPECT_EQ(hero->program_cpu(programmer), 0);
  EXPECT_EQ(brain->group, creature_group::WROG);
  hero->skills[skill_index::PROGRAMMING] = 30;
  type({'a'});
  EXPECT_EQ(hero->program_cpu(programmer), 1);
  EXPECT_EQ(brain->group, creature_group::BOHATER);
  type({'a'});
  EXPECT_EQ(hero->program_cpu(programmer), 0);
  const std::vector<std::string> said = history_since(mark);
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0], "3:Player has programmed the Friendly Brain to be friendly.");
  EXPECT_EQ(said[1], "3:Friendly Brain is already friendly.");
}

TEST_F(RobotWorkshopTest, TheRobotScreenListsItsShellSlotsAndSpeed) {
  shell->install_cpu(brain);
  shell->install_move_item(leg);
  auto* knife = lay<BRON_RECZNA>(5, 5, "Knife");
  shell->install_action_item(knife);
  hero->skills[skill_index::MECHANIC] = 100;
  ASSERT_EQ(hero->turn_on_robot(shell), 1);
  ROBOT* robot = as_robot(as_creature_entry(level.creatures.back()));
  ASSERT_NE(robot, nullptr);
  run_until_waiting([&] { robot->describe(); });
  EXPECT_EQ(row(1).substr(33, 13), "Unnamed Robot");
  EXPECT_EQ(row(4).substr(2, 31), "There is no description for it.");
  EXPECT_EQ(row(20).substr(2, 25), "Shell: Robot Shell <100%>");
  EXPECT_EQ(row(22).substr(2, 17), "Action Slots: 1/1");
  EXPECT_EQ(row(24).substr(5, 11), "Knife <100%");
}

TEST_F(RobotWorkshopTest, MendingPicksThePartAndThenTheKit) {
  shell->hit_points = 4;
  type({'m', escape_key, escape_key});
  EXPECT_EQ(hero->assemble_robot(shell), 0);
  // The shell is chosen under 's'; a letter that is no kit is passed over.
  type({'m', 's', 'z', escape_key, escape_key});
  EXPECT_EQ(hero->assemble_robot(shell), 0);
  EXPECT_EQ(shell->hit_points, 4);
}

}  // namespace
