// The run parameters: frame, shadow, Earth size and direction of time, from the parameter
// file named on the command line or from three questions after the title page.
// GUI thread only.
#pragma once

namespace animation {

inline char SynodicAnswer = 'n';
inline char ShadowAnswer = 'n';
inline char LargeEarthAnswer = 'n';

void ReadRunParameters();
void AskRunParameters();

}  // namespace animation
