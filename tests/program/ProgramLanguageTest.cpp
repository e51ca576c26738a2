// The language that the program speaks, as it is started: by its environment as programs on
// these systems choose it, and by --language over that; --help, a message about the command
// line and a picture's information rows in it. Runs the built program (VENUSBAHN_PROGRAM)
// without a display.
#include "ScratchFolder.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Outcome {
  int code = -1;
  std::string out, errors;
};

// The program with these variables of the language set (and the others not) and these
// arguments, in `folder`, as on a machine without a display.
Outcome Program(const std::vector<std::string>& variables,
                const std::vector<std::string>& arguments, const fs::path& folder) {
  std::string command = "cd " + Quote(folder.string()) +
                        " && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE "
                        "-u LC_ALL -u LC_MESSAGES -u LANG";
  for (const std::string& variable : variables) command += " " + Quote(variable);
  command += " " + Quote(VENUSBAHN_PROGRAM);
  for (const std::string& argument : arguments) command += " " + Quote(argument);
  command += " >out 2>err";
  const int status = std::system(command.c_str());
  Outcome run;
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = Contents(folder / "out");
  run.errors = Contents(folder / "err");
  return run;
}

struct EnvironmentCase {
  const char* name;
  std::vector<std::string> variables;
  std::vector<std::string> options;  // before the others
  bool english;
};

void PrintTo(const EnvironmentCase& c, std::ostream* out) { *out << c.name; }

class ProgramLanguage : public testing::TestWithParam<EnvironmentCase> {};

// --help's first line and a message about the command line, with the line that points to
// --help under it, both in the language that the environment and --language choose.
TEST_P(ProgramLanguage, HelpAndMessagesSpeakTheLanguageChosen) {
  const EnvironmentCase& c = GetParam();
  const ScratchFolder folder;
  std::vector<std::string> help = c.options;
  help.push_back("--help");
  const Outcome shown = Program(c.variables, help, folder.Path());
  EXPECT_EQ(shown.code, 0) << shown.errors;
  EXPECT_EQ(shown.out.substr(0, shown.out.find('\n')),
            c.english ? "Usage: venusbahn [--from-menu] [PARAMETER-FILE]"
                      : "Aufruf: venusbahn [--from-menu] [PARAMETERDATEI]");

  std::vector<std::string> bad = c.options;
  bad.insert(bad.end(), {"--picture", "neu.gif", "--size", "100x100"});
  const Outcome refused = Program(c.variables, bad, folder.Path());
  EXPECT_EQ(refused.code, 2);
  EXPECT_EQ(refused.errors,
            c.english ? "venusbahn: --size: \"100x100\" is out of range; allowed are 200x150 to "
                        "8192x8192 pixels.\nHelp: venusbahn --help\n"
                      : "venusbahn: --size: \"100x100\" geht nicht; erlaubt sind 200x150 bis "
                        "8192x8192 Pixel.\nHilfe: venusbahn --help\n");
  EXPECT_FALSE(fs::exists(folder.Path() / "neu.gif"));
}

const EnvironmentCase kEnvironments[] = {
    {"LangEnglish", {"LANG=en_US.UTF-8"}, {}, true},
    {"LanguageEnglishOverLangGerman", {"LANGUAGE=en", "LANG=de_DE.UTF-8"}, {}, true},
    {"LcAllGermanOverLangEnglish", {"LC_ALL=de_DE.UTF-8", "LANG=en_GB.UTF-8"}, {}, false},
    {"LangC", {"LANG=C"}, {}, false},
    {"NothingSet", {}, {}, false},
    {"LangFrench", {"LANG=fr_FR.UTF-8"}, {}, false},
    {"LcMessagesEnglish", {"LC_MESSAGES=en_GB.UTF-8", "LANG=de_DE.UTF-8"}, {}, true},
    {"LanguageListWithoutOursIsGerman", {"LANGUAGE=fr:es", "LANG=en_US.UTF-8"}, {}, false},
    // --language decides over the environment, either way.
    {"OptionGermanOverLangEnglish", {"LANG=en_US.UTF-8"}, {"--language", "de"}, false},
    {"OptionEnglishOverNothing", {}, {"--language=en"}, true},
};

INSTANTIATE_TEST_SUITE_P(Table, ProgramLanguage, testing::ValuesIn(kEnvironments),
                         NameFromName());

// A wrong --language is told in the environment's language, and no picture is drawn.
TEST(ProgramLanguage, AWrongLanguageIsToldInTheEnvironmentsLanguage) {
  const ScratchFolder folder;
  const Outcome german = Program({}, {"--language", "fr", "--picture", "a.gif"}, folder.Path());
  EXPECT_EQ(german.code, 2);
  EXPECT_EQ(german.errors, "venusbahn: --language: \"fr\" geht nicht; erlaubt sind de und en.\n"
                           "Hilfe: venusbahn --help\n");
  const Outcome english =
      Program({"LANG=en_US.UTF-8"}, {"--language", "fr", "--picture", "a.gif"}, folder.Path());
  EXPECT_EQ(english.errors,
            "venusbahn: --language: \"fr\" is not possible; allowed are de and en.\n"
            "Help: venusbahn --help\n");
  EXPECT_FALSE(fs::exists(folder.Path() / "a.gif"));
}

// A picture is English where the environment or --language asks for it, the same either way,
// and German otherwise.
TEST(ProgramLanguage, APictureIsInTheLanguageThatTheEnvironmentOrTheOptionChooses) {
  const ScratchFolder folder;
  const std::vector<std::string> settings = {"--info", "--venus-view", "--day", "300",
                                             "--size", "640x400"};
  const auto picture = [&](const std::vector<std::string>& variables, const std::string& name,
                           const std::vector<std::string>& options) {
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {"--picture", name});
    arguments.insert(arguments.end(), settings.begin(), settings.end());
    const Outcome run = Program(variables, arguments, folder.Path());
    EXPECT_EQ(run.code, 0) << run.errors;
    return Contents(folder.Path() / name);
  };
  const std::string german = picture({}, "de.gif", {});
  const std::string english = picture({}, "en.gif", {"--language", "en"});
  EXPECT_EQ(picture({"LANG=en_GB.UTF-8"}, "env.gif", {}), english);
  EXPECT_EQ(picture({"LANG=en_GB.UTF-8"}, "de2.gif", {"--language", "de"}), german);
  EXPECT_NE(english, german);
}

}  // namespace
