/*
 * Drives the save-set functions through a scripted step hook and checks what is left on the disk.
 * The hook is asked before a step of the save runs, logs the step, and at one chosen number lets
 * it pass, refuses it or throws. save_generation() writes one recognisable version of the five
 * files, and generation_on_disk() tells which version survived. The script sits in globals shared
 * by the hook and the tests, so a test sets stop_mode and stop_at before it starts the save it
 * wants stopped.
 */
#include "persistence/save_set.h"

#include <map>
#include <string>
#include <vector>

#include "core/exit_codes.h"
#include "tests/persistence/persistence_fixture.h"

namespace {

// What the hook does at the chosen step.
enum class STOP { none, killed, disk_full };

// Thrown by the hook to unwind out of the save. Having its own type lets EXPECT_THROW tell this
// death from an ordinary save failure.
struct KILLED {};

// scripted_hook takes no context argument, so it reads its script from these globals. They outlive
// a test, which is why SetUp resets them.
STOP stop_mode = STOP::none;
// Steps count from 0, so -1 matches none and the hook merely records.
int stop_at = -1;
std::vector<std::string> steps_seen;

// A throw models a death, since the save gets no answer to act on. Returning false models a full
// disk, which the save can still report and clean up after.
bool scripted_hook(int step, const std::string& what) {
  // Logged before the decision, so a step that is then stopped still appears as the last entry.
  steps_seen.push_back(what);
  if (step != stop_at) return true;
  if (stop_mode == STOP::killed) throw KILLED{};
  return stop_mode != STOP::disk_full;
}

struct GAME_FILE {
  std::string path;
  SAVE_FAILURE failure;
};

// The files of one save of player "Tester", each with its own failure.
const std::vector<GAME_FILE>& game_files() {
  // The order matters: the expected step list and the marker's text both follow it. The .sav and
  // .msg entries share code 83, so only their messages tell them apart.
  static const std::vector<GAME_FILE> files = {
      {"save/Tester.s01", {82, "BLAD ZAPISU: Nie udane stworzenie pliku save/Tester.s01", true}},
      {"save/Tester.sav", {83, "BLAD ZAPISU: Nie udane stworzenie pliku save/Tester.sav", true}},
      {"save/Tester.opt", {0, "\nERROR: unable to create file save/Tester.opt.\n\n", false}},
      {"save/Tester.msg", {83, "BLAD ZAPISU: Nie udane stworzenie pliku save/Tester.msg", true}},
      {"save/Tester.un", {81, "BLAD ZAPISU UniqueNumber", true}},
  };
  return files;
}

// The text holds the path as well as the generation, for example "old save/Tester.sav", so a
// temporary renamed to the wrong final name is noticed too.
std::vector<uint8_t> content_of(const std::string& generation, const std::string& path) {
  const std::string text = generation + " " + path;
  return {text.begin(), text.end()};
}

class SaveSetTest : public PersistenceTest {
 protected:
  // The hook is not installed here; a test that wants steps logged or stopped calls
  // set_save_step_hook itself.
  void SetUp() override {
    PersistenceTest::SetUp();
    stop_mode = STOP::none;
    stop_at = -1;
    steps_seen.clear();
  }

  // Inside the set the writes are only collected, so the steps run within commit_save_set. A stop
  // there leaves this function by an exception or a failure, not by a normal return.
  static void save_generation(const std::string& generation) {
    begin_save_set();
    for (const GAME_FILE& file : game_files()) {
      write_save_file(file.path, content_of(generation, file.path), file.failure);
    }
    commit_save_set();
  }

  // "old", "new", or "mixed" with what each file holds.
  static std::string generation_on_disk() {
    std::map<std::string, int> seen;
    std::string detail;
    for (const GAME_FILE& file : game_files()) {
      // "missing" equals neither generation's text, so one absent file is enough to make the
      // result "mixed".
      const std::string content = file_contents(file.path).value_or("missing");
      for (const char* generation : {"old", "new"}) {
        if (content == std::string(generation) + " " + file.path) ++seen[generation];
      }
      detail += " " + content;
    }
    const int count = static_cast<int>(game_files().size());
    // All five files must agree: four old ones and one new one fall through to "mixed".
    if (seen["old"] == count) return "old";
    if (seen["new"] == count) return "new";
    return "mixed:" + detail;
  }

