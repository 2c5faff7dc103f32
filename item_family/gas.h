// Gas clouds and fires, one per map cell and kind. Not items: the level's
// gas list owns them and every cloud on the map is counted in its cell.
#pragma once

#include <cstdint>

#include "core/znaczek.h"

class GAZ : public ZNACZEK {
 public:
  GAZ();
  GAZ(const GAZ&) = delete;
  GAZ& operator=(const GAZ&) = delete;
  // A cloud still on the map gives its cell's count back, so that clearing
  // the level leaves no stale counts.
  ~GAZ() override;
  uint32_t save() override;
  bool load() override;

  // Keeps the cells' gas counts right.
  bool set_position(int32_t new_x, int32_t new_y) override;
  void draw() override;

  // The cloud's operations, in slot order.
  virtual void affect_creature();
  virtual void destroy();
  virtual void upkeep();

  int32_t density = 0;  // the cloud goes once this falls below 1
  int32_t kind = 0;     // property bits it carries: smoke, fire, poisons...

  // The next cloud on the same cell, in the order of the level's gas list.
  GAZ* next_on_cell() const { return next_on_cell_; }

 private:
  friend class GAS_CELLS;
  // Each cell's clouds are chained, so that finding the clouds of a cell
  // never walks the whole gas list.
  GAZ* previous_on_cell_ = nullptr;
  GAZ* next_on_cell_ = nullptr;
  int32_t chained_x_ = -1;  // the cell whose chain holds it; -1 for none
  int32_t chained_y_ = -1;
};

// The first cloud standing at (x, y) in the order of the level's gas list
// (follow next_on_cell for the others), or none.
GAZ* first_gas_at(int32_t x, int32_t y);

// Fire: a cloud of the incendiary kind.
class OGIEN : public GAZ {
 public:
  OGIEN();
  uint32_t save() override;
  bool load() override;

  void draw() override;
  void affect_creature() override;
  void upkeep() override;

  virtual void burn_items();
};
