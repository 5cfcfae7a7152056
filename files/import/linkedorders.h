#pragma once

// The part orders of a multi-texture order in its own order file.
//
// The parent's part text (`fpoint`) names one part order per part record:
// in the current layout every "Form" record of kind 2 with more than six
// values (value 5 the part order's local key, value 6 its shared key), in
// the older layout every entry that starts at a letter "a" or "b" (field 5
// the local key, field 6 the shared key). The file carries the complete
// order text of each part order on line 110, as byte-hex digits followed by
// ";", in the order of those records. The import stores them as orders of
// their own and points the parent's records at the new rows.

#include "files/import/importvalue.h"
#include "geometry/partlinks.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace vls::files::import {

// The order texts of line 110 as value lines; nothing when a text is not
// byte-hex digits or is not a whole order text (fewer lines than an order
// file has, or cut inside a line) - `reason` then says which one.
std::optional<QList<ImportValueLines>> ReadLinkedOrderTexts(const QString& pointText, QString* reason = nullptr);

using vls::geo::CountLinkedRecords;
using vls::geo::PointLinkedRecords;

}  // namespace vls::files::import
