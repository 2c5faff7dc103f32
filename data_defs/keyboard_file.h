// data/keyboard.def: the key code of each player command.
#pragma once

class DEFINITIONS;

inline constexpr const char* keyboard_file_name = "data/keyboard.def";

// Binds the commands the file names in key_table; the others keep their
// defaults. Every failure ends the program. The registry is not used.
bool load_keyboard(DEFINITIONS& registry);
