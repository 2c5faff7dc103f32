// Robot shells and their slots, the robot's program, its wounds, its death
// and turning it on and off, on a walled room.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/descriptions.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/screen.h"
#include "creature_family/robot.h"
#include "item_family/items.h"
#include "tests/creature_family/creature_fixture.h"

namespace {

// Builds shells, parts and robots on a walled room laid anew for each test. robot_at and
// reset_room are public because the free function expect_programs calls them; the other helpers
// stay protected.
class RobotTest : public CreatureTest {
 public:
  // Everything gone from the level, and the room laid anew.
  void reset_room() {
    // The robots and items made so far go with the level, so pointers to them must not be used
    // after this call.
    level.clear_level();
    picture(open_room());
  }

 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    ignore_hero_rules();
    picture(open_room());
    // The store is shared by the whole program, and text left by one test would turn up in the
    // next one's hit reports.
    description_store.reset();
    // Every part is known by its own name.
    item_services.unidentified_appearance = [](const std::string&) {
      // No value means that there is no disguised look to show, so display_name gives the part's
      // own name, on which the expected messages rely.
      return std::optional<std::string>{};
    };
    item_services.hero_knows_item_name = [](const std::string&) { return true; };
  }

  template <typename T>
  T* lying(int32_t at_x, int32_t at_y, int32_t weight = 1) {
    auto* item = own_item<T>(weight);
    // The position comes before add_item, which counts the item on the cell it stands on.
    item->set_position(at_x, at_y);
    level.add_item(item);
    return item;
  }

  POWLOKA_ROBOTA* shell_at(int32_t at_x, int32_t at_y, int32_t action_slots = 2,
                           int32_t move_slots = 2) {
    // The weight of 4000 and the 20 hit points below are figures that the speed, wound and report
    // tests reckon with.
    auto* shell = lying<POWLOKA_ROBOTA>(at_x, at_y, 4000);
    shell->action_slots = action_slots;
    shell->move_slots = move_slots;
    shell->hit_points = shell->max_hit_points = 20;
    return shell;
  }

  PROCESOR* cpu(const std::string& program, int32_t group = creature_group::BOHATER) {
    // The weight of 100 enters the speed sums, the quality of 40 gives a new robot its skills and
    // a quarter of it its strength, and the group becomes the robot's side.
    auto* made = own_item<PROCESOR>(100);
    made->program = program;
    made->group = group;
    made->quality = 40;
    made->hit_points = made->max_hit_points = 8;
    return made;
  }

 public:
  // A working robot at (x, y) made by a skilled mechanic standing nearby.
  ROBOT* robot_at(int32_t at_x, int32_t at_y, const std::string& program,
                  int32_t group = creature_group::BOHATER, int32_t legs = 0) {
    // The robot comes from turn_on_robot itself rather than being put together by hand, so its
    // links to shell and CPU are those of the game.
    POWLOKA_ROBOTA* shell = shell_at(at_x, at_y);
    shell->install_cpu(cpu(program, group));
    for (int32_t i = 0; i < legs; ++i) shell->install_move_item(own_item<NOGA_ROBOTA>(1000));
    // The mechanic is not put on the level and takes up no cell. He is gone when the function
    // returns; the robot keeps his number, not a pointer to him.
    INTELIGENTNY mechanic;
    // Turning on needs 10 in Mechanic and 10 more for each part in the slots, so 100 is enough for
    // the shells made here.
    mechanic.skills.fill(100);
    EXPECT_EQ(mechanic.turn_on_robot(shell), 1);
    // A new robot is added at the end of the creature list.
    return as_robot(as_creature_entry(level.creatures.back()));
  }

 protected:
  int32_t items_counted(int32_t at_x, int32_t at_y) {
    // Reads the cell's own counter instead of searching the item list. It must follow parts as
    // they go into slots and hands and come back.
    return level.map.cells[at_x][at_y].liczba_przedmiotow;
  }

  // A gun of that fire mode holding that many rounds of no power.
  BRON_STRZELAJACA* gun(int32_t fire_mode, int32_t rounds) {
    auto* made = own_item<BRON_STRZELAJACA>(500);
    made->fire_mode = fire_mode;
    made->magazine.set_name("Rounds");
    made->magazine.count = rounds;
    // The magazine is part of the gun and has to point back to it.
    made->magazine.loaded_in = made;
    return made;
  }

  // The skills the hero's rules are asked to practise, in order.
  static std::vector<int32_t>& practised() {
    // Held in a static so that the callback in count_practice needs no capture. It outlives a
    // test, which is why count_practice empties it first.
    static std::vector<int32_t> skills;
    return skills;
  }
  static int& stops() {
    static int count = 0;
    return count;
  }
  static void count_practice() {
    practised().clear();
    creature_services.practice_skill = [](MONSTER&, int32_t skill) {
      practised().push_back(skill);
    };
  }
};

TEST_F(RobotTest, ShellSlotsTakePartsInAndGiveThemBack) {
  POWLOKA_ROBOTA* shell = shell_at(7, 3, 1, 2);
  auto* leg = lying<NOGA_ROBOTA>(7, 3);
  auto* brain = lying<PROCESOR>(7, 3);
  // The shell and the two loose parts.
  EXPECT_EQ(items_counted(7, 3), 3);
  // A processor is not a leg, and a refused part stays where it lies.
  EXPECT_FALSE(shell->install_move_item(brain));
  EXPECT_TRUE(shell->install_move_item(leg));
  EXPECT_TRUE(shell->install_move_item(own_item<NOGA_ROBOTA>()));
  // The shell has two move slots and both are taken.
  EXPECT_FALSE(shell->install_move_item(own_item<NOGA_ROBOTA>()));
  EXPECT_TRUE(shell->install_cpu(brain));
  // A second CPU would be lost from every list.
  EXPECT_FALSE(shell->install_cpu(own_item<PROCESOR>()));
  EXPECT_FALSE(shell->install_action_item(nullptr));
  EXPECT_EQ(leg->installed_in, shell);
  // The leg and the CPU have left the cell's count and the level's list; a part still in both
  // places would be owned twice.
  EXPECT_EQ(items_counted(7, 3), 1);
  EXPECT_EQ(std::count(level.items.begin(), level.items.end(), leg), 0);

  // The hero's leg leaves his hands when it goes in and comes back to them.
  BOHATER* hero = hero_at({5, 5});
  auto* carried = lying<BRON_RECZNA>(5, 5);
  ASSERT_TRUE(hero->pick_up_item(carried, false));
  ASSERT_TRUE(shell->install_action_item(carried));
  EXPECT_EQ(carried->wlasciciel, nullptr);
  EXPECT_EQ(std::count(hero->inventory.begin(), hero->inventory.end(), carried), 0);
  // With the shell in the hero's hands, a part taken out goes to him and not to the floor.
  ASSERT_TRUE(hero->pick_up_item(shell, false));
  EXPECT_TRUE(shell->remove_action_item(carried));
  EXPECT_EQ(carried->wlasciciel, hero);
  // A part in no slot here stays where it is.
  EXPECT_FALSE(shell->remove_action_item(carried));
  // The CPU is in the shell, but in a slot of another kind.
  EXPECT_FALSE(shell->remove_move_item(brain));
  hero->drop_item(shell, false);

  // A destroyed shell leaves its parts on its cell.
  level.remove_item(shell);
  shell->set_position(7, 3);
  level.add_item(shell);
  shell->destroy();
  // The two legs and the CPU; the weapon went back to the hero earlier.
  EXPECT_EQ(items_counted(7, 3), 3);
  EXPECT_EQ(brain->installed_in, nullptr);
  // Once exactly: a second entry would hand the same shell over for removal twice.
  EXPECT_EQ(std::count(level.dead_items.begin(), level.dead_items.end(), shell), 1);
  EXPECT_EQ(items_counted(5, 5), 0);
}

TEST_F(RobotTest, ACarriedShellThatIsDestroyedLeavesItsCarrier) {
  BOHATER* hero = hero_at({5, 5});
  POWLOKA_ROBOTA* shell = shell_at(5, 5);
  shell->install_cpu(cpu(""));
  ASSERT_TRUE(hero->pick_up_item(shell, false));
  shell->destroy();
  // The shell must leave the inventory as well, or the hero would keep a pointer to a destroyed
  // item.
  EXPECT_TRUE(hero->inventory.empty());
  EXPECT_EQ(items_counted(5, 5), 1);  // the CPU
}

