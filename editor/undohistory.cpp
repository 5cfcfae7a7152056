#include "editor/undohistory.h"

#include "geometry/multifactory.h"
#include "orders/orderstore.h"
#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/records/zakaz.h"
#include "platform/schema/ordersteps.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

#include <iterator>
#include <optional>

namespace vls::editor {

namespace zakaz = vls::records::zakaz;

namespace {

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
// film, place and weld note, and the figures of the cut its drawing had.
struct PartColumn {
  const char* name;
  enum Kind { Text, Whole, Decimal } kind;
};
constexpr PartColumn PartColumns[] = {
    {"bform", PartColumn::Text},     {"dkoord", PartColumn::Text},    {"qang", PartColumn::Text},
    {"dvers", PartColumn::Text},     {"primproiz", PartColumn::Text}, {"id_faktura", PartColumn::Whole},
    {"id_color", PartColumn::Whole}, {"steps", PartColumn::Whole},    {"kusad", PartColumn::Decimal},
    {"kusady", PartColumn::Decimal}, {"sform", PartColumn::Decimal},  {"pform", PartColumn::Decimal},
    {"pusad", PartColumn::Decimal},  {"susad", PartColumn::Decimal},  {"pdug", PartColumn::Decimal},
    {"pcut", PartColumn::Decimal},   {"sopl", PartColumn::Decimal},   {"dcut", PartColumn::Decimal},
    {"dscut", PartColumn::Decimal},  {"splen", PartColumn::Decimal},  {"splenm", PartColumn::Decimal},
    {"lotxod", PartColumn::Decimal}, {"lobrez", PartColumn::Decimal}, {"pshov", PartColumn::Decimal},
    {"lpshov", PartColumn::Decimal}, {"dang", PartColumn::Whole},     {"nang", PartColumn::Whole},
    {"lapply", PartColumn::Decimal}, {"sfoto", PartColumn::Decimal},
};

QString PartColumnList() {
  QStringList names;
  for (const PartColumn& c : PartColumns) names << QLatin1StringView(c.name);
  return names.join(u',');
}

QString ParentPartText(vls::Database& db, qint64 idZakaz) {
  return db.scalar(QStringLiteral("select fpoint from zakaz where id_zakaz=?"), {idZakaz}).toString();
}

}  // namespace

QString EncodeSnapshot(const DrawingSnapshot& s) {
  QString out;
  for (const QString* value : {&s.steps, &s.bform, &s.mshov, &s.dkoord, &s.qang, &s.prim}) Escaped(out, *value);
  if (!s.angcurv.isEmpty()) Escaped(out, s.angcurv);
  return out;
}

DrawingSnapshot DecodeSnapshot(const QString& text) {
  QStringList fields;
  QString current;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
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
  for (qsizetype f = 0; f < fields.size() && f < qsizetype(std::size(targets)); ++f) *targets[f] = fields[f];
  return s;
}

QString ReadSnapshot(vls::Database& db, qint64 idZakaz) {
  const vls::RowSet row = db.query(
      QStringLiteral("select steps, bform, mshov, dkoord, qang, prim, angcurv from zakaz where id_zakaz=?"), {idZakaz});
  DrawingSnapshot s;
  if (!row.isEmpty()) {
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
  if (target.isEmpty() || expected.isEmpty() || idZakaz <= 0) return;
  const QString sides = DecodeSnapshot(target).angcurv;
  const QString left = DecodeSnapshot(expected).angcurv;
  if (sides == left) return;
  // A mark made since on the cutting tab is the user's latest word.
  const QString stored = db.scalar(QStringLiteral("select angcurv from zakaz where id_zakaz=?"), {idZakaz}).toString();
  if (stored != left) return;
  vls::orders::OrderStore(db).SetCurveSides(idZakaz, sides.isEmpty() ? std::nullopt : std::optional<QString>(sides),
                                            true);
}

QString ReadPartsState(vls::Database& db, qint64 idZakaz) {
  const QString fpoint = ParentPartText(db, idZakaz);
  QJsonArray children;
  for (const PartRecord& part : CMultiFactory::PartRecordsOf(fpoint)) {
    if (part.ChildOrderId <= 0 || part.ChildOrderId == idZakaz) continue;
    const vls::RowSet row = db.query(
        QStringLiteral("select %1 from zakaz where id_zakaz=? and partm=1").arg(PartColumnList()), {part.ChildOrderId});
    if (row.isEmpty()) continue;
    QJsonObject child{{QStringLiteral("id_zakaz"), double(part.ChildOrderId)}};
    for (const PartColumn& c : PartColumns) {
      const QVariant value = row.value(QLatin1StringView(c.name));
      if (value.isNull())
        child.insert(QLatin1StringView(c.name), QJsonValue::Null);
      else if (c.kind == PartColumn::Text)
        child.insert(QLatin1StringView(c.name), value.toString());
      else
        child.insert(QLatin1StringView(c.name), value.toDouble());
    }
    children.append(child);
  }
  const QJsonObject state{{QStringLiteral("fpoint"), fpoint}, {QStringLiteral("parts"), children}};
  return QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact));
}

