// The level view: the map with items, gases and creatures drawn over it in
// that order, what the hero remembers of an item he saw, and the short map
// animations (aiming line, stun flash, explosion rings, framed box).
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/clock.h"
#include "core/engine_hooks.h"
#include "core/globals.h"
#include "core/options.h"
#include "core/screen.h"
#include "item_family/level_view.h"
#include "tests/item_family/item_fixture.h"

namespace {

// A creature as the view sees one: anything on the creature list that draws
// itself at its own position.
struct Marker : ZNACZEK {
  explicit Marker(char c, int8_t colour_number) {
    glyph = c;
    colour = colour_number;
  }
};

// A cloud drawn plainly, so that the layer is tested apart from the gas
// rules.
struct PlainGas : GAZ {
  void draw() override { ZNACZEK::draw(); }
};

class LevelViewTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    level.hero_present = true;
  }

  static void see(int32_t x, int32_t y) { level.map.cells[x][y].visible = true; }
  static void see_everything() {
    for (int32_t x = 0; x < map_width; ++x) {
      for (int32_t y = 0; y < map_height; ++y) see(x, y);
    }
  }

  template <typename T = ITEM>
  T* item_at(int32_t x, int32_t y, char c, int8_t colour_number) {
    T* item = lay<T>(x, y);
    item->glyph = c;
    item->colour = colour_number;
    return item;
  }

  static Marker* creature_at(int32_t x, int32_t y, char c, int8_t colour_number) {
    auto* creature = new Marker(c, colour_number);
    creature->set_position(x, y);
    level.creatures.push_back(creature);
    return creature;
  }

  static PlainGas* gas_at(int32_t x, int32_t y, int8_t colour_number) {
    auto* gas = new PlainGas;
    gas->set_position(x, y);
    gas->colour = colour_number;
    level.gases.push_back(gas);
    return gas;
  }

  static char remembered(int32_t x, int32_t y) { return level.map.cells[x][y].remembered_glyph; }
};

// ---- the full view ----

TEST_F(LevelViewTest, LayersDrawMapThenItemsThenGasesThenCreatures) {
  see_everything();
  item_at(3, 3, '(', 4);
  item_at(4, 3, '(', 4);
  gas_at(4, 3, 2);
  item_at(5, 3, '(', 4);
  gas_at(5, 3, 2);
  creature_at(5, 3, 'r', 6);
  const int presents = backend->presents;

  draw_level_view();

  EXPECT_EQ(shadow_char_at(2, 3), '.');
  EXPECT_EQ(shadow_color_at(2, 3), 7);
  EXPECT_EQ(shadow_char_at(3, 3), '(');
  EXPECT_EQ(shadow_color_at(3, 3), 4);
  EXPECT_EQ(shadow_char_at(4, 3), '&');
  EXPECT_EQ(shadow_color_at(4, 3), 2);
  EXPECT_EQ(shadow_char_at(5, 3), 'r');
  EXPECT_EQ(shadow_color_at(5, 3), 6);
  EXPECT_EQ(backend->presents, presents) << "the full view draws without refreshing";
}

TEST_F(LevelViewTest, StatusRowsOfTheSidePanelAreBlanked) {
  for (int row = 0; row < 7; ++row) print_text(40, row, std::string(40, 'S'));

  draw_level_view();

  for (int row : {1, 3, 5}) {
    EXPECT_EQ(shadow_row(row).substr(40), std::string(39, ' ') + "S") << "row " << row;
    EXPECT_EQ(shadow_color_at(40, row), 0);
  }
  for (int row : {0, 2, 4, 6}) EXPECT_EQ(shadow_row(row).substr(40), std::string(40, 'S'));
}

TEST_F(LevelViewTest, ClearStatusRowsBlanksOnlyThoseRows) {
  for (int row = 0; row < 7; ++row) print_text(0, row, std::string(80, 'S'));
  clear_status_rows();
  EXPECT_EQ(shadow_row(1), std::string(40, 'S') + std::string(39, ' ') + "S");
  EXPECT_EQ(shadow_row(2), std::string(80, 'S'));
  EXPECT_EQ(shadow_row(5), std::string(40, 'S') + std::string(39, ' ') + "S");
}

