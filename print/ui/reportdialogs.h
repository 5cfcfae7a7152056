#pragma once
// The two small windows of the spreadsheet reports: the report parameters
// dialog (TOtchForm: period, order states, client, manager and branch) and the
// text box (TFormAzak) that shows a text of several lines. Both are made once
// and keep their controls' state between uses; the reports fill and read them.

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vls {
class Database;
class TextTable;
}  // namespace vls

namespace vls::print::ui {

class TOtchForm : public QDialog {
  Q_OBJECT
 public:
  TOtchForm(const vls::TextTable& texts, QWidget* parent = nullptr);

  // The manager and branch lists from the users and user-groups tables, each
  // after its "all" item, item 0 selected; their keys in the id lists.
  void FillLists(vls::Database& db);

  QCheckBox *Check1, *Check2, *Check3, *Check4, *Check5, *CheckBoxDateSol;
  QDateEdit *DateBeg, *DateEnd;
  QComboBox *ComboBox, *ComboBox1, *ComboBox2, *ComboSclad;
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
  QPushButton *Button1, *Button2;
  QList<int> ReportClientIds{0}, ReportManagerIds{0}, ReportGroupIds{0};

 private:
  const vls::TextTable& m_texts;
};

class TFormAzak : public QDialog {
  Q_OBJECT
 public:
  TFormAzak(const vls::TextTable& texts, QWidget* parent = nullptr);
  // Shows `text` modally (the caller's text box).
  void ShowText(const QString& text);

  QPlainTextEdit* Memo1;
  QPushButton* Button1;
};

}  // namespace vls::print::ui
