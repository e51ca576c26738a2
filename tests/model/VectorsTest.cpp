/*
 * Checks the conversion of polar vectors to Cartesian ones and the sum of two Cartesian vectors,
 * nearly everywhere with exact long double comparisons. Inputs are chosen so that the expected
 * values come out without rounding. The Length field gets special attention: the conversion copies
 * it from the radius, while the sum works it out afresh from its components.
 */
#include "model/Vectors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace plotting {
namespace {

TEST(Vectors, PolarInThePlaneHasZeroHeightAndKeepsItsRadius) {
  const PolarVector cases[] = {
      {1.0L, 0.0L, 0}, {0.72L, 3.5L, 0}, {2.0L, -1.25L, 0}, {1.0L, 10000.0L, 0}};
  for (const auto& p : cases) {
    CartesianVector c{};
    PolarToCartesian(p, c);
    EXPECT_EQ(c.Z, 0.0L);
    // cos 0 is exactly 1, so the plane components are exactly radius times cos/sin.
    EXPECT_EQ(c.X, p.Radius * std::cos(p.Longitude)) << p.Longitude;
    EXPECT_EQ(c.Y, p.Radius * std::sin(p.Longitude)) << p.Longitude;
    EXPECT_EQ(c.Length, p.Radius);
  }
}

TEST(Vectors, PolarOutOfThePlaneAndDegenerateRadii) {
  CartesianVector c{};
  PolarToCartesian({2.0L, 0.0L, 1.5707963267948966192L}, c);
  // The literal for pi/2 is itself rounded, so its cosine is tiny but not zero; hence a tolerance
  // here instead of equality.
  EXPECT_NEAR(static_cast<double>(c.Z), 2.0, 1e-18);
  EXPECT_NEAR(static_cast<double>(c.X), 0.0, 1e-18);

  PolarToCartesian({0.0L, 1.0L, 0.5L}, c);
  EXPECT_EQ(c.X, 0.0L);
  EXPECT_EQ(c.Y, 0.0L);
  EXPECT_EQ(c.Z, 0.0L);
  EXPECT_EQ(c.Length, 0.0L);

  PolarToCartesian({-1.0L, 0.0L, 0.0L}, c);
  EXPECT_EQ(c.Length, -1.0L);  // copied, not recomputed
  EXPECT_EQ(c.X, -1.0L);
}

TEST(Vectors, AddVectorsWritesIntoEitherInputSafely) {
  // The lengths 99 and -7 do not fit the components on purpose: only sqrt(3² + 6² + 6²) = 9
  // passes, not a sum of the stored lengths.
  const CartesianVector a{99, 1.0L, 2.0L, 2.0L};
  const CartesianVector b{-7, 2.0L, 4.0L, 4.0L};

  CartesianVector s = b;
  AddVectors(a, s, s);  // output is the second input
  EXPECT_EQ(s.X, 3.0L);
  EXPECT_EQ(s.Y, 6.0L);
  EXPECT_EQ(s.Z, 6.0L);
  EXPECT_EQ(s.Length, 9.0L);

  s = a;
  AddVectors(s, b, s);  // output is the first input
  EXPECT_EQ(s.X, 3.0L);
  EXPECT_EQ(s.Y, 6.0L);
  EXPECT_EQ(s.Z, 6.0L);
  EXPECT_EQ(s.Length, 9.0L);

  s = a;
  AddVectors(s, s, s);  // all three the same record
  EXPECT_EQ(s.X, 2.0L);
  EXPECT_EQ(s.Length, 6.0L);
}

TEST(Vectors, SumWithItsNegationHasLengthZeroWhateverTheInputLengths) {
  const CartesianVector a{5, 0.3L, -0.7L, 0.1L};
  const CartesianVector b{123, -0.3L, 0.7L, -0.1L};
  CartesianVector s{};
  AddVectors(a, b, s);
  EXPECT_EQ(s.Length, 0.0L);
}

}  // namespace
}  // namespace plotting
