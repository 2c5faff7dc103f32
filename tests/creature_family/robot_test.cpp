// Robot shells and their slots, the robot's program, its wounds, its death
// and turning it on and off, on a walled room.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/descriptions.h"
#include "core/globals.h"
#include "core/messages.h"
#include "creature_family/robot.h"
#include "item_family/items.h"
#include "tests/creature_family/creature_fixture.h"

namespace {

class RobotTest : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    ignore_hero_rules();
    picture(open_room());
    description_store.reset();
    // Every part is known by its own name.
    item_services.unidentified_appearance = [](const std::string&) {
      return std::optional<std::string>{};
    };
    item_services.hero_knows_item_name = [](const std::string&) { return true; };
  }

  template <typename T>
  T* lying(int32_t at_x, int32_t at_y, int32_t weight = 1) {
    auto* item = own_item<T>(weight);
    item->set_position(at_x, at_y);
    level.add_item(item);
    return item;
  }

  POWLOKA_ROBOTA* shell_at(int32_t at_x, int32_t at_y, int32_t action_slots = 2,
                           int32_t move_slots = 2) {
    auto* shell = lying<POWLOKA_ROBOTA>(at_x, at_y, 4000);
    shell->action_slots = action_slots;
    shell->move_slots = move_slots;
    shell->hit_points = shell->max_hit_points = 20;
    return shell;
  }

  PROCESOR* cpu(const std::string& program, int32_t group = creature_group::BOHATER) {
    auto* made = own_item<PROCESOR>(100);
    made->program = program;
    made->group = group;
    made->quality = 40;
    made->hit_points = made->max_hit_points = 8;
    return made;
  }

  // A working robot at (x, y) made by a skilled mechanic standing nearby.
  ROBOT* robot_at(int32_t at_x, int32_t at_y, const std::string& program,
                  int32_t group = creature_group::BOHATER, int32_t legs = 0) {
    POWLOKA_ROBOTA* shell = shell_at(at_x, at_y);
    shell->install_cpu(cpu(program, group));
    for (int32_t i = 0; i < legs; ++i) shell->install_move_item(own_item<NOGA_ROBOTA>(1000));
    INTELIGENTNY mechanic;
    mechanic.skills.fill(100);
    EXPECT_EQ(mechanic.turn_on_robot(shell), 1);
    return as_robot(as_creature_entry(level.creatures.back()));
  }

  int32_t items_counted(int32_t at_x, int32_t at_y) {
    return level.map.cells[at_x][at_y].liczba_przedmiotow;
  }
};

TEST_F(RobotTest, ShellSlotsTakePartsInAndGiveThemBack) {
  POWLOKA_ROBOTA* shell = shell_at(7, 3, 1, 2);
  auto* leg = lying<NOGA_ROBOTA>(7, 3);
  auto* brain = lying<PROCESOR>(7, 3);
  EXPECT_EQ(items_counted(7, 3), 3);
  EXPECT_FALSE(shell->install_move_item(brain));
  EXPECT_TRUE(shell->install_move_item(leg));
  EXPECT_TRUE(shell->install_move_item(own_item<NOGA_ROBOTA>()));
  EXPECT_FALSE(shell->install_move_item(own_item<NOGA_ROBOTA>()));
  EXPECT_TRUE(shell->install_cpu(brain));
  // A second CPU would be lost from every list.
  EXPECT_FALSE(shell->install_cpu(own_item<PROCESOR>()));
  EXPECT_FALSE(shell->install_action_item(nullptr));
  EXPECT_EQ(leg->installed_in, shell);
  EXPECT_EQ(items_counted(7, 3), 1);
  EXPECT_EQ(std::count(level.items.begin(), level.items.end(), leg), 0);

  // The hero's leg leaves his hands when it goes in and comes back to them.
  BOHATER* hero = hero_at({5, 5});
  auto* carried = lying<BRON_RECZNA>(5, 5);
  ASSERT_TRUE(hero->pick_up_item(carried, false));
  ASSERT_TRUE(shell->install_action_item(carried));
  EXPECT_EQ(carried->wlasciciel, nullptr);
  EXPECT_EQ(std::count(hero->inventory.begin(), hero->inventory.end(), carried), 0);
  ASSERT_TRUE(hero->pick_up_item(shell, false));
  EXPECT_TRUE(shell->remove_action_item(carried));
  EXPECT_EQ(carried->wlasciciel, hero);
  // A part in no slot here stays where it is.
  EXPECT_FALSE(shell->remove_action_item(carried));
  EXPECT_FALSE(shell->remove_move_item(brain));
  hero->drop_item(shell, false);

  // A destroyed shell leaves its parts on its cell.
  level.remove_item(shell);
  shell->set_position(7, 3);
  level.add_item(shell);
  shell->destroy();
  EXPECT_EQ(items_counted(7, 3), 3);
  EXPECT_EQ(brain->installed_in, nullptr);
  EXPECT_EQ(std::count(level.dead_items.begin(), level.dead_items.end(), shell), 1);
  EXPECT_EQ(items_counted(5, 5), 0);
}

