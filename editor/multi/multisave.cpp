#include "editor/multi/multisave.h"

#include "platform/database.h"

namespace vls::editor::multi {

namespace {
// A null QString binds as NULL: the empty text is bound as text.
QString Bound(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }
}  // namespace

QString StoredMultiText(vls::Database& db, qint64 idZakaz) {
  return db.scalar(QStringLiteral("select fpoint from zakaz where id_zakaz=?"), {idZakaz}).toString();
}

SaveOutcome SaveMultiText(vls::Database& db, qint64 idZakaz, const QString& text, const QString& opened) {
  db.exec(QStringLiteral("update zakaz set canupdate=1, fpoint=? where id_zakaz=? and coalesce(fpoint,'')=?"),
          {Bound(text), idZakaz, Bound(opened)});
  return db.rowsAffected() > 0 ? SaveOutcome::Saved : SaveOutcome::ChangedElsewhere;
}

}  // namespace vls::editor::multi
