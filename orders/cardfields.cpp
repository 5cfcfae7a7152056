/*
 * Writes what is changed on the order card into the zakaz row, driven by one table with a row for
 * each control and signal. A change is looked up by CardFieldOf or CardTextField and passed to
 * WriteCardField, which calls the row's command; most commands get the stored form of the value
 * from CardColumnValue. Plain text and number columns end in WriteOverShown, while choices with
 * consequences of their own, such as client, texture or plan dates, go to their own order
 * functions. The scene carries what the card shows at that moment, so a typed text can be checked
 * against the shown row before it replaces the stored one. A command answers false when it
 * declines the value, and a conflict with another workstation arrives as an OrderNotAsShown
 * exception. The setters at the end use the same table with an empty scene.
 */
#include "orders/cardfields.h"

#include "catalog/datacatalog.h"
#include "catalog/pickers.h"
#include "orders/currentorder.h"
#include "orders/ordermarks.h"
#include "orders/orderscontext.h"
#include "orders/orderchangestore.h"
#include "orders/store/orderstore.h"
#include "orders/store/orderwriter.h"
#include "platform/numtext.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"
#include "platform/settings.h"
#include "orders/textids.h"

#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

namespace vls::orders {

namespace {

namespace zakaz = vls::records::zakaz;
using vls::records::Set;

// ---- the commands of the rows

// A text typed into the card goes in over the text the card shows, never
// over one another workstation stored since the card read the row: that
// write stores nothing and has the card show the stored row.
void WriteOverShown(OrdersContext& ctx, const CardScene& scene, int orderId, const CardField& row,
                    const records::Assignments<zakaz::Table>& sets) {
  // Three things must hold for the checked write: the row is typed, its value is a text or an
  // order number, and the card has a shown row. The amount is typed too, but its kind is Money, so
  // it takes the plain write below, as does any call whose scene has no shown row.
  const bool textShown = row.typed && (row.kind == CardValueKind::Text || row.kind == CardValueKind::OrderNumber) &&
                         scene.shownRow && !scene.shownRow->isEmpty();
  OrderStore store(ctx.db);
  if (!textShown) {
    store.SetFields(orderId, sets, true);
    return;
  }
  // The variant holds a pointer to the column and get_if returns a pointer to that, hence the
  // double dereference below. A miss means the table row is wrongly built, not that the user typed
  // something bad, so it is a logic_error.
  const auto* guard = std::get_if<const records::TableColumn<zakaz::Table, QString>*>(&row.written);
  if (!guard) throw std::logic_error("a card text row names no text column: " + row.column.toStdString());
  // Only the row's own column is handed over for comparison with the shown text. A second column
  // in sets, such as numzak beside numzaks, is written along with it and is not compared itself.
  if (store.SetFieldsWhileShown(orderId, sets, **guard, variantToString(scene.shownRow->value(row.column)))) return;
  // The order is read again only after the write was declined, to tell a deleted order from a
  // changed column; the caption goes into the exception so that the message can name the field.
  const bool deleted = DeletedSinceShown(*scene.shownRow, ReadOrderRow(ctx.db, orderId));
  throw OrderNotAsShown(deleted ? OrderNotAsShown::Why::Deleted : OrderNotAsShown::Why::ColumnChanged, row.caption,
                        row.russian);
}

// The row's column taking the value the control gave (null stays null).
records::Assignment<zakaz::Table> WrittenValue(const CardField& row, const QVariant& stored) {
  // The column's type decides the assignment, not the row's kind: text columns go through
  // OptionalText and double columns through OptionalDay, which serves the amount as well as the
  // days.
  if (const auto* text = std::get_if<const records::TableColumn<zakaz::Table, QString>*>(&row.written))
    return Set(**text, OptionalText(stored));
  if (const auto* number = std::get_if<const records::TableColumn<zakaz::Table, double>*>(&row.written))
    return Set(**number, OptionalDay(stored));
  // NameColumn fills written only for text and double columns, so a row on a column of another
  // type needs a command that does not come through here.
  throw std::logic_error("a card row writes no text or number column: " + row.column.toStdString());
}

// The default command for rows whose change touches nothing but their own column. A client copy
// that this installation does not store is declined before anything is converted or written.
bool CardWriteColumn(OrdersContext& ctx, const CardScene& scene, int orderId, const CardField& row,
                     const CardValue& value) {
  if (!CardFieldStored(ctx, row)) return false;
  WriteOverShown(ctx, scene, orderId, row, {WrittenValue(row, CardColumnValue(ctx, row, value))});
  return true;
}

// Keeps two columns in step: numzaks holds the text as typed and numzak the integer that
// LeadingInt reads from it. Both go in one set of assignments, so a conflict on the text holds
// back the integer too.
bool CardWriteNumber(OrdersContext& ctx, const CardScene& scene, int orderId, const CardField& row,
                     const CardValue& value) {
  // Cut before the check, with the same limit CardColumnValue applies, so the text that is checked
  // is the text that is stored.
  const QString text = value.text.left(row.limit);
  if (CheckOrderNumberText(text) != OrderNumberCheck::Ok) return false;
  const QVariant stored = CardColumnValue(ctx, row, value);
  // Clearing the number keeps the order's number and empties its text.
  if (text.isEmpty())
    WriteOverShown(ctx, scene, orderId, row, {WrittenValue(row, stored)});
  else
    WriteOverShown(ctx, scene, orderId, row, {WrittenValue(row, stored), Set(zakaz::numzak, LeadingInt(text))});
  return true;
}

// With copy_montprim at 1 the same value goes to zakulica and prim in one write, so prim gets the
// address already cut to this row's 50 characters, although the note's own row allows 150.
bool CardWriteMountAddress(OrdersContext& ctx, const CardScene& scene, int orderId, const CardField& row,
                           const CardValue& value) {
  const QVariant stored = CardColumnValue(ctx, row, value);
  // The installation may keep the mounting address as the order's note too.
  if (ctx.settings.copy_montprim == 1)
    WriteOverShown(ctx, scene, orderId, row, {WrittenValue(row, stored), Set(zakaz::prim, OptionalText(stored))});
  else
    WriteOverShown(ctx, scene, orderId, row, {WrittenValue(row, stored)});
  return true;
}

// The date goes through the store's own SetContractDate and not through WriteOverShown, so the
// scene is not needed.
bool CardWriteContractDay(OrdersContext& ctx, const CardScene&, int orderId, const CardField& row,
                          const CardValue& value) {
  OrderStore(ctx.db).SetContractDate(orderId, CardColumnValue(ctx, row, value));
  return true;
}

bool CardWritePaymentDay(OrdersContext& ctx, const CardScene&, int orderId, const CardField& row,
                         const CardValue& value) {
  StorePaymentDay(ctx, orderId, CardColumnValue(ctx, row, value));
  return true;
}

bool CardWritePlan(OrdersContext& ctx, const CardScene&, int orderId, const CardField& row, const CardValue& value) {
  // Four rows share this command, day and time for each of two columns, and the column name tells
  // them apart: dateplan means Workshop and any other name means Delivery. A new plan column would
  // need its own case here.
  const PlanColumn column = row.column == zakaz::dateplan.name() ? PlanColumn::Workshop : PlanColumn::Delivery;
  StorePlanValue(ctx, orderId, column, CardColumnValue(ctx, row, value));
  return true;
}

bool CardWritePaymentState(OrdersContext& ctx, const CardScene&, int orderId, const CardField&,
                           const CardValue& value) {
  // A negative index means no item is selected, so there is nothing to store. Otherwise the list
  // position itself is passed on as the state, which ties the order of the list's items to the
  // stored values.
  if (value.index < 0) return false;
  SetPaymentState(ctx, orderId, value.index);
  return true;
}

bool CardWriteMounter(OrdersContext& ctx, const CardScene&, int orderId, const CardField&, const CardValue& value) {
  // The index only tells whether something is selected; the value stored is the item's id.
  if (value.index < 0) return false;
  ChooseMounter(ctx, orderId, value.id);
  return true;
}

bool CardWriteClient(OrdersContext& ctx, const CardScene& scene, int orderId, const CardField& row,
                     const CardValue& value) {
  // The refusal is tested again here, so a client without a server key is not written even when
  // the caller did not ask CardFieldRefusal first.
  if (value.index < 0 || CardFieldRefusal(row, value) != 0) return false;
  // The client the card shows, handed to ChooseClient beside the new one; nullopt when the card
  // has no row to show.
  const std::optional<int> shown = scene.shownRow && !scene.shownRow->isEmpty()
                                       ? std::optional<int>(zakaz::id_client.in(*scene.shownRow))
                                       : std::nullopt;
  // Must run before ChooseClient, which receives the same object. The scene is const, but chosen
  // points outside it, so the caller sees the status written here.
  if (scene.chosen && scene.shownRow && !scene.shownRow->isEmpty())
    scene.chosen->shownStatus = zakaz::status.in(*scene.shownRow);
  return ChooseClient(ctx, orderId, value.id, ClientChoice::List, shown, scene.chosen);
}

void CardMarkMaterial(OrdersContext& ctx, const CardScene& scene, int orderId, bool textureShown, bool colourShown) {
  MarkMaterialStage(ctx, orderId, scene.componentsMode, scene.multiTexture, textureShown, colourShown);
}

// Choosing a texture also settles the colour: the ids of the colours offered for the texture go to
// ChooseTexture, which answers with the colour the order now has, or nothing when the choice did
// not go through. The material stage is marked last because it depends on that colour.
bool CardWriteTexture(OrdersContext& ctx, const CardScene& scene, int orderId, const CardField&,
                      const CardValue& value) {
  if (!scene.catalogue) throw std::logic_error("a texture is chosen without the catalogue");
  const int texture = value.id;
  QList<int> colours;
  for (const catalog::PickerItem& item : catalog::ColorPickerItems(*scene.catalogue, texture, 0).items)
    colours << item.id;
  const std::optional<int> colour = ChooseTexture(ctx, orderId, texture, colours, *scene.catalogue);
  if (!colour) return false;
  // The picker is asked a second time, now with the resulting colour: a negative selected means
  // the colour is not in this texture's list, so the card shows none.
  const bool colourShown = catalog::ColorPickerItems(*scene.catalogue, texture, *colour).selected >= 0;
  CardMarkMaterial(ctx, scene, orderId, true, colourShown);
  return true;
}

bool CardWriteColour(OrdersContext& ctx, const CardScene& scene, int orderId, const CardField&,
                     const CardValue& value) {
  if (value.id < 0) return false;
  ChooseColor(ctx, orderId, value.id);
  // Unlike the texture command, this one takes both flags from the scene as the caller filled it;
  // they are not worked out again after the write.
  CardMarkMaterial(ctx, scene, orderId, scene.textureShown, scene.colourShown);
  return true;
}

bool CardWriteCatalogue(OrdersContext& ctx, const CardScene&, int orderId, const CardField&, const CardValue& value) {
  ChooseCatalog(ctx, orderId, value.id);
  return true;
}

bool CardWriteHarpoon(OrdersContext& ctx, const CardScene&, int orderId, const CardField&, const CardValue& value) {
  // Passes the raw list position, not the number CardColumnValue would give for this row, which is
  // one higher.
  ChooseHarpoon(ctx, orderId, value.index);
  return true;
}

bool CardWriteMultiTexture(OrdersContext& ctx, const CardScene&, int orderId, const CardField&,
                           const CardValue& value) {
  ToggleMultiTexture(ctx, orderId, value.checked);
  return true;
}

bool CardWriteDefectMark(OrdersContext& ctx, const CardScene&, int orderId, const CardField&, const CardValue& value) {
  ToggleDefect(ctx, orderId, value.checked);
  return true;
}

bool CardWriteDefect(OrdersContext& ctx, const CardScene&, int orderId, const CardField&, const CardValue& value) {
  // The values follow the order of the row's companions in the table: 0 is the defect day, 1 the
  // reason, 2 the person responsible. A missing one reads as an empty CardValue instead of running
  // past the end of the list.
  const auto beside = [&](int at) { return at < value.beside.size() ? value.beside[at] : CardValue(); };
  // No day picked marks the defect today.
  SaveDefect(ctx, orderId, beside(0).day, beside(1).text, beside(2).text);
  return true;
}

// ---- the table

// The typed column beside its name, where the card writes it over what it shows.
template <class T, bool Nullable>
void NameColumn(CardField& row, const records::TableColumn<zakaz::Table, T, Nullable>& column) {
  // The name is set for every column, the typed pointer only for text and double ones; the if
  // constexpr keeps the assignment from being compiled for other types. The row keeps the column's
  // address, so the column must outlive the table, as the zakaz constants do.
  row.column = column.name();
  if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, double>) row.written = &column;
}

// Builds a row for an edit field. It is marked typed, which together with a text kind puts its
// writes under the comparison in WriteOverShown; limit is the number of characters kept.
template <class Column>
CardField CardTextRow(const char* control, CardText text, const Column& column, int limit, TextId caption,
                      const char* russian, CardValueKind kind = CardValueKind::Text,
                      CardCommand write = CardWriteColumn) {
  CardField row{control, CardControl::Text, QString(), kind, write, caption, russian, limit};
  NameColumn(row, column);
  row.typed = true;
  row.text = text;
  return row;
}

// A text row for data copied from the client's record; CardFieldStored lets it through only when
// the installation is networked.
template <class Column>
CardField CardClientCopyRow(const char* control, CardText text, const Column& column, int limit, TextId caption,
                            const char* russian) {
  CardField row = CardTextRow(control, text, column, limit, caption, russian);
  row.clientCopy = true;
  return row;
}

// Builds a row for any other control. The order of companions is a contract: the caller must fill
// value.beside in the same order, since CardColumnValue and the defect command read it by
// position.
template <class Column>
CardField CardRow(const char* control, CardControl signal, const Column& column, CardValueKind kind, CardCommand write,
                  TextId caption, const char* russian, QList<const char*> companions = {}) {
  CardField row{control, signal, QString(), kind, write, caption, russian};
  NameColumn(row, column);
  row.companions = std::move(companions);
  return row;
}

CardField CardDrawingRow(CardField row) {
  row.drawing = true;
  return row;
}

CardField CardTypedRow(CardField row) {
  row.typed = true;
  return row;
}

// Turns off the last argument of PlanValue for a PlanDay row; the delivery day is the one row that
// uses it.
CardField CardKeepsPastRow(CardField row) {
  row.keepsPast = true;
  return row;
}

// Lookups take the first match, so a control and signal pair should occur once. One control may
// have several rows if the signals differ: ShippingWay has one for picking from the list and one
// for typing into it.
QList<CardField> MakeCardFieldTable() {
  using C = CardControl;
  using K = CardValueKind;
  // Built apart from the list because it is the one row with a refusal, the message
  // CardFieldRefusal returns for a client without a server key.
  CardField client =
      CardRow(card::Client, C::List, zakaz::id_client, K::ItemId, CardWriteClient, txt::ClientClients, "Клиент");
  client.refusal = txt::ClientDataNotStored.number();
  client.refusalRussian = "Данные клиента не сохранены на сервере!\nСохраните в справочнике Клиенты.";
  // Two controls may write the same column: zakaz::name and zakaz::tel each serve a client field
  // and a mounting contact field. Only the client field is a client copy, so the contact field is
  // stored without a network as well.
  return {
      // The texts, written at every key.
      CardTextRow(card::Number, CardText::Number, zakaz::numzaks, 50, txt::Number, "Номер", K::OrderNumber,
                  CardWriteNumber),
      CardTextRow(card::NumberExtended, CardText::Version, zakaz::dvers, 50, txt::ExtendedNumber, "Расширенный номер"),
      CardTextRow(card::ContractNumber, CardText::Contract, zakaz::ndogovor, 30, txt::AgrNum, "Договор"),
      CardClientCopyRow(card::Company, CardText::Company, zakaz::company, 50, txt::Company, "Компания"),
      CardClientCopyRow(card::FullName, CardText::Name, zakaz::name, 50, txt::NameOrders, "ФИО"),
      CardClientCopyRow(card::Street, CardText::Street, zakaz::ulica, 100, txt::Address, "Адрес"),
      CardClientCopyRow(card::City, CardText::City, zakaz::gorod, 50, txt::City, "Город"),
      CardClientCopyRow(card::Phone, CardText::Phone, zakaz::tel, 50, txt::PhoneOrders, "Телефон"),
      CardClientCopyRow(card::Email, CardText::Email, zakaz::email, 50, txt::EMail, "E-mail"),
      CardTextRow(card::MountAddress, CardText::MountAddress, zakaz::zakulica, 50, txt::MontageAddress, "Адрес монт.",
                  K::Text, CardWriteMountAddress),
      CardTextRow(card::Note, CardText::Note, zakaz::prim, 150, txt::Comment, "Описание"),
      CardTextRow(card::ContactName, CardText::MountName, zakaz::name, 50, txt::ClientsName, "ФИО монтаж"),
      CardTextRow(card::ContactPhone, CardText::MountPhone, zakaz::tel, 50, txt::MountPhone, "Тел. монтаж"),
      CardTextRow(card::Amount, CardText::Amount, zakaz::allprice, 30, txt::AmountOrders, "Сумма", K::Money),
      CardTextRow(card::Invoice, CardText::Invoice, zakaz::numschet, 50, txt::Invoice, "Счет"),
      CardTextRow(card::DefectReason, CardText::DefectReason, zakaz::primbrak, 250, txt::Reason, "Причина"),
      CardTextRow(card::DefectBy, CardText::DefectBy, zakaz::brakman, 50, txt::ResponsiblePerson, "Ответственный"),
      // The dates; the plan dates go with the time lists beside them.
      CardRow(card::ContractDay, C::Day, zakaz::datedogovor, K::Day, CardWriteContractDay, txt::AgreementsDate,
              "Дата договора"),
      CardRow(card::PlanDay, C::Day, zakaz::dateplan, K::PlanDay, CardWritePlan, txt::Plan, "План", {card::PlanTime}),
      CardRow(card::PlanTime, C::List, zakaz::dateplan, K::PlanTime, CardWritePlan, txt::Plan, "План", {card::PlanDay}),
      CardKeepsPastRow(CardRow(card::DeliveryDay, C::Day, zakaz::datedost, K::PlanDay, CardWritePlan,
                               txt::PlannedShipmentMounting, "План отгрузки/монтажа", {card::DeliveryTime})),
      CardRow(card::DeliveryTime, C::List, zakaz::datedost, K::PlanTime, CardWritePlan, txt::PlannedShipmentMounting,
              "План отгрузки/монтажа", {card::DeliveryDay}),
      CardRow(card::ShipmentDay, C::Day, zakaz::dateotgr, K::Day, CardWriteColumn, txt::ActualShipmentMounting,
              "Факт отгрузки/монтажа"),
      // Payment and shipment.
      CardRow(card::PaymentDay, C::Day, zakaz::schetdate, K::Day, CardWritePaymentDay, txt::PaymentsDate,
              "Дата оплаты"),
      CardRow(card::PaymentState, C::List, zakaz::stateopl, K::ItemIndex, CardWritePaymentState, txt::Payment,
              "Оплата"),
      CardTypedRow(CardRow(card::PaymentForm, C::List, zakaz::formopl, K::Text, CardWriteColumn, txt::PaymentForm,
                           "Форма оплаты")),
      CardRow(card::ShippingWay, C::List, zakaz::dost, K::ItemText, CardWriteColumn, txt::WayShipment,
              "Способ отгрузки"),
      CardTypedRow(CardRow(card::ShippingWay, C::ListTyping, zakaz::dost, K::ItemText, CardWriteColumn,
                           txt::WayShipment, "Способ отгрузки")),
      // Staff and client.
      CardRow(card::Mounter, C::List, zakaz::id_manmont, K::ItemId, CardWriteMounter, txt::Installer, "Монтажник"),
      client,
      // The material: the drawing follows the texture and the multi-texture mark.
      CardDrawingRow(
          CardRow(card::Texture, C::List, zakaz::id_faktura, K::ItemId, CardWriteTexture, txt::Texture, "Фактура")),
      CardRow(card::Colour, C::List, zakaz::id_color, K::ItemId, CardWriteColour, txt::ColourMulti, "Цвет"),
      CardRow(card::Catalogue, C::List, zakaz::id_catalog, K::ItemId, CardWriteCatalogue, txt::Catalog, "Каталог"),
      CardRow(card::Harpoon, C::List, zakaz::id_garpun, K::ItemNumber, CardWriteHarpoon, txt::HarpoonOrders, "Гарпун"),
      CardDrawingRow(CardRow(card::MultiTexture, C::Check, zakaz::spayk, K::Toggle, CardWriteMultiTexture,
                             txt::Multitexture, "Многофактурность")),
      // The defect.
      CardDrawingRow(
          CardRow(card::Defect, C::Check, zakaz::flbrak, K::Toggle, CardWriteDefectMark, txt::Defect, "Брак")),
      CardRow(card::DefectDay, C::Day, zakaz::brakdate, K::Day, CardWriteColumn, txt::DateDefect, "Дата брака"),
      CardRow(card::DefectApply, C::Button, zakaz::flbrak, K::Defect, CardWriteDefect, txt::Defect, "Брак",
              {card::DefectDay, card::DefectReason, card::DefectBy}),
  };
}

}  // namespace

