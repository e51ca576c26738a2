// The command line: the animation with an optional parameter file, or a picture or a film
// written without a window. The options as a table, their values checked and taken into a
// settings struct, the help, and the command line with which the running animation has its
// film written. Messages and the help in the language of the run. Days, pixels,
// milliseconds; texts in code page 1252. Pure code: no Qt.
#pragma once

#include "picture/Look.h"
#include "picture/Orbits.h"
#include "picture/Overlays.h"
#include "picture/Scene.h"
#include "system/Language.h"

#include <array>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace animation {

inline constexpr long double FilmDays = 2922.0L / 5;  // one synodic period: 8 years hold 5
inline constexpr long double FilmStep = 2;           // days per frame; a picture's is StartStep
inline constexpr int FilmDelay = 40;                 // milliseconds per frame
inline constexpr int kDefaultWidth = 1280;
inline constexpr int kDefaultHeight = 720;
inline constexpr int kMinWidth = 200, kMinHeight = 150;
inline constexpr int kMaxSide = 8192;
inline constexpr int kMaxFrames = 20000;
// --day at most this far from day 0. There a time is exact to 2^-24 days (5 ms): the smallest
// step of the keys (0.1 / 1024 days) is 1600 of those, and every number on the screen keeps
// its last figure. Far beyond, a step vanishes in the time's rounding (0.1 days from 2.3e18 on).
inline constexpr long double kMaxDay = 1e12L;
// So no step that --step allows (MinTimeStep to MaxTimeStep; a film's frames lie at least
// half of its step apart) vanishes in the rounding of a time within ±kMaxDay.
static_assert(MinTimeStep / 2 > 2 * kMaxDay * std::numeric_limits<long double>::epsilon());
// A GIF holds delays in hundredths of a second (16 bits); browsers show delays below 20 ms
// as 100 ms.
inline constexpr int kMinDelay = 20, kMaxDelay = 655350, kDelayUnit = 10;

enum class Task { Animation, Picture, Film, Events, Help, Version, Error };
// For whom an option is: the program as a whole, pictures and films, films, films and the
// table of events, or everything that shows the sky (the animation, pictures, films, events).
enum class Scope { Program, Both, Film, FilmAndEvents, Sky };

struct OptionInfo {
  std::string_view name;       // without the dashes
  std::string_view valueName;  // empty for a switch; German, translated where it is shown
  Scope scope;
  std::string_view help;   // one line of the help (code page 1252), German, translated
  bool* flag = nullptr;    // the run state's flag that the switch sets
};

// Every option; a switch with a flag is a setting of the run state that the keys switch
// too, and goes into the film that the running animation has written. "-h" is --help.
inline const OptionInfo kOptions[] = {
    {"help", "", Scope::Program, graphics::ToTranslate("diese Hilfe")},
    {"version", "", Scope::Program, graphics::ToTranslate("die Version")},
    {"picture", graphics::ToTranslate("DATEI.gif"), Scope::Program,
     graphics::ToTranslate("ein Bild schreiben, ohne Fenster")},
    {"film", graphics::ToTranslate("DATEI.gif"), Scope::Program,
     graphics::ToTranslate("einen Film (animiertes GIF) schreiben, ohne Fenster")},
    {"events", "", Scope::Program,
     graphics::ToTranslate("die Ereignisse des wirklichen Himmels als Tabelle")},
    {"from-menu", "", Scope::Program,
     graphics::ToTranslate("Start aus dem Men\xFC: Bilder und Filme im Bilderordner")},
    // The codes name the same languages in every language: the value's name is no text.
    {"language", "de|en", Scope::Program,
     graphics::ToTranslate("Sprache; sonst nach LANGUAGE, LC_ALL, LC_MESSAGES, LANG")},
    {"synodic", "", Scope::Both,
     graphics::ToTranslate("synodisch: die Erde steht still (sonst siderisch)"), &Synodic},
    {"shadow", "", Scope::Both, graphics::ToTranslate("mit dem Schatten der Venus"), &ShowShadow},
    {"large-earth", "", Scope::Both,
     graphics::ToTranslate("die gro\xDF" "e Erde mit ihrer Markierung"), &LargeEarth},
    {"geocentric", "", Scope::Both, graphics::ToTranslate("die Erde in der Mitte"), &Geocentric},
    {"info", "", Scope::Both,
     graphics::ToTranslate("Tag, Schrittweite, Elongation, n\xE4" "chstes Ereignis"), &ShowInfo},
    {"venus-view", "", Scope::Both,
     graphics::ToTranslate("Venus von der Erde aus gesehen, oben rechts"), &ShowVenusView},
    {"dark", "", Scope::Both, graphics::ToTranslate("schwarzer Hintergrund, wei\xDF" "e Schrift"),
     &Dark},
    {"no-legend", "", Scope::Both, graphics::ToTranslate("ohne die Legende unten"), &HideLegend},
    {"day", graphics::ToTranslate("T"), Scope::Both,
     graphics::ToTranslate("Modellzeit des (ersten) Bildes in Tagen; 182,625")},
    {"date", graphics::ToTranslate("DATUM"), Scope::Sky,
     graphics::ToTranslate("der wirkliche Himmel an diesem Datum (UT)")},
    {"size", graphics::ToTranslate("BxH"), Scope::Both,
     graphics::ToTranslate("Pixel, 200x150 bis 8192x8192; 1280x720")},
    {"scale", graphics::ToTranslate("F"), Scope::Both,
     graphics::ToTranslate("Gr\xF6\xDF" "en und Schriften mal F (1; 1,5; 2; 3 oder 4); 1")},
    {"backwards", "", Scope::Both, graphics::ToTranslate("die Zeit l\xE4uft r\xFC" "ckw\xE4rts")},
    {"step", graphics::ToTranslate("S"), Scope::Both,
     graphics::ToTranslate("Tage je Schritt; im Film 2, sonst 0,1 wie beim Start")},
    {"trail", "", Scope::Film, graphics::ToTranslate("die Bahnspur der Venus, vom ersten Bild an"),
     &ShowTrail},
    {"length", graphics::ToTranslate("D"), Scope::FilmAndEvents,
     graphics::ToTranslate("L\xE4nge in Tagen; 584,4 (Film), ein Jahr (--events)")},
    {"delay", graphics::ToTranslate("MS"), Scope::Film,
     graphics::ToTranslate("ms je Bild, 20 bis 655350 in Schritten von 10; 40")},
    {"progress", "", Scope::Film,
     graphics::ToTranslate("Fortschritt in Prozent auf die Standardfehlerausgabe")},
};

