#include "export/GIF.h"

#include "graphics/Ansi.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace exporting {
namespace {

constexpr std::uint32_t kClearCode = 256;
constexpr std::uint32_t kEndCode = 257;
constexpr std::uint32_t kFirstFreeCode = 258;
constexpr int kFirstCodeSize = 9;
constexpr int kLargestCodeSize = 12;
constexpr int kMinimumCodeSize = 8;  // pixel values are 8 bits

// The strings stored since the last clear code, looked up by (prefix code, pixel value).
// Open addressing over 2^13 slots; at most 3838 strings are stored between clears, so the
// table is never more than 47 % full. A slot's key is generation << 20 | prefix << 8 |
// pixel: keys of an older generation count as empty, so a clear only counts the generation
// up. Which slot a string occupies never shows in the file; only the codes do.
constexpr int kHashBits = 13;
constexpr std::uint32_t kHashMask = (1u << kHashBits) - 1;
constexpr std::uint32_t kGenerationShift = 20;
constexpr std::uint32_t kGenerations = 1u << (32 - kGenerationShift);
std::array<std::uint32_t, 1u << kHashBits> slotKey{};
std::array<std::uint16_t, 1u << kHashBits> slotCode{};
std::uint32_t generation = 0;

void ClearTable() {
  if (++generation == kGenerations) {
    slotKey.fill(0);
    generation = 1;
  }
}

inline std::uint32_t Hash(std::uint32_t prefixAndPixel) {
  return (prefixAndPixel * 0x9E3779B1u) >> (32 - kHashBits);
}

// Compressed bytes on their way to the sink in data sub-blocks: a count byte 1 to 255 and
// that many bytes; every sub-block but the last holds 255. Codes are packed least
// significant bit first from bit 0 of each byte.
constexpr std::size_t kSubBlock = 255;
constexpr std::size_t kDataCapacity = kSubBlock * 64;
std::array<std::uint8_t, kDataCapacity + 8> data;
std::array<std::uint8_t, (kDataCapacity / kSubBlock + 1) * (kSubBlock + 1)> framed;

class CodeWriter {
 public:
  explicit CodeWriter(const ByteSink& sink) : sink_(sink) {}

  void Put(std::uint32_t code, int size) {
    bits_ |= std::uint64_t{code} << bitCount_;
    bitCount_ += size;
    if (bitCount_ >= 32) {
      for (int i = 0; i < 4; ++i) data[length_ + i] = static_cast<std::uint8_t>(bits_ >> (8 * i));
      length_ += 4;
      bits_ >>= 32;
      bitCount_ -= 32;
      if (length_ >= kDataCapacity) HandOn(false);
    }
  }

  // The last bits, padded with 0 to a whole byte, and every byte still held.
  void Finish() {
    while (bitCount_ > 0) {
      data[length_++] = static_cast<std::uint8_t>(bits_);
      bits_ >>= 8;
      bitCount_ -= 8;
    }
    HandOn(true);
  }

 private:
  // Hands on the full sub-blocks, and with `all` the short last one too.
  void HandOn(bool all) {
    std::size_t taken = 0;
    std::size_t size = 0;
    while (length_ - taken >= kSubBlock || (all && length_ > taken)) {
      const std::size_t count = std::min(kSubBlock, length_ - taken);
      framed[size++] = static_cast<std::uint8_t>(count);
      std::memcpy(&framed[size], &data[taken], count);
      size += count;
      taken += count;
    }
    if (size > 0) sink_(framed.data(), size);
    std::memmove(data.data(), &data[taken], length_ - taken);
    length_ -= taken;
  }