TEST_F(RobotTest, ACarriedShellThatIsDestroyedLeavesItsCarrier) {
  BOHATER* hero = hero_at({5, 5});
  POWLOKA_ROBOTA* shell = shell_at(5, 5);
  shell->install_cpu(cpu(""));
  ASSERT_TRUE(hero->pick_up_item(shell, false));
  shell->destroy();
  EXPECT_TRUE(hero->inventory.empty());
  EXPECT_EQ(items_counted(5, 5), 1);  // the CPU
}

TEST_F(RobotTest, AClonedShellGetsClonedParts) {
  POWLOKA_ROBOTA* shell = shell_at(7, 3);
  shell->install_cpu(cpu("e"));
  shell->install_move_item(own_item<NOGA_ROBOTA>());
  shell->install_action_item(own_item<BRON_RECZNA>());
  auto* copy = as_powloka_robota(shell->duplikuj());
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->cpu, nullptr);
  EXPECT_NE(copy->cpu, shell->cpu);
  EXPECT_EQ(copy->cpu->program, "e");
  EXPECT_EQ(copy->cpu->installed_in, copy);
  EXPECT_EQ(copy->move_items.size(), 1u);
  EXPECT_NE(copy->action_items.front(), shell->action_items.front());
  EXPECT_EQ(items_counted(7, 3), 2);  // the two shells only
}

TEST_F(RobotTest, TurningOnNeedsSkillACpuAndRoom) {
  INTELIGENTNY mechanic;
  mechanic.skills.fill(0);
  POWLOKA_ROBOTA* shell = shell_at(7, 3);
  auto* knife = own_item<BRON_RECZNA>();
  EXPECT_EQ(mechanic.turn_on_robot(knife), 0);
  // The skill is tested before the CPU.
  EXPECT_EQ(mechanic.turn_on_robot(shell), -1);
  mechanic.skills[skill_index::MECHANIC] = 10;
  EXPECT_EQ(mechanic.turn_on_robot(shell), -2);
  shell->install_action_item(knife);
  shell->install_cpu(cpu("", creature_group::WROG));
  EXPECT_EQ(mechanic.turn_on_robot(shell), -1);
  mechanic.skills[skill_index::MECHANIC] = 20;
  mechanic.UniqueNumber = 4242;
  ASSERT_EQ(mechanic.turn_on_robot(shell), 1);
  ROBOT* robot = as_robot(as_creature_entry(level.creatures.back()));
  ASSERT_NE(robot, nullptr);
  EXPECT_EQ(robot->powloka, shell);
  EXPECT_EQ(shell->wlasciciel, robot);
  EXPECT_EQ(robot->group, creature_group::WROG);
  EXPECT_EQ(robot->strength.value, 10);
  EXPECT_EQ(robot->skills[skill_index::PROGRAMMING], 40);
  EXPECT_EQ(robot->tracked_number, 4242);
  EXPECT_EQ(robot->name, "Unnamed Robot");
  EXPECT_EQ((POINT{robot->x, robot->y}), (POINT{7, 3}));
  EXPECT_EQ(items_counted(7, 3), 0);

  // Removing the CPU ends the robot: the shell and the CPU lie on its cell.
  shell->remove_cpu();
  EXPECT_TRUE(robot->dead);
  EXPECT_EQ(robot->powloka, nullptr);
  EXPECT_EQ(shell->wlasciciel, nullptr);
  EXPECT_EQ(items_counted(7, 3), 2);
}

struct ProgramCase {
  const char* program;
  bool enemy;           // a hostile creature three columns east
  bool next_to;         // ... or right next to the robot
  char result;
  int32_t action_code;
};

