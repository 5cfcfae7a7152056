#pragma once

// What the order card's controls write into the current order, each at once:
// the text fields, the material (catalogue, texture, colour, harpoon, the
// multi-texture flag), the dates of contract, plan, delivery, shipment and
// payment with the payment state and form and the way of shipment, the
// mounter, and the client of the order with its copied fields and number.
//
// The card binds its controls to these writes through one table
// (orders/cardfields.h). Every write sets `canupdate` in its statement, except the material-stage
// bit of `steps`; a client choice writes the client, its copied fields and
// its number in one statement. Texts are bound as typed: quotes and "%" stay.

#include "orders/orderliststore.h"
#include "platform/databaseerror.h"
#include "platform/togetherread.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace vls {
class Database;
}  // namespace vls

class CDataCatalog;

namespace vls::orders {

struct OrdersContext;

// ---- text fields
enum class CardText {
  Number,        // DBEdit1: numzaks, and numzak from its leading digits
  Version,       // DBEdit28: dvers
  Contract,      // DBEdit49: ndogovor
  Note,          // DBMemoPrim: prim
  MountAddress,  // DBEdit5: zakulica (and prim with `copy_montprim` 1)
  MountName,     // Edit17: name
  MountPhone,    // Edit18: tel
  Company,       // DBEdit35: company (networked mode only)
  Name,          // DBEdit50: name (networked mode only)
  City,          // DBEdit6: gorod (networked mode only)
  Street,        // Edit40: ulica (networked mode only)
  Phone,         // DBEdit10: tel (networked mode only)
  Email,         // DBEdit13: email (networked mode only)
  Invoice,       // DBEdit36: numschet
  Amount,        // DBEdit37: allprice, the number at the text's start
  DefectReason,  // Edit_brak: primbrak
  DefectBy,      // Edit_brakman: brakman
};
// Writes a field's whole text; false when the field writes nothing here.
// A text longer than the column is cut to it; a number text that
// CheckOrderNumberText refuses writes nothing.
bool WriteCardText(OrdersContext& ctx, int orderId, CardText field, const QString& text);
// The longest text the field's column holds.
int CardTextLimit(CardText field);
// Whether the field is stored in the context's mode: the client's fields are
// the order's own copy only in the networked mode (the local mode shows the
// client base, which the card does not write). A field not stored is shown
// read-only.
bool CardTextStored(const OrdersContext& ctx, CardText field);

// The order number typed on the card is stored as typed ("б/н", "К-15", "-5");
// its leading integer gives `numzak` (0 when the text does not begin with a
// number). Only a leading integer beyond the column's range is refused.
enum class OrderNumberCheck { Ok, TooLarge };
OrderNumberCheck CheckOrderNumberText(const QString& text);

// Text numbers of the warnings about a missing contract or extended number.
inline constexpr int ContractNumberMissingText = 2820;
inline constexpr int ExtendedNumberMissingText = 2821;

// The warning of a missing contract or extended number, once per chosen
// order (`armed` is cleared when one is given): the text number of the
// warning, 0 when none is due.
int ContractWarning(const OrdersContext& ctx, const QString& contract, const QString& version, bool& armed);

// ---- material
// The texture chosen: colour (the texture's first when `set_color` is 1),
// trimming defaults (the client's with `client_obrez` 1), shrink from the
// texture (0 without harpoon), seam shift 0; nothing when the texture is not
// in the catalogue. `colours`: the texture's colours in list order.
// Returns the colour written, or nothing when nothing was written.
std::optional<int> ChooseTexture(OrdersContext& ctx, int orderId, int texture, const QList<int>& colours,
                                 const CDataCatalog& catalog);
void ChooseColor(OrdersContext& ctx, int orderId, int colour);
// Catalogue 0 ("По всем каталогам") keeps the texture and colour; another
// catalogue drops them. Nothing when it is the order's catalogue already.
void ChooseCatalog(OrdersContext& ctx, int orderId, int catalog);
// The texture, colour or catalogue list emptied by typing.
enum class MaterialList { Texture, Color, Catalog };
void ClearMaterial(OrdersContext& ctx, int orderId, MaterialList list);
// Harpoon item 0 visible, 1 invisible, 2 without harpoon (shrink 0); -1 none.
void ChooseHarpoon(OrdersContext& ctx, int orderId, int item);
// The multi-texture box pressed while it shows `checked`.
void ToggleMultiTexture(OrdersContext& ctx, int orderId, bool checked);
// Marks the material stage (OrderSteps::MaterialChosen, without canupdate) when
// `pre_const_dis` is 1 and the material is complete; true when written.
bool MarkMaterialStage(OrdersContext& ctx, int orderId, bool componentsMode, bool multiTexture, bool textureShown,
                       bool colourShown);

// ---- dates, payment and shipment
// A date that is not valid stores none.
void SetContractDate(OrdersContext& ctx, int orderId, const QDateTime& value);
void SetShipDate(OrdersContext& ctx, int orderId, const QDateTime& value);
// The payment date, also for the order's live children (by its id_server).
void SetPaymentDate(OrdersContext& ctx, int orderId, const QDateTime& value);
// Payment state 0 not paid, 1 paid, 2 underpaid, with the children; paying an
// order without a payment date dates it today.
void SetPaymentState(OrdersContext& ctx, int orderId, int state);
void SetPaymentForm(OrdersContext& ctx, int orderId, const QString& form);
void SetShipWay(OrdersContext& ctx, int orderId, const QString& way);
// A plan date with the time list's text ("hh:mm", empty: 18:00). The date
// picker's own change never stores a day in the past; a change of the time
// alone keeps the day. Children follow a base order with a server key.
enum class PlanColumn { Workshop, Delivery };
void SetPlanDate(OrdersContext& ctx, int orderId, PlanColumn column, const QDate& day, const QString& time,
                 bool notInThePast);
// The stored value of a plan date: the day with the time list's text, a past
// day made today when `notInThePast`; null without a day.
QVariant PlanValue(const OrdersContext& ctx, const QDate& day, const QString& time, bool notInThePast);
// The same writes with the stored value itself (a day number, null for none).
void StorePlanValue(OrdersContext& ctx, int orderId, PlanColumn column, const QVariant& value);
void StorePaymentDay(OrdersContext& ctx, int orderId, const QVariant& day);
// A day as the date columns store it: its day number, null for none.
QVariant StoredDay(const QDate& day);

// ---- staff
// StaffMember and StaffProfile: orders/orderliststore.h.
QList<StaffMember> LoadStaff(OrdersContext& ctx, StaffProfile profile);
// The same list as a read for Database::readTogether, taken into `into`.
vls::TogetherRead StaffRead(StaffProfile profile, QList<StaffMember>& into);
void ChooseMounter(OrdersContext& ctx, int orderId, int mounterId);
// The names of an order's live crew (production crew 0, mounting crew 1); the
// crew rows name the order by its server key, so an order without one has none.
QStringList LoadOrderCrew(OrdersContext& ctx, int orderServerId, int crewKind);

// ---- client
// The order's client chosen from the client list (`clientServerId` 0: none).
// Refuses a client without a server key (returns false; nothing written).
// Copies the client's fields and, unless `dis_autonumber`, gives the order
// the client's next number, all in one write of the order row. One
// transaction. A choice, from the list or the picker, of the client the
// order has already writes nothing; `shownClient` is the order's client as
// the caller read it (nothing: read it here).
// With `chosen`, the write holds only while the order has the status the
// card shows (`shownStatus`: one deleted or archived meanwhile throws
// OrderNotAsShown), and `chosen` takes the client's rows read and the order's
// columns written as they are stored, for the current order to hold without
// reading either again.
enum class ClientChoice { List, Picker };
struct ChosenClient {
  std::optional<int> shownStatus;  // the order's status as the card shows it
  vls::RowSet client;              // the client's rows of the client base (empty: none)
  QVariantMap values;              // the order's columns written, by column
};
bool ChooseClient(OrdersContext& ctx, int orderId, int clientServerId, ClientChoice how,
                  std::optional<int> shownClient = std::nullopt, ChosenClient* chosen = nullptr);
// The client cleared by its button: the order keeps its copied fields.
void ClearClient(OrdersContext& ctx, int orderId);

}  // namespace vls::orders
