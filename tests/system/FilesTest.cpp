// File input and output: the German words for why an operation failed, which files exist,
// reading a file's head with the reason of a failure, and new files that appear complete or
// not at all and never replace a file, not even one that appears while they are written.
#include "system/Files.h"

#include "ScratchFolder.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace graphics {
namespace {

namespace fs = std::filesystem;

// What the writers say when they fail: a picture's and a film's texts, and one without a
// translation, which stays as it is.
const FailureText kPicture{Language::German, kPictureNotSaved};
const FailureText kFilm{Language::German, kFilmNotSaved};
const FailureText kFile{Language::German,
                        "Die Datei \"%s\" konnte nicht im Ordner \"%s\" gespeichert werden: %s."};

TEST(FileErrorReason, GermanWordsForEachFailure) {
  const std::vector<std::pair<int, std::string>> cases = {
      {EACCES, "keine Berechtigung"},
      {EPERM, "keine Berechtigung"},
      {EROFS, "der Datentr\xE4ger ist schreibgesch\xFCtzt"},
      {ENOSPC, "der Datentr\xE4ger ist voll"},
      {EDQUOT, "der Datentr\xE4ger ist voll"},
      {ENOENT, "der Ordner ist nicht vorhanden"},
      {ENOTDIR, "der Ordner ist nicht vorhanden"},
      {EISDIR, "das ist ein Ordner"},
      {EEXIST, "eine Datei dieses Namens gibt es schon"},
      {EFBIG, "die Datei ist zu gro\xDF"},
      {ENAMETOOLONG, "der Name ist zu lang"},
      {EIO, "Ein-/Ausgabefehler"},
      {EPIPE, "der Empf\xE4nger liest nicht mehr"},
      // A standard output opened for reading only (1</dev/null).
      {EBADF, "nicht zum Schreiben ge\xF6" "ffnet"},
      {ELOOP, "zu viele symbolische Verkn\xFCpfungen hintereinander"},
      {EMFILE, "zu viele offene Dateien"},
      {EAGAIN, "der Empf\xE4nger nimmt gerade nichts an"},
      {ESTALE, "die Verbindung zum Netzlaufwerk ist unterbrochen"},
      // Without words of its own: the number alone, no English text of the system's.
      {ECHRNG, "Systemfehler 44"},
      {0x7fff, "Systemfehler 32767"},
  };
  for (const auto& [error, reason] : cases) {
    EXPECT_EQ(FileErrorReason(error, Language::German), reason) << error;
  }
}

TEST(FileErrorReason, EnglishWordsForEachFailure) {
  const std::vector<std::pair<int, std::string>> cases = {
      {EACCES, "permission denied"},
      {ENOSPC, "the disk is full"},
      {ENOENT, "the folder does not exist"},
      {EPIPE, "the receiver reads no more"},
      {ECHRNG, "system error 44"},
  };
  for (const auto& [error, reason] : cases) {
    EXPECT_EQ(FileErrorReason(error, Language::English), reason) << error;
  }
}

// A scratch folder per test; the current folder is restored afterwards.
class FilesTest : public testing::Test {
 protected:

  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return (folder / name).string();
  }
  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // bild01.gif, bild02.gif, ... in the scratch folder.
  FileNameFor Numbered() const {
    return [folder = folder](int number) {
      return (folder / ("bild" + std::string(number < 10 ? "0" : "") + std::to_string(number) +
                        ".gif"))
          .string();
    };
  }
  // Hands on `text` in two pieces.
  static ByteProducer Text(const std::string& text) {
    return [text](const ByteSink& sink) {
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
      sink(bytes, text.size() / 2);
      sink(bytes + text.size() / 2, text.size() - text.size() / 2);
    };
  }

  ScratchFolder scratch;
  const fs::path folder = scratch.Path();
};

