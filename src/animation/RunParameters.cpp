// Placeholder so the frame cycle links; the run parameters replace it.
#include "animation/RunParameters.h"

namespace animation {
void ReadRunParameters() {}
void AskRunParameters() {}
}  // namespace animation
