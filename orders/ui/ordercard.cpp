#include "orders/ui/ordercard.h"

#include "orders/flagscope.h"
#include "orders/orderscontext.h"
#include "orders/orderscontroller.h"
#include "orders/orderlookups.h"
#include "orders/ui/orderviewhost.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/settings.h"
#include "platform/ui/daypicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace vls::orders::ui {

namespace {

// A single quote typed into a field becomes a blank.
class QuoteToBlank : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->text() == QLatin1String("'")) {
        QKeyEvent blank(QEvent::KeyPress, Qt::Key_Space, key->modifiers(), QStringLiteral(" "));
        QCoreApplication::sendEvent(watched, &blank);
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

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
  return fromDayNumber(row.asDouble(c))
      .toString(withTime ? QStringLiteral("dd.MM.yyyy hh:mm") : QStringLiteral("dd.MM.yyyy"));
}

// Keeps a multi-line field within `limit` characters while it is typed in:
// what goes beyond is dropped where it was typed.
void LimitPlainText(QPlainTextEdit* edit, int limit) {
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, limit] {
    const int extra = int(edit->toPlainText().size()) - limit;
    if (extra <= 0) return;
    QTextCursor cursor = edit->textCursor();
    const int at = cursor.position();
    if (at >= extra) {
      cursor.setPosition(at - extra);
      cursor.setPosition(at, QTextCursor::KeepAnchor);
    } else {
      cursor.setPosition(limit);
      cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    }
    cursor.removeSelectedText();
  });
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

QString TOrderCard::Text(int number, const char* russian) const {
  return m_tab.Controller().Text(number, QString::fromUtf8(russian));
}

