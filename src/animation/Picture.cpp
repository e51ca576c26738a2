#include "animation/Picture.h"

#include "animation/PictureName.h"
#include "animation/RunState.h"
#include "animation/Scene.h"
#include "export/ScreenCapture.h"
#include "graphics/Canvas.h"
#include "graphics/DrawState.h"
#include "graphics/Shapes.h"
#include "window/FensterGraf.h"

#include <string>

namespace animation {
namespace {

constexpr int kNoticeMilliseconds = 2000;

// The confirmation of a stored picture, in the top line right of the frame label, with the
// whole path: started from the desktop's menu, the folder is not obvious.
void ConfirmPicture(const std::string& path) {
  const int x = graphics::DrawCanvas->TextWidth(FrameLabel()) + 2 * graphics::TextWidthT;
  window::ShowNotice("Bild gespeichert: " + path, x, 2 * graphics::TextWidthT,
                     kNoticeMilliseconds);
}

}  // namespace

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
  ConfirmPicture(PicturePath(BaseName, PictureCount));
}

}  // namespace animation
