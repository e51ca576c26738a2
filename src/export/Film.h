// The film writer: frames of one size as an animated GIF89a that loops for ever, beside the
// picture writer and with its LZW encoder and pixel source. The first frame is whole; each
// further one stores only the smallest rectangle that holds every pixel that changed, and
// within it shows unchanged pixels through a transparent index where that compresses
// better. The colour table holds only the colours the film shows, those that change
// first, so that frames of few colours take short codes. Pixels; delays in hundredths of a
// second.
// Pure code: no Qt. GUI thread only.
#pragma once

#include "export/GIF.h"
#include "system/Files.h"

#include <array>
#include <cstdint>
#include <vector>

namespace exporting {

class FilmWriter {
 public:
  // A film of width x height pixels (1 to 65535 each, else std::logic_error) of `source`,
  // whose frames show for `delay` hundredths of a second (0 to 65535) each. The source's
  // pixels are read at each AddFrame; what they read must live as long as the writer.
  FilmWriter(GifImage source, int width, int height, int delay);

  // Adds the next frame: the colour indices that the source's pixels give now from its
  // origin on, with its colours for them. An index must stand for one colour only.
  void AddFrame();

  // The whole file of the frames added, handed to the sink; the frames stay as they are.
  // A film of one frame takes its colours' order from it here, and keeps that order for
  // frames added after.
  void Encode(const graphics::ByteSink& sink);

  // The number of frames added so far.
  int Frames() const { return frames_; }

 private:
  void AppendFirstFrame();
  void AppendChange();

  GifImage source_;
  int width_;
  int height_;
  int delay_;
  int frames_ = 0;
  // The frame before and the frame being added: colour indices, row by row.
  std::vector<std::uint8_t> previous_, current_;
  std::vector<std::uint8_t> body_;  // the frames' extensions, descriptors and image data
  // The film's colour table: entry i is the colour of index colours_[i] of the source's, and
  // entryOf_ is the reverse (-1: the colour is not in the table). The order is fixed once
  // the first frame is written, so that a frame keeps its meaning; a colour new in a later
  // frame is added last.
  std::vector<std::uint8_t> colours_;
  std::array<int, 256> entryOf_;
  int largestTransparent_ = -1;  // the largest transparent entry any frame uses
};

}  // namespace exporting
