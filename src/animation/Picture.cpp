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
  ++PictureCount;
  exporting::SaveScreenAsGif(PictureFileName(BaseName, PictureCount), 0, 0, graphics::MaxX(),
                             graphics::MaxY());
  ConfirmPicture(PicturePath(BaseName, PictureCount));
}

}  // namespace animation
