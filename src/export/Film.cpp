#include "export/Film.h"

#include "export/GIF.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace exporting {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kNoEntry = -1;

// The film begun, the frame before and the frame being added (colour indices, row by row),
// and the frames so far in the file's form.
int filmWidth = 0;
int filmHeight = 0;
int filmDelay = 0;
int frames = 0;
std::vector<std::uint8_t> previous, current;
Bytes body;  // the frames' extensions, descriptors and image data, in order

// The film's colour table: entry i is the colour of index colours[i] of ColorTable, and
// entryOf is the reverse (kNoEntry: the colour is not in the table). The order is fixed once
// the first frame is written, so that a frame keeps its meaning; a colour new in a later
// frame is added last.
std::vector<std::uint8_t> colours;
std::array<int, 256> entryOf;
int largestTransparent = -1;  // the largest transparent entry any frame uses

struct Rectangle {
  int left = 0, top = 0, width = 0, height = 0;
};

// The pixels of a frame's rectangle, the rows one after the other, as runs of pixels of one
// entry that all changed or all did not. Frames change in few places, so there are far
// fewer runs than pixels, and the ways of storing a frame are decided run by run.
struct Run {
  std::uint32_t length;
  std::uint8_t entry;
  bool changed;
};
std::vector<Run> runs;
std::array<bool, 256> changedEntry;  // entries that changed pixels have
int largestEntry = 0;

// The smallest LZW minimum code size (2 to 8) for values up to `largest`.
int CodeSizeFor(int largest) {
  return std::max(2, static_cast<int>(std::bit_width(static_cast<unsigned>(largest))));
}

