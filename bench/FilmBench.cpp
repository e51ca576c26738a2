// Films and pictures written by the program without a display, against the reference tools:
// the film of one synodic period at 1280 x 720 (292 frames, step 2, shadow and large Earth)
// as `venusbahn --film` writes it, and the same 292 frames (written as pictures) put together
// by gifsicle -O3 and by ImageMagick's -layers optimize, with their sizes and times side by
// side; then the time of a whole `venusbahn --picture` from start to exit. Milliseconds and
// bytes. ImageMagick gets a policy of its own in the scratch folder with memory limits large
// enough for 292 frames (the system's policy stops it half way).
// Run: film_bench (no display needed; gifsicle and ImageMagick from scripts/setup).
#include "export/GIF.h"
#include "export/ScreenCapture.h"
#include "picture/Canvas.h"
#include "picture/DrawState.h"
#include "picture/Scene.h"
#include "program/CommandLine.h"
#include "program/Animation.h"
#include "program/Program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kSettings = {"--shadow", "--large-earth"};

// The environment without a display, as on a server, and with `extra` set.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
  std::vector<std::string> variables;
  for (char** v = environ; *v != nullptr; ++v) {
    const std::string variable = *v;
    if (variable.starts_with("DISPLAY=") || variable.starts_with("WAYLAND_DISPLAY=") ||
        variable.starts_with("QT_QPA_PLATFORM=")) {
      continue;
    }
    variables.push_back(variable);
  }
  variables.insert(variables.end(), extra.begin(), extra.end());
  return variables;
}

// Runs a program (looked up in PATH) in `folder` and returns its time from start to exit in
// milliseconds; -1 when it failed. Its output goes to `log`.
double Timed(const std::vector<std::string>& command, const fs::path& folder,
             const std::vector<std::string>& extraEnvironment = {}) {
  std::vector<std::string> variables = Environment(extraEnvironment);
  std::vector<char*> argv, envp;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  const std::string log = (folder / "log").string();
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                   0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (failed != 0 || waitpid(pid, &status, 0) != pid) return -1;
  const auto time = std::chrono::steady_clock::now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::milli>(time).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::uintmax_t Size(const fs::path& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  return error ? 0 : size;
}

// The film's frames as pictures f000.gif, f001.gif, ... drawn as the program draws them.
void WriteFrames(const animation::CommandLine& line, const fs::path& folder, char* argument0) {
  animation::Offscreen drawing(line, argument0);
  for (int k = 0; k < line.frames; ++k) {
    drawing.Frame(animation::FrameTime(line, k));
    char name[16];
    std::snprintf(name, sizeof name, "f%03d.gif", k);
    std::ofstream out(folder / name, std::ios::binary);
    exporting::EncodeGif(exporting::CanvasImage(), line.width, line.height,
                         [&](const std::uint8_t* bytes, std::size_t n) {
                           out.write(reinterpret_cast<const char*>(bytes),
                                     static_cast<std::streamsize>(n));
                         });
  }
}

void Row(const char* tool, double milliseconds, std::uintmax_t bytes, std::uintmax_t ours,
         double ourTime) {
  if (milliseconds < 0 || bytes == 0) {
    std::printf("%-32s failed or not installed\n", tool);
    return;
  }
  std::printf("%-32s %10.0f %10ju %12.3f %12.1f\n", tool, milliseconds, bytes,
              static_cast<double>(bytes) / static_cast<double>(ours), milliseconds / ourTime);
}

}  // namespace

int main(int, char** argv) {
  char pattern[] = "/tmp/venusbahn-film-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const fs::path folder = pattern;
  const std::string program = VENUSBAHN_PROGRAM;

  // Ours: the whole program, five times.
  std::vector<std::string> film = {program, "--film", "ours.gif"};
  film.insert(film.end(), kSettings.begin(), kSettings.end());
  std::vector<double> times;
  for (int run = 0; run < 5; ++run) {
    fs::remove(folder / "ours.gif");
    times.push_back(Timed(film, folder));
  }
  const double ours = Median(times);
  const std::uintmax_t ourBytes = Size(folder / "ours.gif");
  if (ours < 0 || ourBytes == 0) {
    std::printf("venusbahn --film failed: see %s\n", (folder / "log").c_str());
    return 1;
  }

  // The same frames as pictures, put together by the reference tools.
  std::vector<std::string> arguments = {"--film", "x.gif"};
  arguments.insert(arguments.end(), kSettings.begin(), kSettings.end());
  const animation::CommandLine line = animation::Interpret(
      {{"film", {"x.gif"}}, {"shadow", {}}, {"large-earth", {}}}, {}, graphics::Language::German);
  WriteFrames(line, folder, argv[0]);
  std::vector<std::string> frames;
  for (int k = 0; k < line.frames; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "f%03d.gif", k);
    frames.push_back(name);
  }
  std::vector<std::string> gifsicle = {"gifsicle", "-O3", "--delay", "4", "--loopcount=forever"};
  gifsicle.insert(gifsicle.end(), frames.begin(), frames.end());
  gifsicle.insert(gifsicle.end(), {"-o", "gifsicle.gif"});
  const double gifsicleTime = Timed(gifsicle, folder);

  std::ofstream(folder / "policy.xml")
      << "<policymap>\n"
         "  <policy domain=\"resource\" name=\"memory\" value=\"4GiB\"/>\n"
         "  <policy domain=\"resource\" name=\"map\" value=\"8GiB\"/>\n"
         "  <policy domain=\"resource\" name=\"area\" value=\"4GP\"/>\n"
         "  <policy domain=\"resource\" name=\"disk\" value=\"16GiB\"/>\n"
         "</policymap>\n";
  std::vector<std::string> magick = {"convert", "-delay", "4", "-loop", "0"};
  magick.insert(magick.end(), frames.begin(), frames.end());
  magick.insert(magick.end(), {"-layers", "optimize", "magick.gif"});
  const double magickTime =
      Timed(magick, folder, {"MAGICK_CONFIGURE_PATH=" + folder.string()});

  std::printf("Film of one synodic period, 1280 x 720, %d frames 2 days apart, shadow and large "
              "Earth:\n",
              line.frames);
  std::printf("%-32s %10s %10s %12s %12s\n", "", "ms", "bytes", "bytes / ours", "ms / ours");
  Row("venusbahn --film (median of 5)", ours, ourBytes, ourBytes, ours);
  Row("gifsicle -O3", gifsicleTime, Size(folder / "gifsicle.gif"), ourBytes, ours);
  Row("ImageMagick -layers optimize", magickTime, Size(folder / "magick.gif"), ourBytes, ours);

  // A picture from start to exit.
  std::vector<std::string> picture = {program, "--picture", "picture.gif"};
  picture.insert(picture.end(), kSettings.begin(), kSettings.end());
  times.clear();
  for (int run = 0; run < 21; ++run) {
    fs::remove(folder / "picture.gif");
    times.push_back(Timed(picture, folder));
  }
  std::sort(times.begin(), times.end());
  std::printf("\nvenusbahn --picture at 1280 x 720 from start to exit, 21 runs: median %.1f ms, "
              "fastest %.1f ms, slowest %.1f ms, %ju bytes\n",
              Median(times), times.front(), times.back(), Size(folder / "picture.gif"));

  fs::remove_all(folder);
  return 0;
}
