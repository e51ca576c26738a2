#include "animation/PictureName.h"

namespace animation {

std::string PictureFileName(const std::string& baseName, int number) {
  const std::string digits = std::to_string(number);
  return baseName + (digits.size() < 2 ? "0" : "") + digits + ".gif";
}

}  // namespace animation
