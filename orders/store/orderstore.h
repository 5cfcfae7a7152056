#pragma once

// The order row (`zakaz`) as the tabs outside the order list use it: read by
// key into a typed record, and written through named functions, each one
// statement with bound values that changes only its own columns of the one
// row and marks the row changed for the upload where the program always did.
//
// Every function throws vls::DatabaseError when a statement fails. A write
// returns false when no order has the key, so a caller that must not lose a
// write can say so; none of them writes anything else then.

#include "orders/store/pendingstatus.h"
#include "platform/records/zakaz.h"
#include "platform/schema/rowwrite.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace vls {
class BatchedInsert;
class Database;
class RowSet;
}  // namespace vls

namespace vls::orders {

// The columns of the order row that the tabs read. Null numbers read as 0
// and null texts as empty, as everywhere; the texture keeps its null,
// which says that none was chosen.
struct OrderRecord {
  qint64 id_zakaz = 0;
  int id_server = 0;
  int parent = 0;  // the id_server of the parent of a child order, else 0
  int status = 0;
  QString numzaks;
  QString bform;     // the drawing text
  QString steps;     // the stage bits, read by their leading number
  QString primmont;  // the crew's notes
  std::optional<qint64> id_faktura;
  int id_color = 0;
  bool spayk = false;
  bool partm = false;  // the order of a part of a divided ceiling
  QString fpoint;
  double pusad = 0.0;
  double pdug = 0.0;
  double pcut = 0.0;
  double dang = 0.0;
  double pform = 0.0;
  // What the drawing build, the cut layout and the drawing tabs read.
  qint64 id_client = 0;  // the client's id_server
  int id_catalog = 0;
  QString primproiz;  // the cutting note
  int id_garpun = 0;
  int nsatzak = 0;
  bool fmultfakt = false;
  int fmirror = 0;
  QString dkoord;  // the solved vertex coordinates
  QString qang;    // the angle questions answered
  double drawturn = 0.0;
  QString angcurv;  // the sides chosen as curves
  QString mshov;    // a cut list laid by hand
  double kusad = 0.0;
  double kusady = 0.0;
  double shovshift = 0.0;
  // These keep their null: the order's trimming values override the
  // client's and the defaults only when set, and a deviation never
  // reported differs from every value.
  std::optional<double> sobr;
  std::optional<double> ksobr;
  std::optional<double> deltaform;
};

// The stage bits as a number, read as a number column is read everywhere.
int StepsOf(const OrderRecord& order);

class OrderStore {
 public:
  explicit OrderStore(Database& db) : m_db(db) {}

  // The order of this key, nothing when no row has it.
  std::optional<OrderRecord> Read(qint64 id) const;
  // The record, or an empty one (every column at its "no value") when no
  // row has the key: for readers that treat a missing order as an empty one.
  OrderRecord ReadOrEmpty(qint64 id) const;

  // The live child orders of a parent (its id_server), in key order.
  QList<qint64> LiveChildren(int parentServerId) const;

  // The customer a document names, as stored now: the order's company,
  // else its contact name; empty when no row has the key.
  QString CustomerName(qint64 id) const;

  // The status step's entry of this order towards `target`; nothing when no
  // row has the key.
  std::optional<zakaz_lstate> PendingStatus(qint64 id, int target) const;

  // ---- writes: one statement each, the row marked changed (`canupdate` 1)
  // The solved vertex coordinates (`dkoord`).
  bool SetCoordinates(qint64 id, const QString& coordinates);
  // The mirrored side of the film (`fmirror` 1 or 0).
  bool SetMirror(qint64 id, bool mirrored);
  // The contract date (`datedogovor`), a day number.
  bool SetContractDate(qint64 id, const QVariant& day);
  // The stage bits, as a user's step that the upload must carry (the print run).
  bool SetStepsForUpload(qint64 id, int steps);

