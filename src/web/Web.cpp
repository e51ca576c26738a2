// The browser's front end: the functions that the page's script calls. The page starts the
// program at its canvas's size with the address's parameters, drives one step per
// animation frame, hands the keys and taps in, asks the three questions in its own dialog,
// shows the changed areas of ShownImage, tells a screen reader the rows' text, and offers
// the pictures and films stored as downloads. A film is drawn by a second instance of this
// module in a worker (MakeFilm). The page's language comes from the browser and the address
// (PageLanguage). Pixels; texts to and from the page in UTF-8. Each instance on its one
// thread only.
#include "model/OrbitModel.h"
#include "picture/Canvas.h"
#include "picture/DrawState.h"
#include "picture/Look.h"
#include "picture/Orbits.h"
#include "picture/Overlays.h"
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
#include "program/RunParameters.h"
#include "program/RunState.h"
#include "program/WindowState.h"
#include "system/CodePage1252.h"
#include "system/Files.h"
#include "system/Language.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// The program's name: the title page's text is found as venusbahn.txt beside it, and the
// pictures are named after it.
char programName[] = "venusbahn";

// The address's parameters that the page takes, with the value each takes (empty for a
// switch): the command line's settings, "picture", and the language of the texts. Each is
// the command line's option of its name, or of `option` where that is given.
struct Parameter {
  std::string_view name;
  std::string_view value;
  std::string_view option = {};

  // "--day", "--language".
  std::string Dashed() const { return "--" + std::string(option.empty() ? name : option); }
};
constexpr Parameter kParameters[] = {
    {"picture", ""},    {"synodic", ""}, {"shadow", ""},     {"large-earth", ""},
    {"geocentric", ""}, {"info", ""},    {"venus-view", ""}, {"trail", ""},
    {"backwards", ""},  {"dark", ""},    {"day", "T"},       {"step", "S"},
    {"scale", "F"},     {"date", "JJJJ-MM-TT"},              {"lang", "de|en", "language"}};

// A value that a message echoes is cut after this many characters, with "…".
constexpr std::size_t kEchoedCharacters = 40;

// The language of the page's texts and of the program's (PageLanguage).
graphics::Language language = graphics::Language::German;

// The running animation, or the still picture of `?picture`; the canvas shown is theirs.
std::unique_ptr<animation::Animation> theAnimation;
std::unique_ptr<animation::Offscreen> still;
graphics::Canvas* canvas = nullptr;
std::string message;              // UTF-8: an error for the page to show, empty for none
bool running = false;             // the animation runs; false for a still picture

// What of the canvas differs from what the page shows, in cells of kCellWidth x kCellHeight
// pixels: a cell is marked when an area reported by the canvas touches it. ShownImage hands
// the marked cells to the page as rectangles that do not overlap, so that no pixel is copied
// twice, and that are few, since each costs the page a call. The areas that overlap (a shape
// erased and drawn again a little further on) are marked once; a cell is small beside the
// areas, so little beyond them is copied.
constexpr int kCellWidth = 32, kCellHeight = 16;
int cellColumns = 0, cellRows = 0;
std::vector<std::uint8_t> changedCells;  // cellColumns a row, 1 where marked
std::vector<std::int32_t> shownAreas;    // the areas of the last ShownImage, four ints each

void MarkChanged(const graphics::PixelRect& area) {
  const graphics::PixelRect clipped = graphics::Intersect(area, canvas->Bounds());
  if (clipped.Empty()) return;
  const int left = clipped.left / kCellWidth;
  const int right = (clipped.left + clipped.width - 1) / kCellWidth;
  const int bottom = (clipped.top + clipped.height - 1) / kCellHeight;
  for (int row = clipped.top / kCellHeight; row <= bottom; ++row) {
    std::uint8_t* cells = changedCells.data() + static_cast<std::size_t>(row) * cellColumns;
    std::fill(cells + left, cells + right + 1, 1);
  }
}