// The table is built on the first call and then lives to the end of the program, so pointers and
// references to its rows stay valid.
const QList<CardField>& CardFields() {
  static const QList<CardField> rows = MakeCardFieldTable();
  return rows;
}

// Gives null when no row matches both the control and the signal; callers must check.
const CardField* CardFieldOf(const QString& control, CardControl signal) {
  for (const CardField& row : CardFields())
    if (row.signal == signal && control == QLatin1String(row.control)) return &row;
  return nullptr;
}

const CardField& CardTextField(CardText field) {
  // The signal is tested as well because rows of other controls also have a text member, left at
  // its default, which could match by accident.
  for (const CardField& row : CardFields())
    if (row.signal == CardControl::Text && row.text == field) return row;
  throw std::logic_error("a text field without its row");
}

// Turns the control's value into the form the column stores. The row's kind alone picks the
// conversion; the column is not looked at.
QVariant CardColumnValue(const OrdersContext& ctx, const CardField& row, const CardValue& value) {
  const auto beside = [&](int at) { return at < value.beside.size() ? value.beside[at] : CardValue(); };
  switch (row.kind) {
    case CardValueKind::Text:
    case CardValueKind::OrderNumber:
      // Rows built by CardRow set no limit, so their text passes uncut unless the limit is above
      // 0.
      return TextValue(row.limit > 0 ? value.text.left(row.limit) : value.text);
    case CardValueKind::Money: {
      // A decimal comma, pasted or typed where no key turned it into a
      // point, is the figure's decimal point.
      const QString text = value.text.left(row.limit);
      // An empty field gives a null value, which clears the column instead of storing 0. For
      // example, "1250,50" becomes "1250.50" before it is read as a number. The copy is needed
      // because replace changes the string in place.
      return text.isEmpty() ? QVariant() : QVariant(LeadingNumber(QString(text).replace(u',', u'.')));
    }
    case CardValueKind::Day:
      return StoredDay(value.day);
    case CardValueKind::PlanDay:
      // The value here is the day and the companion is the time list; both go into one column, so
      // changing the day has to carry the shown time along.
      return PlanValue(ctx, value.day, beside(0).text, !row.keepsPast);
    case CardValueKind::PlanTime: {
      // A time chosen beside a picker that shows no day takes today.
      const QDate day = beside(0).day.isValid() ? beside(0).day : ctx.today();
      // The reverse of PlanDay: the value is the time and the companion gives the day.
      return PlanValue(ctx, day, value.text, false);
    }
    case CardValueKind::ItemIndex:
      return value.index;
    case CardValueKind::ItemNumber:
      // Numbers start at 1 and 0 stands for no choice: index -1 gives 0, index 0 gives 1, index 2
      // gives 3.
      return value.index < 0 ? 0 : value.index + 1;
    case CardValueKind::ItemId:
      return value.id;
    case CardValueKind::ItemText:
      return value.text;
    case CardValueKind::Toggle:
      // The stored mark is the opposite of checked: true gives 0 and false gives 1.
      return value.checked ? 0 : 1;
    case CardValueKind::Defect:
      return 1;
  }
  return {};
}

