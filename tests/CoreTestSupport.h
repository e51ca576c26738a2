// Shared fixture of the tests that draw: every unit initialised afresh and a canvas of 800 x
// 800 pixels in the place of a screen, as a front end's window sets it up, without any
// window; its host records errors, films started, notices, questions and set-ups. Also
// small pixel geometry for the checks: points, rectangles, regions of reported areas, and
// copies of the canvas.
#pragma once

#include "picture/Canvas.h"
#include "picture/DrawState.h"
#include "picture/Text.h"
#include "program/Animation.h"
#include "program/Host.h"
#include "program/Program.h"
#include "program/RunState.h"
#include "program/WindowState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

struct TestPoint {
  int px = 0, py = 0;
  TestPoint() = default;
  TestPoint(int x, int y) : px(x), py(y) {}
  int x() const { return px; }
  int y() const { return py; }
  bool operator==(const TestPoint&) const = default;
  TestPoint operator+(const TestPoint& o) const { return {px + o.px, py + o.py}; }
  friend TestPoint operator*(int k, const TestPoint& p) { return {k * p.px, k * p.py}; }
};
inline std::ostream& operator<<(std::ostream& out, const TestPoint& p) {
  return out << "(" << p.px << ", " << p.py << ")";
}

// Pixels from (left, top) to (right, bottom), both included; empty while right < left.
struct TestRect {
  int l = 0, t = 0, r = -1, b = -1;
  TestRect() = default;
  TestRect(int left, int top, int width, int height)
      : l(left), t(top), r(left + width - 1), b(top + height - 1) {}
  TestRect(TestPoint topLeft, TestPoint bottomRight)
      : l(topLeft.px), t(topLeft.py), r(bottomRight.px), b(bottomRight.py) {}
  TestRect(const graphics::PixelRect& a) : TestRect(a.left, a.top, a.width, a.height) {}
  int left() const { return l; }
  int top() const { return t; }
  int right() const { return r; }
  int bottom() const { return b; }
  int width() const { return r - l + 1; }
  int height() const { return b - t + 1; }
  bool isEmpty() const { return r < l || b < t; }
  bool contains(TestPoint p) const { return p.px >= l && p.px <= r && p.py >= t && p.py <= b; }
  bool contains(const TestRect& o) const {
    return !isEmpty() && o.l >= l && o.r <= r && o.t >= t && o.b <= b;
  }
  TestRect& operator|=(const TestRect& o) {
    if (o.isEmpty()) return *this;
    if (isEmpty()) return *this = o;
    l = std::min(l, o.l), t = std::min(t, o.t), r = std::max(r, o.r), b = std::max(b, o.b);
    return *this;
  }
  bool operator==(const TestRect& o) const {
    return (isEmpty() && o.isEmpty()) || (l == o.l && t == o.t && r == o.r && b == o.b);
  }
};
inline std::ostream& operator<<(std::ostream& out, const TestRect& a) {
  return out << "(" << a.l << ", " << a.t << ") to (" << a.r << ", " << a.b << ")";
}

// The areas a canvas reported, as they came.
struct TestRegion {
  std::vector<TestRect> rects;
  TestRegion& operator+=(const TestRect& a) {
    rects.push_back(a);
    return *this;
  }
  bool contains(TestPoint p) const {
    return std::any_of(rects.begin(), rects.end(), [&](const TestRect& a) { return a.contains(p); });
  }
  bool isEmpty() const { return rects.empty(); }
  int rectCount() const { return static_cast<int>(rects.size()); }
  auto begin() const { return rects.begin(); }
  auto end() const { return rects.end(); }
};

