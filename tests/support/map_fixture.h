// Maps drawn as ASCII pictures over terrain prototypes made in code, with no
// definition file read.
//
// Picture legend (row r is y = r, character c is x = c):
//   '#' "Wall"        'B' "Border"          'W' "Weak Wall"
//   '.' "Floor"       '>' "Stairs (down)"   ':' "Collapsed Ceiling"
//   '+' "Door (closed)"                     '\'' "Door (opened)"
//   '@' and '0'-'9'   "Floor", with the cell remembered as a label
// Cells the picture does not reach take the fill terrain ("Wall" by default).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "tests/support/test_world.h"
#include "world/map.h"

// Builds a fresh set of the test terrains (every call starts over, so a test
// may change a prototype freely) and registers their lookup as the map's
// terrain finder. A name with no terrain ends like the registry's lookup:
// "\nBLAD! Nie znaleziono w definicjach terenu %s\n\n", exit 100.
void install_test_terrains();
// A prototype of the current set; throws std::out_of_range for an unknown name.
CELL& test_terrain(const std::string& name);
// The finder that install_test_terrains registers.
const CELL& find_test_terrain(const std::string& name);

struct MapPicture {
  std::map<char, POINT> labels;
  // The labelled cell; throws std::out_of_range when the label is missing.
  POINT at(char label) const { return labels.at(label); }
};

// Lays the picture over the whole map by terrain assignment; the per-cell
// state of the map's cells is left as it was. Throws std::invalid_argument
// for a character outside the legend or a picture larger than the map.
MapPicture draw_picture(MAP& map, const std::vector<std::string>& rows, char fill = '#');

// A test over one map of its own, with test doubles for what the level object
// answers: whether the hero is on the level, and the weights of the items at
// a cell. The map is registered as the level's map; the services registered
// before the test are given back after it.
class MapTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Replaces the map with a fresh one holding the picture.
  MapPicture picture(const std::vector<std::string>& rows, char fill = '#');

  void set_hero_present(bool present);
  void set_item_weights(int32_t x, int32_t y, std::vector<int32_t> weights);

  std::unique_ptr<MAP> map;

 private:
  MAP_SERVICES saved_services_;  // given back at TearDown
};
