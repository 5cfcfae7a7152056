/*
 * Turns the drawing columns of an order row, and the parts of a divided ceiling, into text and
 * back, and keeps both kinds of text per edit. The Read functions take the state around an edit,
 * Record and AttachParts file it, and the Snapshot and PartsStep getters hand out what the Restore
 * functions write back. The history touches no database: the getters leave the position alone, and
 * Undone or Redone moves it in a separate call.
 */
#include "editor/undohistory.h"

#include "editor/editorstore.h"
#include "geometry/multifactory.h"
#include "orders/store/orderstore.h"
#include "platform/numtext.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"
#include "platform/schema/ordersteps.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

#include <iterator>
#include <optional>
#include <type_traits>
#include <variant>

namespace vls::editor {

namespace zakaz = vls::records::zakaz;

namespace {

// The value `a&b` becomes `a\&b&`: the last, unescaped & ends the field. An empty value still
// leaves its lone &, so the fields after it keep their places.
void Escaped(QString& out, const QString& value) {
  for (QChar c : value) {
    if (c == u'&' || c == u'\\') out += u'\\';
    out += c;
  }
  out += u'&';
}

// The value of a snapshot field for its column: empty text is null.
QVariant TextOrNull(const QString& value) { return value.isEmpty() ? QVariant() : QVariant(value); }

// The columns of a part order that an outline change writes: its drawing,
// film, place and weld note, and the figures of the cut its drawing had (as
// EditorStore::PartOrderColumns reads them).
using PartColumn =
    std::variant<const records::TableColumn<zakaz::Table, QString>*, const records::TableColumn<zakaz::Table, int>*,
                 const records::TableColumn<zakaz::Table, double>*>;
// ReadPartsState and RestorePartsState both walk this list, so a column is saved and restored
// under the same key. The alternative held by the variant carries the column's type, which chooses
// between text and number in both directions.
const PartColumn PartColumns[] = {
    &zakaz::bform,    &zakaz::dkoord, &zakaz::qang,   &zakaz::dvers,  &zakaz::primproiz, &zakaz::id_faktura,
    &zakaz::id_color, &zakaz::steps,  &zakaz::kusad,  &zakaz::kusady, &zakaz::sform,     &zakaz::pform,
    &zakaz::pusad,    &zakaz::susad,  &zakaz::pdug,   &zakaz::pcut,   &zakaz::sopl,      &zakaz::dcut,
    &zakaz::dscut,    &zakaz::splen,  &zakaz::splenm, &zakaz::Lotxod, &zakaz::Lobrez,    &zakaz::pshov,
    &zakaz::lpshov,   &zakaz::dang,   &zakaz::nang,   &zakaz::Lapply, &zakaz::sfoto,
};

// The lower-case name serves as row lookup and as JSON key. JSON keys are case-sensitive, so
// saving and restoring must both take it from here.
QString NameOf(const PartColumn& column) {
  return std::visit([](const auto* c) { return c->name().toLower(); }, column);
}

// The column's value in the saved state, a null where it was null.
records::Assignment<zakaz::Table> PartValue(const PartColumn& column, const QJsonValue& v) {
  return std::visit(
      [&v](const auto* c) {
        using T = typename std::remove_cvref_t<decltype(*c)>::Plain;
        if (v.isNull() || v.isUndefined()) return records::Set(*c, std::nullopt);
        if constexpr (std::is_same_v<T, QString>)
          return records::Set(*c, v.toString());
        else if constexpr (std::is_same_v<T, int>)
          return records::Set(*c, int(qint64(v.toDouble())));
        else
          return records::Set(*c, v.toDouble());
      },
      column);
}

QString ParentPartText(vls::Database& db, qint64 idZakaz) { return vls::orders::OrderStore(db).PartsRecord(idZakaz); }

}  // namespace

QString EncodeSnapshot(const DrawingSnapshot& s) {
  QString out;
  // The order of this list is the format: DecodeSnapshot assigns fields by position, so its
  // targets must stand in the same sequence.
  for (const QString* value : {&s.steps, &s.bform, &s.mshov, &s.dkoord, &s.qang, &s.prim}) Escaped(out, *value);
  if (!s.angcurv.isEmpty()) Escaped(out, s.angcurv);
  return out;
}

DrawingSnapshot DecodeSnapshot(const QString& text) {
  QStringList fields;
  QString current;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // An escaped character is taken as it stands, so `\&` gives a plain & and ends no field. A
    // single backslash at the very end of the text has nothing to escape; it joins `current` and
    // is dropped with it.
    if (c == u'\\' && i + 1 < text.size()) {
      current += text[++i];
    } else if (c == u'&') {
      fields << current;
      current.clear();
    } else {
      current += c;
    }
  }
  // Text after the last "&" is no field.
  DrawingSnapshot s;
  QString* targets[] = {&s.steps, &s.bform, &s.mshov, &s.dkoord, &s.qang, &s.prim, &s.angcurv};
  // Fields beyond the seventh are ignored and targets without a field stay empty, so a six-field
  // text decodes with no curve sides.
  for (qsizetype f = 0; f < fields.size() && f < qsizetype(std::size(targets)); ++f) *targets[f] = fields[f];
  return s;
}

