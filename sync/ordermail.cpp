/*
 * Checks recipient addresses and assembles the order mail as one byte string. SplitAddresses
 * passes each piece through IsMailAddress; BuildOrderMail writes addresses as they stand, so the
 * check must come first. Names and the subject go through EncodedWords, the text and the
 * attachment through Base64Lines.
 */
#include "sync/ordermail.h"

#include <QLocale>

namespace vls::sync {

namespace {

constexpr qsizetype kWordBytes = 45;  // 60 Base64 characters + 12 of the frame = 72

// 100 bytes give 136 characters, so lines of 76 and 60. The last line ends with CR LF too, so the
// boundary after it starts a line of its own; empty input gives no line.
QByteArray Base64Lines(const QByteArray& bytes) {
  const QByteArray b64 = bytes.toBase64();
  QByteArray out;
  for (qsizetype i = 0; i < b64.size(); i += 76) out += b64.mid(i, 76) + "\r\n";
  return out;
}

}  // namespace

bool IsMailAddress(const QString& address) {
  if (address.isEmpty() || address.count(QLatin1Char('@')) != 1) return false;
  for (const QChar c : address)
    if (c.unicode() < 0x21 || c.unicode() == 0x7F || c == QLatin1Char('<') || c == QLatin1Char('>') ||
        c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('"'))
      return false;
  const qsizetype at = address.indexOf(QLatin1Char('@'));
  return at > 0 && at < address.size() - 1;
}

std::optional<QStringList> SplitAddresses(const QString& field, QString* bad) {
  QStringList out;
  QString piece;
  // False only for a refused address. An empty piece counts as taken, so "a@x;;b@y" gives two
  // addresses.
  auto take = [&]() -> bool {
    const QString a = piece.trimmed();
    piece.clear();
    if (a.isEmpty()) return true;
    // Only blanks and tabs are trimmed: a line break inside a field is refused.
    if (a.contains(QLatin1Char('\r')) || a.contains(QLatin1Char('\n')) || !IsMailAddress(a)) {
      if (bad) *bad = a;
      return false;
    }
    out << a;
    return true;
  };
  for (const QChar c : field) {
    if (c == QLatin1Char(',') || c == QLatin1Char(';')) {
      if (!take()) return std::nullopt;
    } else {
      piece += c;
    }
  }
  // Looked at before take(), whose trimmed() would drop a line break at the end of the field and
  // let it pass.
  if (piece.contains(QLatin1Char('\r')) || piece.contains(QLatin1Char('\n'))) {
    if (bad) *bad = piece.trimmed();
    return std::nullopt;
  }
  if (!take()) return std::nullopt;
  if (out.isEmpty()) {
    // An empty `bad` tells the caller that the field held no address at all, rather than a wrong
    // one.
    if (bad) bad->clear();
    return std::nullopt;
  }
  return out;
}

QByteArray EncodedWords(const QString& text) {
  QList<QByteArray> words;
  QByteArray chunk;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A surrogate pair is taken whole: its halves converted one by one would not give valid UTF-8.
    qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    const QByteArray ch = text.mid(i, n).toUtf8();
    i += n - 1;
    // With 50 letters of 2 bytes each, 22 fill 44 bytes and the next would make 46, so the words
    // hold 22, 22 and 6 letters.
    if (chunk.size() + ch.size() > kWordBytes) {
      words << chunk;
      chunk.clear();
    }
    chunk += ch;
  }
  if (!chunk.isEmpty() || words.isEmpty()) words << chunk;
  QByteArray out;
  for (const QByteArray& w : words) {
    if (!out.isEmpty()) out += "\r\n ";
    out += "=?UTF-8?B?" + w.toBase64() + "?=";
  }
  return out;
}

QByteArray BuildOrderMail(const OrderMail& mail, const QByteArray& boundary, const QDateTime& date) {
  const QByteArray from = mail.fromAddress.toUtf8();
  QByteArray m;
  m += "From: " + (mail.fromName.isEmpty() ? QByteArray() : EncodedWords(mail.fromName) + " ") + "<" + from + ">\r\n";
  m += "Sender: <" + from + ">\r\n";
  QByteArray to;
  for (const QString& a : mail.to) to += (to.isEmpty() ? "" : ", ") + ("<" + a.toUtf8() + ">");
  m += "To: " + to + "\r\n";
  m += "Subject: " + (mail.subject.isEmpty() ? QByteArray() : EncodedWords(mail.subject)) + "\r\n";
  // The C locale keeps day and month names English on every system, and the time is turned to UTC
  // to agree with the fixed +0000.
  m += "Date: " + QLocale::c().toString(date.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1() +
       " +0000\r\n";
  m += "User-Agent: Velunaris\r\n";
  m += "MIME-Version: 1.0\r\n";
  m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n";
  m += "\r\n";
  m += "--" + boundary + "\r\n";
  m += "Content-Type: text/plain; charset=UTF-8\r\n";
  m += "Content-Transfer-Encoding: base64\r\n\r\n";
  // Base64 has no "-", so no line of the text or the attachment can be taken for a boundary.
  m += Base64Lines(mail.body.toUtf8());
  m += "--" + boundary + "\r\n";
  m += "Content-Type: application/octet-stream; name=\"" + EncodedWords(mail.attachmentName) + "\"\r\n";
  m += "Content-Transfer-Encoding: base64\r\n";
  m += "Content-Disposition: attachment; filename=\"" + EncodedWords(mail.attachmentName) + "\"\r\n\r\n";
  m += Base64Lines(mail.attachment);
  m += "--" + boundary + "--\r\n";
  return m;
}

}  // namespace vls::sync
