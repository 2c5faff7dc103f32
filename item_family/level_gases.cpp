// The level's operations on gas clouds and fires.
#include "world/level.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/saturate.h"
#include "item_family/gas.h"
#include "item_family/item.h"

namespace {

GAZ* _gas_of_kind_at(int32_t x, int32_t y, int32_t kind) {
  for (GAZ* gas = first_gas_at(x, y); gas; gas = gas->next_on_cell()) {
    if (gas->kind == kind) return gas;
  }
  return nullptr;
}

}  // namespace

int32_t LEVEL::gas_density_at(int32_t x, int32_t y) {
  int64_t sum = 0;
  for (const GAZ* gas = first_gas_at(x, y); gas; gas = gas->next_on_cell()) sum += gas->density;
  return saturate_int32(sum);
}

bool LEVEL::add_gas(int32_t x, int32_t y, int32_t kind, int32_t amount) {
  if (map.blocks_move(x, y)) return false;
  if (map.get_gas_count(x, y) > 0) {
    if (GAZ* same = _gas_of_kind_at(x, y, kind)) {
      same->density = saturate_int32(int64_t{same->density} + amount);
      return true;
    }
  }
  GAZ* cloud = (kind & property::INCENDIARY) ? new OGIEN : new GAZ;
  cloud->kind = kind;
  cloud->density = amount;
  cloud->set_position(x, y);
  gases.push_back(cloud);
  return true;
}

// Clouds a cloud or fire adds during the pass have their turn in it too.
void LEVEL::tick_gases() {
  for (auto it = gases.begin(); it != gases.end(); ++it) static_cast<GAZ*>(*it)->upkeep();
}
