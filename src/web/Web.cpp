// The browser's front end: the functions that the page's script calls. The page starts the
// program at its canvas's size with the address's parameters, drives one step per
// animation frame, hands the keys in, and shows the pixels of ShownImage. Pixels; texts to
// and from the page in UTF-8. The page's one thread only.
#include "animation/CommandLine.h"
#include "animation/Picture.h"
#include "animation/Program.h"
#include "animation/RunState.h"
#include "animation/Scene.h"
#include "graphics/Ansi.h"
#include "graphics/Canvas.h"
#include "graphics/DrawState.h"
#include "graphics/Services.h"
#include "window/KeyCodes.h"
#include "window/WindowState.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The program's name: the title page's text is found as venusbahn.txt beside it.
char programName[] = "venusbahn";

// The address's parameters that the page takes: the command line's settings and "picture".
constexpr std::string_view kParameters[] = {"picture", "synodic",  "shadow",     "large-earth",
                                            "geocentric", "info",  "venus-view", "trail",
                                            "backwards",  "day",   "step",       "scale"};

std::unique_ptr<graphics::Canvas> canvas;
std::vector<std::uint8_t> shown;  // RGBA, what the page copies into its canvas
std::string message;              // UTF-8: an error for the page to show, empty for none
bool running = false;             // the animation runs; false for a still picture

// The notice over the picture: its own small canvas and where it goes, until `until`
// (milliseconds of emscripten_get_now).
std::unique_ptr<graphics::Canvas> notice;
std::string noticeText;
int noticeX = 0, noticeY = 0;
double noticeUntil = 0;

void ShowNotice(const std::string& text, int x, int bottom, int milliseconds) {
  notice = std::make_unique<graphics::Canvas>(canvas->TextWidth(text), canvas->TextHeight(text));
  notice->SetFont(canvas->FontName(), canvas->FontPoints(), canvas->FontBold(),
                  canvas->FontScale());
  notice->BrushColor = graphics::Palette[graphics::White];
  notice->FontColor = graphics::Palette[graphics::Black];
  notice->TextOut(0, 0, text);
  noticeText = text;
  noticeX = x;
  noticeY = bottom - notice->Height();
  noticeUntil = emscripten_get_now() + milliseconds;
}

void HideNotice() {
  notice.reset();
  noticeText.clear();
}

// The address's parameters (one a line, "name" or "name=value", decoded) as a command line
// for a still picture of the canvas's size, checked by the program's own reader. A name
// that is not the page's fails with a German message.
std::vector<std::string> CommandLineOf(std::string_view parameters, int width, int height,
                                       bool& picture, bool& timed) {
  std::vector<std::string> arguments = {programName};
  picture = timed = false;
  while (!parameters.empty()) {
    const std::size_t end = parameters.find('\n');
    const std::string_view item = parameters.substr(0, end);
    parameters.remove_prefix(end == std::string_view::npos ? parameters.size() : end + 1);
    if (item.empty()) continue;
    const std::string_view name = item.substr(0, item.find('='));
    bool known = false;
    for (std::string_view parameter : kParameters) known = known || parameter == name;
    if (!known) {
      throw std::runtime_error("Die Adresse nennt \x84" + graphics::Utf8ToAnsi(name) +
                               "\x93; die Seite kennt nur picture, synodic, shadow, "
                               "large-earth, geocentric, info, venus-view, trail, backwards, "
                               "day=T, step=S und scale=F.");
    }
    if (name == "picture") {
      if (name != item) throw std::runtime_error("picture nimmt keinen Wert.");
      picture = true;
      continue;
    }
    timed = timed || name == "day" || name == "step";
    arguments.push_back("--" + std::string(item));
  }
  // A still picture is checked as the program checks --picture; the animation as a film,
  // which takes the trail too.
  arguments.insert(arguments.end(), {picture ? "--picture" : "--film", "-", "--size",
                                     std::to_string(width) + "x" + std::to_string(height)});
  return arguments;
}

void StartProgram(int width, int height, std::string_view parameters) {
  bool picture = false, timed = false;
  std::vector<std::string> arguments = CommandLineOf(parameters, width, height, picture, timed);
  const animation::CommandLine line = animation::ReadCommandLine(arguments);
  if (line.task == animation::Task::Error) throw std::runtime_error(line.message);
  canvas = std::make_unique<graphics::Canvas>(width, height);
  shown.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  if (picture) {
    // As --picture draws it.
    animation::SetUpWithoutWindow(line, *canvas, programName);
    animation::PaintFrame(line.day);
    return;
  }
  if (timed) {
    throw std::runtime_error("day und step gelten bisher nur mit picture.");
  }
  char* argv[] = {programName};
  animation::InitializeUnits(1, argv);
  animation::PauseAfterFrame = false;  // one step per animation frame paces it
  graphics::DrawCanvas = canvas.get();
  graphics::ScreenWidth = graphics::ClientWidth = width;
  graphics::ScreenHeight = graphics::ClientHeight = height;
  // The window's own font, as the desktop's window sets it.
  canvas->SetFont("System", 10, false);
  graphics::TextWidthT = canvas->TextWidth("T");
  graphics::TextHeightT = canvas->TextHeight("T");
  window::FinalizeUnits = animation::FinalizeUnits;
  window::ShowErrorMessage = [](const std::string& text) { message = graphics::AnsiToUtf8(text); };
  window::ShowNoticeHook = ShowNotice;
  window::HideNoticeHook = HideNotice;
  window::NoticeTextHook = [] { return noticeText; };
  window::WindowActive = [] { return true; };
  window::StartFilmProcess = [](const std::vector<std::string>&) {
    animation::FilmFailed("Filme zeichnet die Seite noch nicht.");
  };
  // The three questions through the browser's own prompt: the step waits for the answer.
  window::AskAnswer = [](const std::string& prompt, char& answer) {
    const std::string utf8 = graphics::AnsiToUtf8(prompt);
    const int typed = EM_ASM_INT(
        {
          const reply = window.prompt(UTF8ToString($0), String.fromCharCode($1));
          return reply === null || reply.length === 0 ? 0 : reply.charCodeAt(0);
        },
        utf8.c_str(), answer);
    if (typed > 0 && typed < 256) answer = static_cast<char>(typed);
  };
  animation::DefaultsLoaded = false;
  for (bool on : line.on) animation::SettingsGiven = animation::SettingsGiven || on;
  if (animation::SettingsGiven) {
    animation::LoadDefaults();
    animation::TakeSettings(line);
  }
  graphics::SizeScale = line.scale;  // a setting that asks no question: taken in any case
  graphics::InitGraphics("Courier", 10, 0);
  graphics::SetupProc = animation::AnimationSetup;
  graphics::StepProc = animation::AnimationStep;
  running = true;
}

}  // namespace

