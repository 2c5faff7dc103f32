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
};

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
