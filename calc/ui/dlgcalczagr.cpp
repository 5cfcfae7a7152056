#include "calc/ui/dlgcalczagr.h"

#include "calc/templatechoice.h"
#include "texts/texttable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace vls::calc::ui {

TZagrCalc::TZagrCalc(const TextTable& texts, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TZagrCalc"));
  setWindowTitle(texts.text(52));
  Label1 = new QLabel(texts.text(841), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2 = new QLabel(texts.text(837), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ComboBox = new QComboBox(this);
  ComboBox->setObjectName(QStringLiteral("ComboBox"));
  Button1 = new QPushButton(texts.text(838), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  Button2 = new QPushButton(texts.text(839), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button3 = new QPushButton(texts.text(367), this);
  Button3->setObjectName(QStringLiteral("Button3"));
  connect(Button1, &QPushButton::clicked, this, [this] { done(Load); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(New); });
  connect(Button3, &QPushButton::clicked, this, [this] { done(Cancel); });
  auto* grid = new QGridLayout(this);
  grid->addWidget(Label1, 0, 0, 1, 2);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(ComboBox, 1, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  buttons->addWidget(Button3);
  grid->addLayout(buttons, 2, 0, 1, 2);
  resize(364, 126);
}

void TZagrCalc::FillTemplates(const QString& folder, const QString& baseName) {
  ComboBox->clear();
  ComboBox->addItems(TemplateFiles(folder, baseName));
  ComboBox->setCurrentIndex(ComboBox->count() > 0 ? 0 : -1);
}

QString TZagrCalc::SelectedTemplate() const { return ComboBox->currentText(); }

}  // namespace vls::calc::ui

#include "moc_dlgcalczagr.cpp"
