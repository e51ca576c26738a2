// What a front end runs: the animation on a canvas of the screen's size, which it owns with
// the start-up (title page and questions as states: it asks through the host, the front
// end answers later with Answer) and the frame cycle (Tick, driven by the front end's
// timer); and Offscreen, the same drawing for pictures and films without a window. Pixels,
// days. One of them at a time: the drawing layer and the run state they work on are the
// program's own (README lists that state and why). GUI thread only.
#pragma once

#include "program/CommandLine.h"
#include "program/Host.h"
#include "system/Files.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace graphics {
class Canvas;
}

namespace animation {

// What a front end knows at its start besides the screen's size.
struct StartOptions {
  std::string programPath;    // argument 0, UTF-8
  std::string parameterFile;  // the parameter file the command line names, UTF-8; "": none
  std::string pictureFolder;  // where "s" and "f" store, UTF-8; "": the working folder
  // The desktop pauses after each frame for the step's time; the page's own frames pace it.
  bool pauseAfterFrame = true;
};

class Animation {
 public:
  // The units afresh, the host in use and a blank canvas of width x height pixels with the
  // window's font; the first Tick starts the set-up.
  Animation(window::Host& host, int width, int height, const StartOptions& options);
  ~Animation();
  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;

  // The canvas that stands for the screen: the front end shows it and is told its changes
  // through its OnChange.
  graphics::Canvas& Canvas() { return *canvas_; }

  // The page's address in place of the parameter file: with `settingsGiven` its settings
  // are taken and no question is asked; the animation starts at line.day with `step`.
  void TakeAddress(const CommandLine& line, long double step, bool settingsGiven, bool trail);

  // A canvas of another size in the place of the screen (the page's window resized; the
  // old canvas goes). The running scene is kept as it stands: the model time, the step, the
  // settings, a pause, a stop on an event, the help box and Venus's trail carried to the
  // new size, and the frame is drawn at once. Under a question the title page comes anew and
  // the questions are asked again from the first, the answers given as proposals.
  graphics::Canvas& Resize(int width, int height);
  // The part of the canvas the window shows, from its top left corner.
  void ClientSize(int width, int height);

  void Tick();               // one tick of the frame cycle; nothing while a question waits
  void Answer(char answer);  // the answer's character to the question the host was asked
  void Key(int code);        // a key code (program/KeyCodes.h) for the next ticks
  void Click();              // a left click on the picture
  // A tap on a touch screen: a left click; in single-step mode, where the animation stands
  // until a key, one step as a key without a command makes it.
  void Tap();

  // The film process that the host started: its progress in percent, its end with the
  // film's bytes, or its failure with a German message (code page 1252).
  void FilmProgress(int percent);
  void FilmDone(const std::vector<std::uint8_t>& bytes);
  void FilmFailed(const std::string& message);

 private:
  std::unique_ptr<graphics::Canvas> canvas_;
};

// Pictures and films without a window: the command line's settings on a canvas of its
// size, drawn by the window's own drawing code.
class Offscreen {
 public:
  Offscreen(const CommandLine& line, const std::string& programPath);
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  graphics::Canvas& Canvas() { return *canvas_; }

  // The frame of model time t (days) on the canvas.
  void Frame(long double t);
  // The picture of the command line's day as a GIF, handed to the sink.
  void Picture(const graphics::ByteSink& sink);
  // The command line's film: its frames captured one by one, `progress` told each new
  // percentage after 0 as the frames are done, the GIF handed to `sink`. Whatever the sink
  // throws passes through.
  void Film(const graphics::ByteSink& sink, const std::function<void(int percent)>& progress);

 private:
  const CommandLine line_;
  std::unique_ptr<graphics::Canvas> canvas_;
};

}  // namespace animation