bool CardFieldStored(const OrdersContext& ctx, const CardField& row) { return !row.clientCopy || ctx.networked(); }

int CardFieldRefusal(const CardField& row, const CardValue& value) {
  // The list's first item is "no client"; any other needs its server key.
  return row.refusal != 0 && value.index > 0 && value.id < 1 ? row.refusal : 0;
}

bool WriteCardField(OrdersContext& ctx, const CardScene& scene, int orderId, const CardField& row,
                    const CardValue& value) {
  // The full value is handed on unconverted, since some commands need the index, the id or the
  // companions and not the column's form.
  return row.write(ctx, scene, orderId, row, value);
}

// The single writes of the card's own calls, answered from their rows.
namespace {

// For callers without an open card. The empty scene has no shown row, so texts are stored without
// the comparison, and no catalogue, so a texture cannot be written this way. The command's answer
// is dropped; a control missing from the table throws.
void CardWriteRow(OrdersContext& ctx, int orderId, const char* control, CardControl signal, const CardValue& value) {
  const CardField* row = CardFieldOf(QLatin1String(control), signal);
  if (!row) throw std::logic_error(std::string("the order card has no row for ") + control);
  WriteCardField(ctx, CardScene(), orderId, *row, value);
}

CardValue CardDayValue(const QDateTime& at) {
  CardValue value;
  // Only the date is kept; the time of day in the argument is lost.
  value.day = at.date();
  return value;
}

CardValue CardTextValue(const QString& text) {
  CardValue value;
  value.text = text;
  return value;
}

}  // namespace

