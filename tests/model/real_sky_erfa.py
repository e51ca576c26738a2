"""The real sky against an independent ephemeris: ERFA (Debian's python3-erfa), the Earth by
epv00 and Venus by plan94, Venus taken where she was when her light left her, as the program
takes her. The events are found here by bisection on ERFA's positions alone (nothing of the
program's elements or formulas), then compared with the events the probe prints: the times,
the angles of the greatest elongations, the transits of Venus; and the positions, the
elongation, the phase and the distance at instants spread over the years. Then what the
program shows of them, read as a class reads it: the information rows with the real sky on
(the date, the elongation with its side and star, the next event with its date, angle or
transit), the event names of the jumps, the caption's diameter, and the table that
`venusbahn --events` prints; their calendar dates are made here by numpy's own.
Usage: real_sky_erfa.py PROBE PROGRAM"""

import re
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

# Tolerances: such a model comes within 0.071 days and 0.006 degrees over 2020-2035.
EVENT_DAYS = 0.08
ANGLE_DEGREES = 0.01
# Over the whole span of the check, 1900-2130, with the long-range elements after 2050 (the
# goal over 1900-2100: 0.1 days, 0.05 degrees).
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
    # The rows' texts hold blanks: their fields are separated by tabs.
    return [line.split("\t") if "\t" in line else line.split()
            for line in done.stdout.splitlines()]


def date_of(t):
    return str(np.datetime64("2000-01-01T12:00") + np.timedelta64(int(round(t * 1440)), "m"))


MONTHS = ["Januar", "Februar", "M\u00e4rz", "April", "Mai", "Juni", "Juli", "August",
          "September", "Oktober", "November", "Dezember"]
NAMES = ["obere Konjunktion", "gr\u00f6\u00dfte \u00f6stliche Elongation", "untere Konjunktion",
         "gr\u00f6\u00dfte westliche Elongation"]
NAME = "(%s)" % "|".join(NAMES)
EVENT_ROUNDING = 0.05  # days: an event this near is passed over as the next one


def civil(t, minutes):
    """The date of model time t rounded to `minutes` minutes, half up, as a datetime."""
    count = int(np.floor(t * 1440 / minutes + 0.5)) * minutes
    return (np.datetime64("2000-01-01T12:00") + np.timedelta64(count, "m")).astype(object)


def german_number(text):
    return float(text.replace(",", "."))


