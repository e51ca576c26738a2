// The program's entry. The desktop window is a module loaded only when the animation starts:
// pictures, films, the help and bad input never load the toolkit, which would cost more than
// drawing a picture.
#include "program/Program.h"
#include "system/CodePage1252.h"
#include "system/Files.h"
#include "system/Language.h"
#include "system/ProgramStem.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The end (in bytes from the file's start) of `count` entries of `size` bytes at `offset`;
// UINT64_MAX where it overflows, which no file reaches.
std::uint64_t EndOf(std::uint64_t offset, std::uint64_t count, std::uint64_t size) {
  if (size != 0 && count > (UINT64_MAX - offset) / size) return UINT64_MAX;
  return offset + count * size;
}

// Why the module's file cannot be what its ELF headers say, in the language (UTF-8; empty
// when it can): the loader maps the file by those headers, and a page mapped beyond the
// file's end ends the process with SIGBUS on its first touch, without a word. The section
// header table and every loaded segment must lie within the file. A file that is no ELF at all is left to
// dlopen, which refuses it with a message.
std::string DamagedModule(const std::string& path, graphics::Language language) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "";  // dlopen says why
  struct stat info {};
  ElfW(Ehdr) header{};
  const bool read = ::fstat(fd, &info) == 0 &&
                    ::pread(fd, &header, sizeof header, 0) == static_cast<ssize_t>(sizeof header);
  std::uint64_t needed = 0;
  if (read && header.e_ident[EI_MAG0] == ELFMAG0 && header.e_ident[EI_MAG1] == ELFMAG1 &&
      header.e_ident[EI_MAG2] == ELFMAG2 && header.e_ident[EI_MAG3] == ELFMAG3 &&
      header.e_ident[EI_CLASS] == (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32)) {
    if (header.e_shoff != 0) needed = EndOf(header.e_shoff, header.e_shnum, header.e_shentsize);
    const std::uint64_t headersEnd = EndOf(header.e_phoff, header.e_phnum, header.e_phentsize);
    if (headersEnd > needed) needed = headersEnd;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    for (int i = 0; i < header.e_phnum && headersEnd <= size; ++i) {
      ElfW(Phdr) segment{};
      const auto at = static_cast<off_t>(header.e_phoff + std::uint64_t{header.e_phentsize} * i);
      if (::pread(fd, &segment, sizeof segment, at) != static_cast<ssize_t>(sizeof segment)) {
        break;
      }
      if (segment.p_type != PT_LOAD) continue;
      const std::uint64_t end = EndOf(segment.p_offset, 1, segment.p_filesz);
      if (end > needed) needed = end;
    }
  }
  ::close(fd);
  if (!read || needed <= static_cast<std::uint64_t>(info.st_size)) return "";
  using graphics::FillIn;
  using graphics::TranslateUtf8;
  const std::string need =
      needed == UINT64_MAX
          ? TranslateUtf8(language, "mehr")
          : FillIn(TranslateUtf8(language, "mindestens %s"), {std::to_string(needed)});
  return FillIn(TranslateUtf8(language, "%s ist besch\u00E4digt: die Datei hat %s Bytes, ihre "
                                        "ELF-Kopfdaten verlangen %s."),
                {path, std::to_string(info.st_size), need});
}

// Where the module lies, from the program's folder: the same in the build tree and in an
// installed prefix (the build defines it, beside its install rule).
constexpr const char* kWindowModule = VENUSBAHN_WINDOW_MODULE;

int RunWindowModule(int argc, char** argv, const animation::CommandLine& line) {
  const std::string path = graphics::Cp1252ToUtf8(graphics::ProgramFolder()) + kWindowModule;
  const std::string damage = DamagedModule(path, line.language);
  void* module = damage.empty() ? dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
  using Run = int (*)(int, char**, const animation::CommandLine*);
  const auto run =
      module != nullptr ? reinterpret_cast<Run>(dlsym(module, "VenusbahnRunDesktop")) : nullptr;
  if (run == nullptr) {
    const char* why = damage.empty() ? dlerror() : damage.c_str();
    const std::string name = graphics::ProgramStem(graphics::Utf8ToCp1252(argv[0]));
    const std::string text = graphics::FillIn(
        graphics::TranslateUtf8(line.language, "Das Fenster kann nicht geladen werden: %s"),
        {why != nullptr ? why : path.c_str()});
    std::fprintf(stderr, "%s: %s\n", graphics::Cp1252ToUtf8(name).c_str(), text.c_str());
    return 1;
  }
  return run(argc, argv, &line);
}

}  // namespace

int main(int argc, char** argv) { return animation::Main(argc, argv, RunWindowModule); }
