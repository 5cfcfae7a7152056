#include "platform/numtext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace vls {
namespace {

// A finite non-zero double as its exact decimal digits: value = 0.d1d2d3... * 10^exp.
struct Decimal {
  bool negative = false;
  std::string digits;  // significant digits, no leading zeros; empty for zero
  int exp = 0;
};

// The decimal of std::to_chars' scientific form, "d[.ddd]e±XX"; trailing
// zeros (a margin of digits asked for) are not copied.
Decimal DecimalOfScientific(std::string_view text, bool negative) {
  Decimal d;
  d.negative = negative;
  const auto ePos = text.find('e');
  std::size_t last = ePos;
  while (last > 2 && text[last - 1] == '0') --last;
  d.digits.reserve(last);
  d.digits.push_back(text[0]);
  if (last > 2) d.digits.append(text.data() + 2, last - 2);
  int sciExp = 0;
  std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+' ? 1 : 0), text.data() + text.size(), sciExp);
  d.exp = sciExp + 1;  // d.ddd * 10^e == 0.dddd * 10^(e+1)
  return d;
}

Decimal exactDecimal(double value) {
  Decimal d;
  d.negative = std::signbit(value);
  if (value == 0.0) return d;
  // The expansion is exact with as many digits as it has: value = m * 2^e
  // with m odd has -e digits after the point when e < 0 (2^-k ends k places
  // after it), and an integer's own digits otherwise. Asked for no more, the
  // conversion spares the hundreds of zeros up to the 767 significant
  // digits that the longest double has. The place of the first digit comes
  // from log10, one place higher to be safe: a digit too many is a zero.
  const double magnitude = std::fabs(value);
  int binaryExp = 0;
  const double fraction = std::frexp(magnitude, &binaryExp);  // magnitude = fraction * 2^binaryExp
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  int lowExp = binaryExp - 53;  // magnitude = mantissa * 2^lowExp
  while ((mantissa & 1u) == 0) {
    mantissa >>= 1;
    ++lowExp;
  }
  const int first = static_cast<int>(std::floor(std::log10(magnitude))) + 1;       // 10^first > magnitude
  const int precision = std::clamp(lowExp >= 0 ? first : first - lowExp, 1, 766);  // digits after the first
  std::array<char, 800> buf;
  const auto res =
      std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::scientific, precision);
  const std::string_view text(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
  return DecimalOfScientific(text, d.negative);
}

// Keeps `keep` significant digits; a first dropped digit of 5 or more rounds the
// magnitude up. keep <= 0 rounds at a position left of the first digit.
void roundDigits(Decimal& d, int keep) {
  if (d.digits.empty() || keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
      d.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++d.digits[static_cast<std::size_t>(i)];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exp;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

QString nonFiniteText(double value) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// General form of an already rounded decimal; `maxIntDigits` is the number of
// integer digits above which the scientific form is used.
QString generalText(const Decimal& d, int maxIntDigits) {
  if (d.digits.empty()) return QStringLiteral("0");
  std::string out;
  if (d.negative) out.push_back('-');
  const int n = static_cast<int>(d.digits.size());
  if (d.exp > maxIntDigits || d.exp < -3) {
    out.push_back(d.digits[0]);
    if (n > 1) {
      out.push_back('.');
      out.append(d.digits, 1);
    }
    out.push_back('E');
    out.append(std::to_string(d.exp - 1));
  } else if (d.exp <= 0) {
    out.append("0.");
    out.append(static_cast<std::size_t>(-d.exp), '0');
    out.append(d.digits);
  } else {
    const int intDigits = d.exp;
    if (n <= intDigits) {
      out.append(d.digits);
      out.append(static_cast<std::size_t>(intDigits - n), '0');
    } else {
      out.append(d.digits, 0, static_cast<std::size_t>(intDigits));
      out.push_back('.');
      out.append(d.digits, static_cast<std::size_t>(intDigits));
    }
  }
  return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

bool isSpace(QChar c) {
  const char16_t u = c.unicode();
  return u == ' ' || u == '\t' || u == '\n' || u == '\v' || u == '\f' || u == '\r';
}

bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// Length of the number at `from` (sign, digits, one separator, exponent), or 0.
qsizetype scanNumber(QStringView text, qsizetype from, bool allowComma, std::string& ascii) {
  qsizetype i = from;
  const qsizetype n = text.size();
  ascii.clear();
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    if (text[i] == u'-') ascii.push_back('-');
    ++i;
  }
  bool mantissaDigits = false;
  while (i < n && isDigit(text[i])) {
    ascii.push_back(static_cast<char>(text[i].unicode()));
    mantissaDigits = true;
    ++i;
  }
  if (i < n && (text[i] == u'.' || (allowComma && text[i] == u','))) {
    qsizetype j = i + 1;
    std::string frac;
    while (j < n && isDigit(text[j])) {
      frac.push_back(static_cast<char>(text[j].unicode()));
      ++j;
    }
    if (mantissaDigits || !frac.empty()) {
      ascii.push_back('.');
      ascii.append(frac);
      mantissaDigits = true;
      i = j;
    }
  }
  if (!mantissaDigits) return 0;
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    qsizetype j = i + 1;
    std::string expo = "e";
    if (j < n && (text[j] == u'+' || text[j] == u'-')) {
      expo.push_back(static_cast<char>(text[j].unicode()));
      ++j;
    }
    const qsizetype digitsStart = j;
    while (j < n && isDigit(text[j])) {
      expo.push_back(static_cast<char>(text[j].unicode()));
      ++j;
    }
    if (j > digitsStart) {
      ascii.append(expo);
      i = j;
    }
  }
  return i - from;
}

double asciiToDouble(const std::string& ascii) {
  double v = 0.0;
  const auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    // Too large gives an infinity, too small a zero, as the C conversion does.
    const bool negative = !ascii.empty() && ascii[0] == '-';
    const auto e = ascii.find('e');
    const bool tiny = e != std::string::npos && ascii.find('-', e) != std::string::npos;
    if (tiny) return negative ? -0.0 : 0.0;
    return negative ? -HUGE_VAL : HUGE_VAL;
  }
  return v;
}

quint32 hexAccumulate(QStringView text) {
  quint32 acc = 0;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    quint32 digit = 0;
    if (u >= '1' && u <= '9')
      digit = u - '0';
    else if (u >= 'A' && u <= 'F')
      digit = u - 'A' + 10;
    else if (u >= 'a' && u <= 'f')
      digit = u - 'a' + 10;
    acc = (acc << 4) + digit;
  }
  return acc;
}

