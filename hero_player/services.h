// Start-up wiring: tells the lower layers where the services above them are.
#pragma once

// Registers every service the engine's lower layers call upwards: the
// level's map and hero flag, the item family's door weights, the registry's
// terrain lookup, unidentified colours and starting items, and whether the
// hero is dead (the message panel goes silent then).
void register_game_services();
