#include "model/RealSky.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace animation {
namespace {

constexpr long double kPi = VenusPhase;  // VenusPhase is π
constexpr long double kTwoPi = 2 * kPi;
constexpr long double kRadiansPerDegree = kPi / 180;
constexpr long double kArcsecondsPerRadian = 180 * 3600 / kPi;
constexpr long double kDaysPerCentury = 36525;          // Julian century
constexpr long double kKilometresPerAU = 149597870.7L;  // IAU 2012, exact
constexpr long double kLightSpeed = 299792.458L * 86400 / kKilometresPerAU;  // AU per day
constexpr long double kVenusRadius = 6051.8L;  // km, the solid body (IAU WGCCRE)
constexpr long double kSunRadius = 695700;     // km, nominal (IAU 2015 B3)

// Keplerian elements referred to the mean ecliptic and equinox of J2000: semi-major axis a
// (AU), eccentricity e, inclination I, mean longitude L, longitude of perihelion ϖ, longitude
// of the ascending node Ω (degrees); and their rates per Julian century of TT (Teph) from
// J2000.0.
struct Elements {
  long double a, e, inclination, meanLongitude, perihelion, node;
};
struct Orbit {
  Elements at;    // at J2000.0
  Elements rate;  // per century
};

// E. M. Standish (JPL Solar System Dynamics), "Keplerian Elements for Approximate Positions
// of the Major Planets", ssd.jpl.nasa.gov/planets/approx_pos.html:
// Table 1, the set fitted to 1800 AD - 2050 AD (Venus; EM Bary, the Earth-Moon barycentre).
constexpr Orbit kVenusRecent{
    {0.72333566L, 0.00677672L, 3.39467605L, 181.97909950L, 131.60246718L, 76.67984255L},
    {0.00000390L, -0.00004107L, -0.00078890L, 58517.81538729L, 0.00268329L, -0.27769418L}};
constexpr Orbit kEarthRecent{
    {1.00000261L, 0.01671123L, -0.00001531L, 100.46457166L, 102.93768193L, 0.0L},
    {0.00000562L, -0.00004392L, -0.01294668L, 35999.37244981L, 0.32327364L, 0.0L}};
// Table 2a, the set fitted to 3000 BC - 3000 AD (Table 2b's extra terms are for Jupiter to
// Pluto only).
constexpr Orbit kVenusLongRange{
    {0.72332102L, 0.00676399L, 3.39777545L, 181.97970850L, 131.76755713L, 76.67261496L},
    {-0.00000026L, -0.00005107L, 0.00043494L, 58517.81560260L, 0.05679648L, -0.27274174L}};
constexpr Orbit kEarthLongRange{
    {1.00000018L, 0.01673163L, -0.00054346L, 100.46691572L, 102.93005885L, -5.11260389L},
    {-0.00000003L, -0.00003661L, -0.01337178L, 35999.37306329L, 0.31795260L, -0.24123856L}};

// The recent set from 1800-01-01 to 2050-01-01 (days of TT from J2000.0); in the year before
// and the year after, blended into the long-range set.
constexpr long double kRecentFrom = -73048.5L;
constexpr long double kRecentTo = 18262.5L;
constexpr long double kBlendDays = 365;
// Beyond the long-range set's years (3000 BC, 3000 AD; in centuries from J2000) the orbits
// keep their shapes and the bodies run on at their mean motions: nothing grows without end.
constexpr long double kFirstCentury = -50;
constexpr long double kLastCentury = 10;

struct Vector3 {
  long double x, y, z;
};

Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector3 operator*(long double k, const Vector3& a) { return {k * a.x, k * a.y, k * a.z}; }
Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
long double Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
long double Norm(const Vector3& a) { return std::sqrt(Dot(a, a)); }
// The angle between two directions, 0 to π, accurate also near 0 and π.
long double Angle(const Vector3& a, const Vector3& b) {
  return std::atan2(Norm(Cross(a, b)), Dot(a, b));
}

// The sine and cosine of the eccentric anomaly E of E - e sin E = M, E found by Newton's
// method to full precision. From M + e sin M the error is below e^2; each step squares it (times e),
// so once a step is below 10^-10 rad the next would be below 10^-22: that last step is
// applied to the sine and cosine to first order (their error ~ step^2 / 2 < 10^-20).
struct Anomaly {
  long double sin, cos;
};

Anomaly EccentricAnomaly(long double meanAnomaly, long double e) {
  const long double m = std::remainder(meanAnomaly, kTwoPi);  // -π to π
  long double anomaly = m + e * std::sin(m);
  for (int i = 0; i < 16; ++i) {
    const long double s = std::sin(anomaly), c = std::cos(anomaly);
    const long double step = (anomaly - e * s - m) / (1 - e * c);
    anomaly -= step;
    if (std::fabs(step) < 1e-10L) return {s - c * step, c + s * step};
  }
  return {std::sin(anomaly), std::cos(anomaly)};
}

// The mean longitude in radians at T centuries, unreduced.
long double MeanLongitude(const Orbit& o, long double centuries) {
  return (o.at.meanLongitude + o.rate.meanLongitude * centuries) * kRadiansPerDegree;
}

// A body's heliocentric position (AU), velocity (AU per day) and the factor `pull` of its
// acceleration -pull r / |r|^3 (n^2 a^3, the mean motion n in radians per day).
struct Motion {
  Vector3 position, velocity;
  long double pull;
};

Motion Blend(long double w, const Motion& a, const Motion& b) {
  return {w * a.position + (1 - w) * b.position, w * a.velocity + (1 - w) * b.velocity,
          w * a.pull + (1 - w) * b.pull};
}

// The motion on the ellipse at T centuries of TT from J2000.0. The velocity is that of the
// ellipse of the moment: the elements' own drift adds at most 2·10^-8 AU per day to Venus's,
// 2·10^-10 AU over the light time, the one use of the velocity.
Motion OnOrbit(const Orbit& o, long double centuries) {
  const long double c = std::clamp(centuries, kFirstCentury, kLastCentury);
  const long double a = o.at.a + o.rate.a * c;
  const long double e = o.at.e + o.rate.e * c;
  const long double inclination = (o.at.inclination + o.rate.inclination * c) * kRadiansPerDegree;
  const long double perihelion = (o.at.perihelion + o.rate.perihelion * c) * kRadiansPerDegree;
  const long double node = (o.at.node + o.rate.node * c) * kRadiansPerDegree;
  const long double argument = perihelion - node;  // ω
  const Anomaly anomaly = EccentricAnomaly(MeanLongitude(o, centuries) - perihelion, e);
  const long double n =
      (o.rate.meanLongitude - o.rate.perihelion) * kRadiansPerDegree / kDaysPerCentury;
  const long double b = a * std::sqrt(1 - e * e);
  const long double turning = n / (1 - e * anomaly.cos);  // dE/dt
  // In the orbit's plane, x towards the perihelion.
  const long double px = a * (anomaly.cos - e), py = b * anomaly.sin;
  const long double vx = -a * anomaly.sin * turning, vy = b * anomaly.cos * turning;
  const long double cw = std::cos(argument), sw = std::sin(argument);
  const long double cn = std::cos(node), sn = std::sin(node);
  const long double ci = std::cos(inclination), si = std::sin(inclination);
  const Vector3 x{cw * cn - sw * sn * ci, cw * sn + sw * cn * ci, sw * si};     // to perihelion
  const Vector3 y{-sw * cn - cw * sn * ci, -sw * sn + cw * cn * ci, cw * si};  // 90° on
  return {px * x + py * y, vx * x + vy * y, n * n * a * a * a};
}

// The weight of the recent set at tt days of TT: 1 inside its years, 0 a year away from
// them, smooth (with its slope) in between.
long double RecentWeight(long double tt) {
  if (tt >= kRecentFrom && tt <= kRecentTo) return 1;
  const long double x = tt < kRecentFrom ? (tt - (kRecentFrom - kBlendDays)) / kBlendDays
                                         : ((kRecentTo + kBlendDays) - tt) / kBlendDays;
  if (x <= 0) return 0;
  return x * x * (3 - 2 * x);
}

Motion MotionOf(const Orbit& recent, const Orbit& longRange, long double tt) {
  const long double centuries = tt / kDaysPerCentury;
  const long double w = RecentWeight(tt);
  if (w == 1) return OnOrbit(recent, centuries);
  if (w == 0) return OnOrbit(longRange, centuries);
  return Blend(w, OnOrbit(recent, centuries), OnOrbit(longRange, centuries));
}

Motion EarthAt(long double tt) { return MotionOf(kEarthRecent, kEarthLongRange, tt); }
Motion VenusAt(long double tt) { return MotionOf(kVenusRecent, kVenusLongRange, tt); }

// The Sun and Venus seen from the Earth at model time t: Venus where she was when the light
// that reaches the Earth at t left her.
struct Sight {
  Vector3 earth;  // heliocentric, at t
  Vector3 venus;  // heliocentric, at t less the light time
  Vector3 Sun() const { return -1 * earth; }
  Vector3 Seen() const { return venus - earth; }
};

Sight Look(long double t) {
  const long double tt = t + DeltaT(t);
  const Vector3 earth = EarthAt(tt).position;
  const Motion venus = VenusAt(tt);
  // Venus a light time τ (at most 0.01 days) earlier, to second order in τ, on the ellipse of
  // the moment: good to 10^-9 AU. Venus moves at 10^-4 of the light's speed, so each pass of
  // the light time gains four orders: three passes are more than enough.
  const long double r = Norm(venus.position);
  const Vector3 pull = (-venus.pull / (r * r * r)) * venus.position;
  Vector3 then = venus.position;
  for (int i = 0; i < 3; ++i) {
    const long double lag = Norm(then - earth) / kLightSpeed;
    then = venus.position + (-lag) * venus.velocity + (lag * lag / 2) * pull;
  }
  return {earth, then};
}

long double Elongation(const Sight& s) { return Angle(s.Sun(), s.Seen()); }

// Venus's ecliptic longitude minus the Sun's, seen from the Earth: (-π, π], positive east.
long double LongitudeFromSun(const Sight& s) {
  const Vector3 sun = s.Sun(), seen = s.Seen();
  return std::atan2(sun.x * seen.y - sun.y * seen.x, sun.x * seen.x + sun.y * seen.y);
}

plotting::PolarVector Projected(const Vector3& p, long double meanLongitude) {
  // The longitude taken within half a turn of the mean longitude, which runs on unreduced.
  const long double longitude =
      meanLongitude + std::remainder(std::atan2(p.y, p.x) - meanLongitude, kTwoPi);
  return {std::hypot(p.x, p.y), longitude, 0};
}

plotting::CartesianVector Cartesian(const Vector3& p) { return {Norm(p), p.x, p.y, p.z}; }

// --- Events -------------------------------------------------------------------------------
//
// The search samples the sky at the multiples of kGridDays. A conjunction belongs to the cell
// [k G, (k + 1) G] in which Venus's longitude passes the Sun's; a greatest elongation to the
// grid time k G at which the sampled elongation has its maximum (greater than at (k - 1) G,
// not less than at (k + 1) G), and lies between its neighbours. Sign changes of the same
// kind, and extremes of the elongation, lie at least 70 days apart, so none is missed. Each
// event is refined from its own cell or neighbours only: it is the same number, whichever
// time it is looked for from.

constexpr long double kGridDays = 16;
// The central difference of the elongation: its rounding shifts a greatest elongation by
// about 10^-13 days, its truncation by about 10^-6 days.
constexpr long double kSlopeStep = 1.0L / 64;
// The refinement stops when the bracket is this narrow (about 0.1 ms).
constexpr long double kToleranceDays = 1e-9L;
// A synodic period is less than 600 days: no search runs longer than this.
constexpr int kMaxSteps = 64;

struct Sample {
  long double fromSun;     // LongitudeFromSun
  long double elongation;  // Elongation
};

Sample SampleAt(long double t) {
  const Sight s = Look(t);
  return {LongitudeFromSun(s), Elongation(s)};
}

long double ElongationSlope(long double t) {
  return (Elongation(Look(t + kSlopeStep)) - Elongation(Look(t - kSlopeStep))) /
         (2 * kSlopeStep);
}

// Where f, of values fLo at lo and fHi at hi on either side of 0 (fLo > 0 differs from fHi > 0),
// changes sign: regula falsi with the Illinois step, falling back to bisection. Its result
// depends on its arguments only.
template <typename Function>
long double Root(long double lo, long double fLo, long double hi, long double fHi, Function f) {
  int kept = 0;  // which end the last steps kept: -1 low, +1 high
  long double x = lo + (hi - lo) / 2;
  for (int i = 0; i < 200 && hi - lo > kToleranceDays; ++i) {
    x = hi - fHi * (hi - lo) / (fHi - fLo);
    // Every eighth step, and whenever the estimate falls outside, halve instead: so the
    // bracket shrinks whatever the function.
    if (!(x > lo && x < hi) || i % 8 == 7) x = lo + (hi - lo) / 2;
    const long double fx = f(x);
    if ((fx > 0) == (fLo > 0)) {
      lo = x, fLo = fx;
      if (kept == -1) fHi /= 2;
      kept = -1;
    } else {
      hi = x, fHi = fx;
      if (kept == 1) fLo /= 2;
      kept = 1;
    }
  }
  return x;
}

// The time in [lo, hi] where a function with one minimum there has it, by golden section.
template <typename Function>
long double Minimum(long double lo, long double hi, Function f) {
  const long double g = (std::sqrt(5.0L) - 1) / 2;
  long double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
  long double f1 = f(x1), f2 = f(x2);
  while (hi - lo > 1e-7L) {
    if (f1 < f2) {
      hi = x2, x2 = x1, f2 = f1;
      x1 = hi - g * (hi - lo), f1 = f(x1);
    } else {
      lo = x1, x1 = x2, f1 = f2;
      x2 = lo + g * (hi - lo), f2 = f(x2);
    }
  }
  return (lo + hi) / 2;
}

// The events that grid time k G owns (see above), in time order, from the samples at
// (k - 1) G, k G and (k + 1) G.
int OwnedEvents(long double k, const Sample& before, const Sample& at, const Sample& after,
                ConfigurationEvent events[2]) {
  const long double t = k * kGridDays;
  int n = 0;
  if (before.elongation < at.elongation && at.elongation >= after.elongation) {
    // The elongation rises to its greatest between the neighbours and falls after it; should
    // the slopes there not say so (they always have), the greatest sampled value decides.
    const long double lo = t - kGridDays, hi = t + kGridDays;
    const long double rising = ElongationSlope(lo), falling = ElongationSlope(hi);
    const long double time =
        rising > 0 && !(falling > 0)
            ? Root(lo, rising, hi, falling, ElongationSlope)
            : Minimum(lo, hi, [](long double x) { return -Elongation(Look(x)); });
    events[n++] = {LongitudeFromSun(Look(time)) > 0 ? Configuration::GreatestEasternElongation
                                                    : Configuration::GreatestWesternElongation,
                   time};
  }
  if ((at.fromSun > 0) != (after.fromSun > 0)) {
    const long double time = Root(t, at.fromSun, t + kGridDays, after.fromSun,
                                  [](long double x) { return LongitudeFromSun(Look(x)); });
    const Sight s = Look(time);
    events[n++] = {Norm(s.Seen()) < Norm(s.earth) ? Configuration::InferiorConjunction
                                                  : Configuration::SuperiorConjunction,
                   time};
  }
  if (n == 2 && events[1].time < events[0].time) std::swap(events[0], events[1]);
  return n;
}

// The first event strictly after t, or the last strictly before it. The events of later grid
// times come later: a grid time's events lie within a grid step of it, and any two events
// more than 70 days apart.
ConfigurationEvent Neighbour(long double t, bool after) {
  // Grid times before floor(t / G) own events before floor(t / G) G <= t only, and those after
  // floor(t / G) + 1 own events after t only.
  long double k = std::floor(t / kGridDays) + (after ? 0 : 1);
  Sample before = SampleAt((k - 1) * kGridDays), at = SampleAt(k * kGridDays),
         next = SampleAt((k + 1) * kGridDays);
  for (int step = 0; step < kMaxSteps; ++step) {
    ConfigurationEvent events[2];
    const int n = OwnedEvents(k, before, at, next, events);
    for (int i = 0; i < n; ++i) {
      const ConfigurationEvent& e = events[after ? i : n - 1 - i];
      if (after ? e.time > t : e.time < t) return e;
    }
    if (after) {
      k += 1;
      before = at, at = next, next = SampleAt((k + 1) * kGridDays);
    } else {
      k -= 1;
      next = at, at = before, before = SampleAt((k - 1) * kGridDays);
    }
  }
  return {Configuration::SuperiorConjunction, after ? INFINITY : -INFINITY};
}

SkyView SkyOf(const Sight& s) {
  const Vector3 seen = s.Seen();
  SkyView v;
  v.diameter = 2 * std::atan(kVenusRadius / (Norm(seen) * kKilometresPerAU)) * kArcsecondsPerRadian;
  v.sunRadius = std::asin(kSunRadius / (Norm(s.earth) * kKilometresPerAU)) * kArcsecondsPerRadian;
  v.longitudeFromSun = LongitudeFromSun(s);
  v.latitude = std::atan2(seen.z, std::hypot(seen.x, seen.y));
  return v;
}

EventDetails DetailsOf(const ConfigurationEvent& event) {
  EventDetails d{Elongation(Look(event.time)), false, 0, event.time};
  d.leastSeparation = d.elongation;
  if (event.kind != Configuration::InferiorConjunction) return d;
  // Venus passes the Sun at 1.6 degrees a day, on a path inclined by less than 10 degrees to
  // the ecliptic: the least angle falls within half a day of the conjunction in longitude.
  d.leastTime = Minimum(event.time - 2, event.time + 2,
                        [](long double x) { return Elongation(Look(x)); });
  d.leastSeparation = Elongation(Look(d.leastTime));
  const SkyView sky = SkyOf(Look(d.leastTime));
  d.transit = d.leastSeparation < (sky.sunRadius + sky.diameter / 2) / kArcsecondsPerRadian;
  return d;
}

// --- The events known ---------------------------------------------------------------------
//
// The cache holds a run of events that the search found, together with the interval of
// times [from, to] in which it holds every event. A question about a time near that interval
// grows it event by event at the end the answer lies beyond, each new event found from the
// end before it (the event next to an end lies beyond it, with nothing between); a question
// farther away starts it afresh from the time asked. So the animation, which runs on from
// event to event, searches once per event, and the rows' several questions in a frame cost
// no search at all.

// At most this many events are kept (about ten years); the end farther from the last
// question goes first.
constexpr std::size_t kMaxKnown = 24;
// A question more than this far outside the interval starts the cache afresh.
constexpr long double kReachDays = 600;
// Times beyond this are not cached: there a step from one long double to the next is a
// good part of a day, and the search is asked directly.
constexpr long double kCachedDays = 1e9L;

// The long doubles next to t above and below it.
long double Up(long double t) {
  return std::nextafter(t, std::numeric_limits<long double>::infinity());
}
long double Down(long double t) {
  return std::nextafter(t, -std::numeric_limits<long double>::infinity());
}

}  // namespace

