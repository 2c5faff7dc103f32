// The options screen: the digit toggles, the defaults key and the two
// options files it writes.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/display_headless.h"
#include "core/exit_codes.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/save_failure.h"
#include "core/screen.h"
#include "hero_player/hero.h"
#include "hero_player/hero_screens.h"
#include "persistence/game_files.h"
#include "persistence/options_file.h"
#include "tests/creature_family/creature_fixture.h"
#include "world/level.h"

namespace {

// Drives run_options_screen with scripted keys and checks the global options, the saves asked for,
// the drawn rows and the message panel. Keys go into the headless backend's queue, and saves pass
// through options_file_services, which the fixture points at a recorder of the file name and the
// flags at that moment. A script has to end in Escape for the screen to return; one that runs dry
// throws KeyScriptExhausted and leaves the drawn picture to be looked at. Options, services and
// the record are shared state, so they are set up again before they are relied on.
constexpr int escape = 27;

using FLAGS = std::array<bool, OPTIONS::count>;

// Copies the flags by index, which is also the digit that switches them, so a snapshot stays as it
// was while the screen goes on changing options.
FLAGS current_flags() {
  FLAGS flags{};
  for (int i = 0; i < OPTIONS::count; ++i) flags[i] = options.flag(i);
  return flags;
}

struct SavedFile {
  std::string name;
  FLAGS flags;
};

// What the screen asked to be written, in order.
std::vector<SavedFile>& saved_files() {
  // Outlives a single test, so SetUp and the table loop below empty it before saves are counted.
  static std::vector<SavedFile> files;
  return files;
}

bool record_save(const std::string& file_name) {
  // Takes the flags at the time of the call: a later key cannot alter what an earlier save is seen
  // to have written.
  saved_files().push_back({file_name, current_flags()});
  return true;
}

// Reads player_name at each call, so a test can change the name after SetUp: "Tester" gives
// save/Tester.opt and an empty name save/.opt.
std::string player_path() { return options_file_path(player_name); }

std::string file_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class OptionsScreenTest : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    saved_files().clear();
    options_file_services.save_options = record_save;
    options_file_services.player_options_path = player_path;
    player_name = "Tester";
    hero = place<BOHATER>(5, 5);
    level.hero = hero;
    level.hero_present = true;
  }
  void TearDown() override {
    // Puts the empty services back so that the recorder does not stay installed after the test.
    options_file_services = OPTIONS_FILE_SERVICES();
    CreatureTest::TearDown();
  }

  void run(const std::string& keys) {
    // The cast keeps a char above 127 from turning into a negative key code.
    for (char c : keys) backend->keys.push_back(static_cast<unsigned char>(c));
    backend->keys.push_back(escape);
    run_options_screen(*hero);
  }

  BOHATER* hero = nullptr;
};

