// The robot workshop on the shadow screen: parts fitted from the items
// around the hero, a name, a mend, turning on, and programming CPUs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/descriptions.h"
#include "creature_family/robot.h"
#include "tests/hero_player/inventory_fixture.h"
#include "tests/support/screen_picture.h"

namespace {

// Fixture for the assembly, mending and programming screens. Tests queue keys with type() and call
// the hero's method. If the keys lead out of the screen, its return value is checked; if they run
// out first, run_until_waiting leaves the screen standing so that its cells can be read. Here
// assemble_robot gives 0 when the screen is just left, 1 after turning a robot on, 2 after a mend
// and 3 after turning one off.
class RobotWorkshopTest : public InventoryTest {
 protected:
  // The base set-up must come first, since the hero used here comes from it. Shell and leg share
  // the hero's cell (5,5) and the CPU lies one cell east, so all three are within reach of the
  // choosers without walking.
  void SetUp() override {
    InventoryTest::SetUp();
    picture(open_room());
    // With every skill at zero, a skill check passes only where a test raises that skill itself.
    hero->skills.fill(0);
    shell = lay<POWLOKA_ROBOTA>(5, 5, "Robot Shell");
    // One action slot and one move slot give the letters 'a' for the CPU, 'b' for the action slot
    // and 'c' for the move slot. Tests that change the counts shift the later letters.
    shell->action_slots = 1;
    shell->move_slots = 1;
    shell->hit_points = shell->max_hit_points = 10;
    brain = lay<PROCESOR>(6, 5, "Brain");
    // Quality is the programming skill this CPU demands: 29 is refused and 30 is enough. Its group
    // decides the shown name, "Enemy Brain" now and "Friendly Brain" once it is BOHATER.
    brain->quality = 30;
    brain->group = creature_group::WROG;
    leg = lay<NOGA_ROBOTA>(5, 5, "Leg");
  }

  std::string row(int y) { return shadow_row(y); }

  // The frame, the title and the command box every assembly screen shows.
  static std::vector<SCREEN_SPAN> assembly_frame(bool working) {
    // Order matters in these lists: a later span lies over an earlier one, which is how a single
    // letter gets its own colour inside a longer text.
    std::vector<SCREEN_SPAN> spans = {
        {0, 0, std::string(80, '-'), 2},
        {32, 0, " Robot Assembly ", 10},
        {0, 49, std::string(80, '-'), 2},
        {58, 3, std::string(18, '.'), 2},
        {58, 9, std::string(18, '.'), 2},
    };
    // Each side row is a dot, 16 blanks and a dot, 18 cells in all, as wide as the dotted rows
    // above and below it.
    for (int y = 4; y <= 8; ++y) spans.push_back({58, y, "." + std::string(16, ' ') + ".", 2});
    // The bright letters cover the first letters of the commands, except for 'O': "Turn robot " is
    // 11 characters long, so the on/off word starts at column 60 + 11 = 71 in both variants.
    const std::vector<SCREEN_SPAN> commands = {
        {60, 5, "Rename robot", 6},
        {60, 5, "R", 14},
        {60, 6, working ? "Turn robot off" : "Turn robot on", 6},
        {71, 6, "O", 14},
        {60, 7, "Mend", 6},
        {60, 7, "M", 14},
    };
    spans.insert(spans.end(), commands.begin(), commands.end());
    return spans;
  }