long double DeltaT(long double t) {
  // The parabola is meant for the past; it stays put beyond the elements' years.
  const long double year = std::clamp(2000 + t / 365.25L, -3000.0L, 3000.0L);
  const long double u = (year - 1820) / 100;
  return (-20 + 32 * u * u) / 86400;
}

plotting::CartesianVector RealSkyModel::EarthPosition(long double t) {
  return Cartesian(EarthAt(t + DeltaT(t)).position);
}

plotting::CartesianVector RealSkyModel::VenusPosition(long double t) {
  return Cartesian(VenusAt(t + DeltaT(t)).position);
}

plotting::PolarVector RealSkyModel::Earth(long double t) const {
  const long double tt = t + DeltaT(t);
  return Projected(EarthAt(tt).position, MeanLongitude(kEarthLongRange, tt / kDaysPerCentury));
}

plotting::PolarVector RealSkyModel::Venus(long double t) const {
  const long double tt = t + DeltaT(t);
  return Projected(VenusAt(tt).position, MeanLongitude(kVenusLongRange, tt / kDaysPerCentury));
}

void RealSkyModel::See(long double t) const {
  if (t == seenAt_) return;
  const Sight s = Look(t);
  const Vector3 seen = s.Seen();
  ViewFromEarth& v = view_;
  v.distance = Norm(seen);
  v.elongation = Elongation(s);
  v.east = LongitudeFromSun(s) > 0;
  // At Venus: towards the Sun, -venus; towards the Earth, -seen.
  v.phaseAngle = Angle(-1 * s.venus, -1 * seen);
  v.litFraction = (1 + std::cos(v.phaseAngle)) / 2;
  sky_ = SkyOf(s);
  seenAt_ = t;
}

