/*
 * Builds the small modal form on which a template is chosen and turns each of its three buttons
 * into its own result number. The constructor makes and lays out the controls but leaves the combo
 * box empty, so a caller runs FillTemplates before exec() and reads SelectedTemplate afterwards.
 * The widgets are children of the dialog and go with it.
 */
#include "calc/ui/dlgcalczagr.h"

#include "calc/templatechoice.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "stock/textids.h"
#include "calc/textids.h"
#include "texts/texttable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace vls::calc::ui {

TZagrCalc::TZagrCalc(const TextTable& texts, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TZagrCalc"));
  setWindowTitle(texts.text(txt::Information));
  LabelPrompt = new QLabel(texts.text(txt::Template), this);
  LabelPrompt->setObjectName(QStringLiteral("Label1"));
  LabelTemplate = new QLabel(texts.text(txt::CalculationsTemplate), this);
  LabelTemplate->setObjectName(QStringLiteral("Label2"));
  LabelTemplate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ComboBox = new QComboBox(this);
  ComboBox->setObjectName(QStringLiteral("ComboBox"));
  ButtonLoad = new QPushButton(texts.text(txt::Load), this);
  ButtonLoad->setObjectName(QStringLiteral("Button1"));
  ButtonLoad->setDefault(true);
  ButtonNew = new QPushButton(texts.text(txt::New), this);
  ButtonNew->setObjectName(QStringLiteral("Button2"));
  ButtonCancel = new QPushButton(texts.text(txt::Cancel), this);
  ButtonCancel->setObjectName(QStringLiteral("Button3"));
  // done() closes the dialog with the number that exec() returns. Cancel gives 2, not
  // QDialog::Rejected, which is 0, so callers compare with the Result values.
  connect(ButtonLoad, &QPushButton::clicked, this, [this] { done(Load); });
  connect(ButtonNew, &QPushButton::clicked, this, [this] { done(New); });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(Cancel); });
  auto* grid = new QGridLayout(this);
  grid->addWidget(LabelPrompt, 0, 0, 1, 2);
  grid->addWidget(LabelTemplate, 1, 0);
  grid->addWidget(ComboBox, 1, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(ButtonLoad);
  buttons->addWidget(ButtonNew);
  buttons->addWidget(ButtonCancel);
  grid->addLayout(buttons, 2, 0, 1, 2);
  resize(364, 126);
}

void TZagrCalc::FillTemplates(const QString& folder, const QString& baseName) {
  // Clearing first lets a second call replace the list instead of adding to it.
  ComboBox->clear();
  ComboBox->addItems(TemplateFiles(folder, baseName));
  // With no template found the index is -1, and SelectedTemplate then returns an empty string.
  ComboBox->setCurrentIndex(ComboBox->count() > 0 ? 0 : -1);
}

QString TZagrCalc::SelectedTemplate() const { return ComboBox->currentText(); }

}  // namespace vls::calc::ui

#include "moc_dlgcalczagr.cpp"
