#include "orders/ui/ordercard.h"
#include "images/textids.h"
#include "files/textids.h"
#include "orders/textids.h"

#include "orders/flagscope.h"
#include "orders/orderscontext.h"
#include "orders/orderscontroller.h"
#include "orders/orderlookups.h"
#include "platform/databaseerror.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/settings.h"
#include "platform/ui/daypicker.h"
#include "platform/ui/elidedlabel.h"
#include "platform/ui/longlistbox.h"
#include "platform/ui/toolbar.h"
#include "platform/daytext.h"
#include "platform/records/client.h"
#include "platform/records/zakaz.h"
#include "texts/mainformtexts.h"

#include <QAction>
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
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace client = vls::records::client;
namespace zakaz = vls::records::zakaz;

namespace vls::orders::ui {

namespace {

// The client box's width in characters, enough for a client's name.
constexpr int ClientNameChars = 12;

// A contract number the card shows whole beside the contract's date; a
// longer one scrolls in its field as it is typed.
const QString ContractNumberSample = QStringLiteral("00000000");

// One typed character becomes another key: a single quote typed into a field
// a blank, a comma typed into a figure its decimal point, as the program
// writes every figure ("1234,5" would be stored as 1234).
class KeyInstead : public QObject {
 public:
  KeyInstead(QObject* parent, QChar typed, Qt::Key key, QChar instead)
      : QObject(parent), m_typed(typed), m_key(key), m_instead(instead) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->text() == QString(m_typed)) {
        QKeyEvent instead(QEvent::KeyPress, m_key, key->modifiers(), QString(m_instead));
        QCoreApplication::sendEvent(watched, &instead);
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QChar m_typed;
  Qt::Key m_key;
  QChar m_instead;
};

template <typename W>
W* Named(W* w, const char* name) {
  w->setObjectName(QLatin1String(name));
  return w;
}

QLabel* Caption(const char* name, const QString& text, QWidget* parent) {
  return Named(new QLabel(text, parent), name);
}

// Keeps `edit` at least as wide as `longest`, the longest value it shows,
// with `room` pixels beside it inside its frame (the line edit's own margins
// take 4 of them and its cursor one).
void FitLongest(QLineEdit* edit, const QString& longest, int room = 12) {
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
  const int needs = edit->fontMetrics().horizontalAdvance(longest) + room;
  edit->setMinimumWidth(std::max(
      edit->minimumWidth(),
      edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(needs, edit->height()), edit).width()));
}

// A field that is shown, not typed in, looks so: its ground is the window's
// own, not the white of a field that takes what is typed.
void ShowReadOnly(QLineEdit* edit, bool readOnly) {
  edit->setReadOnly(readOnly);
  if (!readOnly) {
    edit->setPalette(QPalette());
    return;
  }
  QPalette shown = edit->palette();
  for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    shown.setColor(g, QPalette::Base, shown.color(g, QPalette::Window));
  edit->setPalette(shown);
}

// A read-only field showing a stored date, wide enough for one whatever the
// length of the captions beside it ("Verantwortlich für den Defekt" once
// squeezed the defect date to "2.2026").
QLineEdit* Stored(const char* name, QWidget* parent) {
  auto* e = Named(new QLineEdit(parent), name);
  ShowReadOnly(e, true);
  FitLongest(e, QStringLiteral("00.00.0000"), 6);
  return e;
}

// A stored day shown whole: the field is fitted again in the font it shows
// it in (the window's own font comes after the field is made).
void ShowDay(QLineEdit* edit, const QString& text) {
  edit->setText(text);
  FitLongest(edit, QStringLiteral("00.00.0000"), 6);
  edit->setCursorPosition(0);
}

// A stored date shown whole, from its start ("28.12.2026 18:00" in a narrow
// field beside its picker would show only its end).
void ShowDate(QLineEdit* edit, const QString& text) {
  edit->setText(text);
  FitLongest(edit, QStringLiteral("00.00.0000 00:00"));
  edit->setCursorPosition(0);
}

// `parts` side by side in one control of a form's row; `grows`, if given,
// takes the room the row has beyond what the parts need.
QWidget* Beside(std::initializer_list<QWidget*> parts, QWidget* parent, const QWidget* grows = nullptr) {
  auto* w = new QWidget(parent);
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  for (QWidget* part : parts) l->addWidget(part, part == grows ? 1 : 0);
  return w;
}

QWidget* Pair(QWidget* a, QWidget* b, QWidget* parent) { return Beside({a, b}, parent); }

// A stored date as the card shows it ("" for none).
QString DateText(const RowSet& row, const records::Column<double>& column, bool withTime = false) {
  if (column.isNull(row) || column.in(row) < 1) return {};
  const QDateTime at = fromDayNumber(column.in(row));
  return withTime ? vls::DayTimeText(at) : vls::DayText(at.date());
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

QString TOrderCard::Text(TextId number, const char* russian) const {
  return m_controller.Text(number, QString::fromUtf8(russian));
}

namespace {

// The card's lists whose items the main window's language pass writes: the
// card leaves those to it and sets the other fixed lists itself.
const QSet<QString>& PassedOverByMainWindow() {
  static const QSet<QString> named = [] {
    QSet<QString> lists;
    for (const TextAssignment& entry : MainFormAssignments())
      if (entry.target == TextTarget::Item) lists << QString::fromLatin1(entry.object);
    for (const FilledList& list : MainFormFilledLists()) lists << QString::fromLatin1(list.object);
    return lists;
  }();
  return named;
}

}  // namespace

void TOrderCard::OwnItems(QComboBox* box, std::initializer_list<std::pair<TextId, const char*>> items) {
  for (const auto& [text, russian] : items) box->addItem(Text(text, russian));
  if (!PassedOverByMainWindow().contains(box->objectName())) m_ownLists.push_back({box, {items.begin(), items.end()}});
}

void TOrderCard::ApplyOwnTexts() {
  bool itemsChanged = false;
  for (const OwnList& list : m_ownLists) {
    QComboBox* box = list.box.data();
    if (!box) continue;
    const QSignalBlocker quiet(box);
    for (int i = 0; i < int(list.items.size()) && i < box->count(); ++i) {
      const QString item = Text(list.items[std::size_t(i)].first, list.items[std::size_t(i)].second);
      if (box->itemText(i) == item) continue;
      box->setItemText(i, item);
      itemsChanged = true;
    }
  }
  // The lists' items stand in the new language: the order's stored text is chosen again.
  if (itemsChanged) ShowOrderCard();
}

TOrderCard::TOrderCard(OrdersController& controller, QWidget* parent) : QWidget(parent), m_controller(controller) {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  ToolBarOrders = Named(new QToolBar(this), "ToolBarOrders");
  // Short captions keep the bar within the card in every language; the hint
  // says the whole command and names it in the bar's "»" menu.
  const auto tool = [this](const char* name, TextId caption, const char* russian, const QString& hint) {
    return vls::ui::AddToolCommand(ToolBarOrders, QLatin1StringView(name), Text(caption, russian), hint);
  };
  InsertZakazButton = tool("InsertZakazButton", txt::NewOrdercard, "Новый", Text(txt::NewOrder, "Новый заказ"));
  ToolButtonLoadOrder =
      tool("ToolButtonLoadOrder", txt::LoadOrders, "Загрузить", Text(txt::LoadOrderFile, "Загрузить заказ из файла"));
  ToolButtonSaveOrder =
      tool("ToolButtonSaveOrder", txt::SaveOrders, "Сохранить", Text(txt::SaveOrderFile, "Сохранить заказ в файл"));
  // The file buttons stay disabled until the file commands are bound to them.
  ToolButtonLoadOrder->defaultAction()->setEnabled(false);
  ToolButtonSaveOrder->defaultAction()->setEnabled(false);
  ToolButtonDeleteOrder =
      tool("ToolButtonDeleteOrder", txt::RemoveOrders, "Удалить", Text(txt::RemoveOrder, "Удалить заказ"));
  ToolButtonCopyOrder = tool("ToolButtonCopyOrder", txt::Copy, "Копировать", Text(txt::CopyOrder, "Копировать заказ"));
  root->addWidget(ToolBarOrders);
  // The client's nick and name are the user's: plain text, shortened within
  // the card's width (a 49-character nick widened the whole window).
  LabelClientNumber = Named(new vls::ui::ElidedLabel(this, Qt::ElideRight), "DBText4");
  root->addWidget(LabelClientNumber);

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

  PanelFields = Named(new QWidget(body), "Panel29");
  auto* grid = new QGridLayout(PanelFields);
  grid->setContentsMargins(0, 0, 0, 0);
  int row = 0;
  auto line = [&](const char* labelName, TextId caption, const char* russian, QWidget* a, QWidget* b = nullptr) {
    grid->addWidget(Caption(labelName, Text(caption, russian), PanelFields), row, 0);
    grid->addWidget(a, row, 1, 1, b ? 1 : 2);
    if (b) grid->addWidget(b, row, 2);
    ++row;
  };
  EditNumber = Named(new QLineEdit(PanelFields), card::Number);
  EditNumberExtended = Named(new QLineEdit(PanelFields), card::NumberExtended);
  line("Label14", txt::Number, "Номер", EditNumber, EditNumberExtended);
  // The contract's date stands beside its number, under its own "Дата": on
  // a row of its own that caption read as the order's date, which the list
  // and the sheets show under the same word. The contract's row and the
  // plan's each take both field columns as one strip: split over the two,
  // the date and picker set the second column's width and the stored plan
  // with its time the first's, and the card grew by both, beyond a 1366-pixel
  // screen beside the order list.
  EditContractNumber = Named(new QLineEdit(PanelFields), card::ContractNumber);
  FitLongest(EditContractNumber, ContractNumberSample);
  DateDog = vls::ui::DayPicker(PanelFields, card::ContractDay);
  EditContractDate = Stored("DBEdit52", PanelFields);
  line("Label180", txt::AgrNum, "Договор",
       Beside({EditContractNumber, Caption("Label291", Text(txt::DatePickers, "Дата"), PanelFields), EditContractDate,
               DateDog},
              PanelFields, EditContractNumber));
  // The production number is handed out by the production step; the card
  // shows it and never writes it.
  EditProductionNumber = Stored("DBEdit4", PanelFields);
  line(cardlabel::ProductionNumber, txt::ManufNum, "Произв.№", EditProductionNumber);
  // The plan as stored beside the picker and its time, as the other dates
  // of the card stand beside theirs.
  DatePlan = vls::ui::DayPicker(PanelFields, card::PlanDay);
  ComboBoxPlanTime = Named(new QComboBox(PanelFields), card::PlanTime);
  ComboBoxPlanTime->addItems(TimeItems());
  EditPlanDate = Stored("DBEdit44", PanelFields);
  line("Label113", txt::Plan, "План", Beside({EditPlanDate, DatePlan}, PanelFields, EditPlanDate));
  // The time box says what it holds, on a row of its own under the plan as
  // the delivery's stands under its plan: beside the date its caption would
  // widen the card beyond a 1366-pixel screen beside the order list.
  QWidget* planTime = Beside({ComboBoxPlanTime}, PanelFields);
  static_cast<QHBoxLayout*>(planTime->layout())->addStretch(1);
  line("LabelPlanTime", txt::Time, "Время", planTime);
  ComboBoxClient = Named(new vls::ui::LongListBox(ClientNameChars, PanelFields), card::Client);
  // The client is chosen from the list; typed text would be stored nowhere.
  ComboBoxClient->setEditable(true);
  ComboBoxClient->lineEdit()->setReadOnly(true);
  ButtonClientBase = Named(new QPushButton(PanelFields), "BitBtn2");
  ButtonClientBase->setText(Text(txt::ClientsOrders, "Клиенты"));
  auto* clientButtons = new QWidget(PanelFields);
  auto* cb = new QHBoxLayout(clientButtons);
  cb->setContentsMargins(0, 0, 0, 0);
  ButtonPickClient = Named(new QPushButton(QStringLiteral("..."), clientButtons), "BitBtn49");
  ButtonPickClient->setToolTip(Text(txt::ChooseClient, "Выбрать клиента"));
  ButtonClearClient = Named(new QPushButton(QStringLiteral("X"), clientButtons), "BitBtn48");
  ButtonClearClient->setToolTip(Text(txt::RemoveClientOrder, "Убрать клиента из заказа"));
  ButtonClientData = Named(new QPushButton(QStringLiteral("i"), clientButtons), "BitBtn50");
  ButtonClientData->setToolTip(Text(txt::ClientsDataOrder, "Данные клиента из заказа"));
  for (QPushButton* b : {ButtonPickClient, ButtonClearClient, ButtonClientData}) b->setMaximumWidth(32);
  for (QPushButton* b : {ButtonPickClient, ButtonClearClient, ButtonClientData, ButtonClientBase}) cb->addWidget(b);
  // The mounting contact's name and telephone; shown only when the
  // installation asks for them (show_client_tel), above the client.
  EditContactName = Named(new QLineEdit(PanelFields), card::ContactName);
  line(cardlabel::ContactName, txt::ClientsName, "ФИО монтаж", EditContactName);
  EditContactPhone = Named(new QLineEdit(PanelFields), card::ContactPhone);
  line(cardlabel::ContactPhone, txt::MountPhone, "Тел. монтаж", EditContactPhone);
  for (QWidget* w : std::initializer_list<QWidget*>{EditContactName, EditContactPhone,
                                                    findChild<QLabel*>(QLatin1String(cardlabel::ContactName)),
                                                    findChild<QLabel*>(QLatin1String(cardlabel::ContactPhone))})
    w->hide();
  // The client's name takes the row's whole width; its buttons stand under it.
  line("Label4", txt::ClientClients, "Клиент", ComboBoxClient);
  cb->addStretch(1);
  grid->addWidget(clientButtons, row++, 1, 1, 2);
  EditCompany = Named(new QLineEdit(PanelFields), card::Company);
  line("Label10", txt::Company, "Компания", EditCompany);
  EditFullName = Named(new QLineEdit(PanelFields), card::FullName);
  line(cardlabel::FullName, txt::NameOrders, "ФИО", EditFullName);
  EditStreet = Named(new QLineEdit(PanelFields), card::Street);
  line("Label307", txt::Address, "Адрес", EditStreet);
  EditCity = Named(new QLineEdit(PanelFields), card::City);
  line("Label5", txt::City, "Город", EditCity);
  EditPhone = Named(new QLineEdit(PanelFields), card::Phone);
  line("Label19", txt::PhoneOrders, "Телефон", EditPhone);
  EditEmail = Named(new QLineEdit(PanelFields), card::Email);
  line("Label17", txt::EMail, "E-mail", EditEmail);
  EditMountAddress = Named(new QLineEdit(PanelFields), card::MountAddress);
  line("Label1", txt::MontageAddress, "Адрес монт.", EditMountAddress);
  ComboCatalog = Named(new QComboBox(PanelFields), card::Catalogue);
  line("Label2", txt::Catalog, "Каталог", ComboCatalog);
  ComboBoxTexture = Named(new QComboBox(PanelFields), card::Texture);
  line("Label6", txt::Texture, "Фактура", ComboBoxTexture);
  ComboBoxColor = Named(new QComboBox(PanelFields), card::Colour);
  PanelColor = Named(new QWidget(PanelFields), "PanelColor");
  PanelColor->setFixedSize(24, 18);
  PanelColor->setAutoFillBackground(true);
  line("Label7", txt::ColourMulti, "Цвет", ComboBoxColor, PanelColor);
  ComboBoxHarpoon = Named(new QComboBox(PanelFields), card::Harpoon);
  OwnItems(ComboBoxHarpoon,
           {{txt::Visible, "видимый"}, {txt::Invisible, "невидимый"}, {txt::WithoutHarpoon, "без гарпуна"}});
  line("Label12", txt::HarpoonOrders, "Гарпун", ComboBoxHarpoon);
  CheckBoxMultiTexture = Named(new QCheckBox(PanelFields), card::MultiTexture);
  CheckBoxMultiTexture->setText(Text(txt::Multitexture, "Многофактурность"));
  grid->addWidget(CheckBoxMultiTexture, row++, 1, 1, 2);
  DBMemoPrim = Named(new QPlainTextEdit(PanelFields), card::Note);
  DBMemoPrim->setMaximumHeight(70);
  DBMemoPrim->setTabChangesFocus(true);
  line("Label136", txt::Comment, "Описание", DBMemoPrim);
  ComboBoxid_manmont = Named(new QComboBox(PanelFields), card::Mounter);
  ComboBoxid_manmont->hide();
  ButtonOk = Named(new QPushButton(PanelFields), "BitBtn1");
  ButtonOk->setText(Text(txt::OK, "OK"));
  ButtonOk->hide();
  left->addWidget(PanelFields);
  left->addStretch(1);

  PanelPayment = Named(new QGroupBox(body), "Panel2");
  static_cast<QGroupBox*>(PanelPayment)->setTitle(Text(txt::Payment, "Оплата"));
  auto* pay = new QFormLayout(PanelPayment);
  EditAmount = Named(new QLineEdit(PanelPayment), card::Amount);
  ShowReadOnly(EditAmount, true);
  EditAmount->installEventFilter(new KeyInstead(EditAmount, QLatin1Char(','), Qt::Key_Period, QLatin1Char('.')));
  EditInvoice = Named(new QLineEdit(PanelPayment), card::Invoice);
  ShowReadOnly(EditInvoice, true);
  ComboBoxPaymentForm = Named(new QComboBox(PanelPayment), card::PaymentForm);
  OwnItems(ComboBoxPaymentForm, {{txt::Cash, "наличные"}, {txt::BankTransfer, "безналичные"}, {txt::Card, "карточка"}});
  ComboBoxPaymentState = Named(new QComboBox(PanelPayment), card::PaymentState);
  OwnItems(ComboBoxPaymentState, {{txt::Unpaid, "не оплачен"}, {txt::Paid, "оплачен"}, {txt::Underpaid, "недоплачен"}});
  ComboBoxPaymentState->setEnabled(false);
  pay->addRow(Caption("Label89", Text(txt::AmountOrders, "Сумма"), PanelPayment), EditAmount);
  pay->addRow(Caption("Label88", Text(txt::Invoice, "Счет"), PanelPayment), EditInvoice);
  pay->addRow(Caption("LabelPayForm", Text(txt::PaymentForm, "Форма оплаты"), PanelPayment), ComboBoxPaymentForm);
  pay->addRow(Caption("Label86", Text(txt::Payment, "Оплата"), PanelPayment), ComboBoxPaymentState);
  DateS = vls::ui::DayPicker(PanelPayment, card::PaymentDay);
  EditPaymentDate = Stored("DBEdit41", PanelPayment);
  pay->addRow(Caption("Label91", Text(txt::PayDate, "Дата"), PanelPayment), Pair(EditPaymentDate, DateS, PanelPayment));
  right->addWidget(PanelPayment);

  auto* ship = Named(new QGroupBox(body), "PanelShip");
  ship->setTitle(Text(txt::ShipmentMounting, "Отгрузка/Монтаж"));
  auto* sf = new QFormLayout(ship);
  ComboBoxShipment = Named(new QComboBox(ship), card::ShippingWay);
  ComboBoxShipment->setEditable(true);
  OwnItems(ComboBoxShipment, {{txt::SelfShipment, "самовывоз"},
                              {txt::Auto, "автобус"},
                              {txt::TransportCompany, "транспортная компания"},
                              {txt::Mounting, "монтаж"},
                              {txt::Shipment, "доставка"},
                              {txt::MainOffice, "Гл. офис"},
                              {txt::AddOffice, "Доп. офис"}});
  ComboBoxDeliveryTime = Named(new QComboBox(ship), card::DeliveryTime);
  ComboBoxDeliveryTime->addItems(TimeItems());
  DateP = vls::ui::DayPicker(ship, card::DeliveryDay);
  EditDeliveryDate = Stored("DBEdit43", ship);
  sf->addRow(Caption("Label96", Text(txt::PlannedOrders, "План"), ship), Pair(EditDeliveryDate, DateP, ship));
  sf->addRow(Caption("Label15", Text(txt::Time, "Время"), ship), ComboBoxDeliveryTime);
  DateD = vls::ui::DayPicker(ship, card::ShipmentDay);
  EditShipmentDate = Stored("DBEdit42", ship);
  sf->addRow(Caption("Label93", Text(txt::Fact, "Факт"), ship), Pair(EditShipmentDate, DateD, ship));
  sf->addRow(Caption("LabelShipWay", Text(txt::WayShipment, "Способ отгрузки"), ship), ComboBoxShipment);
  right->addWidget(ship);

  auto* defect = Named(new QGroupBox(body), "PanelBrak");
  defect->setTitle(Text(txt::Defect, "Брак"));
  auto* df = new QFormLayout(defect);
  CheckBoxDefect = Named(new QCheckBox(defect), card::Defect);
  CheckBoxDefect->setText(Text(txt::Defect, "Брак"));
  Edit_brak = Named(new QLineEdit(defect), card::DefectReason);
  Edit_brakman = Named(new QLineEdit(defect), card::DefectBy);
  auto* quotes = new KeyInstead(this, QLatin1Char('\''), Qt::Key_Space, QLatin1Char(' '));
  Edit_brak->installEventFilter(quotes);
  Edit_brakman->installEventFilter(quotes);
  df->addRow(CheckBoxDefect);
  df->addRow(Caption("Label97", Text(txt::Reason, "Причина"), defect), Edit_brak);
  df->addRow(Caption("Label118", Text(txt::ResponsiblePerson, "Ответственный"), defect), Edit_brakman);
  Datebrak = vls::ui::DayPicker(defect, card::DefectDay);
  EditDefectDate = Stored("DBEdit47", defect);
  df->addRow(Caption("Label119", Text(txt::DateDefect, "Дата брака"), defect), Pair(EditDefectDate, Datebrak, defect));
  ButtonDefectOk = Named(new QPushButton(defect), card::DefectApply);
  ButtonDefectOk->setText(Text(txt::OK, "OK"));
  df->addRow(ButtonDefectOk);
  right->addWidget(defect);
  LabelOrder = Caption("Label3", Text(txt::OrderOrders, "Заказ"), body);
  right->addWidget(LabelOrder);
  right->addStretch(1);

  // Each text field holds what its column holds; a multi-line one is kept
  // within it while typed.
  for (const CardField& f : CardFields()) {
    if (f.signal != CardControl::Text) continue;
    if (auto* edit = qobject_cast<QLineEdit*>(Control(f)))
      edit->setMaxLength(f.limit);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(Control(f)))
      LimitPlainText(memo, f.limit);
  }
  ComboBoxShipment->lineEdit()->setMaxLength(50);  // dost
  // Every date of the order may be cleared: it is then stored as none.
  for (QDateEdit* picker : {DatePlan, DateDog, DateP, DateD, DateS, Datebrak}) vls::ui::AllowNoDay(picker);
  // A field that its mode does not store is shown, not typed in; invoice and
  // amount wait for the dealer layout.
  ShowStoredFields(false);
}

void TOrderCard::ShowStoredFields(bool dealerLayout) {
  const OrdersContext& ctx = m_controller.Context();
  for (const CardField& f : CardFields())
    if (auto* edit = f.signal == CardControl::Text ? qobject_cast<QLineEdit*>(Control(f)) : nullptr)
      ShowReadOnly(edit, !CardFieldStored(ctx, f) || (!dealerLayout && (edit == EditInvoice || edit == EditAmount)));
}

QWidget* TOrderCard::Control(const CardField& row) const { return findChild<QWidget*>(QLatin1String(row.control)); }

namespace {

// What one control shows, read by its kind.
CardValue CardShownValue(const QWidget* control) {
  CardValue value;
  if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
    value.text = edit->text();
  } else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control)) {
    value.text = memo->toPlainText();
  } else if (const auto* picker = qobject_cast<const QDateEdit*>(control)) {
    value.day = vls::ui::ShownDay(picker);
  } else if (const auto* list = qobject_cast<const QComboBox*>(control)) {
    value.index = list->currentIndex();
    value.text = list->currentText();
    value.id = value.index >= 0 ? list->itemData(value.index).toInt() : 0;
  } else if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
    value.checked = box->isChecked();
  }
  return value;
}

}  // namespace