TEST_F(RobotTest, AClonedShellGetsClonedParts) {
  POWLOKA_ROBOTA* shell = shell_at(7, 3);
  shell->install_cpu(cpu("e"));
  shell->install_move_item(own_item<NOGA_ROBOTA>());
  shell->install_action_item(own_item<BRON_RECZNA>());
  shell->arm = 3;
  shell->robot_name = "Robbie";
  auto* copy = as_powloka_robota(shell->duplikuj());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->arm, 3);
  EXPECT_EQ(copy->robot_name, "Robbie");
  EXPECT_EQ(copy->action_slots, 2);
  EXPECT_EQ(copy->move_slots, 2);
  ASSERT_NE(copy->cpu, nullptr);
  // The copy needs parts of its own. A shared CPU would have two shells claiming it, and
  // destroying one would empty the other.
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
  // A knife is no shell, which gives 0. Below, -1 means too little skill, -2 no CPU, and 1 a robot
  // made.
  EXPECT_EQ(mechanic.turn_on_robot(knife), 0);
  // The skill is tested before the CPU.
  EXPECT_EQ(mechanic.turn_on_robot(shell), -1);
  mechanic.skills[skill_index::MECHANIC] = 10;
  // Empty slots need a skill of 10, so the skill test passes now and the lack of a CPU is found.
  EXPECT_EQ(mechanic.turn_on_robot(shell), -2);
  shell->install_action_item(knife);
  shell->install_cpu(cpu("", creature_group::WROG));
  // The knife raises the need to 20, so the same skill of 10 fails. The CPU does not count as a
  // part.
  EXPECT_EQ(mechanic.turn_on_robot(shell), -1);
  mechanic.skills[skill_index::MECHANIC] = 20;
  mechanic.UniqueNumber = 4242;
  ASSERT_EQ(mechanic.turn_on_robot(shell), 1);
  ROBOT* robot = as_robot(as_creature_entry(level.creatures.back()));
  ASSERT_NE(robot, nullptr);
  EXPECT_EQ(robot->powloka, shell);
  EXPECT_EQ(shell->wlasciciel, robot);
  EXPECT_EQ(robot->group, creature_group::WROG);
  // A quarter of the CPU's quality of 40, while the skills take the whole of it.
  EXPECT_EQ(robot->strength.value, 10);
  EXPECT_EQ(robot->skills[skill_index::PROGRAMMING], 40);
  // The robot remembers who turned it on, by number.
  EXPECT_EQ(robot->tracked_number, 4242);
  EXPECT_EQ(robot->name, "Unnamed Robot");
  EXPECT_EQ((POINT{robot->x, robot->y}), (POINT{7, 3}));
  // The shell has gone from the floor to its robot, with its parts inside.
  EXPECT_EQ(items_counted(7, 3), 0);

  // Removing the CPU ends the robot: the shell and the CPU lie on its cell.
  shell->remove_cpu();
  EXPECT_TRUE(robot->dead);
  EXPECT_EQ(robot->powloka, nullptr);
  EXPECT_EQ(shell->wlasciciel, nullptr);
  // The knife stays in its slot and is not counted.
  EXPECT_EQ(items_counted(7, 3), 2);
}

struct ProgramCase {
  const char* program;
  bool enemy;           // a hostile creature three columns east
  bool next_to;         // ... or right next to the robot
  char result;
  // What pobierz_akcje makes of the result character; several characters come out as waiting.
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
      // An 'e' passed over is the last character read: the robot waits.
      {"0e", false, false, 'e', ACT_WAIT},
  };
  // The hero stands far off and is the creature the robot tracks. The robot is on his side, so a
  // creature of group WROG is its enemy.
  for (const ProgramCase& c : cases) {
    SCOPED_TRACE(c.program);
    BOHATER* hero = hero_at({30, 18});
    ROBOT* robot = robot_at(10, 10, c.program);
    // robot_at set this to the number of its own mechanic, so the hero has to be named as the
    // tracked one afterwards.
    robot->tracked_number = static_cast<int32_t>(hero->UniqueNumber);
    if (c.enemy) {
      // Three columns off is in sight but fails '1' to '4'. At one column '2' holds, because the
      // program looks round first and takes the enemy's cell as its target.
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
    // This runs the program a second time, so a case must give the same outcome twice.
    EXPECT_EQ(robot->pobierz_akcje(), c.action_code);
    reset_room();
  }
}

TEST_F(RobotTest, ItsSpeedComesFromItsLegsLessItsLoad) {
  ROBOT* robot = robot_at(10, 10, "", creature_group::BOHATER, 2);
  // Shell 4000, CPU 100, two legs of 1000: 6100 / 4000 is 1.
  EXPECT_EQ(robot_speed(*robot), (20 - 1) / 1);
  robot->powloka->move_items.front()->base_weight = 3000;
  // The robot now weighs 4000 + 100 + 3000 + 1000 = 8100, and 8100 / 4000 is 2: 20 - 2.
  EXPECT_EQ(robot_speed(*robot), 18);
  // A legless robot stands still and speeds nowhere.
  ROBOT* stationary = robot_at(20, 10, "");
  EXPECT_EQ(robot_speed(*stationary), 1);
  // A frequency of nothing counts as one.
  stationary->powloka->cpu->frequency = 0;
  // A waiting turn costs 100 / frequency + 1, so a frequency of 0 would divide by zero: 100 / 1 +
  // 1 = 101.
  EXPECT_EQ(stationary->wykonaj_akcje(ACT_WAIT), 101);
  stationary->powloka->cpu->frequency = 20;
  // 100 / 20 + 1.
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
  // The shell's armour of 4 takes nothing off a blow to the leg: 8 - 5 = 3, which is below half
  // and makes the robot speak.
  EXPECT_EQ(robot->take_wounds(5), 5);
  EXPECT_EQ(leg->hit_points, 3);
  EXPECT_EQ(description_store.get_named_text("TRAFIENIE"), ", damaging " + leg->display_name());
  EXPECT_EQ(description_store.get_named_text("ROBOTSAYS"),
            "Robbie says: 'My " + leg->display_name() + " is heavily damaged!'");

  // A blow weaker than the part's damage value does nothing to it.
  leg->dmg = 9;
  use_script({{5000, 4500}});
  // 5 is below the leg's damage value of 9, so nothing is lost.
  EXPECT_EQ(robot->take_wounds(5), 0);
  EXPECT_EQ(leg->hit_points, 3);

  // The shell's armour halves into the wound; a killing blow passes its
  // excess to the CPU first.
  PROCESOR* brain = shell->cpu;
  use_script({{5000, 10}});
  // Half the armour of 4 comes off: 26 - 2 = 24. The shell takes 20 and the CPU the 4 left over.
  // The result is -1 and not a wound because the robot is gone.
  EXPECT_EQ(robot->take_wounds(26), -1);
  EXPECT_EQ(brain->hit_points, 8 - (24 - 20));
  // The shell is gone: the robot with it, its parts on the robot's cell.
  EXPECT_TRUE(robot->dead);
  EXPECT_EQ(brain->installed_in, nullptr);
  // The CPU and the leg.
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
    // The blow does no wound of its own. A quarter of its strength, 2, goes to the CPU, which
    // drops from 8 to 6.
    EXPECT_EQ(robot->receive_hit(8, prod), 0);
    EXPECT_EQ(robot->powloka->cpu->hit_points, 6);
    // A message starts with a space, an '@' and one character for its colour, and then comes the
    // text.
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
  // Strong enough that the armour does not lower the odds, which leaves the 50.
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
  // An enemy in sight, a loaded gun, then fire. The robot is of group WROG, so the hero is its
  // enemy.
  ROBOT* robot = robot_at(10, 10, "05b", creature_group::WROG);
  auto* gun = own_item<BRON_STRZELAJACA>();
  gun->magazine.count = 3;
  gun->magazine.dmg = 1;
  robot->powloka->install_action_item(gun);
  robot->look_around();
  ASSERT_EQ(robot->target, hero);
  robot->fire_at_target();
  // One round is gone from the three.
  EXPECT_EQ(gun->magazine.count, 2);

  // Badly damaged and seeing its maker, a robot says so now and then.
  robot->tracked_in_sight = true;
  // 4 of 20 is within a quarter, which gives a one in three chance to speak; the 0 in the script
  // takes it.
  robot->powloka->hit_points = 4;
  robot->set_name("Robbie");
  use_script({{3, 0}});
  robot->wykonaj_akcje(ACT_WAIT);
  EXPECT_EQ(message_buffer.last_message,
            "Robbie reports: 'My " + robot->powloka->display_name() + " is almost destroyed!'");
}

