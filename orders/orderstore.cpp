/*
 * Reads rows of `zakaz` into OrderRecord and changes single rows by key. Reads share one column
 * list and one conversion, while each write is a single update whose row count becomes the return
 * value. The writes differ mainly in two ways: whether they touch `canupdate`, and which other
 * columns they null in the same statement so that old values do not stand beside new ones. No
 * transaction is opened here, so a caller that needs several writes to succeed together must open
 * one.
 */
#include "orders/orderstore.h"

#include "platform/database.h"
#include "platform/rowset.h"

namespace vls::orders {

namespace {

// Must name each column that RecordOf reads. The pieces join into one text, so the comma at the
// end of a line is needed before the next piece.
const QString RecordColumns = QStringLiteral(
    "id_zakaz,id_server,parent,status,numzaks,bform,steps,primmont,id_faktura,id_color,spayk,fpoint,"
    "pusad,pdug,pcut,dang,pform,id_client,id_catalog,primproiz,id_garpun,nsatzak,fmultfakt,fmirror,dkoord,qang,drawturn,angcurv,mshov,"
    "kusad,kusady,shovshift,sobr,ksobr,deltaform");

// Keeps a null apart from a stored 0, which a plain asDouble would not show to the caller.
std::optional<double> OptionalNumber(const RowSet& row, const QString& field) {
  if (row.isNull(field)) return std::nullopt;
  return row.asDouble(field);
}

// Expects a row set that holds a row; Read checks for an empty result first.
OrderRecord RecordOf(const RowSet& row) {
  OrderRecord r;
  r.id_zakaz = row.asInt64(QStringLiteral("id_zakaz"));
  r.id_server = row.asInt(QStringLiteral("id_server"));
  r.parent = row.asInt(QStringLiteral("parent"));
  r.status = row.asInt(QStringLiteral("status"));
  r.numzaks = row.asString(QStringLiteral("numzaks"));
  r.bform = row.asString(QStringLiteral("bform"));
  r.steps = row.asString(QStringLiteral("steps"));
  r.primmont = row.asString(QStringLiteral("primmont"));
  if (!row.isNull(QStringLiteral("id_faktura"))) r.id_faktura = row.asInt64(QStringLiteral("id_faktura"));
  r.id_color = row.asInt(QStringLiteral("id_color"));
  r.spayk = row.asBool(QStringLiteral("spayk"));
  r.fpoint = row.asString(QStringLiteral("fpoint"));
  r.pusad = row.asDouble(QStringLiteral("pusad"));
  r.pdug = row.asDouble(QStringLiteral("pdug"));
  r.pcut = row.asDouble(QStringLiteral("pcut"));
  r.dang = row.asDouble(QStringLiteral("dang"));
  r.pform = row.asDouble(QStringLiteral("pform"));
  r.id_client = row.asInt64(QStringLiteral("id_client"));
  r.id_catalog = row.asInt(QStringLiteral("id_catalog"));
  r.primproiz = row.asString(QStringLiteral("primproiz"));
  r.id_garpun = row.asInt(QStringLiteral("id_garpun"));
  r.nsatzak = row.asInt(QStringLiteral("nsatzak"));
  r.fmultfakt = row.asBool(QStringLiteral("fmultfakt"));
  r.fmirror = row.asInt(QStringLiteral("fmirror"));
  r.dkoord = row.asString(QStringLiteral("dkoord"));
  r.qang = row.asString(QStringLiteral("qang"));
  r.drawturn = row.asDouble(QStringLiteral("drawturn"));
  r.angcurv = row.asString(QStringLiteral("angcurv"));
  r.mshov = row.asString(QStringLiteral("mshov"));
  r.kusad = row.asDouble(QStringLiteral("kusad"));
  r.kusady = row.asDouble(QStringLiteral("kusady"));
  r.shovshift = row.asDouble(QStringLiteral("shovshift"));
  r.sobr = OptionalNumber(row, QStringLiteral("sobr"));
  r.ksobr = OptionalNumber(row, QStringLiteral("ksobr"));
  r.deltaform = OptionalNumber(row, QStringLiteral("deltaform"));
  return r;
}

}  // namespace

// The record holds `steps` as text while the writes below bind a number; this is the way from one
// to the other.
int StepsOf(const OrderRecord& order) { return variantToInt(QVariant(order.steps)); }

// Does not filter by status, so an archived order is returned as well as a live one.
std::optional<OrderRecord> OrderStore::Read(qint64 id) const {
  const RowSet row =
      m_db.query(QStringLiteral("select ") + RecordColumns + QStringLiteral(" from zakaz where id_zakaz=?"), {id});
  if (row.isEmpty()) return std::nullopt;
  return RecordOf(row);
}

// A missing order can still be recognised by id_zakaz, which is then 0 instead of the key asked
// for.
OrderRecord OrderStore::ReadOrEmpty(qint64 id) const { return Read(id).value_or(OrderRecord{}); }

// Orders that are nobody's child have parent 0, so a call with 0 lists live top-level orders
// rather than nothing.
QList<qint64> OrderStore::LiveChildren(int parentServerId) const {
  const RowSet rows = m_db.query(
      QStringLiteral("select id_zakaz from zakaz where status=0 and parent=? order by id_zakaz"), {parentServerId});
  QList<qint64> out;
  for (int r = 0; r < rows.recordCount(); ++r) out << rows.valueAt(r, QStringLiteral("id_zakaz")).toLongLong();
  return out;
}

// The entry is a snapshot: its nsatzak does not follow later writes, so it should be read shortly
// before the status step uses it.
std::optional<zakaz_lstate> OrderStore::PendingStatus(qint64 id, int target) const {
  const RowSet row = m_db.query(
      QStringLiteral("select ") + PendingStatusColumns + QStringLiteral(" from zakaz where id_zakaz=?"), {id});
  if (row.isEmpty()) return std::nullopt;
  return PendingStatusEntry(row, target);
}

// Leaves bform alone, so the coordinates must belong to the drawing text already in the row.
bool OrderStore::SetCoordinates(qint64 id, const QString& coordinates) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=1, dkoord=? where id_zakaz=?"), {coordinates, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetMirror(qint64 id, bool mirrored) {
  m_db.exec(QStringLiteral("update zakaz set fmirror=?,canupdate=1 where id_zakaz=?"), {mirrored ? 1 : 0, id});
  return m_db.rowsAffected() > 0;
}