// The writer with each kind of temporary file: unnamed (O_TMPFILE, which the scratch
// folder's file system has) and named, as on a file system without it.
class WriterTest : public FilesTest, public testing::WithParamInterface<bool> {
 protected:
  WriterTest() { UseNamedTemporaryFiles(GetParam()); }
  ~WriterTest() override { UseNamedTemporaryFiles(false); }
  bool Named() const { return GetParam(); }
};

std::string KindName(const testing::TestParamInfo<bool>& info) {
  return info.param ? "Named" : "Unnamed";
}

TEST_F(FilesTest, FileExistsOnlyForReadableRegularFiles) {
  const std::string file = Write("a.txt", "x");
  fs::permissions(file, fs::perms::owner_read);  // read-only
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(folder.string()));
  EXPECT_FALSE(FileExists((folder / "missing").string()));
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists("/dev/null"));
  // Names are code page 1252 inside, UTF-8 on disk.
  Write("gro\xC3\x9F.txt", "x");
  EXPECT_TRUE(FileExists((folder / "gro\xDF.txt").string()));
}

TEST_F(FilesTest, ReadsAtMostTheBytesAskedFor) {
  Write("gro\xC3\x9F.txt", "0123456789");
  const std::string name = (folder / "gro\xDF.txt").string();
  const FileHead head = ReadFileHead(name, 4);
  EXPECT_EQ(head.bytes, "0123");
  EXPECT_EQ(head.error, 0);
  EXPECT_FALSE(head.missing);
  EXPECT_EQ(ReadFileHead(name, 100).bytes, "0123456789");
}

// Missing is no failure to report; every other failure keeps its reason.
TEST_F(FilesTest, AFailedReadSaysWhy) {
  Write("a.txt", "x");
  fs::create_directory(folder / "Ordner.txt");
  fs::create_symlink("schleife", folder / "schleife");
  struct Case {
    std::string name;
    bool missing;
    int error;
  };
  std::vector<Case> cases = {
      {(folder / "fehlt.txt").string(), true, ENOENT},
      {(folder / "a.txt" / "b.txt").string(), true, ENOTDIR},
      {"", true, ENOENT},
      {(folder / "Ordner.txt").string(), false, EISDIR},
      {(folder / "schleife").string(), false, ELOOP},
      {"/proc/self/mem", false, EIO},  // the kernel refuses to read it at offset 0
  };
  if (::geteuid() != 0) {  // root reads every file
    const std::string locked = Write("gesperrt.txt", "j\n");
    fs::permissions(locked, fs::perms::none);
    cases.push_back({locked, false, EACCES});
  }
  for (const Case& c : cases) {
    const FileHead head = ReadFileHead(c.name, 16);
    EXPECT_EQ(head.missing, c.missing) << c.name;
    EXPECT_EQ(head.error, c.error)
        << c.name << ": " << FileErrorReason(head.error, Language::German);
    EXPECT_EQ(head.bytes, "") << c.name;
  }
}

TEST_P(WriterTest, WritesTheBytesUnderTheFirstFreeName) {
  Write("bild01.gif", "erstes");
  Write("bild02.gif", "zweites");
  fs::create_directory(folder / "bild03.gif");  // a folder takes the name too
  EXPECT_EQ(WriteNewFile(kPicture, Numbered(), 1, Text("neues Bild")), 4);
  EXPECT_EQ(Contents(folder / "bild04.gif"), "neues Bild");
  EXPECT_EQ(Contents(folder / "bild01.gif"), "erstes");
  EXPECT_EQ(Contents(folder / "bild02.gif"), "zweites");
  EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"bild01.gif", "bild02.gif", "bild03.gif",
                                               "bild04.gif"}));
  // Numbers below the first one are never looked at.
  EXPECT_EQ(WriteNewFile(kPicture, Numbered(), 7, Text("siebtes")), 7);
  EXPECT_EQ(Contents(folder / "bild07.gif"), "siebtes");
}

