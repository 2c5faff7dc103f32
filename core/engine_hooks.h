// What the engine core needs from the layers above it, registered by them at
// start-up. A hook left empty means the layer is not there.
#pragma once

struct ENGINE_HOOKS {
  // Whether the level has a hero and he is dead (messages go silent then).
  bool (*hero_is_dead)() = nullptr;
  // Draws the level view into the shadow screen (no refresh).
  void (*draw_level_view)() = nullptr;
};

extern ENGINE_HOOKS engine_hooks;
