// File input and output: whether a file exists, reading a file from its start, writing a
// whole new file that appears complete or not at all, and why a file operation failed, in
// the language of the texts. The names that are read are code page 1252 (converted to the
// disk's UTF-8); the names of new files are the disk's own (UTF-8), so that every folder can
// take them. Pure code: no Qt.
#pragma once

#include "system/Language.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace graphics {

// Why a file operation failed (an errno value) in words that end a message after a colon:
// "keine Berechtigung", "das ist ein Ordner", ...; an error without words of its own gives
// "Systemfehler" and its number. Code page 1252.
std::string FileErrorReason(int error, Language language);

// True when Name is a regular file that can be opened for reading; a directory, a pipe or
// device, a missing or unreadable file and the empty name give false.
bool FileExists(const std::string& name);

// The folder of the running program's executable (code page 1252), empty where the system
// does not tell it.
std::string ProgramFolder();

struct FileHead {
  std::string bytes;     // the bytes read, at most the number asked for
  bool missing = false;  // there is no file of that name (nor a folder): nothing was read
  int error = 0;         // errno of the open or read that failed (also when missing), else 0;
                         // bytes holds what was read before it
};
// Reads a file from its start, at most maxBytes bytes. Never waits for a pipe's writer. A
// folder of that name fails with EISDIR.
FileHead ReadFileHead(const std::string& name, std::size_t maxBytes);

// Receives the bytes of a file in order, in pieces; whatever it throws passes through.
using ByteSink = std::function<void(const std::uint8_t* bytes, std::size_t count)>;
// Hands the whole content of a file to the sink it is given.
using ByteProducer = std::function<void(const ByteSink& sink)>;
// The path of a file (UTF-8, as the file system spells it) for a number; all names lie in
// the folder of the first.
using FileNameFor = std::function<std::string(int number)>;

// What WriteNewFile and CheckNewFile say when they fail: a German text of the translations
// (code page 1252) with the file, its folder and the reason as its three %s, and the language
// it is said in.
struct FailureText {
  Language language;
  std::string_view pattern;
};
inline constexpr std::string_view kPictureNotSaved = ToTranslate(
    "Das Bild \"%s\" konnte nicht im Ordner \"%s\" gespeichert werden: %s.");
inline constexpr std::string_view kFilmNotSaved = ToTranslate(
    "Der Film \"%s\" konnte nicht im Ordner \"%s\" gespeichert werden: %s.");

// Writes a new file and returns its number. The names' folder is opened once; the bytes
// that `produce` hands on go to a temporary file in it (unnamed where the file system can,
// so that not even SIGKILL leaves it behind), which is flushed to the disk and then takes
// the first of the names nameFor(firstNumber), nameFor(firstNumber + 1), ... that is not
// taken, in one step that never replaces a file, not even one that another process creates
// meanwhile; then the folder is flushed too. A nameFor that gives one fixed name writes it
// only while it is free. A folder that was moved or deleted while the bytes were written
// takes no file: the path would no longer lead to it. A failure throws std::runtime_error
// with the message `failure` (code page 1252) that names the file, its folder and the
// reason; it leaves no file behind.
int WriteNewFile(const FailureText& failure, const FileNameFor& nameFor, int firstNumber,
                 const ByteProducer& produce);

// Whether WriteNewFile could begin now with these names: its temporary file is made and
// removed again. Throws the message that WriteNewFile would throw when it cannot.
void CheckNewFile(const FailureText& failure, const FileNameFor& nameFor, int firstNumber);

// Removes the named temporary file that WriteNewFile is writing, if there is one (an unnamed
// one goes with the process). Async-signal-safe: for a signal handler that ends the process
// while a file is being written.
void RemoveTemporaryFile();

// Whether WriteNewFile makes named temporary files even where the file system has unnamed
// ones: what a file system without them gets; for tests. Off at the start.
void UseNamedTemporaryFiles(bool named);

}  // namespace graphics
