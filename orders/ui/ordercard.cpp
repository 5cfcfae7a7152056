#include "orders/ui/ordercard.h"

#include "orders/flagscope.h"
#include "orders/orderscontext.h"
#include "orders/orderscontroller.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace vls::orders::ui {

namespace {

template <typename W>
W* Named(W* w, const char* name) {
  w->setObjectName(QLatin1String(name));
  return w;
}

QLabel* Caption(const char* name, const QString& text, QWidget* parent) {
  return Named(new QLabel(text, parent), name);
}

QToolButton* Tool(const char* name, const QString& hint, QWidget* parent) {
  auto* b = Named(new QToolButton(parent), name);
  b->setToolTip(hint);
  b->setText(hint);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

QDateEdit* DatePicker(const char* name, QWidget* parent) {
  auto* d = Named(new QDateEdit(parent), name);
  d->setCalendarPopup(true);
  d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  return d;
}

// A read-only field showing a stored date.
QLineEdit* Stored(const char* name, QWidget* parent) {
  auto* e = Named(new QLineEdit(parent), name);
  e->setReadOnly(true);
  return e;
}

QWidget* Pair(QWidget* a, QWidget* b, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(a);
  l->addWidget(b);
  return w;
}

// A stored date as the card shows it ("" for none).
QString DateText(const RowSet& row, const char* column, bool withTime = false) {
  const QString c = QLatin1String(column);
  if (row.isNull(c) || row.asDouble(c) < 1) return {};
  return fromDayNumber(row.asDouble(c)).toString(withTime ? QStringLiteral("dd.MM.yyyy hh:mm") : QStringLiteral("dd.MM.yyyy"));
}

void SelectItemText(QComboBox* box, const QString& text) {
  box->setCurrentIndex(0);
  for (int i = 1; i < box->count(); ++i)
    if (box->itemText(i) == text) {
      box->setCurrentIndex(i);
      return;
    }
}

}  // namespace

QStringList TOrderCard::TimeItems() {
  QStringList items{QString()};
  for (int m = 6 * 60; m <= 21 * 60; m += 30)
    items << QStringLiteral("%1:%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
  return items;
}

TOrderCard::TOrderCard(OrdersTab& tab, QWidget* parent) : QWidget(parent), m_tab(tab) {
  auto* root = new QVBoxLayout(this);
  ToolBarOrders = Named(new QToolBar(this), "ToolBarOrders");
  InsertZakazButton = Tool("InsertZakazButton", QStringLiteral("Добавить"), this);
  ToolButtonDeleteOrder = Tool("ToolButtonDeleteOrder", QStringLiteral("Удалить"), this);
  ToolButtonCopyOrder = Tool("ToolButtonCopyOrder", QStringLiteral("Создать копию"), this);
  for (QToolButton* b : {InsertZakazButton, ToolButtonDeleteOrder, ToolButtonCopyOrder})
    ToolBarOrders->addWidget(b);
  root->addWidget(ToolBarOrders);
  DBText4 = Named(new QLabel(this), "DBText4");
  root->addWidget(DBText4);

  Panel29 = Named(new QWidget(this), "Panel29");
  auto* grid = new QGridLayout(Panel29);
  int row = 0;
  auto line = [&](const char* labelName, const QString& caption, QWidget* a, QWidget* b = nullptr) {
    grid->addWidget(Caption(labelName, caption, Panel29), row, 0);
    grid->addWidget(a, row, 1, 1, b ? 1 : 2);
    if (b) grid->addWidget(b, row, 2);
    ++row;
  };
  DBEdit1 = Named(new QLineEdit(Panel29), "DBEdit1");
  DBEdit28 = Named(new QLineEdit(Panel29), "DBEdit28");
  line("Label14", QStringLiteral("Номер"), DBEdit1, DBEdit28);
  DBEdit49 = Named(new QLineEdit(Panel29), "DBEdit49");
  line("Label180", QStringLiteral("Договор"), DBEdit49);
  DateDog = DatePicker("DateDog", Panel29);
  DBEdit52 = Stored("DBEdit52", Panel29);
  line("Label291", QStringLiteral("Дата"), DBEdit52, DateDog);
  DBEdit4 = Named(new QLineEdit(Panel29), "DBEdit4");
  line("Label85", QStringLiteral("Произв.№"), DBEdit4);
  DatePlan = Named(new QDateEdit(Panel29), "DatePlan");
  DatePlan->setCalendarPopup(true);
  DatePlan->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  ComboBox10 = Named(new QComboBox(Panel29), "ComboBox10");
  ComboBox10->addItems(TimeItems());
  line("Label113", QStringLiteral("План"), DatePlan, ComboBox10);
  DBEdit44 = Stored("DBEdit44", Panel29);
  grid->addWidget(DBEdit44, row++, 1, 1, 2);
  DBEdit2 = Named(new QComboBox(Panel29), "DBEdit2");
  DBEdit2->setEditable(true);
  BitBtn2 = Named(new QPushButton(QStringLiteral("Клиенты"), Panel29), "BitBtn2");
  auto* clientButtons = new QWidget(Panel29);
  auto* cb = new QHBoxLayout(clientButtons);
  cb->setContentsMargins(0, 0, 0, 0);
  BitBtn49 = Named(new QPushButton(QStringLiteral("..."), clientButtons), "BitBtn49");
  BitBtn48 = Named(new QPushButton(QStringLiteral("X"), clientButtons), "BitBtn48");
  BitBtn50 = Named(new QPushButton(QStringLiteral("i"), clientButtons), "BitBtn50");
  BitBtn50->setToolTip(QStringLiteral("Показать данные клиента из заказа"));
  for (QPushButton* b : {BitBtn49, BitBtn48, BitBtn50, BitBtn2}) cb->addWidget(b);
  line("Label4", QStringLiteral("Клиент"), DBEdit2, clientButtons);
  DBEdit35 = Named(new QLineEdit(Panel29), "DBEdit35");
  line("Label10", QStringLiteral("Компания"), DBEdit35);
  DBEdit50 = Named(new QLineEdit(Panel29), "DBEdit50");
  line("Label140", QStringLiteral("ФИО"), DBEdit50);
  Edit40 = Named(new QLineEdit(Panel29), "Edit40");
  line("Label307", QStringLiteral("Адрес"), Edit40);
  DBEdit6 = Named(new QLineEdit(Panel29), "DBEdit6");
  line("Label5", QStringLiteral("Город"), DBEdit6);
  DBEdit10 = Named(new QLineEdit(Panel29), "DBEdit10");
  line("Label19", QStringLiteral("Телефон"), DBEdit10);
  DBEdit13 = Named(new QLineEdit(Panel29), "DBEdit13");
  line("Label17", QStringLiteral("E-mail"), DBEdit13);
  DBEdit5 = Named(new QLineEdit(Panel29), "DBEdit5");
  line("Label1", QStringLiteral("Адрес монт."), DBEdit5);
  ComboCatalog = Named(new QComboBox(Panel29), "ComboCatalog");
  line("Label2", QStringLiteral("Каталог"), ComboCatalog);
  DBLookupComboBox2 = Named(new QComboBox(Panel29), "DBLookupComboBox2");
  line("Label6", QStringLiteral("Фактура"), DBLookupComboBox2);
  DBLookupComboBox3 = Named(new QComboBox(Panel29), "DBLookupComboBox3");
  PanelColor = Named(new QWidget(Panel29), "PanelColor");
  PanelColor->setFixedSize(24, 18);
  PanelColor->setAutoFillBackground(true);
  line("Label7", QStringLiteral("Цвет"), DBLookupComboBox3, PanelColor);
  DBLookupComboBox4 = Named(new QComboBox(Panel29), "DBLookupComboBox4");
  DBLookupComboBox4->addItems({QStringLiteral("видимый"), QStringLiteral("невидимый"), QStringLiteral("без гарпуна")});
  line("Label12", QStringLiteral("Гарпун"), DBLookupComboBox4);
  DBCheckBox1 = Named(new QCheckBox(QStringLiteral("Многофактурность"), Panel29), "DBCheckBox1");
  grid->addWidget(DBCheckBox1, row++, 1, 1, 2);
  DBMemoPrim = Named(new QPlainTextEdit(Panel29), "DBMemoPrim");
  DBMemoPrim->setMaximumHeight(70);
  line("Label136", QStringLiteral("Описание"), DBMemoPrim);
  Edit17 = Named(new QLineEdit(Panel29), "Edit17");
  Edit18 = Named(new QLineEdit(Panel29), "Edit18");
  Edit17->hide();
  Edit18->hide();
  ComboBoxid_manmont = Named(new QComboBox(Panel29), "ComboBoxid_manmont");
  ComboBoxid_manmont->hide();
  BitBtn1 = Named(new QPushButton(QStringLiteral("OK"), Panel29), "BitBtn1");
  BitBtn1->hide();
  root->addWidget(Panel29);
  // The column sizes of the order row: a server database refuses longer texts.
  const std::pair<QLineEdit*, int> sizes[] = {{DBEdit1, 50}, {DBEdit28, 50}, {DBEdit49, 30}, {DBEdit5, 50},
                                              {DBEdit35, 50}, {DBEdit50, 50}, {DBEdit6, 50}, {Edit40, 100},
                                              {DBEdit10, 50}, {DBEdit13, 50}, {Edit17, 50}, {Edit18, 50}};
  for (const auto& [edit, size] : sizes) edit->setMaxLength(size);

  Panel2 = Named(new QGroupBox(QStringLiteral("Оплата"), this), "Panel2");
  auto* pay = new QFormLayout(Panel2);
  DBEdit37 = Named(new QLineEdit(Panel2), "DBEdit37");
  DBEdit37->setReadOnly(true);
  DBEdit36 = Named(new QLineEdit(Panel2), "DBEdit36");
  DBEdit36->setReadOnly(true);
  DBEdit36->setMaxLength(50);
  DBComboBox1 = Named(new QComboBox(Panel2), "DBComboBox1");
  DBComboBox1->addItems({QStringLiteral("наличные"), QStringLiteral("безналичные"), QStringLiteral("карточка")});
  ComboBox5 = Named(new QComboBox(Panel2), "ComboBox5");
  ComboBox5->addItems({QStringLiteral("не оплачен"), QStringLiteral("оплачен"), QStringLiteral("недоплачен")});
  ComboBox5->setEnabled(false);
  DBComboBox2 = Named(new QComboBox(Panel2), "DBComboBox2");
  DBComboBox2->setEditable(true);
  DBComboBox2->addItems({QStringLiteral("самовывоз"), QStringLiteral("автобус"),
                         QStringLiteral("транспортная компания"), QStringLiteral("монтаж"),
                         QStringLiteral("доставка"), QStringLiteral("Гл. офис"), QStringLiteral("Доп. офис")});
  ComboBox9 = Named(new QComboBox(Panel2), "ComboBox9");
  ComboBox9->addItems(TimeItems());
  pay->addRow(Caption("Label89", QStringLiteral("Сумма"), Panel2), DBEdit37);
  pay->addRow(Caption("Label88", QStringLiteral("Счет"), Panel2), DBEdit36);
  pay->addRow(Caption("Label87", QStringLiteral("Форма"), Panel2), DBComboBox1);
  pay->addRow(Caption("Label86", QStringLiteral("Оплата"), Panel2), ComboBox5);
  DateS = DatePicker("DateS", Panel2);
  DBEdit41 = Stored("DBEdit41", Panel2);
  pay->addRow(Caption("Label90", QStringLiteral("Дата оплаты"), Panel2), Pair(DBEdit41, DateS, Panel2));
  DateP = DatePicker("DateP", Panel2);
  DBEdit43 = Stored("DBEdit43", Panel2);
  pay->addRow(Caption("Label96", QStringLiteral("План"), Panel2), Pair(DBEdit43, DateP, Panel2));
  DateD = DatePicker("DateD", Panel2);
  DBEdit42 = Stored("DBEdit42", Panel2);
  pay->addRow(Caption("Label93", QStringLiteral("Факт"), Panel2), Pair(DBEdit42, DateD, Panel2));
  pay->addRow(Caption("Label92", QStringLiteral("Способ"), Panel2), DBComboBox2);
  pay->addRow(Caption("Label15", QStringLiteral("Время"), Panel2), ComboBox9);
  root->addWidget(Panel2);

  auto* defect = Named(new QGroupBox(QStringLiteral("Брак"), this), "PanelBrak");
  auto* df = new QFormLayout(defect);
  DBCheckBox2 = Named(new QCheckBox(QStringLiteral("Брак"), defect), "DBCheckBox2");
  Edit_brak = Named(new QLineEdit(defect), "Edit_brak");
  Edit_brakman = Named(new QLineEdit(defect), "Edit_brakman");
  Edit_brak->setMaxLength(250);
  Edit_brakman->setMaxLength(50);
  df->addRow(DBCheckBox2);
  df->addRow(Caption("Label97", QStringLiteral("Причина"), defect), Edit_brak);
  df->addRow(Caption("Label118", QStringLiteral("Ответственный"), defect), Edit_brakman);
  Datebrak = DatePicker("Datebrak", defect);
  DBEdit47 = Stored("DBEdit47", defect);
  df->addRow(Caption("Label119", QStringLiteral("Дата брака"), defect), Pair(DBEdit47, Datebrak, defect));
  BitBtn21 = Named(new QPushButton(QStringLiteral("OK"), defect), "BitBtn21");
  df->addRow(BitBtn21);
  root->addWidget(defect);
  Label3 = Caption("Label3", QStringLiteral("Заказ"), this);
  root->addWidget(Label3);
  root->addStretch(1);
}

void TOrderCard::EnableOrderCard(bool enabled) {
  Panel29->setEnabled(enabled);
  for (QWidget* w : std::initializer_list<QWidget*>{
           DBEdit1, DBEdit28, DBEdit2, DBEdit5, DBEdit6, DBEdit10, DBEdit13, DBEdit50, DBEdit35, DBEdit49,
           DatePlan, DBEdit4, DBCheckBox1, BitBtn1, DBLookupComboBox2, DBLookupComboBox3,
           DBLookupComboBox4, DBMemoPrim})
    w->setEnabled(enabled);
}

void TOrderCard::ShowOrderCard() {
  OrdersController& c = m_tab.Controller();
  FlagScope filling(c.OrderCardReady, false);
  const RowSet& row = c.TableZakaz();
  DBText4->setText(c.CaptionText());
  if (row.isEmpty()) {
    for (QLineEdit* e : {DBEdit35, DBEdit50, DBEdit6, Edit40, DBEdit10, DBEdit13, Edit17, Edit18, DBEdit37,
                         DBEdit36, DBEdit1, DBEdit28, DBEdit5, DBEdit4, DBEdit49, Edit_brak, Edit_brakman,
                         DBEdit52, DBEdit44, DBEdit43, DBEdit42, DBEdit41, DBEdit47})
      e->clear();
    DBEdit2->setEditText(QString());
    DBComboBox1->setCurrentIndex(-1);
    DBComboBox2->setEditText(QString());
    DBMemoPrim->clear();
    for (QComboBox* b : {DBLookupComboBox2, DBLookupComboBox3, ComboCatalog}) b->setCurrentIndex(-1);
    DBLookupComboBox3->clear();
    ComboBox10->setCurrentIndex(0);
    DatePlan->setDate(c.Context().today());
    DBCheckBox1->setChecked(false);
    DBCheckBox2->setChecked(false);
    ComboBoxid_manmont->setCurrentIndex(-1);
    DBLookupComboBox4->setCurrentIndex(-1);
    EnableOrderCard(false);
    return;
  }

  // Client data: the client base in the local mode, the order's own copy in
  // the networked mode.
  for (QLineEdit* e : {Edit40, DBEdit35, DBEdit6, DBEdit50, DBEdit10, Edit17, Edit18, DBEdit13}) e->clear();
  DBEdit2->setEditText(QString());
  RowSet client;
  if (!c.Context().networked()) {
    client = c.Context().db.query(QStringLiteral("select * from client where id_server=? order by id_client"),
                                  {row.asInt(QStringLiteral("id_client"))});
  } else {
    client = row;
  }
  if (!client.isEmpty()) {
    auto put = [&](QLineEdit* e, const char* column) {
      const QString v = client.asString(QLatin1String(column));
      if (!v.isEmpty()) e->setText(v);
    };
    const QString name = client.asString(QStringLiteral("name"));
    if (!name.isEmpty()) DBEdit2->setEditText(name);
    put(Edit40, "ulica");
    put(DBEdit35, "company");
    put(DBEdit6, "gorod");
    put(DBEdit50, "name");
    put(DBEdit10, "tel");
    put(DBEdit13, "email");
  }
  Edit17->setText(row.asString(QStringLiteral("name")));
  Edit18->setText(row.asString(QStringLiteral("tel")));

  const double amount = row.asDouble(QStringLiteral("allprice"));
  DBEdit37->setText(amount > 0 ? FloatToSqlText(amount) : QString());
  DBEdit36->setText(row.asString(QStringLiteral("numschet")));
  DBComboBox1->setCurrentIndex(DBComboBox1->findText(row.asString(QStringLiteral("formopl"))));
  const int paid = LeadingInt(row.asString(QStringLiteral("stateopl")));
  ComboBox5->setCurrentIndex(paid >= 0 && paid < ComboBox5->count() ? paid : -1);
  QPalette pal = ComboBox5->palette();
  pal.setColor(QPalette::ButtonText, ComboBox5->currentIndex() == 0 ? QColor(128, 0, 0) : QColor(Qt::black));
  pal.setColor(QPalette::Text, pal.color(QPalette::ButtonText));
  ComboBox5->setPalette(pal);

  const double plan = row.asDouble(QStringLiteral("dateplan"));
  SelectItemText(ComboBox10, row.isNull(QStringLiteral("dateplan"))
                                 ? QString()
                                 : fromDayNumber(plan).time().toString(QStringLiteral("hh:mm")));
  SelectItemText(ComboBox9, row.isNull(QStringLiteral("datedost"))
                                ? QString()
                                : fromDayNumber(row.asDouble(QStringLiteral("datedost"))).time().toString(QStringLiteral("hh:mm")));
  DatePlan->setDate(std::floor(plan) > 20000 ? dateFromDayNumber(plan) : c.Context().today());

  DBCheckBox1->setChecked(row.asBool(QStringLiteral("spayk")));
  DBCheckBox2->setChecked(row.asBool(QStringLiteral("flbrak")));
  DBComboBox2->setEditText(row.asString(QStringLiteral("dost")));
  DBMemoPrim->setPlainText(row.asString(QStringLiteral("prim")));
  DBEdit1->setText(row.asString(QStringLiteral("numzaks")));
  DBEdit28->setText(row.asString(QStringLiteral("dvers")));
  DBEdit5->setText(row.asString(QStringLiteral("zakulica")));
  Edit_brak->setText(row.asString(QStringLiteral("primbrak")));
  Edit_brakman->setText(row.asString(QStringLiteral("brakman")));
  DBEdit4->setText(row.asString(QStringLiteral("proizvnum")));
  DBEdit49->setText(row.asString(QStringLiteral("ndogovor")));
  DBEdit52->setText(DateText(row, "datedogovor"));
  DBEdit44->setText(DateText(row, "dateplan", true));
  DBEdit43->setText(DateText(row, "datedost", true));
  DBEdit42->setText(DateText(row, "dateotgr"));
  DBEdit41->setText(DateText(row, "schetdate"));
  DBEdit47->setText(DateText(row, "brakdate"));
  const QDate today = c.Context().today();
  auto pick = [&](QDateEdit* picker, const char* column) {
    const QString col = QLatin1String(column);
    picker->setDate(row.asDouble(col) >= 1 ? dateFromDayNumber(row.asDouble(col)) : today);
  };
  pick(DateDog, "datedogovor");
  pick(DateP, "datedost");
  pick(DateD, "dateotgr");
  pick(DateS, "schetdate");
  pick(Datebrak, "brakdate");

  const int harpoon = row.asInt(QStringLiteral("id_garpun")) - 1;
  DBLookupComboBox4->setCurrentIndex(harpoon >= 0 && harpoon < DBLookupComboBox4->count() ? harpoon : -1);
  EnableOrderCard(c.CardEditable());
}

}  // namespace vls::orders::ui
