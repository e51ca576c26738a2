"""The real sky against an independent ephemeris: ERFA (Debian's python3-erfa), the Earth by
epv00 and Venus by plan94, Venus taken where she was when her light left her, as the program
takes her. The events are found here by bisection on ERFA's positions alone (nothing of the
program's elements or formulas), then compared with the events the probe prints: the times,
the angles of the greatest elongations, the transits of Venus; and the positions, the
elongation, the phase and the distance at instants spread over the years.
Usage: real_sky_erfa.py PROBE"""

import subprocess
import sys
import warnings

import erfa
import numpy as np

J2000 = 2451545.0
KM_PER_AU = 149597870.7
LIGHT = 299792.458 * 86400 / KM_PER_AU  # AU per day
SUN_RADIUS = 695700.0  # km
VENUS_RADIUS = 6051.8  # km
KINDS = ["obere Konjunktion", "groesste oestliche Elongation", "untere Konjunktion",
         "groesste westliche Elongation"]
SUPERIOR, EAST, INFERIOR, WEST = range(4)

# Tolerances: the issue measured 0.071 days and 0.006 degrees for such a model over 2020-2035.
EVENT_DAYS = 0.08
ANGLE_DEGREES = 0.01
# Over the whole span of the check, 1900-2130, with the long-range elements after 2050 (the
# issue's goal over 1900-2100: 0.1 days, 0.05 degrees).
EVENT_DAYS_WIDE = 0.1
ANGLE_DEGREES_WIDE = 0.01
# Elongations at instants spread over the years (the goal: 0.05 degrees; the largest
# fall near the inferior conjunctions, where Venus is nearest), and the positions (the
# elements' published errors are up to 40" and 15000 km for the long-range set; the program
# places the Earth-Moon barycentre, ERFA the Earth, up to 4700 km apart).
SAMPLE_DEGREES = 0.05
POSITION_AU = 5e-4
PHASE_DEGREES = 0.1
DIAMETER_ARCSEC = 0.05

FIRST, LAST = "1900-01-01", "2131-01-01"
CLOSE_FIRST, CLOSE_LAST = "2020-01-01", "2036-01-01"


def days(date):
    """Days since 2000-01-01 12:00 of a YYYY-MM-DD date (proleptic Gregorian)."""
    return float(np.datetime64(date, "m").astype("int64") -
                 np.datetime64("2000-01-01T12:00", "m").astype("int64")) / 1440


def terrestrial(t):
    """TT of UT t (days since J2000.0 UT) as the two parts ERFA takes: UT taken as UTC
    (they differ by under a second), the leap seconds of ERFA's table (after its last entry,
    its last value; before 1960, where it starts, none: TT - UT 32.184 s, within 40 s of the
    measured value)."""
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        tai1, tai2 = erfa.utctai(J2000, t)
        return erfa.taitt(tai1, tai2)


def rotate(matrix, vectors):
    return np.einsum("...ij,...j->...i", matrix, vectors)


def sight(t):
    """The Sun and Venus as seen from the Earth at UT t (arrays), in the ecliptic and equinox
    of date: (sun, venus, earth distance) with Venus light-time corrected."""
    t = np.asarray(t, dtype=float)
    tt1, tt2 = terrestrial(t)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        earth = erfa.epv00(tt1, tt2)[0]["p"]  # heliocentric, ICRS axes
        venus = erfa.plan94(tt1, tt2, 2)["p"]  # heliocentric, J2000 mean equator
        for _ in range(3):
            light = np.linalg.norm(venus - earth, axis=-1) / LIGHT
            venus = erfa.plan94(tt1, tt2 - light, 2)["p"]
        to_ecliptic = erfa.ecm06(tt1, tt2)
    return rotate(to_ecliptic, -earth), rotate(to_ecliptic, venus - earth)


def angle(a, b):
    return np.arctan2(np.linalg.norm(np.cross(a, b), axis=-1), np.sum(a * b, axis=-1))


def elongation(t):
    sun, venus = sight(t)
    return angle(sun, venus)


def longitude_from_sun(t):
    sun, venus = sight(t)
    return np.arctan2(sun[..., 0] * venus[..., 1] - sun[..., 1] * venus[..., 0],
                      sun[..., 0] * venus[..., 0] + sun[..., 1] * venus[..., 1])


SLOPE_STEP = 0.01  # days


def elongation_slope(t):
    return (elongation(t + SLOPE_STEP) - elongation(t - SLOPE_STEP)) / (2 * SLOPE_STEP)


def bisect(lo, hi, test):
    """Where test (vectorised, boolean) turns from its value at lo, for every bracket."""
    lo, hi = np.array(lo, dtype=float), np.array(hi, dtype=float)
    at_lo = test(lo)
    while lo.size and np.max(hi - lo) > 1e-7:
        mid = (lo + hi) / 2
        same = test(mid) == at_lo
        lo = np.where(same, mid, lo)
        hi = np.where(same, hi, mid)
    return (lo + hi) / 2


