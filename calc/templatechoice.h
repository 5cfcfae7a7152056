#pragma once
// The spreadsheet templates a document may be filled from: the ".xls" and
// ".xlsx" files of a template folder whose names begin with the document's
// base name, sorted by name.

#include <QStringList>

namespace vls::calc {

QStringList TemplateFiles(const QString& folder, const QString& baseName);

}  // namespace vls::calc