TEST_F(LevelViewTest, SeenItemIsRememberedWhereItWasLastSeen) {
  see(6, 6);
  item_at(6, 6, '%', 5);
  draw_level_view();
  EXPECT_EQ(remembered(6, 6), '%');

  // Out of sight the map shows the memory, dimmed.
  level.map.cells[6][6].visible = false;
  clear_display();
  draw_level_view();
  EXPECT_EQ(shadow_char_at(6, 6), '%');
  EXPECT_EQ(shadow_color_at(6, 6), 8);
}

// Junk under a weak wall shows as the wall; the hero remembers what he was
// shown, so its hiding place does not give it away once out of sight.
struct Disguised : ITEM {
  void draw() override {
    set_color(6);
    print_char(x, y, '#');
  }
};

TEST_F(LevelViewTest, ItemIsRememberedAsItWasShown) {
  see(6, 6);
  item_at<Disguised>(6, 6, ';', 8);
  draw_level_view();
  EXPECT_EQ(shadow_char_at(6, 6), '#');
  EXPECT_EQ(remembered(6, 6), '#');
}

TEST_F(LevelViewTest, ItemOutOfSightIsNotDrawnNorRemembered) {
  item_at(6, 6, '%', 5);
  draw_level_view();
  EXPECT_EQ(shadow_char_at(6, 6), ' ');
  EXPECT_EQ(remembered(6, 6), ' ');
}

TEST_F(LevelViewTest, ItemUnderABlastIsHiddenAndKeepsTheMemoryOfTheGround) {
  see(6, 6);
  level.map.cells[6][6].bomb_danger = 3;
  item_at(6, 6, '%', 5);
  draw_level_view();
  EXPECT_EQ(shadow_char_at(6, 6), '*');
  EXPECT_EQ(remembered(6, 6), '.');
}

TEST_F(LevelViewTest, ItemsThatAreNeverShown) {
  see(6, 6);
  see(7, 6);
  // A mechanism stays hidden even when it is not flagged invisible: its
  // letter alone keeps it off the view (its own draw is never called).
  auto* door_opener = item_at<PRZEDMIOT_STERUJACY>(6, 6, '$', 13);
  door_opener->invisible = false;
  auto* hidden = item_at(7, 6, '(', 4);
  hidden->invisible = true;

  draw_level_view();

  EXPECT_EQ(shadow_char_at(6, 6), '.');
  EXPECT_EQ(remembered(6, 6), '.');
  EXPECT_EQ(shadow_char_at(7, 6), '.');
  EXPECT_EQ(remembered(7, 6), '.');
}

TEST_F(LevelViewTest, LoneRobotShellIsDrawnDimmedAndKeepsItsColour) {
  see(8, 8);
  auto* shell = lay<POWLOKA_ROBOTA>(8, 8);
  ASSERT_EQ(shell->colour, 12);

  draw_level_view();

  EXPECT_EQ(shadow_char_at(8, 8), 'R');
  EXPECT_EQ(shadow_color_at(8, 8), 8);
  EXPECT_EQ(shell->colour, 12);
  EXPECT_EQ(remembered(8, 8), 'R');
}

TEST_F(LevelViewTest, GasIsDrawnOnlyWhereTheHeroSees) {
  see(3, 4);
  gas_at(3, 4, 2);
  gas_at(3, 5, 2);
  draw_level_view();
  EXPECT_EQ(shadow_char_at(3, 4), '&');
  EXPECT_EQ(shadow_char_at(3, 5), ' ');
}

TEST_F(LevelViewTest, EveryCreatureIsDrawnInSightOrNot) {
  see(3, 4);
  creature_at(3, 4, 'a', 2);
  creature_at(20, 15, 'b', 3);
  creature_at(-1, -1, 'c', 4);  // off the map: draws nothing
  draw_level_view();
  EXPECT_EQ(shadow_char_at(3, 4), 'a');
  EXPECT_EQ(shadow_char_at(20, 15), 'b');
  EXPECT_EQ(shadow_color_at(20, 15), 3);
}