CardValue TOrderCard::Value(const CardField& row) const {
  CardValue value = CardShownValue(Control(row));
  for (const char* name : row.companions) value.beside << CardShownValue(findChild<QWidget*>(QLatin1String(name)));
  return value;
}

void TOrderCard::EnableOrderCard(bool enabled) {
  PanelFields->setEnabled(enabled);
  for (QWidget* w : std::initializer_list<QWidget*>{
           EditNumber, EditNumberExtended, ComboBoxClient, EditMountAddress, EditCity, EditPhone, EditEmail,
           EditFullName, EditCompany, EditContractNumber, DatePlan, EditProductionNumber, CheckBoxMultiTexture,
           ButtonOk, ComboBoxTexture, ComboBoxColor, ComboBoxHarpoon, DBMemoPrim})
    w->setEnabled(enabled);
}

void TOrderCard::ApplyDealerLayout(int widen) {
  ComboBoxPaymentState->setEnabled(true);
  findChild<QLabel*>(QLatin1String(cardlabel::ProductionNumber))->hide();
  EditProductionNumber->hide();
  ShowStoredFields(true);
  const OrdersContext& ctx = m_controller.Context();
  const bool contact = ctx.settings.show_client_tel == 1;
  for (QWidget* w : std::initializer_list<QWidget*>{EditContactName, EditContactPhone,
                                                    findChild<QLabel*>(QLatin1String(cardlabel::ContactName)),
                                                    findChild<QLabel*>(QLatin1String(cardlabel::ContactPhone))})
    w->setVisible(contact);
  const bool networked = ctx.networked();
  EditFullName->setVisible(!networked);
  findChild<QLabel*>(QLatin1String(cardlabel::FullName))->setVisible(!networked);
  if (widen > m_widened) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             ComboCatalog, ComboBoxTexture, ComboBoxColor, ComboBoxHarpoon, EditNumberExtended, EditMountAddress,
             EditCompany, EditContactName, EditContactPhone, EditFullName, EditCity, EditStreet, EditPhone, EditEmail,
             EditAmount, ComboBoxPaymentState, ComboBoxPaymentForm, ComboBoxShipment, EditShipmentDate})
      w->setMinimumWidth(qMax(w->minimumWidth(), w->sizeHint().width()) + widen - m_widened);
    m_widened = widen;
  }
}