TEST_F(RobotTest, TheProgramRunsRulesOfConditionsAndActions) {
  const ProgramCase cases[] = {
      {"", false, false, 0, ACT_WAIT},
      // A false condition passes over its rule; the last character read is
      // the result.
      {"0b", false, false, 'b', ACT_FIRE},
      {"0x", true, false, 'x', ACT_WAIT},
      {"!0x", false, false, 'x', ACT_WAIT},
      {"!0x", true, false, 'x', ACT_WAIT},
      {"!0xy", true, false, 'y', ACT_WAIT},
      // A false condition skips the conditions after it with its action.
      {"50bz", true, false, 'z', ACT_WAIT},
      {"1x", false, false, 'x', ACT_WAIT},
      {"1xz", true, false, 'z', ACT_WAIT},
      {"2xz", true, true, 'x', ACT_WAIT},
      {"2xz", true, false, 'z', ACT_WAIT},
      {"3xz", true, false, 'z', ACT_WAIT},
      {"!3x", true, false, 'x', ACT_WAIT},
      {"4xz", true, false, 'z', ACT_WAIT},
      {"6xz", false, false, 'x', ACT_WAIT},
      {"8xz", false, false, 'z', ACT_WAIT},
      // A text that ends in a condition or a '!' just ends.
      {"5", false, false, '5', ACT_WAIT},
      {"x!", false, false, 'x', ACT_WAIT},
      {"!", false, false, '!', ACT_WAIT},
      {"0", false, false, '0', ACT_WAIT},
      {"00", false, false, '0', ACT_WAIT},
      // Actions that fail let the next rule run.
      {"bz", false, false, 'z', ACT_WAIT},
      {"mz", false, false, 'z', ACT_WAIT},
      {"fz", false, false, 'z', ACT_WAIT},
      {"ez", false, false, 'z', ACT_WAIT},
      {"az", false, false, 'a', ACT_MOVE},
      {"cz", true, false, 'c', ACT_MOVE},
      {"d", false, false, 'd', ACT_MOVE},
      {"f", false, false, 'f', ACT_INVENTORY},
      {"m", false, false, 'm', ACT_INVENTORY},
      {"n", false, false, 'n', ACT_WAIT},
  };
  for (const ProgramCase& c : cases) {
    SCOPED_TRACE(c.program);
    BOHATER* hero = hero_at({30, 18});
    ROBOT* robot = robot_at(10, 10, c.program);
    robot->tracked_number = static_cast<int32_t>(hero->UniqueNumber);
    if (c.enemy) {
      auto* enemy = place<WROGI>(c.next_to ? 11 : 13, 10);
      enemy->group = creature_group::WROG;
    }
    // The tracked hero stands out of sight; 'a' goes where he was seen.
    if (std::string(c.program) == "az") {
      robot->tracked_x = 12;
      robot->tracked_y = 10;
    }
    if (std::string(c.program) == "6xz") hero->set_position(12, 12);
    EXPECT_EQ(run_robot_program(*robot), c.result);
    EXPECT_EQ(robot->pobierz_akcje(), c.action_code);
    level.clear_level();
    picture(open_room());
  }
}

TEST_F(RobotTest, ItsSpeedComesFromItsLegsLessItsLoad) {
  ROBOT* robot = robot_at(10, 10, "", creature_group::BOHATER, 2);
  // Shell 4000, CPU 100, two legs of 1000: 6100 / 4000 is 1.
  EXPECT_EQ(robot_speed(*robot), (20 - 1) / 1);
  robot->powloka->move_items.front()->base_weight = 3000;
  EXPECT_EQ(robot_speed(*robot), 18);
  // A legless robot stands still and speeds nowhere.
  ROBOT* stationary = robot_at(20, 10, "");
  EXPECT_EQ(robot_speed(*stationary), 1);
  // A frequency of nothing counts as one.
  stationary->powloka->cpu->frequency = 0;
  EXPECT_EQ(stationary->wykonaj_akcje(ACT_WAIT), 101);
  stationary->powloka->cpu->frequency = 20;
  EXPECT_EQ(stationary->wykonaj_akcje(ACT_FIRE), 6);
}

TEST_F(RobotTest, WoundsFallOnThePartsByWeight) {
  BOHATER* hero = hero_at({12, 10});
  ROBOT* robot = robot_at(10, 10, "", creature_group::BOHATER, 1);
  robot->tracked_in_sight = true;
  robot->tracked_number = static_cast<int32_t>(hero->UniqueNumber);
  POWLOKA_ROBOTA* shell = robot->powloka;
  shell->arm = 4;
  ITEM* leg = shell->move_items.front();
  leg->hit_points = leg->max_hit_points = 8;
  robot->set_name("Robbie");

  // Shell 4000 then the leg 1000: a draw past 4000 hits the leg.
  use_script({{5000, 4500}});
  EXPECT_EQ(robot->take_wounds(5), 5);
  EXPECT_EQ(leg->hit_points, 3);
  EXPECT_EQ(description_store.get_named_text("TRAFIENIE"), ", damaging " + leg->display_name());
  EXPECT_EQ(description_store.get_named_text("ROBOTSAYS"),
            "Robbie says: 'My " + leg->display_name() + " is heavily damaged!'");

  // A blow weaker than the part's damage value does nothing to it.
  leg->dmg = 9;
  use_script({{5000, 4500}});
  EXPECT_EQ(robot->take_wounds(5), 0);
  EXPECT_EQ(leg->hit_points, 3);

  // The shell's armour halves into the wound; a killing blow passes its
  // excess to the CPU first.
  PROCESOR* brain = shell->cpu;
  use_script({{5000, 10}});
  EXPECT_EQ(robot->take_wounds(26), -1);
  EXPECT_EQ(brain->hit_points, 8 - (24 - 20));
  // The shell is gone: the robot with it, its parts on the robot's cell.
  EXPECT_TRUE(robot->dead);
  EXPECT_EQ(brain->installed_in, nullptr);
  EXPECT_EQ(items_counted(10, 10), 2);
  EXPECT_TRUE(description_store.get_named_text("ROBOTSAYS").find("almost") == std::string::npos);
}

