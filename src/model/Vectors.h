// Three-dimensional vectors in 80-bit extended precision, in polar (spherical) and in
// Cartesian form. Angles in radians; lengths in the caller's unit. Pure code.
#pragma once

namespace plotting {

struct PolarVector {
  long double Radius;
  long double Longitude;  // from +x towards +y, never reduced to one turn
  long double Latitude;   // out of the x-y plane, positive towards +z
};

struct CartesianVector {
  long double Length;
  long double X;
  long double Y;
  long double Z;
};

void PolarToCartesian(const PolarVector& p, CartesianVector& c);
// s may be the same record as a or b.
void AddVectors(const CartesianVector& a, const CartesianVector& b, CartesianVector& s);

}  // namespace plotting