// The marked cells as rectangles of pixels into shownAreas, and every cell unmarked: in
// each row of cells the runs of marked cells (a gap of at most kBridged cells taken in, as
// a further rectangle costs more than copying that few pixels), a run under one of the same
// columns added to its rectangle.
void TakeChangedAreas() {
  constexpr int kBridged = 2;
  shownAreas.clear();
  // The rectangles that the row above ended with: the columns of their run, their index.
  struct Open {
    int left, right;
    std::size_t at;
  };
  std::vector<Open> above, here;
  const int width = canvas->Width(), height = canvas->Height();
  for (int row = 0; row < cellRows; ++row) {
    std::uint8_t* cells = changedCells.data() + static_cast<std::size_t>(row) * cellColumns;
    here.clear();
    for (int column = 0; column < cellColumns;) {
      if (!cells[column]) {
        ++column;
        continue;
      }
      int last = column;
      for (int next = column + 1; next < cellColumns && next <= last + kBridged + 1; ++next) {
        if (cells[next]) last = next;
      }
      std::fill(cells + column, cells + last + 1, 0);
      const int top = row * kCellHeight, rows = std::min(kCellHeight, height - top);
      const auto same = std::find_if(above.begin(), above.end(), [&](const Open& open) {
        return open.left == column && open.right == last;
      });
      if (same != above.end()) {
        shownAreas[same->at + 3] += rows;
        here.push_back(*same);
      } else {
        const int x = column * kCellWidth;
        here.push_back({column, last, shownAreas.size()});
        shownAreas.insert(shownAreas.end(),
                          {x, top, std::min((last + 1) * kCellWidth, width) - x, rows});
      }
      column = last + 1;
    }
    std::swap(above, here);
  }
}

// The canvas to show from now on, wholly, which tells its changes to MarkChanged.
void Show(graphics::Canvas& shownCanvas) {
  canvas = &shownCanvas;
  canvas->OnChange = MarkChanged;
  cellColumns = (canvas->Width() + kCellWidth - 1) / kCellWidth;
  cellRows = (canvas->Height() + kCellHeight - 1) / kCellHeight;
  changedCells.assign(static_cast<std::size_t>(cellColumns) * cellRows, 0);
  MarkChanged(canvas->Bounds());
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
    EM_ASM({ offerDownload(UTF8ToString($0), HEAPU8.slice($1, $1 + $2)); }, name.c_str(),
           bytes.data(), bytes.size());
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

// A text that a message echoes (code page 1252), cut after kEchoedCharacters with "…".
std::string Shortened(std::string text) {
  if (text.size() > kEchoedCharacters) text = text.substr(0, kEchoedCharacters) + "\x85";
  return text;
}

// "picture, synodic, …, date=JJJJ-MM-TT und lang=de|en": every parameter of the page, in the
// page's language.
std::string KnownParameters() {
  std::string list;
  for (const Parameter& parameter : std::span(kParameters).first(std::size(kParameters) - 1)) {
    if (!list.empty()) list += ", ";
    list += parameter.name;
    if (!parameter.value.empty()) list += "=" + std::string(parameter.value);
  }
  const Parameter& last = std::end(kParameters)[-1];
  return graphics::FillIn(graphics::Translate(language, "%s und %s"),
                          {list, std::string(last.name) + "=" + std::string(last.value)});
}

// A message of the command line's reader as the page says it: the options named as the
// address's parameters ("day", not "--day"; "lang", not "--language"), and `value` (code
// page 1252), where it echoes it, shortened.
std::string ForPage(std::string text, const std::string& value) {
  const std::string quoted = "\"" + value + "\"";
  if (const std::size_t at = text.find(quoted); at != std::string::npos) {
    text.replace(at, quoted.size(), "\"" + Shortened(value) + "\"");
  }
  for (const Parameter& parameter : kParameters) {
    const std::string dashed = parameter.Dashed();
    for (std::size_t at = text.find(dashed); at != std::string::npos;
         at = text.find(dashed, at)) {
      const std::size_t end = at + dashed.size();
      const bool whole = end == text.size() ||
                         !(std::isalnum(static_cast<unsigned char>(text[end])) ||
                           text[end] == '-');
      if (whole) text.replace(at, dashed.size(), parameter.name);
      at = whole ? at + parameter.name.size() : end;
    }
  }
  return text;
}

// Whether the bytes are UTF-8 as a browser's decoding takes it: no overlong form, no
// surrogate, nothing beyond U+10FFFF.
bool IsUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2
                             : lead >= 0xE0 && lead < 0xF0             ? 3
                             : lead >= 0xF0 && lead < 0xF5             ? 4
                                                                       : 0;
    if (length == 0 || i + length > bytes.size()) return false;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
      return false;
    }
    i += length;
  }
  return true;
}

