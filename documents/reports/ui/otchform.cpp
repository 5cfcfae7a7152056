/*
 * Lets the user choose a period, order statuses, a company, a manager and a branch, and turns the
 * widgets' state into a `ReportFilter`. Each of these three combos is paired with an identifier
 * list in which position i belongs to combo item i and position 0 means "all"; `Fill` replaces
 * both together, so that pairing holds. `Prepare` is called before each showing to set the texts
 * and reload the lists, and `Filter` afterwards copies the choices out. The widgets themselves are
 * the only store of those choices, which is why they last from one showing to the next.
 */
#include "documents/reports/ui/otchform.h"

#include "platform/ui/daypicker.h"
#include "platform/ui/longlistbox.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "orders/textids.h"
#include "stock/textids.h"
#include "documents/textids.h"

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

// The box is made without a caption; ApplyTexts supplies the words, so a dialog shown before that
// call has bare boxes.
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

// The company list holds every client with a live order, tens of thousands
// at a large office: a box of a fixed width, whose opened list is as wide as
// its widest name, instead of one that measures every name when first shown
// (the better part of a second).
constexpr int kCompanyNameChars = 30;

// Refills a combo; with `keepChoice` the entry chosen before stays chosen when
// its key is still listed, otherwise item 0 ("all") is chosen.
void Fill(QComboBox* combo, QList<int>& ids, const CompanyList& list, bool keepChoice) {
  // The old choice has to be read before clear(), which drops the current index to -1, and before
  // `ids` is replaced, since the index is only meaningful in the old list. An index of -1 falls
  // outside the list and yields 0, the same as "all".
  const int chosen = keepChoice ? ids.value(combo->currentIndex(), 0) : 0;
  combo->clear();
  combo->addItems(list.names);
  ids = list.ids;
  // The search starts at 1 because position 0 is the "all" entry. With key 9 chosen, new ids {0,
  // 5, 9} give item 2; with {0, 5} indexOf returns -1, which max() turns into item 0.
  combo->setCurrentIndex(chosen != 0 ? std::max(0, int(ids.indexOf(chosen, 1))) : 0);
}

}  // namespace

TOtchForm::TOtchForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("OtchForm"));
  setWindowTitle(QStringLiteral("Формирование отчетов"));
  CheckBoxDateSol = Box(this, "CheckBoxDateSol", false);
  LabelFrom = Label(this, "Label1");
  LabelTo = Label(this, "Label2");
  // The starting period is the week up to today, but Filter passes it on with `period` false until
  // the switch above is ticked.
  DateBeg = vls::ui::DayPicker(this, "DateBeg", QDate::currentDate().addDays(-7));
  DateEnd = vls::ui::DayPicker(this, "DateEnd", QDate::currentDate());
  CheckNew = Box(this, "Check1", true);
  CheckProcessed = Box(this, "Check2", true);
  CheckInProduction = Box(this, "Check3", true);
  CheckProduced = Box(this, "Check4", true);
  CheckShipped = Box(this, "Check5", true);
  LabelCompany = Label(this, "Label3");
  LabelManager = Label(this, "Label4");
  LabelBranch = Label(this, "Label5");
  LabelStore = Label(this, "Label6");
  ComboBox = new vls::ui::LongListBox(kCompanyNameChars, this);
  ComboBox->setObjectName(QStringLiteral("ComboBox"));
  ComboBox->setMinimumWidth(260);
  ComboManager = Combo(this, "ComboBox1");
  ComboBranch = Combo(this, "ComboBox2");
  ComboSclad = Combo(this, "ComboSclad");
  // No report narrows by store through this dialog.
  ComboSclad->setEnabled(false);
  LabelStore->setEnabled(false);
  ButtonOk = new QPushButton(this);
  ButtonOk->setObjectName(QStringLiteral("Button1"));
  ButtonOk->setDefault(true);
  ButtonCancel = new QPushButton(this);
  ButtonCancel->setObjectName(QStringLiteral("Button2"));
  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(CheckBoxDateSol);
  auto* dates = new QHBoxLayout;
  dates->addWidget(LabelFrom);
  dates->addWidget(DateBeg);
  dates->addWidget(LabelTo);
  dates->addWidget(DateEnd);
  dates->addStretch();
  layout->addLayout(dates);
  for (QCheckBox* b : {CheckNew, CheckProcessed, CheckInProduction, CheckProduced, CheckShipped}) layout->addWidget(b);
  auto* grid = new QGridLayout;
  grid->addWidget(LabelCompany, 0, 0);
  grid->addWidget(ComboBox, 0, 1);
  grid->addWidget(LabelManager, 1, 0);
  grid->addWidget(ComboManager, 1, 1);
  grid->addWidget(LabelBranch, 2, 0);
  grid->addWidget(ComboBranch, 2, 1);
  grid->addWidget(LabelStore, 3, 0);
  grid->addWidget(ComboSclad, 3, 1);
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ButtonOk);
  buttons->addWidget(ButtonCancel);
  layout->addLayout(buttons);
}

