// Placeholder so the frame cycle links; the orbit model replaces it.
#include "animation/Orbits.h"

namespace animation {
void SetUpOrbits() { SingleStep = false; TimeStep = 0.1L; ModelTime = 182.625L; }
void AdvanceTime() { ModelTime = ModelTime + (TimeDirection * TimeStep); }
void UpdatePositions(long double) {}
}  // namespace animation