// The value is bound as it comes, with no check here that it is a day number.
bool OrderStore::SetContractDate(qint64 id, const QVariant& day) {
  m_db.exec(QStringLiteral("update zakaz set datedogovor=?,canupdate=1 where id_zakaz=?"), {day, id});
  return m_db.rowsAffected() > 0;
}

// Replaces the whole value. To add bit 4 to a row holding 3, the caller must pass 7; passing 4
// would drop the other two bits.
bool OrderStore::SetStepsForUpload(qint64 id, int steps) {
  m_db.exec(QStringLiteral("update zakaz set steps=?,canupdate=1 where id_zakaz=?"), {steps, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::SetSteps(qint64 id, int steps) {
  m_db.exec(QStringLiteral("update zakaz set steps=? where id_zakaz=?"), {steps, id});
  return m_db.rowsAffected() > 0;
}

// Writes the number alone, without staff, dates or upload mark. The status step adds those in a
// second update within the same transaction.
bool OrderStore::SetProcessingState(qint64 id, int state) {
  m_db.exec(QStringLiteral("update zakaz set nsatzak=? where id_zakaz=?"), {state, id});
  return m_db.rowsAffected() > 0;
}

// This is `status`, not the production step in `nsatzak`. Any value other than 0 takes the order
// out of LiveChildren.
bool OrderStore::SetStatus(qint64 id, int status) {
  m_db.exec(QStringLiteral("update zakaz set status=? where id_zakaz=?"), {status, id});
  return m_db.rowsAffected() > 0;
}

bool OrderStore::ClearUploadMark(qint64 id) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=0 where id_zakaz=?"), {id});
  return m_db.rowsAffected() > 0;
}

// Both statements null dang, dcut, dscut and qang; keepCoordinates decides only whether dkoord
// survives. Their placeholders come in the same order, so one value list serves both, and a change
// to one statement must keep that order.
bool OrderStore::SetMeasurements(qint64 id, const QString& bform, int steps, bool keepCoordinates) {
  m_db.exec(keepCoordinates ? QStringLiteral("update zakaz set canupdate=1, dang=null, dcut=null, dscut=null, qang=null, "
                                             "bform=?, steps=? where id_zakaz=?")
                            : QStringLiteral("update zakaz set canupdate=1, dang=null, dcut=null, dscut=null, qang=null, "
                                             "dkoord=null, bform=?, steps=? where id_zakaz=?"),
            {bform, steps, id});
  return m_db.rowsAffected() > 0;
}

// Nulls dkoord because it was solved for the former drawing; unlike SetMeasurements it leaves
// dang, dcut, dscut and qang in place.
bool OrderStore::SetNewDrawing(qint64 id, const QString& bform, int steps) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=1, bform=?, dkoord=null, steps=? where id_zakaz=?"),
            {bform, steps, id});
  return m_db.rowsAffected() > 0;
}

