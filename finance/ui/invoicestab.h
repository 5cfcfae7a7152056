#pragma once
// The invoices tab ("Счета"): the invoice list with its search and period on
// the left; the selected invoice's number, date, client, heading, contents and
// total on the right, with the commands that make, fill, save, stamp and
// delete invoices.

#include "finance/contents.h"
#include "documents/ui/invoicesource.h"
#include "finance/ui/financehost.h"
#include "platform/rowset.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace vls::finance::ui {

class InvoicesTab : public QWidget {
  Q_OBJECT
 public:
  InvoicesTab(FinanceHost host, QWidget* parent);

  // Whether the invoice document can be made (the documents are there).
  bool CanPrint() const { return m_host.documents != nullptr; }
  // Prints the contents last built, whichever tab asks.
  void PrintShown();

  // The list by the search box or the period (the search button).
  void LoadList();
  // The list reopened on the invoice with this id_index (when listed).
  void Reload(int keep);
  // The tab opened: the list reloaded on the invoice that holds the current order.
  void Opened();
  int CurrentInvoice() const;  // id_index; 0 without one
  // The selected invoice with its number and the total of its contents as
  // shown; index 0 without a selection or while its contents could not be built.
  vls::documents::ui::SelectedInvoice Selected() const;
  // The contents last built (the invoice document prints them).
  const Contents& Shown() const { return m_contents; }
  // The simplified contents switched elsewhere: rebuilt.
  void Rebuild();

  void NewInvoice();
  void DeleteInvoice();
  void ChangeClient();
  void AddOrders();
  void Accept();
  void Ready(bool withPaidState);
  void RemoveSelectedLine();
  // The contents' pop-up "Удалить": the line removed, then "Принять" when
  // every change is to be saved at once.
  void RemoveLineFromMenu();

  QToolButton* ToolButton_new_invoice;
  QToolButton* ToolButton_del_invoice;
  QToolButton* ToolButtonPrint;  // hidden: print
  QToolButton* ToolButtonDone;   // hidden: "Готово" with the paid state
  QLineEdit* EditsearchR;
  QComboBox* ComboSearchBy;
  QPushButton* ButtonSearch;
  QCheckBox* CheckBegS1;
  QDateEdit* DateBegS1;
  QCheckBox* CheckEndS1;
  QDateEdit* DateEndS1;
  QTableWidget* GridInvoices;
  QLabel* LabelHeading;
  QLineEdit* EditNumSchet;
  QDateEdit* DateSchet;
  QLineEdit* EditCompany;
  QPushButton* ButtonChangeClient;
  QPushButton* ButtonApply;
  QPushButton* ButtonAddOrder;
  QPushButton* ButtonExcelInvoice;
  QPushButton* ButtonDone;
  QComboBox* ComboPaid;
  QDateEdit* DateOpl;
  QCheckBox* Checkeasy_schet;
  QTableWidget* StringSchet;
  QAction* ActionRemoveLine;  // the contents' pop-up "Удалить"
  QLabel* LabelTotal;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The list by the filter, on the invoice `keep`; `always` reads the whole
  // list when the filter names no search kind.
  void Load(int keep, bool always);
  void Show(const vls::RowSet& rows, int keep);
  void CurrentChanged();
  void BuildContents(int invoiceIndex);

  FinanceHost m_host;
  vls::RowSet m_rows;
  Contents m_contents;
  int m_contentsInvoice = 0;  // the invoice m_contents was built for
  int m_selectedContentsRow = -1;
  bool m_filling = false;
};

}  // namespace vls::finance::ui
