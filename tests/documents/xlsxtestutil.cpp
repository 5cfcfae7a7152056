#include "xlsxtestutil.h"

#include <QBuffer>
#include <QDateTime>
#include <QTimeZone>
#include <QFile>
#include <QProcess>

#include <cmath>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace vls::documents::test {

QMap<QString, QByteArray> ZipParts(const QByteArray& package) {
  QMap<QString, QByteArray> out;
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

QByteArray MakeZip(const QMap<QString, QByteArray>& parts) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QuaZip zip(&buffer);
  zip.open(QuaZip::mdCreate);
  for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
    QuaZipFile f(&zip);
    f.open(QIODevice::WriteOnly, QuaZipNewInfo(it.key()));
    f.write(it.value());
  }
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

std::optional<QStringList> WorkbookFaults(const QString& path) {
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
  p.start(Python(), {QStringLiteral("-c"), QString::fromUtf8(script), path});
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return std::nullopt;
  if (p.exitCode() == 77) return std::nullopt;
  if (p.exitCode() != 0) return QStringList{QStringLiteral("ERROR ") + QString::fromUtf8(p.readAllStandardError())};
  return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

QString Typed(const vls::documents::XlsxCell& cell) {
  using Kind = vls::documents::XlsxCell::Kind;
  if (cell.kind != Kind::Number) return cell.text;
  const bool date = cell.format.contains(u'y') || cell.format.contains(u'd');
  if (!date) return u'#' + QString::number(cell.number, 'g', 15);
  const QDateTime at = QDateTime(QDate(1899, 12, 30), QTime(0, 0), QTimeZone::utc())
                           .addMSecs(qint64(std::llround(cell.number * 86400000.0)));
  return u'@' +
         at.toString(at.time() == QTime(0, 0) ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd hh:mm"));
}

std::optional<QString> OpenpyxlDump(const QString& path) {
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

}  // namespace vls::documents::test
