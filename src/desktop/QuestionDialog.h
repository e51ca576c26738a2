// The modal prompt dialog: one question, one pre-filled answer, "OK" and "Abbruch" (which
// ends the program). Sized to each question and centred on the main window. Pixels;
// strings in code page 1252. GUI thread only.
#pragma once

#include <QDialog>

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

  // Lays the dialog out for the question and the answer, shows it modally and returns the
  // edit field's text when it closes.
  void AskString(const std::string& prompt, std::string& answer);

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
};

inline QuestionDialog* TheQuestionDialog = nullptr;

// Creates the one dialog instance over the main window, hidden until a prompt shows it.
void CreateQuestionDialog();
void AskString(const std::string& prompt, std::string& answer);
// Asks a (j/n) question with ch proposed and keeps the character that stands for the
// answer: its last character, spaces around the answer ignored, except that "ja" in any
// case keeps its "j" or "J"; an answer of nothing or spaces gives 'n'.
void AskChar(const std::string& prompt, char& ch);

}  // namespace window
