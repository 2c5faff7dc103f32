/*
 * Checks a map marker from its start at (-1, -1) to its release, reading the results of a draw
 * from the shadow screen and the current colour. Drawing sets the colour even for a position off
 * the map, while the glyph appears only on it.
 */
#include "core/znaczek.h"

#include "core/screen.h"
#include "core/tosave.h"
#include "tests/support/test_world.h"

namespace {

using ZnaczekTest = EngineTest;

TEST_F(ZnaczekTest, NewMarkerIsOffTheMap) {
  ZNACZEK marker;
  EXPECT_EQ(marker.class_name, "ZNACZEK");
  EXPECT_EQ(marker.UniqueNumber, 101u);
  EXPECT_EQ(marker.x, -1);
  EXPECT_EQ(marker.y, -1);
  EXPECT_EQ(marker.name, "");
  EXPECT_EQ(marker.colour, 0);
  EXPECT_EQ(marker.glyph, ' ');
  EXPECT_FALSE(marker.invisible);
  EXPECT_FALSE(marker.destroyed);
}

TEST_F(ZnaczekTest, DrawPrintsTheGlyphAtItsPositionInItsColour) {
  ZNACZEK marker;
  marker.glyph = 'k';
  marker.colour = 12;
  ASSERT_TRUE(marker.set_position(3, 4));
  marker.draw();
  EXPECT_EQ(shadow_char_at(3, 4), 'k');
  EXPECT_EQ(shadow_color_at(3, 4), 12);
  EXPECT_EQ(current_color(), 12);
}

TEST_F(ZnaczekTest, OffTheMapOnlyTheColourIsSet) {
  struct Case {
    const char* name;
    int32_t x, y;
  };
  for (const Case& c : {Case{"not placed", -1, -1}, Case{"negative x", -1, 5}, Case{"negative y", 5, -1}}) {
    SCOPED_TRACE(c.name);
    // A fresh blank screen for each case, so a glyph printed by one cannot spoil the next.
    reopen_screen({25, 80});
    // Differs from the marker's 9, so the check below proves the change.
    set_color(7);
    ZNACZEK marker;
    marker.glyph = 'k';
    marker.colour = 9;
    marker.draw_at(c.x, c.y);
    EXPECT_EQ(current_color(), 9);
    EXPECT_EQ(shadow_rows(), std::vector<std::string>(25, std::string(80, ' ')));
  }
}

TEST_F(ZnaczekTest, SetPositionMinusOneTakesItOffTheMap) {
  ZNACZEK marker;
  marker.glyph = 'k';
  marker.set_position(2, 2);
  EXPECT_TRUE(marker.set_position(-1, -1));
  marker.draw();
  EXPECT_EQ(shadow_char_at(2, 2), ' ');
  EXPECT_EQ(marker.x, -1);
  EXPECT_EQ(marker.y, -1);
}

TEST_F(ZnaczekTest, DeletedThroughTheRoot) {
  // Held by the base type, so the delete is defined only while TOSAVE has a virtual destructor.
  TOSAVE* marker = new ZNACZEK;
  static_cast<ZNACZEK*>(marker)->set_name("Small Bomb");
  EXPECT_EQ(static_cast<ZNACZEK*>(marker)->name, "Small Bomb");
  delete marker;  // the sanitizer build checks the whole object is released
}

}  // namespace
