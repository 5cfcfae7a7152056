/*
 * Holds the SQL that reads, inserts, changes, archives and deletes the orders in `zakaz`. A
 * typical setter issues one update by the local key and returns whether a row matched, not whether
 * a value changed. Two columns steer the exchange with the server: canupdate=1 marks a row for
 * upload, and status tells live (0), deleted (1) and queued (7) orders apart. Setters that look
 * alike often differ just in the mark or in which dependent columns they null. Guarded setters put
 * their condition into the where clause, so test and write are one statement. ReceivedOrders works
 * the other way, storing rows that arrive with canupdate=0.
 */
#include "orders/store/orderstore.h"

#include "orders/store/ordercolumns.h"
#include "platform/batchedinsert.h"
#include "platform/database.h"
#include "platform/records/zakar.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"
#include "platform/schema/recordfields.h"
#include "platform/sqldialect.h"

#include <QStringList>

#include <iterator>
#include <stdexcept>
#include <vector>

namespace vls::orders {

namespace zakar = vls::records::zakar;
namespace zakaz = vls::records::zakaz;

namespace {

// The order record's members, each beside the column it is read from: the
// select list and the read of the row both come from this one list. A member
// reads its column as the member's own type (the stage bits as text, the
// angle count as a number with its fraction) and an optional one keeps a null.
const auto& OrderRecordReader() {
  using records::FieldOf;
  // A member of OrderRecord without a pair here is neither selected nor filled, so it would keep
  // its default value after Read. A new member therefore needs its pair in this list.
  static const auto reader = records::ReaderOf(
      FieldOf(&OrderRecord::id_zakaz, zakaz::id_zakaz), FieldOf(&OrderRecord::id_server, zakaz::id_server),
      FieldOf(&OrderRecord::parent, zakaz::parent), FieldOf(&OrderRecord::status, zakaz::status),
      FieldOf(&OrderRecord::numzaks, zakaz::numzaks), FieldOf(&OrderRecord::bform, zakaz::bform),
      FieldOf(&OrderRecord::steps, zakaz::steps), FieldOf(&OrderRecord::primmont, zakaz::primmont),
      FieldOf(&OrderRecord::id_faktura, zakaz::id_faktura), FieldOf(&OrderRecord::id_color, zakaz::id_color),
      FieldOf(&OrderRecord::spayk, zakaz::spayk), FieldOf(&OrderRecord::partm, zakaz::partm),
      FieldOf(&OrderRecord::fpoint, zakaz::fpoint), FieldOf(&OrderRecord::pusad, zakaz::pusad),
      FieldOf(&OrderRecord::pdug, zakaz::pdug), FieldOf(&OrderRecord::pcut, zakaz::pcut),
      FieldOf(&OrderRecord::dang, zakaz::dang), FieldOf(&OrderRecord::pform, zakaz::pform),
      FieldOf(&OrderRecord::id_client, zakaz::id_client), FieldOf(&OrderRecord::id_catalog, zakaz::id_catalog),
      FieldOf(&OrderRecord::primproiz, zakaz::primproiz), FieldOf(&OrderRecord::id_garpun, zakaz::id_garpun),
      FieldOf(&OrderRecord::nsatzak, zakaz::nsatzak), FieldOf(&OrderRecord::fmultfakt, zakaz::fmultfakt),
      FieldOf(&OrderRecord::fmirror, zakaz::fmirror), FieldOf(&OrderRecord::dkoord, zakaz::dkoord),
      FieldOf(&OrderRecord::qang, zakaz::qang), FieldOf(&OrderRecord::drawturn, zakaz::drawturn),
      FieldOf(&OrderRecord::angcurv, zakaz::angcurv), FieldOf(&OrderRecord::mshov, zakaz::mshov),
      FieldOf(&OrderRecord::kusad, zakaz::kusad), FieldOf(&OrderRecord::kusady, zakaz::kusady),
      FieldOf(&OrderRecord::shovshift, zakaz::shovshift), FieldOf(&OrderRecord::sobr, zakaz::sobr),
      FieldOf(&OrderRecord::ksobr, zakaz::ksobr), FieldOf(&OrderRecord::deltaform, zakaz::deltaform));
  return reader;
}

}  // namespace

// The record keeps the stage bits as text; this gives the number that the setters here take as
// steps.
int StepsOf(const OrderRecord& order) { return variantToInt(QVariant(order.steps)); }

// No row gives nullopt, which is how a caller tells a missing order from one whose columns are
// empty. The select text is built once, because the reader's column list does not change while the
// program runs.
std::optional<OrderRecord> OrderStore::Read(qint64 id) const {
  static const QString select =
      QStringLiteral("select ") + OrderRecordReader().Columns() + QStringLiteral(" from zakaz where id_zakaz=?");
  const RowSet row = m_db.query(select, {id});
  if (row.isEmpty()) return std::nullopt;
  return OrderRecordReader().Read(row);
}

// A missing order comes back as a default-built record, so use Read where the difference matters.
OrderRecord OrderStore::ReadOrEmpty(qint64 id) const { return Read(id).value_or(OrderRecord{}); }

QString OrderStore::CustomerName(qint64 id) const {
  const RowSet customer = m_db.query(QStringLiteral("select company, name from zakaz where id_zakaz=?"), {id});
  // A company of blanks counts as none: "  " trims to an empty text and the name is returned as
  // stored, while " North " gives "North".
  const QString company = zakaz::company.in(customer).trimmed();
  return company.isEmpty() ? zakaz::name.in(customer) : company;
}

// The parent column holds the parent's server id, not its local key, but the list returned holds
// local keys. Children that are deleted (1) or queued (7) are left out, and the sort by key gives
// the same order on each call.
QList<qint64> OrderStore::LiveChildren(int parentServerId) const {
  const RowSet rows = m_db.query(
      QStringLiteral("select id_zakaz from zakaz where status=0 and parent=? order by id_zakaz"), {parentServerId});
  QList<qint64> out;
  for (int r = 0; r < rows.recordCount(); ++r) out << zakaz::id_zakaz.valueAt(rows, r).toLongLong();
  return out;
}

// Reads and writes nothing: the row and the wanted status go to PendingStatusEntry, which builds
// the entry. PendingStatusColumns has to name the columns that function reads from the row.
std::optional<zakaz_lstate> OrderStore::PendingStatus(qint64 id, int target) const {
  const RowSet row = m_db.query(
      QStringLiteral("select ") + PendingStatusColumns + QStringLiteral(" from zakaz where id_zakaz=?"), {id});
  if (row.isEmpty()) return std::nullopt;
  return PendingStatusEntry(row, target);
}

// Marks the order for upload; SetSolvedCoordinates writes the same column without the mark.
bool OrderStore::SetCoordinates(qint64 id, const QString& coordinates) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=1, dkoord=? where id_zakaz=?"), {coordinates, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetMirror(qint64 id, bool mirrored) {
  m_db.exec(QStringLiteral("update zakaz set fmirror=?,canupdate=1 where id_zakaz=?"), {mirrored ? 1 : 0, id});
  return m_db.rowsAffected() > 0;
}

// The day is a QVariant so that a null can be written, which empties the date.
bool OrderStore::SetContractDate(qint64 id, const QVariant& day) {
  m_db.exec(QStringLiteral("update zakaz set datedogovor=?,canupdate=1 where id_zakaz=?"), {day, id});
  return m_db.rowsAffected() > 0;
}

