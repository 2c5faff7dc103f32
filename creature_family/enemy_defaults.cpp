// What every creature's look inherits: on the level with searchlights that
// keep relighting, each look lights their beams again.
#include "creature_family/animals.h"
#include "creature_family/creature_record.h"
#include "world/level.h"

namespace {

// Computing a field of view clears every lit mark; on this level the beams
// are drawn again after each look so that lit cells stay lit.
constexpr char relit_searchlights_level[] = "ben";

}  // namespace

bool MONSTER::look_around() {
  if (level.id != relit_searchlights_level) return true;
  // A look of a searchlight adds nothing to the list: the walk may stay on it.
  for (TOSAVE* entry : level.creatures) {
    if (REFLEKTOR* searchlight = as_reflektor(as_creature_entry(entry))) searchlight->look_around();
  }
  return true;
}
