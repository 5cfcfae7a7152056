#include "xlsxtestutil.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>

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
