// Bombs: the fuse and its blink, the blast rays on a map, wounds, item and
// terrain damage, the chain through the item list, and the POWER SHIELD
// barrier counters.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/globals.h"
#include "core/messages.h"
#include "creature_family/monster.h"
#include "hero_player/hero.h"
#include "item_family/bomb_fuse.h"
#include "item_family/bombs.h"
#include "item_family/level_view.h"
#include "tests/creature_family/creature_fixture.h"

namespace {

// Builds a message as the buffer holds it: a space, an at sign, one byte with the colour number,
// then the text.
std::string shown(int colour, const std::string& text) {
  return std::string(" @") + static_cast<char>(colour) + text;
}

struct Dummy : ZWIERZAK {};

// Records the effects it is given instead of suffering them.
struct Recorder : ZWIERZAK {
  int32_t apply_effect(int32_t kind, int32_t strength) override {
    effects.push_back({kind, strength});
    return 0;
  }
  std::vector<std::pair<int32_t, int32_t>> effects;
};

class BombTest : public CreatureTest {
 protected:
  // The bomb is entered twice. Its place in all_items fixes when tick_items reaches it, which the
  // chain test depends on, and add_item puts it on its map cell.
  GRANAT* bomb_at(POINT at, int32_t properties, int32_t rng, int32_t pwr, int32_t dly) {
    auto* bomb = new GRANAT;
    bomb->set_position(at.x, at.y);
    bomb->properties = properties;
    bomb->rng = rng;
    bomb->pwr = pwr;
    bomb->dly = dly;
    level.all_items.push_back(bomb);
    level.add_item(bomb);
    return bomb;
  }
  Dummy* creature_at(POINT at, int32_t hp = 5) {
    auto* creature = place<Dummy>(at.x, at.y);
    creature->set_name("Rat");
    // Value and maximum are set together, so a creature starts unhurt and a wound shows as the
    // difference from hp.
    creature->hit_points.value = creature->hit_points.maximum = hp;
    return creature;
  }
  static std::set<std::pair<int32_t, int32_t>> hit_cells(const MAP_GRID& grid) {
    std::set<std::pair<int32_t, int32_t>> cells;
    for (int32_t y = 0; y < map_height; ++y) {
      for (int32_t x = 0; x < map_width; ++x) {
        // The grid is stored row by row, y * map_width + x. An entry above 0 is a hit of that
        // strength; 0 (just past a ray's last point) and -1 (behind a blocking cell) are not hits.
        if (grid[static_cast<size_t>(y) * map_width + x] > 0) cells.insert({x, y});
      }
    }
    return cells;
  }
  static int32_t entry(const MAP_GRID& grid, int32_t x, int32_t y) {
    return grid[static_cast<size_t>(y) * map_width + x];
  }
};

// The bomb's cell is (5, 2). A wall piece lies right above it at (5, 1), the weak wall two cells
// west at (3, 2), the creature cells 1 and 2 to the east, and open floor to the south.
const std::vector<std::string> blast_map = {
    "###########",  //
    "#....#....#",  //
    "#..W.@12..#",  //
    "#.........#",  //
    "#.........#",  //
    "#.........#",  //
    "#.........#",  //
    "###########",
};

TEST_F(BombTest, ArmingSetsFuseAndOneHitPointOnce) {
  GRANAT* bomb = bomb_at({5, 5}, property::EXPLOSIVE, 3, 3, 7);
  EXPECT_EQ(bomb->hit_points, 20);
  EXPECT_EQ(bomb->timer, -1);
  EXPECT_TRUE(bomb->Aktywuj());
  EXPECT_EQ(bomb->timer, 7);
  EXPECT_EQ(bomb->hit_points, 1);
  EXPECT_TRUE(bomb->activated);
  // Moved off the delay of 7, so a second arming that restarted the fuse would be noticed.
  bomb->timer = 4;
  EXPECT_FALSE(bomb->Aktywuj()) << "an armed bomb is not armed again";
  EXPECT_EQ(bomb->timer, 4);
}

TEST_F(BombTest, FuseCountsDownAndGlyphBlinks) {
  GRANAT* bomb = bomb_at({5, 5}, property::NORMAL, 3, 3, 3);
  // The glyph holds for two turns at a time: small in 99 and 100, capital in 101 and 102, small
  // again in 103.
  const std::pair<uint32_t, char> glyphs[] = {{99, 'o'}, {100, 'o'}, {101, 'O'}, {102, 'O'}, {103, 'o'}};
  for (const auto& [turn, glyph] : glyphs) {
    level.turn = turn;
    bomb->upkeep();
    EXPECT_EQ(bomb->glyph, glyph) << "turn " << turn;
  }
  EXPECT_EQ(bomb->timer, -1) << "an unarmed bomb does not count";
  // The fuse starts at 3, so the calls take it to 2, 1 and 0, and the bomb goes off in the third.
  bomb->Aktywuj();
  bomb->upkeep();
  EXPECT_EQ(bomb->timer, 2);
  bomb->upkeep();
  EXPECT_EQ(bomb->timer, 1);
  EXPECT_FALSE(bomb->exploded);
  bomb->upkeep();
  EXPECT_TRUE(bomb->exploded) << "a bomb of no kind is spent and stays";
  EXPECT_FALSE(is_destroyed(bomb));
}

TEST_F(BombTest, CarriedBombDoesNotCount) {
  GRANAT* bomb = bomb_at({5, 5}, property::EXPLOSIVE, 3, 3, 2);
  Dummy* carrier = creature_at({6, 6});
  bomb->Aktywuj();
  // Taken off its cell before it gets an owner, so it is not on the map and in someone's hands at
  // once.
  level.remove_item(bomb);
  bomb->wlasciciel = carrier;
  bomb->upkeep();
  bomb->upkeep();
  EXPECT_EQ(bomb->timer, 2);
  EXPECT_EQ(bomb->x, 6) << "a carried bomb follows its carrier";
  bomb->wlasciciel = nullptr;
}

TEST_F(BombTest, RaysStopAtFirstBlockingCellWhichIsHit) {
  MapPicture map = picture(blast_map);
  GRANAT* bomb = bomb_at(map.at('@'), property::EXPLOSIVE, 4, 6, 1);
  MAP_GRID grid;
  // Range 4 means the bomb's own cell and three more on each side. The strength starts at the
  // power of 6 and falls by one a cell, giving 5, 4 and 3 to the east.
  bomb->compute_blast(grid);
  const std::set<std::pair<int32_t, int32_t>> expected = {
      {5, 2}, {4, 2}, {3, 2},          // west: the weak wall is hit, the floor behind is not
      {5, 1},                          // north: the wall
      {5, 3}, {5, 4}, {5, 5},          // south: range - 1 cells
      {6, 2}, {7, 2}, {8, 2}};         // east
  EXPECT_EQ(hit_cells(grid), expected);
  EXPECT_EQ(entry(grid, 2, 2), -1);
  EXPECT_EQ(entry(grid, 5, 0), -1);
  EXPECT_EQ(entry(grid, 5, 2), 6);
  EXPECT_EQ(entry(grid, 6, 2), 5);
  EXPECT_EQ(entry(grid, 8, 2), 3);
  EXPECT_EQ(entry(grid, 9, 2), 0) << "the ray has only range points";

  level.map.set_blocks_move(5, 2);
  bomb->compute_blast(grid);
  EXPECT_EQ(hit_cells(grid), (std::set<std::pair<int32_t, int32_t>>{{5, 2}}))
      << "a blocked own cell ends every ray";
  level.map.restore_blocks_move(5, 2);
}

TEST_F(BombTest, RangeLimitsAndHugeRangeStayOnTheMap) {
  picture(walled_floor());
  GRANAT* bomb = bomb_at({20, 12}, property::EXPLOSIVE, 0, 6, 1);
  MAP_GRID grid;
  bomb->compute_blast(grid);
  // Range 0 leaves out even the bomb's own cell.
  EXPECT_TRUE(hit_cells(grid).empty());
  bomb->rng = 3;
  bomb->compute_blast(grid);
  // Range 3 gives the centre plus two cells on each of four sides, 1 + 4 * 2 = 9.
  EXPECT_EQ(hit_cells(grid).size(), 9u);
  bomb->rng = 2000000000;
  bomb->pwr = 2000000000;
  bomb->compute_blast(grid);
  // One point is lost for each cell from x = 20, so (1, 12) has lost 19. The range itself plays no
  // part: the ray ends at the wall.
  EXPECT_EQ(entry(grid, 1, 12), 2000000000 - 19);
  EXPECT_EQ(entry(grid, 0, 12), 2000000000 - 20) << "the wall is hit";
  EXPECT_EQ(entry(grid, 39, 12), 2000000000 - 19);
  EXPECT_EQ(entry(grid, 20, 0), 2000000000 - 12);
  // The rays fill the whole row of 40 cells and the column of 24; the bomb's cell lies in both and
  // is counted once.
  EXPECT_EQ(hit_cells(grid).size(), 40u + 24u - 1u);
}

TEST_F(BombTest, ExplosionWoundsCreaturesDamagesItemsAndBreaksWeakWall) {
  MapPicture map = picture(blast_map);
  GRANAT* bomb = bomb_at(map.at('@'), property::EXPLOSIVE, 4, 6, 1);
  // While this cell blocks, compute_blast hits (5, 2) alone. The creatures further on are wounded
  // only because the explosion frees the cell before it works out the rays.
  level.map.set_blocks_move(5, 2);  // as the drop leaves it
  Dummy* near = creature_at(map.at('1'));
  Dummy* behind = creature_at(map.at('2'));
  Dummy* outside = creature_at({2, 2});
  GRANAT* lying = bomb_at({8, 2}, property::EXPLOSIVE, 2, 2, 5);
  GRANAT* spared = bomb_at({2, 2}, property::EXPLOSIVE, 2, 2, 5);
  bomb->Aktywuj();
  bomb->upkeep();

  EXPECT_TRUE(is_destroyed(bomb));
  EXPECT_FALSE(level.map.blocks_move(5, 2)) << "the bomb's cell is freed";
  // A creature loses one point whatever the strength, which is 5 in this cell and 4 in the next.
  EXPECT_EQ(near->hit_points.value, 4);
  EXPECT_EQ(behind->hit_points.value, 4) << "creatures do not stop a ray";
  EXPECT_EQ(outside->hit_points.value, 5);
  EXPECT_EQ(lying->hit_points, 19);
  EXPECT_FALSE(lying->activated) << "an unarmed bomb does not go off";
  EXPECT_EQ(spared->hit_points, 20);
  // The weak wall turns to floor, but this blast still spares what is behind it at (2, 2). Note
  // that cells is indexed by x first, unlike the blast grid.
  EXPECT_EQ(level.map.cells[3][2].terrain, "Floor");
  EXPECT_FALSE(level.map.blocks_move(3, 2));
  EXPECT_EQ(level.map.cells[5][1].terrain, "Wall");
  EXPECT_EQ(message_buffer.pending, "") << "no word for other creatures";
}

TEST_F(BombTest, HeroKilledByBlastSeesMessage) {
  MapPicture map = picture(blast_map);
  GRANAT* bomb = bomb_at(map.at('@'), property::EXPLOSIVE, 3, 3, 1);
  auto* hero = place<BOHATER>(6, 2);
  level.hero = hero;
  level.hero_present = true;
  // One hit point, so the single point a blast takes is enough to kill.
  hero->hit_points.value = hero->hit_points.maximum = 1;
  bomb->Aktywuj();
  bomb->upkeep();
  EXPECT_LT(hero->hit_points.value, 1);
  EXPECT_NE(message_buffer.pending.find(shown(14, "The explosion takes your life!")), std::string::npos)
      << message_buffer.pending;
}

// The hooks run in the order of the list of all items, as the world turn
// runs them.
TEST_F(BombTest, ChainFollowsItemListOrder) {
  picture(walled_floor());
  // Range 3 reaches two cells from the bomb, exactly the gap to its neighbour in both halves of
  // this test.
  GRANAT* first = bomb_at({5, 5}, property::EXPLOSIVE, 3, 2, 1);
  GRANAT* later = bomb_at({7, 5}, property::EXPLOSIVE, 3, 2, 50);
  first->Aktywuj();
  later->Aktywuj();
  // An armed bomb has one hit point, so any hit sets its fuse to 0. The later bomb's turn in the
  // list is still to come, so it goes off in this same pass.
  level.tick_items();
  EXPECT_TRUE(is_destroyed(first));
  EXPECT_TRUE(is_destroyed(later)) << "created later: goes off in the same turn";

  GRANAT* earlier = bomb_at({20, 5}, property::EXPLOSIVE, 3, 2, 50);
  GRANAT* hitter = bomb_at({22, 5}, property::EXPLOSIVE, 3, 2, 1);
  earlier->Aktywuj();
  hitter->Aktywuj();
  level.tick_items();
  EXPECT_TRUE(is_destroyed(hitter));
  EXPECT_FALSE(is_destroyed(earlier));
  // Its own upkeep had already run when the hit came, so the fuse waits at 0 for the next pass.
  EXPECT_EQ(earlier->timer, 0);
  level.tick_items();
  EXPECT_TRUE(is_destroyed(earlier)) << "created earlier: goes off one turn later";
}

TEST_F(BombTest, TakeDamageReArmsWithTimerZeroAndDropsSensor) {
  GRANAT* bomb = bomb_at({5, 5}, property::EXPLOSIVE | property::SENSOR, 3, 3, 9);
  // 19 of 20 points leave 1, which does not arm the bomb yet.
  EXPECT_EQ(bomb->take_damage(19), 0);
  EXPECT_FALSE(bomb->activated);
  EXPECT_EQ(bomb->take_damage(1), 0);
  EXPECT_TRUE(bomb->activated);
  // The fuse is 0 and not the delay of 9, and the sensor is dropped below, so a bomb set off by
  // damage neither counts down nor waits for a creature.
  EXPECT_EQ(bomb->timer, 0);
  EXPECT_EQ(bomb->hit_points, 1);
  EXPECT_EQ(bomb->properties, property::EXPLOSIVE);
}

TEST_F(BombTest, SensorWaitsForCreature) {
  picture(walled_floor());
  GRANAT* bomb = bomb_at({5, 5}, property::EXPLOSIVE | property::SENSOR, 2, 2, 1);
  bomb->Aktywuj();
  // This call runs the fuse out. The sensor then holds the blast back: the bomb counts as exploded
  // but stays in place, and the next call with nobody near changes nothing.
  bomb->upkeep();
  bomb->upkeep();
  EXPECT_TRUE(bomb->exploded);
  EXPECT_EQ(bomb->timer, 0);
  EXPECT_FALSE(is_destroyed(bomb));
  // The sensor notices a creature on a diagonal cell, though the rays run only along the row and
  // the column.
  Dummy* rat = creature_at({6, 6});
  bomb->upkeep();
  EXPECT_TRUE(is_destroyed(bomb));
  EXPECT_EQ(rat->hit_points.value, 5) << "a diagonal neighbour is outside the rays";
}

TEST_F(BombTest, SmokeBombGivesGasForPowerTurns) {
  picture(walled_floor());
  GRANAT* bomb = bomb_at({5, 5}, property::SMOKE, 2, 2, 1);
  bomb->Aktywuj();
  bomb->upkeep();
  EXPECT_EQ(level.gas_density_at(5, 5), 10);
  EXPECT_FALSE(is_destroyed(bomb));
  // Power 2 stands for two calls that give gas, this being the second; the third removes the bomb.
  bomb->upkeep();
  EXPECT_FALSE(is_destroyed(bomb));
  bomb->upkeep();
  EXPECT_TRUE(is_destroyed(bomb));
  EXPECT_EQ(level.gases.size(), 1u) << "gas in two turns, on the same cell";
}

TEST_F(BombTest, PowerShieldRaisesCountersInRange) {
  picture(walled_floor());
  struct Case {
    int32_t dly;
    std::set<std::pair<int32_t, int32_t>> cells;
  };
  // The delay also selects the shape: 0 raises the full 3 x 3 square, 1 only the centre and its
  // four sides. Range 1 reaches one cell out here, whereas an explosion of range 1 stays on its
  // own cell.
  const Case cases[] = {
      {0, {{9, 9}, {10, 9}, {11, 9}, {9, 10}, {10, 10}, {11, 10}, {9, 11}, {10, 11}, {11, 11}}},
      {1, {{10, 9}, {9, 10}, {10, 10}, {11, 10}, {10, 11}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dly);
    GRANAT* bomb = bomb_at({10, 10}, property::POWER_SHIELD, 1, 4, c.dly);
    bomb->Aktywuj();
    bomb->upkeep();
    EXPECT_TRUE(is_destroyed(bomb));
    for (int32_t x = 7; x <= 13; ++x) {
      for (int32_t y = 7; y <= 13; ++y) {
        EXPECT_EQ(level.map.get_blast(x, y), c.cells.count({x, y}) ? 4 : 0) << x << "," << y;
        // The counters outlast the bomb, and the next case adds to the same cells, so they are
        // cleared at once.
        level.map.clear_blast(x, y);
      }
    }
  }
  GRANAT* clearing = bomb_at({10, 10}, property::POWER_SHIELD, 1, 0, 1);
  level.map.add_blast(10, 10, 3);
  level.map.add_blast(12, 10, 3);
  clearing->Aktywuj();
  clearing->upkeep();
  EXPECT_EQ(level.map.get_blast(10, 10), 0) << "power 0 clears the counters in range";
  EXPECT_EQ(level.map.get_blast(12, 10), 3);
  level.map.clear_blast(12, 10);
}

TEST_F(BombTest, StunBlastStunsCreaturesAndLeavesItemsAndTerrain) {
  MapPicture map = picture(blast_map);
  GRANAT* bomb = bomb_at(map.at('@'), property::STUN, 4, 6, 1);
  auto* on_bomb = place<Recorder>(5, 2);
  auto* far = place<Recorder>(8, 2);
  GRANAT* lying = bomb_at({6, 2}, property::EXPLOSIVE, 2, 2, 5);
  bomb->Aktywuj();
  bomb->upkeep();
  EXPECT_TRUE(is_destroyed(bomb));
  ASSERT_EQ(on_bomb->effects.size(), 1u);
  EXPECT_EQ(on_bomb->effects[0].first, property::STUN);
  EXPECT_GE(on_bomb->effects[0].second, 3);  // v / 2 + a draw below v / 2, v = 6
  EXPECT_LE(on_bomb->effects[0].second, 5);
  ASSERT_EQ(far->effects.size(), 1u);
  // With v = 3 the half is cut to 1 and a draw below 1 can only be 0, so the result is fixed,
  // while v = 6 allows 3 to 5.
  EXPECT_GE(far->effects[0].second, 1);  // v = 3
  EXPECT_LE(far->effects[0].second, 1);
  EXPECT_EQ(lying->hit_points, 20);
  EXPECT_EQ(level.map.cells[3][2].terrain, "Weak Wall");
}

TEST_F(BombTest, IncendiaryBlastBurnsOrSmokesEveryHitCell) {
  picture(walled_floor());
  GRANAT* bomb = bomb_at({20, 12}, property::INCENDIARY, 3, 5, 1);
  auto* rat = place<Recorder>(21, 12);
  bomb->Aktywuj();
  bomb->upkeep();
  EXPECT_TRUE(is_destroyed(bomb));
  // A hit cell burns or merely smokes, so one effect and none are both right.
  EXPECT_LE(rat->effects.size(), 1u);
  for (const auto& effect : rat->effects) {
    EXPECT_EQ(effect.first, property::INCENDIARY);
    EXPECT_LT(effect.second, 5);
  }
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      // Range 3 gives two cells on each side of (20, 12): columns 18 to 22 and rows 10 to 14. The
      // check is that no gas lies outside this cross.
      const bool hit = (y == 12 && x >= 18 && x <= 22) || (x == 20 && y >= 10 && y <= 14);
      if (!hit) {
        EXPECT_EQ(level.map.get_gas_count(x, y), 0) << x << "," << y;
      }
    }
  }
}

// Kept outside the test so that the service function can reach it without a capture.
std::vector<std::string> learned;

TEST_F(BombTest, SeenBlastTeachesTheHeroTheName) {
  picture(walled_floor());
  // The services are global; without this copy and its return below, later tests would still call
  // the recording function.
  const BOMB_SERVICES saved = bomb_services;
  learned.clear();
  bomb_services.hero_learns_item_name = [](const std::string& name) { learned.push_back(name); };
  level.hero_present = true;
  GRANAT* unseen = bomb_at({8, 8}, property::EXPLOSIVE, 1, 1, 1);
  unseen->set_name("Mine");
  GRANAT* bomb = bomb_at({5, 5}, property::EXPLOSIVE, 1, 1, 1);
  bomb->set_name("Frag Grenade");
  // Both bombs go off in the same pass, but only this cell is lit, so the name Mine must not be
  // learned.
  level.map.set_lit(5, 5);
  unseen->Aktywuj();
  bomb->Aktywuj();
  level.tick_items();
  bomb_services = saved;
  level.hero_present = false;
  EXPECT_EQ(learned, std::vector<std::string>{"Frag Grenade"});
}

}  // namespace
