#include "files/import/measuretext.h"

#include "platform/codepage.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"

#include <QDate>

#include <cmath>
#include <limits>

namespace vls::files::import {

namespace {

const char VerFileMark[] = "V\0e\0r\0F\0i\0l\0e\0";

// The decimal count of a block: its digits up to the line feed (leading
// blanks and a sign as the run time reads them), negative counts as none.
qint64 BinaryBlockCount(QStringView digits) {
  qint64 value = 0;
  qsizetype i = 0;
  while (i < digits.size() && digits[i].isSpace()) ++i;
  bool negative = false;
  if (i < digits.size() && (digits[i] == u'+' || digits[i] == u'-')) negative = digits[i++] == u'-';
  for (; i < digits.size() && digits[i] >= u'0' && digits[i] <= u'9'; ++i) {
    value = value * 10 + (digits[i].unicode() - u'0');
    if (value > (qint64(1) << 40)) break;  // far beyond any file
  }
  return negative ? 0 : value;
}

QString BinaryBlockDigits(const QByteArray& t, qsizetype from, qsizetype to) {
  return QString::fromLatin1(t.mid(from, std::min<qsizetype>(to - from, 64)));
}

QString BinaryBlockDigits(const QString& t, qsizetype from, qsizetype to) {
  return t.mid(from, std::min<qsizetype>(to - from, 64));
}

template <typename Text, typename Char>
Text CutBinaryBlocksOf(const Text& in, const Text& marker, Char y, Char lineFeed, int countDivisor) {
  Text out;
  out.reserve(in.size());
  const qsizetype n = in.size();
  qsizetype i = 0;
  while (i < n) {
    qsizetype at = in.indexOf(marker, i);
    // The "Y" must stand inside the text.
    while (at >= 0 && !(at + 18 < n && in[at + 18] == y)) at = in.indexOf(marker, at + 1);
    if (at < 0) {
      out += in.mid(i);
      break;
    }
    out += in.mid(i, at - i);
    out += in.mid(at, 21);
    const qsizetype from = at + 22;
    const qsizetype lf = from < n ? in.indexOf(lineFeed, from) : -1;
    if (lf < 0) break;  // no end of the count: the block runs to the end
    const qint64 skip = BinaryBlockCount(BinaryBlockDigits(in, from, lf)) / countDivisor;
    const qint64 kept = qint64(lf) + 1 + skip;
    if (kept >= n) break;
    out += in[qsizetype(kept)];
    i = qsizetype(kept) + 1;
  }
  return out;
}

// Cut at CR LF, LF or a lone CR; the text ends at its first NUL; a last line
// without an end counts, an end at the very end makes no empty line.
QStringList SplitMeasureTextLines(QString text) {
  const qsizetype nul = text.indexOf(QChar(u'\0'));
  if (nul >= 0) text.truncate(nul);
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c != u'\n' && c != u'\r') continue;
    lines << text.mid(start, i - start);
    if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < n) lines << text.mid(start);
  return lines;
}

// A VerFile text: cut at every line feed, each line keeping a carriage return
// before it; what follows the last line feed is no line.
QStringList SplitVerFileTextLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype lf = text.indexOf(u'\n'); lf >= 0; lf = text.indexOf(u'\n', start)) {
    lines << text.mid(start, lf - start);
    start = lf + 1;
  }
  return lines;
}

QString DecodeUtf16Units(const QByteArray& bytes, qsizetype from, bool bigEndian) {
  QString text;
  const qsizetype count = (bytes.size() - from) / 2;
  text.resize(count);
  for (qsizetype k = 0; k < count; ++k) {
    const auto a = uchar(bytes[from + 2 * k]), b = uchar(bytes[from + 2 * k + 1]);
    text[k] = QChar(bigEndian ? char16_t(a << 8 | b) : char16_t(b << 8 | a));
  }
  return text;
}

// UTF-16 without a byte-order mark, as a Ver1 text may be written: its
// first character is a Latin one (its second byte 0). An 8-bit text would end
// at that NUL with one character.
bool LooksLikeUtf16(const QByteArray& bytes) { return bytes.size() >= 2 && bytes[0] != '\0' && bytes[1] == '\0'; }

}  // namespace

