// Cost of one animation frame without the pause, drawn off screen on a canvas of a small and
// of a 4K screen with the shadow and the large Earth on: as the animation starts, with the
// information lines and the view of Venus from the Earth on ("i", "a"), and in the view from
// the Earth ("w") without Venus's trail and with a trail of eight and of sixteen years (a path
// that has closed: its cost must not grow with its length); and the same frames of the real
// sky ("k") against those of the teaching model. Prints medians and quantiles in the CPU time
// of the thread, the ratios that matter, and the trail's memory.
#include "model/Calendar.h"
#include "model/OrbitModel.h"
#include "picture/Canvas.h"
#include "picture/DrawState.h"
#include "picture/Orbits.h"
#include "picture/Overlays.h"
#include "picture/Scene.h"
#include "picture/Shapes.h"
#include "picture/Trail.h"
#include "picture/WorldWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

// The frame times of one screen size, one list per case.
struct Size {
  int width, height;
  std::vector<double> plain, overlays;           // from the Sun, without and with "i" and "a"
  std::vector<double> realPlain, realOverlays;   // the same in the real sky
  std::vector<double> fromEarth, eightYears, sixteenYears;  // "w", then "b" on
  std::size_t trailPixels = 0, trailBytes = 0;
};

constexpr long double kTrailStep = 0.8L;   // days per frame while the trail is measured
constexpr long double kEightYears = 2922;  // days: five synodic periods