TEST_F(RobotTest, AnElectricHitShocksTheCpuSeenOrNot) {
  ROBOT* robot = robot_at(10, 10, "");
  auto* prod = own_item<BRON_RECZNA>();
  prod->properties = property::ELECTRIC;
  robot->set_name("Robbie");
  for (const bool seen : {true, false}) {
    SCOPED_TRACE(seen);
    robot->seen_by_hero = seen;
    message_buffer.clear_pending_messages();
    robot->powloka->cpu->hit_points = 8;
    EXPECT_EQ(robot->receive_hit(8, prod), 0);
    EXPECT_EQ(robot->powloka->cpu->hit_points, 6);
    EXPECT_EQ(message_buffer.pending, std::string(" @") + char{5} + "Robbie has been shocked.");
  }
}

TEST_F(RobotTest, DeathAndTurningOffDropTheShell) {
  BOHATER* hero = hero_at({12, 10});
  hero->skills.fill(0);
  ROBOT* friendly = robot_at(10, 10, "");
  POWLOKA_ROBOTA* shell = friendly->powloka;
  // A robot of his own side the hero just turns off.
  EXPECT_EQ(turn_robot_off(*friendly, *hero), 1);
  EXPECT_TRUE(friendly->dead);
  EXPECT_EQ((POINT{shell->x, shell->y}), (POINT{10, 10}));
  EXPECT_TRUE(shell->on_level);

  ROBOT* hostile = robot_at(20, 10, "", creature_group::WROG);
  hostile->set_name("Robbie");
  hero->dexterity.value = 0;
  hero->strength.value = 100;
  // 0 dexterity, no skill, 50 for a legless robot: the draw decides.
  use_script({{100, 60}});
  EXPECT_EQ(turn_robot_off(*hostile, *hero), 0);
  EXPECT_FALSE(hostile->dead);
  use_script({{100, 10}});
  EXPECT_EQ(turn_robot_off(*hostile, *hero), 1);
  EXPECT_TRUE(hostile->dead);
}

TEST_F(RobotTest, AnEnemyRobotFiresAtTheHeroAndReportsItsDamage) {
  BOHATER* hero = hero_at({14, 10}, 50);
  ROBOT* robot = robot_at(10, 10, "05b", creature_group::WROG);
  auto* gun = own_item<BRON_STRZELAJACA>();
  gun->magazine.count = 3;
  gun->magazine.dmg = 1;
  robot->powloka->install_action_item(gun);
  robot->look_around();
  ASSERT_EQ(robot->target, hero);
  robot->fire_at_target();
  EXPECT_EQ(gun->magazine.count, 2);

  // Badly damaged and seeing its maker, a robot says so now and then.
  robot->tracked_in_sight = true;
  robot->powloka->hit_points = 4;
  robot->set_name("Robbie");
  use_script({{3, 0}});
  robot->wykonaj_akcje(ACT_WAIT);
  EXPECT_EQ(message_buffer.last_message,
            "Robbie reports: 'My " + robot->powloka->display_name() + " is almost destroyed!'");
}

TEST_F(RobotTest, AUtilityRobotGoesForJunkAndUtilisesIt) {
  ROBOT* robot = robot_at(10, 10, "e", creature_group::NEUTRAL);
  robot->powloka->cpu->set_name("Utility Bot CPU");
  auto* cleaner = own_item<BRON_RECZNA>();
  cleaner->set_name("Garbage Cleaner");
  robot->powloka->install_action_item(cleaner);
  robot->powloka->install_move_item(own_item<NOGA_ROBOTA>());
  auto* can = lying<SMIEC>(13, 10);
  EXPECT_EQ(robot->pobierz_akcje(), ACT_MOVE);
  EXPECT_EQ((POINT{robot->enemy_x, robot->enemy_y}), (POINT{13, 10}));
  robot->set_position(13, 10);
  EXPECT_EQ(run_robot_program(*robot), 'n');
  EXPECT_TRUE(can->destroyed);
}

}  // namespace