TEST_F(RobotTest, AUtilityRobotGoesForJunkAndUtilisesIt) {
  ROBOT* robot = robot_at(10, 10, "e", creature_group::NEUTRAL);
  // The CPU's name makes the robot look for rubbish, and the tool's name lets it deal with it.
  robot->powloka->cpu->set_name("Utility Bot CPU");
  auto* cleaner = own_item<BRON_RECZNA>();
  cleaner->set_name("Garbage Cleaner");
  robot->powloka->install_action_item(cleaner);
  robot->powloka->install_move_item(own_item<NOGA_ROBOTA>());
  auto* can = lying<SMIEC>(13, 10);
  // The can is three columns away, so 'e' sends the robot to it. Once the robot stands on the can,
  // the same 'e' uses it up and the result is 'n'.
  EXPECT_EQ(robot->pobierz_akcje(), ACT_MOVE);
  EXPECT_EQ((POINT{robot->enemy_x, robot->enemy_y}), (POINT{13, 10}));
  robot->set_position(13, 10);
  EXPECT_EQ(run_robot_program(*robot), 'n');
  EXPECT_TRUE(can->destroyed);
}

TEST_F(RobotTest, AFullActionSlotListRefusesAndADestroyedShellDropsEveryPart) {
  POWLOKA_ROBOTA* shell = shell_at(7, 3, 1, 1);
  EXPECT_TRUE(shell->install_action_item(lying<BRON_RECZNA>(7, 3)));
  auto* spare = lying<BRON_RECZNA>(7, 3);
  EXPECT_FALSE(shell->install_action_item(spare));
  // A refused part must not be left pointing at the shell, or it would count as installed while in
  // no slot.
  EXPECT_EQ(spare->installed_in, nullptr);
  level.remove_item(spare);
  shell->install_cpu(cpu(""));
  shell->install_move_item(own_item<NOGA_ROBOTA>());
  // The weapon that lay here went into the slot and the spare was taken off the level, so the
  // shell lies alone.
  EXPECT_EQ(items_counted(7, 3), 1);
  shell->destroy();
  EXPECT_EQ(items_counted(7, 3), 3);  // the CPU, the leg and the weapon
  EXPECT_TRUE(shell->action_items.empty());
  EXPECT_TRUE(shell->move_items.empty());
  EXPECT_EQ(std::count(level.dead_items.begin(), level.dead_items.end(), shell), 1);

  // The shell of a working robot takes the robot with it.
  ROBOT* robot = robot_at(12, 10, "");
  // The robot has no body without its shell, so destroying the shell has to end it too.
  robot->powloka->destroy();
  EXPECT_TRUE(robot->dead);
}

TEST_F(RobotTest, TurningOnCountsEveryPartInTheSlotsAgainstTheMechanicSkill) {
  INTELIGENTNY mechanic;
  POWLOKA_ROBOTA* shell = shell_at(7, 3);
  shell->install_cpu(cpu(""));
  shell->install_action_item(own_item<BRON_RECZNA>());
  shell->install_move_item(own_item<NOGA_ROBOTA>());
  // Two parts: 2 x 10 + 10.
  mechanic.skills[skill_index::MECHANIC] = 29;
  // One short of the 30 needed. The CPU is the third thing in the shell but adds nothing to the
  // need.
  EXPECT_EQ(mechanic.turn_on_robot(shell), -1);
  mechanic.skills[skill_index::MECHANIC] = 30;
  EXPECT_EQ(mechanic.turn_on_robot(shell), 1);
}

TEST_F(RobotTest, ANewRobotTakesTheFirstFreeCellAroundItsShell) {
  // Its own cell, east, west, south, south-east, south-west, north,
  // north-east, north-west.
  const POINT order[] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {1, 1},
                         {-1, 1}, {0, -1}, {1, -1}, {-1, -1}};
  // With the first `taken` cells of the order filled, the robot has to appear on the next one.
  // With 3 taken, for instance, it stands at 10 + 0, 10 + 1.
  for (int32_t taken = 0; taken <= 9; ++taken) {
    SCOPED_TRACE(taken);
    for (int32_t i = 0; i < taken; ++i) place<WROGI>(10 + order[i].x, 10 + order[i].y);
    POWLOKA_ROBOTA* shell = shell_at(10, 10);
    shell->install_cpu(cpu(""));
    INTELIGENTNY mechanic;
    mechanic.skills.fill(100);
    if (taken == 9) {
      // With all nine cells filled turning on fails with -3, and the shell stays on the floor for
      // another try.
      EXPECT_EQ(mechanic.turn_on_robot(shell), -3);
      EXPECT_EQ(items_counted(10, 10), 1);
    } else {
      ASSERT_EQ(mechanic.turn_on_robot(shell), 1);
      ROBOT* robot = as_robot(as_creature_entry(level.creatures.back()));
      const POINT at{10 + order[taken].x, 10 + order[taken].y};
      EXPECT_EQ((POINT{robot->x, robot->y}), at);
      // Its target cell is where it stands.
      EXPECT_EQ((POINT{robot->enemy_x, robot->enemy_y}), at);
    }
    reset_room();
  }
}

TEST_F(RobotTest, ACarriedShellIsTurnedOnWhereItsCarrierStands) {
  auto* carrier = place<INTELIGENTNY>(7, 3);
  carrier->skills.fill(100);
  POWLOKA_ROBOTA* shell = shell_at(7, 3);
  shell->install_cpu(cpu("", creature_group::WROG));
  shell->cpu->quality = 30;
  ASSERT_TRUE(carrier->pick_up_item(shell, false));
  // The shell was picked up at (7, 3). Moving its carrier shows that the robot appears by him and
  // not at the place where the shell last lay.
  carrier->set_position(20, 12);
  ASSERT_EQ(carrier->turn_on_robot(shell), 1);
  ROBOT* robot = as_robot(as_creature_entry(level.creatures.back()));
  // Its own cell is the carrier's: the robot stands east of him.
  EXPECT_EQ((POINT{robot->x, robot->y}), (POINT{21, 12}));
  // The shell passes from the carrier to the robot and must not remain in both places.
  EXPECT_TRUE(carrier->inventory.empty());
  EXPECT_EQ(shell->wlasciciel, robot);
  EXPECT_FALSE(shell->on_level);
  // The CPU's quality 30 gives a quarter, 7, to its body; the mind and the
  // pace are 1, the metabolism 0.
  for (const ATRYBUT* attribute : {&robot->strength, &robot->dexterity, &robot->endurance}) {
    // 30 / 4 in whole numbers. Value and maximum are set together, so a new robot starts at its
    // full rating.
    EXPECT_EQ(attribute->value, 7);
    EXPECT_EQ(attribute->maximum, 7);
  }
  for (const ATRYBUT* attribute : {&robot->intelligence, &robot->speed}) {
    EXPECT_EQ(attribute->value, 1);
    EXPECT_EQ(attribute->maximum, 1);
  }
  EXPECT_EQ(robot->metabolism.value, 0);
  EXPECT_EQ(robot->metabolism.maximum, 0);
  EXPECT_EQ(robot->skills[skill_index::MECHANIC], 30);
  // Electricity is the one thing of these two that harms a robot; poison is resisted in full.
  EXPECT_EQ(robot->resists[resist_index::ELECTRIC], 0);
  EXPECT_EQ(robot->resists[resist_index::POISON], 100);
}

// A program of one condition and two actions: 'x' when the condition
// holds, 'z' when it does not.
struct ConditionCase {
  const char* what;
  const char* program;
  // A std::function, because some setups capture the test or the cells they set.
  std::function<void(ROBOT&)> setup;
  char result;
};

// Each program run once by a new robot at (10, 10), after its setup.
template <size_t N>
void expect_programs(RobotTest& test, const ConditionCase (&cases)[N]) {
  for (const ConditionCase& c : cases) {
    SCOPED_TRACE(c.what);
    ROBOT* robot = test.robot_at(10, 10, c.program);
    // The setup comes after turning on, which sets the target cell and the tracked number and
    // would overwrite values given earlier. It also lets a setup add parts without changing the
    // skill needed.
    c.setup(*robot);
    EXPECT_EQ(run_robot_program(*robot), c.result);
    // The robot is gone after this, so the next case can use the same cell.
    test.reset_room();
  }
}

