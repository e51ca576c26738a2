// giflib's decoder reading a file held in memory, for the tests that check our files with an
// independent decoder.
#pragma once

#include <gif_lib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// The bytes and how far giflib has read them; must outlive the GifFileType opened on them.
struct GiflibInput {
  const std::vector<std::uint8_t>* bytes;
  std::size_t at = 0;
};

// DGifOpen on the bytes of `input`; nullptr with giflib's error code in `error` on failure.
inline GifFileType* OpenGifInMemory(GiflibInput& input, int* error) {
  const InputFunc read = [](GifFileType* gif, GifByteType* to, int count) {
    auto* in = static_cast<GiflibInput*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count),
                                                 in->bytes->size() - in->at);
    std::memcpy(to, in->bytes->data() + in->at, n);
    in->at += n;
    return static_cast<int>(n);
  };
  return DGifOpen(&input, read, error);
}
