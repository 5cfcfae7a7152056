/*
 * Builds the text of an accounting file line by line and turns it into bytes. leaf() escapes its
 * value with XmlValue() and passes it to raw(), which ends the line through endLine(), where the
 * count and any hand-on to a sink are kept in step. raw() and fixed() escape nothing, so their
 * callers must pass finished XML.
 */
#include "files/accounting/accountinglines.h"

#include "catalog/clientname.h"

namespace vls::files::accounting {

QString XmlValue(const QString& value) {
  QString out;
  out.reserve(value.size());
  const qsizetype n = value.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = value[i];
    const char16_t u = c.unicode();
    if (c.isHighSurrogate()) {
      // A pair is copied whole and ++i steps past its low half, so the low surrogate test below
      // meets just the unpaired ones.
      if (i + 1 < n && value[i + 1].isLowSurrogate()) {
        out += c;
        out += value[++i];
      }
      continue;  // unpaired: dropped
    }
    if (c.isLowSurrogate()) continue;
    switch (u) {
      case u'&':
        out += QStringLiteral("&amp;");
        continue;
      case u'<':
        out += QStringLiteral("&lt;");
        continue;
      case u'>':
        out += QStringLiteral("&gt;");
        continue;
      case u'\r':
        out += QStringLiteral("&#13;");
        continue;
      case u'\n':
        out += QStringLiteral("&#10;");
        continue;
      case u'\t':
        out += QStringLiteral("&#9;");
        continue;
      default:
        break;
    }
    if (u < 0x20 || u == 0xFFFE || u == 0xFFFF) continue;
    out += c;
  }
  return out;
}

void AccountingLines::leaf(const QString& tag, const QString& value) { raw(tag, XmlValue(value)); }

void AccountingLines::raw(const QString& tag, const QString& text) {
  m_text += QLatin1Char('<');
  m_text += tag;
  m_text += QLatin1Char('>');
  m_text += text;
  m_text += QLatin1StringView("</");
  m_text += tag;
  m_text += QLatin1Char('>');
  endLine();
}

QStringList AccountingLines::lines() const {
  QStringList lines = m_text.split(QLatin1StringView("\r\n"));
  // Empty text splits into one empty string, so removing the last entry gives an empty list there
  // too.
  lines.removeLast();  // after the last line's CR LF
  return lines;
}

QByteArray AccountingLines::Encoded(const QString& text, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf8) return text.toUtf8();
  QByteArray bytes;
  // One QChar is one UTF-16 unit, so two bytes for each fill the buffer exactly: "A" (0x0041)
  // becomes 41 00.
  bytes.resize(text.size() * 2);
  char* p = bytes.data();
  for (QChar c : text) {
    const char16_t u = c.unicode();
    *p++ = char(u & 0xFF);
    *p++ = char(u >> 8);
  }
  return bytes;
}

QString Utf16Declaration() { return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>"); }
QString Utf8Declaration() { return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"); }

void WriteClientBlock(AccountingLines& out, const OrderClientBlock& block) {
  out.fixed(QStringLiteral("<client>"));
  const bool ownCopy = catalog::OrderNamesItsOwnCustomer(block.clientServerId, block.nik, block.name, block.company);
  // Trimming serves the test alone: a company of blanks gives way to the name, while a real one
  // keeps its outer blanks.
  const QString customer = block.orderCompany.trimmed().isEmpty() ? block.orderName : block.orderCompany;
  if (block.found) {
    out.raw(QStringLiteral("id_client"), QString::number(block.id_client));
    out.leaf(QStringLiteral("company"), ownCopy ? customer : block.company);
    out.leaf(QStringLiteral("inncompany"), ownCopy ? QString() : block.codinn);
  } else {
    out.fixed(QStringLiteral("<id_client>0</id_client>"));
    out.fixed(QStringLiteral("<company>  </company>"));
    out.fixed(QStringLiteral("<inncompany>  </inncompany>"));
  }
  out.fixed(QStringLiteral("</client>"));
}

}  // namespace vls::files::accounting
