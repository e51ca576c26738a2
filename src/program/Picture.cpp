#include "program/Picture.h"

#include "export/ScreenCapture.h"
#include "picture/Canvas.h"
#include "picture/DrawState.h"
#include "picture/Layout.h"
#include "picture/Scene.h"
#include "picture/Shapes.h"
#include "program/CommandLine.h"
#include "program/Host.h"
#include "program/PictureName.h"
#include "program/RunState.h"
#include "system/CodePage1252.h"
#include "system/Files.h"

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace animation {
namespace {

constexpr int kNoticeMilliseconds = 2000;

// The notice of a film being drawn, which stays until the film is stored or has failed; its
// progress begins with it.
std::string FilmNotice() {
  return graphics::Translate(graphics::TextLanguage, "Der Film wird berechnet \x85");
}

// A notice in the top line right of the frame label.
void Notice(const std::string& text, int milliseconds) {
  const int x = graphics::DrawCanvas->TextWidth(FrameLabel()) + 2 * graphics::TextWidthT;
  window::TheHost().ShowNotice(text, x, LabelBottom(), milliseconds);
}

// The confirmation of a stored picture or film with the whole path: started from the
// desktop's menu, the folder is not obvious. `pattern` is German, with the path as its %s.
void Confirm(std::string_view pattern, const std::string& path) {
  Notice(graphics::FillIn(graphics::Translate(graphics::TextLanguage, pattern), {path}),
         kNoticeMilliseconds);
}

bool filmRunning = false;  // a film process runs

}  // namespace

void FilmDone(const std::vector<std::uint8_t>& bytes) {
  filmRunning = false;
  try {
    PictureCount = graphics::WriteNewFile(
        {graphics::TextLanguage, graphics::kFilmNotSaved},
        [](int number) { return PictureTarget(BaseName, number); }, PictureCount + 1,
        [&](const graphics::ByteSink& sink) { sink(bytes.data(), bytes.size()); });
    Confirm(graphics::ToTranslate("Film gespeichert: %s"), PicturePath(BaseName, PictureCount));
  } catch (const std::exception& error) {
    FilmFailed(error.what());
  }
}

void FilmFailed(const std::string& message) {
  filmRunning = false;
  window::Host& host = window::TheHost();
  if (host.NoticeText().starts_with(FilmNotice())) host.HideNotice();
  host.ShowError(message);
}

void FilmProgress(int percent) {
  // Another notice (a picture's confirmation) stays its time; the progress shows again after.
  const std::string showing = window::TheHost().NoticeText();
  if (!filmRunning || (!showing.empty() && !showing.starts_with(FilmNotice()))) return;
  Notice(graphics::FillIn(
             graphics::Translate(graphics::TextLanguage, "Der Film wird berechnet \x85 %d %%"),
             {std::to_string(percent)}),
         0);
}

void StorePicture() {
  // The numbers go on from the last picture of this process (0 at its start) past every
  // name that is taken: a new lesson continues after the pictures of the last one (07 when
  // 01 to 06 exist). A gap is filled (with 01 and 03 there, the pictures become 02, then
  // 04); going on after the highest number would mean reading the whole folder. The name is
  // taken in one step with the finished file, so no file is ever replaced, not even one
  // that another program creates meanwhile.
  PictureCount = exporting::SaveScreenAsGif(
      [](int number) { return PictureTarget(BaseName, number); }, PictureCount + 1, 0, 0,
      graphics::MaxX(), graphics::MaxY());
  Confirm(graphics::ToTranslate("Bild gespeichert: %s"), PicturePath(BaseName, PictureCount));
}

void StoreFilm() {
  if (filmRunning) {
    Notice(graphics::Translate(graphics::TextLanguage, "Der Film von eben wird noch berechnet."),
           kNoticeMilliseconds);
    return;
  }
  // A folder that cannot take the film is told now, not after the film was drawn.
  graphics::CheckNewFile({graphics::TextLanguage, graphics::kFilmNotSaved},
                         [](int number) { return PictureTarget(BaseName, number); },
                         PictureCount + 1);
  filmRunning = true;
  // First the notice: a program that does not start is reported, and the notice hidden,
  // from inside the start.
  Notice(FilmNotice(), 0);
  try {
    window::TheHost().StartFilm(FilmArguments(graphics::ClientWidth, graphics::ClientHeight));
  } catch (...) {
    filmRunning = false;  // a host without a film process
    window::TheHost().HideNotice();
    throw;
  }
}

bool FilmRunning() { return filmRunning; }

}  // namespace animation
