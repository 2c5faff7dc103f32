// The world every test above the map stands on: a clean level object over a
// map drawn from an ASCII picture, terrain prototypes made in code and held
// by the definitions registry, the services of the families registered, and
// the unique-number counter back at its start.
#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/map_fixture.h"
#include "world/level.h"

class WorldTest : public EngineTest {
 protected:
  void SetUp() override;
  // Deletes what the level holds and checks that every cell's item, gas
  // and creature bookkeeping went back to nothing.
  void TearDown() override;

  // Lays a picture over the level's map (cells outside it are walls).
  MapPicture picture(const std::vector<std::string>& rows, char fill = '#');

  // A walled 40 x 24 floor with one wall at (10, 3).
  static std::vector<std::string> walled_floor();

  // Stairs on the level's map at (x, y), leading to the target level.
  static SCHODY* lay_stairs(int32_t x, int32_t y, const std::string& target, int32_t link = 1,
                            uint8_t down = 1);
};

// Reads every shipped data file as start-up does, in place of the fixture's
// own terrains, with the game's services registered; false when a reader
// reported false. The progress lines they print go to `console`.
bool load_shipped_definitions(std::string& console);

// Puts the level object back to how the program starts: no objects, no
// records or links, turn 0, no hero, every cell a default cell.
void reset_level_object();
