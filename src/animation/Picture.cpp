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

// The confirmation of a stored picture, in the top line right of the frame label.
void ConfirmPicture(const std::string& fileName) {
  const int x = graphics::DrawCanvas->TextWidth(FrameLabel()) + 2 * graphics::TextWidthT;
  window::ShowNotice("Bild gespeichert: " + fileName, x, 2 * graphics::TextWidthT,
                     kNoticeMilliseconds);
}

}  // namespace

void StorePicture() {
  ++PictureCount;
  const std::string fileName = PictureFileName(BaseName, PictureCount);
  exporting::SaveScreenAsGif(fileName, 0, 0, graphics::MaxX(), graphics::MaxY());
  ConfirmPicture(fileName);
}

}  // namespace animation
