// Wires the holo terminal in as the service the genetic machine's stairs call.
#pragma once

void register_terminal_services();