TEST_F(RobotTest, EachConditionTestsItsOwnRule) {
  // Offsets from the robot's own cell. No enemy is on the level, so the look round at the start of
  // the program leaves the cell as set here.
  const auto target_cell = [](int32_t dx, int32_t dy) {
    return [dx, dy](ROBOT& robot) {
      robot.enemy_x = robot.x + dx;
      robot.enemy_y = robot.y + dy;
    };
  };
  // '2', '3' and '4' go by the larger of the column and row distances. At (4, 4) that is 4, so '3'
  // fails, although the two distances add up to 8; at (5, 0) it is 5 and '3' holds.
  const ConditionCase cases[] = {
      {"on the target cell", "1xz", target_cell(0, 0), 'x'},
      {"a row off the target cell", "1xz", target_cell(0, 1), 'z'},
      {"a column off the target cell", "!1xz", target_cell(1, 0), 'x'},
      {"diagonally next to it", "2xz", target_cell(1, 1), 'x'},
      {"diagonally next to it, north-west", "2xz", target_cell(-1, -1), 'x'},
      {"two columns off", "2xz", target_cell(2, 0), 'z'},
      {"two rows off", "2xz", target_cell(0, -2), 'z'},
      {"a column but three rows off", "2xz", target_cell(1, 3), 'z'},
      {"four columns and rows off", "3xz", target_cell(4, 4), 'z'},
      {"five columns off", "3xz", target_cell(5, 0), 'x'},
      {"five columns west", "3xz", target_cell(-5, 0), 'x'},
      {"four rows off", "3xz", target_cell(0, 4), 'z'},
      {"five rows off", "3xz", target_cell(0, 5), 'x'},
      {"eight columns and rows off", "4xz", target_cell(8, 8), 'z'},
      {"nine columns off", "4xz", target_cell(9, 0), 'x'},
      {"eight rows off", "4xz", target_cell(0, -8), 'z'},
      {"nine rows off", "4xz", target_cell(0, 9), 'x'},
      {"nine rows off, negated", "!4xz", target_cell(0, 9), 'z'},
      {"a gun with one round", "5xz",
       [this](ROBOT& robot) { robot.powloka->install_action_item(gun(1, 1)); }, 'x'},
      {"a gun with an empty magazine", "5xz",
       [this](ROBOT& robot) { robot.powloka->install_action_item(gun(1, 0)); }, 'z'},
      {"the tracked creature in sight", "6xz",
       [this](ROBOT& robot) {
         robot.tracked_number = static_cast<int32_t>(hero_at({13, 12})->UniqueNumber);
       },
       'x'},
      {"the tracked creature nowhere", "6xz",
       [this](ROBOT& robot) {
         // The hero stands in sight here too. With 0 as the tracked number the condition fails, so
         // seeing some creature is not enough.
         hero_at({13, 12});
         robot.tracked_number = 0;
       },
       'z'},
      {"heads", "7xz", [](ROBOT&) { use_script({{2, 0}}); }, 'x'},
      {"tails", "7xz", [](ROBOT&) { use_script({{2, 1}}); }, 'z'},
      {"a leg", "8xz",
       [this](ROBOT& robot) { robot.powloka->install_move_item(own_item<NOGA_ROBOTA>()); }, 'x'},
      {"an action item but no leg", "8xz",
       [this](ROBOT& robot) { robot.powloka->install_action_item(own_item<BRON_RECZNA>()); },
       'z'},
      {"an action item but no leg, negated", "!8xz",
       [this](ROBOT& robot) { robot.powloka->install_action_item(own_item<BRON_RECZNA>()); },
       'x'},
  };
  expect_programs(*this, cases);
}

TEST_F(RobotTest, EachActionSucceedsOnlyByItsOwnRule) {
  // A gun of 5 rounds holding that many, and 7 rounds beside it.
  const auto gun_and_rounds = [this](int32_t loaded) {
    return [this, loaded](ROBOT& robot) {
      // Loading needs room in the magazine as well as rounds beside it: 0 of 5 is filled, 5 of 5
      // leaves 'm' to fail.
      BRON_STRZELAJACA* weapon = gun(1, loaded);
      weapon->magazine_capacity = 5;
      robot.powloka->install_action_item(weapon);
      auto* rounds = own_item<AMUNICJA>();
      rounds->count = 7;
      robot.powloka->install_action_item(rounds);
    };
  };
  const auto tracked_at = [](int32_t at_x, int32_t at_y) {
    return [at_x, at_y](ROBOT& robot) {
      robot.tracked_x = at_x;
      robot.tracked_y = at_y;
    };
  };
  const auto target_at = [](int32_t at_x, int32_t at_y) {
    return [at_x, at_y](ROBOT& robot) {
      robot.enemy_x = at_x;
      robot.enemy_y = at_y;
    };
  };
  // In "!b0xz" the 'b' has no target and fails, the '!' is still waiting and turns the false '0'
  // round, and 'x' runs. In "!0b0xz" the first '0' uses up the '!', so the second is false and
  // passes over 'x'.
  const ConditionCase cases[] = {
      // A false condition passes over the rest of its rule, its action too.
      {"a false condition", "0xz", [](ROBOT&) {}, 'z'},
      // A '!' before an action negates the condition after it; a consumed
      // one is spent.
      {"a '!' carried past an action", "!b0xz", [](ROBOT&) {}, 'x'},
      {"a spent '!'", "!0b0xz", [](ROBOT&) {}, 'z'},
      // '9' is no condition but an action of its own.
      {"a nine", "9xz", [](ROBOT&) {}, '9'},
      {"the tracked creature's cell known", "az", tracked_at(14, 10), 'a'},
      {"the tracked creature's row unknown", "az", tracked_at(14, -1), 'z'},
      {"standing where the tracked creature was", "az", tracked_at(10, 10), 'z'},
      {"a target cell", "cz", target_at(14, 10), 'c'},
      {"no target cell", "cz", target_at(-1, 10), 'z'},
      {"a grenade to set off", "fz",
       [this](ROBOT& robot) { robot.powloka->install_action_item(own_item<GRANAT>()); }, 'f'},
      {"a gun that loads", "mz", gun_and_rounds(0), 'm'},
      {"a gun that is loaded already", "mz", gun_and_rounds(5), 'z'},
  };
  expect_programs(*this, cases);
}

TEST_F(RobotTest, ANewTargetCellIsDrawnUpToAHundredTimes) {
  for (const bool last_fits : {true, false}) {
    SCOPED_TRACE(last_fits);
    ROBOT* robot = robot_at(10, 10, "d");
    // The corner is wall: 99 draws of it, then a floor cell (or the corner
    // once more).
    std::deque<std::pair<int32_t, int32_t>> draws;
    // A try is two draws, the column out of 40 and then the row out of 24.
    for (int32_t i = 0; i < 99; ++i) {
      draws.push_back({40, 0});
      draws.push_back({24, 0});
    }
    draws.push_back({40, last_fits ? 12 : 0});
    draws.push_back({24, last_fits ? 10 : 0});
    use_script(draws);
    // The action counts as done even when none of the hundred tries fitted.
    EXPECT_EQ(run_robot_program(*robot), 'd');
    EXPECT_EQ(asked.size(), 200u);
    // After the hundredth try the last cell drawn stays as the target, even a wall, which is how
    // (0, 0) comes about.
    EXPECT_EQ((POINT{robot->enemy_x, robot->enemy_y}), (last_fits ? POINT{12, 10} : POINT{0, 0}));
    reset_room();
  }
}

TEST_F(RobotTest, OnlyARobotWithActionItemsGoesThroughDoors) {
  // A wall down column 5 with one closed door.
  const std::vector<std::string> rooms = {
      "##########", "#....#...#", "#....#...#", "#....+...#", "#....#...#", "##########"};
  for (const bool tool : {false, true}) {
    for (const char action : {'a', 'c'}) {
      SCOPED_TRACE(std::string(1, action) + (tool ? " with a tool" : " without"));
      picture(rooms);
      ROBOT* robot = robot_at(2, 3, std::string(1, action));
      if (tool) robot->powloka->install_action_item(own_item<BRON_RECZNA>());
      // With NONE to begin with, a facing of EAST shows that a way was found.
      robot->direction = facing::NONE;
      robot->tracked_x = robot->enemy_x = 7;
      robot->tracked_y = robot->enemy_y = 3;
      // 'a' and 'c' succeed because there is a cell to go to; whether a way leads there does not
      // change the result, only the facing.
      EXPECT_EQ(run_robot_program(*robot), action);
      EXPECT_EQ(robot->direction, tool ? facing::EAST : facing::NONE);
      level.clear_level();
    }
  }
  // A new target cell must be reachable without doors: the cell behind the
  // door is drawn first and passed over.
  picture(rooms);
  ROBOT* robot = robot_at(2, 3, "d");
  robot->powloka->install_action_item(own_item<BRON_RECZNA>());
  // Column 7, row 3 is behind the door; column 3, row 2 is on the robot's side. The tool that
  // opens the way for 'a' and 'c' does not help 'd'.
  use_script({{40, 7}, {24, 3}, {40, 3}, {24, 2}});
  run_robot_program(*robot);
  EXPECT_EQ((POINT{robot->enemy_x, robot->enemy_y}), (POINT{3, 2}));

  // A walking robot does not open a door in its way either: it turns.
  robot->powloka->install_move_item(own_item<NOGA_ROBOTA>());
  robot->set_position(4, 3);
  robot->direction = facing::EAST;
  // Set to a known action, so that an order to open the door would show.
  robot->next_action = ACT_WAIT;
  use_script({});
  robot->wykonaj_akcje(ACT_MOVE);
  EXPECT_NE(robot->next_action, ACT_OPEN_DOOR);
  // The new direction is drawn at random, so numbers must have been asked for.
  EXPECT_FALSE(asked.empty());
  EXPECT_EQ((POINT{robot->x, robot->y}), (POINT{4, 3}));
}

