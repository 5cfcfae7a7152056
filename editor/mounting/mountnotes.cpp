#include "editor/mounting/mountnotes.h"

#include "orders/store/orderstore.h"

namespace vls::mounting {

void StoreMountNotes(vls::Database& db, qint64 idZakaz, const QString& notes) {
  // An empty box is stored as the empty text: a null QString would bind as null.
  const QString text = notes.isNull() ? QStringLiteral("") : notes;
  vls::orders::OrderStore(db).SetCrewNotes(idZakaz, text);
}

QString FittedMountNotes(const QString& notes) { return notes.left(MountNotesLength); }

}  // namespace vls::mounting