  // The drawing text and stage bits after an edit of the measurements: the
  // cut figures (`dang`, `dcut`, `dscut`) and the angle answers (`qang`) of
  // the old text are stale, and so are the solved coordinates unless
  // `keepCoordinates` (a changed vertex count solves them again anyway).
  bool SetMeasurements(qint64 id, const QString& bform, int steps, bool keepCoordinates);
  // The drawing text and stage bits of a drawing laid anew: the solved
  // coordinates go (`dkoord` null).
  bool SetNewDrawing(qint64 id, const QString& bform, int steps);
  // The same, only while the row still holds the drawing text `opened` (a
  // null or empty text matches a row without one): false too when another
  // window or machine changed the drawing since it was opened.
  bool SetNewDrawingIfUnchanged(qint64 id, const QString& opened, const QString& bform, int steps);
  // The drawing text and stage bits, nothing else (a placement of shapes).
  bool SetDrawingAndSteps(qint64 id, const QString& bform, int steps);
  // The drawing text alone (an added dimension line).
  bool SetDrawingText(qint64 id, const QString& bform);
  // An undo or redo puts back the drawing columns as they were; a null text
  // stays null.
  bool RestoreDrawing(qint64 id, const QVariant& bform, int steps, const QVariant& dkoord, const QVariant& qang);
  // The texture and colour, with the catalogue they come from.
  bool SetTexture(qint64 id, int texture, int colour, int catalog);

  // The accepted cut settings, with the stage bits and the drawing text that
  // carries the seam record.
  struct CutAcceptance {
    bool panelsFromBelow = false;  // `fmirror`
    double unpaidTrimArea = 0;     // `sobr`
    double trimPercent = 0;        // `ksobr`
    double seamAllowance = 0;      // `shovshift`
    double shrinkAcross = 0;       // `kusad`
    double shrinkAlong = 0;        // `kusady`
    int steps = 0;
    QString bform;
  };
  bool SetCutAcceptance(qint64 id, const CutAcceptance& cut);

  // ---- writes that leave the upload mark as it is: values the program
  // derives again on every machine, or the mark itself.
  // The stage bits (`steps`).
  bool SetSteps(qint64 id, int steps);
  // The processing state (`nsatzak`).
  bool SetProcessingState(qint64 id, int state);
  // The row's lifecycle (`status`: 0 live, 2 archived ...).
  bool SetStatus(qint64 id, int status);
  // Clears the upload mark (`canupdate` 0) once the row has been sent.
  bool ClearUploadMark(qint64 id);
  // The answered angle questions (`qang`); the coordinates and the cut
  // figures they decided are stale.
  bool SetAngleQuestions(qint64 id, const QString& text);
  // The sides laid as curves (`angcurv`, null for none); the cut figures are
  // stale. `markUpload` marks the row changed too (a user's choice rather
  // than one derived again on every machine).
  bool SetCurveSides(qint64 id, const std::optional<QString>& sides, bool markUpload);

  // ---- the order's life and marks, each with the upload mark.
  // Soft deletion: status 1 and no stored positions.
  bool MarkDeleted(qint64 id);
  // Back from the bin or archive: live, processing state 1, no stored positions.
  bool Restore(qint64 id);
  // Status 7, queued for the upload; `dropPositions` clears the stored
  // positions too (a queue from the selection).
  bool QueueForUpload(qint64 id, bool dropPositions);
  // The defect mark (`flbrak` 1) with its day; ClearDefect takes both away.
  bool MarkDefect(qint64 id, double day);
  bool ClearDefect(qint64 id);