QString ReadSnapshot(vls::Database& db, qint64 idZakaz) {
  const vls::RowSet row = EditorStore(db).SnapshotColumns(idZakaz);
  DrawingSnapshot s;
  if (!row.isEmpty()) {
    // A null is kept as an empty field, apart from a stored 0: RestoreSnapshot turns the empty one
    // into MaterialChosen and writes the 0 back as 0.
    if (!zakaz::steps.isNull(row)) s.steps = QString::number(zakaz::steps.in(row));
    s.bform = zakaz::bform.in(row);
    s.mshov = zakaz::mshov.in(row);
    s.dkoord = zakaz::dkoord.in(row);
    s.qang = zakaz::qang.in(row);
    s.prim = zakaz::prim.in(row);
    s.angcurv = zakaz::angcurv.in(row);
  }
  return EncodeSnapshot(s);
}

void RestoreSnapshot(vls::Database& db, qint64 idZakaz, const QString& snapshot) {
  if (snapshot.isEmpty() || idZakaz <= 0) return;
  const DrawingSnapshot s = DecodeSnapshot(snapshot);
  const int steps = s.steps.isEmpty() ? int(OrderSteps::MaterialChosen) : vls::LeadingInt(s.steps);
  vls::orders::OrderStore(db).RestoreDrawing(idZakaz, TextOrNull(s.bform), steps, TextOrNull(s.dkoord),
                                             TextOrNull(s.qang));
}

void RestoreCurveSides(vls::Database& db, qint64 idZakaz, const QString& target, const QString& expected) {
  // An empty text would decode to no curve sides and look like a step that cleared them, so it
  // ends here.
  if (target.isEmpty() || expected.isEmpty() || idZakaz <= 0) return;
  const QString sides = DecodeSnapshot(target).angcurv;
  const QString left = DecodeSnapshot(expected).angcurv;
  if (sides == left) return;
  // A mark made since on the cutting tab is the user's latest word.
  const QString stored = EditorStore(db).CurveSides(idZakaz);
  if (stored != left) return;
  vls::orders::OrderStore(db).SetCurveSides(idZakaz, sides.isEmpty() ? std::nullopt : std::optional<QString>(sides),
                                            true);
}

QString ReadPartsState(vls::Database& db, qint64 idZakaz) {
  const QString fpoint = ParentPartText(db, idZakaz);
  QJsonArray children;
  for (const PartRecord& part : CMultiFactory::PartRecordsOf(fpoint)) {
    // A part without an order of its own has no row to save. One that names the ceiling itself is
    // left out, or the restore would write part columns into the ceiling's own row.
    if (part.ChildOrderId <= 0 || part.ChildOrderId == idZakaz) continue;
    const vls::RowSet row = EditorStore(db).PartOrderColumns(part.ChildOrderId);
    if (row.isEmpty()) continue;
    // JSON numbers are doubles, which hold whole keys exactly up to 2^53; RestorePartsState casts
    // the key back to qint64.
    QJsonObject child{{QStringLiteral("id_zakaz"), double(part.ChildOrderId)}};
    for (const PartColumn& c : PartColumns) {
      const QString name = NameOf(c);
      const QVariant value = row.value(name);
      if (value.isNull())
        child.insert(name, QJsonValue::Null);
      else if (std::holds_alternative<const records::TableColumn<zakaz::Table, QString>*>(c))
        child.insert(name, value.toString());
      else
        child.insert(name, value.toDouble());
    }
    children.append(child);
  }
  const QJsonObject state{{QStringLiteral("fpoint"), fpoint}, {QStringLiteral("parts"), children}};
  return QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact));
}

