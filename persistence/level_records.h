// The level record on its own, in memory: what the level's save writes to
// its file and its load reads back, without the disk and the save pass.
#pragma once

class LEVEL;
struct SAVE_STREAM;

// Appends the level record to the stream. Takes the hero's followers off
// the map first and leaves him and them out of the creatures written; the
// level's save takes them off the creature list once its files are on the
// disk. The saved flags stay set until the pass ends.
void write_level_record(LEVEL& level, SAVE_STREAM& stream);
// Reads a level record from the stream's position into the emptied level,
// resolves every reference read so far and checks what the record holds
// against itself. The load tables are left to the caller.
void read_level_record(LEVEL& level, SAVE_STREAM& stream);