  // The name, the shell (its 'R' in colour 12), the weight and a CPU with
  // its glyph, lettered or not.
  static std::vector<SCREEN_SPAN> shell_and_cpu(const std::string& shell, int32_t weight,
                                                bool cpu_letter, const std::string& cpu) {
    // The shell's 'R' is written once with its label and again at column 8 in colour 12. The
    // weight is the sum of the shell and its installed parts, so callers must work it out from the
    // weights they set.
    std::vector<SCREEN_SPAN> spans = {
        {1, 2, "Name: ", 7},
        {7, 2, "Unnamed Robot", 15},
        {1, 4, "Shell: R", 7},
        {8, 4, "R", 12},
        {10, 4, shell, 15},
        {1, 6, "Robot weight: " + std::to_string(weight), 7},
        {1, 9, cpu_letter ? "CPU: a) " : "CPU:", 7},
        {9, 9, "-", 3},
        {11, 9, cpu, 15},
    };
    // "CPU: " fills columns 1 to 5, which puts the slot letter at column 6.
    if (cpu_letter) spans.push_back({6, 9, "a", 14});
    return spans;
  }

  // A knife lying at the shell, drawn as a cyan '|', installed in the shell.
  BRON_RECZNA* install_knife() {
    // The knife is returned so that a caller can still set its weight after installing it; the
    // screen's total follows such a late change.
    auto* knife = lay<BRON_RECZNA>(5, 5, "Knife");
    knife->glyph = '|';
    knife->colour = 11;
    shell->install_action_item(knife);
    return knife;
  }

  // The knife in slot 'b' on row 13.
  static std::vector<SCREEN_SPAN> knife_in_slot_b() {
    // The CPU slot takes 'a', so the first action slot is 'b'. Slot rows begin two rows below
    // their header, here 13 below 11.
    return {{1, 11, "[ACTION SLOTS]", 7}, {9, 13, "|", 11},  {11, 13, "Knife <100%>", 15},
            {6, 13, " ) ", 7},            {6, 13, "b", 14}};
  }

  // The draws of the practice the hero was given, one per practice.
  static size_t practices(int32_t bound) {
    // A practice shows up as a random draw whose bound depends on the skill: skill / 10 in whole
    // numbers, times 35, plus 1. Skill 20 gives 71, for example. Tests call use_script({})
    // beforehand so that draws from earlier steps are not counted.
    return static_cast<size_t>(std::count(asked.begin(), asked.end(), bound));
  }

  POWLOKA_ROBOTA* shell = nullptr;
  PROCESOR* brain = nullptr;
  NOGA_ROBOTA* leg = nullptr;
};

// The keys choose CPU slot and brain, then move slot and leg, then type a name. The action slot
// 'b' is left empty on purpose, so its row must show dashes.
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
  // The 20 characters compared end inside the name: 8 for the label and letter, 2 for the glyph
  // and its blank, 10 for "Enemy Brai".
  EXPECT_EQ(row(9).substr(1, 20), "CPU: a) - Enemy Brai");
  EXPECT_EQ(row(11).substr(1, 14), "[ACTION SLOTS]");
  EXPECT_EQ(row(13).substr(6, 24), "b)   -------------------");
  EXPECT_EQ(row(15).substr(1, 12), "[MOVE SLOTS]");
  EXPECT_EQ(row(17).substr(6, 15), "c) - Leg <100%>");
  // The key letter is written over the command.
  EXPECT_EQ(row(6).substr(60, 13), "Turn robot On");

  // Not skilled enough: told so, one practice, the screen stays.
  type({'o', ' ', escape_key});
  // The space dismisses the refusal and Escape leaves the assembly screen, hence 0.
  EXPECT_EQ(hero->assemble_robot(shell), 0);

  hero->skills[skill_index::MECHANIC] = 20;
  type({'o'});
  EXPECT_EQ(hero->assemble_robot(shell), 1);
  // A robot just turned on is the last entry in the level's creatures, which is how the tests get
  // hold of it.
  ROBOT* robot = as_robot(as_creature_entry(level.creatures.back()));
  ASSERT_NE(robot, nullptr);
  EXPECT_EQ(robot->name, "Bob");

  // A working robot's screen offers turning it off and ignores slot keys.
  type({'a'});
  run_until_waiting([&] { hero->assemble_robot(shell); });
  // On a robot that is not working, 'a' would have taken the CPU out, so finding it still fitted
  // shows that the key was ignored.
  EXPECT_EQ(shell->cpu, brain);
  EXPECT_EQ(row(6).substr(60, 14), "Turn robot Off");
  EXPECT_EQ(row(9).substr(1, 5), "CPU: ");
}

