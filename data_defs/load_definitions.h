// Reading every data file of the game at start-up, in the order their
// contents depend on each other.
#pragma once

class DEFINITIONS;

// Runs every reader in turn; false as soon as one reports false. A reader
// that meets an error ends the program itself, with its own message.
bool load_definitions(DEFINITIONS& registry);

// Start-up's way to load: a failed load ends the program on the console
// with code 29, without waiting for a key.
void load_definitions_or_exit(DEFINITIONS& registry);
[[noreturn]] void fail_reading_definitions();
