// The browser's front end: the functions that the page's script calls. The page starts the
// program at its canvas's size with the address's parameters, drives one step per
// animation frame, hands the keys in, asks the three questions in its own dialog, shows the
// changed areas of ShownImage, and offers the pictures and films stored as downloads. A
// film is drawn by a second instance of this module in a worker (MakeFilm). The page's
// language comes from the browser and the address (PageLanguage). Pixels; texts to and from
// the page in UTF-8. Each instance on its one thread only.
#include "picture/Canvas.h"
#include "picture/DrawState.h"
#include "picture/Look.h"
#include "picture/Orbits.h"
#include "picture/Scene.h"
#include "picture/Services.h"
#include "program/Animation.h"
#include "program/CommandLine.h"
#include "program/Commands.h"
#include "program/Host.h"
#include "program/KeyCodes.h"
#include "program/Picture.h"
#include "program/PictureName.h"
#include "program/Program.h"
#include "program/QuestionLayout.h"
#include "program/RunState.h"
#include "program/WindowState.h"
#include "system/CodePage1252.h"
#include "system/Files.h"
#include "system/Language.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// The program's name: the title page's text is found as venusbahn.txt beside it, and the
// pictures are named after it.
char programName[] = "venusbahn";

// The address's parameters that the page takes: the command line's settings and "picture".
constexpr std::string_view kParameters[] = {"picture", "synodic",  "shadow",     "large-earth",
                                            "geocentric", "info",  "venus-view", "trail",
                                            "backwards",  "day",   "step",       "dark",
                                            "scale",      "lang"};

// The language of the page's texts and of the program's (PageLanguage).
graphics::Language language = graphics::Language::German;

// The running animation, or the still picture of `?picture`; the canvas shown is theirs.
std::unique_ptr<animation::Animation> theAnimation;
std::unique_ptr<animation::Offscreen> still;
graphics::Canvas* canvas = nullptr;
std::vector<std::uint32_t> shown;  // RGBA bytes, what the page copies into its canvas
std::string message;              // UTF-8: an error for the page to show, empty for none
bool running = false;             // the animation runs; false for a still picture

// The areas of `shown` that differ from what the page shows: left, top, width, height each.
// More than kMaxChanged areas become their bounding box.
constexpr std::size_t kMaxChanged = 32;
std::vector<graphics::PixelRect> changed;
std::vector<std::int32_t> shownAreas;  // the areas of the last ShownImage, four ints each

void MarkChanged(const graphics::PixelRect& area) {
  const graphics::PixelRect clipped = graphics::Intersect(area, canvas->Bounds());
  if (clipped.Empty()) return;
  if (changed.size() < kMaxChanged) {
    changed.push_back(clipped);
    return;
  }
  graphics::PixelRect box = clipped;
  for (const graphics::PixelRect& r : changed) {
    const int right = std::max(box.left + box.width, r.left + r.width);
    const int bottom = std::max(box.top + box.height, r.top + r.height);
    box.left = std::min(box.left, r.left);
    box.top = std::min(box.top, r.top);
    box.width = right - box.left;
    box.height = bottom - box.top;
  }
  changed.assign(1, box);
}

// The canvas to show from now on, wholly, which tells its changes to MarkChanged.
void Show(graphics::Canvas& shownCanvas) {
  canvas = &shownCanvas;
  canvas->OnChange = MarkChanged;
  shown.assign(static_cast<std::size_t>(canvas->Width()) * canvas->Height(), 0);
  changed.assign(1, canvas->Bounds());
}

// The notice over the picture: its own small canvas and where it goes, until noticeUntil
// (milliseconds of emscripten_get_now; 0: until it is hidden or replaced).
std::unique_ptr<graphics::Canvas> notice;
std::string noticeText;
graphics::PixelRect noticeArea;
double noticeUntil = 0;

void HideNotice() {
  if (notice) MarkChanged(noticeArea);
  notice.reset();
  noticeText.clear();
}

