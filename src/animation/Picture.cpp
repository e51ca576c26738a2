#include "animation/Picture.h"

#include "animation/Program.h"
#include "export/ScreenCapture.h"
#include "graphics/Shapes.h"

namespace animation {

std::string PictureFileName(const std::string& baseName, int number) {
  const std::string digits = std::to_string(number);
  return baseName + (digits.size() < 2 ? "0" : "") + digits + ".gif";
}

void StorePicture() {
  ++PictureCount;
  exporting::SaveScreenAsGif(PictureFileName(BaseName, PictureCount), 0, 0, graphics::MaxX(),
                             graphics::MaxY());
}

}  // namespace animation