// One part of the address's query as the browser gives it ("%XX" a byte, "+" a space),
// decoded to UTF-8. A part that cannot be decoded throws a German message that names it.
std::string Decoded(std::string_view part) {
  const auto unreadable = [part](const std::string& why) {
    return std::runtime_error(graphics::FillIn(
        graphics::Translate(language, "Der Teil \x84%s\x93 der Adresse ist nicht zu lesen: %s."),
        {Shortened(graphics::Utf8ToCp1252(part)), why}));
  };
  const auto digit = [](char c) {
    return c >= '0' && c <= '9' ? c - '0'
         : c >= 'a' && c <= 'f' ? c - 'a' + 10
         : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                : -1;
  };
  std::string bytes;
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (part[i] != '%') {
      bytes += part[i] == '+' ? ' ' : part[i];
      continue;
    }
    const int high = i + 1 < part.size() ? digit(part[i + 1]) : -1;
    const int low = i + 2 < part.size() ? digit(part[i + 2]) : -1;
    if (high < 0 || low < 0) {
      // xgettext:no-c-format
      throw unreadable(graphics::Translate(
          language, "nach \x84%\x93 m\xFCssen zwei Hexadezimalziffern stehen"));
    }
    bytes += static_cast<char>(high * 16 + low);
    i += 2;
  }
  if (!IsUtf8(bytes)) {
    throw unreadable(graphics::Translate(language, "die Zeichen darin sind kein UTF-8"));
  }
  return bytes;
}

// The scale that the page takes without scale=: of the projector scales, the one nearest
// to the device's pixels per CSS pixel (the smaller of two as near), so that the picture's
// texts and lines stand as large beside the page's own as at 1.
std::string_view ScaleFor(double pixelRatio) {
  struct Step {
    double scale;
    std::string_view text;
  };
  static constexpr Step kSteps[] = {{1, "1"}, {1.5, "1.5"}, {2, "2"}, {3, "3"}, {4, "4"}};
  const Step* nearest = kSteps;
  for (const Step& step : kSteps) {
    if (std::fabs(step.scale - pixelRatio) < std::fabs(nearest->scale - pixelRatio)) {
      nearest = &step;
    }
  }
  return nearest->text;
}

// The address's parameters as a command line for a still picture of the canvas's size,
// checked by the program's own reader, each part on its own so that its message names it.
// A part that cannot be decoded, a name that is not the page's and a bad value fail with a
// German message. The trail is taken out (the program takes it for films only) and
// reported in `trail`, like the other flags given. With `animate`, "picture" is passed
// over: the animation starts with the picture's settings.
struct Address {
  std::vector<std::string> arguments;
  bool picture = false;
  bool trail = false;
  bool stepGiven = false;
  bool any = false;  // a parameter was given, besides lang
};

