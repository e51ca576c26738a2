// Placeholder so the program links; the picture export replaces it.
#include "animation/Picture.h"

namespace animation {
void StorePicture() {}
}  // namespace animation