void ShowNotice(const std::string& text, int x, int bottom, int milliseconds) {
  HideNotice();
  notice = animation::NoticeCanvas(text);
  noticeText = text;
  noticeArea = {x, bottom - notice->Height(), notice->Width(), notice->Height()};
  noticeUntil = milliseconds > 0 ? emscripten_get_now() + milliseconds : 0;
  MarkChanged(noticeArea);
}

// The question the page is to ask in its dialog (UTF-8, empty for none) and its proposed
// answer; the page hands the answer to Answer.
std::string question;
char proposed = 'n';

void StartFilm(const std::vector<std::string>& arguments);

// The page's host: errors and the question for the page to show, the notice over the
// picture, the film in a worker.
class PageHost : public window::Host {
 public:
  void ShowError(const std::string& text) override { message = graphics::Cp1252ToUtf8(text); }
  void ShowNotice(const std::string& text, int x, int bottom, int milliseconds) override {
    ::ShowNotice(text, x, bottom, milliseconds);
  }
  void HideNotice() override { ::HideNotice(); }
  std::string NoticeText() const override { return noticeText; }
  bool WindowActive() const override { return true; }
  void Ask(const std::string& prompt, char answer) override {
    question = graphics::Cp1252ToUtf8(prompt);
    proposed = answer;
  }
  void StartFilm(const std::vector<std::string>& arguments) override { ::StartFilm(arguments); }
};
PageHost pageHost;

// The pictures and films stored in the module's file system, which the page offers as
// downloads: the number of the last one offered.
int offered = 0;

// Offers every file stored since the last call as a download and removes it here.
void OfferStored() {
  for (; offered < animation::PictureCount; ++offered) {
    const std::string target = animation::PictureTarget(animation::BaseName, offered + 1);
    std::error_code missing;
    const std::uintmax_t size = std::filesystem::file_size(target, missing);
    if (missing) continue;  // a number skipped
    // The target is the file system's name (UTF-8); its name here is code page 1252.
    const graphics::FileHead file =
        graphics::ReadFileHead(graphics::Utf8ToCp1252(target), static_cast<std::size_t>(size));
    std::remove(target.c_str());
    if (file.error != 0) {
      throw std::runtime_error(graphics::FillIn(
          graphics::Translate(language, "Die Datei %s ist nicht zu lesen: %s."),
          {graphics::Utf8ToCp1252(target), graphics::FileErrorReason(file.error, language)}));
    }
    const std::string& bytes = file.bytes;
    const std::string name = graphics::Cp1252ToUtf8(
        animation::PictureFileName(animation::BaseName, offered + 1));
    EM_ASM({ biete(UTF8ToString($0), HEAPU8.slice($1, $1 + $2)); }, name.c_str(), bytes.data(),
           bytes.size());
  }
}

// OfferStored, its failure told by ShownMessage.
void Offer() {
  try {
    OfferStored();
  } catch (const std::exception& error) {
    message = graphics::Cp1252ToUtf8(error.what());
  }
}

// The address's parameters (one a line, "name" or "name=value", decoded) as a command line
// for a still picture of the canvas's size, checked by the program's own reader. A name
// that is not the page's fails with a German message. The trail is taken out (the program
// takes it for films only) and reported in `trail`, like the other flags given.
struct Address {
  std::vector<std::string> arguments;
  bool picture = false;
  bool trail = false;
  bool stepGiven = false;
  bool any = false;  // a parameter was given, besides lang
};

