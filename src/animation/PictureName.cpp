/*
 * Forms a numbered GIF name from a stem and, for messages that show the whole path, puts the
 * current folder in front.
 */
#include "animation/PictureName.h"

#include "graphics/Ansi.h"

#include <filesystem>
#include <system_error>

namespace animation {

std::string PictureFileName(const std::string& baseName, int number) {
  const std::string digits = std::to_string(number);
  return baseName + (digits.size() < 2 ? "0" : "") + digits + ".gif";
}

std::string PicturePath(const std::string& baseName, int number) {
  const std::string fileName = PictureFileName(baseName, number);
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  // If the current folder cannot be determined, the bare name is returned instead of an exception.
  if (error) return fileName;
  return graphics::Utf8ToAnsi((folder / graphics::AnsiToUtf8(fileName)).string());
}

}  // namespace animation
