#include "graphics/Files.h"

#include "graphics/Ansi.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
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

// The path (UTF-8, NUL-terminated) of the temporary file that exists now, empty when none
// does: what RemoveTemporaryFile removes from a signal handler. Changed only while the
// signals are held, so a handler never sees a file that is not yet, or no longer, there.
char temporaryPath[PATH_MAX] = "";

// Holds back every signal that can be held while it lives: its handler runs afterwards.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &old_);
  }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

 private:
  sigset_t old_;
};

// A new, empty file beside the target, named after it and the process; removed again
// unless Place gives it a final name, also by RemoveTemporaryFile when a signal ends the
// process meanwhile.
class TemporaryFile {
 public:
  // Sets Error() when no file could be made.
  explicit TemporaryFile(const std::string& target) {
    for (int n = 0; fd_ < 0; ++n) {
      path_ = target + "." + std::to_string(::getpid()) + "-" + std::to_string(n) + ".tmp";
      if (path_.size() >= sizeof temporaryPath) {
        error_ = ENAMETOOLONG;
        path_.clear();
        return;
      }
      const SignalsHeld held;
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0) {
        std::memcpy(temporaryPath, path_.c_str(), path_.size() + 1);
      } else if (errno != EEXIST || n == 100) {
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
    if (path_.empty()) return;
    const SignalsHeld held;
    ::unlink(path_.c_str());
    temporaryPath[0] = '\0';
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
    const SignalsHeld held;
#ifdef __EMSCRIPTEN__
    // The browser's file system has neither renameat2 nor hard links; its one thread makes
    // checking, then renaming, one step all the same.
    struct stat taken {};
    if (::lstat(target.c_str(), &taken) == 0) {
      error_ = EEXIST;
    } else if (::rename(path_.c_str(), target.c_str()) != 0) {
      error_ = errno;
    } else {
      Placed();
    }
#else
    if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      Placed();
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
    Placed();
#endif
  }

  // After a failure of Place with EEXIST: the next name may be tried.
  void ClearError() { error_ = 0; }

 private:
  void Placed() {
    path_.clear();
    temporaryPath[0] = '\0';
  }

  std::string path_;  // UTF-8; empty once the file has its final name
  int fd_ = -1;
  int error_ = 0;
};

// The names nameFor(first), nameFor(first + 1), ... of a new file, and the failure that
// names the one meant.
class Names {
 public:
  Names(const FileNameFor& nameFor, int first)
      : nameFor_(nameFor), number_(first), name_(nameFor(first)), path_(AnsiToUtf8(name_)) {}

  int Number() const { return number_; }
  const std::string& Path() const { return path_; }  // UTF-8

  // On to the next name; false when there is none (one fixed name, or no number left).
  bool Next() {
    if (number_ == INT_MAX) return false;
    std::string next = nameFor_(number_ + 1);
    if (next == name_) return false;
    ++number_;
    name_ = std::move(next);
    path_ = AnsiToUtf8(name_);
    return true;
  }

  // On to the first name that is free now, so that a failure names the file that was meant.
  void SkipTaken() {
    struct stat info {};
    while (::lstat(path_.c_str(), &info) == 0 && Next()) {
    }
  }

  // Throws the German message of a failure (errno `error`) that names the file meant.
  [[noreturn]] void Fail(const std::string& what, int error) const {
    throw std::runtime_error(what + " \"" + name_ + "\" konnte nicht im Ordner \"" +
                             Utf8ToAnsi(FolderOf(path_)) + "\" gespeichert werden: " +
                             FileErrorReason(error) + ".");
  }

 private:
  const FileNameFor& nameFor_;
  int number_;
  std::string name_;  // code page 1252
  std::string path_;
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
    case EPIPE:
      return "der Empf\xE4nger liest nicht mehr";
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
  Names names(nameFor, firstNumber);
  names.SkipTaken();  // Place checks again, in one step with the naming
  TemporaryFile file(names.Path());
  const auto failIfError = [&] {
    if (file.Error() != 0) names.Fail(what, file.Error());
  };
  failIfError();
  produce([&](const std::uint8_t* bytes, std::size_t count) {
    file.Write(bytes, count);
    failIfError();
  });
  file.Close();
  failIfError();
  for (;;) {
    file.Place(names.Path());
    if (file.Error() != EEXIST || !names.Next()) break;
    file.ClearError();
  }
  failIfError();
  return names.Number();
}

void CheckNewFile(const std::string& what, const FileNameFor& nameFor, int firstNumber) {
  Names names(nameFor, firstNumber);
  names.SkipTaken();
  const TemporaryFile file(names.Path());
  if (file.Error() != 0) names.Fail(what, file.Error());
}

void RemoveTemporaryFile() {
  if (temporaryPath[0] == '\0') return;
  ::unlink(temporaryPath);
  temporaryPath[0] = '\0';
}

std::string ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : Utf8ToAnsi(program.parent_path().string());
}

}  // namespace graphics
