#include "print/ui/reportdialogs.h"

#include "texts/texttable.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vls::print::ui {

namespace {

constexpr int TextReport = 1900;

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
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  layout->addWidget(Memo1, 1);
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(Button1, 0, Qt::AlignRight);
  resize(662, 420);
}

void TFormAzak::ShowText(const QString& text) {
  Memo1->clear();
  Memo1->setPlainText(text);
  exec();
}

}  // namespace vls::print::ui

#include "moc_reportdialogs.cpp"
