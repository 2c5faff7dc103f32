// The main loop that drives every creature, and the hooks by which the hero's
// actions reach the saved games above this layer.
#pragma once

#include <string>

class LEVEL;
class MONSTER;

// One round of the loop: the hero to the end of the order when due, the
// followers, the passes, the look and redraw, and one world turn (none when
// an action changed the level).
void run_turn_loop_once(LEVEL& level);
[[noreturn]] void run_turn_loop(const std::string& name);

// A creature the level change takes out of play while code of its own may
// still be running (the hero whose stairs action changed the level). It
// leaves the map at once (call it before the next level is laid out) and
// is deleted once the loop has left its action.
void retire_creature(MONSTER* creature);
void release_retired_creatures();
// At the program's end: the retired creatures, and the hero with his
// followers when he is on no list of the level.
void release_creatures_off_lists(LEVEL& level);

// What the hero's actions need of the layers above, registered at start-up.
struct HERO_SERVICES {
  // Returns only when the save could not write its files (the error is in
  // the message panel).
  void (*save_and_quit)(const std::string& name) = nullptr;
  void (*delete_save_files)(const std::string& name) = nullptr;
  // The holo terminal behind stairs to "Genetic Machine".
  bool (*run_holo_terminal)() = nullptr;
};

extern HERO_SERVICES hero_services;