Address ReadAddress(std::string_view query, int width, int height, double pixelRatio,
                    bool animate) {
  Address address;
  address.arguments = {programName};
  bool scaleGiven = false;
  while (!query.empty()) {
    const std::size_t end = query.find('&');
    const std::string_view part = query.substr(0, end);
    query.remove_prefix(end == std::string_view::npos ? query.size() : end + 1);
    if (part.empty()) continue;
    const std::string item = Decoded(part);
    const std::string name = item.substr(0, item.find('='));
    address.any = address.any || name != "lang";  // the language is no setting of the scene
    const Parameter* parameter =
        std::find_if(std::begin(kParameters), std::end(kParameters),
                     [&](const Parameter& p) { return p.name == name; });
    if (parameter == std::end(kParameters)) {
      throw std::runtime_error(graphics::FillIn(
          graphics::Translate(language,
                              "Die Adresse nennt \x84%s\x93; die Seite kennt nur %s."),
          {Shortened(graphics::Utf8ToCp1252(item)), KnownParameters()}));
    }
    if ((name == "picture" || name == "trail") && name != item) {
      throw std::runtime_error(
          graphics::FillIn(graphics::Translate(language, "%s nimmt keinen Wert."), {name}));
    }
    // Without "=", the reader would take the next option for the value.
    if (!parameter->value.empty() && name == item) {
      throw std::runtime_error(
          graphics::FillIn(graphics::Translate(language, "%s braucht einen Wert: %s=%s."),
                           {name, name, parameter->value}));
    }
    if (name == "picture") {
      address.picture = !animate;
      continue;
    }
    if (name == "trail") {
      address.trail = true;
      continue;
    }
    const std::string option = parameter->Dashed() + item.substr(name.size());
    const animation::CommandLine alone =
        animation::ReadCommandLine({programName, option, "--picture", "-"}, language);
    if (alone.task == animation::Task::Error) {
      const std::string value = name == item ? "" : item.substr(name.size() + 1);
      throw std::runtime_error(ForPage(alone.message, graphics::Utf8ToCp1252(value)));
    }
    address.stepGiven = address.stepGiven || name == "step";
    scaleGiven = scaleGiven || name == "scale";
    address.arguments.push_back(option);
  }
  if (address.picture && address.trail) {
    throw std::runtime_error(graphics::Translate(
        language, "trail gilt nur f\xFCr die laufende Animation, nicht mit picture."));
  }
  if (width < animation::kMinWidth || height < animation::kMinHeight) {
    throw std::runtime_error(graphics::FillIn(
        graphics::Translate(language, "Das Fenster ist mit %s \xD7 %s Pixeln zu klein; die Seite "
                                      "braucht mindestens 200 \xD7 150."),
        {std::to_string(width), std::to_string(height)}));
  }
  if (width > animation::kMaxSide || height > animation::kMaxSide) {
    throw std::runtime_error(graphics::FillIn(
        graphics::Translate(language, "Das Fenster ist mit %s \xD7 %s Pixeln zu gro\xDF; die "
                                      "Seite zeigt h\xF6" "chstens 8192 \xD7 8192."),
        {std::to_string(width), std::to_string(height)}));
  }
  if (!scaleGiven) address.arguments.push_back("--scale=" + std::string(ScaleFor(pixelRatio)));
  address.arguments.insert(address.arguments.end(),
                           {"--picture", "-", "--size",
                            std::to_string(width) + "x" + std::to_string(height)});
  return address;
}

void StartFilm(const std::vector<std::string>& arguments) {
  std::string lines;
  for (const std::string& argument : arguments) lines += graphics::Cp1252ToUtf8(argument) + "\n";
  EM_ASM({ startFilm(UTF8ToString($0)); }, lines.c_str());
}

