#pragma once
// The text box of the spreadsheet reports (TFormAzak) that shows a text of
// several lines; made once, it keeps its state between uses. The report
// parameters dialog belongs to the reports themselves.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace vls {
class TextTable;
}  // namespace vls

namespace vls::print::ui {

class TFormAzak : public QDialog {
  Q_OBJECT
 public:
  TFormAzak(const vls::TextTable& texts, QWidget* parent = nullptr);
  // Shows `text` modally (the caller's text box).
  void ShowText(const QString& text);

  QPlainTextEdit* MemoText;
  QPushButton* ButtonOk;
};

}  // namespace vls::print::ui
