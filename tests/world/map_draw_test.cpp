/*
 * Checks what drawing the map puts on the shadow screen, glyph by glyph and colour by colour, and
 * what it writes back into the cells. Each test lays out terrain with picture(), sets marks such
 * as seen, lit or remembered, draws once and then reads screen and cells. A cell in sight shows
 * its terrain and refreshes its memory, one out of sight falls back on the remembered glyph, and
 * one with neither is blank.
 */
#include "world/map.h"

#include "core/random.h"
#include "core/screen.h"
#include "tests/support/map_fixture.h"

namespace {

using MapDrawTest = MapTest;

TEST_F(MapDrawTest, SeenCellsShowTheirTerrainAndAreRemembered) {
  picture({"#.>"});
  for (int32_t x = 0; x < 3; ++x) map->set_seen(x, 0);
  map->set_in_view(1, 0);
  map->draw_map();
  EXPECT_EQ(shadow_row(0).substr(0, 4), "#.> ");
  EXPECT_EQ(shadow_color_at(0, 0), 7);
  EXPECT_EQ(shadow_color_at(2, 0), 15);
  EXPECT_TRUE(map->cells[2][0].remembered);
  EXPECT_EQ(map->cells[2][0].remembered_glyph, '>');
  EXPECT_TRUE(map->cells[1][0].in_fov);  // only cells out of sight lose it
}

TEST_F(MapDrawTest, RememberedCellsOutOfSightAreDimmedAndStairsStandOut) {
  picture({"#.>."});
  for (int32_t x = 0; x < 3; ++x) {
    map->cells[x][0].remembered = true;
    map->cells[x][0].remembered_glyph = map->cells[x][0].glyph;
    map->cells[x][0].in_fov = true;
  }
  map->set_stairs_flag(2, 0);
  // In view by its mark but neither seen nor remembered, so it is drawn blank and loses the mark
  // like the others.
  map->cells[3][0].in_fov = true;
  map->draw_map();
  EXPECT_EQ(shadow_row(0).substr(0, 4), "#.> ");
  EXPECT_EQ(shadow_color_at(0, 0), 8);
  EXPECT_EQ(shadow_color_at(1, 0), 8);
  EXPECT_EQ(shadow_color_at(2, 0), 14);
  EXPECT_EQ(shadow_color_at(3, 0), 0);  // never seen: a blank in colour 0
  for (int32_t x = 0; x < 4; ++x) EXPECT_FALSE(map->cells[x][0].in_fov) << x;
}

TEST_F(MapDrawTest, RememberedGlyphIsWhatWasLastSeen) {
  picture({"."});
  map->cells[0][0].remembered = true;
  map->cells[0][0].remembered_glyph = '!';  // an item drawn there earlier
  map->draw_map();
  EXPECT_EQ(shadow_char_at(0, 0), '!');
}

TEST_F(MapDrawTest, BlastFlickersOverSeenCellsDrawingOnceEach) {
  picture({"...."});
  map->set_seen(1, 0);
  map->set_seen(2, 0);
  map->add_blast(1, 0, 2);
  map->add_blast(2, 0, 1);
  map->add_blast(3, 0, 1);  // not seen: no star, no draw
  init_genrand(77);
  map->draw_map();
  // The next number after drawing shows how far the generator has moved. Replaying the seed below
  // with two draws below 5 must lead to the same number, so each visible star takes one draw for
  // its colour and the unseen one takes none.
  const uint32_t after_draw = genrand_int32();

  for (int32_t x = 1; x <= 2; ++x) {
    EXPECT_EQ(shadow_char_at(x, 0), '*');
    const int colour = shadow_color_at(x, 0);
    EXPECT_TRUE(colour == 1 || colour == 3 || colour == 9 || colour == 11 || colour == 15) << colour;
    // The star is not remembered, so the terrain comes back once the blast is over.
    EXPECT_EQ(map->cells[x][0].remembered_glyph, '.');
  }
  EXPECT_EQ(shadow_char_at(3, 0), ' ');
  init_genrand(77);
  random_below(5);
  random_below(5);
  EXPECT_EQ(genrand_int32(), after_draw);
}

TEST_F(MapDrawTest, LitCellsAreDrawnAsSeen) {
  picture({"#"});
  map->set_lit(0, 0);
  map->draw_map();
  EXPECT_EQ(shadow_char_at(0, 0), '#');
  EXPECT_EQ(shadow_color_at(0, 0), 7);
}

TEST_F(MapDrawTest, BeforeTheHeroIsPlacedOnlyRememberedCellsAreDrawn) {
  picture({"#."});
  map->set_seen(0, 0);
  map->set_seen(1, 0);
  map->cells[1][0].remembered = true;
  map->cells[1][0].remembered_glyph = '.';
  // Without the hero a seen mark counts for nothing: the first cell stays blank and is not
  // remembered.
  set_hero_present(false);
  map->draw_map();
  EXPECT_EQ(shadow_char_at(0, 0), ' ');
  EXPECT_EQ(shadow_color_at(0, 0), 0);
  EXPECT_EQ(shadow_char_at(1, 0), '.');
  EXPECT_EQ(shadow_color_at(1, 0), 8);
  EXPECT_FALSE(map->cells[0][0].remembered);
}

TEST_F(MapDrawTest, CoversTheWholeGridAndNothingElse) {
  picture({}, '.');
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) map->set_seen(x, y);
  }
  // Column 40 is the first one past the map, so drawing must leave this text alone.
  print_text(40, 0, "panel");
  map->draw_map();
  EXPECT_EQ(shadow_row(0), std::string(40, '.') + "panel" + std::string(35, ' '));
  EXPECT_EQ(shadow_row(23), std::string(40, '.') + std::string(40, ' '));
  EXPECT_EQ(shadow_row(24), std::string(80, ' '));
}

}  // namespace
