/*
 * Stores run_holo_terminal in hero_services, through which callers reach the terminal.
 */
#include "terminal_ui/services.h"

#include "hero_player/turn_loop.h"
#include "terminal_ui/holo_terminal.h"

void register_terminal_services() { hero_services.run_holo_terminal = run_holo_terminal; }
