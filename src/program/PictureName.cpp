/*
 * Builds a picture's numbered file name and joins it to PictureFolder, once in UTF-8 for the disk
 * and once in code page 1252 for display. Base names come in as code page 1252, so they are
 * converted before they meet the UTF-8 folder.
 */
#include "program/PictureName.h"

#include "program/PictureFolder.h"
#include "system/CodePage1252.h"

#include <filesystem>
#include <system_error>

namespace animation {

std::string PictureFileName(const std::string& baseName, int number) {
  const std::string digits = std::to_string(number);
  return baseName + (digits.size() < 2 ? "0" : "") + digits + ".gif";
}

std::string PictureTarget(const std::string& baseName, int number) {
  const std::string fileName = graphics::Cp1252ToUtf8(PictureFileName(baseName, number));
  if (PictureFolder.empty()) return fileName;
  return (std::filesystem::path(PictureFolder) / fileName).string();
}

std::string PicturePath(const std::string& baseName, int number) {
  const std::string fileName = PictureFileName(baseName, number);
#ifdef __EMSCRIPTEN__
  // In the browser the file becomes a download: it has a name, but no folder the user knows.
  if (PictureFolder.empty()) return fileName;
#endif
  std::filesystem::path folder = PictureFolder;
  if (folder.empty()) {
    std::error_code error;
    // The error_code form reports a current folder that cannot be found without throwing, so the
    // bare name can stand in.
    folder = std::filesystem::current_path(error);
    if (error) return fileName;
  }
  return graphics::Utf8ToCp1252((folder / graphics::Cp1252ToUtf8(fileName)).string());
}

}  // namespace animation