extern "C" {

// Starts the program on a canvas of this size with the address's parameters (UTF-8, one a
// line, decoded). Returns 1 when it runs, 0 when it stands (a still picture, or an error
// that ShownMessage tells).
EMSCRIPTEN_KEEPALIVE int Start(int width, int height, const char* parameters) {
  message.clear();
  running = false;
  try {
    StartProgram(width, height, parameters);
  } catch (const std::exception& error) {
    message = graphics::AnsiToUtf8(error.what());
  }
  return running ? 1 : 0;
}

// One tick of the animation. No exception leaves it: its message goes to ShownMessage.
EMSCRIPTEN_KEEPALIVE void Step() {
  if (!running) return;
  try {
    graphics::StepProc();
  } catch (const std::exception& error) {
    message = graphics::AnsiToUtf8(error.what());
  }
}

// A key as the page's keydown event gives it: its `key` (a name such as "ArrowLeft", or the
// character typed, UTF-8) and the modifiers.
EMSCRIPTEN_KEEPALIVE void Key(const char* key, int shift, int ctrl, int alt) {
  struct Named {
    std::string_view name;
    int qtKey;
  };
  static constexpr Named kNamed[] = {
      {"Escape", window::qtkey::Escape},     {"Tab", window::qtkey::Tab},
      {"Backspace", window::qtkey::Backspace}, {"Enter", window::qtkey::Return},
      {"Insert", window::qtkey::Insert},     {"Delete", window::qtkey::Delete},
      {"Home", window::qtkey::Home},         {"End", window::qtkey::End},
      {"ArrowLeft", window::qtkey::Left},    {"ArrowUp", window::qtkey::Up},
      {"ArrowRight", window::qtkey::Right},  {"ArrowDown", window::qtkey::Down},
      {"PageUp", window::qtkey::PageUp},     {"PageDown", window::qtkey::PageDown}};
  const std::string_view name = key;
  int qtKey = 0;
  std::u16string text;
  for (const Named& named : kNamed) {
    if (named.name == name) qtKey = named.qtKey;
  }
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F' && name[1] >= '1' && name[1] <= '9') {
    const int number = std::stoi(std::string(name.substr(1)));
    if (number <= 12) qtKey = window::qtkey::F1 + number - 1;
  }
  if (qtKey == 0) {
    // A character: Qt's key number of a letter is its capital.
    const std::string ansi = graphics::Utf8ToAnsi(name);
    // Another named key (Shift, Control, ...), or a character beyond code page 1252.
    if (ansi.size() != 1 || graphics::AnsiToUtf8(ansi) != name) return;
    const auto c = static_cast<unsigned char>(ansi[0]);
    qtKey = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
    text.push_back(static_cast<char16_t>(graphics::AnsiToUnicode(c)));
  }
  const window::KeyModifiers modifiers{shift != 0, ctrl != 0, alt != 0};
  for (int code : window::TranslateKey(qtKey, modifiers, text)) window::QueueKey(code);
}

// The picture to show, RGBA, the canvas's size: the core's pixels (0xFFRRGGBB, red and
// blue swapped here) with the notice over them.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* ShownImage() {
  if (!canvas) return nullptr;
  if (notice && emscripten_get_now() >= noticeUntil) HideNotice();
  const int width = canvas->Width();
  const int height = canvas->Height();
  const std::uint32_t* pixels = canvas->Pixels();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel = pixels[y * width + x];
      if (notice && x >= noticeX && x < noticeX + notice->Width() && y >= noticeY &&
          y < noticeY + notice->Height()) {
        pixel = notice->Pixels()[(y - noticeY) * notice->Width() + (x - noticeX)];
      }
      std::uint8_t* rgba = &shown[(static_cast<std::size_t>(y) * width + x) * 4];
      rgba[0] = static_cast<std::uint8_t>(pixel >> 16);
      rgba[1] = static_cast<std::uint8_t>(pixel >> 8);
      rgba[2] = static_cast<std::uint8_t>(pixel);
      rgba[3] = 255;
    }
  }
  return shown.data();
}

// The last error's message (UTF-8), empty for none.
EMSCRIPTEN_KEEPALIVE const char* ShownMessage() { return message.c_str(); }

}  // extern "C"
