// Every special level, built from the shipped data, survives its level's
// save and load cell for cell, with its stairs, creatures and items.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/random.h"
#include "creature_family/monster.h"
#include "data_defs/def_item.h"
#include "hero_player/hero.h"
#include "item_family/items.h"
#include "persistence/game_files.h"
#include "special_levels/building_and_caves.h"
#include "special_levels/bunker_and_doctor.h"
#include "special_levels/city.h"
#include "special_levels/platform_rand.h"
#include "special_levels/space_ship.h"
#include "special_levels/surface_and_mines.h"
#include "tests/persistence/persistence_fixture.h"
#include "world/level.h"

namespace {

class SpecialLevelsRoundTripTest : public PersistenceTest {
 protected:
  void SetUp() override {
    const std::filesystem::path project = std::filesystem::current_path();
    PersistenceTest::SetUp();
    std::filesystem::current_path(project);
    std::string console;
    ASSERT_TRUE(load_shipped_definitions(console));
    std::filesystem::current_path(dir);
    register_persistence_services();
    reset_platform_rand();
  }

  // As at a start of the program: the level and the hero are gone, their
  // files stay.
  static void drop_everything_but_the_files() {
    BOHATER* hero = level.hero;
    level.clear_level();
    delete hero;
  }
};

// What a player would find of the level: every cell, the stairs, and who
// and what stands where.
struct LEVEL_PICTURE {
  std::vector<std::tuple<std::string, int32_t, bool, bool, bool>> cells;
  std::vector<std::tuple<int32_t, int32_t, std::string, std::string, int32_t, int32_t>> stairs;
  std::map<std::tuple<int32_t, int32_t, std::string>, int32_t> objects;
  std::pair<int32_t, int32_t> hero;

  bool operator==(const LEVEL_PICTURE&) const = default;
};

LEVEL_PICTURE picture_of_level() {
  LEVEL_PICTURE picture;
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      const CELL& cell = level.map.cells[x][y];
      picture.cells.emplace_back(cell.terrain, cell.colour, cell.blocks_move, cell.blocks_sight,
                                 level.map.has_stairs(x, y));
    }
  }
  for (const SCHODY* record : level.map.stairs) {
    picture.stairs.emplace_back(record->x, record->y, record->target_level, record->description,
                                record->leads_down, record->link);
  }
  for (TOSAVE* object : level.creatures) {
    if (object == level.hero) continue;
    const auto* creature = static_cast<const MONSTER*>(object);
    ++picture.objects[{creature->x, creature->y, creature->name}];
  }
  for (TOSAVE* object : level.items) {
    const auto* item = static_cast<const ITEM*>(object);
    ++picture.objects[{item->x, item->y, item->name}];
  }
  picture.hero = {level.hero->x, level.hero->y};
  return picture;
}

TEST_F(SpecialLevelsRoundTripTest, EveryBuilderOnTheShippedDataSavesAndLoadsTheSameLevel) {
  const std::vector<std::pair<const char*, std::function<void(MAP&)>>> builders = {
      {"metal complex", build_metal_complex_level},
      {"caves", build_cave_level},
      {"tunnel caves", [](MAP& map) { build_tunnel_cave_level(map, true); }},
      {"space ship", build_space_ship_level},
      {"rescue capsules", build_rescue_capsules_level},
      {"landing platform", build_landing_platform_level},
      {"dome sector", build_dome_sector_level},
      {"mines", build_mines_level},
      {"city", build_city_level},
      {"bunker", build_bunker_level},
      {"mad doctor", build_mad_doctor_level},
  };
  init_genrand(7);
  for (const auto& [name, build] : builders) {
    SCOPED_TRACE(name);
    // A shipped level, so that its links name real levels and its file
    // has a name.
    level.id = "s01";
    level.exits["s01"] = {"s02"};
    level.entrances["s01"] = {"s03"};
    auto* hero = new BOHATER;
    hero->set_name("Tester");
    level.creatures.push_back(hero);
    level.hero = hero;
    build(level.map);
    if (hero->x == -1) hero->set_position(1, 1);
    // A level left to the hero alone would get its way out on saving.
    int32_t x = -1;
    int32_t y = -1;
    ASSERT_TRUE(random_free_cell(level, x, y));
    ASSERT_NE(create_monster(level, x, y, "Maze Rat"), nullptr);
    const LEVEL_PICTURE built = picture_of_level();
    EXPECT_FALSE(built.stairs.empty());

    level.save();
    drop_everything_but_the_files();
    level.hero = load_player(player_name);
    ASSERT_TRUE(level.load());
    EXPECT_EQ(picture_of_level(), built);
    drop_everything_but_the_files();
  }
}

}  // namespace