  static std::vector<std::string> real_files() {
    std::vector<std::string> names;
    // Drops the five characters of "save/", so "save/Tester.s01" becomes "Tester.s01". The names
    // are then sorted because comparing vectors depends on order.
    for (const GAME_FILE& file : game_files()) names.push_back(file.path.substr(5));
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(SaveSetTest, ACommittedSetWritesEveryFileAndLeavesNothingElse) {
  // stop_at is still -1, so the hook lets the whole save through and the log holds its 15 steps,
  // numbered 0 to 14.
  set_save_step_hook(scripted_hook);
  save_generation("new");
  EXPECT_EQ(generation_on_disk(), "new");
  EXPECT_EQ(save_dir_names(), real_files());
  // The marker is renamed into place only once every temporary is on the
  // disk, and goes only once every file is renamed.
  EXPECT_EQ(steps_seen, (std::vector<std::string>{
                            "write save/Tester.s01.new",
                            "write save/Tester.sav.new",
                            "write save/Tester.opt.new",
                            "write save/Tester.msg.new",
                            "write save/Tester.un.new",
                            "write save/Tester.sav.commit.new",
                            "rename save/Tester.sav.commit.new",
                            "sync save",
                            "rename save/Tester.s01.new",
                            "rename save/Tester.sav.new",
                            "rename save/Tester.opt.new",
                            "rename save/Tester.msg.new",
                            "rename save/Tester.un.new",
                            "sync save",
                            "remove save/Tester.sav.commit",
                        }));
}

TEST_F(SaveSetTest, TheMarkerListsTheFinalPathsOnePerLine) {
  stop_mode = STOP::killed;
  // By step 8 the marker is in place and synced, and its removal at step 14 is still ahead, so the
  // file can be read here.
  stop_at = 8;  // the first rename of a file
  set_save_step_hook(scripted_hook);
  EXPECT_THROW(save_generation("new"), KILLED);
  EXPECT_EQ(file_contents("save/Tester.sav.commit"),
            "save/Tester.s01\nsave/Tester.sav\nsave/Tester.opt\nsave/Tester.msg\nsave/Tester.un\n");
}

// The old game is on the disk; a new save is stopped at each of its steps
// in turn, by a death or by a full disk. Whatever the step, the next start
// finds either the whole old game or the whole new one.
TEST_F(SaveSetTest, AnInterruptedSaveLeavesTheOldGameOrTheNewOneNeverAMix) {
  set_save_step_hook(scripted_hook);
  // A full run that only counts the steps, so the loops below cover a step added later without a
  // change here.
  save_generation("probe");
  const int steps = static_cast<int>(steps_seen.size());
  const int commit_step = 7;  // the directory sync after the marker's rename
  // The expectations below hang on this number. If the order of steps changes, the test stops here
  // instead of judging the wrong step.
  ASSERT_EQ(steps_seen[commit_step], "sync save");

  for (const STOP mode : {STOP::killed, STOP::disk_full}) {
    for (int step = 0; step < steps; ++step) {
      SCOPED_TRACE((mode == STOP::killed ? "killed at step " : "disk full at step ") +
                   std::to_string(step));
      // stop_at still holds the last round's number, so the hook must be off while the old game is
      // laid down, or that save would be stopped as well. The directory is rebuilt to clear what
      // the last round left.
      set_save_step_hook(nullptr);
      std::filesystem::remove_all("save");
      std::filesystem::create_directory("save");
      save_generation("old");

      stop_mode = mode;
      stop_at = step;
      steps_seen.clear();
      set_save_step_hook(scripted_hook);
      if (mode == STOP::killed) {
        EXPECT_THROW(save_generation("new"), KILLED);
      } else {
        const SAVE_FAILURE report = expect_save_failure([] { save_generation("new"); });
        // The failure reported is that of one of the set's files, whole.
        bool known = false;
        // All three fields must match the same entry; a code from one file with the message of
        // another does not count. Which file it was is left open, because the marker and sync
        // steps belong to none of them.
        for (const GAME_FILE& file : game_files()) {
          known |= report.code == file.failure.code && report.message == file.failure.message &&
                   report.wait_for_key == file.failure.wait_for_key;
        }
        EXPECT_TRUE(known) << report.code << " " << report.message;
        // Refused before the commit point, the save has already cleaned up.
        if (step <= commit_step) {
          EXPECT_EQ(generation_on_disk(), "old");
          EXPECT_EQ(save_dir_names(), real_files());
        }
      }
      // Holds after a death too: the exception must not leave the set open for the next save.
      EXPECT_FALSE(save_set_open());

      // Recovery plays the next start of the program and has to run unhindered by the script.
      set_save_step_hook(nullptr);
      recover_save_set("Tester");
      // A death just before the sync already left the marker in place; a
      // failed sync takes it back.
      const bool committed = mode == STOP::killed ? step >= commit_step : step > commit_step;
      EXPECT_EQ(generation_on_disk(), committed ? "new" : "old");
      // Whichever game won, no temporary and no marker may remain.
      EXPECT_EQ(save_dir_names(), real_files());
    }
  }
}

TEST_F(SaveSetTest, AFailedFileReportsItsOwnFailure) {
  stop_mode = STOP::disk_full;
  stop_at = 2;  // the options file's temporary
  set_save_step_hook(scripted_hook);
  const SAVE_FAILURE report = expect_save_failure([] { save_generation("new"); });
  // The options file's entry carries code 0 and no wait for a key, unlike the other four, so a
  // failure borrowed from a neighbour would show.
  EXPECT_EQ(report.code, exit_code::normal);
  EXPECT_EQ(report.message, "\nERROR: unable to create file save/Tester.opt.\n\n");
  EXPECT_FALSE(report.wait_for_key);
}

TEST_F(SaveSetTest, OutsideASetAFileIsReplacedOnItsOwn) {
  write_file("save/Tester.un", "old");
  set_save_step_hook(scripted_hook);
  // No set is open, so the write happens at once in three steps and needs no marker: a single
  // rename already leaves either the old file or the new one.
  write_save_file("save/Tester.un", {'n', 'e', 'w'}, {81, "BLAD ZAPISU UniqueNumber", true});
  EXPECT_EQ(file_contents("save/Tester.un"), "new");
  EXPECT_EQ(save_dir_names(), std::vector<std::string>{"Tester.un"});
  EXPECT_EQ(steps_seen, (std::vector<std::string>{"write save/Tester.un.new",
                                                   "rename save/Tester.un.new", "sync save"}));

  // A file outside save/ syncs its own directory.
  steps_seen.clear();
  write_save_file("default.opt", {'x'}, {0, "", false});
  EXPECT_EQ(file_contents("default.opt"), "x");
  // "default.opt" has no directory part, so the directory to sync is the current one.
  EXPECT_EQ(steps_seen.back(), "sync .");
}

TEST_F(SaveSetTest, AFileThatCannotBeCreatedFailsWithItsFailureAndLeavesNoTemporary) {
  // Without the directory the temporary cannot be created, so this failure comes from the file
  // system and not from the hook.
  std::filesystem::remove_all("save");
  const SAVE_FAILURE report = expect_save_failure(
      [] { write_save_file("save/Tester.un", {1, 2, 3, 4}, {81, "BLAD ZAPISU UniqueNumber", true}); });
  EXPECT_EQ(report.code, 81);
  EXPECT_EQ(report.message, "BLAD ZAPISU UniqueNumber");

  // Disk full at the temporary's rename: the old file stays, alone.
  std::filesystem::create_directory("save");
  write_file("save/Tester.un", "old");
  stop_mode = STOP::disk_full;
  // Step 0 writes Tester.un.new and step 1 renames it, so the refusal comes when the temporary
  // already exists and has to be removed.
  stop_at = 1;
  set_save_step_hook(scripted_hook);
  EXPECT_EQ(expect_save_failure([] { write_save_file("save/Tester.un", {9}, {81, "x", true}); }).code, 81);
  EXPECT_EQ(file_contents("save/Tester.un"), "old");
  EXPECT_EQ(save_dir_names(), std::vector<std::string>{"Tester.un"});
}

TEST_F(SaveSetTest, InsideASetFilesWaitForTheCommitAndTheLastWriteOfAPathWins) {
  begin_save_set();
  EXPECT_TRUE(save_set_open());
  write_save_file("save/Tester.opt", {'1'}, {0, "", false});
  write_save_file("save/Tester.opt", {'2'}, {0, "", false});
  // Two writes have been accepted, yet not even a temporary is on the disk before the commit.
  EXPECT_TRUE(save_dir_names().empty());
  commit_save_set();
  EXPECT_FALSE(save_set_open());
  EXPECT_EQ(file_contents("save/Tester.opt"), "2");
  EXPECT_EQ(save_dir_names(), std::vector<std::string>{"Tester.opt"});

  // A set begun again drops what the unfinished one collected; an empty
  // set touches nothing.
  begin_save_set();
  write_save_file("save/Tester.msg", {'m'}, {83, "", true});
  begin_save_set();
  // Installed just before the commit, so an empty log proves that an empty set does not even write
  // a marker.
  set_save_step_hook(scripted_hook);
  commit_save_set();
  EXPECT_TRUE(steps_seen.empty());
  EXPECT_EQ(save_dir_names(), std::vector<std::string>{"Tester.opt"});
}

TEST_F(SaveSetTest, AStaleMarkerIsCompletedBeforeANewSetStarts) {
  write_file("save/Tester.sav", "old");
  // This is the state a death after the commit point leaves: the marker names the file, but its
  // temporary has not been renamed.
  write_file("save/Tester.sav.new", "older set");
  write_file("save/Tester.sav.commit", "save/Tester.sav\n");
  begin_save_set();
  // The new set does not write Tester.sav, so "older set" can reach that file only by completing
  // the stale marker.
  write_save_file("save/Tester.msg", {'m'}, {83, "", true});
  commit_save_set();
  EXPECT_EQ(file_contents("save/Tester.sav"), "older set");
  EXPECT_EQ(file_contents("save/Tester.msg"), "m");
  EXPECT_EQ(save_dir_names(), (std::vector<std::string>{"Tester.msg", "Tester.sav"}));
}

TEST_F(SaveSetTest, RecoveryRenamesOnlyThePlayersOwnFilesNamedInTheMarker) {
  // A real directory, so that the nested path could be renamed if recovery accepted it.
  std::filesystem::create_directory("save/Tester.x");
  const std::vector<std::string> temporaries = {
      "save/Tester.s01.new", "save/Tester.sav.new", "save/Other.sav.new",
      "save/Tester.x/y.new", "x.new",               "save/Tester.s01.new.new",
  };
  for (const std::string& path : temporaries) write_file(path, "new");
  // Beside two valid names the marker lists another player's file, a nested path, a path outside
  // save/, a name that itself ends in .new, and a name with nothing after the dot.
  write_file("save/Tester.sav.commit",
             "save/Tester.s01\n"
             "save/Tester.sav\n"
             "save/Other.sav\n"
             "save/Tester.x/y\n"
             "x\n"
             "save/Tester.s01.new\n"
             "save/Tester.\n"
             "save/Tester.s02\n");  // renamed before the stop: nothing to do
  recover_save_set("Tester");
  EXPECT_EQ(file_contents("save/Tester.s01"), "new");
  EXPECT_EQ(file_contents("save/Tester.sav"), "new");
  EXPECT_FALSE(file_contents("save/Other.sav"));
  EXPECT_FALSE(file_contents("save/Tester.x/y"));
  EXPECT_FALSE(file_contents("x"));
  // Only the other player's temporary and files in other places are left.
  EXPECT_EQ(file_contents("save/Other.sav.new"), "new");
  EXPECT_EQ(file_contents("save/Tester.x/y.new"), "new");
  EXPECT_EQ(file_contents("x.new"), "new");
  // Tester.s01.new.new is gone, cleared as one of the player's own temporaries, and so is the
  // marker. The listing shows Tester.x but not the file inside it.
  EXPECT_EQ(save_dir_names(),
            (std::vector<std::string>{"Other.sav.new", "Tester.s01", "Tester.sav", "Tester.x"}));
}

TEST_F(SaveSetTest, RecoveryWithoutAMarkerThrowsThePlayersTemporariesAway) {
  // Testers.sav.new tests that the match includes the dot after the name: "Tester" is also the
  // start of "Testers". The marker's own temporary counts as uncommitted and goes with the rest.
  for (const char* path : {"save/Tester.sav", "save/Tester.sav.new", "save/Tester.s01.new",
                           "save/Tester.sav.commit.new", "save/Testers.sav.new", "save/.sav.new"}) {
    write_file(path, "x");
  }
  recover_save_set("Tester");
  EXPECT_EQ(save_dir_names(), (std::vector<std::string>{".sav.new", "Tester.sav", "Testers.sav.new"}));

  // The player without a name has his own marker and temporaries.
  EXPECT_EQ(save_set_marker_path(""), "save/.sav.commit");
  // With an empty name the files start with the dot itself, so .sav.new goes while Testers.sav.new
  // stays.
  recover_save_set("");
  EXPECT_EQ(save_dir_names(), (std::vector<std::string>{"Tester.sav", "Testers.sav.new"}));
}

TEST_F(SaveSetTest, ReadWholeFileOpensOnlyRegularFiles) {
  // The length is given because the text holds a zero byte, at which a plain C string would end.
  write_file("save/Tester.sav", std::string("a\0b", 3));
  // Starts non-empty to show that a read replaces the old contents instead of adding to them.
  std::vector<uint8_t> bytes = {7};
  EXPECT_TRUE(read_whole_file("save/Tester.sav", bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{'a', 0, 'b'}));
  EXPECT_FALSE(read_whole_file("save/missing", bytes));
  // A failed read empties the vector too, so a caller is not left with the bytes of the file read
  // before.
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(read_whole_file("save", bytes));
}

}  // namespace
