// What a creature read back must hold for the game to use it safely.
#pragma once

#include <list>

class MONSTER;
class TOSAVE;

// Run after the fix-up pass that resolved the creature's references: its
// attributes belong to it, it wields and wears only its natural weapon and
// skin or what it carries, everything it carries has it as carrier, and a
// robot's shell is carried by the robot. A file that links otherwise is
// refused as invalid data.
void check_creature_links(const MONSTER& creature);

// Run once a file's references are resolved, over every item it read:
// only those in `lying` may say they lie on the map (any other would move
// or remove counts of cells it does not stand on), and a robot shell's
// parts are each held by that one shell, which they name, and by nobody
// else.
void check_loaded_items(const std::list<TOSAVE*>& lying);
