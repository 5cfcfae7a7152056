#pragma once

#include <QString>
#include <QStringList>

namespace vls {

// File-type filters are stored in the text table as "description|patterns|..."
// pairs (patterns separated by ";"). This turns one into the name filters of a
// Qt file dialog, "description (pattern pattern)", one per pair. Blanks inside or
// around a pattern are dropped ("* .ziz" is "*.ziz"); a description that ends
// with its own "(*.jpg)" loses it, since the dialog adds the patterns; a
// trailing "|" and pairs without a pattern are ignored.
QStringList NameFiltersFromFilterText(const QString& filter);

}  // namespace vls
