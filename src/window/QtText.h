// Code page 1252 texts to Qt's strings and back, for the desktop's widgets. GUI thread only.
#pragma once

#include "graphics/Ansi.h"

#include <QString>

#include <string>

namespace window {

inline QString AnsiToQString(const std::string& ansi) {
  QString text;
  text.reserve(static_cast<qsizetype>(ansi.size()));
  for (char c : ansi) {
    text += QChar(static_cast<char16_t>(graphics::AnsiToUnicode(static_cast<unsigned char>(c))));
  }
  return text;
}

inline std::string QStringToAnsi(const QString& text) {
  return graphics::Utf8ToAnsi(text.toStdString());
}

}  // namespace window
