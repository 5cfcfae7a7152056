/*
 * Builds the payment dialogs and the invoice contents pop-up in code and keeps their input rules.
 * The constructors create and connect the widgets; Start then fills captions, forms of payment and
 * default values, so it has to run before a dialog is executed. The answers stay in the public
 * widgets, where the caller reads them after acceptance. Both dialogs pass their closing through
 * done, which refuses acceptance while no form of payment is chosen. In TInsertComp11 the chosen
 * form, the prepayment box and the amount field depend on one another, and FormChosen brings them
 * back into step after a change.
 */
#include "finance/ui/paymentdialogs.h"

#include "construct/textids.h"
#include "images/textids.h"
#include "orders/textids.h"
#include "clients/textids.h"
#include "stock/textids.h"
#include "finance/textids.h"
#include "finance/ui/financehost.h"
#include "platform/numtext.h"
#include "platform/prompt.h"
#include "platform/ui/daypicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableWidget>
#include <QToolButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vls::finance::ui {

namespace {

// A comma becomes a point; the apostrophe and the percent sign are dropped.
void FilterAmountKeys(QLineEdit* edit) {
  // textEdited comes from the user's input and not from setText, so the correction below does not
  // call itself again. Typing 12,5 gives 12.5, and 10% gives 10.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.')).remove(QLatin1Char('\'')).remove(QLatin1Char('%'));
    // Set only when something changed, because setText moves the cursor to the end and would
    // disturb typing in the middle of a number.
    if (t != text) edit->setText(t);
  });
}

}  // namespace

// The host is held by reference, so it must outlive the dialog. Labels and buttons have no text
// until Start, which lets one dialog serve several commands under different captions.
TInsertComp21::TInsertComp21(const FinanceHost& host, QWidget* parent) : QDialog(parent), m_host(host) {
  setObjectName(QStringLiteral("TInsertComp21"));
  auto* form = new QFormLayout;
  LabelAmount = new QLabel(this);
  Editnumord = NamedWidget(new QLineEdit(this), "Editnumord");
  LabelPaymentForm = new QLabel(this);
  Combofopl = NamedWidget(new QComboBox(this), "Combofopl");
  LabelDate = new QLabel(this);
  DateP = vls::ui::DayPicker(this, "DateP");
  LabelComment = new QLabel(this);
  EditLAll = NamedWidget(new QLineEdit(this), "EditLAll");
  FilterAmountKeys(Editnumord);
  FilterAmountKeys(EditLAll);
  form->addRow(LabelAmount, Editnumord);
  form->addRow(LabelPaymentForm, Combofopl);
  form->addRow(LabelDate, DateP);
  form->addRow(LabelComment, EditLAll);
  ButtonOk = NamedWidget(new QPushButton(this), "Button1");
  ButtonOk->setDefault(true);
  ButtonCancel = NamedWidget(new QPushButton(this), "Button2");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ButtonCancel);
  buttons->addStretch();
  buttons->addWidget(ButtonOk);
  auto* v = new QVBoxLayout(this);
  v->addLayout(form);
  v->addLayout(buttons);
  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TInsertComp21::Start(const QString& caption, const QStringList& forms) {
  setWindowTitle(caption);
  LabelAmount->setText(m_host.T(vls::txt::AmountOrders));
  LabelPaymentForm->setText(m_host.T(vls::txt::PaymentsForm));
  LabelDate->setText(m_host.T(vls::txt::PaymentsDate));
  LabelComment->setText(m_host.T(vls::txt::Comments));
  ButtonOk->setText(m_host.T(vls::txt::OK));
  ButtonCancel->setText(m_host.T(vls::txt::Cancel));
  Editnumord->clear();
  EditLAll->clear();
  Combofopl->clear();
  Combofopl->addItems(forms);
  // With an empty list of forms this leaves the index at -1, and done then refuses acceptance.
  Combofopl->setCurrentIndex(0);
  DateP->setDate(QDate::currentDate());
}

// Accept and reject both end here. Returning without the base call keeps the dialog open with its
// fields intact, so the user can choose a form and press again; a cancel is let through without a
// check.
void TInsertComp21::done(int result) {
  if (result == QDialog::Accepted && Combofopl->currentIndex() < 0) {
    if (m_host.prompt) m_host.prompt->warning(m_host.T(vls::txt::Information), m_host.T(vls::txt::SetFormPayment));
    return;
  }
  QDialog::done(result);
}