TEST_F(RobotWorkshopTest, ARefusalIsShownOnTheTopRow) {
  // Skill 50 gets past the skill check, leaving the empty CPU slot as the reason for the refusal.
  hero->skills[skill_index::MECHANIC] = 50;
  type({'o'});
  run_until_waiting([&] { hero->assemble_robot(shell); });
  EXPECT_NE(row(0).find(" Robot needs CPU to work! "), std::string::npos);
}

TEST_F(RobotWorkshopTest, ACpuIsProgrammedOnlyBySkillAndOnlyOnce) {
  auto* programmer = carry<PROGRAMATOR>("Programmer");
  // Marked before the first attempt, so the two messages found later also show that the refusal
  // for lack of skill never enters the message history.
  const size_t mark = message_buffer.history.size();
  // Too little skill: told on the top row, and the CPU stays hostile.
  type({'a', ' '});
  EXPECT_EQ(hero->program_cpu(programmer), 0);
  EXPECT_EQ(brain->group, creature_group::WROG);
  hero->skills[skill_index::PROGRAMMING] = 30;
  type({'a'});
  EXPECT_EQ(hero->program_cpu(programmer), 1);
  EXPECT_EQ(brain->group, creature_group::BOHATER);
  // The same CPU again: now friendly, it costs nothing, gives 0 and only produces the second
  // message.
  type({'a'});
  EXPECT_EQ(hero->program_cpu(programmer), 0);
  const std::vector<std::string> said = history_since(mark);
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0], "3:Player has programmed the Friendly Brain to be friendly.");
  EXPECT_EQ(said[1], "3:Friendly Brain is already friendly.");
}

TEST_F(RobotWorkshopTest, TheRobotScreenListsItsShellSlotsAndSpeed) {
  // The weights set below add up to 6000 + 200 + 1500 + 300 = 8000, the total on which the
  // displayed speed rests.
  shell->action_slots = 2;
  shell->base_weight = 6000;
  shell->install_cpu(brain);
  brain->base_weight = 200;
  leg->base_weight = 1500;
  // 3 of 6 hit points appear as "Leg <50%>".
  leg->hit_points = 3;
  leg->max_hit_points = 6;
  shell->install_move_item(leg);
  auto* knife = lay<BRON_RECZNA>(5, 5, "Knife");
  knife->base_weight = 300;
  shell->install_action_item(knife);
  std::string words;
  // Sixteen words of four letters make 79 characters, too long for one row of the description:
  // fifteen words with their blanks (75 characters) fill the first row and the last word wraps to
  // the next.
  for (int i = 0; i < 16; ++i) words += i == 0 ? "abcd" : " abcd";
  // Descriptions are looked up by name, so the text is stored under the name an unnamed robot
  // carries.
  description_store.set_description("Unnamed Robot", words);
  hero->skills[skill_index::MECHANIC] = 100;
  ASSERT_EQ(hero->turn_on_robot(shell), 1);
  ROBOT* robot = as_robot(as_creature_entry(level.creatures.back()));
  ASSERT_NE(robot, nullptr);
  run_until_waiting([&] { robot->describe(); });
  std::string fifteen;
  for (int i = 0; i < 15; ++i) fifteen += "abcd ";
  // 8000 in all: (10 - 2).
  expect_screen({
      {0, 0, std::string(80, '-'), 2},
      {33, 1, "Unnamed Robot", 10},
      {0, 2, std::string(80, '-'), 2},
      {2, 4, fifteen, 7},
      {2, 5, "abcd", 7},
      {2, 20, "Shell: Robot Shell <100%>", 7},
      {2, 22, "Action Slots: 1/2", 7},
      {5, 24, "Knife <100%>", 7},
      {2, 26, "Move Slots: 1/1", 7},
      {5, 28, "Leg <50%>", 7},
      {5, 30, "(Speed: 8)", 7},
      {0, 49, std::string(80, '-'), 2},
  });

  // A key leaves the screen as it was before.
  clear_display();
  set_color(5);
  print_text(3, 3, "before");
  type({'x'});
  robot->describe();
  expect_screen({{3, 3, "before", 5}});

  // A robot without legs stands: its screen says so.
  shell->remove_move_item(leg);
  // The rows compared reach down to 30, where the leg and the speed stood before, so leftovers of
  // either would show.
  run_until_waiting([&] { robot->describe(); });
  expect_screen_rows({{2, 26, "- Stationary -", 7}}, {25, 26, 27, 28, 29, 30});
}