ViewFromEarth RealSkyModel::VenusFromEarth(long double t) const {
  See(t);
  return view_;
}

ConfigurationEvent RealSkyModel::NextConfiguration(long double t) const {
  if (!(std::fabs(t) < kCachedDays)) return Neighbour(t, true);
  if (known_.empty() || t < from_ - kReachDays || t > to_ + kReachDays) {
    const ConfigurationEvent e = Neighbour(t, true);
    if (!std::isfinite(e.time)) return e;
    known_ = {{e, std::nullopt}};
    from_ = Up(t), to_ = e.time;  // (t, e] holds e alone
  }
  // Every event after t up to the answer must lie in the interval, and the answer in it.
  while (from_ > Up(t)) {
    if (!Grow(false)) return Neighbour(t, true);
  }
  while (known_.back().event.time <= t) {
    if (!Grow(true)) return Neighbour(t, true);
  }
  const auto at = std::upper_bound(known_.begin(), known_.end(), t,
                                   [](long double x, const Known& k) { return x < k.event.time; });
  const ConfigurationEvent answer = at->event;
  Trim(t);
  return answer;
}

ConfigurationEvent RealSkyModel::PreviousConfiguration(long double t) const {
  if (!(std::fabs(t) < kCachedDays)) return Neighbour(t, false);
  if (known_.empty() || t < from_ - kReachDays || t > to_ + kReachDays) {
    const ConfigurationEvent e = Neighbour(t, false);
    if (!std::isfinite(e.time)) return e;
    known_ = {{e, std::nullopt}};
    from_ = e.time, to_ = Down(t);  // [e, t) holds e alone
  }
  while (to_ < Down(t)) {
    if (!Grow(true)) return Neighbour(t, false);
  }
  while (known_.front().event.time >= t) {
    if (!Grow(false)) return Neighbour(t, false);
  }
  const auto at = std::lower_bound(known_.begin(), known_.end(), t,
                                   [](const Known& k, long double x) { return k.event.time < x; });
  const ConfigurationEvent answer = std::prev(at)->event;
  Trim(t);
  return answer;
}

