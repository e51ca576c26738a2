// The program's entry. The desktop window is a module loaded only when the animation starts:
// pictures, films, the help and bad input never load the toolkit, which would cost more than
// drawing a picture.
#include "animation/Program.h"
#include "graphics/Ansi.h"
#include "graphics/Files.h"
#include "graphics/ProgramStem.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>

namespace {

// Where the module lies, from the program's folder: the same in the build tree and in an
// installed prefix (the build defines it, beside its install rule).
constexpr const char* kWindowModule = VENUSBAHN_WINDOW_MODULE;

int RunWindowModule(int argc, char** argv, const animation::CommandLine& line) {
  const std::string path = graphics::AnsiToUtf8(graphics::ProgramFolder()) + kWindowModule;
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  using Run = int (*)(int, char**, const animation::CommandLine*);
  const auto run =
      module != nullptr ? reinterpret_cast<Run>(dlsym(module, "VenusbahnRunDesktop")) : nullptr;
  if (run == nullptr) {
    const char* why = dlerror();
    const std::string name = graphics::ProgramStem(graphics::Utf8ToAnsi(argv[0]));
    std::fprintf(stderr, "%s: Das Fenster kann nicht geladen werden: %s\n",
                 graphics::AnsiToUtf8(name).c_str(), why != nullptr ? why : path.c_str());
    return 1;
  }
  return run(argc, argv, &line);
}

}  // namespace

int main(int argc, char** argv) { return animation::Main(argc, argv, RunWindowModule); }
