/*
 * Builds a modal box with a read-only text field and an OK button once, in the constructor;
 * ShowText then replaces the text on each call and blocks in exec() until the user closes the box.
 */
#include "print/ui/reportdialogs.h"

#include "print/textids.h"
#include "texts/texttable.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vls::print::ui {

namespace {

constexpr TextId TextReport = txt::ReportPrint;

QFont Tahoma() {
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(11);
  return f;
}

}  // namespace

TFormAzak::TFormAzak(const TextTable& texts, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormAzak"));
  setWindowTitle(texts.text(TextReport));
  setFont(Tahoma());
  auto* layout = new QVBoxLayout(this);
  MemoText = new QPlainTextEdit(this);
  MemoText->setObjectName(QStringLiteral("Memo1"));
  MemoText->setReadOnly(true);
  layout->addWidget(MemoText, 1);
  ButtonOk = new QPushButton(QStringLiteral("OK"), this);
  ButtonOk->setObjectName(QStringLiteral("Button1"));
  ButtonOk->setDefault(true);
  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ButtonOk, 0, Qt::AlignRight);
  resize(662, 420);
}

void TFormAzak::ShowText(const QString& text) {
  MemoText->clear();
  MemoText->setPlainText(text);
  // The result of exec() is dropped: the box only informs, so closing it with OK or with Esc comes
  // to the same.
  exec();
}

}  // namespace vls::print::ui

#include "moc_reportdialogs.cpp"
