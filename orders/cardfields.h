#pragma once

// The order card's writes as one table. Each row names the card control, the
// `zakaz` column it shows and writes (typed from the schema's records, so a
// misspelt column does not compile), how the control's value becomes the
// column's value, and the command that writes it. The card binds every
// control to its row and runs the row's command as one user action on the
// current order (CurrentOrder::Run: one transaction, one change notice, one
// refresh); tests drive the same rows without a window.
//
// What sets the controls apart is data of the row: a text is cut to its
// column and stored null when empty; the order number writes only a number
// the column can hold; a day picker that shows no day stores none; a plan
// date takes the time list beside it and never goes into the past when its
// day is picked; a client choice may be refused or write nothing.

#include "orders/cardwrites.h"
#include "platform/records/zakaz.h"
#include "texts/textid.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <variant>

class CDataCatalog;

namespace vls {
class RowSet;
}

namespace vls::orders {

// The object names of the card's controls that write the order, as the card
// window names them and the rows below address them (the designer's names,
// which the text assignments and the tests use too). A misspelt name does not
// compile.
namespace card {
inline constexpr char Number[] = "DBEdit1";              // the order number
inline constexpr char NumberExtended[] = "DBEdit28";     // the extended number
inline constexpr char ContractNumber[] = "DBEdit49";     // the contract number
inline constexpr char ContractDay[] = "DateDog";         // the contract day
inline constexpr char Company[] = "DBEdit35";            // the client's company
inline constexpr char FullName[] = "DBEdit50";           // the client's full name
inline constexpr char Street[] = "Edit40";               // the client's address
inline constexpr char City[] = "DBEdit6";                // the client's city
inline constexpr char Phone[] = "DBEdit10";              // the client's phone
inline constexpr char Email[] = "DBEdit13";              // the client's e-mail
inline constexpr char MountAddress[] = "DBEdit5";        // the mounting address
inline constexpr char Note[] = "DBMemoPrim";             // the order's note
inline constexpr char ContactName[] = "Edit17";          // the name of the contact at the mounting
inline constexpr char ContactPhone[] = "Edit18";         // the contact's phone
inline constexpr char Amount[] = "DBEdit37";             // the amount
inline constexpr char Invoice[] = "DBEdit36";            // the invoice
inline constexpr char DefectReason[] = "Edit_brak";      // the defect's reason
inline constexpr char DefectBy[] = "Edit_brakman";       // who is responsible for the defect
inline constexpr char PlanDay[] = "DatePlan";            // the plan day
inline constexpr char PlanTime[] = "ComboBox10";         // the plan time
inline constexpr char DeliveryDay[] = "DateP";           // the planned shipment or mounting day
inline constexpr char DeliveryTime[] = "ComboBox9";      // its time
inline constexpr char ShipmentDay[] = "DateD";           // the actual shipment or mounting day
inline constexpr char PaymentDay[] = "DateS";            // the payment day
inline constexpr char PaymentState[] = "ComboBox5";      // the payment state
inline constexpr char PaymentForm[] = "DBComboBox1";     // the form of payment
inline constexpr char ShippingWay[] = "DBComboBox2";     // the way of shipping
inline constexpr char Mounter[] = "ComboBoxid_manmont";  // the mounter
inline constexpr char Client[] = "DBEdit2";              // the client
inline constexpr char Texture[] = "DBLookupComboBox2";   // the texture
inline constexpr char Colour[] = "DBLookupComboBox3";    // the colour
inline constexpr char Catalogue[] = "ComboCatalog";      // the catalogue
inline constexpr char Harpoon[] = "DBLookupComboBox4";   // the harpoon
inline constexpr char MultiTexture[] = "DBCheckBox1";    // the multi-texture mark
inline constexpr char Defect[] = "DBCheckBox2";          // the defect mark
inline constexpr char DefectDay[] = "Datebrak";          // the defect's day
inline constexpr char DefectApply[] = "BitBtn21";        // the button that writes the defect
}  // namespace card

struct OrdersContext;

// Which of the control's signals writes, and so what it gives.
enum class CardControl {
  Text,        // a line or note field: every key typed, its whole text
  Day,         // a day picker: the day shown (none while it shows none)
  List,        // a list: the item chosen, its index, identifier and text
  ListTyping,  // an editable list's own text typed
  Check,       // a check box pressed: its state before the press
  Button,      // a button pressed: the controls beside it
};

// How the control's value becomes the column's value.
enum class CardValueKind {
  Text,         // the text cut to the column, null when empty
  OrderNumber,  // the text, and `numzak` from its leading digits; a text the column cannot hold writes nothing
  Money,        // the number at the text's start, a decimal comma read as its point; null when empty
  Day,          // the day as a day number, null when none is shown
  PlanDay,      // the day with the time list's time (18:00 when empty); a picked past day is today
  PlanTime,     // the time chosen with the day of the picker beside it (today when it shows none)
  ItemIndex,    // the item's place in the list
  ItemNumber,   // the item's place in the list counted from 1 (0: none chosen)
  ItemId,       // the item's identifier
  ItemText,     // the item's text as shown
  Toggle,       // the state the press leaves
  Defect,       // the defect panel: day, reason and responsible
};

// What a control gave, read by the card from the control itself.
struct CardValue {
  QString text;
  QDate day;                // not valid: the picker shows no day
  int index = -1;           // the list item
  int id = 0;               // the list item's identifier
  bool checked = false;     // the check box's state before the press
  QList<CardValue> beside;  // the values of the row's companions, in their order
};

// What the card shows around the written control, which some writes take.
struct CardScene {
  const CDataCatalog* catalogue = nullptr;
  const vls::RowSet* shownRow = nullptr;  // the order row as the card shows it
  bool componentsMode = false;
  bool multiTexture = false;
  bool textureShown = false;
  bool colourShown = false;
  // A client choice's client and written columns, for the current order
  // to hold as they are (see ChooseClient); null: none asked.
  ChosenClient* chosen = nullptr;
};

struct CardField;
// A row's command: writes the order and says whether anything was written.
using CardCommand = bool (*)(OrdersContext& ctx, const CardScene& scene, int orderId, const CardField& row,
                             const CardValue& value);

struct CardField {
  const char* control;  // the card control's object name
  CardControl signal;
  QString column;  // the `zakaz` column the control shows and writes first
  CardValueKind kind;
  CardCommand write;
  TextId caption;                 // the text naming the change when it is not saved
  const char* russian = nullptr;  // that text in Russian
  int limit = 0;                  // the longest text the column holds (texts)
  // The controls whose values come along (the time list of a plan date).
  QList<const char*> companions;
  bool typed = false;       // written at every key: the card keeps the text typed while it follows
  bool drawing = false;     // the order's drawing is built again
  bool clientCopy = false;  // the order's own copy of a client field: stored only in the networked mode
  bool keepsPast = false;   // a plan day picked in the past is stored as picked
  int refusal = 0;          // the warning told, and nothing written, for a list item without an identifier
  const char* refusalRussian = nullptr;
  CardText text = CardText::Number;  // the text field's name for WriteCardText (texts only)
  // `column` by the order table's typed record, where it is a text or a
  // number column (the columns the card writes over what it shows).
  std::variant<std::monostate, const records::TableColumn<records::zakaz::Table, QString>*,
               const records::TableColumn<records::zakaz::Table, double>*>
      written;
};

// Every control of the card that writes the order, one row each; a control
// with two writing signals (an editable list) has a row for each.
const QList<CardField>& CardFields();
// The row of `control` for `signal`; null when the card writes nothing from it.
const CardField* CardFieldOf(const QString& control, CardControl signal);
// The row of a text field.
const CardField& CardTextField(CardText field);

// The column's value of what the control gave (the value the row's command
// stores in `column`); null for a day not shown or an empty text.
QVariant CardColumnValue(const OrdersContext& ctx, const CardField& row, const CardValue& value);
// Whether the row writes in the context's mode; a control whose row does not
// is shown read-only.
bool CardFieldStored(const OrdersContext& ctx, const CardField& row);
// The text number and Russian text of the warning that refuses `value`, 0
// when it is not refused (a client that is not on the server yet).
int CardFieldRefusal(const CardField& row, const CardValue& value);
// Runs the row's command; true when it wrote the order.
bool WriteCardField(OrdersContext& ctx, const CardScene& scene, int orderId, const CardField& row,
                    const CardValue& value);

}  // namespace vls::orders
