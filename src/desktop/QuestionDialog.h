// The prompt dialog: one question, one pre-filled answer, "OK" and "Abbruch" (which ends the
// program); modal to the main window, and it answers through a callback when it closes.
// Sized to each question at the projector's scale, placed over the main window where it
// hides none of the title page's text. Pixels; strings in code page 1252. GUI thread only.
#pragma once

#include "program/QuestionLayout.h"

#include <QDialog>
#include <QPalette>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace window {

class QuestionDialog : public QDialog {
  Q_OBJECT

 public:
  explicit QuestionDialog(QWidget* parent);
  ~QuestionDialog() override;

  // Lays the dialog out for the question and the answer offered and opens it over the main
  // window; when it closes, `answered` gets the edit field's text. Abbruch and Esc end the
  // program instead.
  void AskString(const std::string& prompt, const std::string& answer,
                 std::function<void(const std::string&)> answered);

  QPushButton* OKBtn;
  QLabel* Label1;
  QLineEdit* Edit;
  QPushButton* EscBtn;

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Each time the dialog becomes active: the edit field takes the focus with its text
  // selected, so typing replaces the proposed answer.
  void SelectAnswer();
  [[noreturn]] void CancelClicked();

  std::function<void(const std::string&)> answered_;  // while a question is open
  QPalette light_;  // the dialog's colours in the light look
  // The edit field's width for the next prompt, in pixels of scale 1 (LayOutQuestionDialog
  // carries it from prompt to prompt).
  int editWidth_ = kEditStartWidth;
};

inline QuestionDialog* TheQuestionDialog = nullptr;

// Creates the one dialog instance over the main window, hidden until a prompt shows it.
void CreateQuestionDialog();
void AskString(const std::string& prompt, const std::string& answer,
               std::function<void(const std::string&)> answered);
// Asks a (j/n) question with `proposed` offered; `answered` gets the character that stands
// for the answer: its last character, spaces around the answer ignored, except that "ja" in
// any case keeps its "j" or "J"; an answer of nothing or spaces gives 'n'.
void AskChar(const std::string& prompt, char proposed, std::function<void(char)> answered);

}  // namespace window