bool PartsStateIsCurrent(vls::Database& db, qint64 idZakaz, const QString& state) {
  const QJsonObject o = QJsonDocument::fromJson(state.toUtf8()).object();
  return o.contains(QStringLiteral("fpoint")) &&
         o.value(QStringLiteral("fpoint")).toString() == ParentPartText(db, idZakaz);
}

void RestorePartsState(vls::Database& db, qint64 idZakaz, const QString& state) {
  const QJsonObject o = QJsonDocument::fromJson(state.toUtf8()).object();
  if (!o.contains(QStringLiteral("fpoint"))) return;
  const QString fpoint = o.value(QStringLiteral("fpoint")).toString();
  vls::orders::OrderStore(db).SetPartsRecordForUpload(idZakaz, fpoint);
  QStringList sets;
  for (const PartColumn& c : PartColumns) sets << QLatin1StringView(c.name) + QStringLiteral("=?");
  const QString update =
      QStringLiteral("update zakaz set canupdate=1, %1 where id_zakaz=? and partm=1").arg(sets.join(u','));
  for (const QJsonValue& entry : o.value(QStringLiteral("parts")).toArray()) {
    const QJsonObject child = entry.toObject();
    QVariantList values;
    for (const PartColumn& c : PartColumns) {
      const QJsonValue v = child.value(QLatin1StringView(c.name));
      if (v.isNull() || v.isUndefined())
        values << (c.kind == PartColumn::Text ? QVariant(QMetaType(QMetaType::QString))
                                              : QVariant(QMetaType(QMetaType::Double)));
      else if (c.kind == PartColumn::Text)
        values << v.toString();
      else if (c.kind == PartColumn::Whole)
        values << qint64(v.toDouble());
      else
        values << v.toDouble();
    }
    values << qint64(child.value(QStringLiteral("id_zakaz")).toDouble());
    db.exec(update, values);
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
  UndoParts << QString();
  RedoParts << QString();
  UndoPosition = static_cast<int>(RedoList.size());
}

void UndoHistory::AttachParts(qsizetype entry, const QString& before, const QString& after) {
  if (entry < 0 || entry >= UndoParts.size() || entry >= RedoParts.size()) return;
  UndoParts[entry] = before;
  RedoParts[entry] = after;
}

std::optional<UndoHistory::PartsStep> UndoHistory::UndoPartsStep() const {
  if (!CanUndo()) return std::nullopt;
  const qsizetype entry = UndoPosition - 1;
  if (UndoParts.value(entry).isEmpty()) return std::nullopt;
  return PartsStep{UndoParts.value(entry), RedoParts.value(entry)};
}

std::optional<UndoHistory::PartsStep> UndoHistory::RedoPartsStep() const {
  if (!CanRedo()) return std::nullopt;
  const qsizetype entry = UndoPosition;
  if (RedoParts.value(entry).isEmpty()) return std::nullopt;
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