TEST_F(RobotTest, ItsSpeedWithOneTwoAndThreeLegs) {
  struct SpeedCase {
    std::vector<int32_t> powers;
    int32_t shell_weight;
    int32_t speed;
  };
  // Each leg weighs 1000 and the CPU 100.
  const SpeedCase cases[] = {
      {{7}, 4000, 7 - 5100 / 4000},
      {{7}, 2800, 7},
      {{7, 9}, 4000, (16 - 6100 / 4000) / 1},
      {{7, 9, 12}, 4000, (28 - 7100 / 4000) / 2},
      {{7, 9, 12}, 800, 28 / 2},
      // Two legs of 10 on a robot of 8000 in all.
      {{10, 10}, 5900, 18},
      {{1}, 4000, 1},
  };
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE(c.speed);
    ROBOT* robot = robot_at(10, 10, "");
    // shell_at gives two move slots, and the longest case needs three.
    robot->powloka->move_slots = 3;
    robot->powloka->base_weight = c.shell_weight;
    for (int32_t power : c.powers) {
      auto* leg = own_item<NOGA_ROBOTA>(1000);
      leg->move_power = power;
      robot->powloka->install_move_item(leg);
    }
    EXPECT_EQ(robot_speed(*robot), c.speed);
    reset_room();
  }
}

TEST_F(RobotTest, WalkingCostsBySpeedAndALeglessRobotStrikesWhatStandsAhead) {
  ROBOT* walker = robot_at(10, 10, "", creature_group::BOHATER, 1);
  walker->powloka->base_weight = 2900;  // with the leg and the CPU, 4000
  walker->direction = facing::EAST;
  // Speed 10 - 1.
  EXPECT_EQ(walker->wykonaj_akcje(ACT_MOVE), 100 / 9 + 1);
  EXPECT_EQ((POINT{walker->x, walker->y}), (POINT{11, 10}));
  EXPECT_EQ((POINT{walker->prev_x, walker->prev_y}), (POINT{10, 10}));

  // Its blow costs the hero a hit point and the robot its life, as every
  // creature's blow does; the robot holds no weapon afterwards.
  BOHATER* hero = hero_at({21, 10}, 5);
  ROBOT* stationary = robot_at(20, 10, "", creature_group::WROG);
  stationary->powloka->install_action_item(own_item<BRON_RECZNA>());
  stationary->direction = facing::EAST;
  // With no leg to walk on, the move becomes a blow at the cell in front.
  stationary->wykonaj_akcje(ACT_MOVE);
  EXPECT_EQ(hero->hit_points.value, 4);
  EXPECT_TRUE(stationary->dead);
  // The weapon is taken from the slots for the blow and let go again after it; left set, it would
  // still point at an item of a dead robot.
  EXPECT_EQ(stationary->weapon, nullptr);
}

struct ShotsCase {
  int32_t fire_mode;
  std::deque<std::pair<int32_t, int32_t>> draws;
  int32_t shots;
};

TEST_F(RobotTest, EachFireModeFiresItsNumberOfShots) {
  // Mode 8 draws a number below 6 and adds it to 6, which gives 6 to 11 shots. The other modes
  // have a fixed count.
  const ShotsCase cases[] = {
      {1, {}, 1},
      {2, {}, 2},
      {4, {}, 3},
      {8, {{6, 0}}, 6},
      {8, {{6, 5}}, 11},
  };
  for (const ShotsCase& c : cases) {
    SCOPED_TRACE(c.fire_mode);
    ROBOT* robot = robot_at(10, 10, "");
    // 20 rounds are more than the longest burst of 11, so the magazine does not cut it short.
    BRON_STRZELAJACA* weapon = gun(c.fire_mode, 20);
    robot->powloka->install_action_item(weapon);
    auto* enemy = place<WROGI>(16, 10);
    enemy->group = creature_group::WROG;
    // The target must outlive the burst, so that the number of shots is that of the fire mode.
    enemy->hit_points.value = enemy->hit_points.maximum = 1000;
    robot->look_around();
    ASSERT_EQ(robot->target, enemy);
    use_script(c.draws);
    robot->shoot_at(enemy->x, enemy->y);
    EXPECT_EQ(weapon->magazine.count, 20 - c.shots);
    reset_room();
  }
}

TEST_F(RobotTest, AShotWithoutATargetSpreadsByTheCpuAndTheGunsAccuracy) {
  // Quality 10, the gun's accuracy 2 and its rounds' 3:
  // (15 x 15 x 5) / 100 = 11.
  const auto robot_with_gun = [this](int32_t fire_mode, int32_t rounds) {
    ROBOT* robot = robot_at(10, 10, "", creature_group::NEUTRAL);
    robot->powloka->cpu->quality = 10;
    BRON_STRZELAJACA* weapon = gun(fire_mode, rounds);
    weapon->acc = 2;
    weapon->magazine.acc = 3;
    robot->powloka->install_action_item(weapon);
    return robot;
  };
  {
    // Straight at (20, 10): the range is 10 + 3 - 5 = 8, short of the
    // creature two cells beyond.
    ROBOT* robot = robot_with_gun(1, 1);
    auto* far = place<WROGI>(22, 10);
    far->group = creature_group::WROG;
    // 89 is 100 less the accuracy of 11. Then come the range, the angle and the draws after it, in
    // the order the shot asks for them.
    use_script({{89, 50}, {10, 3}, {360, 0}, {2, 1}, {1, 0}});
    EXPECT_FALSE(robot->shoot_at(20, 10));
    EXPECT_TRUE(script.empty());
    // Together with the empty script this shows that the shot took these five draws and no more.
    EXPECT_EQ(asked.size(), 5u);
    reset_room();
  }
  {
    // A CPU of quality 0 aims with an accuracy of 1, not 0.
    ROBOT* robot = robot_with_gun(1, 1);
    robot->powloka->cpu->quality = 0;
    // 99 is 100 less 1. With 0 drawn no range is drawn, so the draw of 10 is missing here.
    use_script({{99, 0}, {360, 0}, {2, 1}, {1, 0}});
    EXPECT_FALSE(robot->shoot_at(20, 10));
    EXPECT_TRUE(script.empty());
    reset_room();
  }
  {
    // A burst: the second shot's angle of 0 adds to the first one's
    // 350 / 11 degrees, so neither passes the creature on the straight line.
    ROBOT* robot = robot_with_gun(2, 2);
    robot->seen_by_hero = true;
    robot->draw();
    auto* near = place<WROGI>(15, 10);
    near->group = creature_group::WROG;
    // Five draws for each shot. The angles drawn are 350 and 0: the second shot adds nothing of
    // its own and still goes wide, as it starts from where the first had turned.
    use_script({{89, 50}, {10, 5}, {360, 350}, {2, 1}, {1, 0},
                {89, 50}, {10, 5}, {360, 0}, {2, 1}, {1, 0}});
    EXPECT_FALSE(robot->shoot_at(20, 10));
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(asked.size(), 10u);
    // The robot flashes in yellow as it fires.
    EXPECT_EQ(shadow_char_at(10, 10), 'R');
    EXPECT_EQ(shadow_color_at(10, 10), 14);
    reset_room();
  }
}

