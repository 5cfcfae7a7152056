#pragma once
// Number and date texts of the accounting and order files. Numbers use "."
// and no thousands separator whatever the desktop's locale; dates have one
// fixed form, which the accounting side reads.

#include <QString>
#include <QVariant>

#include <functional>

#include "texts/textid.h"

namespace vls::files::accounting {

// The quantity text: rounded to hundredths with halves to the even
// neighbour, then the general form (0.125 -> "0.12", 0.375 -> "0.38").
QString QuantityText(double value);
// The general form: shortest, at most 15 significant digits, no trailing zeros.
QString GeneralText(double value);
// The fixed form with `nDigit` decimals (15.7 with 2 -> "15.70").
QString FixedText(double value, int nDigit);

// Column values as read from the database; a null column gives an empty text.
QString GeneralColumnText(const QVariant& value);
QString QuantityColumnText(const QVariant& value);
QString IntegerColumnText(const QVariant& value);
// A stored day number as "dd.mm.yyyy", followed by " hh:mm:ss" when the time
// of day is not midnight.
QString DateColumnText(const QVariant& value);
// A stored day number as "yyyy-mm-dd".
QString IsoDateColumnText(const QVariant& value);

// A logical column: true for a true value or a non-zero number.
bool FlagColumn(const QVariant& value);

// The name of a harpoon kind (`id_garpun` 1 to 3: texts 414 to 416 of the
// interface language); empty for any other kind or without texts.
QString HarpoonKindName(const QVariant& id_garpun, const std::function<QString(vls::TextId)>& text);

}  // namespace vls::files::accounting
