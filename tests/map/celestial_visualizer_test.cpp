#include "map/celestial_visualizer.h"

#include <cmath>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(PhaseSprites, ColumnsRunFromFullThroughNewAndRowsByBody) {
  struct Case {
    float signed_phase;
    int column;
  };
  // Full, waxing quarter, new (either sign), waning quarter.
  for (Case c : {Case{0, 0}, Case{-90, 8}, Case{180, 15}, Case{-180, 15}, Case{90, 22}})
    EXPECT_EQ(CelestialVisualizer::PhaseColumn(c.signed_phase), c.column) << c.signed_phase;
  // Saturn's ring opening: edge-on in the middle, its widest from the Earth (±27°) near 10 and 19.
  EXPECT_EQ(CelestialVisualizer::RingColumn(0), 14);  // 14.5, halves to even
  EXPECT_EQ(CelestialVisualizer::RingColumn(-27), 10);
  EXPECT_EQ(CelestialVisualizer::RingColumn(27), 19);
  int rows[] = {0, 5, 4, 3, 2, 2, 1, 0};
  for (int body = 1; body <= 7; ++body)
    EXPECT_EQ(CelestialVisualizer::SpriteRow(body), rows[body]);
}

TEST(PhaseSprites, CutsTheInsetRectangleOfTheCellAndCachesIt) {
  CelestialVisualizer::CashSprites.clear();
  auto s = CelestialVisualizer::GetSimpleCelestialBodySprite(5);
  ASSERT_NE(s, nullptr) << "assets/planet textures.png";
  ASSERT_EQ(s->texture()->width(), 1920);
  ASSERT_EQ(s->texture()->height(), 384);
  const float u = 1 / std::sqrt(2.0f);
  engine::Rect r = s->rect();
  EXPECT_NEAR(std::fmod(r.x, 64), 3.7f * u, 1e-3);
  EXPECT_NEAR(r.y, 2 * 64 + 3.7f * u, 1e-3);  // Mars: row 2
  EXPECT_NEAR(r.width, 64 - 13.69f * u, 1e-3);
  EXPECT_NEAR(r.height, 64 - 13.69f * u, 1e-3);
  EXPECT_EQ(CelestialVisualizer::GetSimpleCelestialBodySprite(5), s);
}

}  // namespace
}  // namespace qv::test