void StartProgram(int width, int height, double pixelRatio, std::string_view query,
                  bool animate) {
  canvas = nullptr;
  theAnimation.reset();
  still.reset();
  const Address address = ReadAddress(query, width, height, pixelRatio, animate);
  const animation::CommandLine line = animation::ReadCommandLine(address.arguments, language);
  if (line.task == animation::Task::Error) throw std::runtime_error(ForPage(line.message, ""));
  // The command line keeps a step given within the keys' range.
  const long double step = address.stepGiven ? line.step : animation::StartStep;
  if (address.picture) {
    // As --picture draws it, with the page's texts.
    still = std::make_unique<animation::Offscreen>(line, programName, true);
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
  options.pageTexts = true;
  theAnimation = std::make_unique<animation::Animation>(pageHost, width, height, options);
  Show(theAnimation->Canvas());
  // Any parameter starts the animation at once with the settings given.
  theAnimation->TakeAddress(line, step, address.any, address.trail);
  running = true;
}

// What the rows under the frame label say now, for a screen reader (UTF-8, one a line):
// the frame label, then the event's name and the information's lines where they show.
std::string RowLines() {
  std::string lines = animation::FrameLabel().substr(1) + "\n";
  for (const std::string& row : animation::RowTexts(animation::ModelTime)) {
    lines += row.substr(row.find_first_not_of(' ') == std::string::npos
                            ? row.size()
                            : row.find_first_not_of(' ')) +
             "\n";
  }
  return graphics::Cp1252ToUtf8(lines);
}

// The control bar's buttons that switch something on and off, by the key the browser
// names, and what tells whether it is on: the button's aria-pressed.
struct Toggle {
  std::string_view pageKey;
  bool (*on)();
};
const Toggle kToggles[] = {
    {"e", [] { return animation::SingleStep; }},  {"p", [] { return animation::Paused; }},
    {"z", [] { return animation::ShowShadow; }},  {"g", [] { return animation::LargeEarth; }},
    {"w", [] { return animation::Geocentric; }},  {"b", [] { return animation::ShowTrail; }},
    {"i", [] { return animation::ShowInfo; }},    {"a", [] { return animation::ShowVenusView; }},
    {"k", [] { return animation::RealSkyOn(); }}, {"d", [] { return animation::Dark; }},
    {"l", [] { return !animation::HideLegend; }}, {"h", [] { return animation::HelpShown; }}};

// The film of these arguments (the command line after the program's name, one a line) as
// a GIF, drawn as the program draws a film without a window, with the page's texts; the
// worker's reportProgress is told each new percentage.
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
  animation::Offscreen drawing(line, programName, true);
  std::vector<std::uint8_t> bytes;
  drawing.Film(
      [&](const std::uint8_t* data, std::size_t count) {
        bytes.insert(bytes.end(), data, data + count);
      },
      [](int percent) { EM_ASM({ reportProgress($0); }, percent); });
  return bytes;
}

std::vector<std::uint8_t> filmBytes;

}  // namespace