Address ReadAddress(std::string_view parameters, int width, int height) {
  Address address;
  address.arguments = {programName};
  while (!parameters.empty()) {
    const std::size_t end = parameters.find('\n');
    const std::string_view item = parameters.substr(0, end);
    parameters.remove_prefix(end == std::string_view::npos ? parameters.size() : end + 1);
    if (item.empty()) continue;
    const std::string_view name = item.substr(0, item.find('='));
    address.any = address.any || name != "lang";  // the language is no setting of the scene
    bool known = false;
    for (std::string_view parameter : kParameters) known = known || parameter == name;
    if (!known) {
      throw std::runtime_error(graphics::FillIn(
          graphics::Translate(language,
                              "Die Adresse nennt \x84%s\x93; die Seite kennt nur picture, synodic, "
                              "shadow, large-earth, geocentric, info, venus-view, trail, "
                              "backwards, day=T, step=S und scale=F."),
          {graphics::Utf8ToCp1252(name)}));
    }
    if ((name == "picture" || name == "trail") && name != item) {
      throw std::runtime_error(
          graphics::FillIn(graphics::Translate(language, "%s nimmt keinen Wert."), {name}));
    }
    if (name == "picture") {
      address.picture = true;
      continue;
    }
    if (name == "trail") {
      address.trail = true;
      continue;
    }
    address.stepGiven = address.stepGiven || name == "step";
    // lang=de|en is the command line's --language.
    address.arguments.push_back(name == "lang" ? "--language" + std::string(item.substr(4))
                                               : "--" + std::string(item));
  }
  if (address.picture && address.trail) {
    throw std::runtime_error(graphics::Translate(
        language, "trail gilt nur f\xFCr die laufende Animation, nicht mit picture."));
  }
  address.arguments.insert(address.arguments.end(),
                           {"--picture", "-", "--size",
                            std::to_string(width) + "x" + std::to_string(height)});
  return address;
}

void StartFilm(const std::vector<std::string>& arguments) {
  std::string lines;
  for (const std::string& argument : arguments) lines += graphics::Cp1252ToUtf8(argument) + "\n";
  EM_ASM({ starteFilm(UTF8ToString($0)); }, lines.c_str());
}

void StartProgram(int width, int height, std::string_view parameters) {
  canvas = nullptr;
  theAnimation.reset();
  still.reset();
  const Address address = ReadAddress(parameters, width, height);
  const animation::CommandLine line = animation::ReadCommandLine(address.arguments, language);
  if (line.task == animation::Task::Error) throw std::runtime_error(line.message);
  // The command line keeps a step given within the keys' range.
  const long double step = address.stepGiven ? line.step : animation::StartStep;
  if (address.picture) {
    // As --picture draws it.
    still = std::make_unique<animation::Offscreen>(line, programName);
    Show(still->Canvas());
    still->Frame(line.day);
    return;
  }
  question.clear();
  offered = 0;
  animation::StartOptions options;
  options.programPath = programName;
  options.pauseAfterFrame = false;  // one step per animation frame paces it
  options.language = line.language;
  theAnimation = std::make_unique<animation::Animation>(pageHost, width, height, options);
  Show(theAnimation->Canvas());
  // Any parameter starts the animation at once with the settings given.
  theAnimation->TakeAddress(line, step, address.any, address.trail);
  running = true;
}

// The film of these arguments (the command line after the program's name, one a line) as
// a GIF, drawn as the program draws a film without a window; the worker's
// meldeFortschritt is told each new percentage.
std::vector<std::uint8_t> DrawFilm(std::string_view lines) {
  std::vector<std::string> arguments = {programName};
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    arguments.emplace_back(lines.substr(0, end));
    lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
  }
  // The arguments name the language of the page that asks for the film.
  const animation::CommandLine line = animation::ReadCommandLine(arguments, language);
  if (line.task != animation::Task::Film) throw std::runtime_error(line.message);
  animation::Offscreen drawing(line, programName);
  std::vector<std::uint8_t> bytes;
  drawing.Film(
      [&](const std::uint8_t* data, std::size_t count) {
        bytes.insert(bytes.end(), data, data + count);
      },
      [](int percent) { EM_ASM({ meldeFortschritt($0); }, percent); });
  return bytes;
}

std::vector<std::uint8_t> filmBytes;

}  // namespace

