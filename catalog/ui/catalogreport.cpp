/*
 * Builds the whole window in the constructor, with the report set once as plain text. OK closes
 * the dialog as accepted; it returns no other result.
 */
#include "catalog/ui/catalogreport.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace catalog::ui {

TCatalogReport::TCatalogReport(const QString& title, const QString& report, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormCatalogReport"));
  setWindowTitle(title);
  MemoReport = new QPlainTextEdit(this);
  MemoReport->setObjectName(QStringLiteral("Memo1"));
  // Read-only still lets the user select and copy text with the mouse.
  MemoReport->setReadOnly(true);
  MemoReport->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Each line of the report starts with its line break.
  MemoReport->setPlainText(report.startsWith(QLatin1Char('\n')) ? report.mid(1) : report);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  // The stretch of 1 gives the text all extra height when the window grows.
  layout->addWidget(MemoReport, 1);
  layout->addWidget(OKBtn, 0, Qt::AlignRight);
  resize(640, 420);
}

}  // namespace catalog::ui

#include "moc_catalogreport.cpp"
