// Wires what the lower layers need of the saved games: the level change's
// file operations.
#pragma once

void register_persistence_services();
