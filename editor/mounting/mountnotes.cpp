#include "editor/mounting/mountnotes.h"

#include "platform/database.h"

namespace vls::mounting {

void StoreMountNotes(vls::Database& db, qint64 idZakaz, const QString& notes) {
  // An empty box is stored as the empty text: a null QString would bind as null.
  const QString text = notes.isNull() ? QStringLiteral("") : notes;
  db.exec(QStringLiteral("update zakaz set canupdate=1, primmont=? where id_zakaz=?"), {text, idZakaz});
}

QString FittedMountNotes(const QString& notes) { return notes.left(MountNotesLength); }

}  // namespace vls::mounting
