#pragma once
// Helpers of the spreadsheet tests: the parts of a package, a package made from
// parts, and an outside reader (python3-openpyxl) that loads a file and lists
// its cells.

#include "documents/spreadsheet/documentservices.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

namespace vls::documents::test {

QMap<QString, QByteArray> ZipParts(const QByteArray& package);
QByteArray MakeZip(const QMap<QString, QByteArray>& parts);

// "Sheet!A1=value" lines of every non-empty cell as openpyxl reads the file
// (formulas with their "="), "merge Sheet!B2:C3" lines and "name X=ref" lines;
// nothing when openpyxl is not installed; an "ERROR ..." text when it fails.
std::optional<QString> OpenpyxlDump(const QString& path);

// A desktop that takes every document.
class AcceptingDesktop : public DocumentDesktop {
 public:
  bool OpenDocument(const QString&) override { return true; }
};

// A template dialog that fills a new document with the first template and
// remembers what it was asked.
class FillingDialog : public TemplateDialog {
 public:
  TemplateAnswer Ask(const TemplateQuestion& q) override {
    label = q.label;
    templates = q.templates;
    return {TemplateAnswer::Choice::Fill, 0};
  }
  QString label;
  QStringList templates;
};

}  // namespace vls::documents::test