TOrderCard::TOrderCard(OrderViewHost& tab, QWidget* parent) : QWidget(parent), m_tab(tab) {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  ToolBarOrders = Named(new QToolBar(this), "ToolBarOrders");
  InsertZakazButton = Tool("InsertZakazButton", Text(519, "Новый заказ"), this);
  ToolButtonLoadOrder = Tool("ToolButtonLoadOrder", Text(520, "Загрузить заказ из файла"), this);
  ToolButtonSaveOrder = Tool("ToolButtonSaveOrder", Text(521, "Сохранить заказ в файл"), this);
  // The file buttons stay disabled until the file commands are bound to them.
  ToolButtonLoadOrder->setEnabled(false);
  ToolButtonSaveOrder->setEnabled(false);
  ToolButtonDeleteOrder = Tool("ToolButtonDeleteOrder", Text(523, "Удалить заказ"), this);
  ToolButtonCopyOrder = Tool("ToolButtonCopyOrder", Text(522, "Копировать заказ"), this);
  for (QToolButton* b :
       {InsertZakazButton, ToolButtonLoadOrder, ToolButtonSaveOrder, ToolButtonDeleteOrder, ToolButtonCopyOrder})
    ToolBarOrders->addWidget(b);
  root->addWidget(ToolBarOrders);
  DBText4 = Named(new QLabel(this), "DBText4");
  root->addWidget(DBText4);

  ScrollCard = Named(new QScrollArea(this), "ScrollCard");
  ScrollCard->setWidgetResizable(true);
  ScrollCard->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(ScrollCard);
  auto* columns = new QHBoxLayout(body);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  columns->addLayout(left, 3);
  columns->addLayout(right, 2);
  ScrollCard->setWidget(body);
  root->addWidget(ScrollCard, 1);

  Panel29 = Named(new QWidget(body), "Panel29");
  auto* grid = new QGridLayout(Panel29);
  grid->setContentsMargins(0, 0, 0, 0);
  int row = 0;
  auto line = [&](const char* labelName, const QString& caption, QWidget* a, QWidget* b = nullptr) {
    grid->addWidget(Caption(labelName, caption, Panel29), row, 0);
    grid->addWidget(a, row, 1, 1, b ? 1 : 2);
    if (b) grid->addWidget(b, row, 2);
    ++row;
  };
  DBEdit1 = Named(new QLineEdit(Panel29), "DBEdit1");
  DBEdit28 = Named(new QLineEdit(Panel29), "DBEdit28");
  line("Label14", Text(457, "Номер"), DBEdit1, DBEdit28);
  DBEdit49 = Named(new QLineEdit(Panel29), "DBEdit49");
  line("Label180", Text(412, "Договор"), DBEdit49);
  DateDog = vls::ui::DayPicker(Panel29, "DateDog");
  DBEdit52 = Stored("DBEdit52", Panel29);
  line("Label291", Text(628, "Дата"), DBEdit52, DateDog);
  // The production number is handed out by the production step; the card
  // shows it and never writes it.
  DBEdit4 = Stored("DBEdit4", Panel29);
  line("Label85", Text(411, "Произв.№"), DBEdit4);
  DatePlan = vls::ui::DayPicker(Panel29, "DatePlan");
  ComboBox10 = Named(new QComboBox(Panel29), "ComboBox10");
  ComboBox10->addItems(TimeItems());
  line("Label113", Text(410, "План"), DatePlan, ComboBox10);
  DBEdit44 = Stored("DBEdit44", Panel29);
  grid->addWidget(DBEdit44, row++, 1, 1, 2);
  DBEdit2 = Named(new QComboBox(Panel29), "DBEdit2");
  // The client is chosen from the list; typed text would be stored nowhere.
  DBEdit2->setEditable(true);
  DBEdit2->lineEdit()->setReadOnly(true);
  BitBtn2 = Named(new QPushButton(Text(394, "Клиенты"), Panel29), "BitBtn2");
  auto* clientButtons = new QWidget(Panel29);
  auto* cb = new QHBoxLayout(clientButtons);
  cb->setContentsMargins(0, 0, 0, 0);
  BitBtn49 = Named(new QPushButton(QStringLiteral("..."), clientButtons), "BitBtn49");
  BitBtn49->setToolTip(Text(1831, "Выбрать клиента"));
  BitBtn48 = Named(new QPushButton(QStringLiteral("X"), clientButtons), "BitBtn48");
  BitBtn48->setToolTip(Text(1830, "Убрать клиента из заказа"));
  BitBtn50 = Named(new QPushButton(QStringLiteral("i"), clientButtons), "BitBtn50");
  BitBtn50->setToolTip(Text(1612, "Данные клиента из заказа"));
  for (QPushButton* b : {BitBtn49, BitBtn48, BitBtn50}) b->setMaximumWidth(32);
  for (QPushButton* b : {BitBtn49, BitBtn48, BitBtn50, BitBtn2}) cb->addWidget(b);
  // The mounting contact's name and telephone; shown only when the
  // installation asks for them (show_client_tel), above the client.
  Edit17 = Named(new QLineEdit(Panel29), "Edit17");
  line("Label115", Text(1626, "ФИО монтаж"), Edit17);
  Edit18 = Named(new QLineEdit(Panel29), "Edit18");
  line("Label184", Text(1627, "Тел. монтаж"), Edit18);
  for (QWidget* w : std::initializer_list<QWidget*>{Edit17, Edit18, findChild<QLabel*>(QStringLiteral("Label115")),
                                                    findChild<QLabel*>(QStringLiteral("Label184"))})
    w->hide();
  line("Label4", Text(427, "Клиент"), DBEdit2, clientButtons);
  DBEdit35 = Named(new QLineEdit(Panel29), "DBEdit35");
  line("Label10", Text(428, "Компания"), DBEdit35);
  DBEdit50 = Named(new QLineEdit(Panel29), "DBEdit50");
  line("Label140", Text(413, "ФИО"), DBEdit50);
  Edit40 = Named(new QLineEdit(Panel29), "Edit40");
  line("Label307", Text(1609, "Адрес"), Edit40);
  DBEdit6 = Named(new QLineEdit(Panel29), "DBEdit6");
  line("Label5", Text(430, "Город"), DBEdit6);
  DBEdit10 = Named(new QLineEdit(Panel29), "DBEdit10");
  line("Label19", Text(461, "Телефон"), DBEdit10);
  DBEdit13 = Named(new QLineEdit(Panel29), "DBEdit13");
  line("Label17", Text(463, "E-mail"), DBEdit13);
  DBEdit5 = Named(new QLineEdit(Panel29), "DBEdit5");
  line("Label1", Text(429, "Адрес монт."), DBEdit5);
  ComboCatalog = Named(new QComboBox(Panel29), "ComboCatalog");
  line("Label2", Text(1335, "Каталог"), ComboCatalog);
  DBLookupComboBox2 = Named(new QComboBox(Panel29), "DBLookupComboBox2");
  line("Label6", Text(454, "Фактура"), DBLookupComboBox2);
  DBLookupComboBox3 = Named(new QComboBox(Panel29), "DBLookupComboBox3");
  PanelColor = Named(new QWidget(Panel29), "PanelColor");
  PanelColor->setFixedSize(24, 18);
  PanelColor->setAutoFillBackground(true);
  line("Label7", Text(443, "Цвет"), DBLookupComboBox3, PanelColor);
  DBLookupComboBox4 = Named(new QComboBox(Panel29), "DBLookupComboBox4");
  DBLookupComboBox4->addItems({Text(414, "видимый"), Text(415, "невидимый"), Text(416, "без гарпуна")});
  line("Label12", Text(458, "Гарпун"), DBLookupComboBox4);
  DBCheckBox1 = Named(new QCheckBox(Text(459, "Многофактурность"), Panel29), "DBCheckBox1");
  grid->addWidget(DBCheckBox1, row++, 1, 1, 2);
  DBMemoPrim = Named(new QPlainTextEdit(Panel29), "DBMemoPrim");
  DBMemoPrim->setMaximumHeight(70);
  DBMemoPrim->setTabChangesFocus(true);
  line("Label136", Text(455, "Описание"), DBMemoPrim);
  ComboBoxid_manmont = Named(new QComboBox(Panel29), "ComboBoxid_manmont");
  ComboBoxid_manmont->hide();
  BitBtn1 = Named(new QPushButton(Text(368, "OK"), Panel29), "BitBtn1");
  BitBtn1->hide();
  left->addWidget(Panel29);
  left->addStretch(1);

  Panel2 = Named(new QGroupBox(Text(524, "Оплата"), body), "Panel2");
  auto* pay = new QFormLayout(Panel2);
  DBEdit37 = Named(new QLineEdit(Panel2), "DBEdit37");
  DBEdit37->setReadOnly(true);
  DBEdit36 = Named(new QLineEdit(Panel2), "DBEdit36");
  DBEdit36->setReadOnly(true);
  DBComboBox1 = Named(new QComboBox(Panel2), "DBComboBox1");
  DBComboBox1->addItems({Text(625, "наличные"), Text(626, "безналичные"), Text(627, "карточка")});
  ComboBox5 = Named(new QComboBox(Panel2), "ComboBox5");
  ComboBox5->addItems({Text(529, "не оплачен"), Text(530, "оплачен"), Text(531, "недоплачен")});
  ComboBox5->setEnabled(false);
  pay->addRow(Caption("Label89", Text(527, "Сумма"), Panel2), DBEdit37);
  pay->addRow(Caption("Label88", Text(526, "Счет"), Panel2), DBEdit36);
  pay->addRow(Caption("LabelPayForm", Text(1800, "Форма оплаты"), Panel2), DBComboBox1);
  pay->addRow(Caption("Label86", Text(524, "Оплата"), Panel2), ComboBox5);
  DateS = vls::ui::DayPicker(Panel2, "DateS");
  DBEdit41 = Stored("DBEdit41", Panel2);
  pay->addRow(Caption("Label91", Text(589, "Дата"), Panel2), Pair(DBEdit41, DateS, Panel2));
  right->addWidget(Panel2);

  auto* ship = Named(new QGroupBox(Text(532, "Отгрузка/Монтаж"), body), "PanelShip");
  auto* sf = new QFormLayout(ship);
  DBComboBox2 = Named(new QComboBox(ship), "DBComboBox2");
  DBComboBox2->setEditable(true);
  DBComboBox2->addItems({Text(539, "самовывоз"), Text(540, "автобус"), Text(541, "транспортная компания"),
                         Text(542, "монтаж"), Text(543, "доставка"), Text(544, "Гл. офис"), Text(545, "Доп. офис")});
  ComboBox9 = Named(new QComboBox(ship), "ComboBox9");
  ComboBox9->addItems(TimeItems());
  DateP = vls::ui::DayPicker(ship, "DateP");
  DBEdit43 = Stored("DBEdit43", ship);
  sf->addRow(Caption("Label96", Text(534, "План"), ship), Pair(DBEdit43, DateP, ship));
  sf->addRow(Caption("Label15", Text(1530, "Время"), ship), ComboBox9);
  DateD = vls::ui::DayPicker(ship, "DateD");
  DBEdit42 = Stored("DBEdit42", ship);
  sf->addRow(Caption("Label93", Text(535, "Факт"), ship), Pair(DBEdit42, DateD, ship));
  sf->addRow(Caption("LabelShipWay", Text(1801, "Способ отгрузки"), ship), DBComboBox2);
  right->addWidget(ship);

  auto* defect = Named(new QGroupBox(Text(1333, "Брак"), body), "PanelBrak");
  auto* df = new QFormLayout(defect);
  DBCheckBox2 = Named(new QCheckBox(Text(1333, "Брак"), defect), "DBCheckBox2");
  Edit_brak = Named(new QLineEdit(defect), "Edit_brak");
  Edit_brakman = Named(new QLineEdit(defect), "Edit_brakman");
  auto* quotes = new QuoteToBlank(this);
  Edit_brak->installEventFilter(quotes);
  Edit_brakman->installEventFilter(quotes);
  df->addRow(DBCheckBox2);
  df->addRow(Caption("Label97", Text(1108, "Причина"), defect), Edit_brak);
  df->addRow(Caption("Label118", Text(1109, "Ответственный"), defect), Edit_brakman);
  Datebrak = vls::ui::DayPicker(defect, "Datebrak");
  DBEdit47 = Stored("DBEdit47", defect);
  df->addRow(Caption("Label119", Text(1110, "Дата брака"), defect), Pair(DBEdit47, Datebrak, defect));
  BitBtn21 = Named(new QPushButton(Text(368, "OK"), defect), "BitBtn21");
  df->addRow(BitBtn21);
  right->addWidget(defect);
  Label3 = Caption("Label3", Text(456, "Заказ"), body);
  right->addWidget(Label3);
  right->addStretch(1);

  // What each text field writes, and the column's size as its limit.
  m_textFields = {
      {DBEdit1, CardText::Number},         {DBEdit28, CardText::Version},     {DBEdit49, CardText::Contract},
      {DBEdit35, CardText::Company},       {DBEdit50, CardText::Name},        {Edit40, CardText::Street},
      {DBEdit6, CardText::City},           {DBEdit10, CardText::Phone},       {DBEdit13, CardText::Email},
      {DBEdit5, CardText::MountAddress},   {DBMemoPrim, CardText::Note},      {Edit17, CardText::MountName},
      {Edit18, CardText::MountPhone},      {DBEdit37, CardText::Amount},      {DBEdit36, CardText::Invoice},
      {Edit_brak, CardText::DefectReason}, {Edit_brakman, CardText::DefectBy}};
  for (const TextField& f : m_textFields) {
    if (auto* edit = qobject_cast<QLineEdit*>(f.edit))
      edit->setMaxLength(CardTextLimit(f.field));
    else
      LimitPlainText(static_cast<QPlainTextEdit*>(f.edit), CardTextLimit(f.field));
  }
  DBComboBox2->lineEdit()->setMaxLength(50);  // dost
  // A field that its mode does not store is shown, not typed in; invoice and
  // amount wait for the dealer layout.
  for (const TextField& f : m_textFields)
    if (auto* edit = qobject_cast<QLineEdit*>(f.edit))
      edit->setReadOnly(!CardTextStored(tab.Context(), f.field) || edit == DBEdit36 || edit == DBEdit37);
}