void TOrderCard::ShowOrderCard() {
  OrdersController& c = m_controller;
  FlagScope filling(c.OrderCardReady, false);
  const RowSet& row = c.TableZakaz();
  LabelClientNumber->setText(c.Order().Caption());
  // Payment, shipment and the defect mark work on an order only: with none
  // chosen a typed invoice or a picked payment form would be kept nowhere.
  // Their groups are switched, so each field keeps the state its rights give it.
  for (const char* group : {"Panel2", "PanelShip", "PanelBrak"})
    if (auto* panel = findChild<QGroupBox*>(QLatin1String(group))) panel->setEnabled(!row.isEmpty());
  if (row.isEmpty()) {
    for (QLineEdit* e :
         {EditCompany,      EditFullName,       EditCity,         EditStreet,           EditPhone,
          EditEmail,        EditContactName,    EditContactPhone, EditAmount,           EditInvoice,
          EditNumber,       EditNumberExtended, EditMountAddress, EditProductionNumber, EditContractNumber,
          Edit_brak,        Edit_brakman,       EditContractDate, EditPlanDate,         EditDeliveryDate,
          EditShipmentDate, EditPaymentDate,    EditDefectDate})
      e->clear();
    ComboBoxClient->setEditText(QString());
    ComboBoxPaymentForm->setCurrentIndex(-1);
    ComboBoxShipment->setEditText(QString());
    DBMemoPrim->clear();
    for (QComboBox* b : {ComboBoxTexture, ComboBoxColor, ComboCatalog}) b->setCurrentIndex(-1);
    ComboBoxColor->clear();
    ComboBoxPlanTime->setCurrentIndex(0);
    DatePlan->setDate(c.Context().today());
    for (QDateEdit* picker : {DateDog, DateP, DateD, DateS, Datebrak})
      vls::ui::ShowDay(picker, QDate(), c.Context().today());
    CheckBoxMultiTexture->setChecked(false);
    CheckBoxDefect->setChecked(false);
    ComboBoxid_manmont->setCurrentIndex(-1);
    ComboBoxHarpoon->setCurrentIndex(-1);
    EnableOrderCard(false);
    return;
  }

  // Client data: the client base in the local mode, the order's own copy in
  // the networked mode. While the link to the server is lost (told already)
  // the client's fields stay as shown and the order's own follow.
  // The current order holds it, read with its row: the card reads nothing.
  const std::optional<RowSet>& readClient = c.Order().Client();
  if (readClient) {
    for (QLineEdit* e : {EditStreet, EditCompany, EditCity, EditFullName, EditPhone, EditEmail}) e->clear();
    ComboBoxClient->setEditText(QString());
  }
  const RowSet client = readClient.value_or(RowSet());
  if (!client.isEmpty()) {
    auto put = [&](QLineEdit* e, const records::Column<QString>& column) {
      const QString v = column.in(client);
      if (!v.isEmpty()) e->setText(v);
    };
    // The client by its full name, else its nick, else its company, as the
    // client list offers it.
    QString name = client::name.in(client);
    for (const records::Column<QString>& other : {client::nik, client::company})
      if (name.trimmed().isEmpty()) name = other.in(client);
    if (!name.trimmed().isEmpty()) ComboBoxClient->setEditText(name);
    put(EditStreet, client::ulica);
    put(EditCompany, client::company);
    put(EditCity, client::gorod);
    put(EditFullName, client::name);
    put(EditPhone, client::tel);
    put(EditEmail, client::email);
  }
  EditContactName->setText(zakaz::name.in(row));
  EditContactPhone->setText(zakaz::tel.in(row));

  const double amount = zakaz::allprice.in(row);
  EditAmount->setText(amount > 0 ? FloatToSqlText(amount) : QString());
  EditInvoice->setText(zakaz::numschet.in(row));
  ComboBoxPaymentForm->setCurrentIndex(ComboBoxPaymentForm->findText(zakaz::formopl.in(row)));
  const int paid = LeadingInt(variantToString(zakaz::stateopl.value(row)));
  ComboBoxPaymentState->setCurrentIndex(paid >= 0 && paid < ComboBoxPaymentState->count() ? paid : -1);
  QPalette pal = ComboBoxPaymentState->palette();
  pal.setColor(QPalette::ButtonText, ComboBoxPaymentState->currentIndex() == 0 ? QColor(128, 0, 0) : QColor(Qt::black));
  pal.setColor(QPalette::Text, pal.color(QPalette::ButtonText));
  ComboBoxPaymentState->setPalette(pal);

  const double plan = zakaz::dateplan.in(row);
  SelectItemText(ComboBoxPlanTime, zakaz::dateplan.isNull(row)
                                       ? QString()
                                       : fromDayNumber(plan).time().toString(QStringLiteral("hh:mm")));
  SelectItemText(ComboBoxDeliveryTime,
                 zakaz::datedost.isNull(row)
                     ? QString()
                     : fromDayNumber(zakaz::datedost.in(row)).time().toString(QStringLiteral("hh:mm")));

  CheckBoxMultiTexture->setChecked(zakaz::spayk.in(row));
  CheckBoxDefect->setChecked(zakaz::flbrak.in(row));
  ComboBoxShipment->setEditText(zakaz::dost.in(row));
  DBMemoPrim->setPlainText(zakaz::prim.in(row));
  m_shownNumber = zakaz::numzaks.in(row);
  EditNumber->setText(m_shownNumber);
  EditNumberExtended->setText(zakaz::dvers.in(row));
  EditMountAddress->setText(zakaz::zakulica.in(row));
  Edit_brak->setText(zakaz::primbrak.in(row));
  Edit_brakman->setText(zakaz::brakman.in(row));
  EditProductionNumber->setText(variantToString(zakaz::proizvnum.value(row)));
  EditContractNumber->setText(zakaz::ndogovor.in(row));
  // Fitted again in the window's font, as the stored days are.
  FitLongest(EditContractNumber, ContractNumberSample);
  ShowDay(EditContractDate, DateText(row, zakaz::datedogovor));
  ShowDate(EditPlanDate, DateText(row, zakaz::dateplan, true));
  ShowDate(EditDeliveryDate, DateText(row, zakaz::datedost, true));
  ShowDay(EditShipmentDate, DateText(row, zakaz::dateotgr));
  ShowDay(EditPaymentDate, DateText(row, zakaz::schetdate));
  ShowDay(EditDefectDate, DateText(row, zakaz::brakdate));
  // A date not stored shows none (not today, which would read as stored);
  // the calendar opens on today. The plan picker alone offers today while no
  // plan is stored (the stored plan beside it stays empty): the day a plan
  // takes when only its time is chosen.
  const QDate today = c.Context().today();
  auto pick = [&](QDateEdit* picker, const records::Column<double>& column) {
    vls::ui::ShowDay(picker, column.in(row) >= 1 ? dateFromDayNumber(column.in(row)) : QDate(), today);
  };
  DatePlan->setDate(std::floor(plan) > 20000 ? dateFromDayNumber(plan) : today);
  pick(DateDog, zakaz::datedogovor);
  pick(DateP, zakaz::datedost);
  pick(DateD, zakaz::dateotgr);
  pick(DateS, zakaz::schetdate);
  pick(Datebrak, zakaz::brakdate);

  const int harpoon = zakaz::id_garpun.in(row)-1;
  ComboBoxHarpoon->setCurrentIndex(harpoon >= 0 && harpoon < ComboBoxHarpoon->count() ? harpoon : -1);
  EnableOrderCard(c.Order().Editable());
}

}  // namespace vls::orders::ui

#include "moc_ordercard.cpp"
