/*
 * Holds the current host in a pointer that UseHost sets and TheHost dereferences, with the
 * headless host as the fallback.
 */
#include "program/Host.h"

#include "picture/DrawState.h"
#include "system/CodePage1252.h"

#include <cstdio>
#include <stdexcept>

namespace window {
namespace {

HeadlessHost headless;
Host* host = &headless;

}  // namespace

void HeadlessHost::ShowError(const std::string& message) {
  // Joined first, then converted once: name and message are both code page 1252.
  std::fputs((graphics::Cp1252ToUtf8(graphics::ProgName + ": " + message) + "\n").c_str(),
             stderr);
}

void HeadlessHost::Ask(const std::string&, char) {
  throw std::logic_error("no one to ask without a front end");
}

void HeadlessHost::StartFilm(const std::vector<std::string>&) {
  throw std::logic_error("no film process without a front end");
}

Host& TheHost() { return *host; }

// Null becomes the headless host, so TheHost needs no check.
void UseHost(Host* frontEnd) { host = frontEnd != nullptr ? frontEnd : &headless; }

}  // namespace window
