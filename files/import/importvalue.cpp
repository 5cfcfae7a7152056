/*
 * Sorts the lines of an order file into null, number, text or "not a value" and writes such values
 * back as literals. FromLine tries the forms in turn and keeps the raw line beside the parsed
 * text; FromLines does this for a whole file, so a value's place in the list is its line number.
 * The hex decoders at the end serve fields that hold text or bytes as digits.
 */
#include "files/import/importvalue.h"

#include "files/orderfilecodec.h"
#include "platform/numtext.h"

#include <QRegularExpression>

namespace vls::files::import {

ImportValue ImportValue::Null() { return ImportValue(); }

// The text is taken unchecked, so the caller answers for its form. m_source stays null, which
// makes source() fall back to literal().
ImportValue ImportValue::Number(const QString& text) {
  ImportValue v;
  v.m_kind = Kind::Number;
  v.m_text = text;
  return v;
}

ImportValue ImportValue::Number(double value) { return Number(vls::FloatToSqlText(value)); }

ImportValue ImportValue::Integer(qint64 value) { return Number(QString::number(value)); }

ImportValue ImportValue::Text(const QString& text) {
  ImportValue v;
  v.m_kind = Kind::Text;
  v.m_text = text;
  return v;
}

namespace {

bool IsNumberLiteral(const QString& line) {
  // Both "5." and ".5" pass; "+5" and "1,5" do not and end up as "not a value".
  static const QRegularExpression number(QStringLiteral(R"(^-?(\d+(\.\d*)?|\.\d+)([Ee][+-]?\d+)?$)"));
  return number.match(line).hasMatch();
}

// The text between the outer quotes of 'it''s'. Doubled quotes read as one;
// the order-file writer leaves a single quote inside as it is, so a text with
// a lone quote reads exactly as it stands.
std::optional<QString> QuotedText(const QString& line) {
  // The size test matters for a line that is one single quote: it both starts and ends with a
  // quote but encloses nothing.
  if (line.size() < 2 || !line.startsWith(u'\'') || !line.endsWith(u'\'')) return std::nullopt;
  const QString inner = line.mid(1, line.size() - 2);
  QString out;
  out.reserve(inner.size());
  for (qsizetype i = 0; i < inner.size(); ++i) {
    if (inner[i] == u'\'') {
      if (i + 1 < inner.size() && inner[i + 1] == u'\'') {
        out.append(u'\'');
        ++i;
        continue;
      }
      // One lone quote makes the whole inner text literal, dropping the pairs already merged in
      // `out`: 'a''b'c' gives a''b'c, not a'b'c.
      return inner;
    }
    out.append(inner[i]);
  }
  return out;
}

}  // namespace

ImportValue ImportValue::FromLine(const QString& line) {
  ImportValue v;
  // Set before the first return so that every kind keeps its line. The defaulted == compares it
  // too: FromLine("3") and Number("3") are not equal.
  v.m_source = line;
  if (line == QLatin1String("null")) return v;
  if (line == QLatin1String("True") || line == QLatin1String("true")) {
    v.m_kind = Kind::Number;
    v.m_text = QStringLiteral("1");
    return v;
  }
  if (line == QLatin1String("False") || line == QLatin1String("false")) {
    v.m_kind = Kind::Number;
    v.m_text = QStringLiteral("0");
    return v;
  }
  if (IsNumberLiteral(line)) {
    v.m_kind = Kind::Number;
    v.m_text = line;
    return v;
  }
  if (const std::optional<QString> quoted = QuotedText(line)) {
    v.m_kind = Kind::Text;
    v.m_text = *quoted;
    return v;
  }
  // Whole groups of four digits only: "0x410" is "not a value", while a bare "0x" is an empty
  // text.
  static const QRegularExpression fieldText(QStringLiteral("^0x([0-9A-Fa-f]{4})*$"));
  if (fieldText.match(line).hasMatch()) {
    v.m_kind = Kind::Text;
    v.m_text = vls::files::HexWordsToText(QStringView(line).mid(2));
    return v;
  }
  v.m_kind = Kind::NotAValue;
  v.m_text = line;
  return v;
}

QString ImportValue::literal() const {
  switch (m_kind) {
    case Kind::Null:
      return QStringLiteral("null");
    case Kind::Text: {
      QString quoted = m_text;
      quoted.replace(u'\'', QLatin1String("''"));
      return u'\'' + quoted + u'\'';
    }
    case Kind::Number:
    case Kind::NotAValue:
      break;
  }
  return m_text;
}

int ImportValue::leadingInt() const { return vls::LeadingInt(m_text); }

ImportValueLines ImportValueLines::FromLines(const QStringList& lines) {
  QList<ImportValue> values;
  values.reserve(lines.size());
  for (const QString& line : lines) values.append(ImportValue::FromLine(line));
  return ImportValueLines(std::move(values));
}

void ImportValueLines::set(int line, const ImportValue& value) {
  if (line < 0) return;
  while (m_values.size() <= line) m_values.append(ImportValue());
  m_values[line] = value;
}

QString DecodeHexText(const QString& hex) {
  if (hex == QLatin1String("null")) return QString();
  return vls::files::HexToText(hex);
}

std::optional<QByteArray> DecodeHexBytes(QStringView hex) {
  // Straight from the text: a picture's digits are megabytes long.
  const auto value = [](QChar c) -> int {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
  };
  // All characters are checked before anything is decoded, so the loop below can't meet a -1, and
  // an odd last digit must be hexadecimal too.
  for (const QChar c : hex)
    if (value(c) < 0) return std::nullopt;
  QByteArray out(hex.size() / 2, Qt::Uninitialized);
  // "4A3" gives one byte, 4 * 16 + 10 = 74; the "3" has no partner and is left out.
  for (qsizetype i = 0; i < out.size(); ++i) out[i] = char(value(hex[2 * i]) * 16 + value(hex[2 * i + 1]));
  return out;
}

}  // namespace vls::files::import
