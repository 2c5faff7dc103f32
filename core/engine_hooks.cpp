/*
 * Holds the hook table, whose pointers are null before any constructor runs.
 */
#include "core/engine_hooks.h"

constinit ENGINE_HOOKS engine_hooks;
