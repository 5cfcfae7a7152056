#include "documents/excelcell.h"

#include <QLocale>
#include <QRegularExpression>

namespace vls::documents {

std::optional<double> TypedNumber(const QString& text) {
  static const QRegularExpression shape(
      QStringLiteral("^\\s*([-+]?)(\\d{1,3}(?:[ \\x{00A0}]\\d{3})+|\\d+)(?:[.,](\\d+))?(?:[eE]([-+]?\\d+))?\\s*$"));
  const auto m = shape.match(text);
  if (!m.hasMatch()) return std::nullopt;
  QString whole = m.captured(2);
  whole.remove(u' ');
  whole.remove(QChar(0xA0));
  if (whole.size() > 1 && whole.startsWith(u'0')) return std::nullopt;
  QString digits = whole + m.captured(3);
  while (digits.size() > 1 && digits.startsWith(u'0')) digits.remove(0, 1);
  if (digits.size() > 15) return std::nullopt;
  QString c = m.captured(1) + whole;
  if (!m.captured(3).isEmpty()) c += u'.' + m.captured(3);
  if (!m.captured(4).isEmpty()) c += u'e' + m.captured(4);
  bool ok = false;
  const double v = QLocale::c().toDouble(c, &ok);
  return ok ? std::optional<double>(v) : std::nullopt;
}

void SetExcelCell(XlsxSheet& sheet, const QString& value, int row, bool withBorder, int column, bool bold) {
  if (const auto number = TypedNumber(value))
    sheet.SetNumber(row, column, *number);
  else
    sheet.SetText(row, column, value);
  sheet.SetStyle(row, column, bold, withBorder);
}

}  // namespace vls::documents
