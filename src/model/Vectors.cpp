/*
 * Converts polar vectors to Cartesian ones and adds Cartesian ones, setting Length together with
 * the components.
 */
#include "model/Vectors.h"

#include <cmath>

namespace plotting {

void PolarToCartesian(const PolarVector& p, CartesianVector& c) {
  const PolarVector in = p;
  const long double k = std::cos(in.Latitude) * in.Radius;
  c.X = std::cos(in.Longitude) * k;
  c.Y = std::sin(in.Longitude) * k;
  c.Z = std::sin(in.Latitude) * in.Radius;
  // Copied with its sign, so a negative Radius gives a negative Length.
  c.Length = in.Radius;
}

void AddVectors(const CartesianVector& a, const CartesianVector& b, CartesianVector& s) {
  // All sums are taken before s is written, since s may be a or b.
  const long double x = a.X + b.X;
  const long double y = a.Y + b.Y;
  const long double z = a.Z + b.Z;
  s.X = x;
  s.Y = y;
  s.Z = z;
  s.Length = std::sqrt((x * x + y * y) + z * z);
}

}  // namespace plotting
