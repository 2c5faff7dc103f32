// Every global object of the program, built in this order before main runs:
// the level's cells draw their unique numbers from the counter as they are
// made, so nothing that draws numbers may come before them.
#include "core/descriptions.h"
#include "core/globals.h"
#include "core/keys.h"
#include "core/messages.h"
#include "core/options.h"
#include "data_defs/definitions.h"
#include "world/level.h"

MESSAGE_BUFFER message_buffer;
DEFINITIONS definitions;
DESCRIPTION_STORE description_store;
LEVEL level;
std::string player_name;
KEY_TABLE key_table;
OPTIONS options;
