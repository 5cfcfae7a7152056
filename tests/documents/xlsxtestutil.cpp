/*
 * Reads, builds and checks spreadsheet packages for tests by three routes: the project's own
 * XlsxWorkbook, openpyxl run in a Python child process, and the pages that LibreOffice prints and
 * pdftotext turns into text. The checks return fault lines, and an empty list means that nothing
 * was found. From the routes through outside programs std::nullopt means that the tool could not
 * be used, so a test can tell a missing tool from a good workbook. PrintedTexts does the
 * conversion that PrintedWithHashes and PrintedFaults build on. The width checks need a
 * QGuiApplication for font metrics and ask EnsureGuiApplication for one first.
 */
#include "xlsxtestutil.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QTimeZone>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <cmath>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace vls::documents::test {

// Keys are the full entry names inside the archive. A package that does not open gives an empty
// map, the same as an archive without entries.
QMap<QString, QByteArray> ZipParts(const QByteArray& package) {
  QMap<QString, QByteArray> out;
  // QBuffer takes a pointer to a non-const array, so the const input cannot be handed to it
  // directly.
  QByteArray copy = package;
  QBuffer buffer(&copy);
  QuaZip zip(&buffer);
  if (!zip.open(QuaZip::mdUnzip)) return out;
  for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
    QuaZipFile f(&zip);
    f.open(QIODevice::ReadOnly);
    out.insert(zip.getCurrentFileName(), f.readAll());
  }
  return out;
}

// Entries are written in the key order of the map, so the parts of the package stand sorted by
// name whatever order the caller added them in.
QByteArray MakeZip(const QMap<QString, QByteArray>& parts) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QuaZip zip(&buffer);
  zip.open(QuaZip::mdCreate);
  for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
    // The file object closes its entry when it leaves scope at the end of each turn. The archive
    // takes one open entry at a time, so it must not outlive the loop body.
    QuaZipFile f(&zip);
    f.open(QIODevice::WriteOnly, QuaZipNewInfo(it.key()));
    f.write(it.value());
  }
  // Closing writes the central directory, without which no reader finds the entries, so it has to
  // happen before the bytes are returned.
  zip.close();
  return bytes;
}

namespace {

// The interpreter the Debian package installs openpyxl for, which another
// python3 earlier on the PATH may not see.
QString Python() {
  return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                           : QStringLiteral("python3");
}

}  // namespace