// A normal double to 15 significant digits, when its shortest round-trip
// form has no more: that form then is the 15-digit rounding of the exact
// value. Half a normal double's spacing is at most 2^-53 of it, well below
// half the spacing of 15-digit decimals there (over 10^-15 of it): the
// shortest form, within half a double's spacing of the value, is closer than
// every other 15-digit decimal and never at a midpoint. (Nor can it fall a
// decade below the value: the gap to the decade's start would be over half
// a spacing.) Nullopt otherwise (zero, a subnormal, or 16 and 17 digits),
// for the exact expansion to decide.
std::optional<Decimal> shortestDecimal15(double value) {
  const double magnitude = std::fabs(value);
  if (!(magnitude >= std::numeric_limits<double>::min())) return std::nullopt;
  std::array<char, 32> buf;
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::scientific);
  const std::string_view text(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
  const auto ePos = text.find('e');
  if ((ePos > 1 ? ePos - 1 : 1) > 15) return std::nullopt;  // "d[.ddd]e±XX": its significant digits
  return DecimalOfScientific(text, std::signbit(value));
}

}  // namespace

QString FloatToSqlText(double value) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  if (const std::optional<Decimal> shortest = shortestDecimal15(value)) return generalText(*shortest, 15);
  Decimal d = exactDecimal(value);
  roundDigits(d, 15);
  return generalText(d, 15);
}

QString FloatToSqlTextF(double value, int digits, int precision) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  if (digits < 0) digits = 0;
  if (precision < 1) precision = 1;
  const Decimal exact = exactDecimal(value);
  if (exact.digits.empty() || exact.exp <= precision) {
    Decimal d = exact;
    roundDigits(d, std::min(precision, d.exp + digits));
    if (d.exp <= precision || d.digits.empty()) {
      std::string out;
      if (d.negative && !d.digits.empty()) out.push_back('-');
      const int n = static_cast<int>(d.digits.size());
      auto digitAt = [&](int pos) {  // pos 0 is the first digit after the point's left
        return (pos >= 0 && pos < n) ? d.digits[static_cast<std::size_t>(pos)] : '0';
      };
      if (d.digits.empty() || d.exp <= 0) {
        out.push_back('0');
      } else {
        for (int i = 0; i < d.exp; ++i) out.push_back(digitAt(i));
      }
      if (digits > 0) {
        out.push_back('.');
        for (int k = 1; k <= digits; ++k) out.push_back(d.digits.empty() ? '0' : digitAt(d.exp + k - 1));
      }
      return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
    }
  }
  Decimal d = exact;
  roundDigits(d, precision);
  return generalText(d, precision);
}

