#pragma once
// The line writer of the accounting and order texts: a list of lines, each a
// fixed text or one leaf element ("<tag>value</tag>"), joined with CR LF after
// every line (the last one too) and encoded as UTF-16 little-endian or UTF-8,
// both without a byte-order mark.
//
// Values are escaped for XML text: "&", "<" and ">" become entities; CR, LF
// and TAB become character references, so every element stays on one line;
// characters that XML 1.0 forbids (other control characters, U+FFFE, U+FFFF,
// unpaired surrogates) are dropped.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace vls::files::accounting {

enum class TextEncoding { Utf16Le, Utf8 };

// The value as XML text, as described above.
QString XmlValue(const QString& value);

class AccountingLines {
 public:
  // A line written whole.
  void fixed(const QString& line) {
    m_text += line;
    endLine();
  }
  // "<tag>" + the escaped value + "</tag>".
  void leaf(const QString& tag, const QString& value);
  // "<tag>" + text + "</tag>" with the text already in its final form (a
  // number, or a value padded with fixed blanks).
  void raw(const QString& tag, const QString& text);

  void clear() {
    m_text.clear();
    m_count = 0;
  }
  // Hands the lines on as they are made: whenever the text held reaches
  // `threshold` characters, `sink` receives it (whole lines only) and it is
  // let go, so a long file never lies in memory whole. flush() hands on the
  // rest; text() and lines() hold only what is not yet handed on, while
  // lineCount() counts every line. A sink that cannot take the text throws.
  using Sink = std::function<void(const QString& text)>;
  void handOn(Sink sink, qsizetype threshold = qsizetype(1) << 19) {
    m_sink = std::move(sink);
    m_threshold = threshold;
  }
  void flush() {
    if (m_sink && !m_text.isEmpty()) {
      m_sink(m_text);
      m_text.resize(0);  // its room is kept for the next lines
    }
  }
  // The lines, each without its CR LF.
  QStringList lines() const;
  qsizetype lineCount() const { return m_count; }
  void append(const AccountingLines& other) {
    m_text += other.m_text;
    m_count += other.m_count;
  }

  // The lines joined, each followed by CR LF.
  const QString& text() const { return m_text; }
  // text() in the encoding.
  QByteArray encoded(TextEncoding encoding) const { return Encoded(m_text, encoding); }
  // Any text in the encoding, without a byte-order mark: the pieces of a
  // text split between lines encode to the pieces of the whole.
  static QByteArray Encoded(const QString& text, TextEncoding encoding);

 private:
  void endLine() {
    m_text += QLatin1StringView("\r\n");
    ++m_count;
    if (m_sink && m_text.size() >= m_threshold) flush();
  }
  // The lines are kept as the file's text: an export of a million lines is
  // one growing buffer, not a million strings joined at the end.
  QString m_text;
  qsizetype m_count = 0;
  Sink m_sink;
  qsizetype m_threshold = 0;
};

// The <client> block of an order in the order XML and the 1C orders file.
struct OrderClientBlock {
  int clientServerId = 0;  // the client the order is booked to (`zakaz.id_client`)
  bool found = false;      // that client's row is there: the fields below are its
  qint64 id_client = 0;
  QString nik, name, company, codinn;
  // The order's own copy of the client's fields.
  QString orderCompany, orderName;
};
// The client row's local key, company and tax number, or placeholders
// without a row. An order booked to the dealer's own client row (or to a
// row that names no one) names its customer by its own copy: the order's
// company (its name without one), and no tax number of the dealer's.
void WriteClientBlock(AccountingLines& out, const OrderClientBlock& block);

// The declaration lines of the two encodings.
QString Utf16Declaration();
QString Utf8Declaration();

}  // namespace vls::files::accounting