// The same write as SetSteps plus the upload mark, so the choice between the two decides whether
// this change alone makes the order due for upload.
bool OrderStore::SetStepsForUpload(qint64 id, int steps) {
  m_db.exec(QStringLiteral("update zakaz set steps=?,canupdate=1 where id_zakaz=?"), {steps, id});
  return m_db.rowsAffected() > 0;
}

// Leaves canupdate as it is: an order already marked stays marked, and an unmarked one does not
// become due for upload.
bool OrderStore::SetSteps(qint64 id, int steps) {
  m_db.exec(QStringLiteral("update zakaz set steps=? where id_zakaz=?"), {steps, id});
  return m_db.rowsAffected() > 0;
}

// Writes the state without looking at the present one, so it can also move an order back.
// MarkReservedIfNot and MarkShippedIfReserved are the guarded steps to 3 and 5.
bool OrderStore::SetProcessingState(qint64 id, int state) {
  m_db.exec(QStringLiteral("update zakaz set nsatzak=? where id_zakaz=?"), {state, id});
  return m_db.rowsAffected() > 0;
}

// Changes nothing beside the status. MarkDeleted, Restore and QueueForUpload also set the upload
// mark, and the first two drop compdata.
bool OrderStore::SetStatus(qint64 id, int status) {
  m_db.exec(QStringLiteral("update zakaz set status=? where id_zakaz=?"), {status, id});
  return m_db.rowsAffected() > 0;
}

// Once the mark is 0, a row with status 1 is one that PurgeDeleted(true) removes.
bool OrderStore::ClearUploadMark(qint64 id) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=0 where id_zakaz=?"), {id});
  return m_db.rowsAffected() > 0;
}

// dang, dcut, dscut and qang are nulled in the same statement as the new bform, so the row never
// holds the new text beside figures of the old one. keepCoordinates spares dkoord and nothing
// else.
bool OrderStore::SetMeasurements(qint64 id, const QString& bform, int steps, bool keepCoordinates) {
  // Both texts have the same three placeholders in the same order, which lets one value list serve
  // either; a placeholder added to one must be added to the other.
  m_db.exec(keepCoordinates
                ? QStringLiteral("update zakaz set canupdate=1, dang=null, dcut=null, dscut=null, qang=null, "
                                 "bform=?, steps=? where id_zakaz=?")
                : QStringLiteral("update zakaz set canupdate=1, dang=null, dcut=null, dscut=null, qang=null, "
                                 "dkoord=null, bform=?, steps=? where id_zakaz=?"),
            {bform, steps, id});
  return m_db.rowsAffected() > 0;
}

// Drops dkoord but leaves dang, dcut, dscut and qang standing; SetMeasurements clears those as
// well.
bool OrderStore::SetNewDrawing(qint64 id, const QString& bform, int steps) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=1, bform=?, dkoord=null, steps=? where id_zakaz=?"),
            {bform, steps, id});
  return m_db.rowsAffected() > 0;
}

// Writes only if the row still holds the text the caller opened. With opened "A" and a row that
// now holds "B" no row matches, nothing is written and false comes back; a missing row gives false
// too.
bool OrderStore::SetNewDrawingIfUnchanged(qint64 id, const QString& opened, const QString& bform, int steps) {
  // coalesce lets a null bform equal an opened text of "". A plain bform=? would never be true for
  // a null column, and such an order could not get its first drawing here.
  m_db.exec(QStringLiteral("update zakaz set canupdate=1, bform=?, steps=?, dkoord=null "
                           "where id_zakaz=? and coalesce(bform,'')=?"),
            // A null text would compare as unknown: an empty row text is "".
            {bform, steps, id, opened.isNull() ? QStringLiteral("") : opened});
  return m_db.rowsAffected() > 0;
}

// Keeps dkoord, unlike SetNewDrawing, so it suits a change of text after which the stored
// coordinates still hold.
bool OrderStore::SetDrawingAndSteps(qint64 id, const QString& bform, int steps) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=1, steps=?, bform=? where id_zakaz=?"), {steps, bform, id});
  return m_db.rowsAffected() > 0;
}

// Leaves steps and dkoord alone. SetImportedDrawing writes the same column without the upload
// mark.
bool OrderStore::SetDrawingText(qint64 id, const QString& bform) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=1, bform=? where id_zakaz=?"), {bform, id});
  return m_db.rowsAffected() > 0;
}

// Puts back four values in one statement, so the row does not pass through a mix of old and new.
// bform, dkoord and qang are QVariants because a null among them must return as null and not as an
// empty text.
bool OrderStore::RestoreDrawing(qint64 id, const QVariant& bform, int steps, const QVariant& dkoord,
                                const QVariant& qang) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=1, bform=?, steps=?, dkoord=?, qang=? where id_zakaz=?"),
            {bform, steps, dkoord, qang, id});
  return m_db.rowsAffected() > 0;
}

