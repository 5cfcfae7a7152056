#include "finance/ui/paymentdialogs.h"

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
#include <QVBoxLayout>

namespace vls::finance::ui {

namespace {

// A comma becomes a point; the apostrophe and the percent sign are dropped.
void FilterAmountKeys(QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.')).remove(QLatin1Char('\'')).remove(QLatin1Char('%'));
    if (t != text) edit->setText(t);
  });
}

}  // namespace

TInsertComp21::TInsertComp21(const FinanceHost& host, QWidget* parent) : QDialog(parent), m_host(host) {
  setObjectName(QStringLiteral("TInsertComp21"));
  auto* form = new QFormLayout;
  Label1 = new QLabel(this);
  Editnumord = NamedWidget(new QLineEdit(this), "Editnumord");
  Label2 = new QLabel(this);
  Combofopl = NamedWidget(new QComboBox(this), "Combofopl");
  Label8 = new QLabel(this);
  DateP = vls::ui::DayPicker(this, "DateP");
  Label5 = new QLabel(this);
  EditLAll = NamedWidget(new QLineEdit(this), "EditLAll");
  FilterAmountKeys(Editnumord);
  FilterAmountKeys(EditLAll);
  form->addRow(Label1, Editnumord);
  form->addRow(Label2, Combofopl);
  form->addRow(Label8, DateP);
  form->addRow(Label5, EditLAll);
  Button1 = NamedWidget(new QPushButton(this), "Button1");
  Button1->setDefault(true);
  Button2 = NamedWidget(new QPushButton(this), "Button2");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button2);
  buttons->addStretch();
  buttons->addWidget(Button1);
  auto* v = new QVBoxLayout(this);
  v->addLayout(form);
  v->addLayout(buttons);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TInsertComp21::Start(const QString& caption, const QStringList& forms) {
  setWindowTitle(caption);
  Label1->setText(m_host.T(527));
  Label2->setText(m_host.T(1252));
  Label8->setText(m_host.T(1249));
  Label5->setText(m_host.T(952));
  Button1->setText(m_host.T(368));
  Button2->setText(m_host.T(367));
  Editnumord->clear();
  EditLAll->clear();
  Combofopl->clear();
  Combofopl->addItems(forms);
  Combofopl->setCurrentIndex(0);
  DateP->setDate(QDate::currentDate());
}

void TInsertComp21::done(int result) {
  if (result == QDialog::Accepted && Combofopl->currentIndex() < 0) {
    if (m_host.prompt) m_host.prompt->warning(m_host.T(52), m_host.T(1263));
    return;
  }
  QDialog::done(result);
}

TInsertComp11::TInsertComp11(const FinanceHost& host, QWidget* parent) : QDialog(parent), m_host(host) {
  setObjectName(QStringLiteral("TInsertComp11"));
  auto* v = new QVBoxLayout(this);
  LabelClient = NamedWidget(new QLabel(this), "LabelClient");
  LabelAllprice = NamedWidget(new QLabel(this), "LabelAllprice");
  Label2 = NamedWidget(new QLabel(this), "Label2");
  BitBtn1 = NamedWidget(new QPushButton(this), "BitBtn1");
  v->addWidget(LabelClient);
  v->addWidget(LabelAllprice);
  auto* prepay = new QHBoxLayout;
  prepay->addWidget(Label2, 1);
  prepay->addWidget(BitBtn1);
  v->addLayout(prepay);
  auto* form = new QFormLayout;
  Label1 = new QLabel(this);
  Editallprice = NamedWidget(new QLineEdit(this), "Editallprice");
  Label3 = new QLabel(this);
  Combofopl = NamedWidget(new QComboBox(this), "Combofopl");
  Label4 = new QLabel(this);
  BalBeg = vls::ui::DayPicker(this, "BalBeg");
  Label10 = new QLabel(this);
  EditPrim = NamedWidget(new QLineEdit(this), "EditPrim");
  form->addRow(Label1, Editallprice);
  form->addRow(Label3, Combofopl);
  form->addRow(Label4, BalBeg);
  form->addRow(Label10, EditPrim);
  v->addLayout(form);
  CheckBox1 = NamedWidget(new QCheckBox(this), "CheckBox1");
  CheckBox1->hide();
  Button1 = NamedWidget(new QPushButton(this), "Button1");
  Button1->setDefault(true);
  Button2 = NamedWidget(new QPushButton(this), "Button2");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button2);
  buttons->addStretch();
  buttons->addWidget(Button1);
  v->addLayout(buttons);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Combofopl, qOverload<int>(&QComboBox::activated), this, &TInsertComp11::FormChosen);
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    Editallprice->setText(AmountDue > PrepaymentAvailable ? vls::FloatToSqlText(AmountDue - PrepaymentAvailable)
                                                          : QStringLiteral("0"));
  });
}