TEST_F(RobotTest, AHitIsReportedInBrownAndAKillInRed) {
  for (const bool kills : {false, true}) {
    SCOPED_TRACE(kills);
    ROBOT* robot = robot_at(10, 10, "05b");
    BRON_STRZELAJACA* weapon = gun(1, 3);
    weapon->magazine.pwr = 30;
    weapon->magazine.properties = property::NORMAL;
    robot->powloka->install_action_item(weapon);
    robot->seen_by_hero = true;
    auto* enemy = place<WROGI>(13, 10);
    enemy->set_name("Orc");
    enemy->group = creature_group::WROG;
    enemy->seen_by_hero = true;
    // One hit point makes the hit a kill; with 100 the creature is left standing and the wound is
    // reported.
    enemy->hit_points.value = enemy->hit_points.maximum = kills ? 1 : 100;
    enemy->dexterity.value = 0;
    // Text left in the hit report must be dropped before the shot: the message below has to start
    // with the rounds' name, and the store ends up empty.
    description_store.append_named_text("TRAFIENIE", "Left over,");
    message_buffer.clear_pending_messages();
    // The time waited so far, so that the check further down sees this shot's waits alone.
    const uint32_t slept = clock->slept;
    hero_at({30, 18});
    stops() = 0;
    creature_services.stop_repeated_action = [](MONSTER&) { ++stops(); };
    EXPECT_EQ(run_robot_program(*robot), 'b');
    // The hero stops what he repeats when the robot fires and when it hits.
    EXPECT_EQ(stops(), 2);
    // 10 ms after the hit, 200 after the weapon (the fake clock moves 1 ms
    // of each wait by reading it).
    EXPECT_EQ(clock->slept - slept, (10u - 1) + (200u - 1));
    const std::string told = message_buffer.pending;
    const std::string fires = std::string(" @") + char{3} + "Unnamed Robot fires!";
    EXPECT_EQ(told.substr(0, fires.size()), fires);
    const std::string report = std::string(" @") + (kills ? char{4} : char{6}) +
                               (kills ? "Rounds hits Orc killing it." : "Rounds hits Orc for ");
    // Only the start is compared, because the words after "for" depend on the wound that is drawn.
    EXPECT_EQ(told.substr(fires.size(), report.size()), report);
    EXPECT_EQ(told.back(), '.');
    EXPECT_EQ(description_store.get_named_text("TRAFIENIE"), "");
    reset_room();
  }
}

TEST_F(RobotTest, ARobotFiresOnlyAlongAFreeLineAndTellsOnlyWithALoadedGun) {
  // Two ways for a shot to come to nothing: an empty gun on a free line, and a loaded gun with a
  // wall in front. Neither may print that the robot fires, nor use a round.
  for (const bool wall_ahead : {false, true}) {
    SCOPED_TRACE(wall_ahead);
    // A wall right next to the robot stops the shot before it is fired.
    std::vector<std::string> room = open_room();
    // The picture goes by row and then column, so this is the cell (11, 10).
    if (wall_ahead) room[10][11] = '#';
    picture(room);
    ROBOT* robot = robot_at(10, 10, "");
    robot->seen_by_hero = true;
    BRON_STRZELAJACA* weapon = gun(1, wall_ahead ? 2 : 0);
    robot->powloka->install_action_item(weapon);
    auto* enemy = place<WROGI>(14, 10);
    enemy->group = creature_group::WROG;
    // Set by hand, so that fire_at_target is tested without the look that would pick a target.
    robot->target = enemy;
    message_buffer.clear_pending_messages();
    EXPECT_FALSE(robot->fire_at_target());
    EXPECT_EQ(message_buffer.pending, "");
    EXPECT_EQ(weapon->magazine.count, wall_ahead ? 2 : 0);
    level.clear_level();
  }
}

TEST_F(RobotTest, ItDamageReportsTheirChanceByHowBadlyTheShellIsHurt) {
  struct ReportCase {
    int32_t shell_hit_points;  // of 20
    std::deque<std::pair<int32_t, int32_t>> draws;
    const char* said;
  };
  // At 5 of 20 or less the robot draws out of 3 and, if that fails, out of 6 for the milder words.
  // Up to 10 there is the draw of 6 alone, and at 11 there is none.
  const ReportCase cases[] = {
      {5, {{3, 0}}, " is almost destroyed!'"},
      {5, {{3, 1}, {6, 0}}, " is heavily damaged!'"},
      {6, {{6, 0}}, " is heavily damaged!'"},
      {10, {{6, 1}}, nullptr},
      {11, {}, nullptr},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.shell_hit_points);
    ROBOT* robot = robot_at(10, 10, "");
    robot->set_name("Robbie");
    robot->tracked_in_sight = true;
    robot->powloka->hit_points = c.shell_hit_points;
    message_buffer.clear_pending_messages();
    use_script(c.draws);
    robot->wykonaj_akcje(ACT_WAIT);
    // As many draws as scripted and no more: at 11 hit points not a single one may be made.
    EXPECT_EQ(asked.size(), c.draws.size());
    const std::string said =
        c.said ? std::string(" @") + char{15} + "Robbie reports: 'My " +
                     robot->powloka->display_name() + c.said
               : "";
    EXPECT_EQ(message_buffer.pending, said);
    // Without its maker in sight it keeps quiet and draws nothing.
    robot->tracked_in_sight = false;
    // Empties the list of draws asked for, so that the check after the wait sees that call alone.
    use_script({});
    robot->wykonaj_akcje(ACT_WAIT);
    EXPECT_TRUE(asked.empty());
    reset_room();
  }
}

TEST_F(RobotTest, ItsWoundsByPartAndTheWordsItSays) {
  struct WoundCase {
    const char* what;
    int32_t draw;  // of 4000 + 500 + 1000
    int32_t n;
    const char* part;  // "shell", "tool", "rounds" or "leg"
    int32_t leg_hit_points;
    int32_t leg_dmg;
    bool tracking;
    int32_t result;
    const char* hit_report;
    const char* said;
  };
  // The robot speaks when the leg falls below a half or a quarter of its 8, not while it stays
  // between them: 8 to 2 is below a half, 2 to 1 below a quarter, and 3 to 2 crosses nothing. When
  // both are crossed, as from 8 to 1, the worse words are used.
  const WoundCase cases[] = {
      {"the shell's own weight ends at 4000", 4000, 6, "shell", 8, 1, true, 4, "", ""},
      {"the tool weighs 500 after it", 4001, 6, "tool", 8, 1, true, 6, ", damaging Tool", ""},
      {"then the leg", 4501, 6, "leg", 8, 1, true, 6, ", damaging Leg",
       "Robbie says: 'My Leg is heavily damaged!'"},
      {"a blow as strong as the leg's damage value", 4501, 3, "leg", 8, 3, true, 3, ", damaging Leg",
       ""},
      {"a blow below it", 4501, 2, "leg", 8, 3, true, 0, "", ""},
      {"down to a quarter", 4501, 1, "leg", 2, 1, true, 1, ", damaging Leg",
       "Robbie says: 'My Leg is almost destroyed!'"},
      {"down to a quarter from half", 4501, 3, "leg", 4, 1, true, 3, ", damaging Leg",
       "Robbie says: 'My Leg is almost destroyed!'"},
      {"from half to less", 4501, 1, "leg", 4, 1, true, 1, ", damaging Leg",
       "Robbie says: 'My Leg is heavily damaged!'"},
      {"from whole to below a quarter", 4501, 7, "leg", 8, 1, true, 7, ", damaging Leg",
       "Robbie says: 'My Leg is almost destroyed!'"},
      {"down from below half", 4501, 1, "leg", 3, 1, true, 1, ", damaging Leg", ""},
      {"destroyed", 4501, 8, "leg", 8, 1, true, 8, ", destroing Leg",
       "Robbie says: 'My Leg is destroyed!'"},
      {"without its maker in sight", 4501, 6, "leg", 8, 1, false, 6, ", damaging Leg", ""},
  };
  for (const WoundCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The reports are added to the store, so without this a case would read the text of the one
    // before.
    description_store.reset();
    ROBOT* robot = robot_at(10, 10, "");
    robot->set_name("Robbie");
    robot->tracked_in_sight = c.tracking;
    POWLOKA_ROBOTA* shell = robot->powloka;
    shell->arm = 4;
    auto* tool = own_item<BRON_RECZNA>(500);
    tool->set_name("Tool");
    tool->hit_points = tool->max_hit_points = 20;
    shell->install_action_item(tool);
    auto* leg = own_item<NOGA_ROBOTA>(1000);
    leg->set_name("Leg");
    leg->hit_points = c.leg_hit_points;
    leg->max_hit_points = 8;
    leg->dmg = c.leg_dmg;
    shell->install_move_item(leg);
    // 5500 is the shell's 4000, the tool's 500 and the leg's 1000; a part is hit up to and
    // including the last draw of its share.
    use_script({{5500, c.draw}});
    EXPECT_EQ(robot->take_wounds(c.n), c.result);
    const std::string part = c.part;
    if (part == "shell") {
      // The shell's armour of 4 takes half of itself off the blow: 6 - 2 = 4.
      EXPECT_EQ(shell->hit_points, 20 - (c.n - 2));
    } else if (part == "tool") {
      EXPECT_EQ(tool->hit_points, 20 - c.n);
    } else if (c.result > 0 && c.n < c.leg_hit_points) {
      EXPECT_EQ(leg->hit_points, c.leg_hit_points - c.n);
    }
    EXPECT_EQ(description_store.get_named_text("TRAFIENIE"), c.hit_report);
    EXPECT_EQ(description_store.get_named_text("ROBOTSAYS"), c.said);
    reset_room();
  }
}

