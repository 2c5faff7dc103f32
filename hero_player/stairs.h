// The ways the hero leaves a level: by stairs (with his followers) or by
// dying.
#pragma once

#include <cstdint>

class BOHATER;
class MAP;
class SCHODY;

// The stairs the hero came through, first match on the map: they lead back
// to his previous level by his arrival link. Null when the map has none.
SCHODY* arrival_stairs(const MAP& map, const BOHATER& hero);

// Direction 0 up, 1 down: true when stairs of that direction stood on the
// hero's cell and were used (the level may have changed: the caller must not
// touch the hero it called with). A change whose save cannot write its files
// is false too: the error is in the message panel, the hero where he stood.
bool use_stairs(BOHATER& hero, int32_t direction);
// The death sequence: the save files removed, death.htm written, the death
// screen, exit 0.
[[noreturn]] void player_death();
