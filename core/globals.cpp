#include "core/globals.h"

#include "core/descriptions.h"
#include "core/engine_hooks.h"
#include "core/keys.h"
#include "core/messages.h"
#include "core/options.h"

// Construction order matters to the later services: keep it.
MESSAGE_BUFFER message_buffer;
DESCRIPTION_STORE description_store;
std::string player_name;
KEY_TABLE key_table;
OPTIONS options;
ENGINE_HOOKS engine_hooks;
