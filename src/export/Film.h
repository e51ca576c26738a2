// The film writer: frames of one size as an animated GIF89a that loops for ever, beside the
// picture writer and with its LZW encoder and pixel source. The first frame is whole; each
// further one stores only the smallest rectangle that holds every pixel that changed, and
// within it shows unchanged pixels through a transparent index where that compresses
// better. The colour table holds only the colours the film shows, those that change
// first, so that frames of few colours take short codes. Pixels; delays in hundredths of a
// second.
// Pure code: no Qt. GUI thread only.
#pragma once

#include "graphics/Files.h"

namespace exporting {

// Begins a film of width x height pixels (1 to 65535 each) whose frames show for `delay`
// hundredths of a second (0 to 65535) each; drops any film begun before.
void BeginFilm(int width, int height, int delay);

// Adds the next frame: the colour indices that PixelSource gives from (OriginX, OriginY)
// on, with ColorTable's colours for them. An index must stand for one colour only.
void AddFilmFrame();

// The whole file of the frames added, handed to the sink; the film stays as it is.
void EncodeFilm(const graphics::ByteSink& sink);

// The number of frames added so far.
int FilmFrames();

}  // namespace exporting
