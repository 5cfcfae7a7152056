#pragma once
// The two payment dialogs of the payments tab: TInsertComp21 (an amount, a
// form of payment, a date and a note: the prepayment and the refund) and
// TInsertComp11 (a payment of the chosen invoices, which may use the client's
// open prepayment). Dialogs return values; the tab writes them. TFormViewInfo
// is the small pop-up listing the orders of an invoice.

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace vls::finance::ui {

struct FinanceHost;

class TInsertComp21 : public QDialog {
  Q_OBJECT
 public:
  TInsertComp21(const FinanceHost& host, QWidget* parent);
  // Caption, empty fields, the first form and today.
  void Start(const QString& caption, const QStringList& forms);

  QLabel* LabelAmount;
  QLineEdit* Editnumord;
  QLabel* LabelPaymentForm;
  QComboBox* Combofopl;
  QLabel* LabelDate;
  QDateEdit* DateP;
  QLabel* LabelComment;
  QLineEdit* EditLAll;
  QPushButton* ButtonOk;
  QPushButton* ButtonCancel;

  void done(int result) override;

 private:
  const FinanceHost& m_host;
};

class TInsertComp11 : public QDialog {
  Q_OBJECT
 public:
  TInsertComp11(const FinanceHost& host, QWidget* parent);
  // `prepaymentOf` gives the client's open prepayment in a form (by item).
  // With `usePrepayment` the form holding an open prepayment is chosen at
  // once; the box "Учесть предоплату" stays the user's to change.
  void Start(bool usePrepayment, const QString& clientName, double due, const QStringList& forms,
             std::function<double(int item)> prepaymentOf);

  double AmountDue = 0;
  double PrepaymentAvailable = 0;

  QLabel* LabelClient;
  QLabel* LabelAllprice;
  QLabel* LabelPrepayment;
  QPushButton* ButtonUsePrepayment;
  QLabel* LabelAmount;
  QLineEdit* Editallprice;
  QLabel* LabelPaymentForm;
  QComboBox* Combofopl;
  QLabel* LabelDate;
  QDateEdit* BalBeg;
  QLabel* LabelComment;
  QLineEdit* EditPrim;
  QCheckBox* CheckUsePrepayment;
  QPushButton* ButtonOk;
  QPushButton* ButtonCancel;

  void done(int result) override;

 private:
  void FormChosen();

  const FinanceHost& m_host;
  std::function<double(int)> m_prepaymentOf;
  double m_open = 0;  // the client's open prepayment in the chosen form
};

// "Состав счета": one row per order of an invoice (number text, total),
// shown beside the click without blocking the main window. Its close button
// and a right click on its list hide it.
class TFormViewInfo : public QWidget {
  Q_OBJECT
 public:
  TFormViewInfo(const FinanceHost& host, QWidget* parent);
  void Fill(const QList<QStringList>& rows);

  QLabel* PanelHeading;
  QToolButton* ToolButtonClose;
  QTableWidget* GridContents;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vls::finance::ui
