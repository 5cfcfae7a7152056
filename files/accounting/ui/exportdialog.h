#pragma once

// The export dialog "Экспорт БД" of the 1C exchange: the export folder (read
// only, chosen with the "..." button through the folder browser) and the
// period, each date with a tick that says whether it bounds the period. It
// only collects the input; its caller fills it and reads it after OK.

#include "files/accounting/ui/dialogtexts.h"

#include <QDate>
#include <QDialog>

#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vls {
class Prompt;
}

namespace vls::files::accounting::ui {

class TFormSaveDlg : public QDialog {
  Q_OBJECT
 public:
  TFormSaveDlg(vls::Prompt& prompt, const TextOf& text = RussianText, QWidget* parent = nullptr);

  // The folder shown, and the period from `today` less 7 days to `today`, both ticked.
  // `folder`: the folder last used; `start`: where the folder choice starts
  // while none is set.
  void Prepare(const QString& folder, const QDate& today, const QString& start = QString());
  QString Folder() const;
  // The ticked bounds.
  std::optional<QDate> First() const;
  std::optional<QDate> Last() const;

  // "...": the folder browser; a chosen folder replaces the text.
  void ButtonBrowseClick();

  QLabel* LabelFolder;
  QLineEdit* EditFolder;
  QPushButton* ButtonBrowse;
  QLabel* LabelPeriodFrom;
  QCheckBox* CheckDateBeg;
  QDateEdit* DateBeg;
  QLabel* LabelPeriodTo;
  QCheckBox* CheckDateEnd;
  QDateEdit* DateEnd;
  QPushButton* ButtonOk;
  QPushButton* ButtonExit;

 private:
  vls::Prompt& m_prompt;
  QString m_browserTitle;
  QString m_startFolder;
};

}  // namespace vls::files::accounting::ui