TEST_F(RobotWorkshopTest, MendingPicksThePartAndThenTheKit) {
  shell->hit_points = 4;
  // The first Escape gives up choosing a part, the second leaves the assembly screen.
  type({'m', escape_key, escape_key});
  EXPECT_EQ(hero->assemble_robot(shell), 0);
  // The shell is chosen under 's'; a letter that is no kit is passed over.
  type({'m', 's', 'z', escape_key, escape_key});
  EXPECT_EQ(hero->assemble_robot(shell), 0);
  EXPECT_EQ(shell->hit_points, 4);
}

TEST_F(RobotWorkshopTest, TheAssemblyScreenShowsEverySlotWithItsLetter) {
  // Two action slots take 'b' and 'c', moving the move slot to 'd'.
  shell->action_slots = 2;
  shell->base_weight = 6000;
  // 7 of 10 hit points give the "<70%>" beside the shell.
  shell->hit_points = 7;
  brain->base_weight = 200;
  shell->install_cpu(brain);
  // Weight 6000 + 200 + 300 = 6500, the figure expected below.
  install_knife()->base_weight = 300;
  run_until_waiting([&] { hero->assemble_robot(shell); });
  std::vector<SCREEN_SPAN> spans = assembly_frame(false);
  for (const auto& part : {shell_and_cpu("Robot Shell <70%>", 6500, true, "Enemy Brain <100%>"),
                           knife_in_slot_b()}) {
    spans.insert(spans.end(), part.begin(), part.end());
  }
  // An empty slot is drawn as dashes first, then the bracket, then the letter over it. Slots of
  // one kind sit on consecutive rows; the next header follows after a blank row.
  const std::vector<SCREEN_SPAN> rows = {
      {6, 14, "     -------------------", 7},
      {6, 14, " ) ", 7},
      {6, 14, "c", 14},
      {1, 16, "[MOVE SLOTS]", 7},
      {6, 18, "     -------------------", 7},
      {6, 18, " ) ", 7},
      {6, 18, "d", 14},
  };
  spans.insert(spans.end(), rows.begin(), rows.end());
  expect_screen(spans);
}

TEST_F(RobotWorkshopTest, TheMendScreenLettersOnlyThePartsThereAre) {
  shell->action_slots = 2;
  // Without move slots the screen has no "[MOVE SLOTS]" section at all.
  shell->move_slots = 0;
  shell->base_weight = 6000;
  shell->install_cpu(brain);
  install_knife();
  type({'m'});
  run_until_waiting([&] { hero->assemble_robot(shell); });
  std::vector<SCREEN_SPAN> spans = assembly_frame(false);
  // Brain and knife keep their default weight of 1 each, hence 6000 + 1 + 1 = 6002.
  for (const auto& part : {shell_and_cpu("Robot Shell <100%>", 6002, true, "Enemy Brain <100%>"),
                           knife_in_slot_b()}) {
    spans.insert(spans.end(), part.begin(), part.end());
  }
  // The shell's key, and an empty slot without a letter.
  const std::vector<SCREEN_SPAN> rows = {
      {25, 0, " Choose the robot part to repair ", 10},
      {1, 4, "S", 14},
      {6, 14, "     -------------------", 7},
  };
  spans.insert(spans.end(), rows.begin(), rows.end());
  expect_screen(spans);

  // Without a CPU its slot has no letter either.
  shell->remove_cpu();
  type({'m'});
  run_until_waiting([&] { hero->assemble_robot(shell); });
  expect_cells({{0, 9, " CPU:      -------------------   ", 7}});
}

