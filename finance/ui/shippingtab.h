#pragma once
// The shipping tab ("Отгрузка"): the shipping specifications with their
// search and period above; the selected specification's numbers, dates, way
// of shipping, client, note and contents below, with the commands that make,
// fill, save, ship and delete specifications.

#include "finance/contents.h"
#include "finance/shippingdocuments.h"
#include "finance/ui/financehost.h"
#include "platform/rowset.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace vls::finance::ui {

class ShippingTab : public QWidget {
  Q_OBJECT
 public:
  ShippingTab(FinanceHost host, QWidget* parent);

  // Makes a shipment document of the specification shown; without the
  // documents their buttons stay off.
  void PrintDocument(ShippingDocument kind);

  void LoadList();
  void Reload(int keep);
  int CurrentSpecification() const;
  const Contents& Shown() const { return m_contents; }
  void Rebuild();

  void NewSpecification();
  void DeleteSpecification();
  void ChangeClient();
  void AddOrder();
  void Accept();
  void Ready();
  // The Delete key; with `unship` the contents' pop-up "Удалить".
  void RemoveSelectedLine(bool unship = false);

  QToolButton* ToolButtonNewSpecification;
  QToolButton* ToolButtonDeleteSpecification;
  QToolButton* ButtonDone;
  // The invoices tab's "Готово" and invoice print, for the invoice selected
  // there; off until that tab joins.
  QToolButton* ToolButtonDone;
  QToolButton* ToolButtonVatInvoice;
  QLineEdit* EditSearch;
  QComboBox* ComboSearchBy;
  QPushButton* ButtonSearch;
  QCheckBox* CheckBegS2;
  QDateEdit* DateBegS2;
  QCheckBox* CheckEndS2;
  QDateEdit* DateEndS2;
  QTableWidget* DBGridOtgr;
  QLabel* LabelHeading;
  QLineEdit* EditNumOtgr;
  QDateTimeEdit* DateOtgrp;
  QLineEdit* Editsfnum;
  QDateTimeEdit* Datesf;
  QLineEdit* Editnaklnum;
  QDateTimeEdit* Datenakl;
  QComboBox* ComboOtgr;
  QLineEdit* EditCompany;
  QPushButton* ButtonChangeClient;
  QPlainTextEdit* MemoPrimOtgr;
  QLineEdit* EditTotal;
  QLabel* LabelTotal;
  QPushButton* ButtonAccept;
  QPushButton* ButtonAddOrder;
  QPushButton* ButtonSpecification;
  QPushButton* ButtonVatInvoice;
  QPushButton* ButtonTorg12;
  QPushButton* ButtonCeilingNote;
  QPushButton* ButtonComponentsNote;
  QCheckBox* Checkeasyschet1;
  QTableWidget* StringOtgr;
  QAction* ActionRemoveLine;  // the contents' pop-up "Удалить"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Load(int keep, bool always);
  void Show(const vls::RowSet& rows, int keep);
  void CurrentChanged();
  void BuildContents(int specIndex);

  FinanceHost m_host;
  vls::RowSet m_rows;
  Contents m_contents;
  int m_selectedContentsRow = -1;
  bool m_filling = false;
};

}  // namespace vls::finance::ui