extern "C" {

// The language of the page, before it starts: lang= of the address's query (as
// location.search gives it, without "?") where it names one of ours, else the first of the
// browser's languages that is ours (navigator.languages joined by commas), else German. A
// part of the query that cannot be read is passed over here; Start names it. Returns the
// language's code for the page's lang attribute.
EMSCRIPTEN_KEEPALIVE const char* PageLanguage(const char* languages, const char* query) {
  language = graphics::LanguageFromList(languages);
  std::string_view parts = query;
  while (!parts.empty()) {
    const std::size_t end = parts.find('&');
    const std::string_view part = parts.substr(0, end);
    parts.remove_prefix(end == std::string_view::npos ? parts.size() : end + 1);
    if (!part.starts_with("lang=")) continue;
    if (const auto named = graphics::ParseLanguage(part.substr(5))) language = *named;
  }
  return graphics::LanguageCode(language).data();  // "de" or "en", a literal
}

// A text of the page itself, German (UTF-8), in the page's language.
EMSCRIPTEN_KEEPALIVE const char* PageText(const char* german) {
  static std::string text;
  text = graphics::TranslateUtf8(language, german);
  return text.c_str();
}

// Starts the program on a canvas of this size, at this many device pixels per CSS pixel,
// with the address's query (as location.search gives it, without "?"); with `animate`, a
// "picture" in it is passed over. Returns 1 when it runs, 0 when it stands (a still
// picture, or an error that ShownMessage tells).
EMSCRIPTEN_KEEPALIVE int Start(int width, int height, double pixelRatio, const char* query,
                               int animate) {
  message.clear();
  running = false;
  try {
    StartProgram(width, height, pixelRatio, query, animate != 0);
  } catch (const std::exception& error) {
    message = graphics::Cp1252ToUtf8(error.what());
  }
  return running ? 1 : 0;
}

// The canvas anew at this size, the scene kept as it stands (Animation::Resize). A size outside the
// command line's range is refused: the canvas stays as it is. Returns 1 when it is taken.
EMSCRIPTEN_KEEPALIVE int Resize(int width, int height) {
  if (!running || width < animation::kMinWidth || height < animation::kMinHeight ||
      width > animation::kMaxSide || height > animation::kMaxSide) {
    return 0;
  }
  try {
    HideNotice();
    Show(theAnimation->Resize(width, height));
  } catch (const std::exception& error) {
    message = graphics::Cp1252ToUtf8(error.what());
  }
  return 1;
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
// question to ask is in Question. Returns 1 when the tick jumped to an event ("n", "v").
EMSCRIPTEN_KEEPALIVE int Step() {
  if (!running) return 0;
  const long double before = animation::ModelTime;
  try {
    theAnimation->Tick();
  } catch (const std::exception& error) {
    message = graphics::Cp1252ToUtf8(error.what());
  }
  Offer();
  return animation::EventStop && animation::ModelTime != before ? 1 : 0;
}

// A tap or a left click on the picture: what a left click does on the desktop (it goes on
// after "p" and after a jump); in single-step mode, where the animation stands until a key,
// it makes one step as a key without a command does.
EMSCRIPTEN_KEEPALIVE void Tap() {
  if (running) theAnimation->Tap();
}

// The rows' text for a screen reader (RowLines), empty before the animation runs.
EMSCRIPTEN_KEEPALIVE const char* Rows() {
  static std::string lines;
  lines = running && window::SetupDone ? RowLines() : "";
  return lines.c_str();
}

// Whether each of the control bar's toggles is on: a line for each, its key as the browser
// names it, a tab, 1 or 0.
EMSCRIPTEN_KEEPALIVE const char* Pressed() {
  static std::string lines;
  lines.clear();
  for (const Toggle& toggle : kToggles) {
    lines += std::string(toggle.pageKey) + (toggle.on() ? "\t1\n" : "\t0\n");
  }
  return lines.c_str();
}

// Where a box of this size (pixels) hides the least of what the canvas shows: the top-left
// corner, on a grid of kCell pixels, whose box covers the fewest cells with any pixel but
// the background, and of those the one whose middle is nearest the canvas's. Two ints.
EMSCRIPTEN_KEEPALIVE const std::int32_t* FreePlace(int boxWidth, int boxHeight) {
  static std::array<std::int32_t, 2> place{};
  place = {0, 0};
  if (!canvas) return place.data();
  constexpr int kCell = 8;
  const int width = canvas->Width(), height = canvas->Height();
  const int columns = (width + kCell - 1) / kCell, rows = (height + kCell - 1) / kCell;
  const std::uint32_t background = graphics::ToPixel(graphics::WindowColor);
  // inked[r][c]: the cells with ink above and left of cell (r, c), summed.
  std::vector<int> inked(static_cast<std::size_t>(rows + 1) * (columns + 1), 0);
  const auto at = [columns](int r, int c) {
    return static_cast<std::size_t>(r) * (columns + 1) + static_cast<std::size_t>(c);
  };
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      bool ink = false;
      for (int y = r * kCell; y < std::min(height, (r + 1) * kCell) && !ink; ++y) {
        const std::uint32_t* row = canvas->Row(y);
        for (int x = c * kCell; x < std::min(width, (c + 1) * kCell) && !ink; ++x) {
          ink = row[x] != background;
        }
      }
      inked[at(r + 1, c + 1)] = (ink ? 1 : 0) + inked[at(r, c + 1)] + inked[at(r + 1, c)] -
                                inked[at(r, c)];
    }
  }
  const int boxColumns = std::clamp((boxWidth + kCell - 1) / kCell, 1, columns);
  const int boxRows = std::clamp((boxHeight + kCell - 1) / kCell, 1, rows);
  long long best = -1;
  for (int r = 0; r + boxRows <= rows; ++r) {
    for (int c = 0; c + boxColumns <= columns; ++c) {
      const long long covered = inked[at(r + boxRows, c + boxColumns)] -
                                inked[at(r, c + boxColumns)] - inked[at(r + boxRows, c)] +
                                inked[at(r, c)];
      const long long dx = 2LL * c * kCell + boxWidth - width;
      const long long dy = 2LL * r * kCell + boxHeight - height;
      // Covered cells first, then the squared distance of the middles (four times over).
      const long long cost = covered * (1LL << 40) + dx * dx + dy * dy;
      if (best < 0 || cost < best) {
        best = cost;
        place = {std::max(0, std::min(c * kCell, width - boxWidth)),
                 std::max(0, std::min(r * kCell, height - boxHeight))};
      }
    }
  }
  return place.data();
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
// character typed, UTF-8) and the modifiers. Keys with Ctrl stay the browser's: the page
// hands in none.
EMSCRIPTEN_KEEPALIVE void Key(const char* key, int shift, int alt) {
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
    const std::string cp1252 = graphics::Utf8ToCp1252(name);
    // Another named key (Shift, Control, ...), or a character beyond code page 1252.
    if (cp1252.size() != 1 || graphics::Cp1252ToUtf8(cp1252) != name) return;
    const auto c = static_cast<unsigned char>(cp1252[0]);
    qtKey = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
    text.push_back(static_cast<char16_t>(graphics::Cp1252ToUnicode(c)));
  }
  const window::KeyModifiers modifiers{shift != 0, false, alt != 0};
  if (!running) return;
  for (int code : window::TranslateKey(qtKey, modifiers, text)) theAnimation->Key(code);
}