// A copy of a canvas's pixels, read as screen colours.
struct TestImage {
  int w = 0, h = 0;
  std::vector<std::uint32_t> pixels;
  explicit TestImage(const graphics::Canvas& canvas)
      : w(canvas.Width()), h(canvas.Height()),
        pixels(canvas.Pixels(), canvas.Pixels() + static_cast<std::size_t>(w) * h) {}
  int width() const { return w; }
  int height() const { return h; }
  graphics::ScreenColor pixel(int x, int y) const {
    return graphics::FromPixel(pixels[static_cast<std::size_t>(y) * w + x]);
  }
  TestRect rect() const { return TestRect(0, 0, w, h); }
  // The pixels of the area's part inside the image, row by row.
  std::vector<std::uint32_t> copy(const TestRect& area) const {
    std::vector<std::uint32_t> part;
    for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), h - 1); ++y) {
      for (int x = std::max(area.left(), 0); x <= std::min(area.right(), w - 1); ++x) {
        part.push_back(pixels[static_cast<std::size_t>(y) * w + x]);
      }
    }
    return part;
  }
  bool operator==(const TestImage&) const = default;
};

// What a front end starts the animation with, from a command line: argument 0 is the
// program's path, argument 1 (if any) the parameter file.
inline animation::StartOptions StartOptionsOf(const std::vector<std::string>& arguments) {
  animation::StartOptions options;
  options.programPath = arguments.at(0);
  if (arguments.size() > 1) options.parameterFile = arguments[1];
  return options;
}

// A host that records: the errors reported, the films started (a film process that never
// ends), the notice showing, the questions asked (answered at once with `answers`, in turn,
// while there are any), and every set-up, which asks once whether the window is active.
class RecordingHost : public window::Host {
 public:
  void ShowError(const std::string& message) override { errors.push_back(message); }
  void ShowNotice(const std::string& text, int, int, int) override { notice = text; }
  void HideNotice() override { notice.clear(); }
  std::string NoticeText() const override { return notice; }
  bool WindowActive() const override {
    ++setups;
    stoppedAtSetup = animation::Stopped;
    return active;
  }
  void Ask(const std::string& prompt, char proposed) override {
    questions.push_back({prompt, proposed});
    if (answered < answers.size()) animation->Answer(answers[answered++]);
  }
  void StartFilm(const std::vector<std::string>& arguments) override {
    films.push_back(arguments);
  }

  struct Question {
    std::string prompt;
    char proposed;
  };
  animation::Animation* animation = nullptr;  // the one that asks
  std::vector<std::string> errors;
  std::vector<std::vector<std::string>> films;
  std::string notice;
  bool active = true;
  std::vector<Question> questions;
  std::string answers;  // given in turn, one a question
  std::size_t answered = 0;
  mutable int setups = 0;
  mutable bool stoppedAtSetup = false;
};

class CoreTest : public testing::Test {
 protected:
  // Command line of the program under test; argument 0 is the program's path. The run
  // speaks `language`, with the page's texts where `pageTexts` says so.
  void StartUnits(std::vector<std::string> arguments = {"/usr/bin/venusbahn"}) {
    animation_.reset();
    host_ = RecordingHost();
    // What a front end does on creation: the animation on a canvas of the screen's size.
    animation::StartOptions options = StartOptionsOf(arguments);
    options.language = language;
    options.pageTexts = pageTexts;
    animation_ = std::make_unique<animation::Animation>(host_, kSide, kSide, options);
    host_.animation = animation_.get();
  }

  void SetUp() override { StartUnits(); }

  void TearDown() override { animation_.reset(); }

  RecordingHost& host() { return host_; }
  animation::Animation& animation() { return *animation_; }

  graphics::Canvas& canvas() { return animation_->Canvas(); }

  // A screen of another size in the place of the 800 x 800 one, blank, in the window's
  // font, for the rest of the test: the test sets its scene up after, so the resize has no
  // scene to keep.
  void UseScreen(int width, int height) {
    const bool setUp = window::SetupDone;
    window::SetupDone = false;
    animation_->Resize(width, height);
    window::SetupDone = setUp;
  }

  static constexpr int kSide = 800;  // the screen of these tests
  // The language of the runs that StartUnits starts; a fixture of English runs sets it
  // before its SetUp.
  graphics::Language language = graphics::Language::German;
  bool pageTexts = false;  // the browser page's texts (graphics::PageTexts)
  RecordingHost host_;                // before the references into it
  std::vector<std::string>& errors = host_.errors;  // messages that ticks reported
  std::vector<std::vector<std::string>>& films = host_.films;  // the film processes started

 private:
  std::unique_ptr<animation::Animation> animation_;
};
