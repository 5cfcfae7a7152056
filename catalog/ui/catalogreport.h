#pragma once
// The report window of the catalogue check: a read-only text with a scroll bar and OK.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace catalog::ui {

class TCatalogReport : public QDialog {
  Q_OBJECT
 public:
  TCatalogReport(const QString& title, const QString& report, QWidget* parent = nullptr);

  QPlainTextEdit* MemoReport;
  QPushButton* OKBtn;
};

}  // namespace catalog::ui
