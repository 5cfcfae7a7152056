#pragma once
// Helpers of the spreadsheet tests: the parts of a package, a package made from
// parts, and an outside reader (python3-openpyxl) that loads a file and lists
// its cells.

#include "documents/spreadsheet/documentservices.h"
#include "documents/spreadsheet/xlsxworkbook.h"
#include "tests/support/recordingdesktop.h"
#include "texts/textid.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

namespace vls::documents::test {

QMap<QString, QByteArray> ZipParts(const QByteArray& package);
QByteArray MakeZip(const QMap<QString, QByteArray>& parts);

// "Sheet!A1=value" lines of every non-empty cell as openpyxl reads the file
// (formulas with their "="), "merge Sheet!B2:C3" lines, "titles Sheet=3:3"
// lines of the rows printed atop every page and "name X=ref" lines;
// nothing when openpyxl is not installed; an "ERROR ..." text when it fails.
std::optional<QString> OpenpyxlDump(const QString& path);

// The office program (soffice, else libreoffice); empty when none is installed.
QString OfficeProgram();
// The arguments of one headless start of the office that converts the files
// given after them to `format` into `outdir`: one start for them all (a start
// costs most of the time), with a profile of its own under `dir` that keeps
// it clear of a running office.
QStringList OfficeConversion(const QTemporaryDir& dir, const QString& format, const QString& outdir);

// What openpyxl finds wrong with a written workbook for a person who
// computes with it and prints it, one line per fault: a text cell of a shown
// sheet that reads as a number or a date ("Лист1!D9 holds the text '450'"),
// a shown sheet not fitted to one page across, a shown sheet whose print area
// ends above a row that holds a value. Empty when all is well; nothing when
// openpyxl is not installed.
std::optional<QStringList> WorkbookFaults(const QString& path);

// A QGuiApplication for a test executable without one (fonts are measured
// through it), on the offscreen platform unless another is set.
void EnsureGuiApplication();

// The number, date and date-time cells of a workbook's shown sheets that a
// spreadsheet program prints as "###", their column (or merge) too narrow
// for the value as their format shows it (a number of the general format by
// its whole part: the office drops the decimals that do not fit), measured
// with the metrics of the sheets' font (Arial 10, bold where the cell is):
// "Лист1!B4 31.12.2026 18:00: 104 px in 98". Empty when every one shows
// whole.
QStringList NumbersTooNarrow(const QString& path);

// The texts at the end of a row of a shown sheet that run on beyond its
// print area's right edge, measured as NumbersTooNarrow measures (an office
// program that stops the print at that edge cuts them there):
// "Лист1!A3 'новых,… заказов': 512 px in the 430 px to the print area's edge".
QStringList TextsBeyondPrintArea(const QString& path);

// The same seen in print: the workbooks converted to PDF by LibreOffice in
// one run, and the files whose pages show "###" anywhere (formulas
// included). Nothing when LibreOffice or pdftotext is not installed.
std::optional<QStringList> PrintedWithHashes(const QStringList& paths);

// The pages of the workbooks as LibreOffice prints them, converted in one
// run, each file's text as pdftotext lays it out ("ERROR ..." for a file that
// did not convert). Nothing when LibreOffice or pdftotext is not installed.
std::optional<QStringList> PrintedTexts(const QStringList& paths);

// The texts of the workbook's shown sheets, within their print areas, that `printed` (its pages as
// PrintedTexts gives them) does not show whole: a caption cut off by the
// value beside it, "Лист1!B10 'Покупатель:'". Blanks count as one.
QStringList TextsNotPrintedWhole(const QString& path, const QString& printed);

// What a person sees wrong on the pages of the workbooks as LibreOffice
// prints them, one line per fault: a file that did not convert, a page
// showing "###", a text of TextsNotPrintedWhole, a page that shows the first
// half of one of `whole` but not all of it. Empty when all print whole;
// nothing when LibreOffice or pdftotext is not installed.
std::optional<QStringList> PrintedFaults(const QStringList& paths, const QStringList& whole = {});

// A cell as a reader takes it: a text as it is, a number as "#" and its
// shortest form ("#12.5"), a date-formatted number as "@" and its date
// ("@2024-05-03", with " 09:30" for a time of day), an empty cell as "".
QString Typed(const vls::documents::XlsxCell& cell);

// A text table of these texts, every other number empty.
std::function<QString(vls::TextId)> TextsOf(std::initializer_list<std::pair<vls::TextId, const char*>> texts);

using vls::test::RecordingDesktop;

// A desktop that takes every document and remembers what it was handed.
using AcceptingDesktop = RecordingDesktop;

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