// Another program that takes names while the bytes are being written: its files stay.
TEST_P(WriterTest, NamesTakenWhileTheBytesAreWrittenAreNotReplaced) {
  const int number = WriteNewFile(kPicture, Numbered(), 1, [this](const ByteSink& sink) {
    sink(reinterpret_cast<const std::uint8_t*>("unser "), 6);
    Write("bild01.gif", "fremd 1");
    Write("bild02.gif", "fremd 2");
    sink(reinterpret_cast<const std::uint8_t*>("Bild"), 4);
  });
  EXPECT_EQ(number, 3);
  EXPECT_EQ(Contents(folder / "bild01.gif"), "fremd 1");
  EXPECT_EQ(Contents(folder / "bild02.gif"), "fremd 2");
  EXPECT_EQ(Contents(folder / "bild03.gif"), "unser Bild");
  EXPECT_EQ(scratch.Names().size(), 3u) << "no temporary file left";
}

TEST_P(WriterTest, OneFixedNameThatIsTakenIsAFailure) {
  const std::string name = Write("fest.gif", "das alte");
  const std::string message = ErrorOf(
      [&] { WriteNewFile(kPicture, [&](int) { return name; }, 1, Text("das neue")); });
  EXPECT_EQ(message, "Das Bild \"" + name + "\" konnte nicht im Ordner \"" + folder.string() +
                         "\" gespeichert werden: eine Datei dieses Namens gibt es schon.");
  EXPECT_EQ(Contents(name), "das alte");
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"fest.gif"});
}

TEST_P(WriterTest, AFailureIsToldInTheLanguageOfItsText) {
  const std::string name = Write("fest.gif", "das alte");
  const std::string message = ErrorOf([&] {
    WriteNewFile({Language::English, kFilmNotSaved}, [&](int) { return name; }, 1,
                 Text("das neue"));
  });
  EXPECT_EQ(message, "The film \"" + name + "\" could not be saved in the folder \"" +
                         folder.string() + "\": a file of that name exists already.");
  EXPECT_EQ(ErrorOf([&] { CheckNewFile({Language::English, kPictureNotSaved}, Numbered(), 1); }),
            "");
}

TEST_P(WriterTest, AFailedWriteLeavesNoFileAndSaysWhy) {
  // A missing folder, and a folder where nobody, root included, may create files.
  const std::vector<std::pair<fs::path, std::string>> cases = {
      {folder / "fehlt", "der Ordner ist nicht vorhanden"},
      {"/sys", "keine Berechtigung"},
  };
  for (const auto& [in, reason] : cases) {
    const std::string name = (in / "bild.gif").string();
    const std::string message =
        ErrorOf([&] { WriteNewFile(kFile, [&](int) { return name; }, 1, Text("x")); });
    EXPECT_EQ(message, "Die Datei \"" + name + "\" konnte nicht im Ordner \"" + in.string() +
                           "\" gespeichert werden: " + reason + ".");
    EXPECT_FALSE(fs::exists(name));
  }
  EXPECT_TRUE(scratch.Names().empty());
}

// A write that fails half way (the file size limit, as a full disk would) and a producer
// that throws leave no partial file.
TEST_P(WriterTest, AWriteThatFailsHalfWayLeavesNothing) {
  const std::string big(100000, 'x');
  const std::string message = ErrorWithFileSizeLimit(
      20000, [&] { WriteNewFile(kPicture, Numbered(), 1, Text(big)); });
  EXPECT_EQ(message, "Das Bild \"" + (folder / "bild01.gif").string() +
                         "\" konnte nicht im Ordner \"" + folder.string() +
                         "\" gespeichert werden: die Datei ist zu gro\xDF.");
  EXPECT_TRUE(scratch.Names().empty());

  EXPECT_THROW(WriteNewFile(kPicture, Numbered(), 1,
                            [](const ByteSink& sink) {
                              sink(reinterpret_cast<const std::uint8_t*>("GIF"), 3);
                              throw std::logic_error("the producer's own error");
                            }),
               std::logic_error);
  EXPECT_TRUE(scratch.Names().empty());
}