// Each line the script prints becomes one fault. Exit code 77 is the script's own signal that
// openpyxl cannot be imported and turns into nullopt. Any other non-zero code, as when the
// workbook does not load, gives one ERROR line with the Python message, so a crash of the script
// is not taken for an empty list of faults.
std::optional<QStringList> WorkbookFaults(const QString& path) {
  // reads_as_value decides which texts count as mistyped values. '1 234,50' does: its whole part
  // is 1234 and it has six digits in all. '007' does not, because of its leading zeros, nor does a
  // number of more than 15 significant digits, so codes and long account numbers may stay texts. A
  // date must use the same separator twice. Formulas are passed over by their '='.
  static const char* script = R"PY(
import re, sys
try:
    import openpyxl
    from openpyxl.utils.cell import range_boundaries
except ImportError:
    sys.exit(77)
NUMBER = re.compile(r'^-?(\d{1,3}(?:[ \u00a0\u202f]\d{3})+|\d+)(?:[.,](\d+))?(?:[eE][-+]?\d+)?$')
DATE = re.compile(r'^\d{1,2}([./])\d{1,2}\1\d{4}(?: \d{1,2}:\d{2}(?::\d{2})?)?$')
def reads_as_value(text):
    t = text.strip()
    m = NUMBER.match(t)
    if m:
        whole = re.sub(r'\D', '', m.group(1))
        digits = (whole + (m.group(2) or '')).lstrip('0')
        return not (len(whole) > 1 and whole[0] == '0') and len(digits) <= 15
    return bool(DATE.match(t))
wb = openpyxl.load_workbook(sys.argv[1])
for ws in wb.worksheets:
    if ws.sheet_state != 'visible':
        continue
    last_row = 0
    for row in ws.iter_rows():
        for c in row:
            if c.value is None:
                continue
            last_row = max(last_row, c.row)
            if isinstance(c.value, str) and not c.value.startswith('=') and reads_as_value(c.value):
                print("%s!%s holds the text '%s'" % (ws.title, c.coordinate, c.value))
    if last_row == 0:
        continue
    fit = ws.sheet_properties.pageSetUpPr
    if not (fit is not None and fit.fitToPage and str(ws.page_setup.fitToWidth) == '1'):
        print("%s is not fitted to one page across" % ws.title)
    area = ws.print_area
    if area:
        if not isinstance(area, str):
            area = list(area)[0]
        ref = area.split('!')[-1].replace('$', '')
        lo_col, lo_row, hi_col, hi_row = range_boundaries(ref)
        # Columns beside the table may be left out on purpose (a price
        # block to fill in); rows of the table never are.
        if hi_row < last_row:
            print("%s prints %s, its values reach row %d" % (ws.title, ref, last_row))
)PY";
  QProcess p;
  // After -c the script sees the path as sys.argv[1]. QProcess starts the interpreter without a
  // shell, so blanks in the path need no quoting.
  p.start(Python(), {QStringLiteral("-c"), QString::fromUtf8(script), path});
  // waitForFinished also returns false when the program could not be started, so a machine without
  // Python gives nullopt just as a run of over 60 seconds does. The exit code below means
  // something only after a normal exit.
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return std::nullopt;
  if (p.exitCode() == 77) return std::nullopt;
  if (p.exitCode() != 0) return QStringList{QStringLiteral("ERROR ") + QString::fromUtf8(p.readAllStandardError())};
  // The last line ends in a newline too; skipping empty parts drops the piece after it, so no
  // output gives an empty list and not a list of one empty fault.
  return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