TInsertComp11::TInsertComp11(const FinanceHost& host, QWidget* parent) : QDialog(parent), m_host(host) {
  setObjectName(QStringLiteral("TInsertComp11"));
  auto* v = new QVBoxLayout(this);
  LabelClient = NamedWidget(new QLabel(this), "LabelClient");
  LabelAllprice = NamedWidget(new QLabel(this), "LabelAllprice");
  LabelPrepayment = NamedWidget(new QLabel(this), "Label2");
  ButtonUsePrepayment = NamedWidget(new QPushButton(this), "BitBtn1");
  v->addWidget(LabelClient);
  v->addWidget(LabelAllprice);
  auto* prepay = new QHBoxLayout;
  prepay->addWidget(LabelPrepayment, 1);
  prepay->addWidget(ButtonUsePrepayment);
  v->addLayout(prepay);
  auto* form = new QFormLayout;
  LabelAmount = new QLabel(this);
  Editallprice = NamedWidget(new QLineEdit(this), "Editallprice");
  LabelPaymentForm = new QLabel(this);
  Combofopl = NamedWidget(new QComboBox(this), "Combofopl");
  LabelDate = new QLabel(this);
  BalBeg = vls::ui::DayPicker(this, "BalBeg");
  LabelComment = new QLabel(this);
  EditPrim = NamedWidget(new QLineEdit(this), "EditPrim");
  form->addRow(LabelAmount, Editallprice);
  form->addRow(LabelPaymentForm, Combofopl);
  form->addRow(LabelDate, BalBeg);
  form->addRow(LabelComment, EditPrim);
  v->addLayout(form);
  // Shown and live: the client's open prepayment is offered by both payment
  // commands, and taken when ticked, so it is neither forgotten nor
  // collected twice.
  CheckUsePrepayment = NamedWidget(new QCheckBox(this), "CheckBox1");
  v->addWidget(CheckUsePrepayment);
  ButtonOk = NamedWidget(new QPushButton(this), "Button1");
  ButtonOk->setDefault(true);
  ButtonCancel = NamedWidget(new QPushButton(this), "Button2");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ButtonCancel);
  buttons->addStretch();
  buttons->addWidget(ButtonOk);
  v->addLayout(buttons);
  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  // activated reports a choice made by the user and not one made by setCurrentIndex, so Start has
  // to call FormChosen itself after preselecting a form.
  connect(Combofopl, qOverload<int>(&QComboBox::activated), this, &TInsertComp11::FormChosen);
  // Ticking the box changes how much prepayment counts, so the amounts are worked out again.
  // Before a form is chosen there is nothing to look up, and the controls stay disabled.
  connect(CheckUsePrepayment, &QCheckBox::toggled, this, [this] {
    if (Combofopl->currentIndex() >= 0) FormChosen();
  });
  // Proposes the money still to be received after the prepayment: with 1000 due and 300 available
  // it writes 700, with 300 due and 300 or more available it writes 0. With the box unticked
  // PrepaymentAvailable is 0, so the whole sum due is proposed.
  connect(ButtonUsePrepayment, &QPushButton::clicked, this, [this] {
    Editallprice->setText(AmountDue > PrepaymentAvailable ? vls::FloatToSqlText(AmountDue - PrepaymentAvailable)
                                                          : QStringLiteral("0"));
  });
}

// Resets the dialog for one payment. No form is preselected and the amount, the prepayment button
// and OK stay disabled until FormChosen runs, because the open prepayment depends on the form. The
// callback is kept after the call, so whatever it refers to must live as long as the dialog is in
// use.
void TInsertComp11::Start(bool usePrepayment, const QString& clientName, double due, const QStringList& forms,
                          std::function<double(int item)> prepaymentOf) {
  m_prepaymentOf = std::move(prepaymentOf);
  // The combo box still holds the forms and the choice of the previous use here. Without the
  // blocker, a change of the tick would run FormChosen on that old choice with the new callback.
  const QSignalBlocker quiet(CheckUsePrepayment);
  CheckUsePrepayment->setChecked(usePrepayment);
  CheckUsePrepayment->setText(m_host.T(vls::txt::Prepayment2));
  setWindowTitle(m_host.T(vls::txt::Debit));
  LabelAmount->setText(m_host.T(vls::txt::AmountOrders));
  LabelPaymentForm->setText(m_host.T(vls::txt::PaymentsForm));
  LabelDate->setText(m_host.T(vls::txt::PaymentsDate));
  LabelComment->setText(m_host.T(vls::txt::Comments));
  ButtonUsePrepayment->setText(m_host.T(vls::txt::Payment3));
  ButtonOk->setText(m_host.T(vls::txt::OK));
  ButtonCancel->setText(m_host.T(vls::txt::Cancel));
  AmountDue = due;
  PrepaymentAvailable = 0;
  LabelPrepayment->setText(m_host.T(vls::txt::Prepayment) + m_host.Colon() + vls::FloatToSqlTextF(0, 2));
  LabelClient->setText(m_host.T(vls::txt::ClientClientwindows) + m_host.Colon() + clientName);
  LabelAllprice->setText(m_host.T(vls::txt::AmountOrders) + m_host.Colon() + vls::FloatToSqlTextF(due, 2));
  BalBeg->setDate(QDate::currentDate());
  Editallprice->clear();
  EditPrim->clear();
  Combofopl->clear();
  Combofopl->addItems(forms);
  // Adding items to an empty combo box selects the first one by itself; -1 takes that back, so
  // that the user makes the choice.
  Combofopl->setCurrentIndex(-1);
  ButtonUsePrepayment->setEnabled(false);
  Editallprice->setEnabled(false);
  ButtonOk->setEnabled(false);
  m_open = 0;
  // Taking the prepayment into account starts on the form of payment the
  // client's open prepayment was received in: it is offered at once.
  if (usePrepayment && m_prepaymentOf)
    for (int item = 0; item < Combofopl->count(); ++item)
      if (m_prepaymentOf(item) > 0.001) {
        // The first form with more than 0.001 open wins, and later forms are not looked at. With
        // 0, 250 and 400 open in three forms, the second is chosen. When none has money, the
        // dialog stays without a form.
        Combofopl->setCurrentIndex(item);
        FormChosen();
        break;
      }
}

