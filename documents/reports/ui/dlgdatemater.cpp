/*
 * Builds a dialog that asks for a date range and a store, all of its widgets owned by the dialog
 * through Qt parenting. The constructor lays them out, sets starting values and ties the two
 * buttons to accept and reject. It leaves the store box empty and the cancel button without a
 * caption; the caller supplies those before running the dialog and reads the choices from the
 * public widgets afterwards.
 */
#include "documents/reports/ui/dlgdatemater.h"

#include "platform/ui/daypicker.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vls::documents::reports::ui {

TDlgDateMater::TDlgDateMater(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DlgDateMater"));
  setWindowTitle(QStringLiteral("Отчет по материалам"));
  auto label = [this](const char* name, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  LabelHeading = label("Label1", "Движение материалов за период");
  LabelTo = label("Label2", "по ");
  LabelFrom = label("Label3", "от");
  LabelStore = label("Label4", "По складу");
  // The range starts as the 30 days up to today: made on 31 March, it runs from 1 March. Both
  // dates are computed once, at construction, not at each showing.
  DateBeg = vls::ui::DayPicker(this, "DateBeg", QDate::currentDate().addDays(-30));
  DateEnd = vls::ui::DayPicker(this, "DateEnd", QDate::currentDate());
  ComboBoxSclad = new QComboBox(this);
  ComboBoxSclad->setObjectName(QStringLiteral("ComboBoxSclad"));
  ComboBoxSclad->setMinimumWidth(220);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LabelHeading);
  auto* grid = new QGridLayout;
  grid->addWidget(LabelFrom, 0, 0);
  grid->addWidget(DateBeg, 0, 1);
  grid->addWidget(LabelTo, 0, 2);
  grid->addWidget(DateEnd, 0, 3);
  grid->addWidget(LabelStore, 1, 0);
  grid->addWidget(ComboBoxSclad, 1, 1, 1, 3);
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  layout->addLayout(buttons);
}

}  // namespace vls::documents::reports::ui

#include "moc_dlgdatemater.cpp"