// May be called repeatedly: it replaces captions in place and leaves ticks, dates and chosen
// entries alone. The "all" entries of the company, manager and branch combos are not touched here;
// they come with the lists given to Fill.
void TOtchForm::ApplyTexts(const TextOf& text) {
  setWindowTitle(text(txt::ReportsForming));
  CheckBoxDateSol->setText(text(txt::OverPeriodReports));
  LabelFrom->setText(text(txt::From));
  LabelTo->setText(text(txt::ToOtchform));
  CheckNew->setText(text(txt::NewOrders));
  CheckProcessed->setText(text(txt::ConstructedOrders));
  CheckInProduction->setText(text(txt::OrdersTakenProduction));
  CheckProduced->setText(text(txt::ProducedOrders));
  CheckShipped->setText(text(txt::ShippedOrders));
  LabelCompany->setText(text(txt::ByCompanyReports));
  LabelManager->setText(text(txt::Manager));
  LabelBranch->setText(text(txt::Department));
  LabelStore->setText(text(txt::Warehouse));
  // Item 0 is added on the first call only. Later calls rename it, so the store names listed after
  // it stay where they are.
  if (ComboSclad->count() == 0)
    ComboSclad->addItem(text(txt::AllWarehouses));
  else
    ComboSclad->setItemText(0, text(txt::AllWarehouses));
  ButtonOk->setText(text(txt::OK));
  ButtonCancel->setText(text(txt::Cancel));
}

void TOtchForm::SetCompanies(const CompanyList& list) {
  // No choice is kept here, so each refill puts the company back to item 0, unlike the manager and
  // the branch.
  Fill(ComboBox, m_clientIds, list, false);
  // "По всем компаниям" under "По всем менеджерам": the three lists read
  // alike, while the sheet's heading line keeps the words as its sentence
  // has them.
  m_allCompanies = list.names.value(0);
  // Only the first letter is raised, so "по всем компаниям" is shown as "По всем компаниям" while
  // `m_allCompanies` keeps the small letter for Filter.
  if (ComboBox->count() > 0) ComboBox->setItemText(0, m_allCompanies.left(1).toUpper() + m_allCompanies.mid(1));
}

void TOtchForm::SetManagers(const CompanyList& list) { Fill(ComboManager, m_managerIds, list, true); }

void TOtchForm::SetBranches(const CompanyList& list) { Fill(ComboBranch, m_groupIds, list, true); }

void TOtchForm::SetStores(const CompanyList& list) {
  // Item 0 is saved before the clear and put back, because `list` holds store names alone.
  // ApplyTexts must therefore have run first, or the entry comes back with an empty text. The
  // identifiers in `list` are not kept.
  const QString all = ComboSclad->count() > 0 ? ComboSclad->itemText(0) : QString();
  ComboSclad->clear();
  ComboSclad->addItem(all);
  ComboSclad->addItems(list.names);
  ComboSclad->setCurrentIndex(0);
}

void TOtchForm::SetPeopleChoiceEnabled(bool enabled) {
  // The element type is spelled out because labels and combos are different pointer types, from
  // which a braced list cannot deduce a common one.
  for (QWidget* w :
       std::initializer_list<QWidget*>{LabelCompany, LabelManager, LabelBranch, ComboBox, ComboManager, ComboBranch})
    w->setEnabled(enabled);
}

// `companies` decides both whether the company list is read from the database and whether the
// three choices can be changed. The enabling comes last, so if a list read throws, the dialog
// keeps its earlier enabled state.
void TOtchForm::Prepare(Database& db, const TextOf& text, bool companies) {
  ApplyTexts(text);
  SetManagers(ReportManagerList(db, text));
  SetBranches(ReportBranchList(db, text));
  SetCompanies(companies ? ReportFillCompanyList(db, text) : CompanyList{{text(txt::AllCompanies)}, {0}});
  SetPeopleChoiceEnabled(companies);
}

ReportFilter TOtchForm::Filter() const {
  ReportFilter f;
  f.period = CheckBoxDateSol->isChecked();
  f.begin = DateBeg->date();
  f.end = DateEnd->date();
  f.statuses = {CheckNew->isChecked(), CheckProcessed->isChecked(), CheckInProduction->isChecked(),
                CheckProduced->isChecked(), CheckShipped->isChecked()};
  // A disabled choice means "all".
  const bool people = ComboBox->isEnabled();
  f.companyItem = people ? ComboBox->currentIndex() : 0;
  // For item 0 the heading's own wording is taken instead of the combo's capitalised text; any
  // other item is named just as the list shows it.
  f.companyItemText = f.companyItem == 0 ? m_allCompanies : ComboBox->itemText(f.companyItem);
  // The whole identifier list goes along with the item number, since the number means nothing
  // without the list it indexes: item 2 of {0, 5, 9} is key 9. A later refill of the dialog does
  // not alter the copy in the filter.
  f.clientIds = m_clientIds;
  f.managerItem = people ? ComboManager->currentIndex() : 0;
  f.managerIds = m_managerIds;
  f.branchItem = people ? ComboBranch->currentIndex() : 0;
  f.groupIds = m_groupIds;
  return f;
}

}  // namespace vls::documents::reports::ui

#include "moc_otchform.cpp"
