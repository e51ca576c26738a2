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
  // The numbers go on from the last picture of this process (0 at its start) past every
  // name that is taken: a new lesson continues after the pictures of the last one (07 when
  // 01 to 06 exist). A gap is filled (with 01 and 03 there, the pictures become 02, then
  // 04); going on after the highest number would mean reading the whole folder. The name is
  // taken in one step with the finished file, so no file is ever replaced, not even one
  // that another program creates meanwhile.
  PictureCount = exporting::SaveScreenAsGif(
      [](int number) { return PictureFileName(BaseName, number); }, PictureCount + 1, 0, 0,
      graphics::MaxX(), graphics::MaxY());
}

}  // namespace animation
