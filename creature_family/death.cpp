// Death: experience for the hero, what a death leaves behind (a bomb, a
// split, the marks that warn others off), and the queue to the purge.
#include "core/geometry.h"
#include "core/globals.h"
#include "core/random.h"
#include "creature_family/conditions.h"
#include "creature_family/intelligent.h"
#include "creature_family/upward_services.h"
#include "item_family/items.h"
#include "world/level.h"
#include "world/map.h"

namespace {

// What the cells round a death tell the creatures that look at them.
constexpr int32_t death_mark = 4;
constexpr int split_tries = 10;

// A neighbour of (x, y) or the cell itself, x offset drawn first.
POINT _random_cell_around(int32_t x, int32_t y) {
  const int32_t dx = random_below(3) - 1;
  const int32_t dy = random_below(3) - 1;
  return {x + dx, y + dy};
}

void _set_death_mark(int32_t x, int32_t y) {
  if (!level.map.is_inside(x, y)) return;
  level.map.cells[x][y].marks = death_mark;
  level.map.note_view_mark(x, y);
}

void _lay_death_marks(const MONSTER& creature) {
  _set_death_mark(creature.x, creature.y);
  for (int i = 0; i < 5; ++i) {
    const POINT cell = _random_cell_around(creature.x, creature.y);
    _set_death_mark(cell.x, cell.y);
  }
}

// An armed "Big Bomb" with a wide blast where the creature stood.
void _leave_bomb(const MONSTER& creature) {
  ITEM* item = factory_create_item(creature.x, creature.y, "Big Bomb");
  if (item == nullptr) return;
  item->Aktywuj();
  if (GRANAT* bomb = as_granat(item)) {
    bomb->rng = 6;
    bomb->dly = 0;
  }
}

// Up to ten draws round the creature for a free cell; the facing is drawn
// anew before each round of draws.
bool _free_cell_for_split(MONSTER& creature, POINT& cell) {
  creature.direction = random_below(8);
  for (int i = 0; i < split_tries; ++i) {
    cell = _random_cell_around(creature.x, creature.y);
    if (level.is_cell_free(cell.x, cell.y)) return true;
  }
  return false;
}

// Every creature that was after the dying one looks elsewhere.
void _release_targeters(const MONSTER& dying) {
  for (TOSAVE* entry : level.creatures) {
    MONSTER* creature = as_creature_entry(entry);
    if (creature->target == &dying) creature->forget_target();
  }
}

// Off the turn order: marked dead, queued for the purge, and nobody's target.
void _queue_for_purge(MONSTER& creature) {
  creature.dead = true;
  level.dead_creatures.push_back(&creature);
  _release_targeters(creature);
}

// A splitter gives way to a bigger one beside it, or after ten failed draws
// to an ordinary one. The splitter itself leaves the turn order as a dead
// creature does, so that it cannot hold up the level's end from off the map.
bool _split(MONSTER& creature) {
  POINT cell;
  const char* replacement = nullptr;
  bool announce = false;
  if (_free_cell_for_split(creature, cell)) {
    replacement = "Big Monster";
    announce = true;
  } else if (_free_cell_for_split(creature, cell)) {
    replacement = "Monster";
  } else {
    return false;
  }
  creature.set_position(-1, -1);
  if (announce) tell_about(creature, " splits!", 14);
  factory_create_monster(cell.x, cell.y, replacement);
  _queue_for_purge(creature);
  return true;
}

}  // namespace

bool MONSTER::die() {
  if (dead) return false;
  if (MONSTER* hero = level_hero(); hero != nullptr && is_hostile_to(this, hero)) {
    hero_add_experience(*hero, experience_value);
  }
  if ((features & creature_feature::EXPLODE) != 0) {
    _leave_bomb(*this);
  } else if ((features & creature_feature::SPLITTER) != 0) {
    if (_split(*this)) return false;
  } else {
    _lay_death_marks(*this);
  }
  // The hero's body stays where he fell.
  if (is_hero(this)) {
    glyph = '%';
  } else {
    set_position(-1, -1);
  }
  _queue_for_purge(*this);
  return true;
}

bool INTELIGENTNY::die() {
  // A copy of the list: every item taken out leaves it.
  const ITEM_LIST carried = inventory;
  for (ITEM* item : carried) remove_from_inventory(item);
  return MONSTER::die();
}

void WROGI::forget_target() {
  MONSTER::forget_target();
  enemy_x = x;
  enemy_y = y;
}