  const ByteSink& sink_;
  std::uint64_t bits_ = 0;  // code bits not yet in `data`, lowest first
  int bitCount_ = 0;
  std::size_t length_ = 0;  // bytes in `data`
};

void PutWord(std::uint8_t* at, int value) {
  at[0] = static_cast<std::uint8_t>(value & 0xFF);
  at[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// Signature, screen descriptor, colour table, image descriptor and the minimum code size.
void WriteHeader(const ByteSink& sink) {
  std::array<std::uint8_t, 792> header{'G', 'I', 'F', '8', '7', 'a'};
  PutWord(&header[6], GifWidth);
  PutWord(&header[8], GifHeight);
  header[10] = 0xF7;  // global colour table of 2^(7+1) entries, 8 bits per primary
  header[11] = 0;     // background colour index
  header[12] = 0;     // no aspect ratio
  std::copy(ColorTable.begin(), ColorTable.end(), header.begin() + 13);
  header[781] = 0x2C;  // image separator
  PutWord(&header[782], 0);
  PutWord(&header[784], 0);
  PutWord(&header[786], GifWidth);
  PutWord(&header[788], GifHeight);
  header[790] = 0;  // no local colour table, not interlaced
  header[791] = kMinimumCodeSize;
  sink(header.data(), header.size());
}

// The image's pixels as LZW codes. Strings run on across the ends of rows. The code size
// grows after the code that is put together with the storing of code 512, 1024 and 2048;
// the code put together with the storing of code 4095 is followed at once by a clear code
// of 12 bits.
void WriteImageData(const ByteSink& sink) {
  CodeWriter writer(sink);
  ClearTable();
  int codeSize = kFirstCodeSize;
  std::uint32_t nextCode = kFirstFreeCode;
  std::uint32_t maxCode = 512;
  writer.Put(kClearCode, codeSize);

  std::array<std::uint8_t, kMaxGifWidth> row;
  std::uint32_t prefix = 0;  // code of the longest string matched so far
  bool started = false;
  for (int r = 0; r < GifHeight; ++r) {
    for (int c = 0; c < GifWidth; ++c) row[c] = PixelSource(OriginX + c, OriginY + r);
    int i = 0;
    if (!started) {
      prefix = row[0];
      i = 1;
      started = true;
    }
    std::uint32_t tag = generation << kGenerationShift;
    for (; i < GifWidth; ++i) {
      const std::uint32_t pixel = row[i];
      const std::uint32_t key = prefix << 8 | pixel;
      std::uint32_t slot = Hash(key);
      bool found = false;
      for (;;) {
        const std::uint32_t held = slotKey[slot];
        if (held == (tag | key)) {
          found = true;
          break;
        }
        if ((held >> kGenerationShift) != generation) break;  // a free slot
        slot = (slot + 1) & kHashMask;
      }
      if (found) {
        prefix = slotCode[slot];
        continue;
      }
      slotKey[slot] = tag | key;
      slotCode[slot] = static_cast<std::uint16_t>(nextCode);
      writer.Put(prefix, codeSize);
      prefix = pixel;
      if (++nextCode > maxCode) {
        if (codeSize == kLargestCodeSize) {
          writer.Put(kClearCode, codeSize);
          ClearTable();
          tag = generation << kGenerationShift;
          codeSize = kFirstCodeSize;
          nextCode = kFirstFreeCode;
          maxCode = 512;
        } else {
          ++codeSize;
          maxCode *= 2;
          if (codeSize == kLargestCodeSize) maxCode -= 1;
        }
      }
    }
  }
  // A decoder may already read the end code one bit wider (when nextCode is 512, 1024 or
  // 2048 here); the padding bit it then takes is 0, or the data ends.
  writer.Put(prefix, codeSize);
  writer.Put(kEndCode, codeSize);
  writer.Finish();
}

void CheckSize(int width, int height) {
  if (width < 1 || height < 1) {
    throw std::invalid_argument("Ein Bild ohne Pixel kann nicht gespeichert werden.");
  }
}

// Why a file operation failed, in words for the user (code page 1252).
std::string Reason(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "Keine Schreibberechtigung";
    case EROFS:
      return "Der Datentr\xE4ger ist schreibgesch\xFCtzt";
    case ENOSPC:
    case EDQUOT:
      return "Der Datentr\xE4ger ist voll";
    case ENOENT:
    case ENOTDIR:
      return "Der Ordner ist nicht vorhanden";
    case EISDIR:
      return "Unter diesem Namen gibt es schon einen Ordner";
    case EFBIG:
      return "Die Datei wird zu gro\xDF";
    case ENAMETOOLONG:
      return "Der Name ist zu lang";
    case EIO:
      return "Ein-/Ausgabefehler";
    default:
      return "Systemfehler " + std::to_string(error) + " (" +
             graphics::Utf8ToAnsi(std::strerror(error)) + ")";
  }
}

[[noreturn]] void Fail(const std::string& fileName, const std::string& path, int error) {
  std::error_code ignored;
  const std::filesystem::path folder = std::filesystem::absolute(path, ignored).parent_path();
  throw std::runtime_error("Das Bild \"" + fileName + "\" konnte nicht im Ordner \"" +
                           graphics::Utf8ToAnsi(folder.string()) +
                           "\" gespeichert werden: " + Reason(error) + ".");
}

// A new file next to the target, removed again unless it is renamed over the target.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& target) {
    for (int n = 0; fd_ < 0; ++n) {
      path_ = target + "." + std::to_string(::getpid()) + "-" + std::to_string(n) + ".tmp";
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ < 0 && (errno != EEXIST || n == 100)) {
        error_ = errno;
        path_.clear();
        return;
      }
    }
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  int Error() const { return error_; }  // errno of the first failure, 0 while none