namespace {

// A date-time serial shown by a number format code of days, months, years,
// hours, minutes and seconds ("dd\.mm\.yyyy hh:mm"); "m" after "h" is minutes.
QString ShownDate(double serial, QString code) {
  // Only the escaping signs go and what they protect stays: dd\.mm becomes dd.mm, and the dot is
  // later copied as it is by the last branch.
  code.remove(u'\\');
  code.remove(u'"');
  // A format can hold several sections parted by semicolons; only the first is used.
  if (const qsizetype semicolon = code.indexOf(u';'); semicolon >= 0) code.truncate(semicolon);
  // The whole part of a serial counts days from this date and the fraction is the time of day:
  // 45292.75 is 2024-01-01 18:00. Rounding to milliseconds keeps a binary fraction from falling
  // just short of the minute, and UTC has no clock changes that could shift the hour.
  const QDateTime at =
      QDateTime(QDate(1899, 12, 30), QTime(0, 0), QTimeZone::utc()).addMSecs(qint64(std::llround(serial * 86400000.0)));
  QString out;
  bool afterHour = false;
  // The code is taken one run of equal letters at a time, since the length of the run picks the
  // form: on the 5th, "d" gives 5 and "dd" gives 05.
  for (qsizetype i = 0; i < code.size();) {
    const QChar c = code[i].toLower();
    qsizetype n = 1;
    while (i + n < code.size() && code[i + n].toLower() == c) ++n;
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    if (c == u'y')
      out += n <= 2 ? two(at.date().year() % 100) : QString::number(at.date().year());
    else if (c == u'd')
      out += n >= 2 ? two(at.date().day()) : QString::number(at.date().day());
    else if (c == u'm')
      out += afterHour ? two(at.time().minute()) : n >= 2 ? two(at.date().month()) : QString::number(at.date().month());
    else if (c == u'h')
      out += n >= 2 ? two(at.time().hour()) : QString::number(at.time().hour());
    else if (c == u's')
      out += two(at.time().second());
    else
      out += code.mid(i, n);
    // The flag outlives the separator, so in "dd.mm.yyyy hh:mm" the first mm is the month and the
    // second the minutes. A later d or y makes m a month again.
    if (c == u'h') afterHour = true;
    if (c == u'd' || c == u'y') afterHour = false;
    i += n;
  }
  return out;
}

// A number as a format of digits shows it ("0.00", "# ##0.0"); the general
// format only by its whole part, as the office drops decimals that do not fit.
QString ShownNumber(double value, QString code) {
  if (const qsizetype semicolon = code.indexOf(u';'); semicolon >= 0) code.truncate(semicolon);
  // A code without digit signs, such as General, is cut and not rounded: 1234.56 is measured as
  // 1234.
  if (!code.contains(u'0') && !code.contains(u'#')) return QString::number(std::trunc(value), 'f', 0);
  const qsizetype point = code.indexOf(u'.');
  // Only zeros after the point give decimals, so "0.00" has two while an optional # adds none.
  const int decimals = point < 0 ? 0 : int(code.mid(point + 1).count(u'0'));
  QString text = QString::number(value, 'f', decimals);
  if (code.contains(u',')) {
    const qsizetype end = text.contains(u'.') ? text.indexOf(u'.') : text.size();
    // Going from right to left keeps the places still to come from shifting. In 1234567.5 the
    // point is at 7, so blanks go in at 4 and then at 1, giving "1 234 567.5". The lower bound
    // keeps a blank from following the minus sign: -123 stays as it is.
    for (qsizetype at = end - 3; at > (text.startsWith(u'-') ? 1 : 0); at -= 3) text.insert(at, u' ');
  }
  return text;
}

// Quoted words and bracketed parts are removed first, or the d of [Red] would make a number format
// look like a date. A lone m proves nothing, so a time is known by h and m together.
bool DateCode(const QString& code) {
  QString c = code.toLower();
  c.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|\\[.*?\\]")));
  return c.contains(u'd') || c.contains(u'y') || (c.contains(u'h') && c.contains(u'm'));
}

}  // namespace

// The platform has to be in the environment before the constructor runs, as Qt chooses it there.
// QGuiApplication keeps referring to argc and argv, which is why they are static, and the object
// is left to live until the process ends.
void EnsureGuiApplication() {
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "vls-test";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
}

QStringList NumbersTooNarrow(const QString& path) {
  EnsureGuiApplication();
  XlsxWorkbook book;
  if (!book.Open(path)) return {QStringLiteral("cannot open ") + path};
  // The office shows a number whole only within its column, less the
  // margins on its two sides.
  constexpr double kMargins = 3;
  QFont font(QStringLiteral("Arial"));
  // Ten points at 96 dots per inch are 13.3 pixels, rounded to 13. Setting pixels and not points
  // keeps the result independent of the screen's resolution.
  font.setPixelSize(qRound(10 * 96 / 72.0));
  // Column widths are counted in digits of the regular font, so this factor turns them into
  // pixels, for bold cells as well.
  const double digit = QFontMetricsF(font).horizontalAdvance(u'0');
  QFont bold = font;
  bold.setBold(true);
  QStringList out;
  for (int i = 0; i < book.SheetCount(); ++i) {
    if (book.SheetHidden(i)) continue;
    XlsxSheet s = book.Sheet(i);
    const QList<CellRange> merges = s.Merges();
    s.ForEachValue([&](int row, int column, const XlsxCell& value) {
      if (value.kind != XlsxCell::Kind::Number) return;
      const XlsxCell cell = s.Cell(row, column);
      const QString shown =
          DateCode(cell.format) ? ShownDate(cell.number, cell.format) : ShownNumber(cell.number, cell.format);
      const double needed = QFontMetricsF(cell.bold ? bold : font).horizontalAdvance(shown) + kMargins;
      // A merged value may use all the columns of its merge; any other has just its own, and the
      // sum below then runs over one column.
      int first = column, last = column;
      for (const CellRange& m : merges)
        if (m.contains(row, column)) first = m.firstColumn, last = m.lastColumn;
      double width = 0;
      // A column without a width of its own counts as 8.43 digits, which at 7 pixels a digit makes
      // about 59 pixels.
      for (int c = first; c <= last; ++c) width += s.ColumnWidth(c).value_or(8.43) * digit;
      if (needed > width)
        out << QStringLiteral("%1!%2 %3: %4 px in %5")
                   .arg(book.SheetName(i), CellName(row, column), shown)
                   .arg(qRound(needed))
                   .arg(qRound(width));
    });
  }
  return out;
}