void TInsertComp11::Start(bool usePrepayment, const QString& clientName, double due, const QStringList& forms,
                          std::function<double(int item)> prepaymentOf) {
  m_prepaymentOf = std::move(prepaymentOf);
  CheckBox1->setChecked(usePrepayment);
  setWindowTitle(m_host.T(1265));
  Label1->setText(m_host.T(527));
  Label3->setText(m_host.T(1252));
  Label4->setText(m_host.T(1249));
  Label10->setText(m_host.T(952));
  BitBtn1->setText(m_host.T(1245));
  Button1->setText(m_host.T(368));
  Button2->setText(m_host.T(367));
  AmountDue = due;
  PrepaymentAvailable = 0;
  Label2->setText(m_host.T(1250) + QStringLiteral(": ") + vls::FloatToSqlTextF(0, 2));
  LabelClient->setText(m_host.T(603) + QStringLiteral(": ") + clientName);
  LabelAllprice->setText(m_host.T(527) + QStringLiteral(": ") + vls::FloatToSqlTextF(due, 2));
  BalBeg->setDate(QDate::currentDate());
  Editallprice->clear();
  EditPrim->clear();
  Combofopl->clear();
  Combofopl->addItems(forms);
  Combofopl->setCurrentIndex(-1);
  BitBtn1->setEnabled(false);
  Editallprice->setEnabled(false);
  Button1->setEnabled(false);
}

void TInsertComp11::FormChosen() {
  const int item = Combofopl->currentIndex();
  if (item < 0) return;
  BitBtn1->setEnabled(true);
  Button1->setEnabled(true);
  if (CheckBox1->isChecked() && m_prepaymentOf) PrepaymentAvailable = m_prepaymentOf(item);
  if (PrepaymentAvailable > AmountDue) {
    Editallprice->setEnabled(false);
    Editallprice->setText(QStringLiteral("0"));
  } else {
    Editallprice->setEnabled(true);
  }
  Label2->setText(m_host.T(1250) + QStringLiteral(": ") + vls::FloatToSqlTextF(PrepaymentAvailable, 2));
}

void TInsertComp11::done(int result) {
  if (result == QDialog::Accepted && Combofopl->currentIndex() < 0) {
    if (m_host.prompt) m_host.prompt->warning(m_host.T(52), m_host.T(1263));
    return;
  }
  QDialog::done(result);
}

TFormViewInfo::TFormViewInfo(const FinanceHost& host, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("TFormViewInfo"));
  setFixedSize(275, 114);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  auto* bar = new QHBoxLayout;
  Panel1 = NamedWidget(new QLabel(host.T(1949), this), "Panel1");
  QFont bold = Panel1->font();
  bold.setBold(true);
  Panel1->setFont(bold);
  SpeedButton1 = NamedWidget(new QToolButton(this), "SpeedButton1");
  SpeedButton1->setText(QStringLiteral("×"));
  SpeedButton1->setAutoRaise(true);
  bar->addWidget(Panel1, 1);
  bar->addWidget(SpeedButton1);
  layout->addLayout(bar);
  StringGrid1 = NamedWidget(new QTableWidget(0, 2, this), "StringGrid1");
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->verticalHeader()->setDefaultSectionSize(18);
  StringGrid1->setColumnWidth(0, 183);
  StringGrid1->setColumnWidth(1, 64);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->viewport()->installEventFilter(this);
  layout->addWidget(StringGrid1, 1);
  connect(SpeedButton1, &QToolButton::clicked, this, &QWidget::hide);
}

void TFormViewInfo::Fill(const QList<QStringList>& rows) {
  StringGrid1->clearContents();
  StringGrid1->setRowCount(int(rows.size()));
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < 2; ++c) {
      auto* item = new QTableWidgetItem(rows[r].value(c));
      if (c == 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      StringGrid1->setItem(r, c, item);
    }
}

bool TFormViewInfo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StringGrid1->viewport() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    hide();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vls::finance::ui

#include "moc_paymentdialogs.cpp"