void TOrderCard::EnableOrderCard(bool enabled) {
  Panel29->setEnabled(enabled);
  for (QWidget* w : std::initializer_list<QWidget*>{
           DBEdit1, DBEdit28, DBEdit2, DBEdit5, DBEdit6, DBEdit10, DBEdit13, DBEdit50, DBEdit35, DBEdit49, DatePlan,
           DBEdit4, DBCheckBox1, BitBtn1, DBLookupComboBox2, DBLookupComboBox3, DBLookupComboBox4, DBMemoPrim})
    w->setEnabled(enabled);
}

void TOrderCard::ApplyDealerLayout(int widen) {
  DBEdit36->setReadOnly(false);
  DBEdit37->setReadOnly(false);
  ComboBox5->setEnabled(true);
  findChild<QLabel*>(QStringLiteral("Label85"))->hide();
  DBEdit4->hide();
  const OrdersContext& ctx = m_tab.Context();
  for (const TextField& f : m_textFields)
    if (auto* edit = qobject_cast<QLineEdit*>(f.edit)) edit->setReadOnly(!CardTextStored(ctx, f.field));
  const bool contact = ctx.settings.show_client_tel == 1;
  for (QWidget* w : std::initializer_list<QWidget*>{Edit17, Edit18, findChild<QLabel*>(QStringLiteral("Label115")),
                                                    findChild<QLabel*>(QStringLiteral("Label184"))})
    w->setVisible(contact);
  const bool networked = ctx.networked();
  DBEdit50->setVisible(!networked);
  findChild<QLabel*>(QStringLiteral("Label140"))->setVisible(!networked);
  if (widen > m_widened) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{ComboCatalog, DBLookupComboBox2, DBLookupComboBox3, DBLookupComboBox4,
                                         DBEdit28, DBEdit5, DBEdit35, Edit17, Edit18, DBEdit50, DBEdit6, Edit40,
                                         DBEdit10, DBEdit13, DBEdit37, ComboBox5, DBComboBox1, DBComboBox2, DBEdit42})
      w->setMinimumWidth(qMax(w->minimumWidth(), w->sizeHint().width()) + widen - m_widened);
    m_widened = widen;
  }
}

