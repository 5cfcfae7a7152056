#pragma once
// The report parameters dialog `TOtchForm`: the period switch and dates, the
// five status boxes and the company, manager and branch combos. One dialog
// lives with the main window, so a report starts with the last choices.

#include "documents/reports/reportfilter.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace vls::documents::reports::ui {

class TOtchForm : public QDialog {
  Q_OBJECT
 public:
  explicit TOtchForm(QWidget* parent = nullptr);

  // Caption, labels and boxes from the text table.
  void ApplyTexts(const TextOf& text);
  // Refills a combo and its identifiers. The company list starts at item 0
  // ("all companies"); the manager and branch lists keep the entry chosen
  // before while it is still listed, as the dialog keeps its last values.
  void SetCompanies(const CompanyList& list);
  void SetManagers(const CompanyList& list);
  void SetBranches(const CompanyList& list);
  // The store list: "all stores" (item 0, from the texts) then the store
  // names. It stays disabled: no report narrows by store through it.
  void SetStores(const CompanyList& list);
  // The salary reports run over all companies, managers and branches.
  void SetPeopleChoiceEnabled(bool enabled);
  // Ready for a report, as every report shows it: the texts and the manager,
  // branch and company lists read anew; without `companies` (the pay
  // reports) the company list holds "all companies" alone and the three
  // choices are disabled until SetPeopleChoiceEnabled(true). Throws
  // vls::DatabaseError.
  void Prepare(Database& db, const TextOf& text, bool companies);

  ReportFilter Filter() const;

  QCheckBox* CheckBoxDateSol;
  QDateEdit* DateBeg;
  QDateEdit* DateEnd;
  QCheckBox* CheckNew;
  QCheckBox* CheckProcessed;
  QCheckBox* CheckInProduction;
  QCheckBox* CheckProduced;
  QCheckBox* CheckShipped;
  QComboBox* ComboBox;
  QComboBox* ComboManager;
  QComboBox* ComboBranch;
  QComboBox* ComboSclad;
  QLabel* LabelFrom;
  QLabel* LabelTo;
  QLabel* LabelCompany;
  QLabel* LabelManager;
  QLabel* LabelBranch;
  QLabel* LabelStore;
  QPushButton* ButtonOk;
  QPushButton* ButtonCancel;

 private:
  QList<int> m_clientIds{0};
  // Item 0 of the company list as the reports name it in their heading
  // ("по всем компаниям"); the list shows it capitalised, as its neighbours.
  QString m_allCompanies;
  QList<int> m_managerIds{0};
  QList<int> m_groupIds{0};
};

}  // namespace vls::documents::reports::ui