def check_shown(check, probe_program, program, theirs):
    """What the program shows with the real sky on, against the oracle."""
    times = np.array([e[1] for e in theirs])

    def oracle_next(t, direction):
        """The oracle's event next to t in the direction of time, past EVENT_ROUNDING."""
        if direction > 0:
            return theirs[int(np.searchsorted(times, t + EVENT_ROUNDING, side="right"))]
        return theirs[int(np.searchsorted(times, t - EVENT_ROUNDING, side="left")) - 1]

    def check_event(where, event, kind, extra, hours, date):
        """A shown event (its kind, "(46,1°)" or "(Venustransit)" or nothing, its time as
        shown) against the oracle's `event`."""
        check(kind == event[0], "%s: %s, the oracle's is %s" % (where, NAMES[kind],
                                                                 NAMES[event[0]]))
        if date is not None:
            check(abs(date - event[1]) <= hours / 24 + EVENT_DAYS_WIDE,
                  "%s: shown %.4f, the oracle's %.4f" % (where, date, event[1]))
        if event[0] in (EAST, WEST):
            check(extra is not None and extra != "Venustransit" and
                  abs(german_number(extra) - event[2]) <= 0.05 + ANGLE_DEGREES_WIDE,
                  "%s: angle %s, the oracle's %.3f" % (where, extra, event[2]))
        else:
            check((extra == "Venustransit") == event[3],
                  "%s: %s, the oracle's transit %s" % (where, extra, event[3]))

    row_pattern = re.compile(
        r"^Elongation (\d+,\d)\u00b0( \u00f6stlich| westlich)? \u00b7 "
        r"(Abendstern|Morgenstern|nahe der Sonne, nicht zu sehen)$")
    next_pattern = re.compile(
        r"^n\u00e4chstes Ereignis: %s(?: \((?:(\d+,\d)\u00b0|(Venustransit))\))? "
        r"am (\d+)\. (\w+) (\d+), (\d+) Uhr UT$" % NAME)
    caption_pattern = re.compile(r"^Venus, von der Erde aus gesehen, Durchmesser (\d+,\d)\"$")
    rows = probe(probe_program, "rows", FIRST, LAST, "37.1234567")
    # Every day of the weeks before the transits of 2004 and 2012 and a day after each.
    rows += probe(probe_program, "rows", "2004-04-20", "2004-06-09", "1")
    rows += probe(probe_program, "rows", "2012-04-20", "2012-06-07", "1")
    t = np.array([float(f[1]) for f in rows])
    sun, seen = sight(t)
    elong = np.degrees(angle(sun, seen))
    from_sun = np.degrees(longitude_from_sun(t))
    diameter = np.degrees(2 * np.arctan(VENUS_RADIUS / (np.linalg.norm(seen, axis=-1) *
                                                        KM_PER_AU))) * 3600
    transits_named = set()
    for i, fields in enumerate(rows):
        time, direction = t[i], int(fields[2])
        date_row, elongation_row, next_row, caption = fields[3:7]
        where = "%s (%s)" % (date_of(time), "forwards" if direction > 0 else "backwards")
        d = civil(time, 1)
        check(date_row == "%d. %s %d, %02d:%02d UT" % (d.day, MONTHS[d.month - 1], d.year,
                                                       d.hour, d.minute),
              "%s: the date row reads %r" % (where, date_row))
        m = row_pattern.match(elongation_row)
        check(m is not None, "%s: the elongation row reads %r" % (where, elongation_row))
        if m:
            shown = german_number(m.group(1))
            check(abs(shown - elong[i]) <= 0.05 + SAMPLE_DEGREES,
                  "%s: elongation %s, the oracle's %.4f" % (where, m.group(1), elong[i]))
            side = m.group(2)
            check((side is None) == (shown < 1), "%s: the side at %s" % (where, m.group(1)))
            if side is not None and abs(from_sun[i]) > 0.1:
                check((side == " \u00f6stlich") == (from_sun[i] > 0),
                      "%s: %s, the oracle's longitude from the Sun %.3f" % (where, side,
                                                                           from_sun[i]))
            if elong[i] > 10.1:
                check(m.group(3) == ("Abendstern" if from_sun[i] > 0 else "Morgenstern"),
                      "%s: %s at %.3f degrees" % (where, m.group(3), elong[i]))
            if elong[i] < 9.9:
                check(m.group(3).startswith("nahe der Sonne"),
                      "%s: %s at %.3f degrees" % (where, m.group(3), elong[i]))
        m = next_pattern.match(next_row)
        check(m is not None, "%s: the next event's row reads %r" % (where, next_row))
        # Where an event of the oracle lies so near that the model may see it on the other
        # side of the rounding, the next one is not clear.
        if m and np.min(np.abs(times - time)) > EVENT_ROUNDING + EVENT_DAYS_WIDE:
            event = oracle_next(time, direction)
            shown = (np.datetime64("%04d-%02d-%02dT%02d:00" % (
                int(m.group(6)), MONTHS.index(m.group(5)) + 1, int(m.group(4)),
                int(m.group(7)))) - np.datetime64("2000-01-01T12:00")) / np.timedelta64(1, "D")
            check_event(where + ", next event", event, NAMES.index(m.group(1)),
                        m.group(2) or m.group(3), 0.5, float(shown))
            if m.group(3):
                transits_named.add(int(m.group(6)))
        m = caption_pattern.match(caption)
        check(m is not None, "%s: the caption reads %r" % (where, caption))
        if m:
            check(abs(german_number(m.group(1)) - diameter[i]) <= 0.05 + DIAMETER_ARCSEC,
                  "%s: diameter %s\", the oracle's %.3f" % (where, m.group(1), diameter[i]))
    # The days before the transits of 2004 and 2012 are among the rows; the samples over the
    # centuries may catch those of 2117 and 2125.
    check({2004, 2012} <= transits_named <= {2004, 2012, 2117, 2125},
          "the rows name transits in %s" % sorted(transits_named))

    # The name row of a jump: every event of the span with its angle or transit.
    name_pattern = re.compile(r"^%s(?: \((?:(\d+,\d)\u00b0|(Venustransit))\))?$" % NAME)
    names = probe(probe_program, "names", FIRST, LAST)
    for fields in names:
        time = float(fields[1])
        where = "the name row at %s" % date_of(time)
        m = name_pattern.match(fields[2])
        check(m is not None, "%s reads %r" % (where, fields[2]))
        if m:
            near = [e for e in theirs if abs(e[1] - time) < 5]
            check(len(near) == 1, "%s: %d events of the oracle near it" % (where, len(near)))
            if len(near) == 1:
                check_event(where, near[0], NAMES.index(m.group(1)), m.group(2) or m.group(3),
                            0, None)

    # The table that venusbahn --events prints, over the whole span.
    table_pattern = re.compile(r"^(\d{4}-\d\d-\d\d \d\d:\d\d) UT  %s(?: +(?:(\d+,\d)\u00b0|"
                               r"(Venustransit)))?$" % NAME)
    length = "%.4f" % (days(LAST) - days(FIRST))
    done = subprocess.run([program, "--events", "--date", FIRST, "--length", length],
                          capture_output=True, text=True)
    check(done.returncode == 0, "venusbahn --events ended with %d: %s" % (done.returncode,
                                                                         done.stderr))
    lines = done.stdout.splitlines()
    inside = [e for e in theirs if days(FIRST) < e[1] < days(LAST)]
    check(len(lines) == len(inside), "the table has %d lines, the oracle %d events"
          % (len(lines), len(inside)))
    table_transits = []
    for line, event in zip(lines, inside):
        m = table_pattern.match(line)
        check(m is not None, "the table's line %r" % line)
        if not m:
            continue
        shown = (np.datetime64(m.group(1).replace(" ", "T")) -
                 np.datetime64("2000-01-01T12:00")) / np.timedelta64(1, "D")
        check_event("the table's line %r" % line, event, NAMES.index(m.group(2)),
                    m.group(3) or m.group(4), 1 / 120, float(shown))
        if m.group(4):
            table_transits.append(int(m.group(1)[:4]))
    check(table_transits == [2004, 2012, 2117, 2125], "the table's transits: %s" % table_transits)
    print("%d rows, %d names and %d lines of the table read as shown" % (len(rows), len(names),
                                                                        len(lines)))


def main():
    probe_program, program = sys.argv[1], sys.argv[2]
    failures = []

    def check(ok, message):
        if not ok:
            failures.append(message)
            print("FAIL: " + message)

    first, last = days(FIRST), days(LAST)
    close_first, close_last = days(CLOSE_FIRST), days(CLOSE_LAST)
    ours = [(int(f[1]), float(f[2]), float(f[3]), f[4] == "1", float(f[5]))
            for f in probe(probe_program, "events", FIRST, LAST)]
    # Beyond the span by more than the longest time between two events: the rows' next
    # events, backwards and forwards, are among them.
    theirs = oracle_events(first - 300, last + 300)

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
    rows = np.array([[float(x) for x in f[1:]] for f in probe(probe_program, "sample", FIRST, LAST,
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

    check_shown(check, probe_program, program, theirs)
    if failures:
        raise SystemExit("%d failures" % len(failures))
    print("OK")


if __name__ == "__main__":
    main()