  // ---- the card's own fields, named by the order table's typed record
  // (platform/records/zakaz.h) with values of their columns' types
  // (records::Set, platform/schema/rowwrite.h), so a misspelt column or a
  // value of another type does not compile:
  //     store.SetFields(id, {Set(zakaz::spayk, true), Set(zakaz::fmirror, true)}, true);
  // Several columns in one statement; `markUpload` marks the row changed too.
  // An empty list only marks the row; unmarked, it writes nothing and
  // returns false.
  bool SetFields(qint64 id, std::initializer_list<records::Assignment<records::zakaz::Table>> sets, bool markUpload);
  bool SetFields(qint64 id, const records::Assignments<records::zakaz::Table>& sets, bool markUpload);
  // One column, marked for the upload.
  template <class T, bool Nullable, records::ValueFor<T, Nullable> V>
  bool SetField(qint64 id, const records::TableColumn<records::zakaz::Table, T, Nullable>& column, V&& value) {
    return SetFields(id, {records::Set(column, std::forward<V>(value))}, true);
  }
  // The same, marked for the upload, only while the row's status is
  // `status`: false, and nothing written, when it is not (or the row is
  // gone). For the writes that must not outlive the status the card shows.
  bool SetFieldsWhileStatus(qint64 id, const records::Assignments<records::zakaz::Table>& sets, int status);
  // The same, marked for the upload, only while the text column `guard`
  // still holds `shown`, compared ignoring null (a null reads as the empty
  // text): false, and nothing written, when it holds another text or the
  // order is gone.
  bool SetFieldsWhileShown(qint64 id, const records::Assignments<records::zakaz::Table>& sets,
                           const records::TableColumn<records::zakaz::Table, QString>& guard, const QString& shown);
  // A plan date (`dateplan` or `datedost`; another column throws
  // std::invalid_argument) of every live child of the parent (its
  // id_server), marked for the upload; false when it has none.
  bool SetLiveChildrenDate(int parentServerId, const records::TableColumn<records::zakaz::Table, double>& date,
                           std::optional<double> day);

  // ---- numbers and keys. A text value is bound as given (null for none).
  // The number and its text, marked for the upload.
  bool SetNumber(qint64 id, const QVariant& text, int number);
  // The number and its text of a client's counter, the upload mark as it is.
  bool SetClientNumber(qint64 id, int number, const QVariant& text);
  // The number, its text and the maker's name of a copy, the upload mark as it is.
  bool SetCopyNumber(qint64 id, int number, const QVariant& text, const QVariant& maker);
  // The same for a copy the upload must send: marked, and no server id yet.
  bool SetCopyNumberForUpload(qint64 id, int number, const QVariant& text, const QVariant& maker);
  // The version text (`dvers`).
  bool SetVersion(qint64 id, const QVariant& version);
  // A copied sheet starts unsent (`id_server` 0) at processing state 1 under
  // the source's number; with a version it takes its own key as the local
  // original (`id_zakazdb`) and the version.
  bool StartCopiedSheet(qint64 id, int number);
  bool StartCopiedSheetVersion(qint64 id, int number, const QVariant& version);
  // A copied order starts unsent at processing state 1, dated `day`, its own
  // local original, under the source's number.
  bool StartCopiedOrder(qint64 id, const QVariant& day, int number);
  // The local original is the row itself (`id_zakazdb`); `ownServerId` makes
  // its own key its server id too.
  bool SetOwnKeys(qint64 id, bool ownServerId);
  // The row's own key as its server id.
  bool SetServerIdFromKey(qint64 id);
  // Every order without a server id (null or 0) takes its own key as one;
  // false when there was none.
  bool FillMissingServerIds();

