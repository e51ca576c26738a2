#include "graphics/Files.h"

#include "graphics/Ansi.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace graphics {
namespace {

// The current folder's path. A folder deleted while the program runs has none any more
// (getcwd fails), but the kernel still shows the path it had, with " (deleted)" after it.
std::string CurrentFolder() {
  std::string path(PATH_MAX, '\0');
  if (::getcwd(path.data(), path.size()) != nullptr) return path.c_str();
  const ssize_t length = ::readlink("/proc/self/cwd", path.data(), path.size());
  if (length <= 0) return {};
  path.resize(static_cast<std::size_t>(length));
  constexpr std::string_view kDeleted = " (deleted)";
  if (path.ends_with(kDeleted)) path.resize(path.size() - kDeleted.size());
  return path;
}

// The folder that a path (UTF-8) names a file in.
std::string FolderOf(const std::string& path) {
  std::filesystem::path file(path);
  if (file.is_relative()) file = std::filesystem::path(CurrentFolder()) / file;
  return file.parent_path().string();
}

// A new, empty file beside the target, named after it and the process; removed again
// unless Place gives it a final name.
class TemporaryFile {
 public:
  // Sets Error() when no file could be made.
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

  // Flushes the bytes to the disk and closes the file: a file that has its final name holds
  // all of its bytes even after a power cut. A full disk may show only here.
  void Close() {
    if (error_ != 0) return;
    if (::fsync(fd_) != 0) error_ = errno;
    if (::close(fd_) != 0 && error_ == 0) error_ = errno;
    fd_ = -1;
  }

  // Gives the closed file the name `target` unless a file of that name exists (EEXIST):
  // checking and naming are one step of the file system. Sets Error() on failure.
  void Place(const std::string& target) {
#ifdef __EMSCRIPTEN__
    // The browser's file system has neither renameat2 nor hard links; its one thread makes
    // checking, then renaming, one step all the same.
    struct stat taken {};
    if (::lstat(target.c_str(), &taken) == 0) {
      error_ = EEXIST;
    } else if (::rename(path_.c_str(), target.c_str()) != 0) {
      error_ = errno;
    } else {
      path_.clear();
    }
#else
    if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      path_.clear();
      return;
    }
    if (errno != EINVAL && errno != ENOSYS) {
      error_ = errno;
      return;
    }
    // A file system (NFS) or kernel that cannot rename so: a second name for the file is
    // refused just as atomically when the name is taken; then the temporary name goes.
    if (::link(path_.c_str(), target.c_str()) != 0) {
      error_ = errno;
      return;
    }
    ::unlink(path_.c_str());
    path_.clear();
#endif
  }

  // After a failure of Place with EEXIST: the next name may be tried.
  void ClearError() { error_ = 0; }

 private:
  std::string path_;  // UTF-8; empty once the file has its final name
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace

std::string FileErrorReason(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "keine Berechtigung";
    case EROFS:
      return "der Datentr\xE4ger ist schreibgesch\xFCtzt";
    case ENOSPC:
    case EDQUOT:
      return "der Datentr\xE4ger ist voll";
    case ENOENT:
    case ENOTDIR:
      return "der Ordner ist nicht vorhanden";
    case EISDIR:
      return "das ist ein Ordner";
    case EEXIST:
      return "eine Datei dieses Namens gibt es schon";
    case EFBIG:
      return "die Datei ist zu gro\xDF";
    case ENAMETOOLONG:
      return "der Name ist zu lang";
    case EIO:
      return "Ein-/Ausgabefehler";
    default:
      return "Systemfehler " + std::to_string(error) + " (" + Utf8ToAnsi(std::strerror(error)) +
             ")";
  }
}

bool FileExists(const std::string& name) {
  if (name.empty()) return false;
  const int fd = ::open(AnsiToUtf8(name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  // Only a regular file: a directory is no file, and reading a pipe or device could block.
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ::close(fd);
  return regular;
}

FileHead ReadFileHead(const std::string& name, std::size_t maxBytes) {
  FileHead head;
  const int fd = ::open(AnsiToUtf8(name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    head.error = errno;
    // ENOTDIR: a part of the path is a file, so there is no such file either.
    head.missing = errno == ENOENT || errno == ENOTDIR;
    return head;
  }
  head.bytes.resize(maxBytes);
  std::size_t filled = 0;
  while (filled < maxBytes) {
    const ssize_t n = ::read(fd, head.bytes.data() + filled, maxBytes - filled);
    if (n > 0) {
      filled += static_cast<std::size_t>(n);
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      head.error = errno;
      break;
    }
  }
  ::close(fd);
  head.bytes.resize(filled);
  return head;
}

int WriteNewFile(const std::string& what, const FileNameFor& nameFor, int firstNumber,
                 const ByteProducer& produce) {
  int number = firstNumber;
  std::string name = nameFor(number);
  std::string path = AnsiToUtf8(name);
  // On to the next name; false when there is none (one fixed name, or no number left).
  const auto nextName = [&] {
    if (number == INT_MAX) return false;
    std::string next = nameFor(number + 1);
    if (next == name) return false;
    ++number;
    name = std::move(next);
    path = AnsiToUtf8(name);
    return true;
  };
  // Start at the first name that is free now, so that a failure names the file that was
  // meant; Place checks again, in one step with the naming.
  struct stat info {};
  while (::lstat(path.c_str(), &info) == 0 && nextName()) {
  }
  TemporaryFile file(path);
  const auto failIfError = [&] {
    if (file.Error() == 0) return;
    throw std::runtime_error(what + " \"" + name + "\" konnte nicht im Ordner \"" +
                             Utf8ToAnsi(FolderOf(path)) + "\" gespeichert werden: " +
                             FileErrorReason(file.Error()) + ".");
  };
  failIfError();
  produce([&](const std::uint8_t* bytes, std::size_t count) {
    file.Write(bytes, count);
    failIfError();
  });
  file.Close();
  failIfError();
  for (;;) {
    file.Place(path);
    if (file.Error() != EEXIST || !nextName()) break;
    file.ClearError();
  }
  failIfError();
  return number;
}

std::string ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : Utf8ToAnsi(program.parent_path().string());
}

}  // namespace graphics
