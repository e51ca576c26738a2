// Placeholder so the frame cycle links; the scene drawing replaces it.
#include "animation/Scene.h"

namespace animation {
void DrawFrame(long double) {}
}  // namespace animation
