#include "export/Film.h"

#include "export/GIF.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <utility>
#include <vector>

namespace exporting {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kNoEntry = -1;  // a colour not in the film's table; a way without transparency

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
struct Runs {
  std::vector<Run> runs;
  std::array<bool, 256> changedEntry{};  // entries that changed pixels have
  int largestEntry = 0;
};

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

// Row y of a frame of colour indices `width` pixels a row.
const std::uint8_t* Row(const Bytes& frame, int width, int y) {
  return frame.data() + static_cast<std::ptrdiff_t>(y) * width;
}

// The smallest rectangle that holds every pixel in which `current` differs from `previous`,
// two frames of width x height; width 0 when none does.
Rectangle ChangedRectangle(const Bytes& previous, const Bytes& current, int width, int height) {
  const std::size_t rowBytes = static_cast<std::size_t>(width);
  const auto alike = [&](int y) {
    return std::memcmp(Row(previous, width, y), Row(current, width, y), rowBytes) == 0;
  };
  int top = 0;
  while (top < height && alike(top)) ++top;
  if (top == height) return {};
  int bottom = height - 1;
  while (alike(bottom)) --bottom;
  // Eight pixels at a time: the frames are far wider than what changes in them.
  int left = width, right = -1;
  for (int y = top; y <= bottom; ++y) {
    const std::uint8_t* before = Row(previous, width, y);
    const std::uint8_t* now = Row(current, width, y);
    int x = 0;
    while (x + 8 <= left && Word(before + x) == Word(now + x)) x += 8;
    while (x < left && before[x] == now[x]) ++x;
    left = x;
    x = width;  // the pixels from x on are alike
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
// `second` is null for a film of one frame.
void OrderColours(const Bytes& first, const Bytes* second, std::vector<std::uint8_t>& colours,
                  std::array<int, 256>& entryOf) {
  std::array<std::size_t, 256> changes{}, count{};
  for (std::size_t i = 0; i < first.size(); ++i) {
    ++count[first[i]];
    if (second != nullptr) changes[(*second)[i]] += (*second)[i] != first[i];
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

// The runs of the rectangle of `frame` against `before`, frames `width` pixels a row; a
// colour new in the frame gets an entry in the film's table. All pixels count as changed
// when `before` is null.
Runs TakeRectangle(const Bytes& frame, const Bytes* before, int width, const Rectangle& r,
                   std::vector<std::uint8_t>& colours, std::array<int, 256>& entryOf) {
  Runs taken;
  std::vector<Run>& runs = taken.runs;
  std::array<std::uint8_t, 256> entry;  // entryOf as bytes, for the loop below
  for (int index = 0; index < 256; ++index) {
    entry[index] = static_cast<std::uint8_t>(std::max(entryOf[index], 0));
  }
  Run run{0, 0, false};
  for (int y = r.top; y < r.top + r.height; ++y) {
    const std::uint8_t* now = Row(frame, width, y) + r.left;
    const std::uint8_t* then = before != nullptr ? Row(*before, width, y) + r.left : nullptr;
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
      taken.changedEntry[e] = taken.changedEntry[e] || changed;
    }
  }
  runs.push_back(run);
  for (const Run& each : runs) taken.largestEntry = std::max<int>(taken.largestEntry, each.entry);
  return taken;
}

// One way of storing the rectangle: a value for each run, the largest value and the
// transparent entry (kNoEntry: none).
struct Way {
  std::vector<std::uint8_t> values;
  int largest = 0;
  int transparent = kNoEntry;
};

// Each pixel in its own colour.
Way Opaque(const Runs& taken) {
  Way way;
  for (const Run& run : taken.runs) way.values.push_back(run.entry);
  way.largest = taken.largestEntry;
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

SeeThrough TransparentEntry(const Runs& taken) {
  const std::array<bool, 256>& changed = taken.changedEntry;
  SeeThrough t;
  const auto free = std::find(changed.begin(), changed.end(), false);
  if (free == changed.end()) return t;  // changed pixels of every entry: none is free
  t.transparent = static_cast<int>(free - changed.begin());
  t.largest = t.transparent;
  for (int entry = 255; entry > t.largest; --entry) {
    if (changed[entry]) t.largest = entry;
  }
  t.limit = (1 << CodeSizeFor(t.largest)) - 1;
  return t;
}

// From where a run of one value has to begin anew, whichever value goes on further: the own
// colour (over changed and unchanged pixels of that entry) or the transparent one (over
// unchanged pixels). Long runs are what LZW stores in the fewest codes.
Way LongestRuns(const Runs& taken, const SeeThrough& t) {
  const std::vector<Run>& runs = taken.runs;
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
Way MixedStretches(const Runs& taken, const SeeThrough& t, bool beforeChanges) {
  const std::vector<Run>& runs = taken.runs;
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

// The rectangle's image data, stored in one way: its values spread over the runs.
Bytes ImageData(const Runs& taken, const Way& way, const Rectangle& r) {
  Bytes pixels(static_cast<std::size_t>(r.width) * r.height);
  std::uint8_t* to = pixels.data();
  for (std::size_t i = 0; i < taken.runs.size(); ++i) {
    std::memset(to, way.values[i], taken.runs[i].length);
    to += taken.runs[i].length;
  }
  Bytes data;
  EncodeImageData(
      [&](int x, int y, int count, std::uint8_t* row) {
        std::memcpy(row, pixels.data() + static_cast<std::ptrdiff_t>(y) * r.width + x,
                    static_cast<std::size_t>(count));
      },
      0, 0, r.width, r.height, CodeSizeFor(way.largest),
      [&](const std::uint8_t* bytes, std::size_t count) {
        data.insert(data.end(), bytes, bytes + count);
      });
  return data;
}

// A frame in the file's form, appended to `body`: graphic control extension, image
// descriptor, image data.
void AppendFrame(Bytes& body, int delay, const Rectangle& r, const Way& way, const Bytes& data) {
  const std::uint8_t disposal = 1 << 2;  // keep the frame for the next one to draw over
  const bool transparent = way.transparent != kNoEntry;
  body.insert(body.end(), {0x21, 0xF9, 0x04, static_cast<std::uint8_t>(disposal | transparent)});
  PutWord(body, delay);
  body.push_back(static_cast<std::uint8_t>(transparent ? way.transparent : 0));
  body.push_back(0x00);
  body.push_back(0x2C);
  PutWord(body, r.left);
  PutWord(body, r.top);
  PutWord(body, r.width);
  PutWord(body, r.height);
  body.push_back(0x00);  // no local colour table, not interlaced
  body.insert(body.end(), data.begin(), data.end());
}

}  // namespace

FilmWriter::FilmWriter(GifImage source, int width, int height, int delay)
    : source_(std::move(source)),
      width_(width),
      height_(height),
      delay_(std::clamp(delay, 0, 65535)) {
  if (source_.pixels == nullptr) throw std::logic_error("GIF film: no pixel source");
  if (width < 1 || height < 1 || width > kMaxGifWidth || height > kMaxGifHeight) {
    throw std::logic_error("GIF film of " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels");
  }
  previous_.assign(static_cast<std::size_t>(width) * height, 0);
  current_.assign(previous_.size(), 0);
  entryOf_.fill(kNoEntry);
}

// The first frame, whole: nothing is behind it.
void FilmWriter::AppendFirstFrame() {
  OrderColours(previous_, frames_ > 1 ? &current_ : nullptr, colours_, entryOf_);
  const Rectangle whole{0, 0, width_, height_};
  const Runs taken = TakeRectangle(previous_, nullptr, width_, whole, colours_, entryOf_);
  const Way opaque = Opaque(taken);
  AppendFrame(body_, delay_, whole, opaque, ImageData(taken, opaque, whole));
}

// A further frame: its changed rectangle, stored in the way that takes the fewest bytes.
void FilmWriter::AppendChange() {
  Rectangle r = ChangedRectangle(previous_, current_, width_, height_);
  if (r.width == 0) r = {0, 0, 1, 1};  // a frame like the one before: one pixel as it is
  const Runs taken = TakeRectangle(current_, &previous_, width_, r, colours_, entryOf_);
  std::vector<Way> ways = {Opaque(taken)};
  if (const SeeThrough t = TransparentEntry(taken); t.transparent != kNoEntry) {
    for (Way way : {LongestRuns(taken, t), MixedStretches(taken, t, false),
                    MixedStretches(taken, t, true)}) {
      const bool known = std::any_of(ways.begin(), ways.end(),
                                     [&](const Way& w) { return w.values == way.values; });
      if (!known) ways.push_back(std::move(way));
    }
  }
  std::size_t best = 0;
  Bytes bestData;
  for (std::size_t i = 0; i < ways.size(); ++i) {
    Bytes data = ImageData(taken, ways[i], r);
    if (i == 0 || data.size() < bestData.size()) {
      best = i;
      bestData = std::move(data);
    }
  }
  AppendFrame(body_, delay_, r, ways[best], bestData);
  if (ways[best].transparent != kNoEntry) {
    largestTransparent_ = std::max(largestTransparent_, ways[best].transparent);
  }
}

void FilmWriter::AddFrame() {
  for (int y = 0; y < height_; ++y) {
    source_.pixels(source_.x, source_.y + y, width_,
                current_.data() + static_cast<std::ptrdiff_t>(y) * width_);
  }
  ++frames_;
  // The first frame waits for the second, which tells the order of the colours.
  if (frames_ == 2 && body_.empty()) AppendFirstFrame();
  if (frames_ >= 2) AppendChange();
  std::swap(previous_, current_);
}

void FilmWriter::Encode(const graphics::ByteSink& sink) {
  if (frames_ >= 1 && body_.empty()) AppendFirstFrame();
  const int used = std::max({static_cast<int>(colours_.size()), largestTransparent_ + 1, 2});
  // 2^tableBits entries, at least `used`.
  const int tableBits = static_cast<int>(std::bit_width(static_cast<unsigned>(used - 1)));
  Bytes head = {'G', 'I', 'F', '8', '9', 'a'};
  PutWord(head, width_);
  PutWord(head, height_);
  // A global colour table of 2^tableBits entries, 8 bits per primary, background entry 0,
  // no aspect ratio.
  head.insert(head.end(), {static_cast<std::uint8_t>(0xF0 | (tableBits - 1)), 0x00, 0x00});
  for (std::size_t entry = 0; entry < (std::size_t{1} << tableBits); ++entry) {
    if (entry < colours_.size()) {
      const auto rgb = source_.colors.begin() + 3 * colours_[entry];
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
  sink(body_.data(), body_.size());
  static constexpr std::uint8_t kTrailer = 0x3B;
  sink(&kTrailer, 1);
}

}  // namespace exporting
