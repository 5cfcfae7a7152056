#pragma once
// The rows of a statement as texts a test compares in one assertion: each row
// "a|b|c", a null shown as "-", a floating number in the general format the
// program writes into SQL (so 2.5 reads the same on either backend).

#include "platform/database.h"
#include "platform/numtext.h"
#include "platform/rowset.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace vls::test {

inline QStringList RowTexts(Database& db, const QString& sql, const QVariantList& params = {}) {
  QStringList out;
  RowSet rs = db.query(sql, params);
  for (rs.first(); !rs.eof(); rs.next()) {
    QStringList cells;
    for (int c = 0; c < rs.fieldCount(); ++c) {
      const QVariant v = rs.value(c);
      if (v.isNull())
        cells.append(QStringLiteral("-"));
      else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        cells.append(FloatToSqlText(v.toDouble()));
      else
        cells.append(v.toString());
    }
    out.append(cells.join(u'|'));
  }
  return out;
}

}  // namespace vls::test
