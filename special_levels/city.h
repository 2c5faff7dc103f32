// The city: rooms grown in rings out of a central room inside a block of
// plastic walls, each joined to its parent by a straight corridor ending in
// a door of a random kind. The genetic laboratory ("gl0") gets the way out
// to the city and the genetic machine in place of its linked up stairs.
#pragma once

class MAP;

// One attempt; false, with no stairs made, when fewer than 10 rooms came of it.
bool try_build_city_level(MAP& map);
// Attempts until one succeeds.
void build_city_level(MAP& map);
