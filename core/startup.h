// The program's start and end: the player name from the command line, the
// intro screen, and the plain way out.
#pragma once

#include <string>

// The first argument when every character is a letter, a digit or a blank;
// otherwise (or without one) the empty name.
std::string accepted_player_name(int argc, char** argv);

// Centred intro lines; the caller refreshes and waits.
void show_intro_screen();

// Clears the screen, gives the terminal back and exits with 0.
[[noreturn]] void close_and_exit();
