#pragma once
// Small readers of the drawing text shared by the engine's source files.

#include <QStringView>

namespace vls::construct {

/// A record without its surrounding blanks and control characters.
QStringView TrimRecord(QStringView record);
/// The tag of a record: its first four characters after trimming.
QStringView RecordTag(QStringView record);
/// vls::LeadingNumber of the text; a number too large for a double reads as 0,
/// so no infinity ever enters the geometry.
double ReadReal(QStringView text);

}  // namespace vls::construct