// Brings the controls into step with the form and the box. The callback is asked again on each
// run, so the figure belongs to the form now chosen.
void TInsertComp11::FormChosen() {
  const int item = Combofopl->currentIndex();
  if (item < 0) return;
  ButtonUsePrepayment->setEnabled(true);
  ButtonOk->setEnabled(true);
  // The open prepayment of the form is shown either way; it counts when
  // the box is ticked.
  m_open = m_prepaymentOf ? m_prepaymentOf(item) : 0;
  PrepaymentAvailable = CheckUsePrepayment->isChecked() ? m_open : 0;
  // More prepayment than debt means no new money is needed: with 1000 due and 1500 open the field
  // is locked at 0. At exactly 1000 the comparison is false and the field stays open for typing.
  if (PrepaymentAvailable > AmountDue) {
    Editallprice->setEnabled(false);
    Editallprice->setText(QStringLiteral("0"));
  } else {
    Editallprice->setEnabled(true);
    // Removes the 0 left by the locked state once the box is unticked, so the user starts from an
    // empty field. With the box ticked a 0 stays, since it may have been put there by the
    // prepayment button.
    if (Editallprice->text() == QLatin1String("0") && !CheckUsePrepayment->isChecked()) Editallprice->clear();
  }
  LabelPrepayment->setText(m_host.T(vls::txt::Prepayment) + m_host.Colon() + vls::FloatToSqlTextF(m_open, 2));
}

// The check repeats the rule of the disabled OK button, for an acceptance that arrives by another
// way.
void TInsertComp11::done(int result) {
  if (result == QDialog::Accepted && Combofopl->currentIndex() < 0) {
    if (m_host.prompt) m_host.prompt->warning(m_host.T(vls::txt::Information), m_host.T(vls::txt::SetFormPayment));
    return;
  }
  QDialog::done(result);
}

// A frameless tool window has no title bar of its own, so the bold heading and the close button
// are laid out by hand. Closing merely hides it, and the same window is filled and shown again for
// the next invoice.
TFormViewInfo::TFormViewInfo(const FinanceHost& host, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("TFormViewInfo"));
  setFixedSize(275, 114);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  auto* bar = new QHBoxLayout;
  PanelHeading = NamedWidget(new QLabel(host.T(vls::txt::InvoiceContents), this), "Panel1");
  QFont bold = PanelHeading->font();
  bold.setBold(true);
  PanelHeading->setFont(bold);
  ToolButtonClose = NamedWidget(new QToolButton(this), "SpeedButton1");
  ToolButtonClose->setText(QStringLiteral("×"));
  ToolButtonClose->setAutoRaise(true);
  bar->addWidget(PanelHeading, 1);
  bar->addWidget(ToolButtonClose);
  layout->addLayout(bar);
  GridContents = NamedWidget(new QTableWidget(0, 2, this), "StringGrid1");
  GridContents->horizontalHeader()->hide();
  GridContents->verticalHeader()->hide();
  GridContents->verticalHeader()->setDefaultSectionSize(18);
  GridContents->setColumnWidth(0, 183);
  GridContents->setColumnWidth(1, 64);
  GridContents->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridContents->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Mouse events of a table arrive at its viewport, so a filter on the table itself would not see
  // the clicks on its rows.
  GridContents->viewport()->installEventFilter(this);
  layout->addWidget(GridContents, 1);
  connect(ToolButtonClose, &QToolButton::clicked, this, &QWidget::hide);
}

// Replaces the former rows completely. value(c) gives an empty text for a row with fewer than two
// entries, so a short row leaves a blank cell; the second column is aligned right, as it holds
// sums.
void TFormViewInfo::Fill(const QList<QStringList>& rows) {
  GridContents->clearContents();
  GridContents->setRowCount(int(rows.size()));
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < 2; ++c) {
      auto* item = new QTableWidgetItem(rows[r].value(c));
      if (c == 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      GridContents->setItem(r, c, item);
    }
}

bool TFormViewInfo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == GridContents->viewport() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    hide();
    // The release is consumed, so the table does not handle the click that has just hidden its
    // window.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vls::finance::ui

#include "moc_paymentdialogs.cpp"