TEST_F(LevelViewTest, NothingIsVisibleBeforeTheHeroIsOnTheLevel) {
  level.hero_present = false;
  see(6, 6);
  item_at(6, 6, '%', 5);
  creature_at(7, 6, 'r', 6);
  draw_level_view();
  EXPECT_EQ(shadow_char_at(6, 6), ' ');
  EXPECT_EQ(shadow_char_at(7, 6), 'r');
}

TEST_F(LevelViewTest, RedrawsRefreshPlainlyOrWithTheTransition) {
  see_everything();
  creature_at(5, 5, 'r', 6);

  redraw_level_view();
  EXPECT_EQ(backend->row_text(5).substr(0, 7), "#....r.");

  clear_display();
  refresh_display();
  options.special_fx = false;  // the transition is then a plain refresh
  redraw_level_view_animated();
  EXPECT_EQ(backend->row_text(5).substr(0, 7), "#....r.");
}

TEST_F(LevelViewTest, ClearScreenBlanksTheShadow) {
  print_text(0, 0, "junk");
  clear_screen();
  EXPECT_EQ(shadow_row(0), std::string(80, ' '));
}

TEST_F(LevelViewTest, MessageHistoryRedrawsTheLevelViewThroughItsHook) {
  EXPECT_EQ(engine_hooks.draw_level_view, &draw_level_view);
}

// ---- the framed box ----

TEST_F(LevelViewTest, BoxHasDotsOnItsBorderAndBlanksInside) {
  print_text(0, 2, std::string(10, 'x'));
  print_text(0, 3, std::string(10, 'x'));
  print_text(0, 6, std::string(10, 'x'));
  draw_box(5, 2, 3, 6, 5);
  EXPECT_EQ(shadow_row(2).substr(0, 10), "xxxxxxxxxx");
  EXPECT_EQ(shadow_row(3).substr(0, 10), "xx.....xxx");
  EXPECT_EQ(shadow_row(4).substr(0, 10), "  .   .   ");
  EXPECT_EQ(shadow_row(5).substr(0, 10), "  .....   ");
  EXPECT_EQ(shadow_row(6).substr(0, 10), "xxxxxxxxxx");
  EXPECT_EQ(shadow_color_at(4, 4), 5);
  EXPECT_EQ(shadow_color_at(2, 3), 5);
}

TEST_F(LevelViewTest, BoxReachingOffTheScreenDrawsItsVisiblePart) {
  draw_box(3, -2, -2, 1, 1);
  EXPECT_EQ(shadow_row(0).substr(0, 3), " . ");
  EXPECT_EQ(shadow_row(1).substr(0, 3), ".. ");
  draw_box(3, 78, 48, 1000000, 1000000);
  EXPECT_EQ(shadow_char_at(78, 48), '.');
  EXPECT_EQ(shadow_char_at(79, 49), ' ');
}

// ---- the aiming line ----

TEST_F(LevelViewTest, AimAtTheNextCellShowsOnlyTheTarget) {
  options.special_fx = false;
  const int presents = backend->presents;
  draw_aim_line(5, 5, 6, 5);
  EXPECT_EQ(shadow_row(5).substr(4, 4), "  + ");
  EXPECT_EQ(shadow_color_at(6, 5), 15);
  EXPECT_EQ(backend->presents, presents + 1);
}

TEST_F(LevelViewTest, AimLineWithoutEffectsShowsEveryPointButTheStart) {
  options.special_fx = false;
  draw_aim_line(5, 5, 9, 5);
  EXPECT_EQ(shadow_row(5).substr(4, 7), "  ***+ ");
  EXPECT_EQ(shadow_color_at(6, 5), 9);
  EXPECT_EQ(shadow_color_at(9, 5), 15);
}

TEST_F(LevelViewTest, AimLineWithEffectsShowsHalfTheLineMovingEveryQuarterSecond) {
  options.special_fx = true;
  // A line of length 12: '*' at points 1 to 11 (11 is the target cell), the
  // '+' at 12. Phase p shows the indices i with i mod 4 = p or p - 1.
  clock->wall = 1'000'000;  // phase 0: 3, 4, 7, 8, 11, 12
  draw_aim_line(2, 5, 13, 5);
  EXPECT_EQ(shadow_row(5).substr(2, 13), "   **  **  + ");
  clear_display();
  clock->wall = 1'000'250;  // phase 1: 1, 4, 5, 8, 9, 12
  draw_aim_line(2, 5, 13, 5);
  EXPECT_EQ(shadow_row(5).substr(2, 13), " *  **  ** + ");
  clear_display();
  clock->wall = 1'000'500;  // phase 2: 1, 2, 5, 6, 9, 10 - the target waits
  draw_aim_line(2, 5, 13, 5);
  EXPECT_EQ(shadow_row(5).substr(2, 13), " **  **  **  ");
}