TEST_F(RobotTest, AStackInTheSlotsIsHitButNeverSpokenOf) {
  ROBOT* robot = robot_at(10, 10, "");
  robot->set_name("Robbie");
  robot->tracked_in_sight = true;
  auto* rounds = own_item<AMUNICJA>(4000);
  rounds->set_name("Rounds");
  rounds->count = 10;
  rounds->hit_points = rounds->max_hit_points = 8;
  robot->powloka->install_action_item(rounds);
  // 4001 is the first draw past the shell's own 4000, so the rounds are hit. The same blow on a
  // leg with 8 hit points would make the robot speak.
  use_script({{8000, 4001}});
  robot->take_wounds(5);
  EXPECT_EQ(description_store.get_named_text("ROBOTSAYS"), "");
}

TEST_F(RobotTest, NoWoundsAndWhatArmourTakesFromAHit) {
  ROBOT* robot = robot_at(10, 10, "");
  robot->set_name("Robbie");
  robot->seen_by_hero = true;
  message_buffer.clear_pending_messages();
  use_script({});
  // Nothing to share out: the message is sent, no part is drawn, and the result is 0.
  EXPECT_EQ(robot->take_wounds(0), 0);
  EXPECT_EQ(message_buffer.pending, std::string(" @") + char{7} + "Robbie gains no wounds.");
  EXPECT_TRUE(asked.empty());

  POWLOKA_ROBOTA* shell = robot->powloka;
  shell->arm = 4;
  auto* leg = own_item<NOGA_ROBOTA>(1000);
  shell->install_move_item(leg);
  auto* bullet = own_item<AMUNICJA>();
  struct HitCase {
    int32_t properties;
    int32_t shell_properties;
    int32_t n;
    int32_t wound;  // what reaches the leg, hit on draw 4001 of 5000
    bool pierces;  // told first in the hit report
  };
  // A hit loses the whole armour of 4 before the part is drawn, unlike a wound dealt straight to
  // the shell, which loses half: 10 becomes 6 and 4 becomes 0. A piercing round keeps its 10, but
  // not against a shell with the same property.
  const HitCase cases[] = {
      {property::NORMAL, 0, 10, 6, false},
      {property::NORMAL, 0, 4, 0, false},
      {property::NORMAL | property::ARMOR_PERCING, 0, 10, 10, true},
      {property::NORMAL | property::ARMOR_PERCING, property::ARMOR_PERCING, 10, 6, true},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.n);
    description_store.reset();
    message_buffer.clear_pending_messages();
    bullet->properties = c.properties;
    shell->properties = c.shell_properties;
    leg->hit_points = leg->max_hit_points = 100;
    use_script({{5000, 4001}});
    EXPECT_EQ(robot->receive_hit(c.n, bullet), c.wound);
    EXPECT_EQ(leg->hit_points, 100 - c.wound);
    // The words are told for a piercing round even where the shell's property makes the armour
    // hold, as in the last case.
    EXPECT_EQ(description_store.get_named_text("TRAFIENIE").find(" through its armor") == 0, c.pierces);
    // A blow that the armour stops entirely sends no message either, although the robot is in the
    // hero's sight.
    EXPECT_EQ(message_buffer.pending, "");
  }
}

TEST_F(RobotTest, ItsRatingsComeFromTheCpuAndTheWeaponsInItsSlots) {
  ROBOT* robot = robot_at(10, 10, "");
  auto* knife = own_item<BRON_RECZNA>();
  knife->hit = 3;
  knife->def = 2;
  robot->powloka->install_action_item(knife);
  // A leg in an action slot adds nothing to the ratings, and it does not count for walking: the
  // robot is still slower than 5 below.
  robot->powloka->install_action_item(own_item<NOGA_ROBOTA>());
  // Unarmed but for its blows: no attack.
  EXPECT_EQ(robot->attack_rating(), 0);
  robot->weapon = knife;
  // Quality 40: (10 + 3) x 60.
  EXPECT_EQ(robot->attack_rating(), 780);
  // (10 + 2) x 60, a tenth of it while slower than 5.
  EXPECT_EQ(robot->defense_rating(), 72);
  auto* leg = own_item<NOGA_ROBOTA>(1000);
  leg->move_power = 6;  // 4000 + 100 + 1 + 1 + 1000: speed 5
  robot->powloka->install_move_item(leg);
  // 5102 / 4000 is 1, so the leg's 6 gives 5. That is the first speed at which the defence counts
  // in full.
  ASSERT_EQ(robot_speed(*robot), 5);
  EXPECT_EQ(robot->defense_rating(), 720);
}

TEST_F(RobotTest, TurningAHostileRobotOffIsAChanceOfDexteritySkillAndBuild) {
  // From here on the practice calls are recorded, so that their number can be checked.
  count_practice();
  struct OffCase {
    const char* what;
    int32_t strength;
    int32_t leg_power;  // 0: no leg
    int32_t guard;      // the def of a weapon in its slots
    int32_t odds;
  };
  // Dexterity 10 and Mechanic 5 give 35; quality 8 gives the ratings 24
  // plus 12 for each point of def.
  const OffCase cases[] = {
      {"legless", 8, 0, 0, 35 + 50 - 0},
      {"too weak for its armour 2", 7, 0, 0, 35 + 50 - 30},
      {"at speed 5", 8, 6, 0, 35 - 2},
      {"at speed 4", 8, 5, 0, 35 + 50 - 0},
      {"guarded", 8, 0, 18, 35 + 50 - 2},
  };
  for (const OffCase& c : cases) {
    for (const bool succeeds : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (succeeds ? " succeeds" : " fails"));
      BOHATER* hero = hero_at({12, 10});
      hero->set_name("Ann");
      hero->seen_by_hero = true;
      hero->skills.fill(0);
      hero->skills[skill_index::MECHANIC] = 5;
      hero->dexterity.value = 10;
      hero->strength.value = c.strength;
      ROBOT* robot = robot_at(10, 10, "", creature_group::WROG);
      robot->set_name("Robbie");
      robot->powloka->arm = 2;
      robot->powloka->cpu->quality = 8;
      if (c.leg_power > 0) {
        auto* leg = own_item<NOGA_ROBOTA>(1000);
        leg->move_power = c.leg_power;
        robot->powloka->install_move_item(leg);
      }
      if (c.guard > 0) {
        auto* shield = own_item<BRON_RECZNA>();
        shield->def = c.guard;
        robot->powloka->install_action_item(shield);
      }
      practised().clear();
      message_buffer.clear_pending_messages();
      // The draw must be below the odds: with 85, a draw of 84 succeeds and 85 fails.
      use_script({{100, succeeds ? c.odds - 1 : c.odds}});
      EXPECT_EQ(turn_robot_off(*robot, *hero), succeeds ? 1 : 0);
      EXPECT_EQ(robot->dead, succeeds);
      EXPECT_EQ(message_buffer.pending,
                std::string(" @") + char{7} +
                    (succeeds ? "Ann has turned Robbie off." : "Ann has failed to turn Robbie off."));
      // Success practises Mechanic five times, failure not at all.
      EXPECT_EQ(practised(), std::vector<int32_t>(succeeds ? 5 : 0, skill_index::MECHANIC));
      reset_room();
    }
  }
  // A robot of his own side he just turns off, with one practice.
  BOHATER* hero = hero_at({12, 10});
  ROBOT* friendly = robot_at(10, 10, "");
  // Moves the robot off the cell where its shell was turned on, so that the check at the end can
  // tell the two cells apart.
  friendly->set_position(11, 10);
  practised().clear();
  use_script({});
  EXPECT_EQ(turn_robot_off(*friendly, *hero), 1);
  // No draw out of 100 is made, so there are no odds to fail.
  EXPECT_EQ(std::count(asked.begin(), asked.end(), 100), 0);
  EXPECT_EQ(practised(), std::vector<int32_t>{skill_index::MECHANIC});
  // Its shell lies where the robot stood last.
  EXPECT_EQ(as_powloka_robota(static_cast<ITEM*>(level.items.back()))->x, 11);
}

