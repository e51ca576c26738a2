#include "desktop/QuestionDialog.h"

#include "desktop/MainWindow.h"
#include "desktop/QtText.h"
#include "picture/Canvas.h"
#include "picture/DrawState.h"
#include "picture/Look.h"
#include "picture/TitlePage.h"
#include "program/QuestionLayout.h"
#include "system/Language.h"

#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

namespace window {
namespace {

using graphics::ToTranslate;

// A text of the dialog, German (UTF-8), in the language of the texts.
QString Text(std::string_view german) {
  return QString::fromStdString(graphics::TranslateUtf8(graphics::TextLanguage, german));
}

// Fonts are given by character height in pixels, not points: the layout was made in
// pixels, and the face is whatever fontconfig substitutes for the name.
QFont DialogFont(int pixels) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(pixels);
  font.setBold(true);
  return font;
}

// A green check mark, 18 x 18 pixels, on a transparent ground.
QPixmap CheckMarkGlyph() {
  QPixmap glyph(18, 18);
  glyph.fill(Qt::transparent);
  QPainter painter(&glyph);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0, 150, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(QPolygonF({QPointF(3, 9.5), QPointF(7, 13.5), QPointF(15, 4)}));
  return glyph;
}

// A red prohibition sign (a ring crossed by a diagonal bar) over a black exclamation mark,
// 16 x 16 pixels, on a transparent ground.
QPixmap ProhibitionGlyph() {
  QPixmap glyph(16, 16);
  glyph.fill(Qt::transparent);
  QPainter painter(&glyph);
  painter.fillRect(QRect(7, 3, 2, 7), Qt::black);
  painter.fillRect(QRect(7, 11, 2, 2), Qt::black);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(220, 0, 0), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QRectF(1, 1, 14, 14));
  painter.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
  return glyph;
}

// A push button that draws its glyph and caption itself: either the glyph 2 pixels from the
// left edge and the caption centred in the space to its right, or glyph and caption centred
// together, 4 pixels apart. The disabled state shows the glyph in grey.
class GlyphButton : public QPushButton {
 public:
  enum class Place { LeftEdge, WithCaption };

  GlyphButton(const QString& caption, const QPixmap& glyph, Place place, QWidget* parent)
      : QPushButton(caption, parent), place_(place) {
    setIcon(QIcon(glyph));
    setIconSize(glyph.size());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QSize glyphSize = iconSize();
    int glyphLeft = 2;
    QRect captionArea(glyphLeft + glyphSize.width(), 0, width() - glyphLeft - glyphSize.width(),
                      height());
    if (place_ == Place::WithCaption) {
      const int captionWidth = fontMetrics().horizontalAdvance(text());
      glyphLeft = (width() - glyphSize.width() - 4 - captionWidth) / 2;
      captionArea = QRect(glyphLeft + glyphSize.width() + 4, 0, captionWidth, height());
    }
    painter.drawPixmap(glyphLeft, (height() - glyphSize.height()) / 2,
                       icon().pixmap(glyphSize, isEnabled() ? QIcon::Normal : QIcon::Disabled));
    painter.drawItemText(captionArea, Qt::AlignCenter, palette(), isEnabled(), text(),
                         QPalette::ButtonText);
  }

 private:
  Place place_;
};

}  // namespace

QuestionDialog::QuestionDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(Text(ToTranslate("Eingabe")));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  colours.setColor(QPalette::WindowText, Qt::black);
  setPalette(colours);
  light_ = colours;
  setAutoFillBackground(true);
  setFont(DialogFont(11));
  setFixedSize(kQuestionDialogWidth - kQuestionDialogFrameWidth, kQuestionDialogClientHeight);

  OKBtn = new GlyphButton(Text(ToTranslate("OK")), CheckMarkGlyph(),
                          GlyphButton::Place::LeftEdge, this);
  OKBtn->setGeometry(56, 108, kOKBtnWidth, 29);
  OKBtn->setDefault(true);

  Label1 = new QLabel(QStringLiteral("String-Eingabe"), this);
  Label1->setFont(DialogFont(15));
  Label1->setAlignment(Qt::AlignCenter);
  // The label is as wide as its text (set at each prompt) and as high as its font.
  Label1->setGeometry(0, 24, 104, std::max(16, Label1->fontMetrics().height()));

  Edit = new QLineEdit(QStringLiteral("Eingabestring"), this);
  Edit->setGeometry(108, 65, kEditStartWidth, 21);
  Edit->setMaxLength(std::numeric_limits<int>::max());

  EscBtn = new GlyphButton(Text(ToTranslate("Abbruch")), ProhibitionGlyph(),
                           GlyphButton::Place::WithCaption, this);
  EscBtn->setGeometry(208, 108, kEscBtnWidth, 29);
  EscBtn->setToolTip(Text(ToTranslate("Abbruch des Programmes")));

  setTabOrder(Edit, OKBtn);
  setTabOrder(OKBtn, EscBtn);
  OKBtn->setFocus();
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(EscBtn, &QPushButton::clicked, this, [this] { CancelClicked(); });
  // However the dialog closes (OK, Enter, or the window system), the text is the answer;
  // Abbruch and Esc never get here. The callback may ask the next question at once.
  connect(this, &QDialog::finished, this, [this] {
    if (auto answered = std::exchange(answered_, nullptr)) answered(QStringToCp1252(Edit->text()));
  });
}

