#include "construct/cut/figurestore.h"

#include "platform/database.h"
#include "platform/transaction.h"

#include <QStringList>

namespace vls::cut {

namespace {

// Columns sopl .. lpshov: not written for a ceiling joined from parts.
bool PartsKeepColumn(int i) { return i >= 6 && i <= 14; }

QString ColumnList() {
  QStringList names;
  for (const char* c : CutFigureColumns) names.append(QString::fromLatin1(c));
  return names.join(u',');
}

}  // namespace

std::array<double, 19> FigureValues(const StoredCutFigures& f) {
  return {f.sform,
          f.pform,
          f.pusad,
          f.susad,
          f.pdug,
          f.pcut,
          f.sopl,
          f.dcut,
          f.dscut,
          f.splen,
          f.splenm,
          f.lotxod,
          f.lobrez,
          f.pshov,
          f.lpshov,
          static_cast<double>(f.dang),
          static_cast<double>(f.nang),
          f.lapply,
          f.sfoto};
}

std::optional<CutFiguresStore::RowFigures> CutFiguresStore::Read(qint64 idZakaz) {
  const vls::RowSet rows =
      m_db.query(QStringLiteral("select %1 from zakaz where id_zakaz=?").arg(ColumnList()), {idZakaz});
  if (rows.isEmpty()) return std::nullopt;
  RowFigures out;
  for (int i = 0; i < 19; ++i) {
    const QString name = QString::fromLatin1(CutFigureColumns[i]);
    if (!rows.isNull(name)) out.values[i] = rows.asDouble(name);
  }
  return out;
}

bool CutFiguresStore::Store(qint64 idZakaz, const StoredCutFigures& figures, bool joinedFromParts,
                            const std::optional<QString>& drawingText) {
  vls::Transaction tx(m_db);
  const auto current = Read(idZakaz);
  if (!current) return false;
  const auto values = FigureValues(figures);
  QStringList sets;
  QVariantList params;
  for (int i = 0; i < 19; ++i) {
    if (joinedFromParts && PartsKeepColumn(i)) continue;
    if (current->values[i] && *current->values[i] == values[i]) continue;
    sets.append(QString::fromLatin1(CutFigureColumns[i]) + QStringLiteral("=?"));
    if (i == 15 || i == 16)
      params.append(static_cast<int>(values[i]));
    else
      params.append(values[i]);
  }
  bool wrote = false;
  if (!sets.isEmpty()) {
    params.append(idZakaz);
    m_db.exec(QStringLiteral("update zakaz set %1 where id_zakaz=?").arg(sets.join(u',')), params);
    wrote = true;
  }
  if (drawingText) {
    const QVariant old = m_db.scalar(QStringLiteral("select bform from zakaz where id_zakaz=?"), {idZakaz});
    if (old.isNull() || old.toString() != *drawingText) {
      m_db.exec(QStringLiteral("update zakaz set bform=?, canupdate=1 where id_zakaz=?"), {*drawingText, idZakaz});
      wrote = true;
    }
  }
  tx.commit();
  return wrote;
}

}  // namespace vls::cut
