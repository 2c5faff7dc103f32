// What the bombs need from the hero above them, registered at start-up.
#pragma once

#include <string>

struct BOMB_SERVICES {
  // The hero learns the item name: a bomb seen going off is identified.
  // Asked only when the bomb's cell is visible; missing then, it stops the
  // program.
  void (*hero_learns_item_name)(const std::string& name) = nullptr;
};

extern BOMB_SERVICES bomb_services;
