#pragma once
// The notes of an order for the mounting crew: one text per order in the
// order row, at most MountNotesLength characters (the column's width).

#include <QString>

namespace vls {
class Database;
}

namespace vls::mounting {

inline constexpr int MountNotesLength = 150;

// Stores the notes of order `idZakaz` (the empty text, never null) and marks
// the row changed. Throws vls::DatabaseError.
void StoreMountNotes(vls::Database& db, qint64 idZakaz, const QString& notes);

// The notes held to the column's width (what the notes box lets through).
QString FittedMountNotes(const QString& notes);

}  // namespace vls::mounting
