#include "editor/undohistory.h"

#include "orders/orderstore.h"
#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/records/zakaz.h"
#include "platform/schema/ordersteps.h"

#include <QVariant>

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

}  // namespace

QString EncodeSnapshot(const DrawingSnapshot& s) {
  QString out;
  for (const QString* value : {&s.steps, &s.bform, &s.mshov, &s.dkoord, &s.qang, &s.prim}) Escaped(out, *value);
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
  QString* targets[] = {&s.steps, &s.bform, &s.mshov, &s.dkoord, &s.qang, &s.prim};
  for (qsizetype f = 0; f < fields.size() && f < 6; ++f) *targets[f] = fields[f];
  return s;
}

QString ReadSnapshot(vls::Database& db, qint64 idZakaz) {
  const vls::RowSet row =
      db.query(QStringLiteral("select steps, bform, mshov, dkoord, qang, prim from zakaz where id_zakaz=?"), {idZakaz});
  DrawingSnapshot s;
  if (!row.isEmpty()) {
    if (!zakaz::steps.isNull(row)) s.steps = QString::number(zakaz::steps.in(row));
    s.bform = zakaz::bform.in(row);
    s.mshov = zakaz::mshov.in(row);
    s.dkoord = zakaz::dkoord.in(row);
    s.qang = zakaz::qang.in(row);
    s.prim = zakaz::prim.in(row);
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

void UndoHistory::Clear() {
  UndoList.clear();
  RedoList.clear();
  UndoPosition = 0;
}

void UndoHistory::Record(const QString& before, const QString& after) {
  UndoList << before;
  RedoList << after;
  UndoPosition = static_cast<int>(RedoList.size());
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
