#include "system/Files.h"

#include "system/CodePage1252.h"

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
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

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

// Reasons of a failure that no errno names, beside the errno values.
constexpr int kFolderMoved = -1;   // the folder no longer lies where its path leads
constexpr int kNoFreeName = -2;    // every temporary name tried was taken

// A failure's reason in words (code page 1252).
std::string Reason(int error, Language language) {
  if (error == kFolderMoved) {
    return Translate(language, "der Ordner wurde w\xE4hrend des Schreibens verschoben");
  }
  if (error == kNoFreeName) {
    return Translate(language, "kein freier Name f\xFCr die vorl\xE4ufige Datei");
  }
  return FileErrorReason(error, language);
}

// A path (UTF-8) as the folder to open ("." for a bare name) and the name in it.
struct SplitPath {
  std::string folder;
  std::string leaf;
};

SplitPath Split(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The named temporary file that exists now, if any: the descriptor of its folder and its
// name there (NUL-terminated). What RemoveTemporaryFile removes from a signal handler;
// changed only while the signals are held, so a handler never sees a file that is not yet,
// or no longer, there. An unnamed temporary file needs nothing of this: it goes with the
// process however that ends.
int temporaryFolder = -1;
char temporaryName[NAME_MAX + 1] = "";

bool namedTemporaryFiles = false;  // UseNamedTemporaryFiles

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

// The folder that the new file goes into, opened once: the temporary file is made there
// and named there, so a folder renamed or replaced meanwhile cannot split the two.
class Folder {
 public:
  explicit Folder(const std::string& path) : path_(path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#ifdef O_PATH
    // A folder that may be written but not listed (-wx): enough to make and name files in,
    // not to flush.
    if (fd_ < 0 && errno == EACCES) {
      fd_ = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      syncable_ = false;
    }
#endif
    if (fd_ < 0) error_ = errno;
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  ~Folder() {
    if (fd_ >= 0) ::close(fd_);
  }

  int Fd() const { return fd_; }
  int Error() const { return error_; }  // errno of the open, 0 when it is open

  // Whether the folder was deleted since it was opened.
  bool Deleted() const {
    struct stat opened {};
    return ::fstat(fd_, &opened) == 0 && opened.st_nlink == 0;
  }

  // 0 while the folder's path still leads to the folder that was opened; ENOENT when the
  // folder was deleted, kFolderMoved when it was renamed or another took its path.
  int Moved() const {
    struct stat opened {};
    struct stat now {};
    if (::fstat(fd_, &opened) != 0) return errno;
    if (opened.st_nlink == 0) return ENOENT;  // deleted
    if (::stat(path_.c_str(), &now) != 0) {
      return errno == ENOENT || errno == ENOTDIR ? kFolderMoved : 0;  // else the link says why
    }
    return now.st_dev == opened.st_dev && now.st_ino == opened.st_ino ? 0 : kFolderMoved;
  }

  // Flushes the folder's entries, so that a new name survives a power cut. Its failure is
  // not reported: the file has its name by then, and a failure cannot take it back.
  void Sync() const {
    if (syncable_) ::fsync(fd_);
  }

 private:
  std::string path_;  // UTF-8, as opened
  int fd_ = -1;
  int error_ = 0;
  bool syncable_ = true;
};

// A name for a temporary file beside `leaf`, after it, the process and a random number:
// nobody can take all of them in advance. Shortened to fit a file system's name.
std::string TemporaryName(const std::string& leaf) {
  static std::random_device random;
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, ".%d-%08x%08x.tmp", static_cast<int>(::getpid()),
                static_cast<unsigned>(random()), static_cast<unsigned>(random()));
  const std::size_t room = NAME_MAX - std::strlen(suffix);
  return leaf.substr(0, room) + suffix;
}

// A new, empty file in the folder: unnamed (O_TMPFILE) where the file system has it, so
// that nothing is left however the process ends, else named beside the target and removed
// again unless Place gives it a final name, also by RemoveTemporaryFile when a signal ends
// the process meanwhile (SIGKILL leaves a named one behind).
class TemporaryFile {
 public:
  // Sets Error() when no file could be made.
  TemporaryFile(const Folder& folder, const std::string& leaf) : folder_(folder) {
    if (folder.Error() != 0) {
      error_ = folder.Error();
      return;
    }
#if defined(O_TMPFILE) && !defined(__EMSCRIPTEN__)
    // The unnamed file is named at the end through its entry in /proc.
    if (!namedTemporaryFiles && ::access("/proc/self/fd", X_OK) == 0) {
      fd_ = ::openat(folder.Fd(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
      if (fd_ >= 0) return;
      // EISDIR: a kernel without O_TMPFILE; EOPNOTSUPP: a file system without it.
      if (errno != EISDIR && errno != EOPNOTSUPP && errno != EINVAL) {
        // A deleted folder refuses it with EPERM, as if it were a matter of rights.
        error_ = folder.Deleted() ? ENOENT : errno;
        return;
      }
    }
#endif
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = TemporaryName(leaf);
      const SignalsHeld held;
      fd_ = ::openat(folder.Fd(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0) {
        name_ = std::move(name);
        std::memcpy(temporaryName, name_.c_str(), name_.size() + 1);
        temporaryFolder = folder.Fd();
        return;
      }
      if (errno != EEXIST) {
        error_ = errno;
        return;
      }
    }
    error_ = kNoFreeName;
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (name_.empty()) return;
    const SignalsHeld held;
    ::unlinkat(folder_.Fd(), name_.c_str(), 0);
    Placed();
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

  // Flushes the bytes to the disk: a file that has its final name holds all of its bytes
  // even after a power cut. A full disk may show only here. A named file is closed too; an
  // unnamed one stays open, its descriptor is what names it.
  void Finish() {
    if (error_ != 0) return;
    if (::fsync(fd_) != 0) error_ = errno;
    if (name_.empty()) return;
    if (::close(fd_) != 0 && error_ == 0) error_ = errno;
    fd_ = -1;
  }

  // Gives the finished file the name `leaf` in the folder unless a file of that name
  // exists (EEXIST): checking and naming are one step of the file system. Sets Error() on
  // failure.
  void Place(const std::string& leaf) {
    if (name_.empty()) {
      // The unnamed file: a link refuses a taken name.
      const std::string self = "/proc/self/fd/" + std::to_string(fd_);
      if (::linkat(AT_FDCWD, self.c_str(), folder_.Fd(), leaf.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        error_ = errno;
      }
      return;
    }
    const SignalsHeld held;
#ifdef __EMSCRIPTEN__
    // The browser's file system has neither renameat2 nor hard links; its one thread makes
    // checking, then renaming, one step all the same.
    struct stat taken {};
    if (::fstatat(folder_.Fd(), leaf.c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0) {
      error_ = EEXIST;
    } else if (::renameat(folder_.Fd(), name_.c_str(), folder_.Fd(), leaf.c_str()) != 0) {
      error_ = errno;
    } else {
      Placed();
    }
#else
    if (::renameat2(folder_.Fd(), name_.c_str(), folder_.Fd(), leaf.c_str(), RENAME_NOREPLACE) ==
        0) {
      Placed();
      return;
    }
    if (errno != EINVAL && errno != ENOSYS) {
      error_ = errno;
      return;
    }
    // A file system (NFS) or kernel that cannot rename so: a second name for the file is
    // refused just as atomically when the name is taken; then the temporary name goes. Where
    // it cannot go, the final name goes again: a failure leaves no file.
    if (::linkat(folder_.Fd(), name_.c_str(), folder_.Fd(), leaf.c_str(), 0) != 0) {
      error_ = errno;
      return;
    }
    if (::unlinkat(folder_.Fd(), name_.c_str(), 0) != 0) {
      error_ = errno;
      ::unlinkat(folder_.Fd(), leaf.c_str(), 0);
      return;
    }
    Placed();
#endif
  }

  // After a failure of Place with EEXIST: the next name may be tried.
  void ClearError() { error_ = 0; }

 private:
  void Placed() {
    name_.clear();
    temporaryFolder = -1;
    temporaryName[0] = '\0';
  }

  const Folder& folder_;
  std::string name_;  // a named file's name in the folder (UTF-8); empty when unnamed or placed
  int fd_ = -1;
  int error_ = 0;
};

// The names nameFor(first), nameFor(first + 1), ... of a new file, all in the folder of the
// first, and the failure that names the one meant.
class Names {
 public:
  Names(const FileNameFor& nameFor, int first)
      : nameFor_(nameFor), number_(first), path_(nameFor(first)), split_(Split(path_)) {}

  int Number() const { return number_; }
  const std::string& FolderPath() const { return split_.folder; }  // UTF-8
  const std::string& Leaf() const { return split_.leaf; }          // UTF-8

  // A name that is a folder's own ("d/", "d/.", "d/..") names no new file.
  bool NamesAFolder() const {
    return split_.leaf.empty() || split_.leaf == "." || split_.leaf == "..";
  }

  // On to the next name; false when there is none (one fixed name, or no number left).
  bool Next() {
    if (number_ == INT_MAX) return false;
    std::string next = nameFor_(number_ + 1);
    if (next == path_) return false;
    ++number_;
    path_ = std::move(next);
    split_.leaf = Split(path_).leaf;
    return true;
  }

  // On to the first name that is free now in the folder, so that a failure names the file
  // that was meant.
  void SkipTaken(const Folder& folder) {
    if (folder.Error() != 0) return;
    struct stat info {};
    while (::fstatat(folder.Fd(), Leaf().c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && Next()) {
    }
  }

  // Throws the message of a failure that names the file meant.
  [[noreturn]] void Fail(const FailureText& failure, int error) const {
    throw std::runtime_error(FillIn(Translate(failure.language, failure.pattern),
                                    {Utf8ToCp1252(path_), Utf8ToCp1252(FolderOf(path_)),
                                     Reason(error, failure.language)}));
  }

 private:
  const FileNameFor& nameFor_;
  int number_;
  std::string path_;  // UTF-8
  SplitPath split_;
};

}  // namespace

std::string FileErrorReason(int error, Language language) {
  switch (error) {
    case EACCES:
    case EPERM:
      return Translate(language, "keine Berechtigung");
    case EROFS:
      return Translate(language, "der Datentr\xE4ger ist schreibgesch\xFCtzt");
    case ENOSPC:
    case EDQUOT:
      return Translate(language, "der Datentr\xE4ger ist voll");
    case ENOENT:
    case ENOTDIR:
      return Translate(language, "der Ordner ist nicht vorhanden");
    case EISDIR:
      return Translate(language, "das ist ein Ordner");
    case EEXIST:
      return Translate(language, "eine Datei dieses Namens gibt es schon");
    case EFBIG:
      return Translate(language, "die Datei ist zu gro\xDF");
    case ENAMETOOLONG:
      return Translate(language, "der Name ist zu lang");
    case EIO:
      return Translate(language, "Ein-/Ausgabefehler");
    case EPIPE:
      return Translate(language, "der Empf\xE4nger liest nicht mehr");
    case EBADF:
      return Translate(language, "nicht zum Schreiben ge\xF6" "ffnet");
    case ELOOP:
      return Translate(language, "zu viele symbolische Verkn\xFCpfungen hintereinander");
    case EMFILE:
    case ENFILE:
      return Translate(language, "zu viele offene Dateien");
    case ENOMEM:
      return Translate(language, "zu wenig Arbeitsspeicher");
    case ETXTBSY:
      return Translate(language, "die Datei wird gerade ausgef\xFChrt");
    case EBUSY:
      return Translate(language, "die Datei oder das Ger\xE4t ist belegt");
    case EAGAIN:
      return Translate(language, "der Empf\xE4nger nimmt gerade nichts an");
    case ENXIO:
    case ENODEV:
      return Translate(language, "das Ger\xE4t ist nicht vorhanden");
    case EMLINK:
      return Translate(language, "der Ordner kann keine weiteren Eintr\xE4ge aufnehmen");
    case EOPNOTSUPP:
      return Translate(language, "vom Dateisystem nicht unterst\xFCtzt");
    case ESTALE:
    case ENOTCONN:
    case ECONNRESET:
    case ETIMEDOUT:
    case EHOSTUNREACH:
      return Translate(language, "die Verbindung zum Netzlaufwerk ist unterbrochen");
    default:
      // Without words of its own: the number alone, which the system's manuals explain.
      return FillIn(Translate(language, "Systemfehler %d"), {std::to_string(error)});
  }
}

bool FileExists(const std::string& name) {
  if (name.empty()) return false;
  const int fd = ::open(Cp1252ToUtf8(name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  // Only a regular file: a directory is no file, and reading a pipe or device could block.
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ::close(fd);
  return regular;
}

FileHead ReadFileHead(const std::string& name, std::size_t maxBytes) {
  FileHead head;
  const int fd = ::open(Cp1252ToUtf8(name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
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

int WriteNewFile(const FailureText& failure, const FileNameFor& nameFor, int firstNumber,
                 const ByteProducer& produce) {
  Names names(nameFor, firstNumber);
  if (names.NamesAFolder()) names.Fail(failure, EISDIR);
  const Folder folder(names.FolderPath());
  names.SkipTaken(folder);  // Place checks again, in one step with the naming
  TemporaryFile file(folder, names.Leaf());
  const auto failIfError = [&] {
    if (file.Error() != 0) names.Fail(failure, file.Error());
  };
  failIfError();
  produce([&](const std::uint8_t* bytes, std::size_t count) {
    file.Write(bytes, count);
    failIfError();
  });
  file.Finish();
  failIfError();
  // The file goes where its name says or nowhere. A folder moved in the instant between
  // this check and the naming is not seen.
  if (const int moved = folder.Moved(); moved != 0) names.Fail(failure, moved);
  for (;;) {
    file.Place(names.Leaf());
    if (file.Error() != EEXIST || !names.Next()) break;
    file.ClearError();
  }
  failIfError();
  folder.Sync();
  return names.Number();
}

void CheckNewFile(const FailureText& failure, const FileNameFor& nameFor, int firstNumber) {
  Names names(nameFor, firstNumber);
  if (names.NamesAFolder()) names.Fail(failure, EISDIR);
  const Folder folder(names.FolderPath());
  names.SkipTaken(folder);
  const TemporaryFile file(folder, names.Leaf());
  if (file.Error() != 0) names.Fail(failure, file.Error());
}

void RemoveTemporaryFile() {
  if (temporaryFolder < 0) return;
  ::unlinkat(temporaryFolder, temporaryName, 0);
  temporaryFolder = -1;
  temporaryName[0] = '\0';
}

void UseNamedTemporaryFiles(bool named) { namedTemporaryFiles = named; }

std::string ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : Utf8ToCp1252(program.parent_path().string());
}

}  // namespace graphics
