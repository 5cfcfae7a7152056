#pragma once
// The print parameters dialog (TFormPrintPar): one page per sheet kind with
// its font, font sizes, line widths, code kind and print-pack flag, the
// warranty text, the printer and the two settings that hide the shrink on the
// fax and picture sheets. Opening reloads everything from the table, so
// nothing typed before a Cancel survives; OK writes every page back in one
// transaction.

#include "print/printparams.h"
#include "print/sheetpainters.h"
#include "texts/textid.h"

#include <QDialog>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFontDialog;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace vls {
class Database;
class TextTable;
struct Settings;
}  // namespace vls

namespace vls::print::ui {

struct PrintParOutcome {
  bool accepted = false;
  std::optional<int> printerIndex;  // set when a printer was selected
  bool hideShrinkFax = false;
  bool hideShrinkPicture = false;
};

class TFormPrintPar : public QDialog {
  Q_OBJECT
 public:
  TFormPrintPar(vls::Database& db, const vls::TextTable& texts, QWidget* parent = nullptr);

  // Fills the pages, the printer list (the system printers, then `pdfEntry`)
  // and the two shrink boxes, and shows the page of `sheet`.
  void Fill(SheetKind sheet, const vls::Settings& settings, const QStringList& printers, const QString& pdfEntry);
  // What OK writes into the table.
  std::vector<PrintParChange> Changes() const;
  // OK: writes the changes (one transaction) and returns the choices.
  PrintParOutcome Accept();
  // Fill, show modally, and on OK Accept.
  PrintParOutcome Run(SheetKind sheet, const vls::Settings& settings, const QStringList& printers,
                      const QString& pdfEntry);

  // One page's controls (names of the dialog).
  struct Page {
    int row = 0;
    QWidget* tab = nullptr;
    QLineEdit* font = nullptr;
    QPushButton* fontButton = nullptr;
    std::vector<std::pair<QLineEdit*, int>> sizes;  // field, fstyle column 0..4
    std::vector<std::pair<QComboBox*, int>> lines;  // box, line column 0..2
    QComboBox* code = nullptr;
    bool codeInLine4 = false;
    QCheckBox* pack = nullptr;
  };
  std::vector<Page> Pages;
  QTabWidget* PageControlSheets;
  QCheckBox *CheckBoxdis_usad_faks, *CheckBoxdis_usad_ris;
  QPlainTextEdit* MemoWarranty;
  QComboBox* ComboPrinters;
  QPushButton *ButtonOk, *ButtonCancel;

  // The font dialog of the page shown ("..."): its face, on the warranty page its size too.
  void ButtonFontClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  QString Text(vls::TextId id) const;
  vls::Database& m_db;
  const vls::TextTable& m_texts;
};

}  // namespace vls::print::ui
