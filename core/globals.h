// The engine core's global services. Each is defined once, in globals.cpp,
// in the order the program builds them.
#pragma once

#include <string>

class MESSAGE_BUFFER;
class DESCRIPTION_STORE;
class KEY_TABLE;
class OPTIONS;

extern MESSAGE_BUFFER message_buffer;
extern DESCRIPTION_STORE description_store;
extern std::string player_name;
extern KEY_TABLE key_table;
extern OPTIONS options;