TEST_F(RobotWorkshopTest, AWorkingRobotsScreenHasNoLettersAndTurnsItOff) {
  // Without action slots their section is dropped and the move slots rise to rows 11 and 13.
  shell->action_slots = 0;
  shell->install_cpu(brain);
  shell->install_move_item(leg);
  // A friendly CPU puts the robot on the hero's side, which the immediate turning off at the end
  // depends on.
  brain->group = creature_group::BOHATER;
  hero->skills[skill_index::MECHANIC] = 100;
  ASSERT_EQ(hero->turn_on_robot(shell), 1);
  ROBOT* robot = as_robot(as_creature_entry(level.creatures.back()));
  ASSERT_NE(robot, nullptr);
  run_until_waiting([&] { hero->assemble_robot(shell); });
  std::vector<SCREEN_SPAN> spans = assembly_frame(true);
  const std::vector<SCREEN_SPAN> head =
      shell_and_cpu("Robot Shell <100%>", 3, false, "Friendly Brain <100%>");
  spans.insert(spans.end(), head.begin(), head.end());
  const std::vector<SCREEN_SPAN> rows = {
      {1, 11, "[MOVE SLOTS]", 7},
      {9, 13, "-", 11},
      {11, 13, "Leg <100%>", 15},
  };
  spans.insert(spans.end(), rows.begin(), rows.end());
  expect_screen(spans);

  // One of his own side he turns off at once.
  type({'o'});
  EXPECT_EQ(hero->assemble_robot(shell), 3);
  // Turning off ends the robot as a creature: it is marked dead.
  EXPECT_TRUE(robot->dead);
}

TEST_F(RobotWorkshopTest, EachRefusalOnTheTopRowAndThePracticeOfTurningOn) {
  hero->practice_pool = 1000;
  struct RefusalCase {
    const char* text;
    int32_t mechanic;
    bool cpu;
    bool crowded;
    size_t practised;  // draws below (mechanic / 10) x 35 + 1
  };
  // Skill 9 fails the skill check and 10 passes it, so the second and third cases reach the checks
  // for a CPU and for room. Only the refusal for lack of skill gives practice.
  const RefusalCase cases[] = {
      {" You are not skilled enough to turn on this robot! ", 9, true, false, 1},
      {" Robot needs CPU to work! ", 10, false, false, 0},
      {" There is no place to turn robot on. ", 10, true, true, 0},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.text);
    hero->skills[skill_index::MECHANIC] = c.mechanic;
    // The shell carries over from case to case, so the CPU is fitted or removed only where its
    // state differs from what the case wants.
    if (c.cpu && shell->cpu == nullptr) shell->install_cpu(brain);
    if (!c.cpu && shell->cpu != nullptr) shell->remove_cpu();
    if (c.crowded) {
      // Fills the eight cells around (5,5) and skips the middle one, where the hero stands,
      // leaving the robot nowhere to appear.
      for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
          if (dx != 0 || dy != 0) place<WROGI>(5 + dx, 5 + dy);
        }
      }
    }
    use_script({});
    // Commands are accepted in capitals as well as in small letters.
    type({'O'});
    run_until_waiting([&] { hero->assemble_robot(shell); });
    const std::string text = c.text;
    // Refusals are centred on column 40: " Robot needs CPU to work! " has 26 characters and starts
    // at 40 - 13 = 27.
    expect_cells({{40 - static_cast<int>(text.size()) / 2, 0, text, 4}});
    // The division comes first and drops the remainder, so skill 9 gives bound 1 and skill 10
    // gives bound 36.
    EXPECT_EQ(practices(c.mechanic / 10 * 35 + 1), c.practised);
  }
  // Turned on, the hero practises twice.
  int32_t away = 20;
  // Moves everyone but the hero to row 15, one per column from 20 on, so that the robot has a free
  // cell again.
  for (TOSAVE* entry : level.creatures) {
    MONSTER* creature = as_creature_entry(entry);
    if (creature != hero) creature->set_position(away++, 15);
  }
  hero->skills[skill_index::MECHANIC] = 20;
  use_script({});
  type({'o'});
  EXPECT_EQ(hero->assemble_robot(shell), 1);
  // Skill 20 gives 20 / 10 * 35 + 1 = 71.
  EXPECT_EQ(practices(71), 2u);
}