TEST_F(LevelViewTest, AimLineLongerThanItsPointsIsCut) {
  options.special_fx = false;
  draw_aim_line(0, 0, 150, 0);
  EXPECT_EQ(shadow_row(0), " " + std::string(79, '*'));
}

// ---- the stun flash ----

TEST_F(LevelViewTest, FlashOfNothingDrawsNothingAndDoesNotWait) {
  see_everything();
  const MAP_GRID grid{};
  set_color(7);
  print_char(3, 3, 'z');
  const int presents = backend->presents;
  flash_area(grid);
  EXPECT_EQ(clock->slept, 0u);
  EXPECT_EQ(backend->presents, presents);
  EXPECT_EQ(shadow_color_at(3, 3), 7);
}

TEST_F(LevelViewTest, FlashReprintsVisibleCellsInWhiteAndHoldsThem) {
  see(3, 3);
  see(5, 3);
  MAP_GRID grid{};
  grid[3 * map_width + 3] = 2;   // visible
  grid[3 * map_width + 4] = 2;   // not visible
  grid[3 * map_width + 5] = -1;  // visible but not hit
  set_color(6);
  print_text(3, 3, "abc");
  const uint32_t before = clock->mono;

  flash_area(grid);

  EXPECT_EQ(shadow_row(3).substr(3, 3), "abc");
  EXPECT_EQ(shadow_color_at(3, 3), 15);
  EXPECT_EQ(shadow_color_at(4, 3), 6);
  EXPECT_EQ(shadow_color_at(5, 3), 6);
  EXPECT_GE(clock->mono - before, 100u);
  EXPECT_EQ(backend->row_text(3).substr(3, 3), "abc");
}

// ---- the explosion rings ----

MAP_GRID grid_with(std::initializer_list<std::pair<int32_t, int32_t>> x_and_value, int32_t y) {
  MAP_GRID grid{};
  for (const auto& [x, value] : x_and_value) grid[y * map_width + x] = value;
  return grid;
}

TEST_F(LevelViewTest, RingsOfOneOrLessDrawNothing) {
  const MAP_GRID grid = grid_with({{5, 1}, {6, 2}}, 4);
  for (int32_t n : {1, 0, -5, INT_MIN}) {
    SCOPED_TRACE(n);
    animate_blast_rings(grid, n);
    EXPECT_EQ(shadow_row(4).substr(4, 4), "    ");
    EXPECT_EQ(clock->slept, 0u);
  }
}

TEST_F(LevelViewTest, RingsCountDownFromBelowNAndSkipEmptyStrengths) {
  // Strength 4 equals n and is not drawn; 2 has no cell; 3 and 1 each give
  // one frame of 50 ms. The rings ignore the hero's sight.
  const MAP_GRID grid = grid_with({{5, 4}, {6, 3}, {7, 1}, {8, -1}}, 4);
  const int presents = backend->presents;
  const uint32_t before = clock->mono;

  animate_blast_rings(grid, 4);

  EXPECT_EQ(shadow_row(4).substr(4, 6), "  **  ");
  EXPECT_EQ(shadow_color_at(6, 4), 12);
  EXPECT_EQ(backend->presents, presents + 2);
  EXPECT_GE(clock->mono - before, 100u);
  EXPECT_LT(clock->mono - before, 150u);
}

TEST_F(LevelViewTest, RingsOfAHugePowerTakeNoMoreFramesThanTheGridHolds) {
  const MAP_GRID grid = grid_with({{5, 2}, {6, 1}}, 4);
  const int presents = backend->presents;
  animate_blast_rings(grid, INT_MAX);
  EXPECT_EQ(shadow_row(4).substr(5, 2), "**");
  EXPECT_EQ(backend->presents, presents + 2);
}

}  // namespace
