// The main loop: every due creature chooses and performs an action and is
// rescheduled by its cost; when nobody is due any more, the world turns.
// The loop knows nothing of what the codes mean.
#include "hero_player/turn_loop.h"

#include <algorithm>
#include <vector>

#include "core/globals.h"
#include "core/messages.h"
#include "creature_family/monster.h"
#include "hero_player/hero.h"
#include "item_family/level_view.h"
#include "world/level.h"

constinit HERO_SERVICES hero_services;

namespace {

// An action that returns this has changed the level under the loop.
constexpr int32_t level_changed = -1;

// Never destroyed: the level's teardown at the program's end, whenever it
// runs, may still release what it holds.
std::vector<MONSTER*>& retired = *new std::vector<MONSTER*>;

bool is_stunned(const BOHATER& hero) { return hero.status[status_index::STUN] > 0; }

// What the hero sees, and (unless he is stunned) the level view and the
// messages shown again.
void look_and_redraw(BOHATER& hero) {
  hero.look_around();
  if (is_stunned(hero)) return;
  clear_screen();
  draw_level_view();
  message_buffer.clear_message_panel();
  message_buffer.flush_messages();
}

// Once due, the hero acts last in the order. A hero whose saved time lies
// below the level's turn is due as well: testing for equality alone would
// leave him out for ever, and the world would turn without a key read.
void put_hero_last_when_due(LEVEL& level) {
  BOHATER* hero = level.hero;
  if (!hero || !is_due(*hero, level.turn)) return;
  level.creatures.remove(hero);
  if (!level.hero_present) {
    // Back in the turn order: his cell was kept blocked while he was away.
    level.hero_present = true;
    level.map.restore_blocks_move(hero->x, hero->y);
  }
  level.creatures.push_back(hero);
}

// Passes over the creature list until one lets nobody act; false when an
// action changed the level (the loop starts over, no world turn).
bool run_passes(LEVEL& level) {
  bool acted = true;
  while (acted) {
    acted = false;
    level.bring_in_followers();
    // Creatures appended during the pass (followers, spawns, splits) are
    // reached in the same pass: a list keeps its iterators on push_back.
    for (auto entry = level.creatures.begin(); entry != level.creatures.end(); ++entry) {
      MONSTER* creature = as_creature_entry(*entry);
      if (creature->dead || !is_due(*creature, level.turn)) continue;
      acted = true;
      const int32_t action = creature->pobierz_akcje();
      const int32_t cost = creature->wykonaj_akcje(action);
      // The creature may have been freed with the old level: do not touch it.
      if (cost == level_changed) return false;
      // A dead hero ends the passes; the world turn's purge then ends the game.
      if (level.hero) acted = !level.hero->dead;
      schedule_next_action(*creature, cost);
      if (creature == level.hero) look_and_redraw(*level.hero);
    }
  }
  return true;
}

}  // namespace

void retire_creature(MONSTER* creature) {
  if (!creature) return;
  // Off the map it is leaving now: by the time it is deleted its old cell
  // belongs to the next level, whose flags are not its to clear.
  creature->set_position(-1, -1);
  retired.push_back(creature);
}

void release_retired_creatures() {
  std::vector<MONSTER*> leaving;
  leaving.swap(retired);
  for (MONSTER* creature : leaving) delete creature;
}

void release_creatures_off_lists(LEVEL& level) {
  release_retired_creatures();
  BOHATER* hero = level.hero;
  if (!hero || std::find(level.creatures.begin(), level.creatures.end(), hero) != level.creatures.end()) return;
  level.hero = nullptr;
  for (MONSTER* follower : hero->followers) {
    if (std::find(level.creatures.begin(), level.creatures.end(), follower) == level.creatures.end()) {
      delete follower;
    }
  }
  hero->followers.clear();
  delete hero;
}

void run_turn_loop_once(LEVEL& level) {
  put_hero_last_when_due(level);
  const bool same_level = run_passes(level);
  // Nothing runs inside the creatures the level change retired any more.
  release_retired_creatures();
  if (!same_level) return;
  if (level.hero) look_and_redraw(*level.hero);
  level.world_turn();
}

void run_turn_loop(const std::string&) {
  for (;;) run_turn_loop_once(level);
}
