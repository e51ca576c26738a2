// Cost of one animation frame without the pause, drawn off screen on a canvas of a small and
// of a 4K screen with the shadow and the large Earth on. Prints the median per frame and the
// ratio of the two sizes; a frame's cost should not grow with the screen.
#include "animation/Orbits.h"
#include "animation/Scene.h"
#include "graphics/Canvas.h"
#include "graphics/DrawState.h"
#include "graphics/Shapes.h"
#include "plotting/WorldWindow.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Size {
  int width, height;
  std::vector<double> milliseconds;  // one entry per frame
};

// Draws `frames` frames on a fresh canvas of the size, as the animation does after its
// set-up, and records the time of each.
void Run(Size& size, int frames, char* argument0) {
  graphics::Canvas canvas(size.width, size.height);
  graphics::Initialize(argument0);
  plotting::InitializeWorldWindow();
  graphics::DrawCanvas = &canvas;
  graphics::ScreenWidth = graphics::ClientWidth = size.width;
  graphics::ScreenHeight = graphics::ClientHeight = size.height;
  graphics::SetDefaultPalette();
  graphics::ClearScreen();
  animation::Synodic = false;
  animation::ShowShadow = true;
  animation::LargeEarth = true;
  animation::TimeDirection = 1;
  animation::SetUpOrbits();
  for (int i = 0; i < 100; ++i) {  // warm up caches and the glyph cache
    animation::AdvanceTime();
    animation::PaintFrame(animation::ModelTime);
  }
  using Clock = std::chrono::steady_clock;
  for (int i = 0; i < frames; ++i) {
    const auto start = Clock::now();
    animation::AdvanceTime();
    animation::PaintFrame(animation::ModelTime);
    size.milliseconds.push_back(
        std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  graphics::DrawCanvas = nullptr;
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication application(argc, argv);
  const int frames = argc > 1 ? std::max(100, std::atoi(argv[1])) : 3000;
  Size small{1366, 768, {}}, large{3840, 2160, {}};
  // Alternating rounds, so that a busy moment of the machine hits both sizes alike.
  for (int round = 0; round < 3; ++round) {
    Run(small, frames / 3, argv[0]);
    Run(large, frames / 3, argv[0]);
  }
  const double a = Median(small.milliseconds), b = Median(large.milliseconds);
  std::printf("frames per size: %zu (shadow and large Earth on, without the pause)\n",
              small.milliseconds.size());
  std::printf("1366 x 768:  median %.4f ms per frame\n", a);
  std::printf("3840 x 2160: median %.4f ms per frame\n", b);
  std::printf("ratio 4K / small: %.2f\n", b / a);
  return 0;
}
