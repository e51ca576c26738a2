/*
 * Works out colours and mark widths from Dark and the scale at each call, so a switch of either
 * shows at the next call. UseBackground instead writes the background into the drawing layer, so
 * it has to run again after Dark changes.
 */
#include "picture/Look.h"

#include "picture/DrawState.h"
#include "picture/Text.h"

namespace animation {

void InitializeLook() { Dark = false; }

bool ContrastMarks() { return Dark || graphics::SizeScale > 1; }

int MarkWidth() { return graphics::Scaled(1); }

int Background() { return Dark ? graphics::Black : graphics::White; }

int Ink() { return Dark ? graphics::White : graphics::Black; }

int VenusColor() { return Dark ? graphics::LightGray : graphics::Black; }

int ShadowColor() { return Dark ? graphics::DarkGray : graphics::LightGray; }

int ShadowEdgeColor() { return Dark ? graphics::LightGray : graphics::Black; }

int SunRimWidth() { return ContrastMarks() ? MarkWidth() : 0; }

int MarkerRingWidth() { return ContrastMarks() ? MarkWidth() : 0; }

// Depends on Dark alone: at scale 2 on white the marker has a ring, the Earth none.
int EarthRingWidth() { return Dark ? MarkWidth() : 0; }

int SunRimColor() { return graphics::Brown; }

int MarkerRingColor() { return graphics::White; }

int EarthRingColor() { return graphics::LightCyan; }

std::unique_ptr<graphics::Canvas> NoticeCanvas(const std::string& text) {
  const graphics::Canvas& screen = *graphics::DrawCanvas;
  auto notice =
      std::make_unique<graphics::Canvas>(screen.TextWidth(text), screen.TextHeight(text));
  // The canvas was sized in the screen's font, so the same font must be set before the text is
  // drawn.
  notice->SetFont(screen.FontPoints(), screen.FontBold(), screen.FontScale());
  notice->BrushColor = graphics::Palette[Background()];
  notice->FontColor = graphics::Palette[Ink()];
  notice->TextOut(0, 0, text);
  return notice;
}

void UseBackground() {
  graphics::WindowColor = graphics::Palette[Background()];
  graphics::SetTextBackground(Background());
}

}  // namespace animation