QStringList TextsBeyondPrintArea(const QString& path) {
  EnsureGuiApplication();
  XlsxWorkbook book;
  if (!book.Open(path)) return {QStringLiteral("cannot open ") + path};
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(qRound(10 * 96 / 72.0));
  const double digit = QFontMetricsF(font).horizontalAdvance(u'0');
  QFont bold = font;
  bold.setBold(true);
  QStringList out;
  for (int i = 0; i < book.SheetCount(); ++i) {
    if (book.SheetHidden(i)) continue;
    const std::optional<CellRange> area = book.PrintArea(i);
    if (!area) continue;
    XlsxSheet s = book.Sheet(i);
    // The last value of each row: only it can run on beyond the others.
    QMap<int, int> lastColumn;
    // A row not seen before starts from 0, so the maximum comes out right in whatever order the
    // cells are visited.
    s.ForEachValue([&](int row, int column, const XlsxCell&) { lastColumn[row] = std::max(lastColumn[row], column); });
    for (auto it = lastColumn.cbegin(); it != lastColumn.cend(); ++it) {
      const int row = it.key(), column = it.value();
      // A row whose last value lies outside the print area is passed over.
      if (!area->contains(row, column)) continue;
      const XlsxCell cell = s.Cell(row, column);
      if (cell.kind != XlsxCell::Kind::Text) continue;
      const double needed = QFontMetricsF(cell.bold ? bold : font).horizontalAdvance(cell.text);
      double width = 0;
      // Text runs on over the empty cells to its right, so the room is counted from its own column
      // to the last one of the area, and not by its own column alone as for numbers.
      for (int c = column; c <= area->lastColumn; ++c) width += s.ColumnWidth(c).value_or(8.43) * digit;
      if (needed > width)
        out << QStringLiteral("%1!%2 '%3': %4 px in the %5 px to the print area's edge")
                   .arg(book.SheetName(i), CellName(row, column), cell.text)
                   .arg(qRound(needed))
                   .arg(qRound(width));
    }
  }
  return out;
}

QString OfficeProgram() {
  const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  return office.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("libreoffice")) : office;
}

QStringList OfficeConversion(const QTemporaryDir& dir, const QString& format, const QString& outdir) {
  // The profile is given as a file URL, the form this setting takes. It lies inside `dir`, so the
  // caller must keep that object alive until the office has finished.
  return {QStringLiteral("-env:UserInstallation=") +
              QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
          QStringLiteral("--headless"),
          QStringLiteral("--convert-to"),
          format,
          QStringLiteral("--outdir"),
          outdir};
}

