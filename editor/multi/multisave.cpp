#include "editor/multi/multisave.h"

#include "orders/store/orderstore.h"

namespace vls::editor::multi {

namespace {
// A null QString binds as NULL: the empty text is bound as text.
QString Bound(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }
}  // namespace

QString StoredMultiText(vls::Database& db, qint64 idZakaz) { return vls::orders::OrderStore(db).PartsRecord(idZakaz); }

SaveOutcome SaveMultiText(vls::Database& db, qint64 idZakaz, const QString& text, const QString& opened) {
  return vls::orders::OrderStore(db).SetPartsRecordIfUnchanged(idZakaz, Bound(text), Bound(opened))
             ? SaveOutcome::Saved
             : SaveOutcome::ChangedElsewhere;
}

}  // namespace vls::editor::multi