  // ---- what finance records on the orders of an invoice or a shipping
  // specification. The orders are named by server id (`id_server`); the
  // invoice's by its lines (`pricedata`), the specification's by its lines
  // (`speczak`). All mark the rows changed; each returns false when it
  // changed no row.
  // Payment state, day and form of the orders of an invoice.
  bool SetInvoiceOrdersPayment(int invoiceIndex, int state, const QVariant& day, const QVariant& form);
  // The orders of an invoice paid (`stateopl` 1), day and form as they are.
  bool SetInvoiceOrdersPaid(int invoiceIndex);
  // The orders of an invoice unpaid: state 0, no payment day, no form.
  bool ClearInvoiceOrdersPayment(int invoiceIndex);
  // The invoice number of the orders of an invoice's order lines (a line
  // without an order is skipped).
  bool SetInvoiceNumberOfInvoiceOrders(int invoiceIndex, const QVariant& number);
  // The invoice number, and the payment state when given, of the orders of
  // every live line of an invoice.
  bool SetInvoiceOfInvoiceOrders(int invoiceIndex, const QVariant& number, std::optional<int> paymentState);
  // The invoice number of the order with this server id.
  bool SetInvoiceNumberByServerId(int serverId, const QVariant& number);
  // The orders of a specification shipped, with the delivery note and day.
  bool SetSpecificationShipped(int specIndex, const QVariant& note, const QVariant& day);
  // The orders of a specification unshipped, without a shipping day.
  bool ClearSpecificationShipped(int specIndex);
  // The order with this server id unshipped (`flotgr` 0), without a shipping day.
  bool ClearShippedByServerId(int serverId);
  // The shipping day of the order with this server id taken away, the
  // shipped mark as it is.
  bool ClearShippingDayByServerId(int serverId);

  // ---- what the other tabs record on one order.
  // The diagonals chosen for the print (`pdiag`, null for none), marked.
  bool SetDiagonalChoice(qint64 id, const QVariant& text);
  // The prices the estimate worked out: the crew's and the workshop's pay
  // (`lisp`, `Lprezerv`) and the total (`allprice`), the mark as it is, for
  // an order whose stored production step is before shipment (below 5; the
  // step is read in the same statement, so one shipped meanwhile on another
  // workstation keeps its pay). False when nothing was written.
  bool SetTotals(qint64 id, double crewPay, double workshopPay, double total);
  // The total alone, for an order past production whose pay stays fixed.
  bool SetTotal(qint64 id, double total);
  // The number of the cut component of a joined part (`id_comp1`), marked;
  // the part is named by its server id once uploaded, else by its key.
  bool SetPartComponent(qint64 id, int component);
  bool SetPartComponentByServerId(int serverId, int component);

  // The order a store transfer made: its number, text, maker and server id.
  bool SetTransferOrder(qint64 id, const QVariant& text, int number, const QVariant& maker, int serverId);
  // Reserved (processing state 3), only while not reserved or further:
  // false too when another workstation reserved it first.
  bool MarkReservedIfNot(qint64 id);
  // In production: by whom, at which factory, when; the making and shipping
  // records cleared. `firstProcessing` records the processing too (an order
  // that was still at state 1).
  bool SetInProduction(qint64 id, int user, int factory, double now, bool firstProcessing);
  // Shipped from the store (processing state 5), by whom and when, only while
  // reserved (state 3): false too when another workstation shipped it first.
  bool MarkShippedIfReserved(qint64 id, int user, double now);

  // A new order as the automation service lays it out: drawing, number and
  // text, stage bits, live at state 1, its maker, marked changed. `ownServerId`:
  // its own key is its local original and server id (a database that numbers
  // its own rows); else it waits for the upload (no server id).
  struct NewOrderStart {
    QString bform;
    QVariant numberText;
    int number = 0;
    int steps = 0;
    QVariant maker;
  };
  bool SetNewOrderStart(qint64 id, const NewOrderStart& start, bool ownServerId);

  // An imported order's keys: its own local original, number and text and
  // server id; with `street` the order's street as well.
  bool SetImportedKeys(qint64 id, const QVariant& text, int number, int serverId);
  bool SetImportedKeysAndStreet(qint64 id, const QVariant& text, int number, int serverId, const QVariant& street);
  // An imported part of a joined order: the same, marked as a part (`partm` 1).
  bool SetImportedPartKeys(qint64 id, int number, const QVariant& text, int serverId);
  // A part order takes its ceiling's date, so that the list shows the
  // ceiling with its parts in their order (zakdate; the upload mark as it is).
  bool SetPartDate(qint64 id, const QVariant& zakdate);
  // An imported drawing text with its pictures pointed at their local rows,
  // the mark as it is (the import marks the order as a whole).
  bool SetImportedDrawing(qint64 id, const QString& bform);
  // The joined parts' record (`fpoint`), the mark as it is: derived again
  // from the parts' keys wherever they change.
  bool SetPartsRecord(qint64 id, const QString& fpoint);