std::uint16_t HexTextToWord(QStringView text) { return static_cast<std::uint16_t>(hexAccumulate(text) & 0xFFFFu); }

std::uint16_t HexTextToInt(QStringView text) { return HexTextToWord(text); }

std::uint8_t HexTextToByte(QStringView text) { return static_cast<std::uint8_t>(hexAccumulate(text) & 0xFFu); }

double RoundHalfEven(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  const double scale = std::pow(10.0, std::abs(decimals));
  const double scaled = decimals >= 0 ? value * scale : value / scale;
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0)  // 2^52: already whole
    return value;
  double r = std::floor(scaled);
  const double diff = scaled - r;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  const double result = decimals >= 0 ? r / scale : r * scale;
  return result == 0.0 ? std::copysign(0.0, value) : result;
}

int LeadingInt(QStringView text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && isSpace(text[i])) ++i;
  bool negative = false;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  long long acc = 0;
  while (i < n && isDigit(text[i])) {
    if (acc <= static_cast<long long>(INT_MAX) + 1) acc = acc * 10 + (text[i].unicode() - '0');
    ++i;
  }
  if (negative) acc = -acc;
  if (acc > INT_MAX) return INT_MAX;
  if (acc < INT_MIN) return INT_MIN;
  return static_cast<int>(acc);
}

qint64 LeadingInt64(QStringView text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && isSpace(text[i])) ++i;
  bool negative = false;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  // Accumulated as a negative number, which reaches the 64-bit minimum.
  qint64 acc = 0;
  bool saturated = false;
  for (; i < n && isDigit(text[i]); ++i) {
    const int digit = text[i].unicode() - '0';
    if (saturated || acc < (LLONG_MIN + digit) / 10) {
      saturated = true;
      continue;
    }
    acc = acc * 10 - digit;
  }
  if (saturated) return negative ? LLONG_MIN : LLONG_MAX;
  if (negative) return acc;
  return acc == LLONG_MIN ? LLONG_MAX : -acc;
}

double LeadingNumber(QStringView text) {
  qsizetype i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  std::string ascii;
  if (scanNumber(text, i, false, ascii) == 0) return 0.0;
  return asciiToDouble(ascii);
}

std::optional<double> ParseNumberText(QStringView text) {
  const QStringView trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  std::string ascii;
  if (scanNumber(trimmed, 0, true, ascii) != trimmed.size()) return std::nullopt;
  return asciiToDouble(ascii);
}

double NumberTextOr(QStringView text, double fallback) { return ParseNumberText(text).value_or(fallback); }

QString GridWidthText(const QList<int>& widths) {
  QString out;
  for (const int w : widths) {
    out += QString::number(w);
    out += u';';
  }
  return out;
}

QList<int> GridWidthPieces(QStringView text) {
  QList<int> pieces;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u';') {
      pieces.append(LeadingInt(text.mid(start, i - start)));
      start = i + 1;
    }
  }
  return pieces;
}

void ApplyGridWidthText(QStringView text, QList<int>& widths) {
  const QList<int> pieces = GridWidthPieces(text);
  for (qsizetype j = 0; j < pieces.size() && j < widths.size(); ++j)
    if (pieces[j] > 0) widths[j] = pieces[j];
}

QString OrderGridWidthText(const QList<GridColumnWidth>& columns) {
  QString out;
  for (const char* name : OrderGridFieldNames) {
    const QString field = QString::fromLatin1(name);
    for (const GridColumnWidth& c : columns) {
      if (c.field == field) {
        out += QString::number(c.width);
        out += u';';
      }
    }
  }
  return out;
}

void ApplyOrderGridWidthText(QStringView text, QList<GridColumnWidth>& columns) {
  const QList<int> pieces = GridWidthPieces(text);
  for (qsizetype j = 0; j < pieces.size() && j < 4; ++j) {
    if (pieces[j] <= 0) continue;
    const QString field = QString::fromLatin1(OrderGridFieldNames[j]);
    for (GridColumnWidth& c : columns)
      if (c.field == field) c.width = pieces[j];
  }
}

}  // namespace vls
