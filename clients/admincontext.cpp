#include "clients/admincontext.h"

#include "platform/schema/schematables.h"
#include "platform/sqldialect.h"
#include "texts/texttable.h"

#include <QByteArray>
#include <QLocale>

namespace vls::clients {

QString TextOr(const TextTable* texts, TextId id, const char* russian) {
  const QString t = texts ? texts->text(id) : QString();
  return t.isEmpty() ? QString::fromUtf8(russian) : t;
}

QString RefusalText(const Refusal& r, const TextTable* texts) {
  return TextOr(texts, TextId::FromNumber(r.text), r.russian);
}

int AssignIdentifier(const AdminContext& ctx, const char* table, const char* idColumn, const char* keyColumn,
                     qint64 key) {
  Database& db = ctx.db;
  const QString t = SqlDialect::identifier(QString::fromLatin1(table));
  const QString id = SqlDialect::identifier(QString::fromLatin1(idColumn));
  const QString k = SqlDialect::identifier(QString::fromLatin1(keyColumn));
  int value = int(key);
  if (ctx.numbersItself()) {
    if (db.dialect().isPostgres()) {
      // One lock per table, released with the transaction.
      const qint64 lockKey = 0x564c5300LL + qHash(QByteArray(table)) % 100000;
      db.query(QStringLiteral("select pg_advisory_xact_lock(?)"), {lockKey});
    }
    value = variantToInt(db.scalar(QStringLiteral("select max(%1) from %2 where %3<>?").arg(id, t, k), {key})) + 1;
  }
  db.exec(QStringLiteral("update %1 set %2=? where %3=?").arg(t, id, k), {value, key});
  return value;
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
    if (c.isDigit() && c.unicode() < 128) {
      number += c;
      digits = true;
    } else if ((c == u'.' || c == u',') && !point) {
      number += u'.';
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0;
  bool ok = false;
  const double v = QLocale::c().toDouble(number.endsWith(u'.') ? number.chopped(1) : number, &ok);
  return ok ? v : 0;
}

}  // namespace vls::clients