QuestionDialog::~QuestionDialog() {
  if (TheQuestionDialog == this) TheQuestionDialog = nullptr;
}

void QuestionDialog::AskString(const std::string& prompt, const std::string& answer,
                               std::function<void(const std::string&)> answered) {
  const QString question = Cp1252ToQString(prompt);
  // At the projector's scale every length is that much larger: the dialog is laid out in
  // the pixels of scale 1 and each length multiplied (at scale 1 it stays as designed).
  const double scale = graphics::SizeScale;
  const auto scaled = [scale](int pixels) { return graphics::ScaledPixels(pixels, scale); };
  setFont(DialogFont(scaled(11)));
  Label1->setFont(DialogFont(scaled(15)));
  // The question's width in the scaled font, in pixels of scale 1, rounded up: the label
  // multiplied back is never narrower than the question.
  const int promptWidth = static_cast<int>(
      std::ceil(Label1->fontMetrics().horizontalAdvance(question) / scale));
  const QuestionLayout layout = LayOutQuestionDialog(promptWidth, answer.size(), editWidth_);
  editWidth_ = layout.editWidth;
  setFixedSize(scaled(layout.width - kQuestionDialogFrameWidth),
               scaled(kQuestionDialogClientHeight));
  OKBtn->setGeometry(scaled(layout.okLeft), scaled(108), scaled(kOKBtnWidth), scaled(29));
  EscBtn->setGeometry(scaled(layout.escLeft), scaled(108), scaled(kEscBtnWidth), scaled(29));
  Edit->setGeometry(scaled(layout.editLeft), scaled(65), scaled(layout.editWidth), scaled(21));
  Edit->setText(Cp1252ToQString(answer));
  Label1->setText(question);
  Label1->setGeometry(scaled(layout.labelLeft), scaled(24), scaled(layout.labelWidth),
                      std::max(scaled(16), Label1->fontMetrics().height()));
  const QPoint client = TheMainWindow->mapToGlobal(QPoint(0, 0));
  const ScreenPlace place = PlaceQuestionDialog(
      client.x(), client.y(), TheMainWindow->width(), TheMainWindow->height(),
      width() + kQuestionDialogFrameWidth, frameGeometry().height(), plotting::TitleCells);
  move(place.left, place.top);
  setWindowTitle(Text(ToTranslate("Eingabe")));
  // In the dark look as the picture is, white on black, its field and buttons too.
  QPalette colours = light_;
  if (animation::Dark) {
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
      colours.setColor(role, Qt::black);
    }
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      colours.setColor(role, Qt::white);
    }
  }
  setPalette(colours);
  answered_ = std::move(answered);
  open();
}

void QuestionDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Without a window manager nobody else gives a new window the keyboard.
  raise();
  activateWindow();
}

bool QuestionDialog::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) SelectAnswer();
  return QDialog::event(event);
}

void QuestionDialog::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Cancel)) CancelClicked();
  QDialog::keyPressEvent(event);
}

void QuestionDialog::SelectAnswer() {
  Edit->setFocus(Qt::ActiveWindowFocusReason);
  Edit->selectAll();
}

void QuestionDialog::CancelClicked() { EndProgram(); }

void CreateQuestionDialog() { TheQuestionDialog = new QuestionDialog(TheMainWindow); }

void AskString(const std::string& prompt, const std::string& answer,
               std::function<void(const std::string&)> answered) {
  TheQuestionDialog->AskString(prompt, answer, std::move(answered));
}

void AskChar(const std::string& prompt, char proposed, std::function<void(char)> answered) {
  AskString(prompt, std::string(1, proposed),
            [answered = std::move(answered)](const std::string& answer) {
              answered(AnswerCharacter(answer, graphics::TextLanguage));
            });
}

}  // namespace window
