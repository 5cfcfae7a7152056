#include "print/ui/reportdialogs.h"

#include "platform/database.h"
#include "texts/texttable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vls::print::ui {

namespace {

constexpr int TextStoreFilter = 1221, TextAllStores = 1901, TextReport = 1900;

QFont Tahoma() {
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(11);
  return f;
}

}  // namespace

TOtchForm::TOtchForm(const TextTable& texts, QWidget* parent) : QDialog(parent), m_texts(texts) {
  setObjectName(QStringLiteral("OtchForm"));
  setWindowTitle(texts.text(828));
  setFont(Tahoma());
  auto* outer = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* states = new QVBoxLayout;
  auto check = [this](const char* name, int text) {
    auto* c = new QCheckBox(m_texts.text(text), this);
    c->setObjectName(QLatin1StringView(name));
    c->setChecked(true);
    return c;
  };
  Check1 = check("Check1", 832);
  Check2 = check("Check2", 835);
  Check3 = check("Check3", 833);
  Check4 = check("Check4", 834);
  Check5 = check("Check5", 836);
  for (QCheckBox* c : {Check1, Check2, Check3, Check4, Check5}) states->addWidget(c);
  top->addLayout(states, 1);
  auto* period = new QGroupBox(this);
  auto* periodLayout = new QGridLayout(period);
  CheckBoxDateSol = check("CheckBoxDateSol", 831);
  Label1 = new QLabel(texts.text(616), period);
  Label2 = new QLabel(texts.text(615), period);
  DateBeg = new QDateEdit(QDate(2009, 3, 16), period);
  DateEnd = new QDateEdit(QDate(2009, 3, 16), period);
  DateBeg->setObjectName(QStringLiteral("DateBeg"));
  DateEnd->setObjectName(QStringLiteral("DateEnd"));
  DateBeg->setCalendarPopup(true);
  DateEnd->setCalendarPopup(true);
  periodLayout->addWidget(CheckBoxDateSol, 0, 0, 1, 2);
  periodLayout->addWidget(Label1, 1, 0);
  periodLayout->addWidget(DateBeg, 1, 1);
  periodLayout->addWidget(Label2, 2, 0);
  periodLayout->addWidget(DateEnd, 2, 1);
  top->addWidget(period);
  outer->addLayout(top);

  auto* filters = new QGroupBox(this);
  auto* grid = new QGridLayout(filters);
  auto list = [&](const char* name, QLabel*& label, int labelText, int allText, int at) {
    label = new QLabel(labelText >= 0 ? texts.text(labelText) : texts.text(TextStoreFilter), filters);
    auto* box = new QComboBox(filters);
    box->setObjectName(QLatin1StringView(name));
    box->addItem(texts.text(allText));
    box->setCurrentIndex(0);
    grid->addWidget(label, at, 0);
    grid->addWidget(box, at, 1);
    return box;
  };
  ComboBox = list("ComboBox", Label3, 829, 830, 0);
  ComboBox1 = list("ComboBox1", Label4, 974, 972, 1);
  ComboBox2 = list("ComboBox2", Label5, 975, 973, 2);
  ComboSclad = list("ComboSclad", Label6, -1, TextAllStores, 3);
  ComboSclad->setEnabled(false);
  Label6->setEnabled(false);
  outer->addWidget(filters);

  auto* buttons = new QHBoxLayout;
  Button1 = new QPushButton(texts.text(368), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  Button2 = new QPushButton(texts.text(367), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  outer->addLayout(buttons);
  resize(435, 299);
}

void TOtchForm::FillLists(Database& db) {
  ComboBox1->clear();
  ComboBox1->addItem(m_texts.text(972));
  ReportManagerIds = {0};
  const RowSet users =
      db.query(QStringLiteral("select id_man,name from movusers where is_client=0 and status=0 order by name"));
  for (int i = 0; i < users.recordCount(); ++i) {
    ComboBox1->addItem(variantToString(users.valueAt(i, QStringLiteral("name"))));
    ReportManagerIds << variantToInt(users.valueAt(i, QStringLiteral("id_man")));
  }
  ComboBox2->clear();
  ComboBox2->addItem(m_texts.text(973));
  ReportGroupIds = {0};
  const RowSet groups = db.query(QStringLiteral("select id_group,nameg from movgroup where status=0 order by nameg"));
  for (int i = 0; i < groups.recordCount(); ++i) {
    ComboBox2->addItem(variantToString(groups.valueAt(i, QStringLiteral("nameg"))));
    ReportGroupIds << variantToInt(groups.valueAt(i, QStringLiteral("id_group")));
  }
  ComboBox1->setCurrentIndex(0);
  ComboBox2->setCurrentIndex(0);
}

TFormAzak::TFormAzak(const TextTable& texts, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormAzak"));
  setWindowTitle(texts.text(TextReport));
  setFont(Tahoma());
  auto* layout = new QVBoxLayout(this);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  layout->addWidget(Memo1, 1);
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(Button1, 0, Qt::AlignRight);
  resize(662, 420);
}

void TFormAzak::ShowText(const QString& text) {
  Memo1->clear();
  Memo1->setPlainText(text);
  exec();
}

}  // namespace vls::print::ui