def golden_minimum(lo, hi, f):
    lo, hi = np.array(lo, dtype=float), np.array(hi, dtype=float)
    g = (np.sqrt(5) - 1) / 2
    for _ in range(60):
        x1, x2 = hi - g * (hi - lo), lo + g * (hi - lo)
        left = f(x1) < f(x2)
        hi = np.where(left, x2, hi)
        lo = np.where(left, lo, x1)
    return (lo + hi) / 2


def oracle_events(first, last):
    """(kind, time, elongation in degrees, transit) of the events in [first, last]."""
    grid = np.arange(first, last, 4.0)
    east = longitude_from_sun(grid) > 0
    rising = elongation_slope(grid) > 0
    events = []
    turns = np.nonzero(east[:-1] != east[1:])[0]
    conjunctions = bisect(grid[turns], grid[turns + 1], lambda x: longitude_from_sun(x) > 0)
    sun, venus = sight(conjunctions)
    inferior = np.linalg.norm(venus, axis=-1) < np.linalg.norm(sun, axis=-1)
    least_time = golden_minimum(conjunctions - 2, conjunctions + 2, elongation)
    sun, venus = sight(least_time)
    least = angle(sun, venus)
    radii = (np.arcsin(SUN_RADIUS / (np.linalg.norm(sun, axis=-1) * KM_PER_AU)) +
             np.arctan(VENUS_RADIUS / (np.linalg.norm(venus, axis=-1) * KM_PER_AU)))
    for time, below, sep, radius in zip(conjunctions, inferior, least, radii):
        events.append((INFERIOR if below else SUPERIOR, time,
                       np.degrees(elongation(time)), bool(below and sep < radius),
                       np.degrees(sep) * 3600))
    peaks = np.nonzero(rising[:-1] & ~rising[1:])[0]
    greatest = bisect(grid[peaks], grid[peaks + 1], lambda x: elongation_slope(x) > 0)
    for time, side in zip(greatest, longitude_from_sun(greatest) > 0):
        events.append((EAST if side else WEST, time, np.degrees(elongation(time)), False, 0.0))
    return sorted(events, key=lambda e: e[1])