void TOrderCard::ShowOrderCard() {
  OrdersController& c = m_tab.Controller();
  FlagScope filling(c.OrderCardReady, false);
  const RowSet& row = c.TableZakaz();
  DBText4->setText(c.CaptionText());
  // The defect mark, its details and their OK work on an order only.
  if (auto* defect = findChild<QGroupBox*>(QStringLiteral("PanelBrak"))) defect->setEnabled(!row.isEmpty());
  if (row.isEmpty()) {
    for (QLineEdit* e : {DBEdit35,     DBEdit50, DBEdit6,  Edit40,   DBEdit10, DBEdit13, Edit17,   Edit18,
                         DBEdit37,     DBEdit36, DBEdit1,  DBEdit28, DBEdit5,  DBEdit4,  DBEdit49, Edit_brak,
                         Edit_brakman, DBEdit52, DBEdit44, DBEdit43, DBEdit42, DBEdit41, DBEdit47})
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
  const RowSet client = ReadCardClient(c.Context(), row);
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
  SelectItemText(
      ComboBox9,
      row.isNull(QStringLiteral("datedost"))
          ? QString()
          : fromDayNumber(row.asDouble(QStringLiteral("datedost"))).time().toString(QStringLiteral("hh:mm")));
  DatePlan->setDate(std::floor(plan) > 20000 ? dateFromDayNumber(plan) : c.Context().today());

  DBCheckBox1->setChecked(row.asBool(QStringLiteral("spayk")));
  DBCheckBox2->setChecked(row.asBool(QStringLiteral("flbrak")));
  DBComboBox2->setEditText(row.asString(QStringLiteral("dost")));
  DBMemoPrim->setPlainText(row.asString(QStringLiteral("prim")));
  m_shownNumber = row.asString(QStringLiteral("numzaks"));
  DBEdit1->setText(m_shownNumber);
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

#include "moc_ordercard.cpp"
