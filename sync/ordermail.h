#pragma once
// The mail that carries an order file: its addresses checked and the MIME
// text written by our own small writer, so that tests compare it byte for
// byte. Header texts are RFC 2047 encoded words in UTF-8 of at most 75
// characters each; the text part is UTF-8, the attachment keeps the order
// file's bytes; both travel in Base64.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace vls::sync {

struct OrderMail {
  QString fromName;
  QString fromAddress;
  QStringList to;
  QString subject;
  QString body;
  QString attachmentName;  // e.g. "ABC-125.vlq"
  QByteArray attachment;
};

// One address: no control character (CR, LF, ...), no blank, no "<" ">",
// exactly one "@" with text on both sides.
bool IsMailAddress(const QString& address);

// The addresses of a recipient field, split at "," or ";" (blanks around
// them dropped, empty pieces skipped). Nothing when one of them is no
// address (*bad gets it) or there is none.
std::optional<QStringList> SplitAddresses(const QString& field, QString* bad = nullptr);

// A header text as encoded words "=?UTF-8?B?...?=", each at most 75
// characters, joined by CR LF and a blank; characters are never split.
QByteArray EncodedWords(const QString& text);

// The whole message with CR LF line ends. `boundary` and `date` are given
// so that the text can be compared; the caller makes them unique.
QByteArray BuildOrderMail(const OrderMail& mail, const QByteArray& boundary, const QDateTime& date);

}  // namespace vls::sync