// The CPU time of this thread: what other processes on a busy machine take does not count.
// WebAssembly has no CPU clock: there the wall clock of its one thread.
double CpuMilliseconds() {
  timespec now;
#ifdef __EMSCRIPTEN__
  clock_gettime(CLOCK_MONOTONIC, &now);
#else
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
#endif
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Draws `frames` frames and records the time of each.
void Time(std::vector<double>& milliseconds, int frames) {
  for (int i = 0; i < frames; ++i) {
    const double start = CpuMilliseconds();
    animation::AdvanceTime();
    animation::PaintFrame(animation::ModelTime);
    milliseconds.push_back(CpuMilliseconds() - start);
  }
}

// What `frames` frames ask of the model without drawing: the positions, the rows' texts with
// the information on, the view of Venus and its caption. Returns microseconds per frame.
double ModelMicroseconds(bool realSky, int frames) {
  animation::UseRealSky(realSky);
  animation::ShowInfo = true;
  animation::TimeStep = animation::StartStep;
  long double t = realSky ? animation::DaysSinceJ2000({2026, 1, 1, 0, 0}) : animation::StartTime;
  std::size_t letters = 0;  // so that nothing is left out as unused
  const auto ask = [&] {
    t += animation::StartStep;
    animation::UpdatePositions(t);
    for (const std::string& row : animation::RowTexts(t)) letters += row.size();
    letters += animation::VenusViewCaption(t).size();
    letters += animation::Model().VenusFromEarth(t).east ? 1 : 0;
  };
  for (int i = 0; i < 100; ++i) ask();  // the events known, as in the running animation
  const double start = CpuMilliseconds();
  for (int i = 0; i < frames; ++i) ask();
  const double perFrame = (CpuMilliseconds() - start) * 1e3 / frames;
  animation::UseRealSky(false);
  animation::ShowInfo = false;
  return letters > 0 ? perFrame : 0;
}

// Frames until model time reaches `time`, untimed.
void RunUntil(long double time) {
  while (animation::ModelTime < time) {
    animation::AdvanceTime();
    animation::PaintFrame(animation::ModelTime);
  }
}

struct View {
  bool overlays = false;  // "i" and "a"
  bool geocentric = false;
  bool trail = false;
  bool realSky = false;  // from `start` days after 2026-01-01 in the real sky
};

// A fresh canvas of the size with the shadow and the large Earth on, set up as the animation
// does it in the view asked for, from model time `start`, after a warm-up.
void SetUp(graphics::Canvas& canvas, const Size& size, View view, long double start,
           char* argument0) {
  graphics::Initialize(argument0);
  plotting::InitializeWorldWindow();
  graphics::DrawCanvas = &canvas;
  graphics::ScreenWidth = graphics::ClientWidth = size.width;
  graphics::ScreenHeight = graphics::ClientHeight = size.height;
  graphics::SetDefaultPalette();
  graphics::ClearScreen();
  animation::InitializeScene();
  animation::InitializeOverlays();
  animation::Synodic = false;
  animation::ShowShadow = true;
  animation::LargeEarth = true;
  animation::TimeDirection = 1;
  animation::ShowInfo = animation::ShowVenusView = view.overlays;
  animation::Geocentric = view.geocentric;
  animation::ShowTrail = view.trail;
  const long double from = view.realSky ? animation::DaysSinceJ2000({2026, 1, 1, 0, 0}) : 0;
  animation::FirstRealSkyTime.reset();
  if (view.realSky) animation::FirstRealSkyTime = from + start;
  animation::SetUpOrbits();
  animation::ModelTime = from + start;
  for (int i = 0; i < 100; ++i) {  // warm up caches and the glyph cache
    animation::AdvanceTime();
    animation::PaintFrame(animation::ModelTime);
  }
}

void Run(Size& size, int frames, long double start, char* argument0) {
  for (const bool realSky : {false, true}) {
    for (const bool overlays : {false, true}) {
      graphics::Canvas canvas(size.width, size.height);
      SetUp(canvas, size, {overlays, false, false, realSky}, start, argument0);
      Time(realSky ? (overlays ? size.realOverlays : size.realPlain)
                   : (overlays ? size.overlays : size.plain),
           frames);
      graphics::DrawCanvas = nullptr;
    }
  }
  animation::UseRealSky(false);
}

void RunFromEarth(Size& size, int frames, long double start, char* argument0) {
  {
    graphics::Canvas canvas(size.width, size.height);
    SetUp(canvas, size, {false, true, false}, start, argument0);
    animation::TimeStep = kTrailStep;
    Time(size.fromEarth, frames);
  }
  graphics::Canvas canvas(size.width, size.height);
  SetUp(canvas, size, {false, true, true}, start, argument0);
  animation::TimeStep = kTrailStep;
  RunUntil(start + kEightYears);
  Time(size.eightYears, frames);
  RunUntil(start + 2 * kEightYears);
  Time(size.sixteenYears, frames);
  size.trailPixels = animation::TrailPixels(animation::VenusTrail);
  size.trailBytes = animation::TrailBytes(animation::VenusTrail);
  animation::ClearTrail(animation::VenusTrail);
  graphics::DrawCanvas = nullptr;
}

// The value that `share` of the values do not exceed.
double Quantile(std::vector<double> values, double share) {
  const auto at = values.begin() + static_cast<long>(share * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

double Median(const std::vector<double>& values) { return Quantile(values, 0.5); }

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(100, std::atoi(argv[1])) : 3000;
  Size small{1366, 768, {}, {}, {}, {}, {}, {}, {}}, large{3840, 2160, {}, {}, {}, {}, {}, {}, {}};
  // A second argument WxH measures that size in place of the small one (the browser page's
  // benchmark compares its step at 1920 x 1080 with it).
  if (argc > 2 && std::sscanf(argv[2], "%dx%d", &small.width, &small.height) != 2) {
    std::fprintf(stderr, "usage: %s [FRAMES [WIDTHxHEIGHT]]\n", argv[0]);
    return 2;
  }
  // Alternating rounds, so that a busy moment of the machine hits all cases alike. They start
  // a third of a synodic period apart: where Venus and its shadow stand decides how much of
  // the texts the scene draws over.
  for (int round = 0; round < 3; ++round) {
    const long double start = animation::StartTime + round * 584.4L / 3;
    Run(small, frames / 3, start, argv[0]);
    Run(large, frames / 3, start, argv[0]);
  }
  std::printf("frames per case: %zu, three runs a third of a synodic period apart (shadow and "
              "large Earth on, without the pause; CPU time of the thread)\n",
              small.plain.size());
  for (const Size* size : {&small, &large}) {
    for (const bool overlays : {false, true}) {
      const std::vector<double>& ms = overlays ? size->overlays : size->plain;
      std::printf("%4d x %4d%s: median %.4f ms, 90 %% %.4f ms, 99 %% %.4f ms per frame\n",
                  size->width, size->height, overlays ? " with i and a" : "             ",
                  Median(ms), Quantile(ms, 0.9), Quantile(ms, 0.99));
    }
  }
  std::printf("ratio 4K / small: %.2f\n", Median(large.plain) / Median(small.plain));
  std::printf("ratio with i and a / without: %.2f at 1366 x 768, %.2f at 3840 x 2160\n",
              Median(small.overlays) / Median(small.plain),
              Median(large.overlays) / Median(large.plain));
  std::printf("\nthe real sky (from 2026), median ms per frame and its ratio to the teaching "
              "model's\n");
  for (const Size* size : {&small, &large}) {
    std::printf("%4d x %-4d: %.4f (%.2f), with i and a %.4f (%.2f); 99 %% %.4f, %.4f\n",
                size->width, size->height, Median(size->realPlain),
                Median(size->realPlain) / Median(size->plain), Median(size->realOverlays),
                Median(size->realOverlays) / Median(size->overlays),
                Quantile(size->realPlain, 0.99), Quantile(size->realOverlays, 0.99));
  }
  const double teachingModel = ModelMicroseconds(false, frames);
  const double realModel = ModelMicroseconds(true, frames);
  std::printf("what a frame with i and a asks of the model, without drawing: %.1f us in the "
              "teaching model, %.1f us in the real sky (%.2f)\n",
              teachingModel, realModel, realModel / teachingModel);

  for (int round = 0; round < 3; ++round) {
    const long double start = animation::StartTime + round * 584.4L / 3;
    RunFromEarth(small, frames / 3, start, argv[0]);
    RunFromEarth(large, frames / 3, start, argv[0]);
  }
  std::printf("\nfrom the Earth, %.1f days per frame: median ms per frame without Venus's "
              "trail, with a trail of 8 and of 16 years\n",
              static_cast<double>(kTrailStep));
  for (const Size* size : {&small, &large}) {
    const double none = Median(size->fromEarth), eight = Median(size->eightYears);
    const double sixteen = Median(size->sixteenYears);
    std::printf("%4d x %-4d: %.4f  %.4f  %.4f   ratio 8 years / none %.2f, 16 / 8 years %.2f\n",
                size->width, size->height, none, eight, sixteen, eight / none, sixteen / eight);
  }
  for (const Size* size : {&small, &large}) {
    std::printf("trail of 16 years at %d x %d: %zu pixels, %zu bytes\n", size->width,
                size->height, size->trailPixels, size->trailBytes);
  }
  return 0;
}
