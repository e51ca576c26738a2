#include "export/Film.h"

#include "export/GIF.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <vector>

namespace exporting {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kNoIndex = -1;

// The film begun, the frame before and the frame being added (colour indices, row by row),
// and every frame so far in the file's form.
int filmWidth = 0;
int filmHeight = 0;
int filmDelay = 0;
int frames = 0;
std::vector<std::uint8_t> previous, current;
Bytes body;  // the frames' extensions, descriptors and image data, in order

// The film's colour table: entry i is the colour of index colours[i] of ColorTable, and
// entryOf is the reverse (kNoIndex: the colour is not in the table yet). Entries are never
// moved, so a frame once written keeps its meaning; a colour new in a frame is added last.
std::vector<std::uint8_t> colours;
std::array<int, 256> entryOf;
int largestTransparent = -1;  // the largest transparent entry any frame uses

// The rectangle of one frame, row by row, with transparent pixels.
std::vector<std::uint8_t> seeThrough;
const std::uint8_t* rectangle = nullptr;  // what RectangleRow reads
int rectangleWidth = 0;

void RectangleRow(int x, int y, int count, std::uint8_t* to) {
  std::memcpy(to, rectangle + static_cast<std::ptrdiff_t>(y) * rectangleWidth + x,
              static_cast<std::size_t>(count));
}

// The smallest LZW minimum code size (2 to 8) for values up to `largest`.
int CodeSizeFor(int largest) {
  return std::max(2, static_cast<int>(std::bit_width(static_cast<unsigned>(largest))));
}

void PutWord(Bytes& to, int value) {
  to.push_back(static_cast<std::uint8_t>(value & 0xFF));
  to.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

struct Rectangle {
  int left = 0, top = 0, width = 0, height = 0;
};

// The smallest rectangle that holds every pixel in which `current` differs from `previous`;
// width 0 when none does.
Rectangle ChangedRectangle() {
  const auto row = [](const std::vector<std::uint8_t>& frame, int y) {
    return frame.data() + static_cast<std::ptrdiff_t>(y) * filmWidth;
  };
  const std::size_t rowBytes = static_cast<std::size_t>(filmWidth);
  int top = 0;
  while (top < filmHeight && std::memcmp(row(previous, top), row(current, top), rowBytes) == 0) {
    ++top;
  }
  if (top == filmHeight) return {};
  int bottom = filmHeight - 1;
  while (std::memcmp(row(previous, bottom), row(current, bottom), rowBytes) == 0) --bottom;
  // Eight pixels at a time: the frames are far wider than what changes in them.
  const auto word = [](const std::uint8_t* at) {
    std::uint64_t w;
    std::memcpy(&w, at, 8);
    return w;
  };
  int left = filmWidth, right = -1;
  for (int y = top; y <= bottom; ++y) {
    const std::uint8_t* before = row(previous, y);
    const std::uint8_t* now = row(current, y);
    int x = 0;
    while (x + 8 <= left && word(before + x) == word(now + x)) x += 8;
    while (x < left && before[x] == now[x]) ++x;
    left = x;
    x = filmWidth;  // the pixels from x on are alike
    while (x - 8 > right && word(before + x - 8) == word(now + x - 8)) x -= 8;
    while (x - 1 > right && before[x - 1] == now[x - 1]) --x;
    right = x - 1;
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

// The colours of the first frame, the most used first.
void TakeColoursOfFirstFrame() {
  std::array<std::size_t, 256> count{};
  for (std::uint8_t index : current) ++count[index];
  std::array<int, 256> order;
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return count[a] > count[b]; });
  for (int index : order) {
    if (count[index] == 0) break;
    entryOf[index] = static_cast<int>(colours.size());
    colours.push_back(static_cast<std::uint8_t>(index));
  }
}

// One way of storing a frame's rectangle: its values, their code size and the transparent
// entry (kNoIndex: none), and the image data they give.
struct Encoding {
  int transparent = kNoIndex;
  int codeSize = 0;
  Bytes data;
};

Encoding Encode(const std::vector<std::uint8_t>& values, const Rectangle& r, int largest,
                int transparent) {
  Encoding encoding;
  encoding.transparent = transparent;
  encoding.codeSize = CodeSizeFor(largest);
  rectangle = values.data();
  rectangleWidth = r.width;
  EncodeImageData(RectangleRow, 0, 0, r.width, r.height, encoding.codeSize,
                  [&](const std::uint8_t* bytes, std::size_t count) {
                    encoding.data.insert(encoding.data.end(), bytes, bytes + count);
                  });
  return encoding;
}

// The frame's rectangle in the film's entries, whether each of its pixels changed, which
// entries changed pixels have, and the largest entry. A colour new in this frame gets an
// entry.
std::vector<std::uint8_t> entries, changed;
std::array<std::uint8_t, 256> changedEntry;
int largestEntry = 0;

void TakeRectangle(const Rectangle& r) {
  const std::size_t n = static_cast<std::size_t>(r.width) * r.height;
  entries.resize(n);
  changed.resize(n);
  changedEntry.fill(0);
  std::array<std::uint8_t, 256> entry;  // entryOf as bytes, for the loop below
  for (int index = 0; index < 256; ++index) {
    entry[index] = static_cast<std::uint8_t>(std::max(entryOf[index], 0));
  }
  std::uint8_t largest = 0;
  std::uint8_t* to = entries.data();
  std::uint8_t* differs = changed.data();
  for (int y = r.top; y < r.top + r.height; ++y) {
    const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(y) * filmWidth + r.left;
    const std::uint8_t* now = current.data() + row;
    const std::uint8_t* before = previous.data() + row;
    for (int x = 0; x < r.width; ++x) {
      if (entryOf[now[x]] == kNoIndex) {
        entryOf[now[x]] = static_cast<int>(colours.size());
        entry[now[x]] = static_cast<std::uint8_t>(colours.size());
        colours.push_back(now[x]);
      }
      const std::uint8_t e = entry[now[x]];
      const std::uint8_t d = now[x] != before[x];
      to[x] = e;
      differs[x] = d;
      changedEntry[e] |= d;
      largest = std::max(largest, e);
    }
    to += r.width;
    differs += r.width;
  }
  largestEntry = largest;
}

// The rectangle with each pixel in its own colour.
Encoding EncodeOpaque(const Rectangle& r) { return Encode(entries, r, largestEntry, kNoIndex); }

// The rectangle with unchanged pixels either in their own colour or transparent, whichever
// goes on further as a run of one value from where a run has to begin anew: runs are what
// LZW stores in the fewest codes. The transparent entry is the lowest one that no changed
// pixel has, so that the codes stay short; an unchanged pixel whose own entry is too large
// for them is transparent. None when the changed pixels take all 256 entries.
std::optional<Encoding> EncodeSeeThrough(const Rectangle& r) {
  const auto free = std::find(changedEntry.begin(), changedEntry.end(), 0);
  if (free == changedEntry.end()) return std::nullopt;
  const int transparent = static_cast<int>(free - changedEntry.begin());
  int largest = transparent;
  for (int entry = 255; entry > largest; --entry) {
    if (changedEntry[entry]) largest = entry;
  }
  const int limit = (1 << CodeSizeFor(largest)) - 1;  // the largest value the codes hold
  const std::size_t n = entries.size();
  seeThrough.resize(n);
  const auto runOf = [&](std::size_t i, auto&& takes) {
    std::size_t j = i;
    while (j < n && takes(j)) ++j;
    return j - i;
  };
  for (std::size_t i = 0; i < n;) {
    const std::uint8_t own = entries[i];
    const std::size_t ownRun =
        own <= limit ? runOf(i, [&](std::size_t j) { return entries[j] == own; }) : 0;
    const std::size_t clearRun = changed[i] ? 0 : runOf(i, [&](std::size_t j) { return !changed[j]; });
    const bool clear = clearRun > ownRun;
    const std::size_t run = clear ? clearRun : ownRun;
    std::fill_n(seeThrough.begin() + static_cast<std::ptrdiff_t>(i), run,
                static_cast<std::uint8_t>(clear ? transparent : own));
    i += run;
  }
  return Encode(seeThrough, r, largest, transparent);
}

// A frame in the file's form: graphic control extension, image descriptor, image data.
void AppendFrame(const Rectangle& r, const Encoding& encoding) {
  const std::uint8_t disposal = 1 << 2;  // keep the frame for the next one to draw over
  const bool transparent = encoding.transparent != kNoIndex;
  body.insert(body.end(), {0x21, 0xF9, 0x04, static_cast<std::uint8_t>(disposal | transparent)});
  PutWord(body, filmDelay);
  body.push_back(static_cast<std::uint8_t>(transparent ? encoding.transparent : 0));
  body.push_back(0x00);
  body.push_back(0x2C);
  PutWord(body, r.left);
  PutWord(body, r.top);
  PutWord(body, r.width);
  PutWord(body, r.height);
  body.push_back(0x00);  // no local colour table, not interlaced
  body.insert(body.end(), encoding.data.begin(), encoding.data.end());
  if (transparent) largestTransparent = std::max(largestTransparent, encoding.transparent);
}

}  // namespace

void BeginFilm(int width, int height, int delay) {
  if (width < 1 || height < 1 || width > kMaxGifWidth || height > kMaxGifHeight) {
    throw std::logic_error("GIF film of " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels");
  }
  filmWidth = width;
  filmHeight = height;
  filmDelay = std::clamp(delay, 0, 65535);
  frames = 0;
  previous.assign(static_cast<std::size_t>(width) * height, 0);
  current.assign(previous.size(), 0);
  body.clear();
  colours.clear();
  entryOf.fill(kNoIndex);
  largestTransparent = -1;
}

void AddFilmFrame() {
  for (int y = 0; y < filmHeight; ++y) {
    PixelSource(OriginX, OriginY + y, filmWidth,
                current.data() + static_cast<std::ptrdiff_t>(y) * filmWidth);
  }
  Rectangle r{0, 0, filmWidth, filmHeight};
  if (frames == 0) {
    TakeColoursOfFirstFrame();
    TakeRectangle(r);  // every pixel counts as changed: nothing is behind the first frame
    std::fill(changed.begin(), changed.end(), std::uint8_t{1});
    AppendFrame(r, EncodeOpaque(r));
  } else {
    r = ChangedRectangle();
    if (r.width == 0) r = {0, 0, 1, 1};  // a frame like the one before: one pixel as it is
    TakeRectangle(r);
    Encoding best = EncodeOpaque(r);
    if (std::optional<Encoding> other = EncodeSeeThrough(r);
        other && other->data.size() < best.data.size()) {
      best = std::move(*other);
    }
    AppendFrame(r, best);
  }
  std::swap(previous, current);
  ++frames;
}

void EncodeFilm(const graphics::ByteSink& sink) {
  const int used = std::max({static_cast<int>(colours.size()), largestTransparent + 1, 2});
  // 2^tableBits entries, at least `used`.
  const int tableBits = static_cast<int>(std::bit_width(static_cast<unsigned>(used - 1)));
  Bytes head = {'G', 'I', 'F', '8', '9', 'a'};
  PutWord(head, filmWidth);
  PutWord(head, filmHeight);
  // A global colour table of 2^tableBits entries, 8 bits per primary, background entry 0,
  // no aspect ratio.
  head.insert(head.end(), {static_cast<std::uint8_t>(0xF0 | (tableBits - 1)), 0x00, 0x00});
  for (std::size_t entry = 0; entry < (std::size_t{1} << tableBits); ++entry) {
    if (entry < colours.size()) {
      const auto rgb = ColorTable.begin() + 3 * colours[entry];
      head.insert(head.end(), rgb, rgb + 3);
    } else {
      head.insert(head.end(), {0, 0, 0});  // an entry no pixel uses
    }
  }
  // The application extension that makes a film loop: NETSCAPE2.0, sub-block 1, 0 rounds
  // (for ever).
  static constexpr std::uint8_t kLoop[] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P',
                                           'E', '2', '.', '0', 0x03, 0x01, 0x00, 0x00, 0x00};
  head.insert(head.end(), std::begin(kLoop), std::end(kLoop));
  sink(head.data(), head.size());
  sink(body.data(), body.size());
  static constexpr std::uint8_t kTrailer = 0x3B;
  sink(&kTrailer, 1);
}

int FilmFrames() { return frames; }

}  // namespace exporting
