#include "sync/fieldvalue.h"

#include "files/orderfilecodec.h"
#include "platform/numtext.h"
#include "platform/schema/valuerange.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vls::sync {

namespace {

bool IsHexDigit(QChar c) {
  return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
         (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// A decimal number: optional sign, digits, an optional "." and digits, an
// optional exponent; nothing else.
std::optional<double> StrictNumber(QStringView s) {
  qsizetype i = 0;
  const qsizetype n = s.size();
  if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) ++i;
  qsizetype digits = 0;
  while (i < n && s[i].isDigit() && s[i].unicode() < 128) ++i, ++digits;
  if (i < n && s[i] == QLatin1Char('.')) {
    ++i;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
    ++i;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) ++i;
    qsizetype exp = 0;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) ++i, ++exp;
    if (exp == 0) return std::nullopt;
  }
  if (i != n) return std::nullopt;
  // Every character is ASCII by now: read in place, without a text copy; a
  // download reads tens of thousands of numbers a pass. What the fast read
  // leaves (a number too long for it, one past a double's range) is read as
  // before.
  char digitsText[64];
  if (n < qsizetype(sizeof digitsText)) {
    for (qsizetype k = 0; k < n; ++k) digitsText[k] = char(s[k].unicode());
    const char* from = digitsText[0] == '+' ? digitsText + 1 : digitsText;
    double v = 0;
    const auto read = std::from_chars(from, digitsText + n, v);
    if (read.ec == std::errc() && read.ptr == digitsText + n && std::isfinite(v)) return v;
  }
  bool ok = false;
  const double v = s.toString().toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

// A whole number within the column's range: 32 bits, or 53 (every integer a
// double holds exactly) for a 64-bit column.
std::optional<qint64> WholeNumber(double v, bool wide) {
  const double r = std::round(v);
  const double limit = wide ? 9007199254740992.0 : double(std::numeric_limits<qint32>::max());
  if (!std::isfinite(v) || std::abs(v - r) > 1e-9 || std::abs(r) > limit) return std::nullopt;
  return qint64(r);
}

}  // namespace

QStringView BooleanWordAsDigit(QStringView field) {
  if (field == QLatin1String("True")) return u"1";
  if (field == QLatin1String("False")) return u"0";
  return field;
}

Literal ParseLiteral(QStringView field) {
  Literal out;
  const QStringView s = field.trimmed();
  if (s.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) {
    out.kind = Literal::Kind::Null;
    return out;
  }
  if (s.startsWith(QLatin1Char('\''))) {
    if (s.size() < 2 || !s.endsWith(QLatin1Char('\''))) return out;
    const QStringView inner = s.sliced(1, s.size() - 2);
    // Copied a stretch between quotes at a time: a drawing text runs to
    // tens of kilobytes and holds few quotes or none.
    QString text;
    text.reserve(inner.size());
    for (qsizetype from = 0;;) {
      const qsizetype quote = inner.indexOf(QLatin1Char('\''), from);
      if (quote < 0) {
        text.append(inner.sliced(from));
        break;
      }
      if (quote + 1 >= inner.size() || inner[quote + 1] != QLatin1Char('\'')) return out;  // a lone quote
      text.append(inner.sliced(from, quote + 1 - from));                                   // one quote of the two
      from = quote + 2;
    }
    out.kind = Literal::Kind::Text;
    out.text = std::move(text);
    return out;
  }
  if (s.size() >= 2 && s[0] == QLatin1Char('0') && (s[1] == QLatin1Char('x') || s[1] == QLatin1Char('X'))) {
    const QStringView digits = s.sliced(2);
    for (const QChar c : digits)
      if (!IsHexDigit(c)) return out;
    if (digits.size() % 4 != 0) return out;
    out.kind = Literal::Kind::Text;
    out.text = files::HexWordsToText(digits);
    return out;
  }
  if (const std::optional<double> v = StrictNumber(s)) {
    out.kind = Literal::Kind::Number;
    out.number = *v;
    out.text = s.toString();
  }
  return out;
}

std::optional<QVariant> ColumnValue(QStringView field, Form form, const schema::Column& column, double firstDay) {
  using T = schema::ColumnType;
  Literal lit;
  qint64 whole = 0;  // an identifier's or integer's number as read
  switch (form) {
    case Form::Identifier:
    case Form::Integer: {
      // Read in 64 bits: a number beyond the column is refused below, never
      // stored clipped to the 32-bit limit.
      whole = LeadingInt64(field);
      lit.kind = Literal::Kind::Number;
      lit.number = double(whole);
      break;
    }
    case Form::Number:
      lit.kind = Literal::Kind::Number;
      lit.number = LeadingNumber(field);
      break;
    case Form::Plain:
      lit.kind = Literal::Kind::Text;
      lit.text = field.toString();
      break;
    case Form::HexText:
      lit.kind = Literal::Kind::Text;
      lit.text = files::HexToText(field);
      break;
    case Form::Literal:
      lit = ParseLiteral(field);
      break;
  }
  if (lit.kind == Literal::Kind::Invalid) return std::nullopt;
  if (lit.kind == Literal::Kind::Null) return QVariant();

  // A text in a numeric column must hold a number itself.
  std::optional<double> number;
  if (lit.kind == Literal::Kind::Number)
    number = lit.number;
  else if (column.type != T::Varchar && column.type != T::Memo)
    number = StrictNumber(lit.text.trimmed());

  // A number read by a leading-number form is written as text only for a
  // text column: most land in numeric ones, and writing a double as text
  // costs more than reading it.
  const auto text = [&]() -> QString {
    switch (form) {
      case Form::Identifier:
      case Form::Integer:
        return QString::number(whole);
      case Form::Number:
        return QString::number(lit.number, 'g', 15);
      default:
        return lit.text;
    }
  };
  switch (column.type) {
    case T::Counter:
    case T::Int:
    case T::BigInt: {
      if (!number) return std::nullopt;
      const std::optional<qint64> exact = WholeNumber(*number, column.type == T::BigInt);
      if (!exact) return std::nullopt;
      return QVariant(*exact);
    }
    case T::Logical:
      if (!number) return std::nullopt;
      return QVariant(qint64(*number != 0 ? 1 : 0));
    case T::Float:
      // Within what the column's use holds: a shrink of 1e308 is no shrink.
      if (!number || !schema::Fits(column, *number)) return std::nullopt;
      return QVariant(*number);
    case T::DateTime:
      if (!number) return std::nullopt;
      if (*number < firstDay) return QVariant();
      if (!schema::Fits(column, *number)) return std::nullopt;
      return QVariant(*number);
    case T::Varchar: {
      const QString t = text();
      return QVariant(column.size > 0 ? t.left(column.size) : t);
    }
    default:
      return QVariant(text());
  }
}

}  // namespace vls::sync
