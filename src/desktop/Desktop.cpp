#include "desktop/Desktop.h"

#include "desktop/FilmProcess.h"
#include "desktop/MainWindow.h"
#include "desktop/QuestionDialog.h"
#include "desktop/WindowSystem.h"
#include "picture/DrawState.h"
#include "picture/Services.h"
#include "program/PictureFolder.h"
#include "program/Program.h"
#include "program/RunState.h"
#include "system/CodePage1252.h"
#include "system/Language.h"
#include "system/ProgramStem.h"

#include <QApplication>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace window {
namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Whether an X server accepts a connection at `display` (empty: $DISPLAY).
bool XServerAnswers(const std::string& display) {
  xcb_connection_t* connection = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);  // also frees a connection in error
  return answers;
}

// Whether a Wayland compositor accepts a connection: at WAYLAND_DISPLAY ("wayland-0" when
// unset), a path or a name in XDG_RUNTIME_DIR, as the Wayland client library looks for it.
// A socket handed down in WAYLAND_SOCKET is taken as answering.
bool WaylandAnswers() {
  if (IsSet("WAYLAND_SOCKET")) return true;
  const std::string name = IsSet("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "wayland-0";
  std::string path = name;
  if (!name.starts_with('/')) {
    if (!IsSet("XDG_RUNTIME_DIR")) return false;
    path = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/" + name;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  path.copy(address.sun_path, path.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool answers =
      ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return answers;
}

// Why Qt would find no display, in the language (UTF-8); empty when it will find one, or
// when it is told of a platform other than X and Wayland (offscreen, vnc, ...), which is left
// to Qt. The platform is Qt's option -platform (also with two dashes) before a "--", else
// QT_QPA_PLATFORM: a list of names separated by ";" that Qt tries in turn, each maybe with
// ":options". Unnamed, Qt takes X or Wayland, whichever the environment names. Qt's
// -display names the X server instead of DISPLAY.
std::string WhyNoDisplay(int argc, char** argv, graphics::Language language) {
  using graphics::FillIn;
  using graphics::TranslateUtf8;
  std::string platform = IsSet("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
  std::string xDisplay = IsSet("DISPLAY") ? std::getenv("DISPLAY") : "";
  bool displayOption = false;
  for (int i = 1; i + 1 < argc && std::string_view(argv[i]) != "--"; ++i) {
    std::string_view argument = argv[i];
    if (argument.starts_with("--")) argument.remove_prefix(1);
    if (argument == "-platform") {
      platform = argv[++i];
    } else if (argument == "-display") {
      xDisplay = argv[++i];
      displayOption = true;
    }
  }
  const std::string silentPattern = TranslateUtf8(language, "%s antwortet nicht");
  const std::string xName =
      xDisplay.empty()
          ? TranslateUtf8(language, "DISPLAY ist nicht gesetzt")
          : FillIn(silentPattern, {(displayOption ? "-display " : "DISPLAY=") + xDisplay});
  const std::string waylandName = FillIn(
      silentPattern,
      {"WAYLAND_DISPLAY=" +
       std::string(IsSet("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "wayland-0")});
  std::vector<std::string> silent;  // why each display tried was not found
  if (platform.empty()) {
    const bool wayland = IsSet("WAYLAND_DISPLAY") || IsSet("WAYLAND_SOCKET");
    if (xDisplay.empty() && !wayland) {
      return TranslateUtf8(language, "weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt");
    }
    if (!xDisplay.empty()) {
      if (XServerAnswers(xDisplay)) return "";
      silent.push_back(xName);
    }
    if (wayland) {
      if (WaylandAnswers()) return "";
      silent.push_back(waylandName);
    }
  } else {
    for (std::size_t from = 0; from <= platform.size();) {
      std::size_t end = platform.find(';', from);
      if (end == std::string::npos) end = platform.size();
      const std::string entry = platform.substr(from, end - from);
      const std::string key = entry.substr(0, entry.find(':'));
      from = end + 1;
      if (key == "xcb") {
        if (XServerAnswers(xDisplay)) return "";
        silent.push_back(xName);
      } else if (key.starts_with("wayland")) {
        if (WaylandAnswers()) return "";
        silent.push_back(waylandName);
      } else if (!key.empty()) {
        return "";  // another platform: Qt's own
      }
    }
    if (silent.empty()) return "";
  }
  std::string why;
  for (const std::string& reason : silent) why += (why.empty() ? "" : "; ") + reason;
  return why;
}

}  // namespace

void DesktopHost::ShowError(const std::string& message) { ShowErrorBox(message); }

void DesktopHost::ShowNotice(const std::string& text, int x, int bottom, int milliseconds) {
  if (TheMainWindow) TheMainWindow->ShowNotice(text, x, bottom, milliseconds);
}

void DesktopHost::HideNotice() {
  if (TheMainWindow) TheMainWindow->HideNotice();
}

std::string DesktopHost::NoticeText() const {
  return TheMainWindow ? TheMainWindow->Notice() : std::string();
}

bool DesktopHost::WindowActive() const { return !TheMainWindow || TheMainWindow->IsActive(); }

void DesktopHost::Ask(const std::string& prompt, char proposed) {
  AskChar(prompt, proposed, [](char answer) {
    if (TheMainWindow) TheMainWindow->Animation().Answer(answer);
  });
}

void DesktopHost::StartFilm(const std::vector<std::string>& arguments) {
  RunFilmProcess(arguments);
}

int RunDesktop(int argc, char** argv, const animation::CommandLine& line) {
  // Without a display Qt would abort; said here in the language of the run, with the
  // program's exit status.
  if (const std::string why = WhyNoDisplay(argc, argv, line.language); !why.empty()) {
    using graphics::FillIn;
    using graphics::TranslateUtf8;
    const std::string name =
        graphics::Cp1252ToUtf8(graphics::ProgramStem(graphics::Utf8ToCp1252(argv[0])));
    std::fputs((name + ": " +
                FillIn(TranslateUtf8(line.language, "Kein Bildschirm gefunden (%s)."), {why}) +
                "\n" +
                FillIn(TranslateUtf8(line.language,
                                     "Ohne Bildschirm schreibt das Programm Bilder und Filme: "
                                     "%s --help"),
                       {name}) +
                "\n")
                   .c_str(),
               stderr);
    return 1;
  }
  // Qt takes the options it knows (-platform, -display, ...) out of argv.
  QApplication application(argc, argv);
  animation::StartOptions options;
  options.programPath = argv[0];
  // The parameter file is the first argument that is no option.
  options.parameterFile = graphics::Cp1252ToUtf8(line.parameterFile);
  if (line.fromMenu) options.pictureFolder = animation::UserPicturesFolder();
  if (line.realSky) options.realSkyTime = line.day;
  options.language = line.language;
  DesktopHost host;
  InstallSignalHandlers();
  WatchWindowSystem();
  MainWindow mainWindow(host, options);
  CreateQuestionDialog();
  mainWindow.ShowFullScreen();
  return application.exec();
}

}  // namespace window

// The module's entry, found by name when the program loads the window.
extern "C" int VenusbahnRunDesktop(int argc, char** argv, const animation::CommandLine* line) {
  return window::RunDesktop(argc, argv, *line);
}
