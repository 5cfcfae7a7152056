#include "documents/spreadsheet/typedentry.h"

#include <QDate>

#include <charconv>

namespace vls::documents {

namespace {

// The significant digits a number keeps exactly.
constexpr int kMaxSignificantDigits = 15;

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The blanks that group thousands: a space, a no-break space, a narrow one.
bool IsGroupBlank(QChar c) { return c == u' ' || c == QChar(0xA0) || c == QChar(0x202F); }

QStringView Trimmed(QStringView text) {
  qsizetype from = 0, to = text.size();
  while (from < to && text[from].isSpace()) ++from;
  while (to > from && text[to - 1].isSpace()) --to;
  return text.mid(from, to - from);
}

// A number: optional sign, digits (in groups of three separated by blanks, or
// ungrouped), an optional decimal part after "," or ".", an optional exponent.
bool ReadNumber(QStringView t, TypedEntry& out) {
  qsizetype i = 0;
  const qsizetype n = t.size();
  std::string ascii;
  ascii.reserve(std::size_t(n));
  if (i < n && t[i] == u'-') {
    ascii += '-';
    ++i;
  }
  const qsizetype wholeFrom = i;
  while (i < n && IsDigit(t[i])) ascii += char(t[i++].unicode());
  const qsizetype firstGroup = i - wholeFrom;
  if (firstGroup == 0) return false;
  bool grouped = false;
  while (i < n && IsGroupBlank(t[i])) {
    // Groups of exactly three digits after a first group of one to three.
    if (firstGroup > 3) return false;
    if (i + 4 > n || !IsDigit(t[i + 1]) || !IsDigit(t[i + 2]) || !IsDigit(t[i + 3])) return false;
    if (i + 4 < n && IsDigit(t[i + 4])) return false;
    for (int k = 1; k <= 3; ++k) ascii += char(t[i + k].unicode());
    i += 4;
    grouped = true;
  }
  // A whole part with a leading zero is a code ("0012"), not a number.
  const std::size_t signLength = ascii.starts_with('-') ? 1 : 0;
  if (ascii.size() - signLength > 1 && ascii[signLength] == '0') return false;
  int decimals = 0;
  if (i < n && (t[i] == u',' || t[i] == u'.')) {
    ++i;
    ascii += '.';
    while (i < n && IsDigit(t[i])) {
      ascii += char(t[i++].unicode());
      ++decimals;
    }
    if (decimals == 0) return false;
  }
  bool exponent = false;
  if (i < n && (t[i] == u'e' || t[i] == u'E')) {
    ++i;
    ascii += 'e';
    if (i < n && (t[i] == u'-' || t[i] == u'+')) ascii += char(t[i++].unicode());
    const qsizetype digitsFrom = i;
    while (i < n && IsDigit(t[i])) ascii += char(t[i++].unicode());
    if (i == digitsFrom) return false;
    exponent = true;
  }
  if (i != n) return false;
  // Significant digits: those of the mantissa less its leading zeros.
  int significant = 0;
  bool leading = true;
  for (char c : ascii) {
    if (c == 'e') break;
    if (c < '0' || c > '9') continue;
    if (leading && c == '0') continue;
    leading = false;
    ++significant;
  }
  if (significant > kMaxSignificantDigits) return false;
  double value = 0;
  const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (ec != std::errc() || end != ascii.data() + ascii.size()) return false;
  out.kind = TypedEntry::Kind::Number;
  out.value = value;
  out.format.clear();
  if (!exponent && (grouped || decimals > 0)) {
    out.format = grouped ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0) out.format += u'.' + QString(decimals, u'0');
  }
  return true;
}

// Up to `most` digits from `i`, at least one; -1 when there are none.
int Digits(QStringView t, qsizetype& i, int most) {
  int value = 0, count = 0;
  while (i < t.size() && count < most && IsDigit(t[i])) {
    value = value * 10 + (t[i++].unicode() - u'0');
    ++count;
  }
  if (i < t.size() && IsDigit(t[i])) return -1;
  return count == 0 ? -1 : value;
}

// "d.m.yyyy" or "d/m/yyyy", optionally followed by " h:mm" or " h:mm:ss".
bool ReadDate(QStringView t, TypedEntry& out) {
  qsizetype i = 0;
  const int day = Digits(t, i, 2);
  if (day < 0 || i >= t.size()) return false;
  const QChar separator = t[i];
  if (separator != u'.' && separator != u'/') return false;
  ++i;
  const int month = Digits(t, i, 2);
  if (month < 0 || i >= t.size() || t[i] != separator) return false;
  ++i;
  const qsizetype yearFrom = i;
  const int year = Digits(t, i, 4);
  if (year < 1900 || i - yearFrom != 4) return false;
  const QDate date(year, month, day);
  if (!date.isValid()) return false;
  int hour = 0, minute = 0, second = 0;
  bool time = false, seconds = false;
  if (i < t.size()) {
    if (t[i] != u' ') return false;
    ++i;
    hour = Digits(t, i, 2);
    if (hour < 0 || hour > 23 || i >= t.size() || t[i] != u':') return false;
    ++i;
    const qsizetype minuteFrom = i;
    minute = Digits(t, i, 2);
    if (minute < 0 || minute > 59 || i - minuteFrom != 2) return false;
    if (i < t.size()) {
      if (t[i] != u':') return false;
      ++i;
      const qsizetype secondFrom = i;
      second = Digits(t, i, 2);
      if (second < 0 || second > 59 || i - secondFrom != 2 || i != t.size()) return false;
      seconds = true;
    }
    time = true;
  }
  static const QDate epoch(1899, 12, 30);
  out.kind = TypedEntry::Kind::Date;
  out.value = double(epoch.daysTo(date)) + (hour * 3600 + minute * 60 + second) / 86400.0;
  const QString dateCode = separator == u'.' ? QString::fromUtf16(kDateFormat) : QStringLiteral("dd/mm/yyyy");
  out.format = time ? dateCode + (seconds ? QStringLiteral(" hh:mm:ss") : QStringLiteral(" hh:mm")) : dateCode;
  return true;
}

}  // namespace

TypedEntry ReadTypedEntry(QStringView text, QStringView currency) {
  TypedEntry out;
  QStringView t = Trimmed(text);
  if (t.isEmpty()) return out;
  currency = Trimmed(currency);
  if (!currency.isEmpty() && t.size() > currency.size() && t.endsWith(currency)) {
    const QStringView number = t.first(t.size() - currency.size());
    const bool blank = number.back().isSpace();
    if (ReadNumber(Trimmed(number), out)) {
      QString code = out.format.isEmpty() ? QStringLiteral("0") : out.format;
      QString quoted = currency.toString();
      quoted.remove(u'"');  // a format code cannot quote a quote
      out.format = code + (blank ? QStringLiteral(" \"") : QStringLiteral("\"")) + quoted + u'"';
      return out;
    }
    return TypedEntry{};
  }
  // Most texts of a document are words: only a digit or a minus opens a
  // value. A leading plus keeps its text: "+7 916 …" is a phone number.
  const QChar first = t.front();
  if (!IsDigit(first) && first != u'-') return out;
  if (ReadNumber(t, out) || ReadDate(t, out)) return out;
  return TypedEntry{};
}

}  // namespace vls::documents