// The check before a long drawing says what the write would say, and leaves nothing.
TEST_P(WriterTest, CheckingANewFileSaysWhatTheWriteWouldSay) {
  Write("bild01.gif", "erstes");
  EXPECT_EQ(ErrorOf([&] { CheckNewFile(kFilm, Numbered(), 1); }), "");
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"bild01.gif"});
  for (const fs::path& in : {folder / "fehlt", fs::path("/sys")}) {
    const FileNameFor names = [&](int number) {
      return (in / ("bild" + std::to_string(number) + ".gif")).string();
    };
    const std::string checked = ErrorOf([&] { CheckNewFile(kFilm, names, 3); });
    EXPECT_NE(checked, "") << in;
    EXPECT_EQ(checked, ErrorOf([&] { WriteNewFile(kFilm, names, 3, Text("x")); }));
  }
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"bild01.gif"});
}

// What the folder holds while the bytes are written: nothing more where the temporary file
// is unnamed, so that a process killed meanwhile leaves nothing; else one file named after
// the target, the process and a random number.
TEST_P(WriterTest, TheTemporaryFileHasANameOnlyWhereItMust) {
  std::vector<std::string> during;
  WriteNewFile(kPicture, Numbered(), 1, [&](const ByteSink& sink) {
    sink(reinterpret_cast<const std::uint8_t*>("GIF"), 3);
    during = scratch.Names();
  });
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"bild01.gif"});
  if (!Named()) {
    EXPECT_EQ(during, std::vector<std::string>{});
    return;
  }
  ASSERT_EQ(during.size(), 1u);
  const std::string prefix = "bild01.gif." + std::to_string(::getpid()) + "-";
  EXPECT_TRUE(during[0].starts_with(prefix) && during[0].ends_with(".tmp") &&
              during[0].size() == prefix.size() + 16 + 4)
      << during[0];
}

// What a signal handler does while a file is being written: a named temporary file goes at
// once (the write then fails); an unnamed one has nothing to remove, and the write goes on.
// Without a write under way it removes nothing, not even a file named like another
// process's temporary file.
TEST_P(WriterTest, RemovingTheTemporaryFileLeavesNothing) {
  const std::string foreign = "bild01.gif.1-0000000000000000.tmp";
  Write(foreign, "fremd");
  std::vector<std::string> during, after;
  const std::string message = ErrorOf([&] {
    WriteNewFile(kPicture, Numbered(), 1, [&](const ByteSink& sink) {
      sink(reinterpret_cast<const std::uint8_t*>("GIF"), 3);
      during = scratch.Names();
      RemoveTemporaryFile();
      after = scratch.Names();
      sink(reinterpret_cast<const std::uint8_t*>("89a"), 3);
    });
  });
  EXPECT_EQ(during.size(), Named() ? 2u : 1u);
  EXPECT_EQ(after, std::vector<std::string>{foreign});
  if (Named()) {
    EXPECT_NE(message, "") << "the file was gone before it had its name";
  } else {
    EXPECT_EQ(message, "");
    EXPECT_EQ(Contents(folder / "bild01.gif"), "GIF89a");
    fs::remove(folder / "bild01.gif");
  }
  RemoveTemporaryFile();
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{foreign});
  EXPECT_EQ(Contents(folder / foreign), "fremd");
}

// Nobody can block the writer by taking temporary names in advance (those that a process
// with this number would have taken one after the other), and a target whose name is as
// long as a name may be still gets a temporary file.
TEST_P(WriterTest, TemporaryNamesCannotRunOut) {
  for (int n = 0; n < 200; ++n) {
    Write("bild01.gif." + std::to_string(::getpid()) + "-" + std::to_string(n) + ".tmp", "");
  }
  EXPECT_EQ(WriteNewFile(kPicture, Numbered(), 1, Text("neu")), 1);
  EXPECT_EQ(Contents(folder / "bild01.gif"), "neu");
  EXPECT_EQ(scratch.Names().size(), 201u);

  const std::string longest(NAME_MAX, 'x');
  EXPECT_EQ(ErrorOf([&] {
              WriteNewFile(kPicture, [&](int) { return (folder / longest).string(); }, 1,
                           Text("lang"));
            }),
            "");
  EXPECT_EQ(Contents(folder / longest), "lang");
  EXPECT_EQ(scratch.Names().size(), 202u);
}