bool RealSkyModel::Grow(bool after) const {
  // The event next to an end of the interval, beyond it: nothing lies between.
  const ConfigurationEvent event = Neighbour(after ? to_ : from_, after);
  if (!std::isfinite(event.time)) {  // the search found none (it always has): start afresh
    known_.clear();
    return false;
  }
  if (after) {
    known_.push_back({event, std::nullopt});
    to_ = event.time;
  } else {
    known_.insert(known_.begin(), {event, std::nullopt});
    from_ = event.time;
  }
  return true;
}

void RealSkyModel::Trim(long double t) const {
  while (known_.size() > kMaxKnown) {
    if (t - known_.front().event.time > known_.back().event.time - t) {
      from_ = Up(known_.front().event.time);
      known_.erase(known_.begin());
    } else {
      to_ = Down(known_.back().event.time);
      known_.pop_back();
    }
  }
}

SkyView RealSkyModel::Sky(long double t) const {
  See(t);
  return sky_;
}

EventDetails RealSkyModel::Details(const ConfigurationEvent& event) const {
  for (Known& k : known_) {
    if (k.event.time != event.time || k.event.kind != event.kind) continue;
    if (!k.details) k.details = DetailsOf(event);
    return *k.details;
  }
  return DetailsOf(event);
}

const RealSkyModel& TheRealSky() {
  static const RealSkyModel sky;
  return sky;
}

}  // namespace animation
