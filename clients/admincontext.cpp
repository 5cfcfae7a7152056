/*
 * Turns refusals into texts to show and typed input into the form the stores keep. A refusal
 * carries its Russian text along with the number, so it can be shown even without a text table.
 */
#include "clients/admincontext.h"

#include "platform/schema/schematables.h"
#include "texts/texttable.h"

#include <QLocale>

namespace vls::clients {

QString TextOr(const TextTable* texts, TextId id, const char* russian) {
  const QString t = texts ? texts->text(id) : QString();
  return t.isEmpty() ? QString::fromUtf8(russian) : t;
}

QString RefusalText(const Refusal& r, const TextTable* texts) {
  return TextOr(texts, TextId::FromNumber(r.text), r.russian);
}

QString WithinColumn(QAnyStringView table, QAnyStringView column, const QString& text) {
  return schema::WithinTextColumn(table, column, text);
}

double ReadTypedNumber(const QString& text) {
  QString s = text.trimmed();
  QString number;
  int i = 0;
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) number += s[i++];
  bool point = false;
  bool digits = false;
  for (; i < s.size(); ++i) {
    const QChar c = s[i];
    // isDigit also accepts the digits of other scripts; the test below 128 keeps to 0-9.
    if (c.isDigit() && c.unicode() < 128) {
      number += c;
      digits = true;
    } else if ((c == u'.' || c == u',') && !point) {
      // The first point or comma is the separator and a second one ends the number: "1.234,5"
      // reads 1.234.
      number += u'.';
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0;
  bool ok = false;
  // A trailing point is cut, so "12," reads 12.
  const double v = QLocale::c().toDouble(number.endsWith(u'.') ? number.chopped(1) : number, &ok);
  return ok ? v : 0;
}

}  // namespace vls::clients
