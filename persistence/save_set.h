// How the files of one save reach the disk together: an interrupted save
// (the process killed, the disk full) leaves either the game as it was
// before the save or as it is after it, never a mix that fails to load.
//
// Every file of a set is written to "<path>.new" and flushed; then the
// marker "save/<player>.sav.commit" names the set; then the temporaries
// are renamed into place and the marker removed. Start-up finishes a set
// whose marker it finds and throws away temporaries without one. The names
// cannot meet a real save file: player names hold no '.', and no level id
// ends in ".new" or is "sav.commit".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/save_failure.h"


// Starts collecting the files of one save (the level's save pass). Sets do
// not nest.
void begin_save_set();
bool save_set_open();
// A whole file. Inside a set it is kept until the commit; outside one it is
// replaced on its own at once (temporary, flush, rename). A file that cannot
// be written throws SAVE_FAILED with its failure; an unfinished set is
// thrown away first, so the earlier game stays.
void write_save_file(const std::string& path, const std::vector<uint8_t>& bytes,
                     const SAVE_FAILURE& failure);
// Writes the collected files as one set; SAVE_FAILED as above. A failure
// after the set's marker is down leaves the set for the next start (or the
// next save) to complete.
void commit_save_set();

// At start-up, before the saved game is looked for: completes or discards
// what an interrupted save of this player left. False when a set could not
// be completed: everything then stays for the next try.
bool recover_save_set(const std::string& player);

// "save/<base>.": what every file of a player's set starts with. The base
// is the player name cut to save_base_limit bytes, so that every name of
// the set fits in a file name.
inline constexpr size_t save_base_limit = 200;
std::string save_file_prefix(const std::string& player);

// The marker of a player's set.
std::string save_set_marker_path(const std::string& player);

// Every file in save/ of the player's set, whatever its extension.
std::vector<std::string> files_of_player(const std::string& player);

// Reads a whole regular file (never waiting on a pipe or a device); false
// when it does not open or is no regular file.
bool read_whole_file(const std::string& path, std::vector<uint8_t>& bytes);

// For tests: called before every disk step of a save with its number
// (counted from 0 since the hook was set) and what it does. A hook may
// throw to stand for the process dying there, or return false to make the
// step fail as a full disk would.
using SAVE_STEP_HOOK = bool (*)(int step, const std::string& what);
void set_save_step_hook(SAVE_STEP_HOOK hook);