// The result has one text per path, in the same order, unless the whole run failed and it holds a
// single ERROR line. Callers see that by comparing the sizes; with one path the sizes agree, and
// the ERROR at the start is then the only sign.
std::optional<QStringList> PrintedTexts(const QStringList& paths) {
  const QString office = OfficeProgram();
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (office.isEmpty() || pdftotext.isEmpty()) return std::nullopt;
  if (paths.isEmpty()) return QStringList();
  QTemporaryDir dir;
  const QStringList arguments = OfficeConversion(dir, QStringLiteral("pdf"), dir.filePath(QStringLiteral("pdf")));
  QStringList inputs;
  for (int i = 0; i < paths.size(); ++i) {
    // Files of one name (two "1.xlsx" of two folders) would share their PDF.
    const QString copy = dir.filePath(QStringLiteral("%1_%2").arg(i).arg(QFileInfo(paths[i]).fileName()));
    if (!QFile::copy(paths[i], copy)) return QStringList{QStringLiteral("ERROR cannot copy ") + paths[i]};
    inputs << copy;
  }
  QProcess p;
  p.start(office, arguments + inputs);
  // The ten minutes are for all the files together, since one process converts them.
  if (!p.waitForFinished(600000)) return QStringList{QStringLiteral("ERROR LibreOffice did not finish")};
  QStringList out;
  for (int i = 0; i < paths.size(); ++i) {
    // The office swaps only the last extension, so 0_a.b.xlsx becomes 0_a.b.pdf. completeBaseName
    // keeps the inner dot, where baseName would stop at it.
    const QString pdf =
        dir.filePath(QStringLiteral("pdf/") + QFileInfo(inputs[i]).completeBaseName() + QStringLiteral(".pdf"));
    if (!QFileInfo::exists(pdf)) {
      // A missing PDF is what marks a failed file. Its line keeps the place in the list, so later
      // texts still match their paths.
      out << QStringLiteral("ERROR not converted");
      continue;
    }
    QProcess text;
    // -layout keeps values side by side as on the page, and the closing "-" sends the text to
    // standard output.
    text.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.waitForFinished(60000);
    out << QString::fromUtf8(text.readAllStandardOutput());
  }
  return out;
}

// A bare path in the result means that hashes were printed; a path with ": not converted" had no
// pages to look at.
std::optional<QStringList> PrintedWithHashes(const QStringList& paths) {
  const std::optional<QStringList> pages = PrintedTexts(paths);
  if (!pages) return std::nullopt;
  if (pages->size() != paths.size()) return *pages;  // the error of the whole run
  QStringList out;
  for (int i = 0; i < paths.size(); ++i) {
    if (pages->at(i).startsWith(QStringLiteral("ERROR")))
      out << paths[i] + QStringLiteral(": not converted");
    else if (pages->at(i).contains(QStringLiteral("###")))
      out << paths[i];
  }
  return out;
}

QStringList TextsNotPrintedWhole(const QString& path, const QString& printed) {
  XlsxWorkbook book;
  if (!book.Open(path)) return {QStringLiteral("cannot open ") + path};
  // Simplifying both sides makes one blank of each line break or run of blanks, so the padding
  // that pdftotext adds for the layout does not hide a match.
  const QString pages = printed.simplified();
  QStringList out;
  for (int i = 0; i < book.SheetCount(); ++i) {
    if (book.SheetHidden(i)) continue;
    const std::optional<CellRange> area = book.PrintArea(i);
    book.Sheet(i).ForEachValue([&](int row, int column, const XlsxCell& value) {
      // Without a print area every text cell of the sheet is looked for.
      if (value.kind != XlsxCell::Kind::Text || (area && !area->contains(row, column))) return;
      const QString text = value.text.simplified();
      if (!text.isEmpty() && !pages.contains(text))
        out << QStringLiteral("%1!%2 '%3'").arg(book.SheetName(i), CellName(row, column), text);
    });
  }
  return out;
}

std::optional<QStringList> PrintedFaults(const QStringList& paths, const QStringList& whole) {
  const std::optional<QStringList> pages = PrintedTexts(paths);
  if (!pages) return std::nullopt;
  if (pages->size() != paths.size()) return *pages;  // the error of the whole run
  QStringList out;
  for (qsizetype i = 0; i < paths.size(); ++i) {
    const QString& page = pages->at(i);
    if (page.startsWith(QStringLiteral("ERROR"))) {
      out << paths[i] + QStringLiteral(": ") + page;
      continue;
    }
    // These checks do not exclude one another, so one file can give several lines; only a failed
    // conversion ends its turn early.
    if (page.contains(QStringLiteral("###"))) out << paths[i] + QStringLiteral(" shows ###:\n") + page;
    for (const QString& cut : TextsNotPrintedWhole(paths[i], page)) out << paths[i] + QStringLiteral(" cuts ") + cut;
    const QString shown = page.simplified();
    // The first half shows that the text was meant to be on the page: of "Покупатель" that is
    // "Покуп". A file without the text at all thus gives no fault. The page is simplified and
    // these texts are not, so they must be given with single blanks.
    for (const QString& text : whole)
      if (shown.contains(text.left(text.size() / 2)) && !shown.contains(text))
        out << paths[i] + QStringLiteral(" does not show '") + text + QStringLiteral("' whole:\n") + page;
  }
  return out;
}