def probe(program, *arguments):
    done = subprocess.run([program] + list(arguments), capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit("FAIL: %s %s ended with %d: %s"
                         % (program, arguments, done.returncode, done.stderr))
    return [line.split() for line in done.stdout.splitlines()]


def date_of(t):
    return str(np.datetime64("2000-01-01T12:00") + np.timedelta64(int(round(t * 1440)), "m"))


def main():
    program = sys.argv[1]
    failures = []

    def check(ok, message):
        if not ok:
            failures.append(message)
            print("FAIL: " + message)

    first, last = days(FIRST), days(LAST)
    close_first, close_last = days(CLOSE_FIRST), days(CLOSE_LAST)
    ours = [(int(f[1]), float(f[2]), float(f[3]), f[4] == "1", float(f[5]))
            for f in probe(program, "events", FIRST, LAST)]
    theirs = oracle_events(first - 20, last + 20)

    # Every event of the program has one of the oracle's, of its kind, near it, and the other
    # way round within the span.
    check(all(b[0] == (a[0] + 1) % 4 for a, b in zip(ours, ours[1:])),
          "the program's events do not follow each other in the order of the enum")
    worst = {"close_time": (0, None), "close_angle": (0, None), "time": (0, None),
             "angle": (0, None)}
    matched = 0
    for kind, time, angle_deg, transit, least in ours:
        near = [e for e in theirs if e[0] == kind and abs(e[1] - time) < 5]
        if len(near) != 1:
            check(False, "%s at %s (%.4f) has %d events of the oracle near it"
                  % (KINDS[kind], date_of(time), time, len(near)))
            continue
        matched += 1
        other = near[0]
        dt = abs(other[1] - time)
        da = abs(other[2] - angle_deg) if kind in (EAST, WEST) else 0.0
        where = "%s %s" % (KINDS[kind], date_of(other[1]))
        if dt > worst["time"][0]:
            worst["time"] = (dt, where)
        if da > worst["angle"][0]:
            worst["angle"] = (da, where)
        if close_first <= time < close_last:
            if dt > worst["close_time"][0]:
                worst["close_time"] = (dt, where)
            if da > worst["close_angle"][0]:
                worst["close_angle"] = (da, where)
            check(dt <= EVENT_DAYS, "%s: %.4f days from the oracle" % (where, dt))
            check(da <= ANGLE_DEGREES, "%s: angle %.5f degrees from the oracle" % (where, da))
        check(dt <= EVENT_DAYS_WIDE, "%s: %.4f days from the oracle" % (where, dt))
        check(da <= ANGLE_DEGREES_WIDE, "%s: angle %.5f degrees from the oracle" % (where, da))
        if kind == INFERIOR:
            check(transit == other[3], "%s: transit %s, the oracle says %s (least separation "
                  "%.1f\" against %.1f\")" % (where, transit, other[3], least, other[4]))
    inside = [e for e in theirs if first < e[1] < last]
    check(all(b[0] == (a[0] + 1) % 4 for a, b in zip(inside, inside[1:])),
          "the oracle's events do not follow each other in the order of the enum")
    check(matched == len(ours) == len(inside),
          "%d events of the program, %d of the oracle, %d matched"
          % (len(ours), len(inside), matched))

    # The transits of 1900-2130 are those of 2004, 2012, 2117 and 2125, in both.
    years = sorted(int(date_of(e[1])[:4]) for e in ours if e[0] == INFERIOR and e[3])
    oracle_years = sorted(int(date_of(e[1])[:4]) for e in inside if e[0] == INFERIOR and e[3])
    check(years == [2004, 2012, 2117, 2125], "the program's transits: %s" % years)
    check(oracle_years == [2004, 2012, 2117, 2125], "the oracle's transits: %s" % oracle_years)
    for year in (2020, 2028):
        ics = [e for e in ours if e[0] == INFERIOR and date_of(e[1]).startswith(str(year))]
        check(len(ics) == 1 and not ics[0][3],
              "the inferior conjunction of %d: %s" % (year, ics))

    # Positions and the view at instants spread over the years (a step that no period of the
    # sky divides).
    rows = np.array([[float(x) for x in f[1:]] for f in probe(program, "sample", FIRST, LAST,
                                                               "9.87654321")])
    t = rows[:, 0]
    tt1, tt2 = terrestrial(t)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        earth = rotate(erfa.ecm06(J2000, 0.0), erfa.epv00(tt1, tt2)[0]["p"])
        venus = rotate(erfa.ecm06(J2000, 0.0), erfa.plan94(tt1, tt2, 2)["p"])
    earth_au = np.max(np.linalg.norm(rows[:, 1:4] - earth, axis=-1))
    venus_au = np.max(np.linalg.norm(rows[:, 4:7] - venus, axis=-1))
    sun, seen = sight(t)
    elong = np.degrees(angle(sun, seen))
    sample_deg = np.max(np.abs(rows[:, 7] - elong))
    # The side of the Sun, where the longitudes differ by more than the model's error.
    from_sun = np.degrees(longitude_from_sun(t))
    sides = np.sum(((rows[:, 8] == 1) != (from_sun > 0)) & (np.abs(from_sun) > 0.05))
    from_sun_deg = np.max(np.abs(rows[:, 12] - from_sun))
    distance_au = np.max(np.abs(rows[:, 10] - np.linalg.norm(seen, axis=-1)))
    phase_deg = np.max(np.abs(rows[:, 9] - np.degrees(angle(sun - seen, -seen))))
    diameter = np.degrees(2 * np.arctan(VENUS_RADIUS / (np.linalg.norm(seen, axis=-1) *
                                                        KM_PER_AU))) * 3600
    diameter_arcsec = np.max(np.abs(rows[:, 11] - diameter))
    check(sample_deg <= SAMPLE_DEGREES, "elongations %.5f degrees from the oracle" % sample_deg)
    check(sides == 0, "%d instants on the other side of the Sun" % sides)
    check(from_sun_deg <= SAMPLE_DEGREES,
          "longitudes from the Sun %.5f degrees from the oracle" % from_sun_deg)
    check(earth_au < POSITION_AU, "the Earth %.2e AU from the oracle's" % earth_au)
    check(venus_au < POSITION_AU, "Venus %.2e AU from the oracle's" % venus_au)
    check(distance_au < POSITION_AU, "the distance %.2e AU from the oracle's" % distance_au)
    check(phase_deg < PHASE_DEGREES, "the phase angle %.4f degrees from the oracle's" % phase_deg)
    check(diameter_arcsec < DIAMETER_ARCSEC,
          "the diameter %.3f\" from the oracle's" % diameter_arcsec)

    print("%d events %s to %s, %d instants" % (len(ours), FIRST, LAST, len(t)))
    for key, label in (("close_time", "event time 2020-2035"),
                       ("close_angle", "greatest elongation 2020-2035"),
                       ("time", "event time %s-%s" % (FIRST[:4], int(LAST[:4]) - 1)),
                       ("angle", "greatest elongation %s-%s" % (FIRST[:4], int(LAST[:4]) - 1))):
        unit = "days" if "time" in key else "degrees"
        print("largest difference, %s: %.4f %s (%s)" % (label, worst[key][0], unit,
                                                        worst[key][1]))
    print("largest difference at the instants: elongation %.5f degrees, longitude from the "
          "Sun %.5f degrees" % (sample_deg, from_sun_deg))
    print("largest difference of the position: Earth %.2e AU, Venus %.2e AU; distance %.2e AU"
          % (earth_au, venus_au, distance_au))
    print("largest difference of the phase angle %.4f degrees, of the diameter %.4f\""
          % (phase_deg, diameter_arcsec))
    print("transits: %s" % years)
    if failures:
        raise SystemExit("%d failures" % len(failures))
    print("OK")


if __name__ == "__main__":
    main()