// The three keys are written together, so a texture never stands beside the colour or catalogue of
// the one before it.
bool OrderStore::SetTexture(qint64 id, int texture, int colour, int catalog) {
  m_db.exec(QStringLiteral("update zakaz set id_faktura=?, id_color=?, id_catalog=?, canupdate=1 where id_zakaz=?"),
            {texture, colour, catalog, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetCutAcceptance(qint64 id, const CutAcceptance& c) {
  // Values are bound by position, so the list must follow the order of the columns in the text:
  // kusad takes shrinkAcross and kusady takes shrinkAlong. SetChildPart names the same two columns
  // the other way round.
  m_db.exec(QStringLiteral("update zakaz set fmirror=?, sobr=?, ksobr=?, shovshift=?, kusad=?, kusady=?, steps=?, "
                           "bform=?, canupdate=1 where id_zakaz=?"),
            {c.panelsFromBelow ? 1 : 0, c.unpaidTrimArea, c.trimPercent, c.seamAllowance, c.shrinkAcross, c.shrinkAlong,
             c.steps, c.bform, id});
  return m_db.rowsAffected() > 0;
}

// Sets no upload mark, though it drops the same dang, dcut, dscut and dkoord that marked setters
// drop.
bool OrderStore::SetAngleQuestions(qint64 id, const QString& text) {
  m_db.exec(QStringLiteral("update zakaz set dang=null, dcut=null, dscut=null, dkoord=null, qang=? where id_zakaz=?"),
            {text, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetCurveSides(qint64 id, const std::optional<QString>& sides, bool markUpload) {
  // No value is bound as a null of string type, while an optional holding "" writes an empty text;
  // the column keeps the two apart.
  const QVariant value = sides ? QVariant(*sides) : QVariant(QMetaType(QMetaType::QString));
  m_db.exec(markUpload
                ? QStringLiteral("update zakaz set canupdate=1, dang=null, dcut=null, dscut=null, angcurv=? "
                                 "where id_zakaz=?")
                : QStringLiteral("update zakaz set dang=null, dcut=null, dscut=null, angcurv=? where id_zakaz=?"),
            {value, id});
  return m_db.rowsAffected() > 0;
}

// The row stays in the table with the upload mark, so the deletion itself can still be sent.
// PurgeDeleted takes the row out later.
bool OrderStore::MarkDeleted(qint64 id) {
  m_db.exec(QStringLiteral("update zakaz set status=1,canupdate=1,compdata=null where id_zakaz=?"), {id});
  return m_db.rowsAffected() > 0;
}

// The order always returns to nsatzak 1, whatever state it had before deletion: one deleted at 3
// comes back at 1. compdata is nulled as well, so it has to be written anew.
bool OrderStore::Restore(qint64 id) {
  m_db.exec(QStringLiteral("update zakaz set status=0,nsatzak=1,canupdate=1,compdata=null where id_zakaz=?"), {id});
  return m_db.rowsAffected() > 0;
}

// With status 7 the order is no longer listed by LiveChildren until SetSent puts the status back
// to 0. dropPositions decides whether compdata survives the queueing.
bool OrderStore::QueueForUpload(qint64 id, bool dropPositions) {
  m_db.exec(dropPositions ? QStringLiteral("update zakaz set status=7,canupdate=1,compdata=null where id_zakaz=?")
                          : QStringLiteral("update zakaz set status=7,canupdate=1 where id_zakaz=?"),
            {id});
  return m_db.rowsAffected() > 0;
}

// The flag and its date are set together here and cleared together by ClearDefect, so one does not
// stay without the other.
bool OrderStore::MarkDefect(qint64 id, double day) {
  m_db.exec(QStringLiteral("update zakaz set flbrak=1,brakdate=?,canupdate=1 where id_zakaz=?"), {day, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::ClearDefect(qint64 id) {
  m_db.exec(QStringLiteral("update zakaz set flbrak=0,brakdate=null,canupdate=1 where id_zakaz=?"), {id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetFields(qint64 id, std::initializer_list<records::Assignment<zakaz::Table>> sets, bool markUpload) {
  // The explicit conversion picks the overload below. Passing the list as it came would choose
  // this overload again and recurse without end.
  return SetFields(id, records::Assignments<zakaz::Table>(sets), markUpload);
}

bool OrderStore::SetFields(qint64 id, const records::Assignments<zakaz::Table>& sets, bool markUpload) {
  // With nothing to set and no mark wanted there is no statement to run, and false is returned. An
  // empty list with markUpload still goes on and writes canupdate alone.
  if (sets.empty() && !markUpload) return false;
  if (!markUpload) return records::Update(m_db, zakaz::id_zakaz, id, sets);
  // The caller's list is const, so the mark is added to a copy. The list should not name canupdate
  // itself when markUpload is true, or the column would be assigned twice.
  records::Assignments<zakaz::Table> marked = sets;
  marked.push_back(records::Set(zakaz::canupdate, true));
  return records::Update(m_db, zakaz::id_zakaz, id, marked);
}

// Writes while the guard column still holds the text the user was shown. False means that the row
// is gone or the text has changed since, and then the fields and the mark are both left unwritten.
bool OrderStore::SetFieldsWhileShown(qint64 id, const records::Assignments<zakaz::Table>& sets,
                                     const records::TableColumn<zakaz::Table, QString>& guard, const QString& shown) {
  records::Assignments<zakaz::Table> marked = sets;
  marked.push_back(records::Set(zakaz::canupdate, true));
  return records::Update(m_db, zakaz::id_zakaz, id, marked, records::HoldsText(guard, shown));
}

// The status is tested along with the key, so an order that has meanwhile left the given status is
// not touched. With status 0, for example, an order deleted in between (status 1) gives false.
bool OrderStore::SetFieldsWhileStatus(qint64 id, const records::Assignments<zakaz::Table>& sets, int status) {
  records::Assignments<zakaz::Table> marked = sets;
  marked.push_back(records::Set(zakaz::canupdate, true));
  return records::Update(m_db, zakaz::id_zakaz, id, marked, records::Holds(zakaz::status, status));
}

// Reaches the children through the parent's server id, as LiveChildren does, and skips those not
// at status 0. A day of nullopt empties the date, and each order written is marked for upload.
bool OrderStore::SetLiveChildrenDate(int parentServerId, const records::TableColumn<zakaz::Table, double>& date,
                                     std::optional<double> day) {
  // The column's type says just that it holds a double, so the two permitted columns are checked
  // at run time, before a write can reach many rows.
  if (date.spelling() != zakaz::dateplan.spelling() && date.spelling() != zakaz::datedost.spelling())
    throw std::invalid_argument("not a plan date of the order row: " + date.name().toStdString());
  return records::Update(m_db, zakaz::parent, parentServerId,
                         {records::Set(zakaz::canupdate, true), records::Set(date, day)},
                         records::Holds(zakaz::status, 0));
}

namespace {

// The client's columns of a new order of the new-order dialog, in the order
// DialogOrder::client gives their values.
records::Assignments<zakaz::Table> DialogOrderColumns(const OrderStore::DialogOrder& o) {
  // client.at(i + 1) goes to kTexts[i]: at(1) to nik, at(2) to name, at(13) to primcl. The size
  // check below counts the values and cannot see a changed order, so a swap here would put texts
  // into the wrong columns unnoticed.
  static const records::TableColumn<zakaz::Table, QString>* const kTexts[] = {
      &zakaz::nik,    &zakaz::name,  &zakaz::company, &zakaz::ulica,  &zakaz::dom,  &zakaz::gorod, &zakaz::postind,
      &zakaz::strana, &zakaz::email, &zakaz::tel,     &zakaz::telmob, &zakaz::faks, &zakaz::primcl};
  // kTexts has 13 entries, so the client must bring 14 values with the code first. The at() calls
  // below depend on this check having passed.
  if (o.client.size() != qsizetype(std::size(kTexts)) + 1)
    throw std::invalid_argument("a new order's client takes the code and 13 texts");
  // A null code is stored as null through an empty optional, and so stays distinct from a code of
  // 0.
  const QVariant& code = o.client.at(0);
  records::Assignments<zakaz::Table> sets{
      records::Set(zakaz::id_garpun, o.harpoon),
      records::Set(zakaz::id_client, o.clientKey),
      records::Set(zakaz::numzak, o.number),
      records::Set(zakaz::numzaks, o.numberText.toString()),
      records::Set(zakaz::zakdate, o.day),
      records::Set(zakaz::id_man, o.user),
      records::Set(zakaz::id_group, o.group),
      records::Set(zakaz::cod, code.isNull() ? std::optional<int>() : std::optional<int>(variantToInt(code)))};
  // A null value goes in as null (a null text), a text as it stands.
  for (std::size_t i = 0; i < std::size(kTexts); ++i)
    sets.push_back(records::Set(*kTexts[i], o.client.at(qsizetype(i) + 1).toString()));
  // Any number but 0 becomes true: 2 and 1 are stored alike. fmirror below is treated the same
  // way.
  sets.push_back(records::Set(zakaz::fmultfakt, o.fmultfakt != 0));
  sets.push_back(records::Set(zakaz::canupdate, true));
  sets.push_back(records::Set(zakaz::bform, o.bform));
  sets.push_back(records::Set(zakaz::fmirror, o.fmirror != 0));
  // A dialog order starts live, at nsatzak 1 and marked for upload, whichever of the two insert
  // methods below uses these columns.
  sets.push_back(records::Set(zakaz::nsatzak, 1));
  sets.push_back(records::Set(zakaz::status, 0));
  return sets;
}

}  // namespace

// Adds the replication code and sets no server id, in contrast to the local insert, which makes
// the row's own key its server id.
qint64 OrderStore::InsertNetworkedDialogOrder(const DialogOrder& o) {
  records::Assignments<zakaz::Table> sets = DialogOrderColumns(o);
  sets.push_back(records::Set(zakaz::repcode, o.repcode));
  return records::Insert(m_db, sets);
}

qint64 OrderStore::InsertLocalDialogOrder(const DialogOrder& o) {
  records::Assignments<zakaz::Table> sets = DialogOrderColumns(o);
  sets.push_back(records::Set(zakaz::zakulica, o.street.toString()));
  sets.push_back(records::Set(zakaz::prim, o.note.toString()));
  sets.push_back(records::Set(zakaz::steps, o.steps));
  // On PostgreSQL the key is taken from the table's counter first and the row
  // written with it as its server identifier too: an update after the insert
  // would write a second version of the row into every index of the table.
  // SQLite changes the row in place, in a column its search index does not
  // hold; so does a server table whose key has no counter of its own.
  const int key =
      m_db.dialect().isPostgres()
          ? variantToInt(m_db.scalar(QStringLiteral("select nextval(pg_get_serial_sequence('zakaz','id_zakaz'))")))
          : 0;
  // If the counter gives 812, the row is written once with id_zakaz and id_server both 812, and
  // 812 is returned. pg_get_serial_sequence yields null for a key without its own counter, and so
  // does nextval of it; such a table takes the path below, as SQLite does.
  if (key > 0) {
    sets.push_back(records::Set(zakaz::id_zakaz, qint64(key)));
    sets.push_back(records::Set(zakaz::id_server, key));
    records::Insert(m_db, sets);
    return key;
  }
  // Here the key exists only once the row is in, so the server id has to follow in a second
  // statement.
  const qint64 id = records::Insert(m_db, sets);
  SetServerIdFromKey(id);
  return id;
}

// The key is left out, so a copy made by these names does not carry the local key of one table
// into another. The remaining names keep the schema's order.
QStringList OrderStore::ArchivedColumns() {
  QStringList out = OrderColumnNames();
  out.removeAll(QStringLiteral("id_zakaz"));
  return out;
}

int OrderStore::MoveToArchive(qint64 id) {
  // The copy must come before the delete, which would leave nothing to copy. The count returned is
  // the delete's: 1 for an order that was there, 0 for a key without a row.
  records::CopyRow<zakar::Table>(m_db, zakaz::id_zakaz, id);
  m_db.exec(QStringLiteral("delete from zakaz where id_zakaz=?"), {id});
  return m_db.rowsAffected();
}

// With onlyUploaded a deleted order still waiting to send its deletion is kept. Of three deleted
// rows with canupdate 0, 1 and null, true removes just the first, because null=0 is not true in
// SQL; false removes the three.
int OrderStore::PurgeDeleted(bool onlyUploaded) {
  m_db.exec(onlyUploaded ? QStringLiteral("delete from zakaz where status=1 and canupdate=0")
                         : QStringLiteral("delete from zakaz where status=1"));
  return m_db.rowsAffected();
}

// archiveId is a key of `zakar`, while the result is the key of the new row in `zakaz`; the two
// must not be mixed up. This method issues no delete on the archive.
qint64 OrderStore::InsertFromArchive(qint64 archiveId) {
  return records::InsertCopiedRow<zakaz::Table>(m_db, zakar::id_zakaz, archiveId);
}

// Acts on an order that has no server id yet but points to some original. With key 40, id_zakazdb
// 12 and id_server null, id_zakazdb becomes 40; with id_server 900 nothing changes and false is
// returned.
bool OrderStore::SetOwnOriginalIfNotUploaded(qint64 id) {
  m_db.exec(QStringLiteral("update zakaz set id_zakazdb=id_zakaz where id_zakaz=? and coalesce(id_server,0)=0 and "
                           "id_zakazdb>0"),
            {id});
  return m_db.rowsAffected() > 0;
}

// numzaks takes the number as text and numzak as a number, and both must be given so they agree.
// The text comes first here; SetClientNumber takes the number first.
bool OrderStore::SetNumber(qint64 id, const QVariant& text, int number) {
  m_db.exec(QStringLiteral("update zakaz set numzaks=?,numzak=?,canupdate=1 where id_zakaz=?"), {text, number, id});
  return m_db.rowsAffected() > 0;
}

// Writes the same two columns as SetNumber but leaves the upload mark alone.
bool OrderStore::SetClientNumber(qint64 id, int number, const QVariant& text) {
  m_db.exec(QStringLiteral("update zakaz set numzak=?,numzaks=? where id_zakaz=?"), {number, text, id});
  return m_db.rowsAffected() > 0;
}

// Neither marks the copy for upload nor touches its server id. SetCopyNumberForUpload does both,
// and SetCopyNumberWithOwnServerId gives it its own key.
bool OrderStore::SetCopyNumber(qint64 id, int number, const QVariant& text, const QVariant& maker) {
  m_db.exec(QStringLiteral("update zakaz set numzak=?,numzaks=?,namesost=? where id_zakaz=?"),
            {number, text, maker, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetCopyNumberForUpload(qint64 id, int number, const QVariant& text, const QVariant& maker) {
  // id_server=0 cuts the copy off from the order it came from. If it kept the source's server id,
  // writes by that id, such as SetInvoiceNumberByServerId, would reach the copy as well.
  m_db.exec(QStringLiteral("update zakaz set canupdate=1,numzak=?,numzaks=?,namesost=?,id_server=0 where id_zakaz=?"),
            {number, text, maker, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetVersion(qint64 id, const QVariant& version) {
  m_db.exec(QStringLiteral("update zakaz set dvers=? where id_zakaz=?"), {version, id});
  return m_db.rowsAffected() > 0;
}

// Resets the server id and state but leaves id_zakazdb, so the sheet still points to the original
// it was copied with. The next two methods make the row its own original.
bool OrderStore::StartCopiedSheet(qint64 id, int number) {
  m_db.exec(QStringLiteral("update zakaz set id_server=0,nsatzak=1,numzak=? where id_zakaz=?"), {number, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::StartCopiedSheetVersion(qint64 id, int number, const QVariant& version) {
  m_db.exec(QStringLiteral("update zakaz set id_server=0,nsatzak=1,id_zakazdb=id_zakaz,numzak=?,dvers=? "
                           "where id_zakaz=?"),
            {number, version, id});
  return m_db.rowsAffected() > 0;
}

// Differs from StartCopiedSheetVersion in writing a new order date where that one writes dvers.
bool OrderStore::StartCopiedOrder(qint64 id, const QVariant& day, int number) {
  m_db.exec(QStringLiteral("update zakaz set id_server=0,zakdate=?,nsatzak=1,id_zakazdb=id_zakaz,numzak=? "
                           "where id_zakaz=?"),
            {day, number, id});
  return m_db.rowsAffected() > 0;
}

// The right-hand sides are read from the row itself, so the keys need not be passed in. With
// ownServerId false, id_server keeps its value.
bool OrderStore::SetOwnKeys(qint64 id, bool ownServerId) {
  m_db.exec(ownServerId ? QStringLiteral("update zakaz set id_zakazdb=id_zakaz,id_server=id_zakaz where id_zakaz=?")
                        : QStringLiteral("update zakaz set id_zakazdb=id_zakaz where id_zakaz=?"),
            {id});
  return m_db.rowsAffected() > 0;
}

// Overwrites whatever server id the row has. FillMissingServerIds makes the same assignment but
// spares rows that already have one.
bool OrderStore::SetServerIdFromKey(qint64 id) {
  m_db.exec(QStringLiteral("update zakaz set id_server=id_zakaz where id_zakaz=?"), {id});
  return m_db.rowsAffected() > 0;
}

// Works on the whole table, with null and 0 both counting as missing. True means at least one row
// was filled; a second call straight after finds none and returns false.
bool OrderStore::FillMissingServerIds() {
  m_db.exec(QStringLiteral("update zakaz set id_server=id_zakaz where id_server is null or id_server=0"));
  return m_db.rowsAffected() > 0;
}

namespace {

// The orders of an invoice's live lines. A line of no order (id_zakaz 0)
// must not reach the orders that have no server id yet (id_server 0).
const QString kStoreInvoiceOrders =
    QStringLiteral("(select id_zakaz from pricedata where status=0 and schindex=? and id_zakaz>0)");
// The orders of a shipping specification's live lines.
const QString kStoreSpecificationOrders =
    QStringLiteral("(select id_zakaz from speczak where status=0 and schindex=?)");

}  // namespace

// The line's id_zakaz is matched with id_server, so it is a server id despite its name. The
// subquery stands last in the text, hence invoiceIndex is bound last. An order on two lines of the
// invoice is updated once, and true means at least one order was reached.
bool OrderStore::SetInvoiceOrdersPayment(int invoiceIndex, int state, const QVariant& day, const QVariant& form) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=1,stateopl=?,schetdate=?,formopl=? where id_server in ") +
                kStoreInvoiceOrders,
            {state, day, form, invoiceIndex});
  return m_db.rowsAffected() > 0;
}

// Sets the state alone; schetdate and formopl keep what they hold, whereas
// ClearInvoiceOrdersPayment empties both.
bool OrderStore::SetInvoiceOrdersPaid(int invoiceIndex) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=1,stateopl=1 where id_server in ") + kStoreInvoiceOrders,
            {invoiceIndex});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::ClearInvoiceOrdersPayment(int invoiceIndex) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=1,stateopl=0,schetdate=null,formopl=null where id_server in ") +
                kStoreInvoiceOrders,
            {invoiceIndex});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetInvoiceNumberOfInvoiceOrders(int invoiceIndex, const QVariant& number) {
  m_db.exec(QStringLiteral("update zakaz set numschet=?,canupdate=1 where id_server in ") + kStoreInvoiceOrders,
            {number, invoiceIndex});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetInvoiceOfInvoiceOrders(int invoiceIndex, const QVariant& number, std::optional<int> paymentState) {
  // No payment state leaves stateopl as it stands, while a state of 0 is written as 0. The count
  // below belongs to whichever of the two statements ran.
  if (paymentState)
    m_db.exec(
        QStringLiteral("update zakaz set numschet=?,stateopl=?,canupdate=1 where id_server in ") + kStoreInvoiceOrders,
        {number, *paymentState, invoiceIndex});
  else
    m_db.exec(QStringLiteral("update zakaz set numschet=?,canupdate=1 where id_server in ") + kStoreInvoiceOrders,
              {number, invoiceIndex});
  return m_db.rowsAffected() > 0;
}

// Addresses the order by server id directly, without looking for a line that links it to an
// invoice. Local rows sharing that id would be updated together.
bool OrderStore::SetInvoiceNumberByServerId(int serverId, const QVariant& number) {
  m_db.exec(QStringLiteral("update zakaz set numschet=?,canupdate=1 where id_server=?"), {number, serverId});
  return m_db.rowsAffected() > 0;
}

// Flag, note and day go to the orders of the specification's live lines, matched by server id as
// with invoices.
bool OrderStore::SetSpecificationShipped(int specIndex, const QVariant& note, const QVariant& day) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=1,flotgr=1,dost=?,dateotgr=? where id_server in ") +
                kStoreSpecificationOrders,
            {note, day, specIndex});
  return m_db.rowsAffected() > 0;
}

// Takes back the flag and the day but leaves dost, so the note written by SetSpecificationShipped
// remains.
bool OrderStore::ClearSpecificationShipped(int specIndex) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=1,flotgr=0,dateotgr=null where id_server in ") +
                kStoreSpecificationOrders,
            {specIndex});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::ClearShippedByServerId(int serverId) {
  m_db.exec(QStringLiteral("update zakaz set flotgr=0,dateotgr=null,canupdate=1 where id_server=?"), {serverId});
  return m_db.rowsAffected() > 0;
}

// Empties the day and keeps flotgr, so the order still counts as shipped; ClearShippedByServerId
// clears both.
bool OrderStore::ClearShippingDayByServerId(int serverId) {
  m_db.exec(QStringLiteral("update zakaz set dateotgr=null,canupdate=1 where id_server=?"), {serverId});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetDiagonalChoice(qint64 id, const QVariant& text) {
  m_db.exec(QStringLiteral("update zakaz set pdiag=?,canupdate=1 where id_zakaz=?"), {text, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetTotals(qint64 id, double crewPay, double workshopPay, double total) {
  // Sums are frozen from nsatzak 5 on: an order at 3 is written, one at 5 is not and gives false.
  // The null test is needed because null<5 is not true in SQL, which would shut out orders without
  // a state.
  m_db.exec(QStringLiteral("update zakaz set lisp=?,Lprezerv=?,allprice=? where id_zakaz=? and "
                           "(nsatzak is null or nsatzak<5)"),
            {crewPay, workshopPay, total, id});
  return m_db.rowsAffected() > 0;
}

// Has no test of the state, so unlike SetTotals it also changes the total of an order at nsatzak
// 5.
bool OrderStore::SetTotal(qint64 id, double total) {
  m_db.exec(QStringLiteral("update zakaz set allprice=? where id_zakaz=?"), {total, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetPartComponent(qint64 id, int component) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=1,id_comp1=? where id_zakaz=?"), {component, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetPartComponentByServerId(int serverId, int component) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=1,id_comp1=? where id_server=?"), {component, serverId});
  return m_db.rowsAffected() > 0;
}

// The server id comes from the caller here, and the order is marked for upload along with its new
// number.
bool OrderStore::SetTransferOrder(qint64 id, const QVariant& text, int number, const QVariant& maker, int serverId) {
  m_db.exec(QStringLiteral("update zakaz set numzaks=?,numzak=?,namesost=?,id_server=?,canupdate=1 where id_zakaz=?"),
            {text, number, maker, serverId, id});
  return m_db.rowsAffected() > 0;
}

// Raises the state to 3 and never lowers it: null or 1 becomes 3 and gives true, while 3 and 5
// stay and give false. False therefore does not mean that the order is unreserved. No upload mark
// is set.
bool OrderStore::MarkReservedIfNot(qint64 id) {
  m_db.exec(QStringLiteral("update zakaz set nsatzak=3 where id_zakaz=? and (nsatzak is null or nsatzak<3)"), {id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetInProduction(qint64 id, int user, int factory, double now, bool firstProcessing) {
  records::Assignments<zakaz::Table> sets;
  // idmanobr and dateobr record the first processing. On a later run they are left out of the
  // list, so the stored user and time survive.
  if (firstProcessing) sets = {records::Set(zakaz::idmanobr, user), records::Set(zakaz::dateobr, now)};
  // Made anew: nothing of an earlier making or shipping stays.
  for (const records::Assignment<zakaz::Table>& set :
       {records::Set(zakaz::id_manproiz, user), records::Set(zakaz::canupdate, true),
        records::Set(zakaz::id_fabrik, factory), records::Set(zakaz::dateproiz, now),
        records::Set(zakaz::dateizg, std::nullopt), records::Set(zakaz::id_manizg, std::nullopt),
        records::Set(zakaz::nameizg, std::nullopt), records::Set(zakaz::nameotgr, std::nullopt),
        records::Set(zakaz::dateotgr, std::nullopt)})
    sets.push_back(set);
  return records::Update(m_db, zakaz::id_zakaz, id, sets);
}

// The state serves as the guard: the first call takes the order from 3 to 5, and a second finds 5,
// returns false and keeps the first user and dates. now is bound twice, for dateizg and dateotgr.
bool OrderStore::MarkShippedIfReserved(qint64 id, int user, double now) {
  m_db.exec(QStringLiteral("update zakaz set nsatzak=5,id_manizg=?,dateizg=?,dateotgr=?,canupdate=1 "
                           "where id_zakaz=? and nsatzak=3"),
            {user, now, now, id});
  return m_db.rowsAffected() > 0;
}

// With ownServerId the row's key becomes both its original and its server id. Without it the
// server id is reset to 0 and id_zakazdb is not written; SetOwnOriginalIfNone can fill that one.
// Both texts take the same values in the same order, with the key last.
bool OrderStore::SetNewOrderStart(qint64 id, const NewOrderStart& n, bool ownServerId) {
  if (ownServerId)
    m_db.exec(QStringLiteral("update zakaz set bform=?,canupdate=1,numzaks=?,numzak=?,nsatzak=1,id_zakazdb=id_zakaz,"
                             "steps=?,status=0,namesost=?,id_server=id_zakaz where id_zakaz=?"),
              {n.bform, n.numberText, n.number, n.steps, n.maker, id});
  else
    m_db.exec(QStringLiteral("update zakaz set bform=?,canupdate=1,numzaks=?,numzak=?,nsatzak=1,steps=?,status=0,"
                             "namesost=?,id_server=0 where id_zakaz=?"),
              {n.bform, n.numberText, n.number, n.steps, n.maker, id});
  return m_db.rowsAffected() > 0;
}

// Makes the imported row its own original and gives it the server id passed in. It sets no upload
// mark, and neither do the two import variants below.
bool OrderStore::SetImportedKeys(qint64 id, const QVariant& text, int number, int serverId) {
  m_db.exec(QStringLiteral("update zakaz set id_zakazdb=id_zakaz,numzaks=?,numzak=?,id_server=? where id_zakaz=?"),
            {text, number, serverId, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetImportedKeysAndStreet(qint64 id, const QVariant& text, int number, int serverId,
                                          const QVariant& street) {
  m_db.exec(QStringLiteral("update zakaz set id_zakazdb=id_zakaz,numzaks=?,numzak=?,id_server=?,zakulica=? "
                           "where id_zakaz=?"),
            {text, number, serverId, street, id});
  return m_db.rowsAffected() > 0;
}

// partm=1 makes the row a part order, which SetPartOrderFields requires before it writes.
bool OrderStore::SetImportedPartKeys(qint64 id, int number, const QVariant& text, int serverId) {
  m_db.exec(QStringLiteral("update zakaz set id_zakazdb=id_zakaz,numzak=?,numzaks=?,id_server=?,partm=1 "
                           "where id_zakaz=?"),
            {number, text, serverId, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetPartDate(qint64 id, const QVariant& zakdate) {
  m_db.exec(QStringLiteral("update zakaz set zakdate=? where id_zakaz=?"), {zakdate, id});
  return m_db.rowsAffected() > 0;
}

// Leaves the upload mark alone, so storing an imported text does not by itself make the order due
// for upload.
bool OrderStore::SetImportedDrawing(qint64 id, const QString& bform) {
  m_db.exec(QStringLiteral("update zakaz set bform=? where id_zakaz=?"), {bform, id});
  return m_db.rowsAffected() > 0;
}

// The plain write of the record: SetPartsRecordForUpload adds the mark, and
// SetPartsRecordIfUnchanged also checks the text that was opened.
bool OrderStore::SetPartsRecord(qint64 id, const QString& fpoint) {
  m_db.exec(QStringLiteral("update zakaz set fpoint=? where id_zakaz=?"), {fpoint, id});
  return m_db.rowsAffected() > 0;
}

// Sets the status without canupdate, where QueueForUpload sets both.
bool OrderStore::SetQueued(qint64 id) {
  m_db.exec(QStringLiteral("update zakaz set status=7 where id_zakaz=?"), {id});
  return m_db.rowsAffected() > 0;
}

// 0 and null both count as no code. A code already given is kept and the result is false, so the
// call can be repeated without changing the first code.
bool OrderStore::SetReplicationCodeIfNone(qint64 id, int code) {
  m_db.exec(QStringLiteral("update zakaz set repcode=? where (repcode=0 or repcode is null) and id_zakaz=?"),
            {code, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetOwnOriginalIfNone(qint64 id) {
  m_db.exec(
      QStringLiteral("update zakaz set id_zakazdb=id_zakaz where (id_zakazdb=0 or id_zakazdb is null) and id_zakaz=?"),
      {id});
  return m_db.rowsAffected() > 0;
}

// Gives the one code to every queued order that lacks one; orders at another status are not
// touched even if they have none.
bool OrderStore::SetQueuedReplicationCodesIfNone(int code) {
  m_db.exec(QStringLiteral("update zakaz set repcode=? where status=7 and (repcode=0 or repcode is null)"), {code});
  return m_db.rowsAffected() > 0;
}

// Each row receives its own key, so one statement serves the whole queue with nothing to bind.
bool OrderStore::SetQueuedOwnOriginalsIfNone() {
  m_db.exec(
      QStringLiteral("update zakaz set id_zakazdb=id_zakaz where status=7 and (id_zakazdb=0 or id_zakazdb is null)"));
  return m_db.rowsAffected() > 0;
}

// Ends the queueing: status 7 goes back to 0 and the key the server gave is stored. canupdate is
// not part of this write; ClearUploadMark resets it.
bool OrderStore::SetSent(qint64 id, qint64 serverId) {
  m_db.exec(QStringLiteral("update zakaz set status=0, id_server=? where id_zakaz=?"), {serverId, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetProductionNumber(qint64 id, int number) {
  m_db.exec(QStringLiteral("update zakaz set proizvnum=? where id_zakaz=?"), {number, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetCrewNotes(qint64 id, const QString& notes) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=1, primmont=? where id_zakaz=?"), {notes, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetCuttingNote(qint64 id, const QString& note) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=1, primproiz=? where id_zakaz=?"), {note, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetDrawingTurn(qint64 id, double angle) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=1, drawturn=? where id_zakaz=?"), {angle, id});
  return m_db.rowsAffected() > 0;
}

// Writes computed figures without the upload mark, so working them out again does not make the
// order due for upload.
bool OrderStore::SetPanelSums(qint64 id, double area, double sidesLength) {
  m_db.exec(QStringLiteral("update zakaz set sopl=?, lspayk=? where id_zakaz=?"), {area, sidesLength, id});
  return m_db.rowsAffected() > 0;
}

// False covers three cases: no such order, figures already stored, or a row that was gone by the
// time of the write.
bool OrderStore::SetPanelSumsIfChanged(qint64 id, double area, double sidesLength) {
  // Read first: a view showing the stored figures issues no write at all.
  RowReader r = m_db.read(QStringLiteral("select sopl, lspayk from zakaz where id_zakaz=?"), {id});
  if (!r.next()) return false;
  const QVariant storedArea = r.value(0), storedSides = r.value(1);
  // Nulls are tested first because a null QVariant converts to 0: an order with no figures and a
  // new area and length of 0 would otherwise pass as already stored. The comparison is exact, so
  // the slightest difference leads to a write.
  if (!storedArea.isNull() && !storedSides.isNull() && storedArea.toDouble() == area &&
      storedSides.toDouble() == sidesLength)
    return false;
  return SetPanelSums(id, area, sidesLength);
}

// What else is cleared depends on the kind of change, but each case writes only if bform is still
// the text that was opened. False means that it has changed or the row is missing.
bool OrderStore::SetShapesIfUnchanged(qint64 id, ShapeChange change, const QString& bform, int steps,
                                      const QString& opened) {
  // The cases share one order of placeholders, bform, steps, key and opened text, so one call
  // below runs them. There is no default case: a new ShapeChange value needs its own text here.
  QString sql;
  switch (change) {
    // The one case that also nulls angcurv; dkoord stays.
    case ShapeChange::Added:
      sql = QStringLiteral(
          "update zakaz set dang=null, dcut=null, dscut=null, qang=null, angcurv=null, bform=?, "
          "steps=?, canupdate=1 where id_zakaz=? and coalesce(bform,'')=?");
      break;
    // Like Added, but angcurv survives the edit.
    case ShapeChange::Edited:
      sql = QStringLiteral(
          "update zakaz set canupdate=1, dang=null, dcut=null, dscut=null, qang=null, bform=?, "
          "steps=? where id_zakaz=? and coalesce(bform,'')=?");
      break;
    // Touches nothing beyond the text and steps: no figure is dropped and the order is not marked
    // for upload.
    case ShapeChange::Ruler:
      sql = QStringLiteral("update zakaz set bform=?, steps=? where id_zakaz=? and coalesce(bform,'')=?");
      break;
    // Keeps the computed columns as Ruler does, but the change is due for upload.
    case ShapeChange::Mounting:
      sql = QStringLiteral("update zakaz set bform=?, steps=?, canupdate=1 where id_zakaz=? and coalesce(bform,'')=?");
      break;
    // The one case that drops dkoord, along with the figures an edit drops; angcurv is kept.
    case ShapeChange::Removed:
      sql = QStringLiteral(
          "update zakaz set canupdate=1, dang=null, dcut=null, dscut=null, qang=null, dkoord=null, "
          "bform=?, steps=? where id_zakaz=? and coalesce(bform,'')=?");
      break;
  }
  m_db.exec(sql, {bform, steps, id, opened});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetPartsRecordForUpload(qint64 id, const QString& fpoint) {
  m_db.exec(QStringLiteral("update zakaz set fpoint=?, canupdate=1 where id_zakaz=?"), {fpoint, id});
  return m_db.rowsAffected() > 0;
}

// A row with a null fpoint counts as holding an empty text, so an order without a record accepts
// its first one when opened is "".
bool OrderStore::SetPartsRecordIfUnchanged(qint64 id, const QString& fpoint, const QString& opened) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=1, fpoint=? where id_zakaz=? and coalesce(fpoint,'')=?"),
            {fpoint, id, opened});
  return m_db.rowsAffected() > 0;
}

// Gives the copy its own key as server id, where SetCopyNumberForUpload sets 0 and the upload
// mark.
bool OrderStore::SetCopyNumberWithOwnServerId(qint64 id, const QVariant& text, int number, const QVariant& maker) {
  m_db.exec(QStringLiteral("update zakaz set numzaks=?, numzak=?, namesost=?, id_server=id_zakaz where id_zakaz=?"),
            {text, number, maker, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetChildPart(qint64 id, const ChildPart& p) {
  // Everything nulled here would otherwise stand beside a bform it does not belong to. A new
  // column holding a figure worked out from the drawing belongs in this list too. The position
  // goes into dvers and the note into primproiz.
  m_db.exec(QStringLiteral("update zakaz set partm=1, bform=?, id_faktura=?, id_color=?, kusady=?, kusad=?, "
                           "steps=?, canupdate=1, dkoord=null, qang=null, dvers=?, primproiz=?, sform=null, "
                           "pform=null, pusad=null, susad=null, pdug=null, pcut=null, sopl=null, dcut=null, "
                           "dscut=null, splen=null, splenm=null, lotxod=null, lobrez=null, pshov=null, lpshov=null, "
                           "dang=null, nang=null, lapply=null, sfoto=null where id_zakaz=?"),
            {p.bform, p.texture, p.colour, p.shrinkAlong, p.shrinkAcross, p.steps, p.position, p.note, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetChildKeys(qint64 id, const QVariant& maker, qint64 serverId) {
  m_db.exec(QStringLiteral("update zakaz set id_zakazdb=id_zakaz, namesost=?, id_server=? where id_zakaz=?"),
            {maker, serverId, id});
  return m_db.rowsAffected() > 0;
}

// The first five columns and fmultfakt are literals in the text, so the first bound value belongs
// to fldealer and the last, repcode, follows the literal 1. A column added in the middle must
// shift both lists alike.
qint64 OrderStore::InsertTransferOrder(const TransferOrderRow& r) {
  return m_db.insertReturningKey(
      QStringLiteral("insert into zakaz(status,nsatzak,formopl,dost,id_garpun,fldealer,id_client,numzak,zakdate,"
                     "dateplan,id_man,id_group,cod,nik,name,company,ulica,dom,gorod,postind,strana,email,tel,telmob,"
                     "faks,primcl,fmultfakt,repcode) values(0,1,null,null,2,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
                     "1,?)"),
      {r.dealerPrices ? 1 : 0,
       r.clientId,
       r.number,
       r.created,
       r.planned,
       r.userId,
       r.userGroup,
       r.code,
       r.nik,
       r.name,
       r.company,
       r.ulica,
       r.dom,
       r.gorod,
       r.postind,
       r.strana,
       r.email,
       r.tel,
       r.telmob,
       r.faks,
       r.primcl,
       r.repcode},
      QStringLiteral("id_zakaz"));
}

// Adds nothing of its own: status, nsatzak and the upload mark must be among the values if the
// order is to start with them.
qint64 OrderStore::InsertOrder(const records::Assignments<zakaz::Table>& values) {
  return records::Insert(m_db, values);
}

qint64 OrderStore::InsertCopyOf(qint64 sourceId, std::initializer_list<CopiedColumn> copied,
                                const records::Assignments<zakaz::Table>& values) {
  return InsertCopyOf(sourceId, QList<CopiedColumn>(copied), values);
}

// sourceId is a local key. The copied columns are named one by one and the rest come from values,
// so a column in neither list is not taken from the source by this call.
qint64 OrderStore::InsertCopyOf(qint64 sourceId, const QList<CopiedColumn>& copied,
                                const records::Assignments<zakaz::Table>& values) {
  return records::InsertCopy(m_db, zakaz::id_zakaz, sourceId, std::vector<CopiedColumn>(copied.begin(), copied.end()),
                             values);
}

// The condition on partm keeps these fields off ordinary orders: for one of those the call returns
// false and the upload mark is not set either.
bool OrderStore::SetPartOrderFields(qint64 id, const records::Assignments<zakaz::Table>& sets) {
  records::Assignments<zakaz::Table> marked = sets;
  marked.push_back(records::Set(zakaz::canupdate, true));
  return records::Update(m_db, zakaz::id_zakaz, id, marked, records::Holds(zakaz::partm, true));
}

qint64 OrderStore::InsertClientOrder(const ClientOrder& o) {
  // The key is the inserted row's own: another workstation's order of the
  // same user may be inserted at the same moment.
  return m_db.insertReturningKey(
      QStringLiteral("insert into zakaz(fmirror,id_manzamer,id_fabrik,fldealer,formopl,dost,id_garpun,id_client,"
                     "numzak,zakdate,dateplan,id_man,id_group,cod,nik,name,company,ulica,dom,gorod,postind,"
                     "strana,email,tel,telmob,faks,primcl,fmultfakt,repcode) "
                     "values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
      {o.mirror,  o.measurer, o.factory, o.priceKind, o.paymentForm,    o.delivery, 2,       o.clientServerId,
       1,         o.day,      o.planDay, o.user,      o.group,          o.code,     o.nik,   o.name,
       o.company, o.street,   o.house,   o.town,      o.postcode,       o.country,  o.email, o.phone,
       o.mobile,  o.fax,      o.notes,   0,           o.replicationCode},
      QStringLiteral("id_zakaz"));
}

void OrderStore::RepointReference(const records::TableColumn<records::zakaz::Table, int>& column, qint64 oldId,
                                  qint64 newId) {
  // A column name cannot be bound as a value, so it is quoted into the text, and %2 stands for it
  // in both places. With oldId 15 and newId 230, each row holding 15 in that column then holds
  // 230, whatever its status.
  m_db.exec(QStringLiteral("update %1 set %2=? where %2=?")
                .arg(SqlDialect::identifier(QStringLiteral("zakaz")), SqlDialect::identifier(column.name())),
            {newId, oldId});
}

// Builds the statement once for many rows. For the columns name and tel it reads: update zakaz set
// name=?, tel=?, canupdate=0 where id_server=?, with the identifiers quoted. newColumns go into
// inserts alone, so an update leaves them as they are.
OrderStore::ReceivedOrders::ReceivedOrders(const QStringList& columns, const QStringList& newColumns, int batch) {
  QStringList sets;
  for (const QString& c : columns) sets << SqlDialect::identifier(c) + QStringLiteral("=?");
  // A received row is stored unmarked, or it would be due to go back to the server. The 0 is a
  // literal and takes no place in the values.
  sets << SqlDialect::identifier(QStringLiteral("canupdate")) + QStringLiteral("=0");
  m_update = QStringLiteral("update %1 set %2 where %3=?")
                 .arg(SqlDialect::identifier(QStringLiteral("zakaz")), sets.join(QLatin1Char(',')),
                      SqlDialect::identifier(QStringLiteral("id_server")));
  m_inserts = std::make_unique<BatchedInsert>("zakaz", columns + newColumns, QStringList{QStringLiteral("id_server")},
                                              QStringList{QStringLiteral("canupdate")}, batch);
}

// Defined here because unique_ptr needs the complete BatchedInsert type to delete it.
OrderStore::ReceivedOrders::~ReceivedOrders() = default;

// The values follow the constructor's columns, with the server id last for the where clause. The
// number of rows matched is not reported.
void OrderStore::ReceivedOrders::Update(Database& db, const QVariantList& values) const { db.exec(m_update, values); }

bool OrderStore::ReceivedOrders::Hold(Database& db, const QVariantList& values) { return m_inserts->add(db, values); }

// To be called after the last Hold, since rows may still be waiting in the batch then.
void OrderStore::ReceivedOrders::WriteHeld(Database& db) { m_inserts->write(db); }

void OrderStore::ReceivedOrders::DropHeld() { m_inserts->clear(); }

qint64 OrderStore::ReceivedOrders::InsertNow(Database& db, const QVariantList& values) {
  // Held rows go in first, so the rows reach the table in the order they were handed over.
  // insertOne then writes this row alone, which is what lets its key be returned.
  m_inserts->write(db);
  return m_inserts->insertOne(db, values, QStringLiteral("id_zakaz"));
}

// A computed result: it is stored without the upload mark, as are the deviation, area and cut
// figures below.
bool OrderStore::SetSolvedCoordinates(qint64 id, const QString& coordinates) {
  return records::Update(m_db, zakaz::id_zakaz, id, {records::Set(zakaz::dkoord, coordinates)});
}

bool OrderStore::SetDeviation(qint64 id, double deviation) {
  return records::Update(m_db, zakaz::id_zakaz, id, {records::Set(zakaz::deltaform, deviation)});
}

bool OrderStore::SetCeilingArea(qint64 id, double area) {
  return records::Update(m_db, zakaz::id_zakaz, id, {records::Set(zakaz::sopl, area)});
}

// The list goes on as given; a caller that wants the figures uploaded has to include canupdate
// itself or use SetFields.
bool OrderStore::SetCutFigures(qint64 id, const records::Assignments<zakaz::Table>& figures) {
  return records::Update(m_db, zakaz::id_zakaz, id, figures);
}

// MarkDeleted, Restore and QueueForUpload with dropPositions null this column again.
bool OrderStore::SetPositionsRecord(qint64 id, const QString& text) {
  return records::Update(m_db, zakaz::id_zakaz, id, {records::Set(zakaz::compdata, text)});
}

// Stores the coordinates that belong to the new text, where SetNewDrawing would null them. The
// binding order is coordinates, steps, text, which differs from the parameters.
bool OrderStore::SetImportedOutline(qint64 id, const QString& bform, const QString& coordinates, int steps) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=1, dkoord=?, steps=?, bform=? where id_zakaz=?"),
            {coordinates, steps, bform, id});
  return m_db.rowsAffected() > 0;
}

// The columns come as the table has them, so read them by name and not by position. A missing
// order gives an empty set.
RowSet OrderStore::WholeRow(qint64 id) const {
  return m_db.query(QStringLiteral("select * from zakaz where id_zakaz=?"), {id});
}

// nullopt stands for a missing order, one that is not live, or one whose server id is null. A
// stored 0 is returned as 0, so the caller has to test for it.
std::optional<int> OrderStore::LiveServerId(qint64 id) const {
  const QVariant key = m_db.scalar(QStringLiteral("select id_server from zakaz where (status=0)and(id_zakaz=?)"), {id});
  if (key.isNull()) return std::nullopt;
  return variantToInt(key);
}

// If several local rows share the server id, the lowest key wins: of 7 and 12 it is 7.
std::optional<qint64> OrderStore::FirstWithServerId(qint64 serverId) const {
  const QVariant id =
      m_db.scalar(QStringLiteral("select id_zakaz from zakaz where id_server=? order by id_zakaz"), {serverId});
  if (id.isNull()) return std::nullopt;
  return variantToInt(id);
}

// A missing order and an empty record both give an empty text.
QString OrderStore::PartsRecord(qint64 id) const {
  return m_db.scalar(QStringLiteral("select fpoint from zakaz where id_zakaz=?"), {id}).toString();
}

bool OrderStore::DividedIntoParts(qint64 id) const {
  return variantToInt(m_db.scalar(QStringLiteral("select spayk from zakaz where id_zakaz=?"), {id})) != 0;
}

}  // namespace vls::orders