void SetContractDate(OrdersContext& ctx, int orderId, const QDateTime& value) {
  CardWriteRow(ctx, orderId, card::ContractDay, CardControl::Day, CardDayValue(value));
}

void SetShipDate(OrdersContext& ctx, int orderId, const QDateTime& value) {
  CardWriteRow(ctx, orderId, card::ShipmentDay, CardControl::Day, CardDayValue(value));
}

void SetPaymentForm(OrdersContext& ctx, int orderId, const QString& form) {
  CardWriteRow(ctx, orderId, card::PaymentForm, CardControl::List, CardTextValue(form));
}

void SetShipWay(OrdersContext& ctx, int orderId, const QString& way) {
  // Uses the List row, not the ListTyping one; both name the same column, kind and command.
  CardWriteRow(ctx, orderId, card::ShippingWay, CardControl::List, CardTextValue(way));
}

int CardTextLimit(CardText field) { return CardTextField(field).limit; }

bool CardTextStored(const OrdersContext& ctx, CardText field) { return CardFieldStored(ctx, CardTextField(field)); }

// False means nothing was stored: the order number did not pass its check, or the field is a
// client copy and the installation is not networked.
bool WriteCardText(OrdersContext& ctx, int orderId, CardText field, const QString& typed) {
  return WriteCardField(ctx, CardScene(), orderId, CardTextField(field), CardTextValue(typed));
}

}  // namespace vls::orders
