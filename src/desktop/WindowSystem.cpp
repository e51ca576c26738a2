#include "desktop/WindowSystem.h"

#include "desktop/MainWindow.h"
#include "desktop/QuestionDialog.h"
#include "picture/DrawState.h"
#include "system/Language.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QLibrary>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace window {
namespace {

// The program does not link libxcb: Qt's X11 platform plugin has loaded it, and the three
// functions needed here are looked up in it.
decltype(&xcb_intern_atom) InternAtom = nullptr;
decltype(&xcb_intern_atom_reply) InternAtomReply = nullptr;
decltype(&xcb_connection_has_error) ConnectionHasError = nullptr;

xcb_connection_t* connection = nullptr;
xcb_atom_t wmProtocols = XCB_ATOM_NONE;
xcb_atom_t wmDeleteWindow = XCB_ATOM_NONE;

xcb_atom_t Atom(const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      InternAtom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = InternAtomReply(connection, cookie, nullptr);
  if (reply == nullptr) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

bool IsWindowOf(const QWidget* widget, xcb_window_t window) {
  return widget != nullptr && widget->internalWinId() == window;
}

// Qt leaves both events unanswered: it never expects its windows to be destroyed by
// others, and it drops a close request for a window that a modal dialog blocks. A window
// that Qt destroys itself belongs to a widget already gone, so its id matches neither.
class Watch : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7F) {  // the top bit marks events sent by a client
      case XCB_DESTROY_NOTIFY: {
        const xcb_window_t window =
            static_cast<const xcb_destroy_notify_event_t*>(message)->window;
        // Neither the animation nor a question can go on without its window.
        if (IsWindowOf(TheMainWindow, window) || IsWindowOf(TheQuestionDialog, window)) EndProgram();
        // An error box counts as closed: the main window takes the keys back.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
          auto* box = qobject_cast<QDialog*>(widget);
          if (box != nullptr && IsWindowOf(box, window)) box->reject();
        }
        break;
      }
      case XCB_CLIENT_MESSAGE: {
        const auto* request = static_cast<const xcb_client_message_event_t*>(message);
        if (request->format == 32 && request->type == wmProtocols &&
            request->data.data32[0] == wmDeleteWindow &&
            IsWindowOf(TheMainWindow, request->window)) {
          EndProgram();
        }
        break;
      }
      default:
        break;
    }
    return false;
  }
};

// Qt ends the process with exit() and an English warning when the connection breaks; no
// other way of ending the program goes through exit().
void TellLostConnection() {
  // After the entry has returned, the application and its connection are gone.
  if (QCoreApplication::instance() != nullptr && ConnectionHasError(connection) != 0) {
    std::fputs(("\nvenusbahn: " +
                graphics::TranslateUtf8(graphics::TextLanguage,
                                        "Die Verbindung zum Bildschirm (X-Server) ist "
                                        "abgebrochen, das Programm endet.") +
                "\n")
                   .c_str(),
               stderr);
  }
}

}  // namespace

void WatchWindowSystem() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return;
  QLibrary xcb(QStringLiteral("xcb"), 1);
  InternAtom = reinterpret_cast<decltype(InternAtom)>(xcb.resolve("xcb_intern_atom"));
  InternAtomReply =
      reinterpret_cast<decltype(InternAtomReply)>(xcb.resolve("xcb_intern_atom_reply"));
  ConnectionHasError =
      reinterpret_cast<decltype(ConnectionHasError)>(xcb.resolve("xcb_connection_has_error"));
  if (!InternAtom || !InternAtomReply || !ConnectionHasError) return;
  connection = x11->connection();
  wmProtocols = Atom("WM_PROTOCOLS");
  wmDeleteWindow = Atom("WM_DELETE_WINDOW");
  static Watch watch;
  qApp->installNativeEventFilter(&watch);
  std::atexit(TellLostConnection);
}

}  // namespace window
