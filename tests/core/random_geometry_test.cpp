/*
 * Checks the random generator against the standard library's, then the whole-number geometry
 * helpers. Random tests seed both generators alike and compare their streams, so a wrong value and
 * a wrong number of draws are both noticed. The geometry tests fix how ties and fractions are
 * rounded, since callers depend on the exact integers.
 */
#include <gtest/gtest.h>

#include <list>
#include <random>

#include "core/geometry.h"
#include "core/random.h"
#include "tests/support/test_world.h"

namespace {

class RandomTest : public EngineTest {};

TEST_F(RandomTest, SeedMatchesReferenceGenerator) {
  // The standard library's mt19937 is the same published algorithm.
  for (uint32_t seed : {5489u, 0u, 1u, test_seed, 0xffffffffu}) {
    SCOPED_TRACE(seed);
    init_genrand(seed);
    std::mt19937 reference(seed);
    // The generator refills its state after 624 outputs, so 2000 of them cross several refills.
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(genrand_int32(), reference()) << "output " << i;
  }
  init_genrand(5489u);
  EXPECT_EQ(genrand_int32(), 3499211612u);
}

TEST_F(RandomTest, ArraySeedingGivesPublishedOutputs) {
  const uint32_t key[] = {0x123, 0x234, 0x345, 0x456};
  init_by_array(key, 4);
  const uint32_t expected[] = {1067595299u, 955945823u, 477289528u, 4107218783u, 4228976476u};
  for (uint32_t value : expected) EXPECT_EQ(genrand_int32(), value);
}

TEST_F(RandomTest, DrawsConsumeOneOutputExceptEmptyBounds) {
  struct Case {
    const char* name;
    // Each draw returns whether its result was right. The lambdas capture nothing, so they convert
    // to plain function pointers.
    bool (*draw)();
    int consumed;
  };
  const Case cases[] = {
      {"random_below(0)", [] { return random_below(0) == 0; }, 0},
      {"random_below(-5)", [] { return random_below(-5) == 0; }, 0},
      {"random_below(1)", [] { return random_below(1) == 0; }, 1},
      {"chance(1, 0)", [] { return !chance(1, 0); }, 0},
      {"chance(0, 7)", [] { return !chance(0, 7); }, 1},
      {"chance(7, 7)", [] { return chance(7, 7); }, 1},
      {"coin_flip", [] { coin_flip(); return true; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    init_genrand(99);
    EXPECT_TRUE(c.draw());
    std::mt19937 reference(99);
    // The reference is moved on by the expected number of draws. One draw too many or too few
    // shifts the stream, and the next outputs differ.
    for (int i = 0; i < c.consumed; ++i) reference();
    EXPECT_EQ(genrand_int32(), reference());
  }
}

TEST_F(RandomTest, RandomBelowScalesTheOutput) {
  init_genrand(7);
  std::mt19937 reference(7);
  for (int i = 0; i < 200; ++i) {
    const uint64_t u = reference();
    // The high half of the 64-bit product scales the output to 0 to 36: u = 2^31 gives 18.5, cut
    // to 18. In 32 bits the product would overflow.
    EXPECT_EQ(random_below(37), static_cast<int32_t>((u * 37) >> 32));
  }
}

TEST_F(RandomTest, ShuffleKeepsTheElements) {
  std::list<std::pair<int, int>> list = {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}};
  shuffle_list(list);
  std::vector<std::pair<int, int>> sorted(list.begin(), list.end());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::pair<int, int>>{{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}}));
}

TEST(Geometry, DistanceRoundsUp) {
  struct Case {
    int x1, y1, x2, y2, expected;
  };
  // The straight-line distance is rounded up to a whole number: (2,1) gives the root of 5, about
  // 2.24, so 3, and (39,23) gives about 45.28, so 46.
  const Case cases[] = {
      {0, 0, 0, 0, 0}, {0, 0, 1, 0, 1}, {0, 0, 1, 1, 2},     {0, 0, 3, 4, 5},
      {0, 0, 2, 1, 3}, {5, 5, 2, 1, 5}, {0, 0, 39, 23, 46}, {0, 0, 100, 0, 100},
      {0, 0, 71, 71, 101}, {-3000, 0, 3000, 1, 6001},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(distance(c.x1, c.y1, c.x2, c.y2), c.expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
  EXPECT_EQ(distance_table[0], 0);
  // The table is indexed by the squared distance: the root of 2 rounds up to 2, and that of 9999
  // to 100.
  EXPECT_EQ(distance_table[2], 2);
  EXPECT_EQ(distance_table[9999], 100);
}

TEST(Geometry, BresenhamLineRunsPastItsEnd) {
  std::vector<POINT> points;
  // The result counts the points from start to end, both included, which is 4 here. The last
  // argument sets how many are stored, so two more follow along the same slope.
  EXPECT_EQ(bresenham_line(0, 0, 3, 1, points, 6), 4);
  EXPECT_EQ(points, (std::vector<POINT>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}));

  EXPECT_EQ(bresenham_line(2, 5, 1, 1, points, 5), 5);  // steep, both directions negative
  EXPECT_EQ(points, (std::vector<POINT>{{2, 5}, {2, 4}, {1, 3}, {1, 2}, {1, 1}}));

  EXPECT_EQ(bresenham_line(4, 4, 4, 4, points, 3), 1);
  EXPECT_EQ(points, (std::vector<POINT>{{4, 4}, {4, 4}, {4, 4}}));

  // Asking for no points still returns the length and empties the vector left from the call
  // before.
  EXPECT_EQ(bresenham_line(0, 0, 9, 0, points, 0), 10);
  EXPECT_TRUE(points.empty());
}

TEST(Geometry, RoundingAndText) {
  // Exact halves go to the lower integer: 2.5 gives 2 and -2.5 gives -3.
  EXPECT_EQ(round_to_int(2.5), 2);
  EXPECT_EQ(round_to_int(2.51), 3);
  EXPECT_EQ(round_to_int(-2.5), -3);
  EXPECT_EQ(round_to_int(-2.4), -2);
  EXPECT_EQ(round_to_int(7.0), 7);
  EXPECT_EQ(int_to_string(-42), "-42");
  EXPECT_EQ(int_to_string(0), "0");
  EXPECT_DOUBLE_EQ(radians_to_degrees(degrees_to_radians(90.0)), 90.0);
  EXPECT_EQ(max_int(-1, 3), 3);
  EXPECT_EQ(min_int(-1, 3), -1);
}

}  // namespace