  // ---- the cloud exchange's own marks.
  // Queued for the upload (status 7), the mark as it is.
  bool SetQueued(qint64 id);
  // The replication code, only where none was set (null or 0).
  bool SetReplicationCodeIfNone(qint64 id, int code);
  // The local original is the row itself, only where none was set.
  bool SetOwnOriginalIfNone(qint64 id);
  // The same two for every queued order (status 7); false when none changed.
  bool SetQueuedReplicationCodesIfNone(int code);
  bool SetQueuedOwnOriginalsIfNone();
  // Live again under the server's id once sent; the upload mark
  // `canupdate` stays as it was.
  bool SetSent(qint64 id, qint64 serverId);
  // The server's production number (`proizvnum`).
  bool SetProductionNumber(qint64 id, int number);

  // ---- the drawing editor's writes.
  // The crew's notes (`primmont`), marked; an empty text stays a text.
  bool SetCrewNotes(qint64 id, const QString& notes);
  // The cutting note (`primproiz`), marked; an empty text stays a text.
  bool SetCuttingNote(qint64 id, const QString& note);
  // The drawing's turn on the screen (`drawturn`), marked: the turn travels
  // with the order file and the cloud exchange, and a download keeps a
  // marked order's own values.
  bool SetDrawingTurn(qint64 id, double angle);
  // The panels' area and the sides' length of a ceiling of several parts.
  bool SetPanelSums(qint64 id, double area, double sidesLength);
  // The same, written only where the order holds other figures: what a view
  // that shows the figures stores, so that showing what is stored writes
  // nothing. True when it wrote.
  bool SetPanelSumsIfChanged(qint64 id, double area, double sidesLength);
  // What a change of the drawing's shapes makes stale: each writes the
  // drawing text and stage bits only while the row still holds the text
  // `opened` (coalesced to the empty text; a null `opened` never matches).
  enum class ShapeChange {
    Added,     // the cut figures, angle answers and curved sides go; marked
    Edited,    // the cut figures and angle answers go; marked
    Ruler,     // a dimension line: nothing else goes, the mark as it is
    Mounting,  // a mounting element: nothing else goes; marked
    Removed,   // the cut figures, angle answers and coordinates go; marked
  };
  bool SetShapesIfUnchanged(qint64 id, ShapeChange change, const QString& bform, int steps, const QString& opened);
  // The joined parts' record, marked; the IfUnchanged form only while the row
  // holds `opened` (coalesced to the empty text).
  bool SetPartsRecordForUpload(qint64 id, const QString& fpoint);
  bool SetPartsRecordIfUnchanged(qint64 id, const QString& fpoint, const QString& opened);
  // A copy of a contour numbered with its own key as server id (the server
  // database), the mark as it is.
  bool SetCopyNumberWithOwnServerId(qint64 id, const QVariant& text, int number, const QVariant& maker);