// The picture to show: the canvas's own pixels (RGBA, see graphics::ToPixel), which the page
// copies straight from this memory where they changed since the last call, ShownAreas and
// ShownAreaCount tell where; the notice (ShownNotice) goes over them.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* ShownImage() {
  shownAreas.clear();
  if (!canvas) return nullptr;
  if (notice && noticeUntil > 0 && emscripten_get_now() >= noticeUntil) HideNotice();
  TakeChangedAreas();
  return reinterpret_cast<const std::uint8_t*>(canvas->Pixels());
}
EMSCRIPTEN_KEEPALIVE const std::int32_t* ShownAreas() { return shownAreas.data(); }
EMSCRIPTEN_KEEPALIVE int ShownAreaCount() { return static_cast<int>(shownAreas.size() / 4); }

// The notice over the picture, for the areas of ShownImage that it covers: the address of
// its pixels, then its place on the canvas (left, top, width, height); none without one.
EMSCRIPTEN_KEEPALIVE const std::int32_t* ShownNotice() {
  static std::array<std::int32_t, 5> shownNotice{};
  if (!notice) return nullptr;
  shownNotice = {static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(notice->Pixels())),
                 noticeArea.left, noticeArea.top, noticeArea.width, noticeArea.height};
  return shownNotice.data();
}

// The last error's message (UTF-8), empty for none.
EMSCRIPTEN_KEEPALIVE const char* ShownMessage() { return message.c_str(); }

// The model time, written as the command line reads it back to the same value; with the
// real sky on, its date to the minute.
EMSCRIPTEN_KEEPALIVE const char* ModelDay() {
  static std::string day;
  const std::vector<std::string> arguments = animation::FilmArguments(1, 1);
  auto time = std::find(arguments.begin(), arguments.end(), "--day");
  if (time == arguments.end()) time = std::find(arguments.begin(), arguments.end(), "--date");
  day = *(time + 1);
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