TEST_F(OptionsScreenTest, DigitsSwitchTheirFlagAndEscapeWritesThePlayersFile) {
  options.special_fx = false;
  const FLAGS start = current_flags();
  struct Case {
    const char* name;
    std::string keys;
    std::vector<int> switched;
  };
  // "33" expects no switch because the second press undoes the first. The last row leaves out 0,
  // which also changes how keys are read and has a test of its own.
  const Case cases[] = {
      {"nothing pressed", "", {}},
      {"one digit", "1", {1}},
      {"'3' twice", "33", {}},
      {"'8', '9' and letters do nothing", "89xq", {}},
      {"every digit", "1234567", {1, 2, 3, 4, 5, 6, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The screen works on the global options, so without this the flips of one row would carry
    // over into the next.
    for (int i = 0; i < OPTIONS::count; ++i) options.flag(i) = start[i];
    saved_files().clear();
    run(c.keys);
    FLAGS expected = start;
    for (int i : c.switched) expected[i] = !expected[i];
    EXPECT_EQ(current_flags(), expected);
    // One save, made by the Escape; the digits ask for none. ASSERT guards the indexing below.
    ASSERT_EQ(saved_files().size(), 1u);
    EXPECT_EQ(saved_files()[0].name, "save/Tester.opt");
    EXPECT_EQ(saved_files()[0].flags, expected);
    EXPECT_TRUE(backend->keys.empty());
  }
}

TEST_F(OptionsScreenTest, TheScreenShowsEveryFlagWithItsDigit) {
  options.special_fx = false;
  backend->keys = {'3'};
  EXPECT_THROW(run_options_screen(*hero), KeyScriptExhausted);
  EXPECT_EQ(shadow_row(1).substr(0, 9), " OPTIONS ");
  EXPECT_EQ(shadow_color_at(1, 1), 15);
  const std::vector<std::string> lines = {
      " 0: Interface Special FX: false",
      " 1: Constant letters in inventory: false",
      " 2: Show experience needed for new level: false",
      " 3: Auto aim nearest enemy: true ",
      " 4: Don't let friendly monsters to swap place with you: false",
      " 5: Show cursor on player: true ",
      " 6: Always get the whole package of items: true ",
      " 7: Auto aim if no enemy selected: true ",
  };
  for (int i = 0; i < OPTIONS::count; ++i) {
    SCOPED_TRACE(i);
    // "true " carries a blank to match the length of "false", so the last letter of a former
    // "false" is painted over. One column more is compared to see that nothing follows the value.
    EXPECT_EQ(shadow_row(5 + i).substr(0, lines[i].size() + 1), lines[i] + " ");
    // Column 1 holds the digit and column 2 the colon; in the [D] row the colours are the other
    // way round, as the bracket comes before the letter.
    EXPECT_EQ(shadow_color_at(1, 5 + i), 14);
    EXPECT_EQ(shadow_color_at(2, 5 + i), 9);
  }
  // Below the terminal's last line: only the shadow holds it.
  EXPECT_EQ(shadow_row(25).substr(0, 23), " [D] Make them default ");
  EXPECT_EQ(shadow_color_at(1, 25), 9);
  EXPECT_EQ(shadow_color_at(2, 25), 14);
  EXPECT_TRUE(saved_files().empty());
}

TEST_F(OptionsScreenTest, SwitchingSpecialEffectsSwitchesKeyReadsWithoutWaiting) {
  options.special_fx = false;
  // Starts from waiting reads, so the first run has to switch them itself. Both the program's own
  // state and the backend's are checked, as the two must agree.
  disable_nodelay();
  run("0");
  EXPECT_TRUE(options.special_fx);
  EXPECT_TRUE(nodelay_enabled());
  EXPECT_TRUE(backend->nodelay);
  run("0");
  EXPECT_FALSE(options.special_fx);
  EXPECT_FALSE(nodelay_enabled());
  EXPECT_FALSE(backend->nodelay);
}

TEST_F(OptionsScreenTest, DThenEscapeWritesTheDefaultsAndThePlayersFileAlike) {
  enter_temp_dir();
  std::filesystem::create_directory("save");
  options_file_services.save_options = save_options;
  // Without a name the player's file is only the extension.
  player_name.clear();
  options.special_fx = false;
  // The 2 comes before the D, so the flipped flag is already in the defaults; nothing changes
  // between D and Escape, hence two equal texts.
  run("2D");
  const std::string defaults = file_text("default.opt");
  EXPECT_EQ(defaults,
            "# OPTIONS\n\n"
            "Interface Special FX: FALSE\n"
            "Constant letters in inventory: FALSE\n"
            "Show experience needed for new level: TRUE\n"
            "Auto aim nearest enemy: FALSE\n"
            "Don't let friendly monsters to swap place with you: FALSE\n"
            "Show cursor on player: TRUE\n"
            "Always get the whole package of items: TRUE\n"
            "Auto aim if no enemy selected: TRUE\n");
  EXPECT_EQ(file_text("save/.opt"), defaults);

  // A later new game starts from the defaults written here.
  options = OPTIONS();
  ASSERT_TRUE(load_options("default.opt"));
  EXPECT_FALSE(options.special_fx);
  EXPECT_TRUE(options.show_experience_needed);
}

TEST_F(OptionsScreenTest, DefaultsAreWrittenOnlyWhenAsked) {
  options.special_fx = false;
  // Lower case d saves at once without leaving the screen: the 1 after it is still handled and
  // shows up in the Escape's save alone.
  run("d1");
  ASSERT_EQ(saved_files().size(), 2u);
  EXPECT_EQ(saved_files()[0].name, "default.opt");
  EXPECT_FALSE(saved_files()[0].flags[1]);  // written before the '1'
  EXPECT_EQ(saved_files()[1].name, "save/Tester.opt");
  EXPECT_TRUE(saved_files()[1].flags[1]);
}

TEST_F(OptionsScreenTest, AMissingFileServiceStopsTheProgram) {
  options_file_services = OPTIONS_FILE_SERVICES();
  options.special_fx = false;
  backend->keys = {escape};
  const FatalReport report = expect_fatal([&] { run_options_screen(*hero); });
  EXPECT_EQ(report.code, exit_code::internal_error);
}

// Neither file can be written: both errors go to the message panel and the
// screen is left as always, the flags as set.
TEST_F(OptionsScreenTest, AFileThatCannotBeWrittenLeavesItsErrorInThePanel) {
  options_file_services.save_options = [](const std::string& file_name) -> bool {
    // The newlines around the text do not reach the panel: the entries expected below hold the
    // bare sentence after a \x0c prefix.
    throw SAVE_FAILED{{0, "\nERROR: unable to create file " + file_name + ".\n\n", false}};
  };
  const bool auto_aim = options.auto_aim_nearest;
  run("3D");
  EXPECT_NE(options.auto_aim_nearest, auto_aim);
  const auto& history = message_buffer.history;
  // Keeps size() - 2 from wrapping round on an unsigned count.
  ASSERT_GE(history.size(), 2u);
  // The literal is split because E is a hex digit and would otherwise be read as part of the \x0c
  // escape.
  EXPECT_EQ(history[history.size() - 2], "\x0c" "ERROR: unable to create file default.opt.");
  EXPECT_EQ(history.back(), "\x0c" "ERROR: unable to create file save/Tester.opt.");
}

}  // namespace
