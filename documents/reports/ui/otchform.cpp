#include "documents/reports/ui/otchform.h"

#include "platform/ui/daypicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vls::documents::reports::ui {

namespace {

QCheckBox* Box(QWidget* parent, const char* name, bool checked) {
  auto* b = new QCheckBox(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setChecked(checked);
  return b;
}

QLabel* Label(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

QComboBox* Combo(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setMinimumWidth(260);
  return c;
}

// Refills a combo; with `keepChoice` the entry chosen before stays chosen when
// its key is still listed, otherwise item 0 ("all") is chosen.
void Fill(QComboBox* combo, QList<int>& ids, const CompanyList& list, bool keepChoice) {
  const int chosen = keepChoice ? ids.value(combo->currentIndex(), 0) : 0;
  combo->clear();
  combo->addItems(list.names);
  ids = list.ids;
  combo->setCurrentIndex(chosen != 0 ? std::max(0, int(ids.indexOf(chosen, 1))) : 0);
}

}  // namespace

TOtchForm::TOtchForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("OtchForm"));
  setWindowTitle(QStringLiteral("Формирование отчетов"));
  CheckBoxDateSol = Box(this, "CheckBoxDateSol", false);
  Label1 = Label(this, "Label1");
  Label2 = Label(this, "Label2");
  DateBeg = vls::ui::DayPicker(this, "DateBeg", QDate::currentDate().addDays(-7));
  DateEnd = vls::ui::DayPicker(this, "DateEnd", QDate::currentDate());
  Check1 = Box(this, "Check1", true);
  Check2 = Box(this, "Check2", true);
  Check3 = Box(this, "Check3", true);
  Check4 = Box(this, "Check4", true);
  Check5 = Box(this, "Check5", true);
  Label3 = Label(this, "Label3");
  Label4 = Label(this, "Label4");
  Label5 = Label(this, "Label5");
  Label6 = Label(this, "Label6");
  ComboBox = Combo(this, "ComboBox");
  ComboBox1 = Combo(this, "ComboBox1");
  ComboBox2 = Combo(this, "ComboBox2");
  ComboSclad = Combo(this, "ComboSclad");
  // No report narrows by store through this dialog.
  ComboSclad->setEnabled(false);
  Label6->setEnabled(false);
  Button1 = new QPushButton(this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  Button2 = new QPushButton(this);
  Button2->setObjectName(QStringLiteral("Button2"));
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(CheckBoxDateSol);
  auto* dates = new QHBoxLayout;
  dates->addWidget(Label1);
  dates->addWidget(DateBeg);
  dates->addWidget(Label2);
  dates->addWidget(DateEnd);
  dates->addStretch();
  layout->addLayout(dates);
  for (QCheckBox* b : {Check1, Check2, Check3, Check4, Check5}) layout->addWidget(b);
  auto* grid = new QGridLayout;
  grid->addWidget(Label3, 0, 0);
  grid->addWidget(ComboBox, 0, 1);
  grid->addWidget(Label4, 1, 0);
  grid->addWidget(ComboBox1, 1, 1);
  grid->addWidget(Label5, 2, 0);
  grid->addWidget(ComboBox2, 2, 1);
  grid->addWidget(Label6, 3, 0);
  grid->addWidget(ComboSclad, 3, 1);
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  layout->addLayout(buttons);
}

void TOtchForm::ApplyTexts(const TextOf& text) {
  setWindowTitle(text(828));
  CheckBoxDateSol->setText(text(831));
  Label1->setText(text(616));
  Label2->setText(text(615));
  Check1->setText(text(832));
  Check2->setText(text(835));
  Check3->setText(text(833));
  Check4->setText(text(834));
  Check5->setText(text(836));
  Label3->setText(text(829));
  Label4->setText(text(974));
  Label5->setText(text(975));
  Label6->setText(text(1221));
  if (ComboSclad->count() == 0)
    ComboSclad->addItem(text(1222));
  else
    ComboSclad->setItemText(0, text(1222));
  Button1->setText(text(368));
  Button2->setText(text(367));
}

void TOtchForm::SetCompanies(const CompanyList& list) { Fill(ComboBox, m_clientIds, list, false); }

void TOtchForm::SetManagers(const CompanyList& list) { Fill(ComboBox1, m_managerIds, list, true); }

void TOtchForm::SetBranches(const CompanyList& list) { Fill(ComboBox2, m_groupIds, list, true); }

void TOtchForm::SetStores(const CompanyList& list) {
  const QString all = ComboSclad->count() > 0 ? ComboSclad->itemText(0) : QString();
  ComboSclad->clear();
  ComboSclad->addItem(all);
  ComboSclad->addItems(list.names);
  ComboSclad->setCurrentIndex(0);
}

void TOtchForm::SetPeopleChoiceEnabled(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{Label3, Label4, Label5, ComboBox, ComboBox1, ComboBox2})
    w->setEnabled(enabled);
}

ReportFilter TOtchForm::Filter() const {
  ReportFilter f;
  f.period = CheckBoxDateSol->isChecked();
  f.begin = DateBeg->date();
  f.end = DateEnd->date();
  f.statuses = {Check1->isChecked(), Check2->isChecked(), Check3->isChecked(), Check4->isChecked(),
                Check5->isChecked()};
  // A disabled choice means "all".
  const bool people = ComboBox->isEnabled();
  f.companyItem = people ? ComboBox->currentIndex() : 0;
  f.companyItemText = ComboBox->itemText(f.companyItem);
  f.clientIds = m_clientIds;
  f.managerItem = people ? ComboBox1->currentIndex() : 0;
  f.managerIds = m_managerIds;
  f.branchItem = people ? ComboBox2->currentIndex() : 0;
  f.groupIds = m_groupIds;
  return f;
}

}  // namespace vls::documents::reports::ui

#include "moc_otchform.cpp"