// Writes only if the drawing is still the one the caller opened. If "A" was opened and the row now
// holds "B", the condition matches no row and the result is false, the same answer as for a
// missing order. A null bform counts as equal to an empty text.
bool OrderStore::SetNewDrawingIfUnchanged(qint64 id, const QString& opened, const QString& bform, int steps) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=1, bform=?, steps=?, dkoord=null "
                           "where id_zakaz=? and coalesce(bform,'')=?"),
            // A null text would compare as unknown: an empty row text is "".
            {bform, steps, id, opened.isNull() ? QStringLiteral("") : opened});
  return m_db.rowsAffected() > 0;
}

// Keeps dkoord, unlike SetNewDrawing, so the stored coordinates must still fit the new text.
bool OrderStore::SetDrawingAndSteps(qint64 id, const QString& bform, int steps) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=1, steps=?, bform=? where id_zakaz=?"), {steps, bform, id});
  return m_db.rowsAffected() > 0;
}

// Steps and coordinates both stay, so this suits a change of text that affects neither.
bool OrderStore::SetDrawingText(qint64 id, const QString& bform) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=1, bform=? where id_zakaz=?"), {bform, id});
  return m_db.rowsAffected() > 0;
}

// Puts back four values saved earlier. They are variants so that a column that was null can return
// to null instead of becoming an empty text.
bool OrderStore::RestoreDrawing(qint64 id, const QVariant& bform, int steps, const QVariant& dkoord,
                                const QVariant& qang) {
  m_db.exec(QStringLiteral("update zakaz set canupdate=1, bform=?, steps=?, dkoord=?, qang=? where id_zakaz=?"),
            {bform, steps, dkoord, qang, id});
  return m_db.rowsAffected() > 0;
}

// The three keys change in one statement, so the row is not left with a new texture beside the old
// colour or catalogue. Since texture is a plain int, this cannot return the column to null, the
// sign that none was chosen.
bool OrderStore::SetTexture(qint64 id, int texture, int colour, int catalog) {
  m_db.exec(QStringLiteral("update zakaz set id_faktura=?, id_color=?, id_catalog=?, canupdate=1 where id_zakaz=?"),
            {texture, colour, catalog, id});
  return m_db.rowsAffected() > 0;
}

// The bound values follow the placeholders by position: steps comes before bform here, the reverse
// of SetNewDrawing. It also overwrites fmirror, the column SetMirror sets.
bool OrderStore::SetCutAcceptance(qint64 id, const CutAcceptance& c) {
  m_db.exec(QStringLiteral("update zakaz set fmirror=?, sobr=?, ksobr=?, shovshift=?, kusad=?, kusady=?, steps=?, "
                           "bform=?, canupdate=1 where id_zakaz=?"),
            {c.panelsFromBelow ? 1 : 0, c.unpaidTrimArea, c.trimPercent, c.seamAllowance, c.shrinkAcross,
             c.shrinkAlong, c.steps, c.bform, id});
  return m_db.rowsAffected() > 0;
}

// Nulls dkoord along with the angle and cut columns, and leaves canupdate as it was, so the change
// alone does not mark the row for upload.
bool OrderStore::SetAngleQuestions(qint64 id, const QString& text) {
  m_db.exec(QStringLiteral("update zakaz set dang=null, dcut=null, dscut=null, dkoord=null, qang=? where id_zakaz=?"),
            {text, id});
  return m_db.rowsAffected() > 0;
}

// Without a value angcurv becomes null, while an empty string is stored as an empty text. dkoord
// is kept, unlike in SetAngleQuestions.
bool OrderStore::SetCurveSides(qint64 id, const std::optional<QString>& sides, bool markUpload) {
  // The null carries the string type, so it is bound as a text null rather than as a variant
  // without a type.
  const QVariant value = sides ? QVariant(*sides) : QVariant(QMetaType(QMetaType::QString));
  m_db.exec(markUpload ? QStringLiteral("update zakaz set canupdate=1, dang=null, dcut=null, dscut=null, angcurv=? "
                                        "where id_zakaz=?")
                       : QStringLiteral("update zakaz set dang=null, dcut=null, dscut=null, angcurv=? where id_zakaz=?"),
            {value, id});
  return m_db.rowsAffected() > 0;
}

}  // namespace vls::orders