TEST_F(RobotWorkshopTest, ARenamedRobotKeepsFortyLetters) {
  // The keys stop in the middle of the name, so the entry field is still open when the screen is
  // read.
  type({'r', 'B', 'o'});
  run_until_waiting([&] { hero->assemble_robot(shell); });
  // The entry blanks the cell before the field, too.
  expect_screen_rows(
      {{1, 2, "Name: ", 7}, {6, 2, " ", 11}, {7, 2, "Bo" + std::string(55, ' '), 11}}, {2});
  std::deque<int> keys = {'R'};
  // 45 letters are typed, running from 'a' to 'z' and starting over. The first 40 are kept: the
  // whole alphabet and then 'a' to 'n'.
  for (int i = 0; i < 45; ++i) keys.push_back('a' + i % 26);
  keys.push_back(enter_key);
  keys.push_back(escape_key);
  type(keys);
  EXPECT_EQ(hero->assemble_robot(shell), 0);
  EXPECT_EQ(shell->robot_name, "abcdefghijklmnopqrstuvwxyzabcdefghijklmn");
}

TEST_F(RobotWorkshopTest, PartsComeFromTheHeroTheCellAndTheFreeCellsAroundInOrder) {
  picture(open_room());
  auto* carried = make<PROCESOR>("Carried");
  ASSERT_TRUE(hero->pick_up_item(carried, false));
  lay<PROCESOR>(5, 5, "Here");
  const char* names[] = {"West", "East", "North", "South",
                         "North-west", "North-east", "South-west", "South-east"};
  // Listed in the order the chooser searches: west, east, north, south, then the diagonals. The
  // names above must stay in step with these points.
  const POINT around[] = {{4, 5}, {6, 5}, {5, 4}, {5, 6}, {4, 4}, {6, 4}, {4, 6}, {6, 6}};
  for (int i = 0; i < 8; ++i) lay<PROCESOR>(around[i].x, around[i].y, names[i]);
  // A cell with a creature on it is not free: its item is not offered.
  lay<PROCESOR>(7, 5, "Behind")->set_position(7, 5);
  // Two of the twelve CPUs drop out: "South-east" lies under this creature, and "Behind" at (7,5)
  // is two cells from the hero. On the eastern cell the brain comes before "East" because it was
  // laid there first.
  place<WROGI>(6, 6);
  auto* programmer = carry<PROGRAMATOR>("Programmer");
  type({});
  run_until_waiting([&] { hero->program_cpu(programmer); });
  std::vector<std::string> shown;
  for (int y = 4; y < 20; ++y) {
    const std::string line = row(y);
    const size_t end = line.find_last_not_of(' ');
    // Names start at column 6, so the length up to and including the last non-blank is end - 6 +
    // 1, or end - 5. Rows with nothing beyond column 6 are skipped.
    if (end != std::string::npos && end > 6) shown.push_back(line.substr(6, end - 5));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Carried", "Here", "West", "Enemy Brain", "East",
                                             "North", "South",
                                             "North-west", "North-east", "South-west"}));
}

