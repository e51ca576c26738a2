#include "program/WindowState.h"

#include "system/CodePage1252.h"
#include "picture/Shapes.h"

#include <cstdio>

namespace window {
namespace {

constexpr std::size_t kKeyQueueCapacity = 255;

}  // namespace

void Initialize() {
  graphics::SetupProc = graphics::EmptyProc;
  graphics::StepProc = graphics::EmptyProc;
  KeyQueue.clear();
  SetupDone = false;
  ShowErrorMessage = [](const std::string& message) {
    std::fputs((graphics::Cp1252ToUtf8(graphics::ProgName + ": " + message) + "\n").c_str(),
               stderr);
  };
  ShowNoticeHook = nullptr;
  HideNoticeHook = nullptr;
  NoticeTextHook = nullptr;
  WindowActive = [] { return true; };
  AskAnswer = nullptr;
  StartFilmProcess = nullptr;
}

void Finalize() { KeyQueue.clear(); }

bool KeyPressed() { return !KeyQueue.empty(); }

int ReadKey() {
  if (KeyQueue.empty()) return 0;
  const int code = static_cast<unsigned char>(KeyQueue.front());
  KeyQueue.erase(0, 1);
  return code;
}

void QueueKey(int code) {
  if (KeyQueue.size() < kKeyQueueCapacity) KeyQueue += static_cast<char>(code);
}

void ShowNotice(const std::string& text, int x, int bottom, int milliseconds) {
  if (ShowNoticeHook) ShowNoticeHook(text, x, bottom, milliseconds);
}

void HideNotice() {
  if (HideNoticeHook) HideNoticeHook();
}

std::string NoticeText() { return NoticeTextHook ? NoticeTextHook() : ""; }

}  // namespace window