  // A child order's drawing made again from its part of the parent ceiling,
  // marked a part (`partm` 1) and for the upload; its coordinates, its angle
  // answers and the figures of the cut of its old drawing go, so that
  // nothing sums or prices a layout the part no longer has.
  struct ChildPart {
    QString bform;
    int texture = 0;
    int colour = 0;
    double shrinkAlong = 0;   // `kusady`
    double shrinkAcross = 0;  // `kusad`
    int steps = 0;
    QString position;  // `dvers`, the part's place in the parent
    QString note;      // `primproiz`, the welded sides
  };
  bool SetChildPart(qint64 id, const ChildPart& part);
  // ---- a new order of the new-order dialog: live at state 1, marked
  // changed, its client's columns (`client`: cod, nik, name, company, ulica,
  // dom, gorod, postind, strana, email, tel, telmob, faks, primcl) as given.
  struct DialogOrder {
    int harpoon = 0;    // id_garpun
    int clientKey = 0;  // id_client
    int number = 0;
    QVariant numberText;
    double day = 0;  // zakdate
    int user = 0, group = 0;
    QVariantList client;
    QVariant street, note;  // zakulica, prim: the local dialog's
    int fmultfakt = 0;
    QString bform;
    int fmirror = 0;
    int steps = 0;    // the local dialog's
    int repcode = 0;  // the networked dialog's
  };
  // The networked dealer's order; its key.
  qint64 InsertNetworkedDialogOrder(const DialogOrder& order);
  // The local order, written whole with its server key (its own key): on
  // PostgreSQL the key is taken from the table's counter first; elsewhere
  // the inserted row takes its key as its server key. Its key.
  qint64 InsertLocalDialogOrder(const DialogOrder& order);

  // ---- the archive (`zakar`, a table of the order row's columns).
  // The order row's columns an archived row keeps: all but its key.
  static QStringList ArchivedColumns();
  // Moves the order row into the archive: 1, or 0 when no order has the key.
  int MoveToArchive(qint64 id);
  // Takes the deleted orders (status 1) away, with `onlyUploaded` only those
  // whose deletion the upload has sent; how many.
  int PurgeDeleted(bool onlyUploaded);
  // A new order row of the archived row's columns; its key.
  qint64 InsertFromArchive(qint64 archiveId);
  // A restored order never uploaded takes its new key as its own local
  // original (`id_zakazdb`), where it had one.
  bool SetOwnOriginalIfNotUploaded(qint64 id);

  // A new child order's keys: its own local original, its maker, its server id.
  bool SetChildKeys(qint64 id, const QVariant& maker, qint64 serverId);

  // ---- what the drawing build, the cut, the order file and the CAD import
  // store of the order they worked on.
  // The solved vertex coordinates (`dkoord`), the mark as it is: the drawing
  // build solves them again from the drawing text on every machine.
  bool SetSolvedCoordinates(qint64 id, const QString& coordinates);
  // The drawing's deviation from its measurements (`deltaform`), the mark as it is.
  bool SetDeviation(qint64 id, double deviation);
  // A divided ceiling's area, the sum of its live parts' (`sopl`), the mark as it is.
  bool SetCeilingArea(qint64 id, double area);
  // The cut figures that changed (the cut layout's columns of the order
  // row), the mark as it is; an empty list writes nothing and returns false.
  bool SetCutFigures(qint64 id, const records::Assignments<records::zakaz::Table>& figures);
  // The record of the order's positions the order file carries (`compdata`),
  // the mark as it is.
  bool SetPositionsRecord(qint64 id, const QString& text);
  // A drawing read from a CAD file: its text, its solved coordinates and
  // the stage bits; marked.
  bool SetImportedOutline(qint64 id, const QString& bform, const QString& coordinates, int steps);