// A name outside code page 1252 is written as it is; the message shows it with "?".
TEST_P(WriterTest, NamesAreTheFileSystemsOwn) {
  const fs::path photos = folder / "\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE";  // Фото
  fs::create_directory(photos);
  const auto named = [&](int number) {
    return (photos / ("\xD0\xB1" + std::to_string(number) + ".gif")).string();  // б1.gif
  };
  EXPECT_EQ(WriteNewFile(kPicture, named, 1, Text("foto")), 1);
  EXPECT_EQ(Contents(photos / "\xD0\xB1" "1.gif"), "foto");
  fs::permissions(photos, fs::perms::owner_read | fs::perms::owner_exec);
  if (::geteuid() != 0) {  // root writes into every folder
    EXPECT_EQ(ErrorOf([&] { WriteNewFile(kPicture, named, 1, Text("x")); }),
              "Das Bild \"" + folder.string() + "/?\?\?\?/?2.gif\" konnte nicht im Ordner \"" +
                  folder.string() + "/????\" gespeichert werden: keine Berechtigung.");
  }
}

// The folder is opened once: one moved away, replaced or deleted while the bytes are
// written takes no file, not even a temporary one, and the message says what happened.
TEST_P(WriterTest, AFolderChangedDuringTheWriteTakesNothing) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& d)> change;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"moved and replaced",
       [](const fs::path& d) {
         fs::rename(d, d.string() + "2");
         fs::create_directory(d);
       },
       "der Ordner wurde w\xE4hrend des Schreibens verschoben"},
      {"moved away", [](const fs::path& d) { fs::rename(d, d.string() + "2"); },
       "der Ordner wurde w\xE4hrend des Schreibens verschoben"},
      {"deleted", [](const fs::path& d) { fs::remove_all(d); }, "der Ordner ist nicht vorhanden"},
  };
  for (const Case& c : cases) {
    const fs::path d = folder / "d";
    fs::create_directory(d);
    const std::string name = (d / "f.gif").string();
    const std::string message = ErrorOf([&] {
      WriteNewFile(kFilm, [&](int) { return name; }, 1, [&](const ByteSink& sink) {
        sink(reinterpret_cast<const std::uint8_t*>("GIF"), 3);
        c.change(d);
        sink(reinterpret_cast<const std::uint8_t*>("89a"), 3);
      });
    });
    EXPECT_EQ(message, "Der Film \"" + name + "\" konnte nicht im Ordner \"" + d.string() +
                           "\" gespeichert werden: " + c.reason + ".")
        << c.what;
    for (const fs::path& in : {d, fs::path(d.string() + "2")}) {
      if (fs::exists(in)) {
        EXPECT_TRUE(fs::is_empty(in)) << c.what << ": " << in;
      }
      fs::remove_all(in);
    }
  }
  EXPECT_TRUE(scratch.Names().empty());
}

// getcwd fails in a folder deleted meanwhile; the message still names it.
TEST_P(WriterTest, ADeletedCurrentFolderIsNamedAsItWas) {
  const fs::path gone = folder / "Stunde";
  fs::create_directory(gone);
  fs::current_path(gone);
  fs::remove(gone);
  const std::string message =
      ErrorOf([&] { WriteNewFile(kPicture, [](int) { return "bild01.gif"; }, 1, Text("x")); });
  EXPECT_EQ(message, "Das Bild \"bild01.gif\" konnte nicht im Ordner \"" + gone.string() +
                         "\" gespeichert werden: der Ordner ist nicht vorhanden.");
}

INSTANTIATE_TEST_SUITE_P(Kinds, WriterTest, testing::Bool(), KindName);

}  // namespace
}  // namespace graphics