TEST_F(RobotWorkshopTest, EachChooserIsTitledAndNeverOffersTheShellItself) {
  // The shell lies first on the hero's cell, the leg after it, the CPU east.
  struct ChooserCase {
    int slot;
    std::string title;
  };
  const ChooserCase cases[] = {
      {'a', " Select a processor to install (items around) "},
      {'b', " Select an item to install into action slot (items around) "},
      {'c', " Select an item to install into move slot (items around) "},
  };
  for (const ChooserCase& c : cases) {
    SCOPED_TRACE(c.title);
    type({c.slot});
    run_until_waiting([&] { hero->assemble_robot(shell); });
    EXPECT_EQ(row(0).substr(40 - c.title.size() / 2, c.title.size()), c.title);
  }
  // The shell lies before the leg on this cell, yet 'a' picks the leg, so the shell was left out
  // before the letters were given. An action slot takes the leg too.
  type({'b', 'a', escape_key});
  EXPECT_EQ(hero->assemble_robot(shell), 0);
  ASSERT_EQ(shell->action_items.size(), 1u);
  EXPECT_EQ(shell->action_items.front(), leg);
}

TEST_F(RobotWorkshopTest, EachSlotOffersOnlyWhatFitsIt) {
  // Ten action slots use 'b' to 'k', which makes 'l' the move slot.
  shell->action_slots = 10;
  carry<BRON_RECZNA>("Knife");
  // The last slot, 'l', is the move slot: the leg is the only candidate.
  type({'l', 'a', 'b', 'a', escape_key});
  EXPECT_EQ(hero->assemble_robot(shell), 0);
  ASSERT_EQ(shell->move_items.size(), 1u);
  EXPECT_EQ(shell->move_items.front(), leg);
  // An action slot takes anything around but the shell itself.
  ASSERT_EQ(shell->action_items.size(), 1u);
  // Carried items come before those on the ground, so the first 'a' for the action slot is the
  // knife.
  EXPECT_EQ(shell->action_items.front()->name, "Knife");
  // The letter of a filled slot takes its part out, onto the cell of the
  // shell lying there.
  ITEM* knife = shell->action_items.front();
  type({'b', 'l', escape_key});
  EXPECT_EQ(hero->assemble_robot(shell), 0);
  EXPECT_TRUE(shell->action_items.empty());
  EXPECT_TRUE(shell->move_items.empty());
  // The knife came from the hero's pack but goes to the shell's cell, not back to him. The cast
  // gives both list entries one type, as the braced list needs.
  for (ITEM* part : {knife, static_cast<ITEM*>(leg)}) {
    EXPECT_TRUE(part->on_level);
    EXPECT_EQ((POINT{part->x, part->y}), (POINT{5, 5}));
  }
}

