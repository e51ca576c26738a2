#include "animation/Picture.h"

#include "animation/PictureName.h"
#include "animation/RunState.h"
#include "export/ScreenCapture.h"
#include "graphics/Shapes.h"

namespace animation {

void StorePicture() {
  ++PictureCount;
  exporting::SaveScreenAsGif(PictureFileName(BaseName, PictureCount), 0, 0, graphics::MaxX(),
                             graphics::MaxY());
}

}  // namespace animation