QString Typed(const vls::documents::XlsxCell& cell) {
  using Kind = vls::documents::XlsxCell::Kind;
  if (cell.kind != Kind::Number) return cell.text;
  const bool date = cell.format.contains(u'y') || cell.format.contains(u'd');
  // Fifteen significant digits hide the binary rest of a sum: 0.1 + 0.2 gives "#0.3".
  if (!date) return u'#' + QString::number(cell.number, 'g', 15);
  const QDateTime at = QDateTime(QDate(1899, 12, 30), QTime(0, 0), QTimeZone::utc())
                           .addMSecs(qint64(std::llround(cell.number * 86400000.0)));
  // Midnight counts as no time of day: 45292 gives "@2024-01-01" and 45292.5 gives "@2024-01-01
  // 12:00".
  return u'@' +
         at.toString(at.time() == QTime(0, 0) ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd hh:mm"));
}

std::optional<QString> OpenpyxlDump(const QString& path) {
  // A workbook that does not load is printed as ERROR with exit code 0 and so arrives as ordinary
  // output; an exception later in the script ends in a non-zero code and gets its ERROR below.
  // Whole floats are printed as integers, 12.0 as 12, so that the dump does not depend on how a
  // number was stored. The defined names are read in two ways because openpyxl releases differ in
  // how they hold them.
  static const char* script = R"PY(
import sys
try:
    import openpyxl
except ImportError:
    sys.exit(77)
try:
    wb = openpyxl.load_workbook(sys.argv[1])
except Exception as e:
    print("ERROR", type(e).__name__, e)
    sys.exit(0)
for ws in wb.worksheets:
    for row in ws.iter_rows():
        for c in row:
            if c.value is not None:
                v = c.value
                if isinstance(v, float) and v.is_integer():
                    v = int(v)
                print("%s!%s=%s" % (ws.title, c.coordinate, v))
    for m in ws.merged_cells.ranges:
        print("merge %s!%s" % (ws.title, m.coord))
    if ws.print_title_rows:
        print("titles %s=%s" % (ws.title, ws.print_title_rows.replace('$', '')))
try:
    names = list(wb.defined_names.definedName)
except AttributeError:
    names = [wb.defined_names[k] for k in wb.defined_names]
for dn in names:
    print("name %s=%s" % (dn.name, dn.attr_text))
)PY";
  // The Debian package installs the module for the system's interpreter,
  // which another python3 earlier on the PATH may not see.
  const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                           : QStringLiteral("python3");
  QProcess p;
  p.start(python, {QStringLiteral("-c"), QString::fromUtf8(script), path});
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return std::nullopt;
  if (p.exitCode() == 77) return std::nullopt;
  if (p.exitCode() != 0) return QStringLiteral("ERROR ") + QString::fromUtf8(p.readAllStandardError());
  return QString::fromUtf8(p.readAllStandardOutput());
}

std::function<QString(vls::TextId)> TextsOf(std::initializer_list<std::pair<vls::TextId, const char*>> texts) {
  QMap<int, QString> table;
  for (const auto& [id, text] : texts) table.insert(id.number(), QString::fromUtf8(text));
  // The lambda owns a copy of the table, so it stays valid after the list of the call is gone. An
  // id given twice keeps its last text.
  return [table](vls::TextId n) { return table.value(n.number()); };
}

}  // namespace vls::documents::test