extern "C" {

// The language of the page, before it starts: lang= of the address (its parameters, UTF-8,
// one a line) where it names one of ours, else the first of the browser's languages that
// is ours (navigator.languages joined by commas), else German. Returns its code for the
// page's lang attribute.
EMSCRIPTEN_KEEPALIVE const char* PageLanguage(const char* languages, const char* parameters) {
  language = graphics::LanguageFromList(languages);
  std::string_view lines = parameters;
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    const std::string_view item = lines.substr(0, end);
    lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
    if (!item.starts_with("lang=")) continue;
    if (const auto named = graphics::ParseLanguage(item.substr(5))) language = *named;
  }
  return graphics::LanguageCode(language).data();  // "de" or "en", a literal
}

// A text of the page itself, German (UTF-8), in the page's language.
EMSCRIPTEN_KEEPALIVE const char* PageText(const char* german) {
  static std::string text;
  text = graphics::TranslateUtf8(language, german);
  return text.c_str();
}

// Starts the program on a canvas of this size with the address's parameters (UTF-8, one a
// line, decoded). Returns 1 when it runs, 0 when it stands (a still picture, or an error
// that ShownMessage tells).
EMSCRIPTEN_KEEPALIVE int Start(int width, int height, const char* parameters) {
  message.clear();
  running = false;
  try {
    StartProgram(width, height, parameters);
  } catch (const std::exception& error) {
    message = graphics::Cp1252ToUtf8(error.what());
  }
  return running ? 1 : 0;
}

// The canvas anew at this size, the scene started anew on it as Esc starts it, with the
// settings as they are.
EMSCRIPTEN_KEEPALIVE void Resize(int width, int height) {
  if (!running) return;
  HideNotice();
  Show(theAnimation->Resize(width, height));
}

// Ends the program, as the questions' "Abbrechen" ends it.
EMSCRIPTEN_KEEPALIVE void End() {
  if (!running) return;
  running = false;
  question.clear();
  canvas = nullptr;
  theAnimation.reset();
}

// One tick of the animation. No exception leaves it: its message goes to ShownMessage; a
// question to ask is in Question.
EMSCRIPTEN_KEEPALIVE void Step() {
  if (!running) return;
  try {
    theAnimation->Tick();
  } catch (const std::exception& error) {
    message = graphics::Cp1252ToUtf8(error.what());
  }
  Offer();
}

// The question that the set-up waits for (UTF-8), empty for none, and its proposed answer.
EMSCRIPTEN_KEEPALIVE const char* Question() { return question.c_str(); }
EMSCRIPTEN_KEEPALIVE int ProposedAnswer() { return static_cast<unsigned char>(proposed); }

// The control bar's buttons, from the table of commands in its order: a line for each,
// the key as the browser names it, a tab, the label (UTF-8). The end's key is empty.
EMSCRIPTEN_KEEPALIVE const char* ControlBar() {
  static std::string bar;
  bar.clear();
  for (const animation::Command& command : animation::Commands()) {
    bar += std::string(command.pageKey) + '\t' +
           graphics::TranslateUtf8(language, command.barLabel) + '\n';
  }
  return bar.c_str();
}

// The answer typed to Question (UTF-8), taken as the desktop's dialog takes it.
EMSCRIPTEN_KEEPALIVE void Answer(const char* typed) {
  if (question.empty()) return;
  question.clear();  // the answer may ask the next question
  try {
    theAnimation->Answer(window::AnswerCharacter(graphics::Utf8ToCp1252(typed), language));
  } catch (const std::exception& error) {
    message = graphics::Cp1252ToUtf8(error.what());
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
    const std::string ansi = graphics::Utf8ToCp1252(name);
    // Another named key (Shift, Control, ...), or a character beyond code page 1252.
    if (ansi.size() != 1 || graphics::Cp1252ToUtf8(ansi) != name) return;
    const auto c = static_cast<unsigned char>(ansi[0]);
    qtKey = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
    text.push_back(static_cast<char16_t>(graphics::Cp1252ToUnicode(c)));
  }
  const window::KeyModifiers modifiers{shift != 0, ctrl != 0, alt != 0};
  if (!running) return;
  for (int code : window::TranslateKey(qtKey, modifiers, text)) theAnimation->Key(code);
}