  // A new store transfer's order: live, at the first step, the receiving
  // client's contact texts copied (null where empty), a transfer order
  // (`fmultfakt` 1) with its harpoon kind 2. Returns its key.
  struct TransferOrderRow {
    bool dealerPrices = false;  // `fldealer`
    int clientId = 0;           // the receiving client's id_server
    int number = 0;             // `numzak` until the order is numbered
    double created = 0, planned = 0;
    int userId = 0, userGroup = 0;
    QVariant code;  // `cod`
    QVariant nik, name, company, ulica, dom, gorod, postind, strana, email, tel, telmob, faks, primcl;
    QVariant repcode;
  };
  qint64 InsertTransferOrder(const TransferOrderRow& row);
  // ---- typed forms of the drawing editor's writes.
  // A new order row holding `values` (every other column at its default); its key.
  qint64 InsertOrder(const records::Assignments<records::zakaz::Table>& values);
  // A column a copy takes over from its source row, named by the typed record.
  using CopiedColumn = records::Copied<records::zakaz::Table>;
  // A new order row that takes the columns `copied` from the row `sourceId`
  // and holds `values` (every other column at its default), in one
  // statement; its key.
  qint64 InsertCopyOf(qint64 sourceId, std::initializer_list<CopiedColumn> copied,
                      const records::Assignments<records::zakaz::Table>& values);
  qint64 InsertCopyOf(qint64 sourceId, const QList<CopiedColumn>& copied,
                      const records::Assignments<records::zakaz::Table>& values);
  // Columns of a part order, marked for the upload, only while the row is a
  // part order (`partm` 1): false, and nothing written, when it is not.
  bool SetPartOrderFields(qint64 id, const records::Assignments<records::zakaz::Table>& sets);
  // A new order another program asks for a client (the automation service):
  // the settings' mirror and measurer, the factory, the client's price kind,
  // payment form and delivery, its server key, the day made and the plan day
  // (the database's day numbers), the user, group and replication code, and
  // the client's details copied into the order (each null when empty);
  // harpoon kind 2, number 1, no parts. Returns the inserted row's key.
  struct ClientOrder {
    int mirror = 0;
    int measurer = 0;
    int factory = 0;
    int priceKind = 0;
    QVariant paymentForm, delivery;
    int clientServerId = 0;
    double day = 0, planDay = 0;
    int user = 0, group = 0;
    QVariant code, nik, name, company, street, house, town, postcode, country, email, phone, mobile, fax, notes;
    int replicationCode = 0;
  };
  qint64 InsertClientOrder(const ClientOrder& order);
  // The orders that name a row by `column` (its client, texture, colour,
  // catalogue, a user or the parent order) with `oldId` name it by `newId`:
  // the cloud gave the row its identifier.
  void RepointReference(const records::TableColumn<records::zakaz::Table, int>& column, qint64 oldId, qint64 newId);

  // The orders the cloud download brings, by their service key
  // (`id_server`). An order here takes the received `columns` and loses its
  // upload mark; a new one is inserted with `columns`, then `newColumns`,
  // then its service key and upload mark 0, held to be written up to
  // `batch` (a power of two) a statement. The names are the download's
  // fixed lists of the schema's columns.
  class ReceivedOrders {
   public:
    ReceivedOrders(const QStringList& columns, const QStringList& newColumns, int batch);
    ~ReceivedOrders();
    // The values of `columns`, then the service key.
    void Update(Database& db, const QVariantList& values) const;
    // A new order's values; true when that filled the batch, which was written.
    bool Hold(Database& db, const QVariantList& values);
    void WriteHeld(Database& db);
    void DropHeld();
    // A new order written at once (after those held): its key.
    qint64 InsertNow(Database& db, const QVariantList& values);

   private:
    QString m_update;
    std::unique_ptr<BatchedInsert> m_inserts;
  };

  // The whole stored row of an order, every column ("select *"): what the
  // tabs read as the current order and what the order file writes line by
  // line. Empty when there is no such row.
  RowSet WholeRow(qint64 id) const;
  // The service key (`id_server`) of a live order; none for a deleted or
  // missing order or one without a key.
  std::optional<int> LiveServerId(qint64 id) const;
  // The first order (by key) with the service key `serverId`, if any.
  std::optional<qint64> FirstWithServerId(qint64 serverId) const;
  // The part record `fpoint` as stored; empty for a missing order.
  QString PartsRecord(qint64 id) const;
  // Whether the order is divided into parts (`spayk`).
  bool DividedIntoParts(qint64 id) const;

 private:
  Database& m_db;
};

}  // namespace vls::orders
