/*
 * Converts values to and from the texts of an order file, and whole line lists to and from its
 * 8-bit form. Values go out through FieldToText or QuotedOrNull, and DecodeFieldText tells their
 * forms apart by the leading characters. Two hexadecimal orders exist side by side: field texts
 * put the low byte of a code unit first, word-hex puts the high byte first, so each writer must be
 * paired with its own reader. The functions share no mutable state, and malformed digits are read
 * as zeros without an error.
 */
#include "files/orderfilecodec.h"

#include "platform/codepage.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"

#include <QDate>
#include <QDateTime>

namespace vls::files {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

int HexValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  return 0;
}

void AppendByteHex(QString& out, std::uint8_t b) {
  out += QLatin1Char(kHexDigits[b >> 4]);
  out += QLatin1Char(kHexDigits[b & 0x0F]);
}

QStringView TrimControls(QStringView text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text[first].unicode() <= 32) ++first;
  while (last > first && text[last - 1].unicode() <= 32) --last;
  return text.sliced(first, last - first);
}

// An empty text counts as missing, so it leaves as "null" and not as a bare "0x".
bool IsNullText(const QVariant& value) { return value.isNull() || !value.isValid() || value.toString().isEmpty(); }

double DayNumberOf(const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::QDate:
      return vls::toDayNumber(value.toDate());
    case QMetaType::QDateTime:
      return vls::toDayNumber(value.toDateTime());
    default:
      // Text that is no number becomes day 0, which the limit in FieldToText then turns into null.
      return vls::NumberTextOr(value.toString(), 0.0);
  }
}

// "A" (0x0041) becomes "0x4100". A character outside the basic plane takes two code units and so
// eight digits.
QString Utf16LeHex(QStringView text) {
  QString out;
  out.reserve(2 + 4 * text.size());
  out += QLatin1String("0x");
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    AppendByteHex(out, static_cast<std::uint8_t>(u & 0xFF));
    AppendByteHex(out, static_cast<std::uint8_t>(u >> 8));
  }
  return out;
}

}  // namespace

QByteArray ScrambleOrderFile(QByteArrayView bytes) {
  QByteArray out(bytes.data(), bytes.size());
  for (char& b : out) b = static_cast<char>(static_cast<std::uint8_t>(b) ^ OrderFileKeyByte);
  return out;
}

QByteArray JoinOrderFileLines(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) {
    text += line;
    text += QLatin1String("\r\n");
  }
  return vls::toCp1251(text);
}

QStringList SplitOrderFileLines(QByteArrayView text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Only LF ends a line; a CR directly before it is removed, and a CR elsewhere in the line
    // stays in the text.
    if (text[i] != '\n') continue;
    qsizetype end = i;
    if (end > start && text[end - 1] == '\r') --end;
    lines << vls::fromCp1251(text.sliced(start, end - start));
    start = i + 1;
  }
  // Keeps a last line that has no LF. After a closing CR LF, start equals the size and nothing is
  // added.
  if (start < text.size()) {
    qsizetype end = text.size();
    if (text[end - 1] == '\r') --end;
    lines << vls::fromCp1251(text.sliced(start, end - start));
  }
  return lines;
}

QString FieldToText(const QVariant& value, FieldKind kind) {
  // Missing values are settled before the conversions, which would otherwise turn a missing
  // AutoIncrement into 0 instead of "null".
  if (IsNullText(value)) {
    switch (kind) {
      case FieldKind::Integer:
      case FieldKind::Boolean:
      case FieldKind::Float:
        return QStringLiteral("0");
      default:
        return QStringLiteral("null");
    }
  }
  switch (kind) {
    case FieldKind::Text:
      return Utf16LeHex(value.toString());
    case FieldKind::Integer:
    case FieldKind::AutoIncrement:
      return QString::number(value.toLongLong());
    case FieldKind::Boolean:
      return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case FieldKind::Float:
      // Ties go to the even digit: 0.03125 gives 0.0312.
      return vls::FloatToSqlText(vls::RoundHalfEven(value.toDouble(), 4));
    case FieldKind::DateTime: {
      const double day = DayNumberOf(value);
      return day > 100 ? vls::FloatToSqlText(day) : QStringLiteral("null");
    }
    case FieldKind::Other:
      break;
  }
  // A value of a type without a defined form: the bare prefix, read back as
  // an empty text.
  return QStringLiteral("0x");
}