// The picture to show, RGBA, the canvas's size: the core's pixels (0xFFRRGGBB, red and
// blue swapped here) with the notice over them, converted where they changed since the
// last call; ShownAreas and ShownAreaCount tell where.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* ShownImage() {
  shownAreas.clear();
  if (!canvas) return nullptr;
  if (notice && noticeUntil > 0 && emscripten_get_now() >= noticeUntil) HideNotice();
  const int width = canvas->Width();
  // RGBA in memory is 0xAABBGGRR as a little-endian word: red and blue swap places.
  const auto rgba = [](std::uint32_t pixel) {
    return (pixel & 0xFF00FF00u) | (pixel >> 16 & 0xFFu) | (pixel & 0xFFu) << 16;
  };
  std::uint32_t* out = shown.data();
  for (const graphics::PixelRect& area : changed) {
    shownAreas.insert(shownAreas.end(), {area.left, area.top, area.width, area.height});
    for (int y = area.top; y < area.top + area.height; ++y) {
      const std::uint32_t* row = canvas->Row(y) + area.left;
      std::uint32_t* target = out + static_cast<std::size_t>(y) * width + area.left;
      for (int x = 0; x < area.width; ++x) target[x] = rgba(row[x]);
    }
    if (!notice) continue;
    const graphics::PixelRect over = graphics::Intersect(area, noticeArea);
    for (int y = over.top; y < over.top + over.height; ++y) {
      for (int x = over.left; x < over.left + over.width; ++x) {
        out[static_cast<std::size_t>(y) * width + x] =
            rgba(notice->Row(y - noticeArea.top)[x - noticeArea.left]);
      }
    }
  }
  changed.clear();
  return reinterpret_cast<const std::uint8_t*>(shown.data());
}
EMSCRIPTEN_KEEPALIVE const std::int32_t* ShownAreas() { return shownAreas.data(); }
EMSCRIPTEN_KEEPALIVE int ShownAreaCount() { return static_cast<int>(shownAreas.size() / 4); }

// The last error's message (UTF-8), empty for none.
EMSCRIPTEN_KEEPALIVE const char* ShownMessage() { return message.c_str(); }

// The model time, written as the command line reads it back to the same value.
EMSCRIPTEN_KEEPALIVE const char* ModelDay() {
  static std::string day;
  const std::vector<std::string> arguments = animation::FilmArguments(1, 1);
  day = *(std::find(arguments.begin(), arguments.end(), "--day") + 1);
  return day.c_str();
}

// In the film's worker: the film of these arguments (one a line) drawn; FilmBytes and
// FilmSize give it, ShownMessage what failed. Returns 1 when it is drawn.
EMSCRIPTEN_KEEPALIVE int MakeFilm(const char* arguments) {
  message.clear();
  try {
    filmBytes = DrawFilm(arguments);
    return 1;
  } catch (const std::exception& error) {
    message = graphics::Cp1252ToUtf8(error.what());
    return 0;
  }
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* FilmBytes() { return filmBytes.data(); }
EMSCRIPTEN_KEEPALIVE int FilmSize() { return static_cast<int>(filmBytes.size()); }

// In the page: the film's worker has drawn this many percent, has the film's bytes, or
// failed with this message (UTF-8).
EMSCRIPTEN_KEEPALIVE void FilmProgress(int percent) {
  if (running) theAnimation->FilmProgress(percent);
}
EMSCRIPTEN_KEEPALIVE void FilmDone(const std::uint8_t* bytes, int size) {
  if (!running) return;
  theAnimation->FilmDone(std::vector<std::uint8_t>(bytes, bytes + size));
  Offer();
}
EMSCRIPTEN_KEEPALIVE void FilmFailed(const char* why) {
  if (running) theAnimation->FilmFailed(graphics::Utf8ToCp1252(why));
}

}  // extern "C"
