// The run parameters: frame, shadow, Earth size and direction of time, from the parameter
// file named on the command line or from three questions after the title page. The answer
// characters carry each answer over to the next set-up. GUI thread only.
#pragma once

#include "program/RunParameterFile.h"

namespace animation {

inline char SynodicAnswer = 'n';
inline char ShadowAnswer = 'n';
inline char LargeEarthAnswer = 'n';

// The answer characters' start values: every answer "n"; no question waiting.
void InitializeRunParameters();
// Reads the file named by argument 1 once; nothing changes when there is no such file. A
// file that cannot be read (a folder, no permission, a failing read) sets what was read
// before the failure and throws (a message in the language of the texts with the system's
// reason).
void ReadRunParameters();
// Shows the title page and asks the first of the three questions through the host; each
// answer comes back through TakeAnswer, which asks the next. The set-up goes on once the
// third is answered (which a host may do before this returns).
void AskRunParameters();
// Whether a question waits for its answer.
bool QuestionWaiting();
// The answer's character to the question waiting: kept, and the next question asked; after
// the third, the screen is cleared. Returns whether that answer was the third. Without a
// question waiting it does nothing and returns false.
bool TakeAnswer(char answer);

}  // namespace animation