void PutWord(Bytes& to, int value) {
  to.push_back(static_cast<std::uint8_t>(value & 0xFF));
  to.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

std::uint64_t Word(const std::uint8_t* at) {
  std::uint64_t word;
  std::memcpy(&word, at, 8);
  return word;
}

const std::uint8_t* Row(const std::vector<std::uint8_t>& frame, int y) {
  return frame.data() + static_cast<std::ptrdiff_t>(y) * filmWidth;
}

// The smallest rectangle that holds every pixel in which `current` differs from `previous`;
// width 0 when none does.
Rectangle ChangedRectangle() {
  const std::size_t rowBytes = static_cast<std::size_t>(filmWidth);
  int top = 0;
  while (top < filmHeight && std::memcmp(Row(previous, top), Row(current, top), rowBytes) == 0) {
    ++top;
  }
  if (top == filmHeight) return {};
  int bottom = filmHeight - 1;
  while (std::memcmp(Row(previous, bottom), Row(current, bottom), rowBytes) == 0) --bottom;
  // Eight pixels at a time: the frames are far wider than what changes in them.
  int left = filmWidth, right = -1;
  for (int y = top; y <= bottom; ++y) {
    const std::uint8_t* before = Row(previous, y);
    const std::uint8_t* now = Row(current, y);
    int x = 0;
    while (x + 8 <= left && Word(before + x) == Word(now + x)) x += 8;
    while (x < left && before[x] == now[x]) ++x;
    left = x;
    x = filmWidth;  // the pixels from x on are alike
    while (x - 8 > right && Word(before + x - 8) == Word(now + x - 8)) x -= 8;
    while (x - 1 > right && before[x - 1] == now[x - 1]) --x;
    right = x - 1;
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

// The table's order, taken when the second frame comes (or the film ends after one): first
// the colours that changed pixels of the second frame have, the most such pixels first,
// then those of the first frame, the most pixels first. The colours that change are the
// ones most frames need, and low entries let frames of few colours take short codes.
void OrderColours() {
  std::array<std::size_t, 256> changes{}, count{};
  for (std::size_t i = 0; i < previous.size(); ++i) {
    ++count[previous[i]];
    if (frames > 1) changes[current[i]] += current[i] != previous[i];
  }
  std::array<int, 256> order;
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return changes[a] != changes[b] ? changes[a] > changes[b] : count[a] > count[b];
  });
  for (int index : order) {
    if (count[index] == 0 && changes[index] == 0) break;
    entryOf[index] = static_cast<int>(colours.size());
    colours.push_back(static_cast<std::uint8_t>(index));
  }
}

// The runs of the rectangle of `frame` against `before`; a colour new in the frame gets an
// entry. All pixels count as changed when `before` is null.
void TakeRectangle(const std::vector<std::uint8_t>& frame, const std::vector<std::uint8_t>* before,
                   const Rectangle& r) {
  runs.clear();
  changedEntry.fill(false);
  std::array<std::uint8_t, 256> entry;  // entryOf as bytes, for the loop below
  for (int index = 0; index < 256; ++index) {
    entry[index] = static_cast<std::uint8_t>(std::max(entryOf[index], 0));
  }
  Run run{0, 0, false};
  for (int y = r.top; y < r.top + r.height; ++y) {
    const std::uint8_t* now = Row(frame, y) + r.left;
    const std::uint8_t* then = before != nullptr ? Row(*before, y) + r.left : nullptr;
    for (int x = 0; x < r.width; ++x) {
      if (x > 0) {
        // Eight pixels at a time while they are like the one before: they go on its run.
        const std::uint64_t nowWord = 0x0101010101010101ull * now[x - 1];
        const std::uint64_t thenWord = then != nullptr ? 0x0101010101010101ull * then[x - 1] : 0;
        const int from = x;
        while (x + 8 <= r.width && Word(now + x) == nowWord &&
               (then == nullptr || Word(then + x) == thenWord)) {
          x += 8;
        }
        run.length += static_cast<std::uint32_t>(x - from);
        if (x == r.width) break;
      }
      if (entryOf[now[x]] == kNoEntry) {
        entryOf[now[x]] = static_cast<int>(colours.size());
        entry[now[x]] = static_cast<std::uint8_t>(colours.size());
        colours.push_back(now[x]);
      }
      const std::uint8_t e = entry[now[x]];
      const bool changed = then == nullptr || now[x] != then[x];
      if (run.length > 0 && e == run.entry && changed == run.changed) {
        ++run.length;
        continue;
      }
      if (run.length > 0) runs.push_back(run);
      run = {1, e, changed};
      changedEntry[e] = changedEntry[e] || changed;
    }
  }
  runs.push_back(run);
  largestEntry = 0;
  for (const Run& each : runs) largestEntry = std::max<int>(largestEntry, each.entry);
}

// One way of storing the rectangle: a value for each run, the largest value and the
// transparent entry (kNoEntry: none).
struct Way {
  std::vector<std::uint8_t> values;
  int largest = 0;
  int transparent = kNoEntry;
};

// Each pixel in its own colour.
Way Opaque() {
  Way way;
  for (const Run& run : runs) way.values.push_back(run.entry);
  way.largest = largestEntry;
  return way;
}

// The ways with a transparent entry: unchanged pixels shown either in their own colour or
// through, decided stretch by stretch. The transparent entry is the lowest one that no
// changed pixel has, so that the codes stay short; an unchanged pixel whose own entry is
// too large for them is shown through.
struct SeeThrough {
  int transparent = kNoEntry;
  int largest = 0;
  int limit = 0;  // the largest value the codes hold

  bool Own(const Run& run) const { return run.changed || run.entry <= limit; }
};

SeeThrough TransparentEntry() {
  SeeThrough t;
  const auto free = std::find(changedEntry.begin(), changedEntry.end(), false);
  if (free == changedEntry.end()) return t;  // changed pixels of every entry: none is free
  t.transparent = static_cast<int>(free - changedEntry.begin());
  t.largest = t.transparent;
  for (int entry = 255; entry > t.largest; --entry) {
    if (changedEntry[entry]) t.largest = entry;
  }
  t.limit = (1 << CodeSizeFor(t.largest)) - 1;
  return t;
}

// From where a run of one value has to begin anew, whichever value goes on further: the own
// colour (over changed and unchanged pixels of that entry) or the transparent one (over
// unchanged pixels). Long runs are what LZW stores in the fewest codes.
Way LongestRuns(const SeeThrough& t) {
  Way way{std::vector<std::uint8_t>(runs.size()), t.largest, t.transparent};
  for (std::size_t i = 0; i < runs.size();) {
    std::size_t ownEnd = i, clearEnd = i;
    std::uint64_t own = 0, clear = 0;
    if (t.Own(runs[i])) {
      while (ownEnd < runs.size() && runs[ownEnd].entry == runs[i].entry) {
        own += runs[ownEnd++].length;
      }
    }
    while (clearEnd < runs.size() && !runs[clearEnd].changed) clear += runs[clearEnd++].length;
    const bool through = clear > own;
    const std::size_t end = through ? clearEnd : ownEnd;
    std::fill(way.values.begin() + static_cast<std::ptrdiff_t>(i),
              way.values.begin() + static_cast<std::ptrdiff_t>(end),
              static_cast<std::uint8_t>(through ? t.transparent : runs[i].entry));
    i = end;
  }
  return way;
}

// Each stretch of unchanged pixels shown through when it holds more than one colour (it then
// becomes one run), else in its colour; with `beforeChanges`, a stretch of one colour that
// ends at a changed pixel is shown through too.
Way MixedStretches(const SeeThrough& t, bool beforeChanges) {
  Way way{std::vector<std::uint8_t>(runs.size()), t.largest, t.transparent};
  for (std::size_t i = 0; i < runs.size();) {
    if (runs[i].changed) {
      way.values[i] = runs[i].entry;
      ++i;
      continue;
    }
    std::size_t end = i;
    bool oneColour = true;
    while (end < runs.size() && !runs[end].changed) {
      oneColour = oneColour && runs[end].entry == runs[i].entry;
      ++end;
    }
    const bool through = !oneColour || !t.Own(runs[i]) || (beforeChanges && end < runs.size());
    std::fill(way.values.begin() + static_cast<std::ptrdiff_t>(i),
              way.values.begin() + static_cast<std::ptrdiff_t>(end),
              static_cast<std::uint8_t>(through ? t.transparent : runs[i].entry));
    i = end;
  }
  return way;
}

// The rectangle's pixels for the encoder: one way's values spread over the runs.
std::vector<std::uint8_t> pixels;
int pixelsWidth = 0;

void PixelsRow(int x, int y, int count, std::uint8_t* to) {
  std::memcpy(to, pixels.data() + static_cast<std::ptrdiff_t>(y) * pixelsWidth + x,
              static_cast<std::size_t>(count));
}

Bytes Encode(const Way& way, const Rectangle& r) {
  pixels.resize(static_cast<std::size_t>(r.width) * r.height);
  std::uint8_t* to = pixels.data();
  for (std::size_t i = 0; i < runs.size(); ++i) {
    std::memset(to, way.values[i], runs[i].length);
    to += runs[i].length;
  }
  pixelsWidth = r.width;
  Bytes data;
  EncodeImageData(PixelsRow, 0, 0, r.width, r.height, CodeSizeFor(way.largest),
                  [&](const std::uint8_t* bytes, std::size_t count) {
                    data.insert(data.end(), bytes, bytes + count);
                  });
  return data;
}

// A frame in the file's form: graphic control extension, image descriptor, image data.
void AppendFrame(const Rectangle& r, const Way& way, const Bytes& data) {
  const std::uint8_t disposal = 1 << 2;  // keep the frame for the next one to draw over
  const bool transparent = way.transparent != kNoEntry;
  body.insert(body.end(), {0x21, 0xF9, 0x04, static_cast<std::uint8_t>(disposal | transparent)});
  PutWord(body, filmDelay);
  body.push_back(static_cast<std::uint8_t>(transparent ? way.transparent : 0));
  body.push_back(0x00);
  body.push_back(0x2C);
  PutWord(body, r.left);
  PutWord(body, r.top);
  PutWord(body, r.width);
  PutWord(body, r.height);
  body.push_back(0x00);  // no local colour table, not interlaced
  body.insert(body.end(), data.begin(), data.end());
  if (transparent) largestTransparent = std::max(largestTransparent, way.transparent);
}

// The first frame, whole: nothing is behind it.
void AppendFirstFrame() {
  OrderColours();
  const Rectangle whole{0, 0, filmWidth, filmHeight};
  TakeRectangle(previous, nullptr, whole);
  const Way opaque = Opaque();
  AppendFrame(whole, opaque, Encode(opaque, whole));
}

// A further frame: its changed rectangle, stored in the way that takes the fewest bytes.
void AppendChange() {
  Rectangle r = ChangedRectangle();
  if (r.width == 0) r = {0, 0, 1, 1};  // a frame like the one before: one pixel as it is
  TakeRectangle(current, &previous, r);
  std::vector<Way> ways = {Opaque()};
  if (const SeeThrough t = TransparentEntry(); t.transparent != kNoEntry) {
    for (Way way : {LongestRuns(t), MixedStretches(t, false), MixedStretches(t, true)}) {
      const bool known = std::any_of(ways.begin(), ways.end(),
                                     [&](const Way& w) { return w.values == way.values; });
      if (!known) ways.push_back(std::move(way));
    }
  }
  std::size_t best = 0;
  Bytes bestData;
  for (std::size_t i = 0; i < ways.size(); ++i) {
    Bytes data = Encode(ways[i], r);
    if (i == 0 || data.size() < bestData.size()) {
      best = i;
      bestData = std::move(data);
    }
  }
  AppendFrame(r, ways[best], bestData);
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
  entryOf.fill(kNoEntry);
  largestTransparent = -1;
}

void AddFilmFrame() {
  for (int y = 0; y < filmHeight; ++y) {
    PixelSource(OriginX, OriginY + y, filmWidth,
                current.data() + static_cast<std::ptrdiff_t>(y) * filmWidth);
  }
  ++frames;
  // The first frame waits for the second, which tells the order of the colours.
  if (frames == 2 && body.empty()) AppendFirstFrame();
  if (frames >= 2) AppendChange();
  std::swap(previous, current);
}

void EncodeFilm(const graphics::ByteSink& sink) {
  if (frames >= 1 && body.empty()) AppendFirstFrame();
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