QByteArray CutBinaryBlocks(const QByteArray& bytes) {
  return CutBinaryBlocksOf<QByteArray, char>(bytes, QByteArrayLiteral("Ver2"), 'Y', '\n', 1);
}

QString CutBinaryBlocks(const QString& text) {
  return CutBinaryBlocksOf<QString, QChar>(text, QStringLiteral("Ver2"), QChar(u'Y'), QChar(u'\n'), 2);
}

MeasureTextIntake ReadMeasureText(const QByteArray& bytes) {
  MeasureTextIntake in;
  const QByteArray mark = QByteArray::fromRawData(VerFileMark, 14);
  if (bytes.startsWith(mark)) {
    in.verFile = true;
    in.lines = SplitVerFileTextLines(CutBinaryBlocks(DecodeUtf16Units(bytes, 0, false)));
  } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    // UTF-16 with a byte-order mark is read as the UTF-16 it is.
    const QString text = CutBinaryBlocks(DecodeUtf16Units(bytes, 2, bytes.startsWith("\xFE\xFF")));
    in.verFile = text.startsWith(QStringLiteral("VerFile"));
    in.lines = in.verFile ? SplitVerFileTextLines(text) : SplitMeasureTextLines(text);
  } else if (LooksLikeUtf16(bytes)) {
    in.lines = SplitMeasureTextLines(CutBinaryBlocks(DecodeUtf16Units(bytes, 0, false)));
  } else {
    in.lines = SplitMeasureTextLines(vls::fromCp1251(CutBinaryBlocks(bytes)));
  }
  if (in.lines.size() >= 4) in.version = MeasureInt(in.lines[2]);
  if (in.lines.contains(QStringLiteral("Ver1"))) in.version = 10;
  in.layout = in.verFile ? MeasureLayout::VerFile : in.version == 10 ? MeasureLayout::Ver1 : MeasureLayout::MarkerLine;
  return in;
}

int MeasureInt(QStringView line) { return vls::LeadingInt(line); }

double MeasureNumber(QStringView line) {
  const double v = vls::LeadingNumber(line);
  return std::isfinite(v) ? v : 0.0;
}

double MeasureLength(QStringView line) {
  const std::optional<double> whole = vls::ParseNumberText(line);
  if (whole && std::isfinite(*whole)) return *whole;
  return MeasureNumber(line);
}

int TruncToInt(double value) {
  if (std::isnan(value)) return 0;
  const double t = std::trunc(value);
  if (t <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (t >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return int(t);
}

std::optional<double> MeasureDate(QStringView text, int currentYear) {
  qsizetype i = 0;
  const auto blanks = [&] {
    while (i < text.size() && text[i] == u' ') ++i;
  };
  const auto number = [&]() -> std::optional<int> {
    blanks();
    const qsizetype start = i;
    int value = 0;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
      if (i - start >= 6) return std::nullopt;
      value = value * 10 + (text[i].unicode() - u'0');
      ++i;
    }
    if (i == start) return std::nullopt;
    return value;
  };
  const auto dot = [&] {
    blanks();
    if (i < text.size() && text[i] == u'.') {
      ++i;
      return true;
    }
    return false;
  };
  const std::optional<int> day = number();
  if (!day || !dot()) return std::nullopt;
  const std::optional<int> month = number();
  if (!month) return std::nullopt;
  int year = currentYear;
  if (dot()) {
    blanks();
    if (i < text.size()) {
      const qsizetype start = i;
      const std::optional<int> y = number();
      if (!y) return std::nullopt;
      year = *y;
      if (i - start <= 2) year += year < 50 ? 2000 : 1900;
      dot();
    }
  }
  blanks();
  if (i != text.size()) return std::nullopt;
  const QDate date(year, *month, *day);
  if (!date.isValid()) return std::nullopt;
  return vls::toDayNumber(date);
}

}  // namespace vls::files::import