  void Write(const std::uint8_t* bytes, std::size_t count) {
    while (count > 0 && error_ == 0) {
      const ssize_t written = ::write(fd_, bytes, count);
      if (written < 0) {
        if (errno != EINTR) error_ = errno;
        continue;
      }
      bytes += written;
      count -= static_cast<std::size_t>(written);
    }
  }

  // Closes the file and puts it in the target's place.
  void Commit(const std::string& target) {
    if (error_ != 0) return;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
      error_ = errno;
      return;
    }
    if (::rename(path_.c_str(), target.c_str()) != 0) {
      error_ = errno;
      return;
    }
    path_.clear();
  }

 private:
  std::string path_;
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace

void Initialize() {
  PixelSource = nullptr;
  ColorTable.fill(0);
  OriginX = OriginY = 0;
  GifWidth = GifHeight = 0;
}

void EncodeGif(int width, int height, const ByteSink& sink) {
  CheckSize(width, height);
  if (PixelSource == nullptr) throw std::logic_error("Keine Bildquelle gesetzt.");
  GifWidth = std::min(width, kMaxGifWidth);
  GifHeight = std::min(height, kMaxGifHeight);
  WriteHeader(sink);
  WriteImageData(sink);
  static constexpr std::uint8_t kEnd[] = {0x00, 0x3B};  // block terminator, trailer
  sink(kEnd, sizeof kEnd);
}

void WriteGifFile(const std::string& fileName, int width, int height) {
  CheckSize(width, height);
  const std::string path = graphics::AnsiToUtf8(fileName);
  TemporaryFile file(path);
  if (file.Error() != 0) Fail(fileName, path, file.Error());
  EncodeGif(width, height, [&](const std::uint8_t* bytes, std::size_t count) {
    file.Write(bytes, count);
    if (file.Error() != 0) Fail(fileName, path, file.Error());
  });
  file.Commit(path);
  if (file.Error() != 0) Fail(fileName, path, file.Error());
}

void WriteGifRect(const std::string& fileName, int x1, int y1, int x2, int y2) {
  OriginX = x1;
  OriginY = y1;
  const auto extent = [](int from, int to, int largest) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{to} - from + 1, 0, largest));
  };
  WriteGifFile(fileName, extent(x1, x2, kMaxGifWidth), extent(y1, y2, kMaxGifHeight));
}

}  // namespace exporting
