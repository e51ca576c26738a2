// Code page 1252 texts to Qt's strings and back, for the desktop's widgets. GUI thread only.
#pragma once

#include "system/CodePage1252.h"

#include <QString>

#include <string>

namespace window {

inline QString Cp1252ToQString(const std::string& bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char c : bytes) {
    text += QChar(static_cast<char16_t>(graphics::Cp1252ToUnicode(static_cast<unsigned char>(c))));
  }
  return text;
}

inline std::string QStringToCp1252(const QString& text) {
  return graphics::Utf8ToCp1252(text.toStdString());
}

}  // namespace window