TEST_F(RobotWorkshopTest, MendingNamesThePartByItsLetterThenTakesAReadyKit) {
  shell->action_slots = 2;
  shell->hit_points = 4;
  shell->install_cpu(brain);
  auto* knife = lay<BRON_RECZNA>(5, 5, "Knife");
  auto* saw = lay<BRON_RECZNA>(5, 5, "Saw");
  shell->install_action_item(knife);
  shell->install_action_item(saw);
  shell->install_move_item(leg);
  struct PartCase {
    int key;
    std::string name;
  };
  // Repair letters follow the slots, CPU, action and then move, while the shell has its own 's'.
  // With two action slots the leg is therefore 'd' and 'e' is the first letter past the end.
  const PartCase cases[] = {{'s', "Robot Shell"}, {'a', "Enemy Brain"}, {'b', "Knife"},
                            {'c', "Saw"},         {'d', "Leg"}};
  for (const PartCase& c : cases) {
    SCOPED_TRACE(c.name);
    type({'m', c.key});
    run_until_waiting([&] { hero->assemble_robot(shell); });
    const std::string title = " Choose a tool to repair the " + c.name + " ";
    // The title is 30 characters plus the name, so centring it on column 40 gives 25 - length / 2:
    // "Leg" starts at 24.
    expect_cells({{25 - static_cast<int>(c.name.size()) / 2, 0, title, 10}});
  }
  // A letter past the last slot names nothing; the read-more keys leave.
  for (const int leave : {int{' '}, enter_key}) {
    type({'m', 'e', leave, escape_key});
    EXPECT_EQ(hero->assemble_robot(shell), 0);
  }

  hero->skills[skill_index::MECHANIC] = 40;
  auto* kit = carry<ZESTAW_NAPRAWCZY>("Kit");
  kit->purpose = purpose::REPAIR_HP;
  // A kit is ready when its regeneration reaches this time: 3 of 10 is refused and 10 of 10 is
  // accepted.
  kit->regeneration_time = 10;
  kit->regeneration = 3;
  auto* bent = carry<BRON_RECZNA>("Bent Knife");
  bent->hit_points = 1;
  bent->max_hit_points = 2;
  // A kit still recharging is passed over.
  const int kit_letter = kit->inventory_letter;
  type({'m', 's', kit_letter, escape_key, escape_key});
  EXPECT_EQ(hero->assemble_robot(shell), 0);
  EXPECT_EQ(shell->hit_points, 4);
  kit->regeneration = 10;
  type({'m', 's'});
  run_until_waiting([&] { hero->assemble_robot(shell); });
  // The hit-point kit is what this inventory offers; the damaged knife is
  // greyed out.
  for (int y = 1; y < 25; ++y) {
    const std::string line = row(y);
    const size_t at = line.find("Kit");
    if (at != std::string::npos) {
      EXPECT_EQ(shadow_color_at(static_cast<int>(at), y), 7);
    }
    const size_t bent_at = line.find("Bent Knife");
    if (bent_at != std::string::npos) {
      EXPECT_NE(shadow_color_at(static_cast<int>(bent_at), y), 7);
    }
  }
  type({'M', 's', kit_letter});
  EXPECT_EQ(hero->assemble_robot(shell), 2);
  // One use of the kit takes the shell from 4 up to its maximum of 10.
  EXPECT_EQ(shell->hit_points, 10);
}

TEST_F(RobotWorkshopTest, ProgrammingNeedsAsMuchSkillAsTheCpusQuality) {
  auto* programmer = carry<PROGRAMATOR>("Programmer");
  hero->practice_pool = 1000;
  // No CPU chosen, nothing programmed.
  type({escape_key});
  EXPECT_EQ(hero->program_cpu(programmer), 0);
  // Without a programmer the method returns 0 and needs no key.
  EXPECT_EQ(hero->program_cpu(nullptr), 0);
  hero->skills[skill_index::PROGRAMMING] = 29;
  use_script({});
  type({'a', ' '});
  EXPECT_EQ(hero->program_cpu(programmer), 0);
  const std::string refused = " You are not skilled enough to program this CPU! ";
  EXPECT_EQ(row(0).substr(40 - refused.size() / 2, refused.size()), refused);
  EXPECT_EQ(brain->group, creature_group::WROG);
  // Skill 29 counts as 2 tens, giving bound 71, and the failed attempt is practised once.
  EXPECT_EQ(practices(2 * 35 + 1), 1u);
  hero->skills[skill_index::PROGRAMMING] = 30;
  use_script({});
  type({'a'});
  EXPECT_EQ(hero->program_cpu(programmer), 1);
  // Skill 30 gives bound 3 * 35 + 1 = 106, and a success is practised five times.
  EXPECT_EQ(practices(3 * 35 + 1), 5u);
  use_script({});
  type({'a'});
  EXPECT_EQ(hero->program_cpu(programmer), 0);
  // A CPU that is already friendly leads to no draw at all, so repeating the work gives no
  // practice.
  EXPECT_TRUE(asked.empty());
}

}  // namespace