bool PartsStateIsCurrent(vls::Database& db, qint64 idZakaz, const QString& state) {
  const QJsonObject o = QJsonDocument::fromJson(state.toUtf8()).object();
  // Text that is no JSON object parses to an empty object. Without the test for the key it would
  // count as current for a ceiling whose part text is empty.
  return o.contains(QStringLiteral("fpoint")) &&
         o.value(QStringLiteral("fpoint")).toString() == ParentPartText(db, idZakaz);
}

void RestorePartsState(vls::Database& db, qint64 idZakaz, const QString& state) {
  const QJsonObject o = QJsonDocument::fromJson(state.toUtf8()).object();
  // An empty or unreadable state stops here, before its missing part text could replace the stored
  // one with nothing.
  if (!o.contains(QStringLiteral("fpoint"))) return;
  const QString fpoint = o.value(QStringLiteral("fpoint")).toString();
  vls::orders::OrderStore store(db);
  store.SetPartsRecordForUpload(idZakaz, fpoint);
  for (const QJsonValue& entry : o.value(QStringLiteral("parts")).toArray()) {
    const QJsonObject child = entry.toObject();
    records::Assignments<zakaz::Table> sets;
    // Each listed column is set, nulls included, so no value written after the edit stays behind
    // among the restored ones.
    for (const PartColumn& c : PartColumns) sets.push_back(PartValue(c, child.value(NameOf(c))));
    store.SetPartOrderFields(qint64(child.value(QStringLiteral("id_zakaz")).toDouble()), sets);
  }
}

void UndoHistory::Clear() {
  UndoList.clear();
  RedoList.clear();
  UndoParts.clear();
  RedoParts.clear();
  UndoPosition = 0;
}

void UndoHistory::Record(const QString& before, const QString& after) {
  UndoList << before;
  RedoList << after;
  // Empty placeholders keep the parts lists as long as the snapshot lists, so that one index
  // addresses an edit in all four. AttachParts fills them afterwards.
  UndoParts << QString();
  RedoParts << QString();
  // With three edits recorded and two undone the position is 1; a new edit becomes entry 3 and the
  // position 4. The next undo takes entry 3 and the one after it entry 2, although that edit had
  // been undone before.
  UndoPosition = static_cast<int>(RedoList.size());
}

void UndoHistory::AttachParts(qsizetype entry, const QString& before, const QString& after) {
  if (entry < 0 || entry >= UndoParts.size() || entry >= RedoParts.size()) return;
  UndoParts[entry] = before;
  RedoParts[entry] = after;
}

std::optional<UndoHistory::PartsStep> UndoHistory::UndoPartsStep() const {
  if (!CanUndo()) return std::nullopt;
  // The position counts edits in force, so the last of them sits one below it: at position 3 undo
  // takes entry 2, and redo takes entry 3.
  const qsizetype entry = UndoPosition - 1;
  if (UndoParts.value(entry).isEmpty()) return std::nullopt;
  return PartsStep{UndoParts.value(entry), RedoParts.value(entry)};
}

std::optional<UndoHistory::PartsStep> UndoHistory::RedoPartsStep() const {
  if (!CanRedo()) return std::nullopt;
  const qsizetype entry = UndoPosition;
  if (RedoParts.value(entry).isEmpty()) return std::nullopt;
  // The roles are swapped against undo: redo brings back the parts after the edit and expects to
  // find those before it.
  return PartsStep{RedoParts.value(entry), UndoParts.value(entry)};
}

std::optional<QString> UndoHistory::UndoSnapshot() const {
  if (!CanUndo()) return std::nullopt;
  return UndoList.at(UndoPosition - 1);
}

std::optional<QString> UndoHistory::RedoSnapshot() const {
  if (!CanRedo()) return std::nullopt;
  return RedoList.at(UndoPosition);
}

}  // namespace vls::editor
