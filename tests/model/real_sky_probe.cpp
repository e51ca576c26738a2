// What the real sky computes, printed for an independent check (tests/model/real_sky_erfa.py
// compares it with the ephemerides of python3-erfa). Times are model times, days since
// 2000-01-01 12:00 UT; angles in degrees, distances in AU.
//
//   real_sky_probe events FROM TO
//     one line an event strictly between the dates FROM and TO (as --date takes them):
//     event KIND TIME ELONGATION TRANSIT LEAST_SEPARATION_ARCSEC LEAST_TIME DATE
//     KIND 0 to 3 in the order of the Configuration enum; TRANSIT 0 or 1
//   real_sky_probe sample FROM TO STEP
//     one line every STEP days from FROM to TO:
//     sample TIME EARTH_X EARTH_Y EARTH_Z VENUS_X VENUS_Y VENUS_Z ELONGATION EAST
//            PHASE_ANGLE DISTANCE DIAMETER_ARCSEC LONGITUDE_FROM_SUN
//   real_sky_probe rows FROM TO STEP
//     what the program shows with the real sky on, every STEP days from FROM to TO, with
//     time running forwards and backwards; fields separated by tabs, texts in UTF-8:
//     row TIME DIRECTION DATE_ROW ELONGATION_ROW NEXT_EVENT_ROW CAPTION
//   real_sky_probe names FROM TO
//     the name row of each event strictly between FROM and TO, as a jump shows it:
//     name TIME NAME_ROW
#include "model/Calendar.h"
#include "model/Configurations.h"
#include "model/RealSky.h"
#include "picture/Overlays.h"
#include "system/CodePage1252.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr long double kDegrees = 180 / animation::VenusPhase;

long double Date(const char* text) {
  const animation::DateReading reading = animation::ReadDate(text, graphics::Language::German);
  if (!reading.days) {
    std::fprintf(stderr, "%s\n", reading.error.c_str());
    std::exit(2);
  }
  return *reading.days;
}

int Usage() {
  std::fprintf(stderr, "usage: real_sky_probe events FROM TO | sample FROM TO STEP | "
                       "rows FROM TO STEP | names FROM TO\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Usage();
  const std::string task = argv[1];
  const long double from = Date(argv[2]), to = Date(argv[3]);
  const animation::RealSkyModel sky;
  if (task == "events" && argc == 4) {
    for (animation::ConfigurationEvent e = sky.NextConfiguration(from); e.time < to;
         e = sky.NextConfiguration(e.time)) {
      const animation::EventDetails d = sky.Details(e);
      std::printf("event %d %.9Lf %.9Lf %d %.6Lf %.9Lf %s\n", static_cast<int>(e.kind), e.time,
                  d.elongation * kDegrees, d.transit ? 1 : 0,
                  d.leastSeparation * kDegrees * 3600, d.leastTime,
                  animation::IsoDate(e.time).c_str());
    }
    return 0;
  }
  if (task == "sample" && argc == 5) {
    const long double step = std::strtold(argv[4], nullptr);
    if (!(step > 0)) return Usage();
    for (long double t = from; t <= to; t += step) {
      const plotting::CartesianVector earth = animation::RealSkyModel::EarthPosition(t);
      const plotting::CartesianVector venus = animation::RealSkyModel::VenusPosition(t);
      const animation::ViewFromEarth view = sky.VenusFromEarth(t);
      const animation::SkyView more = sky.Sky(t);
      std::printf("sample %.9Lf %.15Lf %.15Lf %.15Lf %.15Lf %.15Lf %.15Lf %.12Lf %d %.12Lf "
                  "%.15Lf %.9Lf %.12Lf\n",
                  t, earth.X, earth.Y, earth.Z, venus.X, venus.Y, venus.Z,
                  view.elongation * kDegrees, view.east ? 1 : 0, view.phaseAngle * kDegrees,
                  view.distance, more.diameter, more.longitudeFromSun * kDegrees);
    }
    return 0;
  }
  if (task == "rows" && argc == 5) {
    const long double step = std::strtold(argv[4], nullptr);
    if (!(step > 0)) return Usage();
    animation::UseRealSky(true);
    for (long double t = from; t <= to; t += step) {
      for (const int direction : {1, -1}) {
        const auto lines = animation::InfoLines(t, 0.1L, direction, false, 1, graphics::Language::German);
        std::printf("row\t%.9Lf\t%d", t, direction);
        for (const int i : {0, 2, 3}) {
          std::printf("\t%s", graphics::Cp1252ToUtf8(lines[i]).c_str());
        }
        std::printf("\t%s\n",
                    graphics::Cp1252ToUtf8(animation::VenusViewCaption(t)).c_str());
      }
    }
    return 0;
  }
  if (task == "names" && argc == 4) {
    animation::UseRealSky(true);
    for (animation::ConfigurationEvent e = sky.NextConfiguration(from); e.time < to;
         e = sky.NextConfiguration(e.time)) {
      std::printf("name\t%.9Lf\t%s\n", e.time,
                  graphics::Cp1252ToUtf8(animation::EventName(e, graphics::Language::German)).c_str());
    }
    return 0;
  }
  return Usage();
}