QString DecodeFieldText(QStringView text) {
  const QStringView t = TrimControls(text);
  // The apostrophes are tested before the prefix, so a quoted text that itself starts with 0x is
  // not decoded as digits. The length test keeps a lone apostrophe as it is.
  if (t.size() >= 2 && t.front() == u'\'' && t.back() == u'\'') return t.sliced(1, t.size() - 2).toString();
  if (t.size() >= 2 && t[0] == u'0' && t[1] == u'x') return HexWordsToText(t.sliced(2));
  return t.toString();
}

QString HexWordsToText(QStringView digits) {
  const qsizetype n = digits.size() / 4;
  QString out(n, Qt::Uninitialized);
  for (qsizetype k = 0; k < n; ++k) {
    const QStringView g = digits.sliced(4 * k, 4);
    const int low = HexValue(g[0]) * 16 + HexValue(g[1]);
    const int high = HexValue(g[2]) * 16 + HexValue(g[3]);
    // "4100" gives low 0x41 and high 0, hence "A".
    out[k] = QChar(static_cast<char16_t>((high << 8) | low));
  }
  return out;
}

QString TextToWordHex(QStringView text) {
  QString out;
  out.reserve(4 * text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    AppendByteHex(out, static_cast<std::uint8_t>(u >> 8));
    AppendByteHex(out, static_cast<std::uint8_t>(u & 0xFF));
  }
  return out;
}

QString HexToText(QStringView digits) {
  const qsizetype n = digits.size() / 4;
  QString out(n, Qt::Uninitialized);
  // Reads the high byte first, as TextToWordHex writes it; field text digits passed here would
  // come out with their bytes swapped.
  for (qsizetype k = 0; k < n; ++k) out[k] = QChar(static_cast<char16_t>(vls::HexTextToWord(digits.sliced(4 * k, 4))));
  return out;
}

QByteArray HexBytesOfText(QByteArrayView bytes) {
  QByteArray out(2 * bytes.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    out[2 * i] = kHexDigits[b >> 4];
    out[2 * i + 1] = kHexDigits[b & 0x0F];
  }
  return out;
}

QByteArray BytesOfHexText(QByteArrayView digits) {
  // The division drops a lone last digit: five digits give two bytes.
  const qsizetype n = digits.size() / 2;
  QByteArray out(n, Qt::Uninitialized);
  for (qsizetype i = 0; i < n; ++i) {
    const int high = HexValue(QChar(static_cast<uchar>(digits[2 * i])));
    const int low = HexValue(QChar(static_cast<uchar>(digits[2 * i + 1])));
    out[i] = static_cast<char>(high * 16 + low);
  }
  return out;
}

QString QuotedOrNull(QStringView text) {
  if (text.isEmpty()) return QStringLiteral("null");
  const bool fitsOneLine = !text.contains(u'\r') && !text.contains(u'\n');
  // Readers take a doubled apostrophe inside quotes for one, so a text that
  // holds two in a row travels as a field text to come back unchanged.
  const bool plainQuotes = !text.contains(u"''");
  // A character the code page lacks comes back as "?", so comparing the round trip with the
  // original finds it. "it's" passes all three tests and is written as 'it's', since only doubled
  // apostrophes are held back.
  if (fitsOneLine && plainQuotes && vls::fromCp1251(vls::toCp1251(text)) == text)
    return QLatin1Char('\'') + text.toString() + QLatin1Char('\'');
  return Utf16LeHex(text);
}

}  // namespace vls::files
