// Every global object of the program, built in this order before main runs:
// the level's cells draw their unique numbers from the counter as they are
// made, so nothing that draws numbers may come before them.
#include "core/descriptions.h"
#include "core/globals.h"
#include "core/keys.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/tosave.h"
#include "data_defs/definitions.h"
#include "world/level.h"

MESSAGE_BUFFER message_buffer;
DEFINITIONS definitions;
DESCRIPTION_STORE description_store;
// The save context, before the level: emptying the level empties its
// reading tables, down to the level's own destruction at exit.
std::vector<POINTER_FIXUP> pending_fixups;
std::map<uint32_t, TOSAVE*> loaded_objects;
std::vector<TOSAVE*> saved_objects;
LEVEL level;
std::string player_name;
KEY_TABLE key_table;
OPTIONS options;
