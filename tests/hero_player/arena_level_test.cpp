/*
 * Checks what build_arena_level puts on the map by reading the terrain back as rows of characters
 * and by looking at the item list and the hero. The tests share the level and definitions of
 * WorldTest, and the maze follows from the random generator's state. So a test that needs a given
 * maze sets the generator just before the build, and one that builds again clears the level first.
 */
#include <gtest/gtest.h>

#include "core/random.h"
#include "data_defs/definitions.h"
#include "hero_player/arena_level.h"
#include "hero_player/hero.h"
#include "item_family/items.h"
#include "tests/support/seeded_draws.h"
#include "tests/support/world_fixture.h"

namespace {

class ArenaLevelTest : public WorldTest {
 protected:
  // The base set-up runs first; the definition added after it has the name that the first test
  // expects on the hidden item.
  void SetUp() override {
    WorldTest::SetUp();
    auto* junk = new SMIEC;
    junk->name = "Incrase Range";
    definitions.item_definitions.push_back(junk);
  }

  // The map is indexed [x][y] but the result [y][x], so callers write rows[y][x]. An unknown
  // terrain becomes '?', which matches none of the expected characters.
  std::vector<std::string> terrains() const {
    std::vector<std::string> rows;
    for (int32_t y = 0; y < map_height; ++y) {
      std::string row;
      for (int32_t x = 0; x < map_width; ++x) {
        const std::string& t = level.map.cells[x][y].terrain;
        row += t == "Border" ? 'B' : t == "Wall" ? '#' : t == "Weak Wall" ? 'W' : t == "Floor" ? '.' : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(ArenaLevelTest, TheMazeHasItsBorderPillarsAndOneHiddenItem) {
  for (uint32_t seed : {1u, 77u, 2026u, 123456u}) {
    SCOPED_TRACE(seed);
    level.clear_level();
    init_genrand(seed);
    build_arena_level(level.map);
    const std::vector<std::string> rows = terrains();
    for (int32_t y = 0; y < map_height; ++y) {
      for (int32_t x = 0; x < map_width; ++x) {
        // Inside the border lie columns 2 to 37 and rows 2 to 21. There (3,3), odd in both, is a
        // pillar, while (3,2) may be open.
        const bool border = x < 2 || x >= 38 || y < 2 || y >= 22;
        const char c = rows[y][x];
        if (border) {
          EXPECT_EQ(c, 'B') << x << "," << y;
        } else if (x % 2 == 1 && y % 2 == 1) {
          EXPECT_EQ(c, '#') << x << "," << y;
        } else {
          EXPECT_TRUE(c == '.' || c == 'W') << x << "," << y;
        }
      }
    }
    for (POINT open : {POINT{2, 2}, POINT{2, 3}, POINT{3, 2}}) EXPECT_EQ(rows[open.y][open.x], '.');
    ASSERT_EQ(level.items.size(), 1u);  // 320 tries always find some floor here
    for (TOSAVE* object : level.items) {
      auto* item = static_cast<ITEM*>(object);
      EXPECT_EQ(item->name, "Incrase Range");
      EXPECT_EQ(rows[item->y][item->x], 'W');
      EXPECT_EQ(level.map.get_item_count(item->x, item->y), 1);
    }
  }
}

TEST_F(ArenaLevelTest, AFirstTryOnTheStartCellsHidesTheItemUnderTheNextWeakWall) {
  for (POINT start : {POINT{2, 2}, POINT{2, 3}, POINT{3, 2}}) {
    SCOPED_TRACE(testing::Message() << start.x << "," << start.y);
    level.clear_level();
    POINT second{};
    // Repeats the builder's draws in order, column then row; the braces keep that order for the
    // second pair. Draws stay below 38 and 22, so only the low border needs ruling out: (4,3)
    // passes, (3,3) is a pillar.
    seed_where([&] {
      if (random_below(38) != start.x || random_below(22) != start.y) return false;
      second = {random_below(38), random_below(22)};
      // The second try is the first to make a weak wall: it lands on floor.
      return second.x >= 2 && second.y >= 2 && (second.x % 2 == 0 || second.y % 2 == 0) &&
             !(second == POINT{2, 2} || second == POINT{2, 3} || second == POINT{3, 2});
    });
    build_arena_level(level.map);
    const std::vector<std::string> rows = terrains();
    EXPECT_EQ(rows[start.y][start.x], '.');
    ASSERT_EQ(level.items.size(), 1u);
    const auto* item = static_cast<const ITEM*>(level.items.front());
    EXPECT_EQ((POINT{item->x, item->y}), second);
    EXPECT_EQ(rows[item->y][item->x], 'W');
  }
}

TEST_F(ArenaLevelTest, TheSameSeedBuildsTheSameMaze) {
  init_genrand(99);
  build_arena_level(level.map);
  const std::vector<std::string> first = terrains();
  level.clear_level();
  init_genrand(99);
  build_arena_level(level.map);
  EXPECT_EQ(terrains(), first);
  init_genrand(100);
  level.clear_level();
  build_arena_level(level.map);
  // Without this, a builder that ignored the generator would pass too.
  EXPECT_NE(terrains(), first);
}

TEST_F(ArenaLevelTest, TheHeroStartsInTheCornerAndTheLeftPartIsRemembered) {
  auto* hero = new BOHATER;
  level.creatures.push_back(hero);
  level.hero = hero;
  build_arena_level(level.map);
  EXPECT_EQ(hero->x, 2);
  EXPECT_EQ(hero->y, 2);
  EXPECT_TRUE(level.map.has_monster(2, 2));
  struct Case {
    int32_t x, y;
    bool remembered;
  };
  // The cases straddle the edges of columns 1 to 22 and rows 3 to 22.
  for (const Case& c : {Case{1, 3, true}, Case{22, 22, true}, Case{5, 10, true}, Case{0, 3, false},
                        Case{23, 3, false}, Case{5, 2, false}, Case{5, 23, false}}) {
    const CELL& cell = level.map.cells[c.x][c.y];
    EXPECT_EQ(cell.remembered, c.remembered) << c.x << "," << c.y;
    if (c.remembered) {
      EXPECT_EQ(cell.remembered_glyph, cell.glyph) << c.x << "," << c.y;
    }
  }
}

}  // namespace