// The settings that the command line gives.
struct CommandLine {
  Task task = Task::Animation;
  // The language of the run: --language's, else the one that the reader was given (the
  // environment's, the browser's). Also that of `message` and of the help.
  graphics::Language language = graphics::Language::German;
  std::string message;        // Task::Error: what is wrong
  std::string parameterFile;  // Task::Animation: the run-parameter file, empty for none
  std::string target;         // Task::Picture and Task::Film: the file; "-": standard output
  bool fromMenu = false;      // started from the desktop's menu: pictures into the pictures folder
  std::array<bool, std::size(kOptions)> on{};  // the switches given, by their place in kOptions
  // The model time of the (first) frame, or where the table of events begins: days; with
  // the real sky (--date, and --events always) days since J2000.0 (RealSky.h).
  long double day = StartTime;
  bool realSky = false;
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  double scale = 1;  // the projector scale (graphics::SizeScale)
  bool backwards = false;
  // Days per step: what the information lines show; in a film, frames = days / step
  // rounded, and the frames lie days / frames apart, so that the frame after the last would
  // be the first again one period on.
  long double step = FilmStep;
  long double days = FilmDays;  // a film's length; the table of events' (a year by default)
  int frames = 0;
  long double spacing = 0;  // days from frame to frame
  int delay = FilmDelay;    // milliseconds
  bool progress = false;    // --progress: a ProgressLine to stderr as the frames are drawn
};

// An option as the command line gave it: its name (as in kOptions) and every value it was
// given with, in order (none for a switch).
struct GivenOption {
  std::string name;
  std::vector<std::string> values;
};

// The command line, the program's name first (UTF-8): the options as "--name" or "-name",
// their values after "=" or as the next argument, "--" ending them; the toolkit's own
// options (-platform, -display, ...) are passed over with their values. Interpret checks
// what was given. `preferred` is the language of the run unless --language names another.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments,
                            graphics::Language preferred);

// Why the options could not be read (after the program's name, UTF-8) when
// no option was unknown: a switch given a value, or a value missing at the end.
std::string WhyUnreadable(const std::vector<std::string>& arguments, graphics::Language language);

// The settings from the options given and the arguments that are no option (UTF-8 as the
// command line holds them), in the language `preferred` unless --language names another.
// Bad input gives Task::Error with a message in that language.
CommandLine Interpret(const std::vector<GivenOption>& given,
                      const std::vector<std::string>& positional, graphics::Language preferred);

// Model time of frame k of the film, in days.
long double FrameTime(const CommandLine& line, int k);

// Switches, direction, Earth size and projector scale of the run state as the command line
// gives them, the real sky's start (FirstRealSkyTime) with --date, and the drawing layer's
// background for them (after the palette is set).
void TakeSettings(const CommandLine& line);

// What follows the program's name on the command line that writes the film of the running
// animation to standard output, and its progress to stderr: from the current model time,
// with its frame, shadow, Earth, direction, scale and every other switch of kOptions, the
// language of the texts, the size given, the default step and length. The model time is
// written so that it is read back to the same 80-bit value; with the real sky on, as the
// date to the minute (--date).
std::vector<std::string> FilmArguments(int width, int height);

// The line (without its end) that --progress writes in the language when `percent` of the
// film's frames are drawn: "Fortschritt: 37 %". The film's bytes follow after 100 %.
std::string ProgressLine(int percent, graphics::Language language);
// The percentage in such a line of the language; -1 for any other line.
int ReadProgressLine(std::string_view line, graphics::Language language);

// The help (code page 1252) with the program's name, in the language.
std::string HelpText(const std::string& programName, graphics::Language language);
std::string VersionText();  // "venusbahn 1.0.0"

}  // namespace animation