TEST_F(RobotTest, GrenadesAreTakenOutArmedAndSetOff) {
  ROBOT* robot = robot_at(10, 10, "f");
  auto* grenade = own_item<GRANAT>();
  // A delay that differs from 0, so that the timer checked below shows that it was passed over.
  grenade->dly = 5;
  grenade->hit_points = grenade->max_hit_points = 20;
  robot->powloka->install_action_item(grenade);
  robot->powloka->install_action_item(own_item<BRON_RECZNA>());
  // The robot moves after the grenade was installed; the grenade has to land on the robot's
  // present cell and not on an old one.
  robot->set_position(11, 10);
  EXPECT_EQ(robot->pobierz_akcje(), ACT_INVENTORY);
  // The weapon stays behind. The grenade has to leave the slots before it goes off, or the shell
  // would keep a pointer to it.
  EXPECT_EQ(robot->powloka->action_items.size(), 1u);
  EXPECT_EQ(grenade->installed_in, nullptr);
  EXPECT_EQ((POINT{grenade->x, grenade->y}), (POINT{11, 10}));
  EXPECT_TRUE(grenade->on_level);
  EXPECT_TRUE(grenade->activated);
  // Set off at once, not after its delay: it goes off in its next turn.
  EXPECT_EQ(grenade->timer, 0);
  // Arming does not set the grenade off; its own next turn does.
  grenade->upkeep();
  EXPECT_TRUE(grenade->exploded);
}

TEST_F(RobotTest, ItsLookPicksTheFirstEnemyAndKeepsASeenTarget) {
  ROBOT* robot = robot_at(10, 10, "");
  // The first two creatures are both three cells away, so the choice between them goes by their
  // order on the level and not by distance.
  auto* first = place<WROGI>(13, 10);
  auto* second = place<WROGI>(10, 13);
  auto* friend_ = place<WROGI>(8, 10);
  first->group = second->group = creature_group::WROG;
  friend_->group = creature_group::BOHATER;
  // A neutral creature belongs to neither list.
  place<WROGI>(9, 9)->group = creature_group::NEUTRAL;
  robot->look_around();
  EXPECT_EQ(robot->target, first);
  EXPECT_EQ((POINT{robot->enemy_x, robot->enemy_y}), (POINT{13, 10}));
  EXPECT_EQ(robot->visible_enemies, (std::list<MONSTER*>{first, second}));
  EXPECT_EQ(robot->visible_friends, (std::list<MONSTER*>{friend_}));
  // A target still in sight is kept, even though another enemy comes before it in the list. The
  // target cell follows the target.
  robot->target = second;
  robot->look_around();
  EXPECT_EQ(robot->target, second);
  EXPECT_EQ((POINT{robot->enemy_x, robot->enemy_y}), (POINT{10, 13}));
  // Dead creatures are passed over, so the old target has to be let go of too.
  first->dead = second->dead = true;
  robot->look_around();
  EXPECT_EQ(robot->target, nullptr);
}

TEST_F(RobotTest, ARobotIsDrawnInItsShellsLookOnItsSidesBackground) {
  BOHATER* hero = hero_at({20, 10});
  struct DrawCase {
    int32_t group;
    bool targeted;
    int colour;
  };
  const DrawCase cases[] = {{creature_group::NEUTRAL, false, 12},
                            {creature_group::WROG, true, 12 + 16},
                            {creature_group::BOHATER, false, 12 + 32}};
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.colour);
    ROBOT* robot = robot_at(10, 10, "", c.group);
    // The robot's own glyph must not be seen: what is drawn is the shell's 'R'.
    robot->glyph = '?';
    hero->target = c.targeted ? robot : nullptr;
    robot->draw();
    EXPECT_EQ(shadow_char_at(10, 10), 'R');
    EXPECT_EQ(shadow_color_at(10, 10), c.colour);
    // Cleared before the robot dies, so that the hero is not left aiming at it. The room is not
    // laid anew here because he is needed for the next case.
    hero->target = nullptr;
    robot->die();
  }
}

TEST_F(RobotTest, OnlyAnElectricEffectOfSomeStrengthReachesTheCpu) {
  ROBOT* robot = robot_at(10, 10, "");
  robot->set_name("Robbie");
  PROCESOR* brain = robot->powloka->cpu;
  struct EffectCase {
    int32_t kind;
    int32_t strength;
    int32_t damage;
  };
  // A quarter of the strength in whole numbers reaches the CPU: 8 gives 2, and 3 gives 0 and no
  // message. The kind has to be electric and nothing else; mixed with another it does no harm.
  const EffectCase cases[] = {{property::ELECTRIC, 8, 2},
                              {property::ELECTRIC, 3, 0},
                              {property::ELECTRIC | property::NORMAL, 8, 0},
                              {property::STUN, 8, 0}};
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(c.kind);
    // Put back to full, so that a case does not start from the damage of the one before.
    brain->hit_points = 8;
    message_buffer.clear_pending_messages();
    EXPECT_EQ(robot->apply_effect(c.kind, c.strength), 0);
    EXPECT_EQ(brain->hit_points, 8 - c.damage);
    EXPECT_EQ(message_buffer.pending.empty(), c.damage == 0);
  }
  // A machine: it never dodges, sees no danger anywhere, weighs what its
  // shell with every part weighs, and an armour's blow does nothing.
  robot->powloka->install_move_item(own_item<NOGA_ROBOTA>(1000));
  EXPECT_EQ(robot->total_weight(), 4000 + 100 + 1000);
  EXPECT_FALSE(robot->dodge(nullptr));
  EXPECT_EQ(robot->cell_danger(10, 10), 0);
  EXPECT_EQ(robot->take_damage_through_armor(50), 0);
  EXPECT_EQ(robot->powloka->hit_points, 20);
}

TEST_F(RobotTest, AWalkingRobotBlockedByAWallPaysItsCpusPace) {
  ROBOT* robot = robot_at(1, 10, "", creature_group::BOHATER, 1);
  robot->direction = facing::WEST;
  robot->powloka->cpu->frequency = 25;
  use_script({});
  // A step that fails is paid by the CPU's frequency, 100 / 25 + 1 = 5, and not by walking speed
  // as a successful one is.
  EXPECT_EQ(robot->wykonaj_akcje(ACT_MOVE), 100 / 25 + 1);
  EXPECT_EQ((POINT{robot->x, robot->y}), (POINT{1, 10}));
}

TEST_F(RobotTest, AUtilityRobotTakesTheFirstRubbishInTheLevelsList) {
  ROBOT* robot = robot_at(10, 10, "", creature_group::NEUTRAL);
  robot->powloka->cpu->set_name("Utility Bot CPU");
  // The nearest item is a weapon, which is not rubbish. Of the two that are, the corpse is farther
  // away but was added to the level first, and it is chosen.
  lying<BRON_RECZNA>(11, 10);
  lying<CIALO>(14, 12);
  lying<SMIEC>(12, 10);
  robot->look_around();
  EXPECT_EQ((POINT{robot->enemy_x, robot->enemy_y}), (POINT{14, 12}));
  reset_room();
  // Seen only nearer than its sight of 12 (an unlit cell).
  robot = robot_at(10, 10, "", creature_group::NEUTRAL);
  robot->powloka->cpu->set_name("Utility Bot CPU");
  robot->sight.value = robot->sight.maximum = 12;
  lying<SMIEC>(22, 10);
  robot->look_around();
  ASSERT_TRUE(level.map.in_view(22, 10));
  // 12 columns away is not nearer than a sight of 12, so the target stays at the robot's own cell
  // even though the item's cell is in view. At 11 columns it is taken.
  EXPECT_EQ((POINT{robot->enemy_x, robot->enemy_y}), (POINT{10, 10}));
  lying<SMIEC>(21, 10);
  robot->look_around();
  EXPECT_EQ((POINT{robot->enemy_x, robot->enemy_y}), (POINT{21, 10}));
  // On a corpse it utilises it, and tells so when seen.
  auto* corpse = lying<CIALO>(10, 10);
  corpse->set_name("Rat Corpse");
  robot->powloka->install_action_item(own_item<BRON_RECZNA>());
  robot->powloka->action_items.front()->set_name("Garbage Cleaner");
  robot->powloka->cpu->program = "e";
  // Under the other name the look would again pick the item at (21, 10), which comes before the
  // corpse in the list. With this one the target stays on the robot's own cell, and 'e' works all
  // the same.
  robot->powloka->cpu->set_name("Cleaner CPU");
  robot->enemy_x = 10;
  robot->enemy_y = 10;
  robot->seen_by_hero = true;
  robot->set_name("Robbie");
  message_buffer.clear_pending_messages();
  EXPECT_EQ(run_robot_program(*robot), 'n');
  EXPECT_TRUE(corpse->destroyed);
  EXPECT_EQ(message_buffer.pending, std::string(" @") + char{7} + "Robbie has utilized a Rat Corpse");
}

}  // namespace
