// Anything shown on the map as one character: items, creatures, gases.
#pragma once

#include <cstdint>
#include <string>

#include "core/tosave.h"

class ZNACZEK : public TOSAVE {
 public:
  ZNACZEK();
  ~ZNACZEK() override;
  uint32_t save() override;
  bool load() override;

  // At the marker's own position.
  virtual void draw();
  // Always sets the colour; prints only on the map (x and y not negative).
  virtual void draw_at(int32_t x, int32_t y);
  // Overrides keep the map's per-cell counters right, then call this.
  virtual bool set_position(int32_t x, int32_t y);

  void set_name(const std::string& new_name);
  // Copies the marker's own fields (not the persistent identity): the part
  // every item and creature copy shares.
  void copy_marker_fields(const ZNACZEK& other);

  int32_t x = -1;  // -1: not on the map
  int32_t y = -1;
  std::string name;
  int8_t colour = 0;
  char glyph = ' ';
  bool invisible = false;
  bool destroyed = false;
};
